// Built with AVX and FMA enabled; reached only after the processor was checked.
// Includes nothing but intrinsics, so no shared inline code is built with AVX.
#include <immintrin.h>

#include "engine/block_step.h"

void blockStepsVector(const BlockCoefficients& k, const float* inL, const float* inR, float* outL,
                      float* outR, int32_t blocks) {
    const __m256 swap = _mm256_set1_ps(k.swapAmount);
    const __m256 midK = _mm256_set1_ps(k.midK);
    const __m256 sideK = _mm256_set1_ps(k.sideK);
    const __m256 cosG = _mm256_set1_ps(k.cosG);
    const __m256 sinG = _mm256_set1_ps(k.sinG);
    const int32_t end = blocks * 8;
    for (int32_t i = 0; i < end; i += 8) {
        const __m256 left = _mm256_loadu_ps(inL + i);
        const __m256 right = _mm256_loadu_ps(inR + i);
        const __m256 d = _mm256_sub_ps(right, left);
        const __m256 l1 = _mm256_fmadd_ps(swap, d, left);
        const __m256 r1 = _mm256_fnmadd_ps(swap, d, right);
        const __m256 mid = _mm256_mul_ps(_mm256_add_ps(l1, r1), midK);
        const __m256 side = _mm256_mul_ps(_mm256_sub_ps(l1, r1), sideK);
        const __m256 l2 = _mm256_add_ps(mid, side);
        const __m256 r2 = _mm256_sub_ps(mid, side);
        _mm256_storeu_ps(outL + i, _mm256_sub_ps(_mm256_mul_ps(l2, cosG), _mm256_mul_ps(r2, sinG)));
        _mm256_storeu_ps(outR + i, _mm256_add_ps(_mm256_mul_ps(l2, sinG), _mm256_mul_ps(r2, cosG)));
    }
}
