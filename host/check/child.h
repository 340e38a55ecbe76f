// The checking child process: runs the battery from one check on and
// reports through a pipe, so that whatever the plug-in does to this process
// the parent survives to tell.
#pragma once

#include <cstddef>
#include <string>

namespace vsthost {

[[noreturn]] void runCheckChild(const std::string& pluginPath, std::size_t firstCheck, int reportFd);

}  // namespace vsthost
