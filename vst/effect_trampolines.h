// Entry points stored in the AEffect record; each recovers the instance from
// the record's object field and forwards.
#pragma once

#include "vst/plugin_abi.h"

namespace trampoline {
intptr_t VST_CALLBACK dispatch(AEffect* e, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
void VST_CALLBACK process(AEffect* e, float** inputs, float** outputs, int32_t sampleFrames);
void VST_CALLBACK processReplacing(AEffect* e, float** inputs, float** outputs, int32_t sampleFrames);
void VST_CALLBACK processDoubleReplacing(AEffect* e, double** inputs, double** outputs, int32_t sampleFrames);
void VST_CALLBACK setParameter(AEffect* e, int32_t index, float value);
float VST_CALLBACK getParameter(AEffect* e, int32_t index);
}  // namespace trampoline
