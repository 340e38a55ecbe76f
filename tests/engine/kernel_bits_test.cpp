// Every kernel path against the scalar fall-back and against the bits
// recorded on x86-64, over finite and infinite inputs and coefficients:
// zeros of both signs, subnormals, audio range, values that overflow, and
// infinities, which make NaNs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/stereo_kernel.h"
#include "tests/support/float_bits.h"

namespace {

float fromBits(uint32_t b) {
    float f;
    std::memcpy(&f, &b, sizeof f);
    return f;
}

// The NaN that invalid operations make: the x86 one has the sign bit set.
#if defined(__x86_64__) || defined(__i386__)
constexpr uint32_t kDefaultNaN = 0xFFC00000u;
#else
constexpr uint32_t kDefaultNaN = 0x7FC00000u;
#endif
constexpr uint32_t kX86DefaultNaN = 0xFFC00000u;

// Built from the generator's raw bits, which the standard fixes, so every
// machine draws the same values.
float specialSample(std::mt19937& rng) {
    const uint32_t r = rng(), sign = (rng() & 1u) << 31, mantissa = rng() & 0x7FFFFFu;
    switch (r % 16) {
        case 0: return fromBits(sign);                                            // +-0
        case 1: return fromBits(sign | std::max(mantissa, 1u));                   // subnormal
        case 2: return fromBits(sign | 0x7F800000u);                              // +-infinity
        case 3: return fromBits(sign | ((200 + r / 16 % 55) << 23) | mantissa);   // large: products overflow
        case 4: return fromBits(sign | ((1 + r / 16 % 30) << 23) | mantissa);     // tiny normal
        default: return fromBits(sign | ((100 + r / 16 % 28) << 23) | mantissa);  // audio range
    }
}

float audioCoefficient(std::mt19937& rng) {
    const uint32_t r = rng(), sign = (rng() & 1u) << 31;
    return fromBits(sign | ((120 + r % 8) << 23) | (rng() & 0x7FFFFFu));
}

StereoParameters coefficients(float swap, float mid, float side, float rotCos, float rotSin, float out) {
    StereoParameters p;
    p.swapAmount = swap, p.midGain = mid, p.sideGain = side;
    p.rotCos = rotCos, p.rotSin = rotSin, p.outGain = out;
    return p;
}

std::vector<StereoParameters> coefficientSets() {
    const float inf = fromBits(0x7F800000u);
    std::mt19937 rng(2312);
    std::vector<StereoParameters> sets = {
        coefficients(0.3f, 0.61f, 0.37f, 0.8f, 0.6f, 0.7f),
        coefficients(0.5f, inf, 0.5f, 1.0f, 0.0f, 1.0f),
        coefficients(0.3f, 0.5f, 0.5f, 0.8f, -0.6f, inf),
        coefficients(1e30f, 3e20f, 1e-30f, 1e-20f, 1e25f, 1e10f),
    };
    for (int i = 0; i < 4; ++i) {
        // Drawn in order first: the order in which arguments are evaluated differs between compilers' targets.
        float c[6];
        for (float& v : c) v = audioCoefficient(rng);
        sets.push_back(coefficients(c[0], c[1], c[2], c[3], c[4], c[5]));
    }
    return sets;
}

const std::vector<int32_t> kLengths = {13, 300, 4101};

struct Outputs {
    std::vector<float> left, right;
};

Outputs process(const StereoParameters& p, const std::vector<float>& inL, const std::vector<float>& inR,
                KernelPath path) {
    Outputs r{std::vector<float>(inL.size()), std::vector<float>(inL.size())};
    const float* in[] = {inL.data(), inR.data()};
    float* out[] = {r.left.data(), r.right.data()};
    processStereo(p, in, out, static_cast<int32_t>(inL.size()), path);
    return r;
}

// FNV-1a over the output bits, left then right, with this architecture's
// default NaN taken for x86's: the one way the architectures' bits differ.
uint64_t x86Digest(const Outputs& r) {
    uint64_t h = 0xcbf29ce484222325u;
    for (const std::vector<float>* channel : {&r.left, &r.right}) {
        for (float f : *channel) {
            uint32_t b = bitsOf(f);
            if (b == kDefaultNaN) b = kX86DefaultNaN;
            for (int byte = 0; byte < 4; ++byte) h = (h ^ ((b >> (8 * byte)) & 0xFFu)) * 0x100000001b3u;
        }
    }
    return h;
}

// The digests of the outputs on x86-64 (every path there gives the same),
// set by set and length by length. A change of any output bit changes them.
constexpr uint64_t kRecordedX86[][3] = {
    {0xC152BEC6E92DE4E3u, 0xFF19D93B3BA3E589u, 0x578B524B4632E068u},
    {0x2F43358E49E55235u, 0xEC57BDF417D710E5u, 0x5F9603BB4E50E1B5u},
    {0x7358A503A2ABD3F5u, 0x9F88D8E8CC46AE25u, 0x2FBFAE43C94A77F5u},
    {0xD41F56B2FC21A055u, 0x3C8F4A2FF6799D75u, 0xA277FAF89362DD1Du},
    {0x514F69BC701F6D91u, 0xDAC72749337F81B0u, 0x3E07FB295087B004u},
    {0x482F381356321B20u, 0x79CA8F8C2D1F9925u, 0xEF86A3486A6AF4C1u},
    {0xDCC3D2FBB21F4CFEu, 0xECFF9C6F950D8ACBu, 0x957DC64162E424F7u},
    {0x07C083A2E2EDB61Du, 0x3151FA74C84E42F7u, 0x334DED8F8DE49D66u},
};

TEST(KernelBits, EveryPathGivesTheFallBacksAndTheRecordedBits) {
    const std::vector<StereoParameters> sets = coefficientSets();
    ASSERT_EQ(std::size(kRecordedX86), sets.size());
    const std::vector<KernelPath> paths = runnableKernelPaths();
    std::mt19937 rng(77);
    for (size_t s = 0; s < sets.size(); ++s) {
        for (size_t l = 0; l < kLengths.size(); ++l) {
            std::vector<float> inL(kLengths[l]), inR(kLengths[l]);
            for (size_t i = 0; i < inL.size(); ++i) inL[i] = specialSample(rng), inR[i] = specialSample(rng);
            const Outputs scalar = process(sets[s], inL, inR, KernelPath::Scalar);
            int nans = 0;
            for (const std::vector<float>* channel : {&scalar.left, &scalar.right})
                for (float f : *channel) {
                    if (!std::isnan(f)) continue;
                    ++nans;
                    EXPECT_EQ(bitsOf(f), kDefaultNaN);
                }
            for (KernelPath path : paths) {
                SCOPED_TRACE(testing::Message() << kernelPathName(path) << ", set " << s << ", n " << kLengths[l]
                                                << ", " << nans << " NaN outputs");
                const Outputs r = process(sets[s], inL, inR, path);
                ASSERT_EQ(std::memcmp(r.left.data(), scalar.left.data(), inL.size() * sizeof(float)), 0);
                ASSERT_EQ(std::memcmp(r.right.data(), scalar.right.data(), inL.size() * sizeof(float)), 0);
                EXPECT_EQ(x86Digest(r), kRecordedX86[s][l]);
            }
        }
    }
}

// What a NaN input gives is left to the arithmetic; it stays a NaN at its
// own position on every path, and no other position is touched by it.
TEST(KernelBits, NaNInputsGiveNaNsAtTheirPositionsOnly) {
    const StereoParameters p = coefficients(0.3f, 0.61f, 0.37f, 0.8f, 0.6f, 0.7f);
    for (KernelPath path : runnableKernelPaths()) {
        SCOPED_TRACE(kernelPathName(path));
        std::vector<float> inL(29, 0.25f), inR(29, -0.5f);
        inL[3] = fromBits(0x7FC01234u), inR[20] = fromBits(0xFFA00001u), inL[27] = fromBits(0x7F800001u);
        const Outputs r = process(p, inL, inR, path);
        for (size_t i = 0; i < inL.size(); ++i) {
            const bool nanIn = i == 3 || i == 20 || i == 27;
            EXPECT_EQ(std::isnan(r.left[i]), nanIn) << i;
            EXPECT_EQ(std::isnan(r.right[i]), nanIn) << i;
        }
    }
}

}  // namespace
