// A stereo effect that loads and opens cleanly, then crashes in processReplacing,
// after vsthost has started writing its output.
#include <csignal>
#include <cstring>

#include "vst/plugin_abi.h"

namespace {

intptr_t dispatch(AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
    if (opcode == effGetEffectName && ptr) std::strcpy(static_cast<char*>(ptr), "Crash");
    return 0;
}
void process(AEffect*, float**, float**, int32_t) { std::raise(SIGSEGV); }
void setParameter(AEffect*, int32_t, float) {}
float getParameter(AEffect*, int32_t) { return 0.0f; }

AEffect effect;

}  // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback) {
    std::memset(&effect, 0, sizeof effect);
    effect.magic = kEffectMagic;
    effect.dispatcher = dispatch;
    effect.process = process;
    effect.processReplacing = process;
    effect.setParameter = setParameter;
    effect.getParameter = getParameter;
    effect.numInputs = 2;
    effect.numOutputs = 2;
    effect.flags = effFlagsCanReplacing;
    effect.ioRatio = 1.0f;
    return &effect;
}
