// The correctly rounded fused multiply-add that exact-FMA tests compare with.
// glibc's fmaf is exact on every processor. MinGW-w64's library fmaf is not
// (about one triple in ten differs), so on Windows the oracle is the FMA
// instruction itself, where the processor has it.
#pragma once

#include <cmath>

#if defined(_WIN32)
#include <immintrin.h>

__attribute__((target("fma"))) inline float fmaInstruction(float a, float b, float c) {
    return _mm_cvtss_f32(_mm_fmadd_ss(_mm_set_ss(a), _mm_set_ss(b), _mm_set_ss(c)));
}

// [any] Whether referenceFma() can run here.
inline bool haveReferenceFma() { return __builtin_cpu_supports("fma"); }
// [any] a * b + c rounded once.
inline float referenceFma(float a, float b, float c) { return fmaInstruction(a, b, c); }
#else
inline bool haveReferenceFma() { return true; }
inline float referenceFma(float a, float b, float c) { return std::fma(a, b, c); }
#endif
