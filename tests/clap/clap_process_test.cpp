// Audio through process: the VST module's bits for the same frames, and each
// parameter event taking effect at its frame.
#include <gtest/gtest.h>

#include <vector>

#include "engine/parameter_units.h"
#include "tests/clap/clap_test_host.h"
#include "tests/support/float_bits.h"
#include "tests/support/plugin_host.h"

namespace {

struct Change {
    uint32_t time;
    int32_t index;
    float value;  // normalised, as the VST module takes it
};

// What the VST module gives for the block: processReplacing over the frames
// before each change, the change, then on.
void vstRender(AEffect* e, StereoBlock& block, const std::vector<Change>& changes) {
    const auto n = static_cast<uint32_t>(block.inL.size());
    uint32_t done = 0;
    auto run = [&](uint32_t to) {
        float* in[] = {block.inL.data() + done, block.inR.data() + done};
        float* out[] = {block.outL.data() + done, block.outR.data() + done};
        e->processReplacing(e, in, out, static_cast<int32_t>(to - done));
        done = to;
    };
    for (const Change& c : changes) {
        if (c.time > done) run(c.time < n ? c.time : n);
        e->setParameter(e, c.index, c.value);
    }
    if (done < n) run(n);
}

EventList eventsOf(const std::vector<Change>& changes) {
    EventList events;
    for (const Change& c : changes) events.add(c.time, c.index, unitValue(c.index, c.value));
    return events;
}

void expectSameBits(const StereoBlock& clap, const StereoBlock& vst) {
    for (std::size_t i = 0; i < clap.outL.size(); ++i) {
        ASSERT_EQ(bitsOf(clap.outL[i]), bitsOf(vst.outL[i])) << "left, frame " << i;
        ASSERT_EQ(bitsOf(clap.outR[i]), bitsOf(vst.outR[i])) << "right, frame " << i;
    }
}

class ClapProcessing : public testing::Test {
protected:
    ClapModule module;
    ClapInstance instance{module};
    TestHost vst;
    AEffect* e = vst.create();
    void SetUp() override { instance.activate(); }
};

// Settings under which the two kernel steps round apart, and the four programs.
const std::vector<Change> kSettings[] = {
    {},
    {{0, 0, 0.3f}},
    {{0, 0, 0.3f}, {0, 3, 0.8f}, {0, 4, 0.6f}, {0, 1, 0.37f}, {0, 2, 0.9f}, {0, 5, 0.71f}},
    {{0, 0, 0.5f}, {0, 4, 0.0f}},
    {{0, 1, 0.0f}, {0, 2, 0.707f}, {0, 4, 0.0f}},
    {{0, 0, 1.0f}, {0, 4, 0.0f}},
};

TEST_F(ClapProcessing, BlocksWithoutEventsGiveTheVstBits) {
    for (const auto& setting : kSettings) {
        // Set both sides up at frame 0 of a first block, then compare plain blocks.
        StereoBlock setClap(8), setVst(8);
        setClap.process(instance, eventsOf(setting));
        vstRender(e, setVst, setting);
        for (uint32_t n : {1u, 5u, 8u, 13u, 16u, 100u, 4099u}) {
            SCOPED_TRACE(testing::Message() << "setting of " << setting.size() << ", frames " << n);
            StereoBlock clap(n), vstBlock(n);
            ASSERT_EQ(clap.process(instance, EventList()), kClapProcessContinueIfNotQuiet);
            EXPECT_EQ(clap.outputConstantMask, 0u) << "no channel is constant";
            vstRender(e, vstBlock, {});
            expectSameBits(clap, vstBlock);
            StereoBlock inPlace(n);
            inPlace.process(instance, EventList(), true);
            expectSameBits(inPlace, vstBlock);
        }
    }
}

struct EventCase {
    uint32_t frames;
    std::vector<Change> changes;
};

// Events at the first frame, mid-block (inside a block of eight and at its
// edge), several at one frame, at the last frame and at the end.
const EventCase kEventCases[] = {
    {13, {{0, 0, 0.3f}}},
    {13, {{5, 0, 0.3f}}},
    {13, {{8, 0, 0.3f}}},
    {32, {{3, 0, 0.3f}, {3, 3, 0.9f}, {20, 5, 0.2f}}},
    {32, {{31, 1, 0.1f}}},
    {32, {{32, 2, 0.0f}}},
    {100, {{1, 4, 1.0f}, {9, 3, 0.1f}, {50, 0, 0.75f}, {50, 0, 0.25f}, {99, 5, 0.0f}}},
};

TEST_F(ClapProcessing, EventsTakeEffectAtTheirFrames) {
    e->setParameter(e, 0, 0.3f);  // the steps round apart from the start
    EventList start;
    start.add(0, 0, 0.3);
    StereoBlock first(8);
    first.process(instance, start);
    for (const EventCase& c : kEventCases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames, first event at " << c.changes.front().time);
        StereoBlock clap(c.frames), vstBlock(c.frames);
        clap.process(instance, eventsOf(c.changes));
        EXPECT_EQ(clap.outputConstantMask, 0u) << "no channel is constant";
        vstRender(e, vstBlock, c.changes);
        expectSameBits(clap, vstBlock);
        // And the values the events left.
        for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(instance.value(i), unitValue(i, e->getParameter(e, i))) << i;
    }
}

// An event mid-block changes the frames from it on and none before.
TEST_F(ClapProcessing, MidBlockEventSplitsTheBlock) {
    EventList events;
    events.add(6, 5, 0.0);  // silence from frame 6
    StereoBlock block(16);
    block.process(instance, events);
    for (uint32_t i = 0; i < 16; ++i) {
        if (i < 6)
            EXPECT_NE(block.outL[i], 0.0f) << i;
        else
            EXPECT_EQ(block.outL[i], 0.0f) << i;
    }
}

TEST_F(ClapProcessing, NoAudioBuffersStillTakeTheEvents) {
    EventList events;
    events.add(0, 3, 0.25);
    ClapProcess process{};
    process.framesCount = 0;
    process.inEvents = events.list();
    EXPECT_EQ(instance.plugin->process(instance.plugin, &process), kClapProcessContinueIfNotQuiet);
    EXPECT_EQ(instance.value(3), 0.25);
    process.framesCount = 64;
    EXPECT_EQ(instance.plugin->process(instance.plugin, &process), kClapProcessError);
}

// Buffers the plug-in cannot run on: an error, nothing written, no crash.
TEST_F(ClapProcessing, BrokenBuffersAreRefused) {
    std::vector<float> left(16, 0.5f), right(16, 0.25f), outL(16, -1.0f), outR(16, -1.0f);
    float* in[] = {left.data(), right.data()};
    float* out[] = {outL.data(), outR.data()};
    float* oneNull[] = {outL.data(), nullptr};
    struct Case {
        const char* what;
        ClapAudioBuffer input, output;
        uint32_t inputs, outputs;
    };
    const Case cases[] = {
        {"mono input", {in, nullptr, 1, 0, 0}, {out, nullptr, 2, 0, 0}, 1, 1},
        {"mono output", {in, nullptr, 2, 0, 0}, {out, nullptr, 1, 0, 0}, 1, 1},
        {"no 32-bit data", {nullptr, nullptr, 2, 0, 0}, {out, nullptr, 2, 0, 0}, 1, 1},
        {"a null channel", {in, nullptr, 2, 0, 0}, {oneNull, nullptr, 2, 0, 0}, 1, 1},
        {"no output port", {in, nullptr, 2, 0, 0}, {out, nullptr, 2, 0, 0}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClapAudioBuffer input = c.input, output = c.output;
        ClapProcess process{};
        process.framesCount = 16;
        process.audioInputs = &input;
        process.audioOutputs = &output;
        process.audioInputsCount = c.inputs;
        process.audioOutputsCount = c.outputs;
        EXPECT_EQ(instance.plugin->process(instance.plugin, &process), kClapProcessError);
        EXPECT_EQ(outL, std::vector<float>(16, -1.0f));
        EXPECT_EQ(outR, std::vector<float>(16, -1.0f));
    }
}

}  // namespace

namespace {

struct OddEvent {
    const char* what;
    uint32_t frames;
    std::vector<ClapEventParamValue> events;
    std::vector<Change> asVst;  // what the block then does
};

ClapEventParamValue valueEvent(uint32_t time, ClapId id, double value) {
    ClapEventParamValue event{};
    event.header = {sizeof event, time, kClapCoreEventSpaceId, kClapEventParamValue, 0};
    event.paramId = id;
    event.value = value;
    return event;
}

ClapEventParamValue withHeader(ClapEventParamValue event, uint32_t size, uint16_t space, uint16_t type) {
    event.header.size = size, event.header.spaceId = space, event.header.type = type;
    return event;
}

// Events a host should not send, or sends for others: skipped, or taken at
// the frame where the block has got to.
const OddEvent kOddEvents[] = {
    {"gesture begin and end around a value",
     16,
     {withHeader(valueEvent(2, 0, 0.9), sizeof(ClapEventParamGesture), 0, kClapEventParamGestureBegin),
      valueEvent(4, 0, 0.9),
      withHeader(valueEvent(6, 0, 0.9), sizeof(ClapEventParamGesture), 0, kClapEventParamGestureEnd)},
     {{4, 0, 0.9f}}},
    {"another space's event", 16, {withHeader(valueEvent(3, 0, 0.9), 56, 1, kClapEventParamValue)}, {}},
    {"a value event too short", 16, {withHeader(valueEvent(3, 0, 0.9), 40, 0, kClapEventParamValue)}, {}},
    {"no such parameter", 16, {valueEvent(3, 6, 0.9), valueEvent(3, 0xffffffff, 0.9)}, {}},
    {"after the block", 13, {valueEvent(40, 0, 0.9)}, {{13, 0, 0.9f}}},
    {"out of order", 24, {valueEvent(10, 0, 0.9), valueEvent(4, 3, 0.2)}, {{10, 0, 0.9f}, {10, 3, 0.2f}}},
};

TEST_F(ClapProcessing, OddEventsAreSkippedOrTakenWhereTheBlockIs) {
    for (const OddEvent& c : kOddEvents) {
        SCOPED_TRACE(c.what);
        // Start each case from the same values on both sides.
        const std::vector<Change> start = {{0, 0, 0.3f}, {0, 3, 0.5f}};
        StereoBlock setClap(8), setVst(8);
        setClap.process(instance, eventsOf(start));
        vstRender(e, setVst, start);
        EventList events;
        for (const ClapEventParamValue& event : c.events) events.addRaw(event);
        StereoBlock clap(c.frames), vstBlock(c.frames);
        clap.process(instance, events);
        vstRender(e, vstBlock, c.asVst);
        expectSameBits(clap, vstBlock);
        for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(instance.value(i), unitValue(i, e->getParameter(e, i))) << i;
    }
}

}  // namespace
