// A block with the host's parameter changes: the kernel runs up to each
// point's sample offset, the point's value goes through the setter, and the
// kernel runs on. A block without changes is one kernel call, the same bits
// as any other format's call over the same frames.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/stereo_kernel.h"
#include "engine/stereo_parameters.h"
#include "vst3/vst3_interfaces.h"

namespace vst3 {

// The processor's parameters and the program last selected.
struct ProcessorParameters {
    StereoParameters& params;
    std::atomic<int32_t>& program;
};

// [audio] Frames [0, n) of inputs to outputs (both null: the changes alone,
// as hosts send them with no audio). Points of the parameters' ids and of
// the program parameter apply at their offsets, clamped to [0, n] and to the
// order of their queue; others are passed over. Values are held within the
// range as 32-bit floats, and points that are not finite are passed over
// (engine/host_value.h); a program's point sets its values in index order
// and hands them to the host in `told` (when it gives one) at the same
// offset, as changes the processor made. Allocates nothing, takes no lock
// (the host's queues are the host's).
void processWithChanges(const ProcessorParameters& target, IParameterChanges* changes, IParameterChanges* told,
                        const float* const* inputs, float* const* outputs, int32_t n, KernelPath path);

}  // namespace vst3
