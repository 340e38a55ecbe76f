// A library whose entry point gives up and returns no effect, after talking to
// the host with a null effect as real plug-ins do while they are created.
#include "vst/plugin_abi.h"

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback master) {
    master(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f);
    master(nullptr, audioMasterCurrentId, 0, 0, nullptr, 0.0f);
    master(nullptr, audioMasterGetSampleRate, 0, 0, nullptr, 0.0f);
    master(nullptr, audioMasterGetBlockSize, 0, 0, nullptr, 0.0f);
    master(nullptr, audioMasterCanDo, 0, 0, const_cast<char*>("sendVstEvents"), 0.0f);
    return nullptr;
}
