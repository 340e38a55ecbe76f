// The block step lane by lane, for processors without AVX or FMA.
#include "engine/internal/block_step.h"
#include "engine/internal/exact_fma.h"

namespace {
constexpr int kLanes = 8;
}

void blockStepsScalar(const BlockCoefficients& k, const float* inL, const float* inR, float* outL, float* outR,
                      int32_t blocks) {
    for (int32_t b = 0; b < blocks; ++b) {
        const int32_t base = b * kLanes;
        // The block is copied before the arithmetic because an output array may be one of the
        // inputs.
        float left[kLanes], right[kLanes];
        for (int lane = 0; lane < kLanes; ++lane) {
            left[lane] = inL[base + lane];
            right[lane] = inR[base + lane];
        }
        float leftOut[kLanes], rightOut[kLanes];
        for (int lane = 0; lane < kLanes; ++lane) {
            const float d = right[lane] - left[lane];
            const float l1 = exactFma(k.swapAmount, d, left[lane]);
            // Negating the factor is exact, so this is right - swapAmount * d rounded once, the
            // same result as the vector paths' fused negated multiply-add.
            const float r1 = exactFma(-k.swapAmount, d, right[lane]);
            const float mid = (l1 + r1) * k.midK;
            const float side = (l1 - r1) * k.sideK;
            const float l2 = mid + side;
            const float r2 = mid - side;
            // Both products are rounded before they are combined. Fusing either one could change
            // the last bit and break equality with the vector paths.
            leftOut[lane] = (l2 * k.cosG) - (r2 * k.sinG);
            rightOut[lane] = (l2 * k.sinG) + (r2 * k.cosG);
        }
        for (int lane = 0; lane < kLanes; ++lane) outL[base + lane] = leftOut[lane];
        for (int lane = 0; lane < kLanes; ++lane) outR[base + lane] = rightOut[lane];
    }
}
