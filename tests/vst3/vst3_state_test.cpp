// The component's state: a round trip through the host's stream, however
// the stream serves its bytes, and bad streams refused with nothing changed.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/parameter_ids.h"
#include "tests/vst3/vst3_instance.h"

namespace vst3test {
namespace {

class Vst3State : public Vst3Test {
protected:
    static std::vector<unsigned char> state(Instance& instance) {
        MemoryStream stream;
        EXPECT_EQ(instance.component->vtbl->getState(instance.component, &stream), kResultOk);
        EXPECT_EQ(stream.refs, 1);
        return stream.bytes;
    }
    // Sets the values through a queue in a block with no audio, as hosts do.
    static void setValues(Instance& instance, const float (&values)[kNumParams]) {
        std::vector<ValueQueue> queues;
        for (int32_t i = 0; i < kNumParams; ++i)
            queues.emplace_back(i, std::vector<std::pair<int32_t, double>>{{0, values[i]}});
        ParameterChanges changes(queues);
        ProcessData data{};
        data.symbolicSampleSize = kSample32;
        data.inputParameterChanges = &changes;
        ASSERT_EQ(instance.processor->vtbl->process(instance.processor, data), kResultOk);
    }
};

constexpr float kSome[kNumParams] = {0.25f, 0.75f, 0.125f, 0.9f, 1.0f, 0.3f};

std::vector<unsigned char> littleEndianState(uint32_t version, const float (&values)[kNumParams],
                                             uint32_t program = 0) {
    std::vector<unsigned char> bytes = {'W', 'd', 'n', '3'};
    auto word = [&](uint32_t w) {
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<unsigned char>(w >> (8 * b)));
    };
    word(version);
    word(program);
    for (float v : values) word(std::bit_cast<uint32_t>(v));
    return bytes;
}

TEST_F(Vst3State, StateIsATagAVersionTheProgramAndTheSixValuesLittleEndian) {
    Instance instance(createComponent());
    const float init[kNumParams] = {0.0f, 0.5f, 0.5f, 0.5f, 1.0f / 3.0f, 0.5f};
    EXPECT_EQ(state(instance), littleEndianState(1, init));
    setValues(instance, kSome);
    EXPECT_EQ(state(instance), littleEndianState(1, kSome));
}

// Whole, a byte at a time, and from a stream that fails the read past its end.
TEST_F(Vst3State, RoundTripThroughAnyStreamRestoresValuesAndController) {
    struct StreamKind {
        int32_t chunk;
        bool failAtEnd;
    };
    for (StreamKind kind : {StreamKind{1 << 30, false}, StreamKind{1, false}, StreamKind{7, true}}) {
        Instance from(createComponent());
        setValues(from, kSome);
        Instance to(createComponent());
        MemoryStream stream(state(from), kind.chunk, kind.failAtEnd);
        ASSERT_EQ(to.component->vtbl->setState(to.component, &stream), kResultOk) << kind.chunk;
        EXPECT_EQ(state(to), state(from));
        for (int32_t i = 0; i < kNumParams; ++i)
            EXPECT_EQ(to.controller->vtbl->getParamNormalized(to.controller, i), kSome[i]);

        // The controller reads the component's state as the host passes it on.
        Instance controllerOnly(createComponent());
        MemoryStream again(state(from), kind.chunk, kind.failAtEnd);
        ASSERT_EQ(controllerOnly.controller->vtbl->setComponentState(controllerOnly.controller, &again), kResultOk);
        for (int32_t i = 0; i < kNumParams; ++i)
            EXPECT_EQ(controllerOnly.controller->vtbl->getParamNormalized(controllerOnly.controller, i), kSome[i]);
    }
}

TEST_F(Vst3State, BadStatesAreRefusedWithNothingChanged) {
    const std::vector<unsigned char> good = littleEndianState(1, kSome);
    auto with = [&](size_t at, unsigned char byte) {
        std::vector<unsigned char> bad = good;
        bad[at] = byte;
        return bad;
    };
    float nan[kNumParams] = {0.25f, 0.75f, std::numeric_limits<float>::quiet_NaN(), 0.9f, 1.0f, 0.3f};
    float inf[kNumParams] = {0.25f, 0.75f, 0.125f, 0.9f, 1.0f, std::numeric_limits<float>::infinity()};
    struct Bad {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    std::vector<unsigned char> longer = good;
    longer.push_back(0);
    const Bad cases[] = {
        {"empty", {}},
        {"the tag alone", {'W', 'd', 'n', '3'}},
        {"one byte short", std::vector<unsigned char>(good.begin(), good.end() - 1)},
        {"one byte long", longer},
        {"twice over",
         [&] {
             std::vector<unsigned char> twice = good;
             twice.insert(twice.end(), good.begin(), good.end());
             return twice;
         }()},
        {"another tag", with(0, 'X')},
        {"version 0", littleEndianState(0, kSome)},
        {"version 2", littleEndianState(2, kSome)},
        {"a NaN value", littleEndianState(1, nan)},
        {"an infinite value", littleEndianState(1, inf)},
        {"program 4", littleEndianState(1, kSome, 4)},
        {"program -1", littleEndianState(1, kSome, 0xFFFFFFFFu)},
        {"garbage", std::vector<unsigned char>(36, 0xA5)},
        {"zeros", std::vector<unsigned char>(36, 0)},
    };
    for (const Bad& c : cases) {
        Instance instance(createComponent());
        const std::vector<unsigned char> before = state(instance);
        MemoryStream stream(c.bytes);
        EXPECT_EQ(instance.component->vtbl->setState(instance.component, &stream), kResultFalse) << c.what;
        EXPECT_EQ(state(instance), before) << c.what;
        MemoryStream again(c.bytes);
        EXPECT_EQ(instance.controller->vtbl->setComponentState(instance.controller, &again), kResultFalse) << c.what;
        EXPECT_EQ(instance.controller->vtbl->getParamNormalized(instance.controller, kOutLevel), 0.5) << c.what;
    }
    Instance instance(createComponent());
    EXPECT_EQ(instance.component->vtbl->setState(instance.component, nullptr), kInvalidArgument);
    EXPECT_EQ(instance.component->vtbl->getState(instance.component, nullptr), kInvalidArgument);
}

// A state whose values lie outside 0..1 (no state this module saves) loads
// with them held at the nearer end, as a host's values are.
TEST_F(Vst3State, ValuesOutsideTheRangeLoadHeldAtItsEnds) {
    const float outside[kNumParams] = {1.5f, -0.25f, 0.125f, 3e38f, -1e-30f, 0.3f};
    const float held[kNumParams] = {1.0f, 0.0f, 0.125f, 1.0f, 0.0f, 0.3f};
    Instance instance(createComponent());
    MemoryStream stream(littleEndianState(1, outside));
    ASSERT_EQ(instance.component->vtbl->setState(instance.component, &stream), kResultOk);
    EXPECT_EQ(state(instance), littleEndianState(1, held));
    MemoryStream again(littleEndianState(1, outside));
    ASSERT_EQ(instance.controller->vtbl->setComponentState(instance.controller, &again), kResultOk);
    for (int32_t i = 0; i < kNumParams; ++i)
        EXPECT_EQ(instance.controller->vtbl->getParamNormalized(instance.controller, i), held[i]) << i;
}

// The controller keeps nothing apart from the component: its own state is empty.
TEST_F(Vst3State, ControllerStateIsEmpty) {
    Instance instance(createComponent());
    MemoryStream stream;
    EXPECT_EQ(instance.controller->vtbl->getState(instance.controller, &stream), kResultOk);
    EXPECT_TRUE(stream.bytes.empty());
    EXPECT_EQ(instance.controller->vtbl->setState(instance.controller, &stream), kResultOk);
}

}  // namespace
}  // namespace vst3test
