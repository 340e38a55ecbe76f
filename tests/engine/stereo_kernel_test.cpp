#include "engine/stereo_kernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/internal/block_step.h"
#include "tests/support/float_bits.h"

namespace {

constexpr float kSentinel = -12345.0f;
// Every path this processor can run, the scalar fall-back last; the test
// output names them.
const std::vector<KernelPath> kPaths = [] {
    std::vector<KernelPath> paths = runnableKernelPaths();
    std::string names;
    for (KernelPath path : paths) names += std::string(" ") + kernelPathName(path);
    std::printf("kernel paths run here:%s (this process takes %s)\n", names.c_str(),
                kernelPathName(detectKernelPath()));
    return paths;
}();
// The vector paths, each compared with the fall-back.
const std::vector<KernelPath> kVectorPaths = [] {
    std::vector<KernelPath> paths;
    for (KernelPath path : kPaths)
        if (path != KernelPath::Scalar) paths.push_back(path);
    return paths;
}();

struct Coefficients {
    float swapAmount, midGain, sideGain, rotCos, rotSin, outGain;
};

StereoParameters withCoefficients(const Coefficients& c) {
    StereoParameters p;
    p.swapAmount = c.swapAmount;
    p.midGain = c.midGain;
    p.sideGain = c.sideGain;
    p.rotCos = c.rotCos;
    p.rotSin = c.rotSin;
    p.outGain = c.outGain;
    return p;
}

// Two channels with guard positions after the n processed ones.
struct Buffers {
    explicit Buffers(int32_t n, float left = 0.2f, float right = 1.0f)
        : inL(n + 8, left), inR(n + 8, right), outL(n + 8, kSentinel), outR(n + 8, kSentinel) {}
    void run(const StereoParameters& p, int32_t n, KernelPath path) {
        const float* in[] = {inL.data(), inR.data()};
        float* out[] = {outL.data(), outR.data()};
        processStereo(p, in, out, n, path);
    }
    std::vector<float> inL, inR, outL, outR;
};

const Coefficients kSplitProbe = {0.3f, 0.5f, 0.5f, 1.0f, 0.0f, 1.0f};
// The pair (0.2, 1.0) under kSplitProbe: the two steps round the left output apart.
constexpr float kBlockLeft = 0.34716001f;
constexpr float kSingleLeft = 0.34715998f;
constexpr float kRight = 0.59964001f;

struct Pair {
    float left, right;
};

// a * b + c rounded once, for operands of audio size: the float product is
// exact in 64 bits of extended precision and so is the sum with c, which
// leaves one rounding to float.
float fusedOnce(float a, float b, float c) {
    static_assert(std::numeric_limits<long double>::digits >= 64);
    return static_cast<float>(static_cast<long double>(a) * static_cast<long double>(b) + c);
}

// The two steps written out operation by operation, each rounding to float.
Pair singleStepReference(const Coefficients& c, Pair in) {
    const float d = (in.right - in.left) * c.swapAmount;
    const float l1 = in.left + d;
    const float r1 = in.right - d;
    const float sum = l1 + r1;
    const float scaledSum = sum * MidSideScale;
    const float mid = scaledSum * c.midGain;
    const float difference = l1 - r1;
    const float scaledDifference = difference * MidSideScale;
    const float side = scaledDifference * c.sideGain;
    const float l2 = mid + side;
    const float r2 = mid - side;
    const float leftRotated = (l2 * c.rotCos) - (r2 * c.rotSin);
    const float rightRotated = (l2 * c.rotSin) + (r2 * c.rotCos);
    return {leftRotated * c.outGain, rightRotated * c.outGain};
}

Pair blockStepReference(const Coefficients& c, Pair in) {
    const float midK = c.midGain * MidSideScale;
    const float sideK = c.sideGain * MidSideScale;
    const float cosG = c.rotCos * c.outGain;
    const float sinG = c.rotSin * c.outGain;
    const float d = in.right - in.left;
    const float l1 = fusedOnce(c.swapAmount, d, in.left);
    const float r1 = fusedOnce(-c.swapAmount, d, in.right);
    const float mid = (l1 + r1) * midK;
    const float side = (l1 - r1) * sideK;
    const float l2 = mid + side;
    const float r2 = mid - side;
    return {(l2 * cosG) - (r2 * sinG), (l2 * sinG) + (r2 * cosG)};
}

TEST(StereoKernel, StepsDifferInTheLastBitOfTheLeftOutput) {
    ASSERT_EQ(bitsOf(kBlockLeft) - bitsOf(kSingleLeft), 1u);
    EXPECT_EQ(bitsOf(blockStepReference(kSplitProbe, {0.2f, 1.0f}).left), bitsOf(kBlockLeft));
    EXPECT_EQ(bitsOf(singleStepReference(kSplitProbe, {0.2f, 1.0f}).left), bitsOf(kSingleLeft));
    EXPECT_EQ(bitsOf(singleStepReference(kSplitProbe, {0.2f, 1.0f}).right), bitsOf(kRight));
}

// Which positions go through which step, each bit of their outputs, and that
// nothing past n is touched. Gains that are not powers of two make every
// grouping of the factors round differently.
TEST(StereoKernel, SplitsBlocksOfEightFromTheSingleSampleTail) {
    struct SplitCase {
        int32_t n;
        int32_t blockPositions;
    };
    const SplitCase cases[] = {{0, 0}, {-1, 0}, {-8, 0},  {1, 0},   {5, 0},  {7, 0},
                               {8, 8}, {13, 8}, {16, 16}, {23, 16}, {64, 64}};
    const Coefficients probes[] = {kSplitProbe, {0.3f, 0.61f, 0.37f, 0.8f, 0.6f, 0.7f}};
    for (const Coefficients& probe : probes) {
        const StereoParameters p = withCoefficients(probe);
        for (KernelPath path : kPaths) {
            for (const SplitCase& c : cases) {
                SCOPED_TRACE(testing::Message()
                             << "midGain " << probe.midGain << " n " << c.n << " " << kernelPathName(path));
                const int32_t processed = c.n > 0 ? c.n : 0;
                Buffers b(processed);
                // A different pair at each position, so many roundings are met.
                for (int32_t i = 0; i < processed; ++i) {
                    b.inL[i] = 0.2f + 0.0173f * static_cast<float>(i);
                    b.inR[i] = 1.0f - 0.0291f * static_cast<float>(i);
                }
                b.run(p, c.n, path);
                for (int32_t i = 0; i < processed; ++i) {
                    const Pair in{b.inL[i], b.inR[i]};
                    const Pair want =
                        i < c.blockPositions ? blockStepReference(probe, in) : singleStepReference(probe, in);
                    EXPECT_EQ(bitsOf(b.outL[i]), bitsOf(want.left)) << i;
                    EXPECT_EQ(bitsOf(b.outR[i]), bitsOf(want.right)) << i;
                }
                for (size_t i = processed; i < b.outL.size(); ++i) {
                    EXPECT_EQ(b.outL[i], kSentinel) << i;
                    EXPECT_EQ(b.outR[i], kSentinel) << i;
                }
            }
        }
    }
}

// A host may hand the input arrays as outputs: each sample is transformed once.
TEST(StereoKernel, InPlaceEqualsSeparateBuffers) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> audio(-1.0f, 1.0f);
    const StereoParameters p = withCoefficients({0.3f, 0.7f, 0.2f, 0.8f, -0.6f, 1.3f});
    for (KernelPath path : kPaths) {
        Buffers separate(29);
        for (int i = 0; i < 29; ++i) separate.inL[i] = audio(rng), separate.inR[i] = audio(rng);
        std::vector<float> left = separate.inL, right = separate.inR;
        separate.run(p, 29, path);
        float* inPlace[] = {left.data(), right.data()};
        processStereo(p, inPlace, inPlace, 29, path);
        for (int i = 0; i < 29; ++i) {
            EXPECT_EQ(bitsOf(left[i]), bitsOf(separate.outL[i])) << i;
            EXPECT_EQ(bitsOf(right[i]), bitsOf(separate.outR[i])) << i;
        }
    }
}

