// Values as a careless or hostile host sends them: out of range, huge, not
// finite, by the controller's setParamNormalized and by the processor's
// queues. Each is held within the parameter's range (0..1), a value that is
// not a number at all leaves the parameter as it was, the output stays
// finite, and the state saved afterwards loads into a fresh instance.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/parameter_ids.h"
#include "tests/vst3/vst3_block.h"
#include "tests/vst3/vst3_instance.h"

namespace vst3test {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// The value a parameter holds after a host sent `sent`, from `before`.
struct HostValue {
    const char* what;
    double sent;
    bool keepsBefore;  // not finite: the parameter stays as it was
    double held;       // otherwise
};

const HostValue kHostValues[] = {
    {"NaN", kNan, true, 0},
    {"-NaN", -kNan, true, 0},
    {"+inf", kInf, true, 0},
    {"-inf", -kInf, true, 0},
    {"1e300", 1e300, false, 1.0},
    {"-1e39", -1e39, false, 0.0},
    {"1e39, past the largest float", 1e39, false, 1.0},
    {"1.5", 1.5, false, 1.0},
    {"-0.25", -0.25, false, 0.0},
    {"just above 1", 1.0000001, false, 1.0},
    {"the smallest double below 0", -std::numeric_limits<double>::denorm_min(), false, 0.0},
    {"0.3, in range", 0.3, false, static_cast<double>(0.3f)},
};

// A value each parameter holds before, unlike both ends and the Init value.
constexpr float kBefore[kNumParams] = {0.625f, 0.375f, 0.875f, 0.125f, 0.75f, 0.25f};

class Vst3HostValues : public Vst3Test {
protected:
    // One block of audio with the points, into out; the block's output.
    static std::vector<float> processBlock(Instance& instance, std::vector<ValueQueue> queues) {
        const int32_t frames = 32;
        std::vector<float> left(frames, 0.5f), right(frames, -0.25f), outLeft(frames), outRight(frames);
        float* ins[2] = {left.data(), right.data()};
        float* outs[2] = {outLeft.data(), outRight.data()};
        AudioBusBuffers inBus{2, 0, {ins}};
        AudioBusBuffers outBus{2, 0, {outs}};
        ParameterChanges changes(std::move(queues));
        ProcessData data = mainBusBlock(inBus, outBus, frames, &changes);
        EXPECT_EQ(instance.processor->vtbl->process(instance.processor, data), kResultOk);
        outLeft.insert(outLeft.end(), outRight.begin(), outRight.end());
        return outLeft;
    }
    static std::vector<unsigned char> state(Instance& instance) {
        MemoryStream stream;
        EXPECT_EQ(instance.component->vtbl->getState(instance.component, &stream), kResultOk);
        return stream.bytes;
    }
    static void setBefore(Instance& instance) {
        std::vector<ValueQueue> queues;
        for (int32_t i = 0; i < kNumParams; ++i)
            queues.emplace_back(i, std::vector<std::pair<int32_t, double>>{{0, kBefore[i]}});
        processBlock(instance, queues);
        for (int32_t i = 0; i < kNumParams; ++i)
            ASSERT_EQ(instance.controller->vtbl->setParamNormalized(instance.controller, i, kBefore[i]), kResultOk);
    }
    static double expected(const HostValue& v, int32_t index) { return v.keepsBefore ? kBefore[index] : v.held; }
};

TEST_F(Vst3HostValues, TheControllerHoldsEachValueInRange) {
    for (const HostValue& v : kHostValues) {
        for (int32_t i = 0; i < kNumParams; ++i) {
            SCOPED_TRACE(std::string(v.what) + " for parameter " + std::to_string(i));
            Instance instance(createComponent());
            setBefore(instance);
            IEditController* e = instance.controller;
            EXPECT_EQ(e->vtbl->setParamNormalized(e, i, v.sent), kResultOk);
            EXPECT_EQ(e->vtbl->getParamNormalized(e, i), expected(v, i));
            for (int32_t other = 0; other < kNumParams; ++other) {
                if (other != i) {
                    EXPECT_EQ(e->vtbl->getParamNormalized(e, other), kBefore[other]) << other;
                }
            }
        }
    }
}

// A point of every parameter in one block, then the state into another instance.
TEST_F(Vst3HostValues, TheProcessorHoldsEachValueInRangeAndItsStateLoads) {
    for (const HostValue& v : kHostValues) {
        SCOPED_TRACE(v.what);
        Instance instance(createComponent());
        setBefore(instance);
        std::vector<ValueQueue> queues;
        for (int32_t i = 0; i < kNumParams; ++i)
            queues.emplace_back(i, std::vector<std::pair<int32_t, double>>{{5, v.sent}});
        for (float sample : processBlock(instance, queues)) ASSERT_TRUE(std::isfinite(sample)) << sample;
        for (float sample : processBlock(instance, {})) ASSERT_TRUE(std::isfinite(sample)) << sample;

        Instance fresh(createComponent());
        MemoryStream saved(state(instance));
        ASSERT_EQ(fresh.component->vtbl->setState(fresh.component, &saved), kResultOk);
        EXPECT_EQ(state(fresh), state(instance));
        for (int32_t i = 0; i < kNumParams; ++i)
            EXPECT_EQ(fresh.controller->vtbl->getParamNormalized(fresh.controller, i), expected(v, i)) << i;
    }
}

// The program parameter: a value beyond either end selects the program
// there, one that is not finite selects none.
TEST_F(Vst3HostValues, TheProgramParameterSelectsInRangeOrNothing) {
    for (const HostValue& v : kHostValues) {
        SCOPED_TRACE(v.what);
        const double program = v.keepsBefore ? 1.0 / 3 : std::round(v.held * 3) / 3;
        {
            Instance instance(createComponent());
            IEditController* e = instance.controller;
            ASSERT_EQ(e->vtbl->setParamNormalized(e, kProgram, 1.0 / 3), kResultOk);
            EXPECT_EQ(e->vtbl->setParamNormalized(e, kProgram, v.sent), kResultOk);
            EXPECT_EQ(e->vtbl->getParamNormalized(e, kProgram), program);
        }
        Instance instance(createComponent());
        processBlock(instance, {ValueQueue(kProgram, {{0, 1.0 / 3}})});
        processBlock(instance, {ValueQueue(kProgram, {{3, v.sent}})});
        Instance fresh(createComponent());
        MemoryStream saved(state(instance));
        ASSERT_EQ(fresh.component->vtbl->setState(fresh.component, &saved), kResultOk);
        EXPECT_EQ(fresh.controller->vtbl->getParamNormalized(fresh.controller, kProgram), program);
    }
}

}  // namespace
}  // namespace vst3test
