// The component's state: the values by symbol with the program, a round
// trip through the host's stream however the stream serves its bytes, the
// module's earlier "Wdn3" states still read, and bad streams refused with
// nothing changed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/parameter_ids.h"
#include "engine/state_codec.h"
#include "tests/support/saved_state_bytes.h"
#include "tests/vst3/vst3_instance.h"

namespace vst3test {
namespace {

// Checks the exact bytes of the component's state and what loading good and bad ones does. Values
// go in through a process call and come out through getState, and the result is held against bytes
// that littleEndianState builds independently of the plug-in. Those are a tag, a version, a
// program number and six floats of four bytes each, 36 in all. Bad states are made from a good one
// by changing its length or one field, and an instance's own bytes before and after show whether
// anything moved.
class Vst3State : public Vst3Test {
protected:
    static std::vector<unsigned char> state(Instance& instance) {
        MemoryStream stream;
        EXPECT_EQ(instance.component->vtbl->getState(instance.component, &stream), kResultOk);
        // The stream is back at its first count, so getState kept no reference to it.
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
        // A failed ASSERT leaves this helper only; the calling test runs on with the values unset.
        ASSERT_EQ(instance.processor->vtbl->process(instance.processor, data), kResultOk);
    }
};

constexpr float kSome[kNumParams] = {0.25f, 0.75f, 0.125f, 0.9f, 1.0f, 0.3f};

using testsupport::StateBytes;
using testsupport::symbolState;
using testsupport::vst3FixedState;

constexpr float kInit[kNumParams] = {0.0f, 0.5f, 0.5f, 0.5f, 1.0f / 3.0f, 0.5f};

TEST_F(Vst3State, StateIsTheValuesBySymbolAfterTheProgram) {
    Instance instance(createComponent());
    EXPECT_EQ(state(instance), symbolState(0, kInit));
    setValues(instance, kSome);
    EXPECT_EQ(state(instance), symbolState(0, kSome));
    // A program selected, then edited: the program and the values as they are.
    ParameterChanges changes({ValueQueue(kProgram, {{0, 1.0}}), ValueQueue(kSideGain, {{0, 0.25}})});
    ProcessData data{};
    data.symbolicSampleSize = kSample32;
    data.inputParameterChanges = &changes;
    ASSERT_EQ(instance.processor->vtbl->process(instance.processor, data), kResultOk);
    EXPECT_EQ(state(instance), symbolState(3, {1.0f, 0.5f, 0.25f, 0.5f, 0.0f, 0.5f}));
}

// What this module saved before it saved by symbol loads as it did, into
// the component and the controller, and is saved again by symbol.
TEST_F(Vst3State, EarlierFixedStatesStillLoad) {
    for (int32_t chunk : {1 << 30, 1, 5}) {
        Instance instance(createComponent());
        MemoryStream stream(vst3FixedState(2, kSome), chunk);
        ASSERT_EQ(instance.component->vtbl->setState(instance.component, &stream), kResultOk) << chunk;
        EXPECT_EQ(state(instance), symbolState(2, kSome));
        MemoryStream again(vst3FixedState(2, kSome), chunk);
        ASSERT_EQ(instance.controller->vtbl->setComponentState(instance.controller, &again), kResultOk);
        for (int32_t i = 0; i < kNumParams; ++i)
            EXPECT_EQ(instance.controller->vtbl->getParamNormalized(instance.controller, i), kSome[i]) << i;
        EXPECT_EQ(instance.controller->vtbl->getParamNormalized(instance.controller, kProgram), 2.0 / 3.0);
    }
}

// States of other versions and formats: what they name loads, a parameter
// left out or no number keeps its default, a program outside the list (or
// none, as CLAP's states have) leaves the program parameter as it was.
TEST_F(Vst3State, StatesOfOtherVersionsAndFormatsLoadWhatTheyName) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        StateBytes bytes;
        float expected[kNumParams];
        int32_t program;  // the program parameter's program after it
    };
    const Case cases[] = {
        {"a later parameter and one left out",
         symbolState(1, {{"width", 0.9f}, {"mid_gain", 0.25f}, {"out_level", 1.0f}, {"pan_field", 1.0f}}),
         {0.0f, 0.25f, 0.5f, 0.5f, 1.0f, 1.0f},
         1},
        {"no numbers",
         symbolState(0, {{"swap", 1.0f}, {"side_gain", nan}, {"out_level", inf}}),
         {1.0f, 0.5f, 0.5f, 0.5f, 1.0f / 3.0f, 0.5f},
         0},
        {"no numbers, in the earlier layout",
         vst3FixedState(1, {0.25f, 0.75f, nan, 0.9f, 1.0f, -inf}),
         {0.25f, 0.75f, 0.5f, 0.9f, 1.0f, 0.5f},
         1},
        {"program 4", symbolState(4, kSome), {0.25f, 0.75f, 0.125f, 0.9f, 1.0f, 0.3f}, 3},
        {"program 4, in the earlier layout", vst3FixedState(4, kSome), {0.25f, 0.75f, 0.125f, 0.9f, 1.0f, 0.3f}, 3},
        {"no program", symbolState(-1, kSome), {0.25f, 0.75f, 0.125f, 0.9f, 1.0f, 0.3f}, 3},
        {"the CLAP module's earlier state",
         testsupport::clapFixedState(kSome),
         {0.25f, 0.75f, 0.125f, 0.9f, 1.0f, 0.3f},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Instance instance(createComponent());
        // Program 3 selected first, on both sides.
        ParameterChanges changes({ValueQueue(kProgram, {{0, 1.0}})});
        ProcessData data{};
        data.symbolicSampleSize = kSample32;
        data.inputParameterChanges = &changes;
        ASSERT_EQ(instance.processor->vtbl->process(instance.processor, data), kResultOk);
        ASSERT_EQ(instance.controller->vtbl->setParamNormalized(instance.controller, kProgram, 1.0), kResultOk);
        MemoryStream stream(c.bytes);
        ASSERT_EQ(instance.component->vtbl->setState(instance.component, &stream), kResultOk);
        EXPECT_EQ(state(instance), symbolState(c.program, c.expected));
        MemoryStream again(c.bytes);
        ASSERT_EQ(instance.controller->vtbl->setComponentState(instance.controller, &again), kResultOk);
        for (int32_t i = 0; i < kNumParams; ++i)
            EXPECT_EQ(instance.controller->vtbl->getParamNormalized(instance.controller, i), c.expected[i]) << i;
        EXPECT_EQ(instance.controller->vtbl->getParamNormalized(instance.controller, kProgram), c.program / 3.0);
    }
}

// Whole, a byte at a time, and from a stream that fails the read past its end.
TEST_F(Vst3State, RoundTripThroughAnyStreamRestoresValuesAndController) {
    struct StreamKind {
        int32_t chunk;
        bool failAtEnd;
    };
    // A short read is no error, so the reader must go on asking. At 7 bytes a call, 36 bytes take
    // at least six reads, and the next one fails, which must count as the end and not as a bad
    // state.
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
        // The first stream has been read to its end, so the controller needs a new one.
        MemoryStream again(state(from), kind.chunk, kind.failAtEnd);
        ASSERT_EQ(controllerOnly.controller->vtbl->setComponentState(controllerOnly.controller, &again), kResultOk);
        for (int32_t i = 0; i < kNumParams; ++i)
            EXPECT_EQ(controllerOnly.controller->vtbl->getParamNormalized(controllerOnly.controller, i), kSome[i]);
    }
}

