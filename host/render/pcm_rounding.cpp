/*
 * Turns interleaved floats into left-aligned integers one sample at a time, adding each clipped or
 * NaN sample to the caller's counters, which are not reset here, so one ClipCount can total a run
 * converted in pieces.
 */
#include "host/render/pcm_rounding.h"

#include <cmath>

namespace vsthost {

void SampleSpots::add(int64_t frame, int channel) {
    if (samples == 0) {
        firstFrame = frame;
        firstChannel = channel;
    }
    ++samples;
}

void toPcm(const float* samples, int32_t* pcm, std::size_t frames, int channels, int bits, int64_t frameOffset,
           ClipCount& clips) {
    const double scale = std::ldexp(1.0, bits - 1);
    const double lowest = -scale;
    // There is one step fewer above zero than below: at 16 bits the range is -32768 to 32767, so
    // 1.0 scales to 32768 and is clipped, while -1.0 just fits.
    const double highest = scale - 1.0;
    const int shift = 32 - bits;
    const std::size_t count = frames * static_cast<std::size_t>(channels);
    for (std::size_t i = 0; i < count; ++i) {
        // The product is exact: the scale is a power of two.
        double value = std::nearbyint(static_cast<double>(samples[i]) * scale);
        SampleSpots* lost = nullptr;
        // Tested first, as NaN compares false with both limits and would reach the integer cast.
        if (std::isnan(value)) {
            value = 0.0;
            lost = &clips.nan;
        } else if (value < lowest) {
            value = lowest;
            lost = &clips.clipped;
        } else if (value > highest) {
            value = highest;
            lost = &clips.clipped;
        }
        if (lost != nullptr) {
            lost->add(frameOffset + static_cast<int64_t>(i / static_cast<std::size_t>(channels)),
                      static_cast<int>(i % static_cast<std::size_t>(channels)));
        }
        // Left-aligned through unsigned arithmetic: shifting a negative value is not portable.
        pcm[i] = static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(value)) << shift);
    }
}

}  // namespace vsthost
