// The block step: eight consecutive positions at a time, with the factors
// grouped for vectors. Internal to the kernel.
#pragma once

#include <cstdint>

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
// output may be the same array as an input. No alignment is needed.
// The vector form needs AVX and FMA; the scalar form gives identical bits.
void blockStepsVector(const BlockCoefficients& k, const float* inL, const float* inR, float* outL, float* outR,
                      int32_t blocks);
void blockStepsScalar(const BlockCoefficients& k, const float* inL, const float* inR, float* outL, float* outR,
                      int32_t blocks);
