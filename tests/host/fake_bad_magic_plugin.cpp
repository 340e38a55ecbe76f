// A library whose record does not carry the VST magic; its dispatcher must
// never be called, so it has none.
#include "vst/plugin_abi.h"

namespace {
AEffect record{};
}

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback) {
    record.magic = fourCharCode('N', 'o', 'p', 'e');
    record.numInputs = 2;
    record.numOutputs = 2;
    return &record;
}
