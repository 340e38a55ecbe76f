#include "vst3/component_state.h"

#include <bit>
#include <cmath>

#include "engine/wideon_program.h"

namespace vst3 {

namespace {

constexpr unsigned char kTag[4] = {'W', 'd', 'n', '3'};

void putWord(unsigned char* at, uint32_t word) {
    for (int b = 0; b < 4; ++b) at[b] = static_cast<unsigned char>(word >> (8 * b));
}

uint32_t getWord(const unsigned char* at) {
    uint32_t word = 0;
    for (int b = 0; b < 4; ++b) word |= static_cast<uint32_t>(at[b]) << (8 * b);
    return word;
}

}  // namespace

void encodeState(const StateValues& state, unsigned char (&bytes)[kStateSize]) {
    for (int b = 0; b < 4; ++b) bytes[b] = kTag[b];
    putWord(bytes + 4, kStateVersion);
    putWord(bytes + 8, static_cast<uint32_t>(state.program));
    for (int32_t i = 0; i < kNumParams; ++i) putWord(bytes + 12 + 4 * i, std::bit_cast<uint32_t>(state.values[i]));
}

bool decodeState(const unsigned char* bytes, int32_t size, StateValues& state) {
    if (!bytes || size != kStateSize) return false;
    for (int b = 0; b < 4; ++b)
        if (bytes[b] != kTag[b]) return false;
    if (getWord(bytes + 4) != static_cast<uint32_t>(kStateVersion)) return false;
    StateValues read{};
    const uint32_t program = getWord(bytes + 8);
    if (program >= static_cast<uint32_t>(kNumPrograms)) return false;
    read.program = static_cast<int32_t>(program);
    for (int32_t i = 0; i < kNumParams; ++i) {
        read.values[i] = std::bit_cast<float>(getWord(bytes + 12 + 4 * i));
        if (!std::isfinite(read.values[i])) return false;
    }
    state = read;
    return true;
}

}  // namespace vst3
