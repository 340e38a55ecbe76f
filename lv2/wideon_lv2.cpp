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
        for (int32_t i = 0; i < kNumParams; ++i) {
            appliedBits[i] = std::bit_cast<uint32_t>(unitValue(i, readParameter(params, i)));
            connect(controlPort(i), nullptr);
        }
    }

    // [ui] or [audio], never during run().
    void connect(uint32_t port, void* data) {
        if (const int32_t i = parameterOfPort(port); i >= 0) {
            // An unconnected port reads a stand-in holding the bits last
            // applied, so run() never checks for null and never applies it.
            standIns[i] = std::bit_cast<float>(appliedBits[i]);
            controls[i] = data ? static_cast<const float*>(data) : &standIns[i];
        } else if (port == kInLeft || port == kInRight) {
            inputs[port - kInLeft] = static_cast<const float*>(data);
        } else if (port == kOutLeft || port == kOutRight) {
            outputs[port - kOutLeft] = static_cast<float*>(data);
        }
        // The one count check of run(): none passes while a buffer is missing.
        fastCounts = inputs[0] && inputs[1] && outputs[0] && outputs[1] ? kPiece : 0;
    }

    // [audio] A call whose ports are as last applied costs the kernel and two
    // checks: whether any port's bits changed, and whether the count is one
    // the kernel takes whole with the audio connected.
    void run(uint32_t sampleCount) {
        uint32_t changed = 0;
#pragma GCC unroll 8
        for (int32_t i = 0; i < kNumParams; ++i) changed |= std::bit_cast<uint32_t>(*controls[i]) ^ appliedBits[i];
        // Out of line and last, so that the common call keeps nothing across
        // a call of its own and needs no stack frame: it ends in the kernel's.
        if (changed != 0) [[unlikely]]
            return applyChangedPortsAndRun(sampleCount);
        runAudio(sampleCount);
    }

private:
    [[gnu::always_inline]] void runAudio(uint32_t sampleCount) {
        // 0 wraps to the largest count: no call.
        if (sampleCount - 1u < fastCounts) {
            processStereo(params, inputs, outputs, static_cast<int32_t>(sampleCount), kernelPath);
            return;
        }
        runInPieces(sampleCount);
    }

    [[gnu::noinline]] void applyChangedPortsAndRun(uint32_t sampleCount) {
        applyChangedPorts();
        runAudio(sampleCount);
    }

    // The kernel counts in 32 bits; pieces of a multiple of eight keep the
    // block and single-sample split of the whole count.
    static constexpr uint32_t kPiece = 1u << 30;

    [[gnu::noinline]] void runInPieces(uint32_t sampleCount) {
        if (!inputs[0] || !inputs[1] || !outputs[0] || !outputs[1]) return;
        const float* in[2] = {inputs[0], inputs[1]};
        float* out[2] = {outputs[0], outputs[1]};
        while (sampleCount > 0) {
            const uint32_t n = sampleCount < kPiece ? sampleCount : kPiece;
            processStereo(params, in, out, static_cast<int32_t>(n), kernelPath);
            for (int c = 0; c < 2; ++c) in[c] += n, out[c] += n;
            sampleCount -= n;
        }
    }

    // Each port whose bits differ from those it last applied, in index order
    // (a NaN left in a port is then applied once, -0 after 0 again).
    void applyChangedPorts() {
        for (int32_t i = 0; i < kNumParams; ++i) {
            const float quantity = *controls[i];
            const uint32_t bits = std::bit_cast<uint32_t>(quantity);
            if (bits == appliedBits[i]) continue;
            appliedBits[i] = bits;
            applyParameter(params, i, normalisedValue(i, quantity));
        }
    }

    StereoParameters params;
    KernelPath kernelPath;
    uint32_t appliedBits[kNumParams] = {};  // of the port quantities
    float standIns[kNumParams] = {};
    const float* controls[kNumParams] = {};
    const float* inputs[2] = {};
    float* outputs[2] = {};
    uint32_t fastCounts = 0;  // counts 1 .. fastCounts go to the kernel whole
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
