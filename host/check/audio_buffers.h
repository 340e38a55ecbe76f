// The channel buffers one processReplacing call gets: each in guarded memory,
// with sentinel samples before frame 0 and after frame n up to the guard
// page, so a write outside the n frames either faults or shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/check/guarded_memory.h"

namespace vsthost {

struct StrayWrites {
    std::size_t count = 0;
    std::ptrdiff_t first = 0;  // frame index of the first one; negative before the buffer
};

class GuardedChannel {
public:
    explicit GuardedChannel(int32_t frames);

    float* data() const { return samples; }
    // Samples outside [0, frames) no longer holding the sentinel.
    StrayWrites strayWrites() const;

private:
    GuardedMemory memory;
    float* samples;
    int32_t frameCount;
};

class ProcessBuffers {
public:
    // In place, output c is input c where both exist.
    ProcessBuffers(int32_t inputs, int32_t outputs, int32_t frames, bool inPlace);

    float** inputs() { return inputPointers.data(); }
    float** outputs() { return outputPointers.data(); }
    int32_t inputCount() const { return static_cast<int32_t>(inputPointers.size()); }
    int32_t outputCount() const { return static_cast<int32_t>(outputPointers.size()); }
    // Every distinct channel buffer, for the stray-write check.
    const std::vector<GuardedChannel>& channels() const { return buffers; }
    // Which channel buffer holds output c, or input c.
    std::size_t outputChannel(int32_t c) const { return outputOwner[static_cast<std::size_t>(c)]; }

private:
    std::vector<GuardedChannel> buffers;
    std::vector<float*> inputPointers;
    std::vector<float*> outputPointers;
    std::vector<std::size_t> outputOwner;
};

// Bit patterns no plug-in is expected to produce: around the frames, and in
// output frames before the call, to see which ones were not written.
constexpr uint32_t kSentinelBits = 0x7FA5A5A5;
constexpr uint32_t kUnwrittenBits = 0x7F9BAD00;

float floatFromBits(uint32_t bits);
uint32_t bitsFromFloat(float value);

}  // namespace vsthost
