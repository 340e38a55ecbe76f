// A float's bit pattern, for checks that must be exact to the last bit.
#pragma once

#include <bit>
#include <cstdint>

inline uint32_t bitsOf(float f) { return std::bit_cast<uint32_t>(f); }
