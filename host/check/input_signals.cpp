#include "host/check/input_signals.h"

#include <limits>

#include "host/check/audio_buffers.h"

namespace vsthost {
namespace {

using Limits = std::numeric_limits<float>;

float silence(int32_t, int32_t) { return 0.0f; }

// Square waves at plus and minus one, of a different period on each channel.
float fullScale(int32_t channel, int32_t frame) { return (frame / (channel + 1)) % 2 == 0 ? 1.0f : -1.0f; }

// Only subnormal numbers, both signs, down to the smallest.
float denormal(int32_t channel, int32_t frame) {
    const float values[] = {Limits::denorm_min(), -1e-40f, 1e-39f, -Limits::denorm_min(), 1e-38f};
    return values[(frame + channel) % 5];
}

// Quiet and signalling NaNs among ordinary samples.
float nan(int32_t channel, int32_t frame) {
    switch ((frame + channel) % 3) {
        case 0: return Limits::quiet_NaN();
        case 1: return floatFromBits(0x7F800001);
        default: return 0.5f;
    }
}

float infinity(int32_t channel, int32_t frame) {
    switch ((frame + channel) % 3) {
        case 0: return Limits::infinity();
        case 1: return -Limits::infinity();
        default: return 0.25f;
    }
}

}  // namespace

const InputSignal kSilence{"silence", true, silence};
const InputSignal kFullScale{"full scale", true, fullScale};
const InputSignal kDenormals{"denormals", true, denormal};
const InputSignal kNaNInput{"NaN input", false, nan};
const InputSignal kInfinityInput{"infinity input", false, infinity};

}  // namespace vsthost
