/*
 * Builds the channel arrays for an audio processing call and detects writes outside them. Each
 * channel's whole memory is filled with a sentinel pattern, and strayWrites later looks for
 * changed values around the samples. ProcessBuffers creates the channels and the pointer arrays,
 * letting inputs and outputs share channels when processing in place.
 */
#include "host/check/audio_buffers.h"

#include <algorithm>
#include <cstring>

namespace vsthost {
namespace {

// Plug-ins may use aligned vector loads; hosts hand out at least this much.
constexpr std::size_t kAlignment = 64;

std::size_t roundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

// The data sits as close to the end guard page as the alignment allows:
// writes past the end are the common fault.
constexpr std::size_t kTailBytes = kAlignment;

// A negative frame count is treated as 0. 100 frames take 400 bytes, rounded up to 448.
std::size_t dataBytes(int32_t frames) {
    return roundUp(static_cast<std::size_t>(std::max(frames, 0)) * sizeof(float), kAlignment);
}

}  // namespace

float floatFromBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint32_t bitsFromFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

GuardedChannel::GuardedChannel(int32_t frames)
    : memory(kAlignment + dataBytes(frames) + kTailBytes), frameCount(std::max(frames, 0)) {
    // Measured back from the end, since memory may be larger than requested: 4096 bytes and 100
    // frames give offset 3584. The samples are aligned only if the memory's start and size are
    // multiples of kAlignment.
    const std::size_t offset = memory.size() - kTailBytes - dataBytes(frames);
    samples = reinterpret_cast<float*>(memory.begin() + offset);
    auto* all = reinterpret_cast<float*>(memory.begin());
    std::fill_n(all, memory.size() / sizeof(float), floatFromBits(kSentinelBits));
}

StrayWrites GuardedChannel::strayWrites() const {
    StrayWrites stray;
    const auto* all = reinterpret_cast<const float*>(memory.begin());
    const std::size_t total = memory.size() / sizeof(float);
    const auto start = static_cast<std::size_t>(samples - all);
    for (std::size_t i = 0; i < total; ++i) {
        if (i >= start && i < start + static_cast<std::size_t>(frameCount)) {
            continue;
        }
        // Compared as bits because a NaN never equals itself as a float. The first hit is relative
        // to sample 0: -1 is just before the channel, frameCount just after it.
        if (bitsFromFloat(all[i]) != kSentinelBits) {
            if (stray.count++ == 0) {
                stray.first = static_cast<std::ptrdiff_t>(i) - static_cast<std::ptrdiff_t>(start);
            }
        }
    }
    return stray;
}

ProcessBuffers::ProcessBuffers(int32_t inputs, int32_t outputs, int32_t frames, bool inPlace) {
    const int32_t shared = inPlace ? std::min(inputs, outputs) : 0;
    const auto count = static_cast<std::size_t>(inputs + outputs - shared);
    buffers.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        buffers.emplace_back(frames);
    }
    // Never a null array, even for a plug-in without inputs.
    inputPointers.reserve(static_cast<std::size_t>(std::max(inputs, 1)));
    outputPointers.reserve(static_cast<std::size_t>(std::max(outputs, 1)));
    for (int32_t c = 0; c < inputs; ++c) {
        inputPointers.push_back(buffers[static_cast<std::size_t>(c)].data());
    }
    for (int32_t c = 0; c < outputs; ++c) {
        // In place with 2 inputs and 3 outputs, shared is 2: outputs 0 and 1 reuse those input
        // buffers, and output 2 gets buffer 2 + 2 - 2 = 2.
        const auto owner = static_cast<std::size_t>(c < shared ? c : inputs + c - shared);
        outputOwner.push_back(owner);
        outputPointers.push_back(buffers[owner].data());
    }
}

}  // namespace vsthost
