// The whole audio path: a memoryless transform of each stereo sample pair by
// the coefficient set (swap, mid/side gains, rotation, output gain).
#pragma once

#include <cstdint>

#include "engine/stereo_parameters.h"

// Scales both the mid and the side component; bit pattern 0x3F49FBE7.
constexpr float MidSideScale = 0.789f;

enum class KernelPath {
    Vector,  // 256-bit AVX with FMA
    Scalar,  // the same block arithmetic lane by lane, identical bits
};

// [any] Vector where the processor and the operating system offer AVX and FMA.
KernelPath detectKernelPath();

// [audio] Writes outputs[0..1][0..n) from inputs[0..1][0..n); n <= 0 does nothing.
// Positions 0 .. 8*floor(n/8) - 1 go through the block step, whose coefficients
// are taken once at the start of the call; the last n mod 8 positions through
// the single-sample step, which reads the fields at each sample. Outputs may
// be the input arrays (in place). No allocation, lock or library call.
void processStereo(const StereoParameters& params, const float* const* inputs, float* const* outputs, int32_t n,
                   KernelPath path);
