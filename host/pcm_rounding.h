// Float samples to integer PCM, rounded to the nearest step (ties to even),
// so integer output carries no DC offset; what does not fit is clipped and
// counted.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vsthost {

struct ClipCount {
    int64_t samples = 0;      // clipped so far
    int64_t firstFrame = -1;  // where the first one was, counted from 0
    int firstChannel = -1;
};

// [any] Converts `frames` interleaved frames of `channels` samples in the
// libsndfile scale (full scale 1.0 = 2^(bits-1) steps) to `bits`-bit values
// (8..32), left-aligned in 32 bits as sf_writef_int takes them. NaN becomes 0
// and counts as clipped. `frameOffset` is the first frame's position in the run.
void toPcm(const float* samples, int32_t* pcm, std::size_t frames, int channels, int bits, int64_t frameOffset,
           ClipCount& clips);

}  // namespace vsthost
