// Where the plug-ins the check tests run are.
#pragma once

#include <string>

namespace checktest {

constexpr const char* kWideonPlugin = WIDEON_PLUGIN;
// A real shared library that is no plug-in.
constexpr const char* kNonPluginLibrary = NON_PLUGIN_LIBRARY;
// From Debian's dpf-plugins-vst; it has an editor.
constexpr const char* kDpfPlugin = "/usr/lib/vst/PingPongPan-vst.so";

// fake_<fault>_check_plugin.so, built from fake_faulty_plugin.cpp.
inline std::string fakePlugin(const std::string& fault) {
    return std::string(FAKE_PLUGIN_DIR) + "/fake_" + fault + "_check_plugin.so";
}

}  // namespace checktest
