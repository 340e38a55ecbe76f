#include "engine/internal/exact_fma.h"

#include <gtest/gtest.h>

#include "tests/engine/fma_oracle.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

float fromBits(uint32_t b) {
    float f;
    std::memcpy(&f, &b, sizeof f);
    return f;
}

bool sameBits(float a, float b) {
    if (std::isnan(a) && std::isnan(b)) return true;
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(ExactFma, MatchesCorrectlyRoundedFmaOnRandomBitPatterns) {
    if (!haveReferenceFma()) GTEST_SKIP() << "no FMA instruction to compare with";
    std::mt19937 rng(20261222);
    std::uniform_int_distribution<uint32_t> any;
    int mismatches = 0;
    for (int i = 0; i < 1000000; ++i) {
        const float a = fromBits(any(rng)), b = fromBits(any(rng)), c = fromBits(any(rng));
        if (!sameBits(exactFma(a, b, c), referenceFma(a, b, c))) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}

// Operands of like magnitude, where the sum cancels and the rounding cases are dense.
TEST(ExactFma, MatchesOnCancellingAudioRangeOperands) {
    if (!haveReferenceFma()) GTEST_SKIP() << "no FMA instruction to compare with";
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int mismatches = 0;
    for (int i = 0; i < 1000000; ++i) {
        const float a = unit(rng), b = unit(rng);
        const float c = -(a * b) * (1.0f + unit(rng) * 1e-6f);
        if (!sameBits(exactFma(a, b, c), referenceFma(a, b, c))) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0);
}

// Products that land exactly halfway between two floats, so the float result
// rests on a tiny addend far below the double sum's last bit: the rounded
// double sum is the halfway point (its last bit even) and only the side of its
// error decides. Both signs of the sum and of the error; the expected floats
// follow from the exact value, with no library in the way.
TEST(ExactFma, HalfwayProductsRoundBySideOfTheTinyAddend) {
    constexpr float a = 1.0f + 0x1p-12f;      // a * a = 1 + 2^-11 + 2^-24, halfway
    constexpr float below = 1.0f + 0x1p-11f;  // the even neighbour, where a tie would go
    constexpr float above = below + 0x1p-23f;
    constexpr float tiny = 0x1p-70f;
    struct HalfwayCase {
        float a, b, c, expected;
    };
    const HalfwayCase cases[] = {
        {a, a, tiny, above},     // sum > 0, error > 0
        {a, a, -tiny, below},    // sum > 0, error < 0
        {-a, a, -tiny, -above},  // sum < 0, error < 0
        {-a, a, tiny, -below},   // sum < 0, error > 0
        {a, -a, tiny, -below},  {-a, -a, -tiny, below},
    };
    for (const HalfwayCase& c : cases) {
        EXPECT_TRUE(sameBits(exactFma(c.a, c.b, c.c), c.expected))
            << c.a << " * " << c.b << " + " << c.c << " gave " << exactFma(c.a, c.b, c.c);
    }
}

TEST(ExactFma, EdgeCases) {
    if (!haveReferenceFma()) GTEST_SKIP() << "no FMA instruction to compare with";
    const float inf = std::numeric_limits<float>::infinity();
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float cases[][3] = {
        {0.0f, 0.0f, -0.0f},
        {-0.0f, 1.0f, 0.0f},
        {inf, 0.0f, 1.0f},
        {inf, 1.0f, -inf},
        {3e38f, 3e38f, -inf},
        {3e38f, 10.0f, 1.0f},
        {tiny, 0.5f, 0.0f},
        {tiny, 0.5f, tiny},
        {1.0f + 0x1p-23f, 1.0f - 0x1p-23f, -1.0f},
        {0x1p-100f, 0x1p-100f, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(sameBits(exactFma(c[0], c[1], c[2]), referenceFma(c[0], c[1], c[2])))
            << c[0] << " * " << c[1] << " + " << c[2];
}

}  // namespace
