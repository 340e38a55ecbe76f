// A one-in, one-out effect that exports its entry point only as "main", as
// plug-ins built for older hosts do.
#include <cstring>

#include "vst/plugin_abi.h"

namespace {

intptr_t dispatch(AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
    if (opcode == effGetEffectName) {
        std::strcpy(static_cast<char*>(ptr), "Fake Mono");
        return 1;
    }
    return 0;
}

void process(AEffect*, float** inputs, float** outputs, int32_t frames) {
    std::memcpy(outputs[0], inputs[0], sizeof(float) * static_cast<std::size_t>(frames));
}

float getParameter(AEffect*, int32_t) { return 0.0f; }
void setParameter(AEffect*, int32_t, float) {}

AEffect record{};

}  // namespace

// A C++ function may not be called main, so the symbol name is given directly.
extern "C" __attribute__((visibility("default"))) AEffect* legacyEntry(audioMasterCallback) __asm__("main");

AEffect* legacyEntry(audioMasterCallback) {
    record.magic = kEffectMagic;
    record.dispatcher = dispatch;
    record.setParameter = setParameter;
    record.getParameter = getParameter;
    record.numInputs = 1;
    record.numOutputs = 1;
    record.flags = effFlagsCanReplacing;
    record.uniqueID = fourCharCode('F', 'm', 'o', 'n');
    record.processReplacing = process;
    return &record;
}
