// A correctly rounded single-precision fused multiply-add without the FMA
// instruction or the C library's fmaf (which is not exact everywhere).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

// [any] a * b + c rounded once to nearest. The product of two floats is exact
// in double; the sum is rounded to odd in double (53 bits, more than 24 + 2),
// so the final rounding to float is the correct one.
inline float exactFma(float a, float b, float c) {
    const double product = static_cast<double>(a) * static_cast<double>(b);
    const double addend = c;
    const double sum = product + addend;
    if (!std::isfinite(sum)) return static_cast<float>(sum);
    // Error of the rounded sum (two-sum, exact without overflow).
    const double virtualAddend = sum - product;
    const double error = (product - (sum - virtualAddend)) + (addend - virtualAddend);
    uint64_t bits;
    std::memcpy(&bits, &sum, sizeof bits);
    if (error != 0.0 && (bits & 1) == 0) {
        // Inexact with an even last bit: step to the odd neighbour on the side of the error.
        bits += ((error > 0.0) == (sum > 0.0)) ? 1 : static_cast<uint64_t>(-1);
        double odd;
        std::memcpy(&odd, &bits, sizeof odd);
        return static_cast<float>(odd);
    }
    return static_cast<float>(sum);
}
