#include "engine/stereo_kernel.h"

#include "engine/block_step.h"

namespace {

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

}  // namespace

KernelPath detectKernelPath() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx") && __builtin_cpu_supports("fma")) return KernelPath::Vector;
#endif
    return KernelPath::Scalar;
}

void processStereo(const StereoParameters& params, const float* const* inputs, float* const* outputs, int32_t n,
                   KernelPath path) {
    if (n <= 0) return;
    const int32_t blocks = n / 8;
    if (blocks > 0) {
        const BlockCoefficients k = blockCoefficients(params);
        if (path == KernelPath::Vector)
            blockStepsVector(k, inputs[0], inputs[1], outputs[0], outputs[1], blocks);
        else
            blockStepsScalar(k, inputs[0], inputs[1], outputs[0], outputs[1], blocks);
    }
    for (int32_t i = blocks * 8; i < n; ++i) singleStep(params, inputs, outputs, i);
}
