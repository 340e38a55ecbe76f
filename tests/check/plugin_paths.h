// Where the plug-ins the check tests run are.
#pragma once

#include <string>

#include "test_paths.h"

namespace checktest {

using testpaths::kNonPluginLibrary;
using testpaths::kVsthost;
using testpaths::kWideonPlugin;
// From Debian's dpf-plugins-vst; it has an editor.
constexpr const char* kDpfPlugin = "/usr/lib/vst/PingPongPan-vst.so";

// fake_<fault>_check_plugin.so, built from fake_faulty_plugin.cpp.
inline std::string fakePlugin(const std::string& fault) {
    return std::string(testpaths::kCheckFakeDir) + "/fake_" + fault + "_check_plugin.so";
}

}  // namespace checktest
