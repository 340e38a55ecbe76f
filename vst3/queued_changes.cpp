#include "vst3/queued_changes.h"

#include <algorithm>

#include "engine/host_value.h"
#include "engine/parameter_model.h"
#include "vst3/program_parameter.h"

namespace vst3 {

namespace {

// Queues followed at once; hosts send one a parameter, so this is room for
// all of them and more than one for some.
constexpr int32_t kMaxQueues = 16;
static_assert(kMaxQueues > kParameterCount);

struct Cursor {
    IParamValueQueue* queue;
    ParamID id;
    int32_t next;  // the point to apply next
    int32_t count;
    int32_t offset;  // of the next point, clamped
    ParamValue value;
};

// Loads the cursor's next point; false when there is none (or the host fails it).
bool loadPoint(Cursor& c, int32_t floor, int32_t n) {
    if (c.next >= c.count) return false;
    int32_t offset = 0;
    ParamValue value = 0.0;
    if (c.queue->vtbl->getPoint(c.queue, c.next, offset, value) != kResultOk) return false;
    c.offset = std::clamp(offset, floor, n);
    c.value = value;
    return true;
}

void runKernel(const StereoParameters& params, const float* const* inputs, float* const* outputs, int32_t from,
               int32_t to, KernelPath path) {
    if (to <= from || !inputs || !outputs) return;
    const float* in[2] = {inputs[0] + from, inputs[1] + from};
    float* out[2] = {outputs[0] + from, outputs[1] + from};
    processStereo(params, in, out, to - from, path);
}

// Hands the host a value the processor set, at the offset it took effect.
void tell(IParameterChanges* told, ParamID id, int32_t offset, ParamValue value) {
    if (!told) return;
    int32_t queueIndex = 0;
    IParamValueQueue* queue = told->vtbl->addParameterData(told, id, queueIndex);
    int32_t pointIndex = 0;
    if (queue) queue->vtbl->addPoint(queue, offset, value, pointIndex);
}

// Sets a parameter, or the program's values, which the host then hears of.
void apply(const ProcessorParameters& target, IParameterChanges* told, ParamID id, int32_t offset, ParamValue value) {
    if (id != kProgramParam) {
        const int32_t index = parameterOfId(id);
        float kept = 0.0f;
        if (normalisedFromHost(index, value, kept)) applyParameter(target.params, index, kept);
        return;
    }
    int32_t k = 0;
    if (!programFromHost(value, k)) return;
    const ProgramValues& values = kFactoryPrograms[k].values;
    for (int32_t i = 0; i < kNumParams; ++i) {
        applyParameter(target.params, i, values[i]);
        tell(told, parameterId(i), offset, values[i]);
    }
    target.program.store(k, std::memory_order_relaxed);
}

}  // namespace

void processWithChanges(const ProcessorParameters& target, IParameterChanges* changes, IParameterChanges* told,
                        const float* const* inputs, float* const* outputs, int32_t n, KernelPath path) {
    const StereoParameters& params = target.params;
    if (n < 0) n = 0;
    Cursor cursors[kMaxQueues];
    int32_t live = 0;
    const int32_t queues = changes ? changes->vtbl->getParameterCount(changes) : 0;
    for (int32_t q = 0; q < queues && live < kMaxQueues; ++q) {
        IParamValueQueue* queue = changes->vtbl->getParameterData(changes, q);
        if (!queue) continue;
        const ParamID id = queue->vtbl->getParameterId(queue);
        if (id != kProgramParam && parameterOfId(id) < 0) continue;
        Cursor c{queue, id, 0, queue->vtbl->getPointCount(queue), 0, 0.0f};
        if (loadPoint(c, 0, n)) cursors[live++] = c;
    }

    int32_t position = 0;
    while (live > 0) {
        int32_t at = n;
        for (int32_t i = 0; i < live; ++i) at = std::min(at, cursors[i].offset);
        runKernel(params, inputs, outputs, position, at, path);
        position = at;
        // Every queue's point at this offset, in the host's order; a queue
        // that has no more points leaves the list.
        for (int32_t i = 0; i < live;) {
            Cursor& c = cursors[i];
            if (c.offset != at) {
                ++i;
                continue;
            }
            apply(target, told, c.id, at, c.value);
            ++c.next;
            if (loadPoint(c, at, n)) {
                ++i;
                continue;
            }
            std::copy(cursors + i + 1, cursors + live, cursors + i);
            --live;
        }
    }
    runKernel(params, inputs, outputs, position, n, path);
}

}  // namespace vst3
