// The checking child process: runs one check and reports through a pipe, so
// that whatever the plug-in does to this process the parent survives to
// tell, and nothing the plug-in did in one check is still there in the next.
#pragma once

#include <cstddef>
#include <string>

namespace vsthost {

[[noreturn]] void runCheckChild(const std::string& pluginPath, std::size_t check, int reportFd);

}  // namespace vsthost
