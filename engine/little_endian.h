// 32-bit words as little-endian bytes, for the state streams plug-in formats
// keep: the same bytes whatever the machine's own order.
#pragma once

#include <cstdint>

// [any] Writes word into at[0..3], lowest byte first.
inline void putLittleEndian(unsigned char* at, uint32_t word) {
    for (int b = 0; b < 4; ++b) at[b] = static_cast<unsigned char>(word >> (8 * b));
}

// [any] The word at[0..3] holds, lowest byte first.
inline uint32_t getLittleEndian(const unsigned char* at) {
    uint32_t word = 0;
    for (int b = 0; b < 4; ++b) word |= static_cast<uint32_t>(at[b]) << (8 * b);
    return word;
}
