// A value as it enters from a host (setParamNormalized, a queue's point):
// hosts may send anything a double holds, and what a parameter keeps must be
// a value the state can save and load again and the kernel can use.
#pragma once

#include <cstdint>

#include "vst3/vst3_interfaces.h"

namespace vst3 {

// [any] The normalised value to keep for `sent`: held within 0..1 and then
// taken as a 32-bit float; false for NaN and the infinities, after which
// the parameter stays as it was.
bool normalisedFromHost(ParamValue sent, float& kept);

// [any] The program `sent` selects on the program parameter, within 0..3;
// false for NaN and the infinities, which select none.
bool programFromHost(ParamValue sent, int32_t& program);

}  // namespace vst3
