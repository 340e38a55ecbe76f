// The saved state every format keeps, as bytes: the parameters found by their
// symbols, so a parameter added later leaves every saved state readable.
// All numbers little-endian:
//   "WdnS" | uint32 version (1) | int32 program, or -1 where the format keeps
//   none | uint32 count | count times: uint8 symbol length, the symbol's
//   bytes, float32 normalised value
// It reads the two earlier layouts as well, both the six values in the order
// of the first six parameters:
//   "WdOn" | uint32 1 | six float32                  (32 bytes, no program)
//   "Wdn3" | uint32 1 | int32 program | six float32  (36 bytes)
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/parameter_ids.h"

constexpr int32_t kNoProgram = -1;
// The most bytes a format's stream reader takes for one state: many times
// what any version writes, so a stream that never ends is refused all the
// same.
constexpr std::size_t kMaxStateSize = std::size_t{1} << 16;
constexpr uint32_t kSavedStateVersion = 1;

struct SavedState {
    int32_t program = kNoProgram;  // 0..kNumPrograms-1, or kNoProgram
    float values[kNumParams];      // normalised, in parameter order
};

// [any] The bytes of state: every parameter by its symbol, in index order.
std::vector<unsigned char> encodeState(const SavedState& state);

// [any] Reads any bytes, never beyond size. True, with state written, for one
// whole state of a layout above: a parameter it does not name keeps its
// default, a symbol this version does not know is passed over (the last of
// two with one symbol counts), a value beyond the parameter's range is
// brought to its end, one that is not finite leaves the default, and a
// program outside 0..kNumPrograms-1 reads as kNoProgram. False, state
// untouched, for another tag or version, bytes missing or left over.
bool decodeState(const unsigned char* bytes, std::size_t size, SavedState& state);
