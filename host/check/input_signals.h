// The inputs the process checks feed a plug-in.
#pragma once

#include <cstdint>

namespace vsthost {

struct InputSignal {
    const char* name;
    // Finite input must give finite output.
    bool finite;
    float (*sample)(int32_t channel, int32_t frame);
};

extern const InputSignal kSilence;
extern const InputSignal kFullScale;
extern const InputSignal kDenormals;
extern const InputSignal kNaNInput;
extern const InputSignal kInfinityInput;

}  // namespace vsthost
