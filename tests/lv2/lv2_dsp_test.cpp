// The bundle's DSP library loaded as a host loads it: control ports in their
// units applied through the engine's setter, the kernel's bits, ports left
// unconnected, and the host's in-place and crossed buffers.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <lv2/core/lv2.h>

#include <bit>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/parameter_units.h"
#include "engine/stereo_kernel.h"
#include "engine/stereo_parameters.h"
#include "engine/wideon_program.h"
#include "lv2/port_layout.h"
#include "lv2_paths.h"
#include "tests/support/loaded_module.h"

namespace {

// Never closed, as a host keeps a plug-in library it may use again.
const testsupport::LoadedModule& dspLibrary() {
    static const auto* library =
        new testsupport::LoadedModule((std::string(lv2test::kBundleDir) + "/wideon_dsp.so").c_str(), RTLD_NOW);
    return *library;
}

const LV2_Descriptor* descriptor() {
    auto entry = dspLibrary().symbol<const LV2_Descriptor* (*)(uint32_t)>("lv2_descriptor");
    return entry ? entry(0) : nullptr;
}

// A repeatable stereo signal with both steps' worth of positions.
std::vector<float> signal(size_t frames, unsigned seed) {
    std::vector<float> s(frames);
    uint32_t x = seed;
    for (float& v : s) {
        x = x * 1664525u + 1013904223u;
        v = static_cast<float>(static_cast<int32_t>(x >> 8) - (1 << 23)) / static_cast<float>(1 << 23);
    }
    return s;
}

struct StereoOut {
    std::vector<float> left, right;
};

// The port quantities for normalised values.
struct Quantities {
    float values[kNumParams];
};
Quantities quantities(const float (&values)[kNumParams]) {
    Quantities q{};
    for (int32_t i = 0; i < kNumParams; ++i) q.values[i] = unitValue(i, values[i]);
    return q;
}

constexpr float kInit[kNumParams] = {0.0f, 0.5f, 0.5f, 0.5f, 1.0f / 3.0f, 0.5f};

class Instance {
public:
    // `unconnected`: a control port the host never connects, or -1.
    explicit Instance(int32_t unconnected = -1) {
        const LV2_Feature* none[] = {nullptr};
        handle = descriptor()->instantiate(descriptor(), 48000.0, lv2test::kBundleDir, none);
        for (int32_t i = 0; i < kNumParams; ++i)
            if (i != unconnected) descriptor()->connect_port(handle, controlPort(i), &controls[i]);
        descriptor()->activate(handle);
    }
    ~Instance() {
        descriptor()->deactivate(handle);
        descriptor()->cleanup(handle);
    }
    bool valid() const { return handle != nullptr; }
    // `missing`: an audio port connected to nothing for this run, or -1.
    void run(const float* inL, const float* inR, float* outL, float* outR, uint32_t frames, int32_t missing = -1) {
        // The host may pass the same buffer for an input and an output.
        descriptor()->connect_port(handle, kInLeft, const_cast<float*>(inL));
        descriptor()->connect_port(handle, kInRight, const_cast<float*>(inR));
        descriptor()->connect_port(handle, kOutLeft, outL);
        descriptor()->connect_port(handle, kOutRight, outR);
        if (missing >= 0) descriptor()->connect_port(handle, static_cast<uint32_t>(missing), nullptr);
        descriptor()->run(handle, frames);
    }
    // Set to normalised values, held as the port quantities.
    void set(const float (&values)[kNumParams]) {
        const Quantities q = quantities(values);
        std::copy(std::begin(q.values), std::end(q.values), controls);
    }
    // The host takes parameter `index`'s control port away (connects it to nothing).
    void disconnect(int32_t index) { descriptor()->connect_port(handle, controlPort(index), nullptr); }
    // The Init program's quantities, the ports' defaults: 0, 1, 1, 0.5, 90, 1.
    float controls[kNumParams] = {0.0f, 1.0f, 1.0f, 0.5f, 90.0f, 1.0f};

private:
    LV2_Handle handle = nullptr;
};

// What the engine gives for the same values applied in index order.
StereoOut expected(const float (&values)[kNumParams], const std::vector<float>& inL, const std::vector<float>& inR) {
    StereoParameters params;
    WideonProgram record;
    for (int32_t i = 0; i < kNumParams; ++i) applyParameter(params, record, i, values[i]);
    StereoOut out{std::vector<float>(inL.size()), std::vector<float>(inL.size())};
    const float* in[2] = {inL.data(), inR.data()};
    float* outs[2] = {out.left.data(), out.right.data()};
    processStereo(params, in, outs, static_cast<int32_t>(inL.size()), detectKernelPath());
    return out;
}

void expectSameBits(const std::vector<float>& actual, const std::vector<float>& wanted, const char* what) {
    ASSERT_EQ(actual.size(), wanted.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i)
        ASSERT_EQ(std::bit_cast<uint32_t>(actual[i]), std::bit_cast<uint32_t>(wanted[i])) << what << " at " << i;
}

class Lv2Dsp : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(descriptor(), nullptr) << dspLibrary().error(); }
};

