// Built with AVX-512F; run only where the processor has it.
#include "bench/plain_avx512_loop.h"

#include <immintrin.h>

// Takes sixteen stereo frames a step: blends the channels, scales their sum and difference, then
// rotates the pair. There is no tail loop, so an n of 20 would read and write up to frame 32.
void plainAvx512Loop(float swap, float midK, float sideK, float cosG, float sinG, const float* inL, const float* inR,
                     float* outL, float* outR, int32_t n) {
    const __m512 s = _mm512_set1_ps(swap), m = _mm512_set1_ps(midK), e = _mm512_set1_ps(sideK);
    const __m512 c = _mm512_set1_ps(cosG), g = _mm512_set1_ps(sinG);
    for (int32_t i = 0; i < n; i += 16) {
        const __m512 left = _mm512_loadu_ps(inL + i), right = _mm512_loadu_ps(inR + i);
        const __m512 d = _mm512_sub_ps(right, left);
        // A swap of 0 leaves the channels, 1 exchanges them; at 0.25, left 1 and right 0 become
        // 0.75 and 0.25.
        const __m512 l1 = _mm512_fmadd_ps(s, d, left), r1 = _mm512_fnmadd_ps(s, d, right);
        const __m512 mid = _mm512_mul_ps(_mm512_add_ps(l1, r1), m), side = _mm512_mul_ps(_mm512_sub_ps(l1, r1), e);
        const __m512 l2 = _mm512_add_ps(mid, side), r2 = _mm512_sub_ps(mid, side);
        _mm512_storeu_ps(outL + i, _mm512_sub_ps(_mm512_mul_ps(l2, c), _mm512_mul_ps(r2, g)));
        _mm512_storeu_ps(outR + i, _mm512_add_ps(_mm512_mul_ps(l2, g), _mm512_mul_ps(r2, c)));
    }
}
