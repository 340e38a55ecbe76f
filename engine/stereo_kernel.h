// The whole audio path: a memoryless transform of each stereo sample pair by
// the coefficient set (swap, mid/side gains, rotation, output gain).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/stereo_parameters.h"

// Scales both the mid and the side component; bit pattern 0x3F49FBE7.
constexpr float MidSideScale = 0.789f;

// One block step per instruction set; every one gives the scalar fall-back's
// bits for every finite or infinite input, NaN outputs included: a NaN made
// from such inputs (infinity minus infinity, zero times infinity) is the
// processor's default NaN, 0xFFC00000 on x86 and 0x7FC00000 on ARM, on every
// path. NaNs are passed on as the arithmetic makes them, not made canonical,
// so a NaN output's sign differs between the two architectures, and a NaN
// input's payload may reach the output by different operands on different
// paths.
enum class KernelPath {
    Avx512,  // 512-bit AVX-512F: two blocks of eight in one vector
    Avx,     // 256-bit AVX with FMA: one block in one vector
    Neon,    // 128-bit AArch64 NEON: one block in two vectors
    Scalar,  // the same block arithmetic lane by lane
};

// [any] The path this processor takes (asked once, where an instance is
// made, and kept there: the module keeps no global of its own): the one
// named by the environment variable WIDEON_KERNEL ("avx512", "avx", "neon",
// "scalar") where this processor can run it, else the widest it runs well:
// AVX-512 except on Intel parts that lower their clock for 512-bit work,
// then AVX with FMA, NEON on AArch64, and the scalar fall-back.
KernelPath detectKernelPath();

// [any] The paths this build and processor can run, widest first; the scalar
// fall-back is always among them.
std::vector<KernelPath> runnableKernelPaths();

// [any] "avx512", "avx", "neon" or "scalar".
const char* kernelPathName(KernelPath path);

// [audio] Writes outputs[0..1][0..n) from inputs[0..1][0..n); n <= 0 does nothing.
// The path must be one of runnableKernelPaths().
// Positions 0 .. 8*floor(n/8) - 1 go through the block step, whose coefficients
// are taken once at the start of the call; the last n mod 8 positions through
// the single-sample step, which reads the fields at each sample. Outputs may
// be the input arrays (in place). No allocation, lock or library call.
void processStereo(const StereoParameters& params, const float* const* inputs, float* const* outputs, int32_t n,
                   KernelPath path);