// Each factory program's coefficients and what they make of a left-only and a right-only pair.
TEST(StereoKernel, ProgramSignatures) {
    struct SignatureCase {
        const char* program;
        Coefficients c;
        float left, right, expectedLeft, expectedRight;
    };
    const SignatureCase cases[] = {
        {"Init", {0, 0.5f, 0.5f, 1, 0, 1}, 1, 0, 0.789f, 0},
        {"Init", {0, 0.5f, 0.5f, 1, 0, 1}, 0, 1, 0, 0.789f},
        {"L+R", {0.5f, 0.5f, 0.5f, 1, 0, 1}, 1, 0, 0.3945f, 0.3945f},
        {"L-R", {0, 0, 0.707f, 1, 0, 1}, 1, 0, 0.557823f, -0.557823f},
        {"LR Swap", {1, 0.5f, 0.5f, 1, 0, 1}, 1, 0, 0, 0.789f},
    };
    for (KernelPath path : kPaths) {
        for (const SignatureCase& c : cases) {
            SCOPED_TRACE(c.program);
            Buffers b(13, c.left, c.right);
            b.run(withCoefficients(c.c), 13, path);
            for (int i = 0; i < 13; ++i) {
                EXPECT_FLOAT_EQ(b.outL[i], c.expectedLeft) << i;
                EXPECT_FLOAT_EQ(b.outR[i], c.expectedRight) << i;
            }
        }
    }
    Buffers init(13, 1.0f, 0.0f);
    init.run(withCoefficients(cases[0].c), 13, KernelPath::Scalar);
    EXPECT_EQ(bitsOf(init.outL[0]), 0x3F49FBE7u);
    EXPECT_EQ(bitsOf(init.outL[12]), 0x3F49FBE7u);
}

