// A stereo effect that never returns from effOpen, as a plug-in waiting on a
// licence server or a lost lock would.
#include <unistd.h>

#include "tests/fake_stereo_record.h"
#include "vst/plugin_abi.h"

namespace {

intptr_t dispatch(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    if (opcode == effOpen) {
        for (;;) pause();
    }
    return 0;
}
void process(AEffect*, float**, float**, int32_t) {}
void setParameter(AEffect*, int32_t, float) {}
float getParameter(AEffect*, int32_t) { return 0.0f; }

AEffect effect;

}  // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback) {
    fillStereoRecord(effect, {dispatch, setParameter, getParameter, process}, nullptr);
    return &effect;
}
