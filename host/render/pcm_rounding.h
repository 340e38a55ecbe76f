// Float samples to integer PCM, rounded to the nearest step (ties to even),
// so integer output carries no DC offset; what does not fit is clipped and
// counted, and NaN, which has no value to round, is written as silence and
// counted apart.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vsthost {

// Samples of one kind, and where the first one was.
struct SampleSpots {
    int64_t samples = 0;
    int64_t firstFrame = -1;  // counted from 0
    int firstChannel = -1;    // counted from 0

    void add(int64_t frame, int channel);
};

struct ClipCount {
    SampleSpots clipped;  // beyond full scale: written as the nearest end of the range
    SampleSpots nan;      // not a number: written as 0
};

// [any] Converts `frames` interleaved frames of `channels` samples in the
// libsndfile scale (full scale 1.0 = 2^(bits-1) steps) to `bits`-bit values
// (8..32), left-aligned in 32 bits as sf_writef_int takes them.
// `frameOffset` is the first frame's position in the run.
void toPcm(const float* samples, int32_t* pcm, std::size_t frames, int channels, int bits, int64_t frameOffset,
           ClipCount& clips);

}  // namespace vsthost
