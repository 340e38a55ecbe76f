// Built with AVX and FMA enabled; reached only after the processor was checked.
// Includes nothing but intrinsics, so no shared inline code is built with AVX.
//
// Each block is a chain of about 22 cycles of dependent operations, so the
// loop is software-pipelined: one pass rotates and stores block i - 2, forms
// mid and side of block i - 1 and loads and exchanges block i, giving the
// processor three independent chains to overlap. Every operation and its
// operands are those of the straight loop, so the bits are too.
#include <immintrin.h>

#include "engine/block_step.h"

namespace {

struct Coefficients {
    __m256 swap, midK, sideK, cosG, sinG;
};

// Left and right after the exchange.
struct Exchanged {
    __m256 l1, r1;
};

// Left and right after mid and side were scaled.
struct Scaled {
    __m256 l2, r2;
};

Exchanged loadAndExchange(const Coefficients& k, const float* inL, const float* inR) {
    const __m256 left = _mm256_loadu_ps(inL);
    const __m256 right = _mm256_loadu_ps(inR);
    const __m256 d = _mm256_sub_ps(right, left);
    return {_mm256_fmadd_ps(k.swap, d, left), _mm256_fnmadd_ps(k.swap, d, right)};
}

Scaled midSide(const Coefficients& k, Exchanged e) {
    const __m256 mid = _mm256_mul_ps(_mm256_add_ps(e.l1, e.r1), k.midK);
    const __m256 side = _mm256_mul_ps(_mm256_sub_ps(e.l1, e.r1), k.sideK);
    return {_mm256_add_ps(mid, side), _mm256_sub_ps(mid, side)};
}

void rotateAndStore(const Coefficients& k, Scaled s, float* outL, float* outR) {
    _mm256_storeu_ps(outL, _mm256_sub_ps(_mm256_mul_ps(s.l2, k.cosG), _mm256_mul_ps(s.r2, k.sinG)));
    _mm256_storeu_ps(outR, _mm256_add_ps(_mm256_mul_ps(s.l2, k.sinG), _mm256_mul_ps(s.r2, k.cosG)));
}

}  // namespace

void blockStepsVector(const BlockCoefficients& c, const float* inL, const float* inR, float* outL, float* outR,
                      int32_t blocks) {
    if (blocks <= 0) return;
    const Coefficients k{_mm256_set1_ps(c.swapAmount), _mm256_set1_ps(c.midK), _mm256_set1_ps(c.sideK),
                         _mm256_set1_ps(c.cosG), _mm256_set1_ps(c.sinG)};
    Exchanged exchanged = loadAndExchange(k, inL, inR);
    if (blocks == 1) {
        rotateAndStore(k, midSide(k, exchanged), outL, outR);
        return;
    }
    // Prologue: block 0 up to mid and side, block 1 exchanged.
    Scaled scaled = midSide(k, exchanged);
    exchanged = loadAndExchange(k, inL + 8, inR + 8);
    const int32_t end = blocks * 8;
    int32_t i = 16;
    for (; i < end; i += 8) {
        // Block i's inputs are read before block i - 2's outputs are written:
        // an output that is an input array holds other positions.
        const Exchanged next = loadAndExchange(k, inL + i, inR + i);
        rotateAndStore(k, scaled, outL + i - 16, outR + i - 16);
        scaled = midSide(k, exchanged);
        exchanged = next;
    }
    // Epilogue: the last two blocks.
    rotateAndStore(k, scaled, outL + i - 16, outR + i - 16);
    rotateAndStore(k, midSide(k, exchanged), outL + i - 8, outR + i - 8);
}
