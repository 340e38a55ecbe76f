/*
 * Gives the host plain functions to call, since an ordinary function pointer cannot hold a member
 * function. The forwarding ones find their AudioEffect through the record and pass the arguments
 * on unchanged; without an instance they do nothing or answer 0. The two processing forms that are
 * not offered have empty bodies, so their pointers can still be called.
 */
#include "vst/effect_trampolines.h"

#include "vst/audio_effect.h"

namespace {
// The constructor stores an AudioEffect pointer in object, so the cast back from void* must name
// that same type, not a derived one.
AudioEffect* instance(AEffect* e) { return e ? static_cast<AudioEffect*>(e->object) : nullptr; }
}  // namespace

namespace trampoline {

intptr_t VST_CALLBACK dispatch(AEffect* e, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    AudioEffect* effect = instance(e);
    return effect ? effect->dispatcher(opcode, index, value, ptr, opt) : 0;
}

// The accumulating form is deprecated; hosts of this interface use processReplacing.
void VST_CALLBACK process(AEffect*, float**, float**, int32_t) {}

void VST_CALLBACK processReplacing(AEffect* e, float** inputs, float** outputs, int32_t sampleFrames) {
    if (AudioEffect* effect = instance(e)) effect->processReplacing(inputs, outputs, sampleFrames);
}

// Double precision is not offered (effFlagsCanDoubleReplacing stays clear).
void VST_CALLBACK processDoubleReplacing(AEffect*, double**, double**, int32_t) {}

void VST_CALLBACK setParameter(AEffect* e, int32_t index, float value) {
    if (AudioEffect* effect = instance(e)) effect->setParameter(index, value);
}

float VST_CALLBACK getParameter(AEffect* e, int32_t index) {
    AudioEffect* effect = instance(e);
    return effect ? effect->getParameter(index) : 0.0f;
}

}  // namespace trampoline
