// The block step on 256-bit vectors, one block in each. Built with AVX and
// FMA enabled, for x86-64 only; reached only after the processor was checked.
// Includes nothing but intrinsics, so no shared inline code is built with AVX.
//
// Each block is a chain of about 30 cycles of dependent operations (loads
// included), while the processor can start a block every 4 cycles at best,
// so the loop is software-pipelined: operations whose inputs are not ready
// wait in the scheduler and, when it fills, stall the whole core. Short
// runs take a three-stage loop; long runs a deeper one, in which each pass
// rotates and stores block t - 5, forms mid and side of block t - 3 and
// loads and exchanges block t. That loop is written out in assembly, each
// value an operand of the statement: compilers spill or shuffle that many
// live vectors. Every
// operation and its operands are those of the straight loop, so the bits are
// too.
#include <immintrin.h>

#include "engine/internal/block_step.h"

namespace {

struct Coefficients {
    __m256 swap, midK, sideK, cosG, sinG;
};

Coefficients broadcast(const BlockCoefficients& c) {
    return {_mm256_set1_ps(c.swapAmount), _mm256_set1_ps(c.midK), _mm256_set1_ps(c.sideK), _mm256_set1_ps(c.cosG),
            _mm256_set1_ps(c.sinG)};
}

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

// Three stages: one pass rotates and stores block i - 2, forms mid and side
// of block i - 1 and loads and exchanges block i. Inlined in both callers:
// a call would put the coefficients through memory.
[[gnu::always_inline]] inline void threeStageSteps(const BlockCoefficients& c, const float* inL, const float* inR,
                                                   float* outL, float* outR, int32_t blocks) {
    if (blocks <= 0) return;
    const Coefficients k = broadcast(c);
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

// The deep loop: blocks in flight between its stages, and passes per turn,
// after which every value is back in the register it started in.
constexpr int32_t kDepth = 5;
constexpr int32_t kPassesPerTurn = 6;

// One pass of the deep loop, the pass-th of its turn, for block t. swap, cosG
// and sinG hold the coefficients, register 10 is scratch; the arguments name the rest
// by number: the pair scaled two passes ago (l2, r2) and a scratch
// register for its rotation; the pair exchanged three passes ago (l1, r1) and
// the register its mid goes to, which leave as the new scaled pair (l2 in r1,
// r2 in mid); and the registers this pass's exchanged pair goes to. Every
// value is an operand of the asm statement, in a register the compiler
// chooses, so nothing outside it needs to stay in any order; the three
// registers that hold values only within a turn are named and clobbered.
// clang-format off
#define WIDEON_V(n) WIDEON_V_##n
#define WIDEON_V_0 "%[v0]"
#define WIDEON_V_1 "%[v1]"
#define WIDEON_V_2 "%[v2]"
#define WIDEON_V_3 "%[v3]"
#define WIDEON_V_4 "%[v4]"
#define WIDEON_V_5 "%[v5]"
#define WIDEON_V_6 "%[v6]"
#define WIDEON_V_7 "%[v7]"
#define WIDEON_V_8 "%[v8]"
#define WIDEON_V_9 "%[v9]"
#define WIDEON_V_10 "%%ymm10"
#define WIDEON_V_11 "%%ymm11"
#define WIDEON_V_12 "%%ymm12"
#define WIDEON_PASS(pass, l2, r2, scratch, l1, r1, mid, newL1, newR1)                       \
    /* rotate and store block t - 5 */                                                      \
    "vmulps %[cosG], " WIDEON_V(l2) ", " WIDEON_V(10) "\n\t"                /* l2 * cosG */ \
    "vmulps %[sinG], " WIDEON_V(l2) ", " WIDEON_V(l2) "\n\t"                /* l2 * sinG */ \
    "vmulps %[sinG], " WIDEON_V(r2) ", " WIDEON_V(scratch) "\n\t"           /* r2 * sinG */ \
    "vmulps %[cosG], " WIDEON_V(r2) ", " WIDEON_V(r2) "\n\t"                /* r2 * cosG */ \
    "vsubps " WIDEON_V(scratch) ", " WIDEON_V(10) ", " WIDEON_V(10) "\n\t"  /* left out */  \
    "vaddps " WIDEON_V(r2) ", " WIDEON_V(l2) ", " WIDEON_V(l2) "\n\t"       /* right out */ \
    "vmovups " WIDEON_V(10) ", " #pass "*32-160(%[outL], %[i])\n\t"                         \
    "vmovups " WIDEON_V(l2) ", " #pass "*32-160(%[outR], %[i])\n\t"                         \
    /* mid and side of block t - 3 */                                                       \
    "vaddps " WIDEON_V(r1) ", " WIDEON_V(l1) ", " WIDEON_V(mid) "\n\t"      /* l1 + r1 */   \
    "vsubps " WIDEON_V(r1) ", " WIDEON_V(l1) ", " WIDEON_V(l1) "\n\t"       /* l1 - r1 */   \
    "vmulps (%[scales]), " WIDEON_V(mid) ", " WIDEON_V(mid) "\n\t"          /* mid */       \
    "vmulps 32(%[scales]), " WIDEON_V(l1) ", " WIDEON_V(l1) "\n\t"          /* side */      \
    "vaddps " WIDEON_V(l1) ", " WIDEON_V(mid) ", " WIDEON_V(r1) "\n\t"      /* l2 */        \
    "vsubps " WIDEON_V(l1) ", " WIDEON_V(mid) ", " WIDEON_V(mid) "\n\t"     /* r2 */        \
    /* load and exchange block t */                                                         \
    "vmovups " #pass "*32(%[inR], %[i]), " WIDEON_V(newR1) "\n\t"                           \
    "vsubps " #pass "*32(%[inL], %[i]), " WIDEON_V(newR1) ", " WIDEON_V(newL1) "\n\t"       \
    "vfnmadd231ps " WIDEON_V(newL1) ", %[swap], " WIDEON_V(newR1) "\n\t"    /* r1 */        \
    "vfmadd213ps " #pass "*32(%[inL], %[i]), %[swap], " WIDEON_V(newL1) "\n\t" /* l1 */
// clang-format on

// Runs `blocks` blocks, at least kDepth + kPassesPerTurn: whole turns of the
// deep loop, then the rest in three stages. Kept out of line, so that its
// larger frame does not slow the short runs' entry.
[[gnu::noinline]] void longRunSteps(const BlockCoefficients& c, const float* inL, const float* inR, float* outL,
                                    float* outR, int32_t blocks) {
    const Coefficients k = broadcast(c);
    // Fill: blocks 0 and 1 through mid and side, 2 to 4 exchanged, in the
    // operands the first pass expects.
    const Scaled s0 = midSide(k, loadAndExchange(k, inL, inR));
    const Scaled s1 = midSide(k, loadAndExchange(k, inL + 8, inR + 8));
    const Exchanged e2 = loadAndExchange(k, inL + 16, inR + 16);
    const Exchanged e3 = loadAndExchange(k, inL + 24, inR + 24);
    const Exchanged e4 = loadAndExchange(k, inL + 32, inR + 32);
    // midK and sideK are memory operands: no register is left for them.
    alignas(32) float scales[16];
    _mm256_storeu_ps(scales, k.midK);
    _mm256_storeu_ps(scales + 8, k.sideK);
    // The index counts up to 0 from below the ends of the turns.
    static_assert(kPassesPerTurn * 32 == 192 && kDepth * 32 == 160, "the loop's offsets");
    const int32_t turns = (blocks - kDepth) / kPassesPerTurn;
    const int32_t t = kDepth + kPassesPerTurn * turns;
    intptr_t i = intptr_t{-32} * kPassesPerTurn * turns;
    const float *inLEnd = inL + 8 * t, *inREnd = inR + 8 * t;
    float *outLEnd = outL + 8 * t, *outREnd = outR + 8 * t;
    __m256 v0 = e4.l1, v1 = e4.r1, v2 = e3.l1, v3 = e3.r1, v4 = e2.l1, v5 = e2.r1;
    __m256 v6 = s1.l2, v7 = s1.r2, v8 = s0.l2, v9 = s0.r2;
    // clang-format off
    asm volatile(
        "1:\n\t"
        //          pass  l2  r2 scratch  l1  r1 mid newL1 newR1
        WIDEON_PASS(0,     8,  9,  11,     4,  5, 12,   9,   11)
        WIDEON_PASS(1,     6,  7,   8,     2,  3,  4,   7,    8)
        WIDEON_PASS(2,     5, 12,   6,     0,  1,  2,  12,    6)
        WIDEON_PASS(3,     3,  4,   5,     9, 11,  0,   4,    5)
        WIDEON_PASS(4,     1,  2,   3,     7,  8,  9,   2,    3)
        WIDEON_PASS(5,    11,  0,   1,    12,  6,  7,   0,    1)
        "add $192, %[i]\n\t"
        "jnz 1b\n\t"
        : [i] "+r"(i), [v0] "+x"(v0), [v1] "+x"(v1), [v2] "+x"(v2), [v3] "+x"(v3), [v4] "+x"(v4),
          [v5] "+x"(v5), [v6] "+x"(v6), [v7] "+x"(v7), [v8] "+x"(v8), [v9] "+x"(v9)
        : [inL] "r"(inLEnd), [inR] "r"(inREnd), [outL] "r"(outLEnd), [outR] "r"(outREnd),
          [scales] "r"(scales), [swap] "x"(k.swap), [cosG] "x"(k.cosG), [sinG] "x"(k.sinG)
        : "xmm10", "xmm11", "xmm12", "cc", "memory");
    // clang-format on
    const Scaled fifthLast{v8, v9}, fourthLast{v6, v7};
    const Exchanged thirdLast{v4, v5}, secondLast{v2, v3}, last{v0, v1};
    // Drain: the five blocks still in flight.
    rotateAndStore(k, fifthLast, outL + 8 * (t - 5), outR + 8 * (t - 5));
    rotateAndStore(k, fourthLast, outL + 8 * (t - 4), outR + 8 * (t - 4));
    rotateAndStore(k, midSide(k, thirdLast), outL + 8 * (t - 3), outR + 8 * (t - 3));
    rotateAndStore(k, midSide(k, secondLast), outL + 8 * (t - 2), outR + 8 * (t - 2));
    rotateAndStore(k, midSide(k, last), outL + 8 * (t - 1), outR + 8 * (t - 1));
    threeStageSteps(c, inL + 8 * t, inR + 8 * t, outL + 8 * t, outR + 8 * t, blocks - t);
}
#undef WIDEON_PASS
#undef WIDEON_V
#undef WIDEON_V_0
#undef WIDEON_V_1
#undef WIDEON_V_2
#undef WIDEON_V_3
#undef WIDEON_V_4
#undef WIDEON_V_5
#undef WIDEON_V_6
#undef WIDEON_V_7
#undef WIDEON_V_8
#undef WIDEON_V_9
#undef WIDEON_V_10
#undef WIDEON_V_11
#undef WIDEON_V_12

}  // namespace

void blockStepsAvx(const BlockCoefficients& c, const float* inL, const float* inR, float* outL, float* outR,
                   int32_t blocks) {
    if (blocks >= kDepth + kPassesPerTurn)
        longRunSteps(c, inL, inR, outL, outR, blocks);
    else
        threeStageSteps(c, inL, inR, outL, outR, blocks);
}

void blockStepsAvxThreeStage(const BlockCoefficients& c, const float* inL, const float* inR, float* outL, float* outR,
                             int32_t blocks) {
    threeStageSteps(c, inL, inR, outL, outR, blocks);
}
