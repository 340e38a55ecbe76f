// The block step: eight consecutive positions at a time, with the factors
// grouped for vectors. Internal to the kernel.
#pragma once

#include <cstdint>

#include "engine/stereo_kernel.h"

// Formed once per call from the coefficient set.
struct BlockCoefficients {
    float swapAmount;
    float midK;   // midGain * MidSideScale
    float sideK;  // sideGain * MidSideScale
    float cosG;   // rotCos * outGain
    float sinG;   // rotSin * outGain
};

// [audio] Runs `blocks` blocks of eight from position 0. Reads both inputs of
// a block before writing, writes the left outputs before the right, so an
// output may be the same array as an input. No alignment is needed. Each
// path's file is built for its architecture alone and needs its instructions;
// all give identical bits.
using BlockSteps = void (*)(const BlockCoefficients& k, const float* inL, const float* inR, float* outL, float* outR,
                            int32_t blocks);
void blockStepsAvx512(const BlockCoefficients& k, const float* inL, const float* inR, float* outL, float* outR,
                      int32_t blocks);
void blockStepsAvx(const BlockCoefficients& k, const float* inL, const float* inR, float* outL, float* outR,
                   int32_t blocks);
// The AVX path's three-stage loop at every length, for the benchmark's
// comparison with the deep loop of long runs.
void blockStepsAvxThreeStage(const BlockCoefficients& k, const float* inL, const float* inR, float* outL, float* outR,
                             int32_t blocks);
void blockStepsNeon(const BlockCoefficients& k, const float* inL, const float* inR, float* outL, float* outR,
                    int32_t blocks);
void blockStepsScalar(const BlockCoefficients& k, const float* inL, const float* inR, float* outL, float* outR,
                      int32_t blocks);

// [any] The block step of a path this build has; the scalar fall-back for any other.
BlockSteps blockStepsFor(KernelPath path);
