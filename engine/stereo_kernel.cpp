/*
 * Runs the stereo transform over a buffer: whole blocks of eight through the step for the given
 * path, the remainder through singleStep. The path is chosen beforehand by detectKernelPath from
 * the processor's features and the environment, and the caller passes it to processStereo on each
 * call. kPathNames ties paths to names for listing, naming and forcing them.
 */
#include "engine/stereo_kernel.h"

#include <cstdlib>
#include <cstring>

#include "engine/internal/block_step.h"
#include "engine/internal/processor_check.h"

namespace {

// Folds MidSideScale into the two gains and outGain into the rotation, leaving five coefficients
// for a block step; singleStep multiplies by these factors separately.
BlockCoefficients blockCoefficients(const StereoParameters& p) {
    return {p.swapAmount, p.midGain * MidSideScale, p.sideGain * MidSideScale, p.rotCos * p.outGain,
            p.rotSin * p.outGain};
}

// Reads each coefficient once for this sample, so a concurrent change is seen whole.
void singleStep(const StereoParameters& p, const float* const* inputs, float* const* outputs, int32_t i) {
    const float swapAmount = p.swapAmount, midGain = p.midGain, sideGain = p.sideGain;
    const float rotCos = p.rotCos, rotSin = p.rotSin, outGain = p.outGain;
    const float left = inputs[0][i];
    const float right = inputs[1][i];
    // With left 1, right 0 and swapAmount 1, d is -1, so l1 is 0 and r1 is 1; with 0.5 both become
    // 0.5.
    const float d = (right - left) * swapAmount;
    const float l1 = left + d;
    const float r1 = right - d;
    const float mid = ((l1 + r1) * MidSideScale) * midGain;
    const float side = ((l1 - r1) * MidSideScale) * sideGain;
    const float l2 = mid + side;
    const float r2 = mid - side;
    outputs[0][i] = ((l2 * rotCos) - (r2 * rotSin)) * outGain;
    outputs[1][i] = ((l2 * rotSin) + (r2 * rotCos)) * outGain;
}

struct PathName {
    KernelPath path;
    const char* name;
};
// The order matters: runnableKernelPaths returns its paths in it, widest first.
constexpr PathName kPathNames[] = {
    {KernelPath::Avx512, "avx512"},
    {KernelPath::Avx, "avx"},
    {KernelPath::Neon, "neon"},
    {KernelPath::Scalar, "scalar"},
};

bool runs(const ProcessorFeatures& f, KernelPath path) {
    switch (path) {
        case KernelPath::Avx512: return f.avx512;
        case KernelPath::Avx: return f.avx;
        case KernelPath::Neon: return f.neon;
        case KernelPath::Scalar: return true;
    }
    return false;
}

}  // namespace

std::vector<KernelPath> runnableKernelPaths() {
    const ProcessorFeatures f = readProcessorFeatures();
    std::vector<KernelPath> paths;
    for (const PathName& p : kPathNames)
        if (runs(f, p.path)) paths.push_back(p.path);
    return paths;
}

const char* kernelPathName(KernelPath path) {
    for (const PathName& p : kPathNames)
        if (p.path == path) return p.name;
    return "?";
}

KernelPath chooseKernelPath(const ProcessorFeatures& f, const char* forced) {
    if (forced) {
        // A forced path skips the clock test below. An unknown name, or a path the processor
        // lacks, falls through to the automatic choice.
        for (const PathName& p : kPathNames)
            if (std::strcmp(forced, p.name) == 0 && runs(f, p.path)) return p.path;
    }
    if (f.avx512 && avx512KeepsClock(f.vendor, f.family, f.model)) return KernelPath::Avx512;
    // readProcessorFeatures sets avx512 only along with avx, so a part refused above for its clock
    // lands here.
    if (f.avx) return KernelPath::Avx;
    if (f.neon) return KernelPath::Neon;
    return KernelPath::Scalar;
}

KernelPath detectKernelPath() { return chooseKernelPath(readProcessorFeatures(), std::getenv("WIDEON_KERNEL")); }

BlockSteps blockStepsFor(KernelPath path) {
    switch (path) {
#if defined(WIDEON_KERNEL_X86)
        case KernelPath::Avx512: return blockStepsAvx512;
        case KernelPath::Avx: return blockStepsAvx;
#endif
#if defined(WIDEON_KERNEL_NEON)
        case KernelPath::Neon: return blockStepsNeon;
#endif
        // Takes Scalar, and also a path whose case is not compiled into this build.
        default: return blockStepsScalar;
    }
}

// The coefficients are the one local whose address is taken, and only the
// block step reads them: no write can overrun it, so the hardened build's
// canary, paid on every call of every format, is left out here.
[[gnu::no_stack_protector]] void processStereo(const StereoParameters& params, const float* const* inputs,
                                               float* const* outputs, int32_t n, KernelPath path) {
    if (n <= 0) return;
    const int32_t blocks = n / 8;
    if (blocks > 0)
        blockStepsFor(path)(blockCoefficients(params), inputs[0], inputs[1], outputs[0], outputs[1], blocks);
    // For n = 20 there are 2 blocks covering positions 0 to 15, and this loop does 16 to 19.
    for (int32_t i = blocks * 8; i < n; ++i) singleStep(params, inputs, outputs, i);
}