float randomSample(std::mt19937& rng) {
    // Audio range, large values, denormals and exact zeros all appear.
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    switch (kind(rng)) {
        case 0: return 0.0f;
        case 1: return unit(rng) * 1e-39f;
        case 2: return unit(rng) * 1e30f;
        default: return unit(rng);
    }
}

TEST(StereoKernel, VectorAndScalarBlockStepsGiveIdenticalBits) {
    if (kVectorPaths.empty()) GTEST_SKIP() << "this processor runs no vector path";
    std::mt19937 rng(42);
    std::uniform_real_distribution<float> coefficient(-2.0f, 2.0f);
    for (KernelPath path : kVectorPaths) {
        SCOPED_TRACE(kernelPathName(path));
        // A short run takes the three-stage loop, a long one the deep loop;
        // an odd count leaves the 512-bit path one block of eight.
        for (int32_t blocks : {8, 9, 64, 67}) {
            for (int round = 0; round < 1000; ++round) {
                const BlockCoefficients k{coefficient(rng), coefficient(rng), coefficient(rng), coefficient(rng),
                                          coefficient(rng)};
                std::vector<float> inL(blocks * 8), inR(blocks * 8);
                for (size_t i = 0; i < inL.size(); ++i) inL[i] = randomSample(rng), inR[i] = randomSample(rng);
                std::vector<float> vecL(inL.size()), vecR(inL.size()), scaL(inL.size()), scaR(inL.size());
                blockStepsFor(path)(k, inL.data(), inR.data(), vecL.data(), vecR.data(), blocks);
                blockStepsScalar(k, inL.data(), inR.data(), scaL.data(), scaR.data(), blocks);
                ASSERT_EQ(std::memcmp(vecL.data(), scaL.data(), vecL.size() * sizeof(float)), 0)
                    << blocks << " blocks, round " << round;
                ASSERT_EQ(std::memcmp(vecR.data(), scaR.data(), vecR.size() * sizeof(float)), 0)
                    << blocks << " blocks, round " << round;
            }
        }
    }
}

