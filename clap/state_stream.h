// The saved state: the six normalised parameter values, bit for bit, after a
// tag and a version number, all little-endian:
//   "WdOn" | uint32 version (1) | six float32 in parameter order  (32 bytes)
#pragma once

#include <cstdint>

#include "clap/clap_abi.h"
#include "engine/parameter_ids.h"

constexpr uint32_t kStateVersion = 1;

// [main] Writes the state, however few bytes each write takes; false when a
// write fails or takes none.
bool writeState(const ClapOutputStream* stream, const float (&values)[kNumParams]);

// [main] Reads a state to the stream's end, however few bytes each read
// gives; true with values filled only for exactly one state of this version
// whose values are all finite. values is untouched otherwise.
bool readState(const ClapInputStream* stream, float (&values)[kNumParams]);
