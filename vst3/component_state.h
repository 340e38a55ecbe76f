// The component's saved state: a tag, a version, the program last selected
// and the six normalised values as they are now (edits after the selection
// included), little-endian whatever the machine. A later version may add
// fields after these; this one reads exactly its own size.
#pragma once

#include <cstdint>

#include "engine/parameter_ids.h"

namespace vst3 {

constexpr int32_t kStateVersion = 1;
constexpr int32_t kStateSize = 4 + 4 + 4 + 4 * kNumParams;

struct StateValues {
    int32_t program;
    float values[kNumParams];
};

// [any] The state's bytes for the values.
void encodeState(const StateValues& state, unsigned char (&bytes)[kStateSize]);

// [any] The values of a state of exactly kStateSize bytes, or false for any
// other tag, version, size, a program outside 0..3 or a value that is not
// finite; state is written only when the whole is good. A finite value
// outside 0..1 (not one this module saves) is held at the nearer end.
bool decodeState(const unsigned char* bytes, int32_t size, StateValues& state);

}  // namespace vst3
