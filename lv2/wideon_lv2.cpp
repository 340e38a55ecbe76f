// The LV2 plug-in: the same parameter setter and kernel as the VST module.
// The control ports hold the quantities the value texts show (factors,
// degrees), turned into the normalised values the setter takes. The host
// writes them whenever it likes; run() applies the ones whose bits changed,
// so an unchanged value (NaN included) costs nothing, and a port the host
// left unconnected keeps the Init value.
#include <lv2/core/lv2.h>

#include <bit>
#include <cstdint>
#include <new>

#include "engine/module_export.h"
#include "engine/stereo_kernel.h"
#include "engine/parameter_units.h"
#include "engine/stereo_parameters.h"
#include "lv2/port_layout.h"

namespace {

class WideonLv2 {
public:
    // The ports stand at their defaults until the host writes them.
    WideonLv2() : params(initialParameters()), kernelPath(detectKernelPath()) {
        for (int32_t i = 0; i < kNumParams; ++i)
            appliedBits[i] = std::bit_cast<uint32_t>(unitValue(i, readParameter(params, i)));
    }

    // [ui] or [audio], never during run().
    void connect(uint32_t port, void* data) {
        if (port < kNumParams)
            controls[port] = static_cast<const float*>(data);
        else if (port == kInLeft || port == kInRight)
            inputs[port - kInLeft] = static_cast<const float*>(data);
        else if (port == kOutLeft || port == kOutRight)
            outputs[port - kOutLeft] = static_cast<float*>(data);
    }

    // [audio]
    void run(uint32_t sampleCount) {
        for (int32_t i = 0; i < kNumParams; ++i) {
            if (!controls[i]) continue;
            const float quantity = *controls[i];
            const uint32_t bits = std::bit_cast<uint32_t>(quantity);
            if (bits == appliedBits[i]) continue;
            appliedBits[i] = bits;
            applyParameter(params, i, normalisedValue(i, quantity));
        }
        if (!inputs[0] || !inputs[1] || !outputs[0] || !outputs[1]) return;
        // The kernel counts in 32 bits; pieces of a multiple of eight keep the
        // block and single-sample split of the whole count.
        constexpr uint32_t kPiece = 1u << 30;
        const float* in[2] = {inputs[0], inputs[1]};
        float* out[2] = {outputs[0], outputs[1]};
        while (sampleCount > 0) {
            const uint32_t n = sampleCount < kPiece ? sampleCount : kPiece;
            processStereo(params, in, out, static_cast<int32_t>(n), kernelPath);
            for (int c = 0; c < 2; ++c) in[c] += n, out[c] += n;
            sampleCount -= n;
        }
    }

private:
    StereoParameters params;
    KernelPath kernelPath;
    uint32_t appliedBits[kNumParams] = {};  // of the port quantities
    const float* controls[kNumParams] = {};
    const float* inputs[2] = {};
    float* outputs[2] = {};
};

LV2_Handle instantiate(const LV2_Descriptor*, double, const char*, const LV2_Feature* const*) {
    return new (std::nothrow) WideonLv2();
}

void connectPort(LV2_Handle instance, uint32_t port, void* data) {
    static_cast<WideonLv2*>(instance)->connect(port, data);
}

void activate(LV2_Handle) {}

void run(LV2_Handle instance, uint32_t sampleCount) { static_cast<WideonLv2*>(instance)->run(sampleCount); }

void deactivate(LV2_Handle) {}

void cleanup(LV2_Handle instance) { delete static_cast<WideonLv2*>(instance); }

const void* extensionData(const char*) { return nullptr; }

const LV2_Descriptor kDescriptor = {kPluginUri, instantiate, connectPort, activate,
                                    run,        deactivate,  cleanup,     extensionData};

}  // namespace

// [any] The one plug-in of this library at index 0; null for any other index.
WIDEON_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) { return index == 0 ? &kDescriptor : nullptr; }