// Every length up to where the deep loop has run several turns, so every
// prologue, tail and turn boundary of both loops, and a few long ones: the
// vector path gives the fall-back's bits out of place, in place and in place
// with the channels crossed, and writes nothing past the end.
TEST(StereoKernel, VectorPathsMatchFallBackAtEveryLength) {
    if (kVectorPaths.empty()) GTEST_SKIP() << "this processor runs no vector path";
    std::vector<int32_t> lengths;
    for (int32_t n = 0; n <= 300; ++n) lengths.push_back(n);
    for (int32_t n : {1000, 2047, 4096, 4101}) lengths.push_back(n);
    for (KernelPath path : kVectorPaths) {
        std::mt19937 rng(17);
        std::uniform_real_distribution<float> coefficient(-2.0f, 2.0f);
        for (int32_t n : lengths) {
            SCOPED_TRACE(testing::Message() << kernelPathName(path) << " n " << n);
            const StereoParameters p = withCoefficients({coefficient(rng), coefficient(rng), coefficient(rng),
                                                         coefficient(rng), coefficient(rng), coefficient(rng)});
            Buffers vector(n), scalar(n);
            for (int32_t i = 0; i < n; ++i) vector.inL[i] = randomSample(rng), vector.inR[i] = randomSample(rng);
            scalar.inL = vector.inL, scalar.inR = vector.inR;
            std::vector<float> left = vector.inL, right = vector.inR;
            vector.run(p, n, path);
            scalar.run(p, n, KernelPath::Scalar);
            float* inPlace[] = {left.data(), right.data()};
            processStereo(p, inPlace, inPlace, n, path);
            std::vector<float> crossedL = vector.inL, crossedR = vector.inR;
            const float* crossedIn[] = {crossedL.data(), crossedR.data()};
            float* crossedOut[] = {crossedR.data(), crossedL.data()};
            processStereo(p, crossedIn, crossedOut, n, path);
            ASSERT_EQ(std::memcmp(vector.outL.data(), scalar.outL.data(), scalar.outL.size() * sizeof(float)), 0);
            ASSERT_EQ(std::memcmp(vector.outR.data(), scalar.outR.data(), scalar.outR.size() * sizeof(float)), 0);
            ASSERT_EQ(std::memcmp(left.data(), scalar.outL.data(), n * sizeof(float)), 0);
            ASSERT_EQ(std::memcmp(right.data(), scalar.outR.data(), n * sizeof(float)), 0);
            ASSERT_EQ(std::memcmp(crossedR.data(), scalar.outL.data(), n * sizeof(float)), 0);
            ASSERT_EQ(std::memcmp(crossedL.data(), scalar.outR.data(), n * sizeof(float)), 0);
            for (size_t i = n; i < scalar.outL.size(); ++i) {
                ASSERT_EQ(scalar.outL[i], kSentinel) << i;
                ASSERT_EQ(scalar.outR[i], kSentinel) << i;
                ASSERT_EQ(bitsOf(left[i]), bitsOf(vector.inL[i])) << i;
                ASSERT_EQ(bitsOf(crossedL[i]), bitsOf(vector.inL[i])) << i;
                ASSERT_EQ(bitsOf(crossedR[i]), bitsOf(vector.inR[i])) << i;
            }
        }
    }
}

// The block step takes its coefficients at the start of a call: offset and
// unaligned buffers must not matter either.
TEST(StereoKernel, UnalignedBuffersGiveTheSameBits) {
    const StereoParameters p = withCoefficients({0.1f, 0.6f, 0.4f, 0.9f, 0.43588989f, 1.0f});
    std::mt19937 rng(9);
    std::vector<float> base(64 + 3), left(64 + 3), right(64 + 3);
    for (auto& v : base) v = randomSample(rng);
    for (KernelPath path : kPaths) {
        std::vector<float> refL(64), refR(64);
        const float* inRef[] = {base.data(), base.data() + 1};
        float* outRef[] = {refL.data(), refR.data()};
        processStereo(p, inRef, outRef, 40, path);
        float* outOdd[] = {left.data() + 3, right.data() + 1};
        processStereo(p, inRef, outOdd, 40, path);
        EXPECT_EQ(std::memcmp(refL.data(), left.data() + 3, 40 * sizeof(float)), 0);
        EXPECT_EQ(std::memcmp(refR.data(), right.data() + 1, 40 * sizeof(float)), 0);
    }
}

}  // namespace