TEST_F(Lv2Dsp, OneDescriptorUnderThePluginUri) {
    EXPECT_STREQ(descriptor()->URI, kPluginUri);
    const testsupport::LoadedModule library((std::string(lv2test::kBundleDir) + "/wideon_dsp.so").c_str(), RTLD_NOW);
    auto entry = library.symbol<const LV2_Descriptor* (*)(uint32_t)>("lv2_descriptor");
    EXPECT_EQ(entry(1), nullptr);
}

TEST_F(Lv2Dsp, SeparateInPlaceAndCrossedBuffersGiveTheEngineBits) {
    const float values[kNumParams] = {0.3f, 0.45f, 0.8f, 0.9f, 0.25f, 0.6f};
    for (uint32_t frames : {13u, 512u, 1029u}) {
        SCOPED_TRACE(frames);
        const std::vector<float> inL = signal(frames, 1), inR = signal(frames, 2);
        const StereoOut want = expected(values, inL, inR);

        Instance separate;
        ASSERT_TRUE(separate.valid());
        separate.set(values);
        StereoOut out{std::vector<float>(frames), std::vector<float>(frames)};
        separate.run(inL.data(), inR.data(), out.left.data(), out.right.data(), frames);
        expectSameBits(out.left, want.left, "separate left");
        expectSameBits(out.right, want.right, "separate right");

        Instance inPlace;
        inPlace.set(values);
        std::vector<float> l = inL, r = inR;
        inPlace.run(l.data(), r.data(), l.data(), r.data(), frames);
        expectSameBits(l, want.left, "in place left");
        expectSameBits(r, want.right, "in place right");

        // The left output written over the right input and the other way round.
        Instance crossed;
        crossed.set(values);
        l = inL, r = inR;
        crossed.run(l.data(), r.data(), r.data(), l.data(), frames);
        expectSameBits(r, want.left, "crossed left");
        expectSameBits(l, want.right, "crossed right");
    }
}

TEST_F(Lv2Dsp, APortChangedBetweenRunsTakesEffectOnTheNext) {
    const uint32_t frames = 21;
    const std::vector<float> inL = signal(frames, 3), inR = signal(frames, 4);
    Instance instance;
    ASSERT_TRUE(instance.valid());
    StereoOut out{std::vector<float>(frames), std::vector<float>(frames)};
    instance.run(inL.data(), inR.data(), out.left.data(), out.right.data(), frames);
    expectSameBits(out.left, expected(kInit, inL, inR).left, "defaults");

    // Pan first, then its field: the rotation follows both, as on the VST side.
    instance.controls[kPan] = 1.0f;
    instance.controls[kPanField] = 180.0f;
    instance.run(inL.data(), inR.data(), out.left.data(), out.right.data(), frames);
    const float turned[kNumParams] = {0.0f, 0.5f, 0.5f, 1.0f, 1.0f, 0.5f};
    expectSameBits(out.left, expected(turned, inL, inR).left, "turned left");
    expectSameBits(out.right, expected(turned, inL, inR).right, "turned right");

    // A NaN is applied once and kept; the next real value replaces it.
    instance.controls[kOutLevel] = std::nanf("");
    instance.run(inL.data(), inR.data(), out.left.data(), out.right.data(), frames);
    EXPECT_TRUE(std::isnan(out.left[0]));
    instance.run(inL.data(), inR.data(), out.left.data(), out.right.data(), frames);
    EXPECT_TRUE(std::isnan(out.left[0]));
    instance.controls[kOutLevel] = 1.0f;
    instance.run(inL.data(), inR.data(), out.left.data(), out.right.data(), frames);
    expectSameBits(out.left, expected(turned, inL, inR).left, "after the NaN");
}

// A preset's port quantities give what the VST module's program gives.
TEST_F(Lv2Dsp, EachProgramsQuantitiesGiveTheProgramsBits) {
    const uint32_t frames = 1029;
    const std::vector<float> inL = signal(frames, 7), inR = signal(frames, 8);
    for (int32_t k = 0; k < kNumPrograms; ++k) {
        SCOPED_TRACE(k);
        WideonProgram program;
        program.restoreFactory(k);
        float values[kNumParams];
        for (int32_t i = 0; i < kNumParams; ++i) values[i] = program.value(i);
        Instance instance;
        ASSERT_TRUE(instance.valid());
        instance.set(values);
        StereoOut out{std::vector<float>(frames), std::vector<float>(frames)};
        instance.run(inL.data(), inR.data(), out.left.data(), out.right.data(), frames);
        const StereoOut want = expected(values, inL, inR);
        expectSameBits(out.left, want.left, "left");
        expectSameBits(out.right, want.right, "right");
    }
}