TEST_F(Vst3State, BadStatesAreRefusedWithNothingChanged) {
    const StateBytes good = symbolState(1, kSome);
    auto with = [&](size_t at, unsigned char byte) {
        StateBytes bad = good;
        bad[at] = byte;
        return bad;
    };
    struct Bad {
        const char* what;
        StateBytes bytes;
    };
    StateBytes longer = good;
    longer.push_back(0);
    StateBytes fixedLonger = vst3FixedState(1, kSome);
    fixedLonger.push_back(0);
    const StateBytes fixed = vst3FixedState(1, kSome);
    const Bad cases[] = {
        {"empty", {}},
        {"the tag alone", {'W', 'd', 'n', 'S'}},
        {"one byte short", StateBytes(good.begin(), good.end() - 1)},
        {"one byte long", longer},
        {"twice over",
         [&] {
             StateBytes twice = good;
             twice.insert(twice.end(), good.begin(), good.end());
             return twice;
         }()},
        {"another tag", with(0, 'X')},
        {"version 0", with(4, 0)},
        {"version 2", with(4, 2)},
        {"a pair more than there are", with(12, kNumParams + 1)},
        {"a symbol longer than the rest", with(16, 200)},
        {"longer than a reader takes", testsupport::stateLongerThan(kMaxStateSize)},
        {"the earlier layout, a byte short", StateBytes(fixed.begin(), fixed.end() - 1)},
        {"the earlier layout, a byte long", fixedLonger},
        {"the earlier layout, version 2", vst3FixedState(1, kSome, 2)},
        {"garbage", StateBytes(36, 0xA5)},
        {"zeros", StateBytes(36, 0)},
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
    for (const StateBytes& bytes : {symbolState(1, outside), vst3FixedState(1, outside)}) {
        Instance instance(createComponent());
        MemoryStream stream(bytes);
        ASSERT_EQ(instance.component->vtbl->setState(instance.component, &stream), kResultOk);
        EXPECT_EQ(state(instance), symbolState(1, held));
        MemoryStream again(bytes);
        ASSERT_EQ(instance.controller->vtbl->setComponentState(instance.controller, &again), kResultOk);
        for (int32_t i = 0; i < kNumParams; ++i)
            EXPECT_EQ(instance.controller->vtbl->getParamNormalized(instance.controller, i), held[i]) << i;
    }
}

// The controller keeps nothing apart from the component: its own state is empty.
TEST_F(Vst3State, ControllerStateIsEmpty) {
    Instance instance(createComponent());
    MemoryStream stream;
    EXPECT_EQ(instance.controller->vtbl->getState(instance.controller, &stream), kResultOk);
    EXPECT_TRUE(stream.bytes.empty());
    // The controller must accept the empty stream that it wrote itself, although the component
    // refuses an empty state.
    EXPECT_EQ(instance.controller->vtbl->setState(instance.controller, &stream), kResultOk);
}

}  // namespace
}  // namespace vst3test
