// A stereo effect that loads and opens cleanly, then crashes in processReplacing,
// after vsthost has started writing its output.
#include <csignal>
#include <cstring>

#include "tests/fake_stereo_record.h"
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
    fillStereoRecord(effect, {dispatch, setParameter, getParameter, process}, nullptr);
    effect.process = process;
    return &effect;
}