// A host may leave a control port unconnected: the others still apply, that
// one keeps its Init value, and the audio runs.
TEST_F(Lv2Dsp, AControlLeftUnconnectedKeepsItsInitValueAndTheAudioRuns) {
    const uint32_t frames = 29;
    const std::vector<float> inL = signal(frames, 9), inR = signal(frames, 10);
    const float values[kNumParams] = {0.3f, 0.45f, 0.8f, 0.9f, 0.25f, 0.6f};
    for (int32_t unconnected = 0; unconnected < kNumParams; ++unconnected) {
        SCOPED_TRACE(unconnected);
        float applied[kNumParams];
        std::copy(std::begin(values), std::end(values), applied);
        applied[unconnected] = kInit[unconnected];
        Instance instance(unconnected);
        ASSERT_TRUE(instance.valid());
        instance.set(values);
        StereoOut out{std::vector<float>(frames, 7.0f), std::vector<float>(frames, 7.0f)};
        instance.run(inL.data(), inR.data(), out.left.data(), out.right.data(), frames);
        const StereoOut want = expected(applied, inL, inR);
        expectSameBits(out.left, want.left, "left");
        expectSameBits(out.right, want.right, "right");
    }
}

// A port the host connects to nothing after its value was applied keeps
// that value: the Init value does not come back.
TEST_F(Lv2Dsp, AControlDisconnectedKeepsTheValueItLastApplied) {
    const uint32_t frames = 29;
    const std::vector<float> inL = signal(frames, 11), inR = signal(frames, 12);
    const float values[kNumParams] = {0.3f, 0.45f, 0.8f, 0.9f, 0.25f, 0.6f};
    const StereoOut want = expected(values, inL, inR);
    for (int32_t port = 0; port < kNumParams; ++port) {
        SCOPED_TRACE(port);
        Instance instance;
        ASSERT_TRUE(instance.valid());
        instance.set(values);
        StereoOut out{std::vector<float>(frames), std::vector<float>(frames)};
        instance.run(inL.data(), inR.data(), out.left.data(), out.right.data(), frames);
        instance.disconnect(port);
        instance.controls[port] = kInit[port];  // what the port held no longer counts
        instance.run(inL.data(), inR.data(), out.left.data(), out.right.data(), frames);
        expectSameBits(out.left, want.left, "left");
        expectSameBits(out.right, want.right, "right");
    }
}

// A run while any audio port is connected to nothing writes nothing, at a
// count the kernel would take whole as at one it would not; once all four
// are connected again the audio runs as before.
TEST_F(Lv2Dsp, ARunWithAnAudioPortMissingWritesNothingUntilItIsBack) {
    const std::vector<float> inL = signal(64, 13), inR = signal(64, 14);
    const StereoOut want = expected(kInit, inL, inR);
    for (int32_t missing : {kInLeft, kInRight, kOutLeft, kOutRight}) {
        for (uint32_t frames : {32u, 29u}) {
            SCOPED_TRACE(testing::Message() << "port " << missing << ", " << frames << " frames");
            Instance instance;
            ASSERT_TRUE(instance.valid());
            StereoOut out{std::vector<float>(64, 7.0f), std::vector<float>(64, 7.0f)};
            instance.run(inL.data(), inR.data(), out.left.data(), out.right.data(), frames, missing);
            for (size_t i = 0; i < out.left.size(); ++i) {
                ASSERT_EQ(out.left[i], 7.0f) << i;
                ASSERT_EQ(out.right[i], 7.0f) << i;
            }
            instance.run(inL.data(), inR.data(), out.left.data(), out.right.data(), 64);
            expectSameBits(out.left, want.left, "left");
            expectSameBits(out.right, want.right, "right");
        }
    }
}

TEST_F(Lv2Dsp, NothingIsWrittenBeyondTheCount) {
    Instance instance;
    std::vector<float> inL = signal(16, 5), inR = signal(16, 6), outL(16, 7.0f), outR(16, 7.0f);
    instance.run(inL.data(), inR.data(), outL.data(), outR.data(), 5);
    for (size_t i = 5; i < 16; ++i) {
        EXPECT_EQ(outL[i], 7.0f) << i;
        EXPECT_EQ(outR[i], 7.0f) << i;
    }
    instance.run(inL.data(), inR.data(), outL.data(), outR.data(), 0);
}

}  // namespace
