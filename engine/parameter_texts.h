// What each parameter is called and how its value reads, the same for every
// plug-in format and for an editor that holds only the six values.
#pragma once

#include <cstdint>

#include "engine/stereo_parameters.h"

// Longest name, unit or value text, in characters; buffers hold one more.
constexpr int32_t kParameterTextLen = 8;

// [any] Write the index's name ("SWAP", "Mid Gain", ...), its unit ("SWAP",
// "dB", "pan", "degree") or the value text of the value last set
// (valueText, engine/value_text.h) by the copyHostText rule: exactly
// kParameterTextLen + 1 bytes. Any other index leaves text unchanged.
void parameterName(int32_t index, char* text);
void parameterLabel(int32_t index, char* text);
void parameterDisplay(const StereoParameters& params, int32_t index, char* text);
