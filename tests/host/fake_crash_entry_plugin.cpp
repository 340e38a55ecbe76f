// A library whose entry point crashes, as a broken plug-in's does.
#include <csignal>

#include "vst/plugin_abi.h"

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback) {
    std::raise(SIGSEGV);
    return nullptr;
}
