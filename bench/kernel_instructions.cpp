// Runs the kernel CALLS times over FRAMES frames on the path the process
// takes (WIDEON_KERNEL chooses one), for count_instructions.py, which counts
// the instructions it executes under qemu-user, where no timer means anything.
//   kernel_instructions FRAMES CALLS
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <vector>

#include "engine/parameter_ids.h"
#include "engine/stereo_kernel.h"
#include "engine/stereo_parameters.h"
#include "engine/wideon_program.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kernel_instructions FRAMES CALLS\n");
        return 2;
    }
    const int32_t frames = std::atoi(argv[1]), calls = std::atoi(argv[2]);
    StereoParameters p;
    const float values[] = {0.3f, 0.5f, 0.5f, 0.7f, 1.0f / 3.0f, 0.5f};
    static_assert(std::size(values) == kNumParams);
    for (int32_t i = 0; i < kNumParams; ++i) applyParameter(p, i, values[i]);
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::vector<float> inL(frames), inR(frames), outL(frames), outR(frames);
    for (int32_t i = 0; i < frames; ++i) inL[i] = unit(rng), inR[i] = unit(rng);
    const float* in[] = {inL.data(), inR.data()};
    float* out[] = {outL.data(), outR.data()};
    const KernelPath path = detectKernelPath();
    for (int32_t c = 0; c < calls; ++c) processStereo(p, in, out, frames, path);
    std::printf("%s %d frames, first output %g\n", kernelPathName(path), frames,
                frames > 0 ? static_cast<double>(outL[0]) : 0.0);
    return 0;
}
