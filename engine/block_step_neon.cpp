// The block step on AArch64's 128-bit vectors, each block in two halves of
// four lanes. The two fused operations are FMLA and FMLS (product and sum
// rounded once); every other operation is its own instruction, as the build's
// -ffp-contract=off keeps the compiler from fusing any more. Built for AArch64
// only.
#include <arm_neon.h>

#include "engine/internal/block_step.h"

namespace {

struct Coefficients {
    float32x4_t swap, midK, sideK, cosG, sinG;
};

// Four lanes of one block, in place in the output arrays.
[[gnu::always_inline]] inline void step(const Coefficients& k, float32x4_t left, float32x4_t right, float32x4_t& outL,
                                        float32x4_t& outR) {
    const float32x4_t d = vsubq_f32(right, left);
    const float32x4_t l1 = vfmaq_f32(left, k.swap, d);   // left + swap * d, FMLA
    const float32x4_t r1 = vfmsq_f32(right, k.swap, d);  // right - swap * d, FMLS
    const float32x4_t mid = vmulq_f32(vaddq_f32(l1, r1), k.midK);
    const float32x4_t side = vmulq_f32(vsubq_f32(l1, r1), k.sideK);
    const float32x4_t l2 = vaddq_f32(mid, side);
    const float32x4_t r2 = vsubq_f32(mid, side);
    outL = vsubq_f32(vmulq_f32(l2, k.cosG), vmulq_f32(r2, k.sinG));
    outR = vaddq_f32(vmulq_f32(l2, k.sinG), vmulq_f32(r2, k.cosG));
}

}  // namespace

void blockStepsNeon(const BlockCoefficients& c, const float* inL, const float* inR, float* outL, float* outR,
                    int32_t blocks) {
    const Coefficients k{vdupq_n_f32(c.swapAmount), vdupq_n_f32(c.midK), vdupq_n_f32(c.sideK), vdupq_n_f32(c.cosG),
                         vdupq_n_f32(c.sinG)};
    const int32_t end = blocks * 8;
    for (int32_t i = 0; i < end; i += 8) {
        // The whole block is read before any of it is written.
        const float32x4_t leftLow = vld1q_f32(inL + i), leftHigh = vld1q_f32(inL + i + 4);
        const float32x4_t rightLow = vld1q_f32(inR + i), rightHigh = vld1q_f32(inR + i + 4);
        float32x4_t lLow, lHigh, rLow, rHigh;
        step(k, leftLow, rightLow, lLow, rLow);
        step(k, leftHigh, rightHigh, lHigh, rHigh);
        vst1q_f32(outL + i, lLow);
        vst1q_f32(outL + i + 4, lHigh);
        vst1q_f32(outR + i, rLow);
        vst1q_f32(outR + i + 4, rHigh);
    }
}
