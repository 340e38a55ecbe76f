// The kernel's block-step operations as the plainest AVX-512 loop: the
// measure the AVX-512 path is held to.
#pragma once

#include <cstdint>

// [audio] n a multiple of 16; the coefficients as the block step forms them.
void plainAvx512Loop(float swap, float midK, float sideK, float cosG, float sinG, const float* inL, const float* inR,
                     float* outL, float* outR, int32_t n);
