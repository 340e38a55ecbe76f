#include "vst3/component_state.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/wideon_program.h"
#include "engine/little_endian.h"

namespace vst3 {

namespace {

constexpr unsigned char kTag[4] = {'W', 'd', 'n', '3'};

}  // namespace

void encodeState(const StateValues& state, unsigned char (&bytes)[kStateSize]) {
    for (int b = 0; b < 4; ++b) bytes[b] = kTag[b];
    putLittleEndian(bytes + 4, kStateVersion);
    putLittleEndian(bytes + 8, static_cast<uint32_t>(state.program));
    for (int32_t i = 0; i < kNumParams; ++i)
        putLittleEndian(bytes + 12 + 4 * i, std::bit_cast<uint32_t>(state.values[i]));
}

bool decodeState(const unsigned char* bytes, int32_t size, StateValues& state) {
    if (!bytes || size != kStateSize) return false;
    for (int b = 0; b < 4; ++b)
        if (bytes[b] != kTag[b]) return false;
    if (getLittleEndian(bytes + 4) != static_cast<uint32_t>(kStateVersion)) return false;
    StateValues read{};
    const uint32_t program = getLittleEndian(bytes + 8);
    if (program >= static_cast<uint32_t>(kNumPrograms)) return false;
    read.program = static_cast<int32_t>(program);
    for (int32_t i = 0; i < kNumParams; ++i) {
        const float value = std::bit_cast<float>(getLittleEndian(bytes + 12 + 4 * i));
        if (!std::isfinite(value)) return false;
        read.values[i] = std::clamp(value, 0.0f, 1.0f);
    }
    state = read;
    return true;
}

}  // namespace vst3
