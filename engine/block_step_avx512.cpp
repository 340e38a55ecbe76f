// The block step on 512-bit vectors, two blocks in each: lane by lane the
// operations and their order are those of one block, so the bits are too.
// A last odd block runs in the low half, the high lanes masked off. Built
// with AVX-512F enabled, for x86-64 only; reached only after the processor
// was checked. Includes nothing but intrinsics, so no shared inline code is
// built with AVX-512.
#include <immintrin.h>

#include "engine/internal/block_step.h"

namespace {

struct Coefficients {
    __m512 swap, midK, sideK, cosG, sinG;
};

struct Outputs {
    __m512 left, right;
};

[[gnu::always_inline]] inline Outputs step(const Coefficients& k, __m512 left, __m512 right) {
    const __m512 d = _mm512_sub_ps(right, left);
    const __m512 l1 = _mm512_fmadd_ps(k.swap, d, left);
    const __m512 r1 = _mm512_fnmadd_ps(k.swap, d, right);
    const __m512 mid = _mm512_mul_ps(_mm512_add_ps(l1, r1), k.midK);
    const __m512 side = _mm512_mul_ps(_mm512_sub_ps(l1, r1), k.sideK);
    const __m512 l2 = _mm512_add_ps(mid, side);
    const __m512 r2 = _mm512_sub_ps(mid, side);
    return {_mm512_sub_ps(_mm512_mul_ps(l2, k.cosG), _mm512_mul_ps(r2, k.sinG)),
            _mm512_add_ps(_mm512_mul_ps(l2, k.sinG), _mm512_mul_ps(r2, k.cosG))};
}

}  // namespace

void blockStepsAvx512(const BlockCoefficients& c, const float* inL, const float* inR, float* outL, float* outR,
                      int32_t blocks) {
    const Coefficients k{_mm512_set1_ps(c.swapAmount), _mm512_set1_ps(c.midK), _mm512_set1_ps(c.sideK),
                         _mm512_set1_ps(c.cosG), _mm512_set1_ps(c.sinG)};
    const int32_t end = blocks * 8;
    int32_t i = 0;
    // Eight blocks a pass: all four vectors are loaded before any is stored,
    // which keeps four chains in flight; then pairs of blocks, then one.
    for (; i + 64 <= end; i += 64) {
        const __m512 leftA = _mm512_loadu_ps(inL + i), rightA = _mm512_loadu_ps(inR + i);
        const __m512 leftB = _mm512_loadu_ps(inL + i + 16), rightB = _mm512_loadu_ps(inR + i + 16);
        const __m512 leftC = _mm512_loadu_ps(inL + i + 32), rightC = _mm512_loadu_ps(inR + i + 32);
        const __m512 leftD = _mm512_loadu_ps(inL + i + 48), rightD = _mm512_loadu_ps(inR + i + 48);
        const Outputs outA = step(k, leftA, rightA);
        const Outputs outB = step(k, leftB, rightB);
        const Outputs outC = step(k, leftC, rightC);
        const Outputs outD = step(k, leftD, rightD);
        _mm512_storeu_ps(outL + i, outA.left);
        _mm512_storeu_ps(outL + i + 16, outB.left);
        _mm512_storeu_ps(outL + i + 32, outC.left);
        _mm512_storeu_ps(outL + i + 48, outD.left);
        _mm512_storeu_ps(outR + i, outA.right);
        _mm512_storeu_ps(outR + i + 16, outB.right);
        _mm512_storeu_ps(outR + i + 32, outC.right);
        _mm512_storeu_ps(outR + i + 48, outD.right);
    }
    for (; i + 16 <= end; i += 16) {
        const Outputs a = step(k, _mm512_loadu_ps(inL + i), _mm512_loadu_ps(inR + i));
        _mm512_storeu_ps(outL + i, a.left);
        _mm512_storeu_ps(outR + i, a.right);
    }
    if (i + 16 <= end) {
        const Outputs a = step(k, _mm512_loadu_ps(inL + i), _mm512_loadu_ps(inR + i));
        _mm512_storeu_ps(outL + i, a.left);
        _mm512_storeu_ps(outR + i, a.right);
        i += 16;
    }
    if (i < end) {
        // One block: masked loads read, and masked stores write, its eight positions only.
        const __mmask16 low = 0x00FF;
        const Outputs a = step(k, _mm512_maskz_loadu_ps(low, inL + i), _mm512_maskz_loadu_ps(low, inR + i));
        _mm512_mask_storeu_ps(outL + i, low, a.left);
        _mm512_mask_storeu_ps(outR + i, low, a.right);
    }
}
