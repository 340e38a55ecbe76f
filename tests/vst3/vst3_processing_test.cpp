// Buses, sample sizes and process: a block without changes gives the VST 2.4
// module's bits for the same frames, and queued changes take effect at their
// sample offsets, as the VST 2.4 module does with the same values set between
// the same pieces of the block.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/parameter_ids.h"
#include "tests/vst3/vst3_block.h"
#include "tests/vst3/vst3_instance.h"
#include "vst/plugin_abi.h"

namespace vst3test {
namespace {

// The VST 2.4 module, as its hosts drive it.
class Vst2Effect {
public:
    // The library is loaded before the constructor's body runs, so the entry point can be looked
    // up in it.
    Vst2Effect() : library(WIDEON_VST2_MODULE) {
        effect = library.function<AEffect* (*)(audioMasterCallback)>("VSTPluginMain")(&callback);
        // Throwing here skips the destructor, which would otherwise send its closing call through
        // a null effect. The library member is already built and is still unloaded.
        if (!effect) throw std::runtime_error("no effect");
        // A value of 1 switches the effect on, which a VST 2.4 host does before it asks for audio.
        effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
    }
    // The closing call makes the effect free itself, so nothing is deleted here. Members are
    // destroyed after this body, so the module's code is still loaded while the call runs.
    ~Vst2Effect() { effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f); }
    // Runs the frames from the first position up to, but not including, the second, in
    // whole-signal buffers. Tests can so cut one signal into pieces: 0 to 13 and then 13 to 64
    // covers 64 frames in two calls. Equal positions make a call with no frames.
    void process(std::vector<float>* in, std::vector<float>* out, int32_t from, int32_t to) {
        float* ins[2] = {in[0].data() + from, in[1].data() + from};
        float* outs[2] = {out[0].data() + from, out[1].data() + from};
        effect->processReplacing(effect, ins, outs, to - from);
    }
    void set(int32_t index, float value) { effect->setParameter(effect, index, value); }
    void program(int32_t k) { effect->dispatcher(effect, effSetProgram, 0, k, nullptr, 0.0f); }

private:
    // The effect may ask for the host's version while it is being created, and 2400 stands for VST
    // 2.4. Other requests get 0, meaning not handled.
    static intptr_t callback(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
        return opcode == audioMasterVersion ? 2400 : 0;
    }
    testsupport::LoadedModule library;
    AEffect* effect = nullptr;
};

// Makes repeatable noise: the same seed gives the same samples, so both modules can be fed
// identical input. Changing the seed or the arithmetic changes the signals in all the tests here.
std::vector<float> noise(size_t frames, uint32_t seed) {
    std::vector<float> s(frames);
    for (float& v : s) {
        // The unsigned arithmetic wraps at 32 bits by design, which is what keeps the sequence
        // going.
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits, shifted down by 2^23, give -1 up to just below 1: 0 becomes -1.0, 2^23
        // becomes 0.0, and 2^24 - 1 becomes 1 - 2^-23. Such values fit a float exactly, so no
        // rounding enters the input.
        v = static_cast<float>(static_cast<int32_t>(seed >> 8) - (1 << 23)) / static_cast<float>(1 << 23);
    }
    return s;
}

// Comparing bit patterns is stricter than comparing floats: it tells 0.0 from -0.0 and would
// accept a NaN only with the same bits. A failed assertion leaves this helper at the first
// differing sample, but the calling test goes on.
void expectSameBits(const std::vector<float>& actual, const std::vector<float>& wanted, const char* what) {
    ASSERT_EQ(actual.size(), wanted.size());
    for (size_t i = 0; i < actual.size(); ++i)
        ASSERT_EQ(std::bit_cast<uint32_t>(actual[i]), std::bit_cast<uint32_t>(wanted[i])) << what << " at " << i;
}

class Vst3Processing : public Vst3Test {
protected:
    // Runs one block of the VST3 instance over in, into out.
    static tresult process(Instance& instance, std::vector<float>* in, std::vector<float>* out, int32_t frames,
                           IParameterChanges* changes) {
        // The pointer arrays and buses live only for this call. Passing the same vectors as input
        // and output is allowed and makes the block run in place.
        float* ins[2] = {in[0].data(), in[1].data()};
        float* outs[2] = {out[0].data(), out[1].data()};
        AudioBusBuffers inBus{2, 0, {ins}};
        // The output's flags start with all bits set, so the 0 expected below can only come from
        // the processor clearing them.
        AudioBusBuffers outBus{2, ~0ull, {outs}};
        ProcessData data = mainBusBlock(inBus, outBus, frames, changes);
        const tresult result = instance.processor->vtbl->process(instance.processor, data);
        // A block with no frames has no output to describe, so its flags are not checked.
        if (frames > 0) {
            EXPECT_EQ(outBus.silenceFlags, 0u);
        }
        return result;
    }

    // The order follows the VST 3 life cycle: set up while inactive, then activate, then start
    // processing, and stop undoes the last two in reverse. The largest block announced is 4096
    // frames, so a test using this must stay within it.
    static void start(Instance& instance) {
        ProcessSetup setup{0, kSample32, 4096, 48000.0};
        ASSERT_EQ(instance.processor->vtbl->setupProcessing(instance.processor, setup), kResultOk);
        ASSERT_EQ(instance.component->vtbl->setActive(instance.component, 1), kResultOk);
        ASSERT_EQ(instance.processor->vtbl->setProcessing(instance.processor, 1), kResultOk);
    }
    static void stop(Instance& instance) {
        EXPECT_EQ(instance.processor->vtbl->setProcessing(instance.processor, 0), kResultOk);
        EXPECT_EQ(instance.component->vtbl->setActive(instance.component, 0), kResultOk);
    }
};

TEST_F(Vst3Processing, OneStereoMainBusEachWayAndNoEvents) {
    Instance instance(createComponent());
    IComponent* c = instance.component;
    EXPECT_EQ(c->vtbl->getBusCount(c, kAudio, kInput), 1);
    EXPECT_EQ(c->vtbl->getBusCount(c, kAudio, kOutput), 1);
    EXPECT_EQ(c->vtbl->getBusCount(c, kEvent, kInput), 0);
    EXPECT_EQ(c->vtbl->getBusCount(c, kEvent, kOutput), 0);
    // Both directions answer alike apart from the name. Index 1 is refused because there is one
    // bus, and for events even index 0 is refused.
    for (int32_t dir : {kInput, kOutput}) {
        BusInfo bus{};
        ASSERT_EQ(c->vtbl->getBusInfo(c, kAudio, dir, 0, bus), kResultOk);
        EXPECT_EQ(bus.mediaType, kAudio);
        EXPECT_EQ(bus.direction, dir);
        EXPECT_EQ(bus.channelCount, 2);
        EXPECT_EQ(narrow(bus.name), dir == kInput ? "Stereo In" : "Stereo Out");
        EXPECT_EQ(bus.busType, kMain);
        EXPECT_EQ(bus.flags, kDefaultActive);
        EXPECT_NE(c->vtbl->getBusInfo(c, kAudio, dir, 1, bus), kResultOk);
        EXPECT_NE(c->vtbl->getBusInfo(c, kEvent, dir, 0, bus), kResultOk);
        EXPECT_EQ(c->vtbl->activateBus(c, kAudio, dir, 0, 1), kResultOk);
        EXPECT_NE(c->vtbl->activateBus(c, kAudio, dir, 1, 1), kResultOk);
        SpeakerArrangement arr = 0;
        EXPECT_EQ(instance.processor->vtbl->getBusArrangement(instance.processor, dir, 0, arr), kResultOk);
        EXPECT_EQ(arr, kStereo);
    }
}

TEST_F(Vst3Processing, StereoIn32BitFloatsAloneAndNoLatency) {
    Instance instance(createComponent());
    IAudioProcessor* p = instance.processor;
    // An arrangement is a set of bits, one for each speaker: the mono value has one bit set and
    // the surround value six.
    SpeakerArrangement stereo = kStereo, mono = 0x80000, surround = 0x3F;
    EXPECT_EQ(p->vtbl->setBusArrangements(p, &stereo, 1, &stereo, 1), kResultTrue);
    EXPECT_EQ(p->vtbl->setBusArrangements(p, &mono, 1, &mono, 1), kResultFalse);
    // A stereo input does not make up for a surround output, since both directions have to match.
    EXPECT_EQ(p->vtbl->setBusArrangements(p, &stereo, 1, &surround, 1), kResultFalse);
    // The pointer is valid but the count says there are no input buses, so the refusal has to come
    // from the count.
    EXPECT_EQ(p->vtbl->setBusArrangements(p, &stereo, 0, &stereo, 1), kResultFalse);
    EXPECT_EQ(p->vtbl->canProcessSampleSize(p, kSample32), kResultTrue);
    // 64-bit samples are refused: the kernel's arithmetic is single precision.
    EXPECT_EQ(p->vtbl->canProcessSampleSize(p, kSample64), kResultFalse);
    ProcessSetup setup64{0, kSample64, 512, 44100.0};
    EXPECT_EQ(p->vtbl->setupProcessing(p, setup64), kResultFalse);
    // Apart from the sample size the block is empty, with no frames, buses or changes, so the size
    // is the only ground for refusing it.
    ProcessData data{};
    data.symbolicSampleSize = kSample64;
    EXPECT_NE(p->vtbl->process(p, data), kResultOk);
    EXPECT_EQ(p->vtbl->getLatencySamples(p), 0u);
    EXPECT_EQ(p->vtbl->getTailSamples(p), 0u);
}

// Values for which the block step and the single-sample step round apart,
// so a block cut anywhere else than the VST 2.4 module cuts it shows.
constexpr float kApart[kNumParams] = {0.3f, 0.6f, 0.4f, 0.8f, 0.7f, 0.45f};

// Sets the values in a block with no audio, as hosts send changes.
void flush(IAudioProcessor* p, const float (&values)[kNumParams]) {
    // Builds one queue for each parameter with a single point at offset 0. Later blocks then start
    // from these values, and tests make the same settings on the VST 2.4 side to keep the two in
    // step.
    std::vector<ValueQueue> queues;
    for (int32_t i = 0; i < kNumParams; ++i)
        queues.emplace_back(i, std::vector<std::pair<int32_t, double>>{{0, values[i]}});
    ParameterChanges changes(queues);
    // Value-initialising leaves the frame count, bus counts and buffer pointers at zero, so the
    // block carries only the changes.
    ProcessData data{};
    data.symbolicSampleSize = kSample32;
    data.inputParameterChanges = &changes;
    ASSERT_EQ(p->vtbl->process(p, data), kResultOk);
}

// Frame counts around the block step of eight, one block and several; the
// Init values and others.
TEST_F(Vst3Processing, ABlockWithoutChangesGivesTheVst2ModulesBits) {
    Instance instance(createComponent());
    Vst2Effect vst2;
    start(instance);
    // The first pass runs on the values a new instance has, the second on kApart. Both modules
    // live through the whole loop and see the same sequence of blocks.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            flush(instance.processor, kApart);
            for (int32_t i = 0; i < kNumParams; ++i) vst2.set(i, kApart[i]);
        }
        // 7, 8 and 13 fall below, on and above one step of eight, and 13 leaves five single
        // samples. 4093 is 511 steps and five samples, just under the 4096 announced in start. 0
        // checks that an empty block is accepted.
        for (int32_t frames : {0, 1, 7, 8, 13, 64, 1000, 4093}) {
            // The seeds differ between the channels, so a swap of left and right cannot go
            // unnoticed.
            std::vector<float> in[2] = {noise(frames, 1 + frames), noise(frames, 99 + frames)};
            std::vector<float> out[2] = {std::vector<float>(frames), std::vector<float>(frames)};
            std::vector<float> want[2] = {std::vector<float>(frames), std::vector<float>(frames)};
            ParameterChanges none;
            // Odd frame counts pass an empty change list and even ones a null pointer, as both
            // mean that nothing changes.
            ASSERT_EQ(process(instance, in, out, frames, frames % 2 ? &none : nullptr), kResultOk);
            vst2.process(in, want, 0, frames);
            expectSameBits(out[0], want[0], "left");
            expectSameBits(out[1], want[1], "right");
        }
    }
    stop(instance);
}

TEST_F(Vst3Processing, InPlaceGivesTheSameBits) {
    Instance instance(createComponent());
    Vst2Effect vst2;
    // Thirteen frames take one step of eight and five single samples, so both ways of stepping run
    // in place.
    const int32_t frames = 13;
    std::vector<float> in[2] = {noise(frames, 5), noise(frames, 6)};
    std::vector<float> want[2] = {std::vector<float>(frames), std::vector<float>(frames)};
    // The VST 2.4 result has to be computed first, because the next call overwrites the input with
    // its output.
    vst2.process(in, want, 0, frames);
    ASSERT_EQ(process(instance, in, in, frames, nullptr), kResultOk);
    expectSameBits(in[0], want[0], "left");
    expectSameBits(in[1], want[1], "right");
}

// Used in two ways: in a queue the offset is what the host sends, while in an applied list it is
// the frame before which the VST 2.4 module is set.
struct Point {
    ParamID id;
    int32_t offset;
    double value;
};
struct QueueCase {
    const char* what;
    // The length of the first block only; the test adds a second block after it.
    int32_t frames;
    std::vector<std::vector<Point>> queues;  // one list of points a queue
    // The same changes as the VST 2.4 module gets them: (frame, index, value),
    // set before that frame is processed.
    std::vector<Point> applied;
};

// Blocks with changes, then a block without, to show a change that belongs
// to the next block lands there.
TEST_F(Vst3Processing, QueuedChangesApplyAtTheirSampleOffsets) {
    // The applied lists state the rules. Points are steps, not slopes: the ramp holds 0.1 for
    // frames 0 to 29, 0.4 to 60 and 0.7 to the end. Separate queues merge by offset, so the pan at
    // 3 comes before the level at 8. Within a queue, time never runs backwards: 20 followed by 10
    // applies both at 20. Offsets past the end count as the block's length, and negative ones as
    // 0.
    const QueueCase cases[] = {
        {"one point at the start", 64, {{{kMidGain, 0, 0.8}}}, {{kMidGain, 0, 0.8f}}},
        {"one point inside", 64, {{{kPan, 13, 0.9}}}, {{kPan, 13, 0.9f}}},
        {"a ramp",
         100,
         {{{kSwap, 0, 0.1}, {kSwap, 30, 0.4}, {kSwap, 61, 0.7}}},
         {{kSwap, 0, 0.1f}, {kSwap, 30, 0.4f}, {kSwap, 61, 0.7f}}},
        {"two parameters",
         50,
         {{{kPan, 9, 1.0}}, {{kPanField, 9, 1.0}, {kPanField, 20, 0.25}}},
         {{kPan, 9, 1.0f}, {kPanField, 9, 1.0f}, {kPanField, 20, 0.25f}}},
        {"two points at one offset: the later wins",
         40,
         {{{kOutLevel, 5, 0.1}, {kOutLevel, 5, 0.9}}},
         {{kOutLevel, 5, 0.1f}, {kOutLevel, 5, 0.9f}}},
        {"points at and past the end apply after the block",
         32,
         {{{kSideGain, 32, 0.2}, {kSideGain, 900, 0.3}}},
         {{kSideGain, 32, 0.2f}, {kSideGain, 32, 0.3f}}},
        {"a negative offset is the start", 16, {{{kMidGain, -4, 0.3}}}, {{kMidGain, 0, 0.3f}}},
        {"offsets out of order keep the queue's order",
         48,
         {{{kSwap, 20, 0.6}, {kSwap, 10, 0.2}}},
         {{kSwap, 20, 0.6f}, {kSwap, 20, 0.2f}}},
        {"unknown ids are passed over", 24, {{{99, 3, 0.5}}, {{kPan, 4, 0.0}}, {{7, 1, 1.0}}}, {{kPan, 4, 0.0f}}},
        {"values outside 0..1 are held at its ends",
         24,
         {{{kOutLevel, 8, 1.5}}, {{kPan, 3, -0.5}}},
         {{kPan, 3, 0.0f}, {kOutLevel, 8, 1.0f}}},
        {"a value that is not finite is passed over",
         24,
         {{{kMidGain, 2, 0.9}, {kMidGain, 6, std::numeric_limits<double>::quiet_NaN()}, {kMidGain, 9, 0.1}}},
         {{kMidGain, 2, 0.9f}, {kMidGain, 9, 0.1f}}},
    };
    for (const QueueCase& c : cases) {
        SCOPED_TRACE(c.what);
        Instance instance(createComponent());
        Vst2Effect vst2;
        start(instance);
        // Both modules leave the initial values for kApart, where a block cut at the wrong frame
        // shows in the bits.
        flush(instance.processor, kApart);
        for (int32_t i = 0; i < kNumParams; ++i) vst2.set(i, kApart[i]);
        // The second block is long enough for steps of eight as well as single samples, so a
        // change that landed late or was lost would show there.
        const int32_t tail = 21;
        const int32_t total = c.frames + tail;
        std::vector<float> in[2] = {noise(total, 3), noise(total, 4)};
        std::vector<float> out[2] = {std::vector<float>(total), std::vector<float>(total)};
        std::vector<float> want[2] = {std::vector<float>(total), std::vector<float>(total)};

        std::vector<ValueQueue> queues;
        // A queue takes its id from its first point, so each list needs at least one point and
        // should keep to one id.
        for (const auto& points : c.queues) {
            std::vector<std::pair<int32_t, double>> list;
            for (const Point& p : points) list.push_back({p.offset, p.value});
            queues.emplace_back(points.front().id, list);
        }
        ParameterChanges changes(queues);
        ASSERT_EQ(process(instance, in, out, c.frames, &changes), kResultOk);
        // The second block's input is copied out because the helper hands over buffers from their
        // first sample and has no start position.
        std::vector<float> restIn[2] = {std::vector<float>(in[0].begin() + c.frames, in[0].end()),
                                        std::vector<float>(in[1].begin() + c.frames, in[1].end())};
        std::vector<float> restOut[2] = {std::vector<float>(tail), std::vector<float>(tail)};
        ASSERT_EQ(process(instance, restIn, restOut, tail, nullptr), kResultOk);
        // Joins the second block's output to the first, so one comparison covers both.
        for (int ch = 0; ch < 2; ++ch) std::copy(restOut[ch].begin(), restOut[ch].end(), out[ch].begin() + c.frames);

        // Replays the changes by cutting the signal: run up to the change's frame, set the value,
        // go on from there. For the ramp the pieces are 0-0, 0-30, 30-61 and then 61-100. The
        // applied list must therefore be in rising order and stay within the first block.
        int32_t position = 0;
        for (const Point& p : c.applied) {
            vst2.process(in, want, position, p.offset);
            position = p.offset;
            vst2.set(static_cast<int32_t>(p.id), static_cast<float>(p.value));
        }
        // The two last calls are kept apart, because the VST 3 side also ended a block here.
        // Joining them would move where the steps of eight begin, and the bits could differ.
        vst2.process(in, want, position, c.frames);
        vst2.process(in, want, c.frames, total);
        expectSameBits(out[0], want[0], "left");
        expectSameBits(out[1], want[1], "right");
        stop(instance);
    }
}

// Input channels the host flags silent: both silent, the output is silence
// (zeros, flagged so) whatever the buffers hold, as the kernel does not run;
// one alone silent, or none, the kernel runs and gives the VST 2.4
// module's bits, with the output's flags cleared. Changes in the block
// apply either way.
struct SilenceCase {
    const char* what;
    // Bit 0 stands for the left channel and bit 1 for the right.
    uint64_t inputFlags;
    // Whether the output has to be zeros flagged as silent.
    bool silent;
};
// Only the two lowest bits matter: both set means silence, even with higher bits set as well.
// Shifting all ones left by two clears just these two, so that case counts as not silent.
const SilenceCase kSilenceCases[] = {
    {"both silent", 0x3, true},
    {"both silent and more bits", ~0ull, true},
    {"the left alone", 0x1, false},
    {"the right alone", 0x2, false},
    {"bits of channels it does not have", ~0ull << 2, false},
    {"none", 0x0, false},
};

TEST_F(Vst3Processing, BothInputsFlaggedSilentGiveFlaggedSilence) {
    for (const SilenceCase& c : kSilenceCases) {
        SCOPED_TRACE(c.what);
        Instance instance(createComponent());
        Vst2Effect vst2;
        start(instance);
        const int32_t frames = 29;
        // Not silent in fact: what the kernel would make of it shows.
        std::vector<float> in[2] = {noise(frames, 11), noise(frames, 12)};
        // The output starts with non-zero samples, so the silent cases pass only if zeros are
        // really written.
        std::vector<float> out[2] = {std::vector<float>(frames, 0.75f), std::vector<float>(frames, -0.5f)};
        float* ins[2] = {in[0].data(), in[1].data()};
        float* outs[2] = {out[0].data(), out[1].data()};
        AudioBusBuffers inBus{2, c.inputFlags, {ins}};
        // The output's flags start as the opposite of what is expected, so leaving them alone
        // fails in either case.
        AudioBusBuffers outBus{2, c.silent ? 0ull : ~0ull, {outs}};
        // The program change is listed second but falls at frame 3, ahead of the gain at frame 7.
        // The normalised 1.0 selects the program that the VST 2.4 module knows as number 3.
        ParameterChanges changes({ValueQueue(kMidGain, {{7, 0.9}}), ValueQueue(kProgram, {{3, 1.0}})});
        // Collects the changes the processor reports back to the host during the block.
        ParameterChanges told;
        ProcessData data = mainBusBlock(inBus, outBus, frames, &changes, &told);
        ASSERT_EQ(instance.processor->vtbl->process(instance.processor, data), kResultOk);
        EXPECT_EQ(inBus.silenceFlags, c.inputFlags) << "the input's flags are the host's";
        std::vector<float> want[2] = {std::vector<float>(frames), std::vector<float>(frames)};
        // Replays the block in the pieces the changes cut it into: 0-3, program, 3-7, gain, 7-29.
        // This runs in the silent cases too, since the VST 2.4 module needs the same changes
        // before the next block is compared.
        vst2.process(in, want, 0, 3);
        vst2.program(3);
        vst2.process(in, want, 3, 7);
        vst2.set(kMidGain, 0.9f);
        vst2.process(in, want, 7, frames);
        if (c.silent) {
            EXPECT_EQ(outBus.silenceFlags, 0x3u);
            // Replaces the samples computed from the noise, as flagged silence has to win over
            // what the buffers hold.
            for (std::vector<float>& channel : want) channel.assign(frames, 0.0f);
        } else {
            EXPECT_EQ(outBus.silenceFlags, 0u);
        }
        expectSameBits(out[0], want[0], "left");
        expectSameBits(out[1], want[1], "right");
        // The program's values reached the host at their offset, and the
        // next block, silent or not, goes on with the block's last values.
        ASSERT_EQ(told.queues.size(), static_cast<size_t>(kNumParams));
        // The list is indexed by parameter id, so the queues are expected in id order. The program
        // sets SWAP to 1.0, reported at offset 3 where the program took effect.
        EXPECT_EQ(told.queues[kSwap].points.at(0), (std::pair<int32_t, double>{3, 1.0}));
        // The next block goes through the helper, which flags no input as silent, so the kernel
        // runs in each case and shows the values the previous block left.
        std::vector<float> next[2] = {std::vector<float>(frames), std::vector<float>(frames)};
        std::vector<float> nextWant[2] = {std::vector<float>(frames), std::vector<float>(frames)};
        ASSERT_EQ(process(instance, in, next, frames, nullptr), kResultOk);
        vst2.process(in, nextWant, 0, frames);
        expectSameBits(next[0], nextWant[0], "next left");
        expectSameBits(next[1], nextWant[1], "next right");
        stop(instance);
    }
}

// Hosts send changes with no audio (no frames, no buffers) between blocks.
TEST_F(Vst3Processing, ChangesWithoutAudioTakeEffect) {
    Instance instance(createComponent());
    Vst2Effect vst2;
    ParameterChanges changes({ValueQueue(kSwap, {{0, 1.0}})});
    // This local variable hides the function flush inside the test. The block has the same shape,
    // but here it carries a single change and the instance has not been through start.
    ProcessData flush{};
    flush.symbolicSampleSize = kSample32;
    flush.inputParameterChanges = &changes;
    ASSERT_EQ(instance.processor->vtbl->process(instance.processor, flush), kResultOk);
    const int32_t frames = 19;
    std::vector<float> in[2] = {noise(frames, 8), noise(frames, 9)};
    std::vector<float> out[2] = {std::vector<float>(frames), std::vector<float>(frames)};
    std::vector<float> want[2] = {std::vector<float>(frames), std::vector<float>(frames)};
    ASSERT_EQ(process(instance, in, out, frames, nullptr), kResultOk);
    // The order of the two sides does not matter here: the value is set before the first audio
    // frame in both.
    vst2.set(kSwap, 1.0f);
    vst2.process(in, want, 0, frames);
    expectSameBits(out[0], want[0], "left");
    expectSameBits(out[1], want[1], "right");
}

// The same flags in a block without changes, none given or an empty list,
// as most blocks come.
TEST_F(Vst3Processing, SilenceFlagsCountInABlockWithoutChanges) {
    ParameterChanges none;
    // The casts give both entries one pointer type, which the braced list needs, as a bare nullptr
    // and the list's address have different types.
    for (IParameterChanges* changes :
         {static_cast<IParameterChanges*>(nullptr), static_cast<IParameterChanges*>(&none)})
        for (const SilenceCase& c : kSilenceCases) {
            SCOPED_TRACE(testing::Message() << c.what << (changes ? ", an empty list" : ", no list"));
            Instance instance(createComponent());
            Vst2Effect vst2;
            start(instance);
            const int32_t frames = 29;
            std::vector<float> in[2] = {noise(frames, 13), noise(frames, 14)};
            std::vector<float> out[2] = {std::vector<float>(frames, 0.75f), std::vector<float>(frames, -0.5f)};
            float* ins[2] = {in[0].data(), in[1].data()};
            float* outs[2] = {out[0].data(), out[1].data()};
            AudioBusBuffers inBus{2, c.inputFlags, {ins}};
            // Again the flags start opposite to the expected ones, so the processor has to write
            // them in a block without changes too.
            AudioBusBuffers outBus{2, c.silent ? 0ull : ~0ull, {outs}};
            ProcessData data = mainBusBlock(inBus, outBus, frames, changes);
            ASSERT_EQ(instance.processor->vtbl->process(instance.processor, data), kResultOk);
            std::vector<float> want[2] = {std::vector<float>(frames), std::vector<float>(frames)};
            // With no changes to cut the block, one call covers all the frames.
            vst2.process(in, want, 0, frames);
            if (c.silent) {
                EXPECT_EQ(outBus.silenceFlags, 0x3u);
                for (std::vector<float>& channel : want) channel.assign(frames, 0.0f);
            } else {
                EXPECT_EQ(outBus.silenceFlags, 0u);
            }
            expectSameBits(out[0], want[0], "left");
            expectSameBits(out[1], want[1], "right");
            stop(instance);
        }
}

// Buffers the processor cannot run on, with no change to take: nothing
// written, the output's flags as the host left them, no crash; 64-bit
// samples are refused.
TEST_F(Vst3Processing, BuffersItCannotRunOnAreLeftAlone) {
    const int32_t frames = 16;
    std::vector<float> in[2] = {noise(frames, 21), noise(frames, 22)};
    // Both outputs are filled with -1, so a single written sample would break the comparison with
    // the same fill below.
    std::vector<float> outL(frames, -1.0f), outR(frames, -1.0f);
    float* ins[2] = {in[0].data(), in[1].data()};
    float* outs[2] = {outL.data(), outR.data()};
    // Only the right channel is missing. The left one is writable, so the processor has to look at
    // both pointers before it writes anything.
    float* oneNull[2] = {outL.data(), nullptr};
    // Each case spoils one part of a block that would otherwise run. Channel counts, buffer
    // pointers, bus counts and bus arrays vary separately, so they may contradict each other, as
    // in a count of 1 with no array.
    struct Case {
        const char* what;
        int32_t sampleSize;
        int32_t inChannels, outChannels;
        float** inBuffers;
        float** outBuffers;
        int32_t inputs, outputs;
        bool busArrays;
        tresult result;
    };
    // Only the sample size is answered with an error. The other blocks succeed and do nothing, so
    // a host that sends changes without usable audio does not see a failure.
    const Case cases[] = {
        {"64-bit samples", kSample64, 2, 2, ins, outs, 1, 1, true, kInvalidArgument},
        {"mono input", kSample32, 1, 2, ins, outs, 1, 1, true, kResultOk},
        {"mono output", kSample32, 2, 1, ins, outs, 1, 1, true, kResultOk},
        {"no input channels", kSample32, 2, 2, nullptr, outs, 1, 1, true, kResultOk},
        {"no output channels", kSample32, 2, 2, ins, nullptr, 1, 1, true, kResultOk},
        {"a null channel", kSample32, 2, 2, ins, oneNull, 1, 1, true, kResultOk},
        {"no input bus", kSample32, 2, 2, ins, outs, 0, 1, true, kResultOk},
        {"no output bus", kSample32, 2, 2, ins, outs, 1, 0, true, kResultOk},
        {"no bus arrays", kSample32, 2, 2, ins, outs, 1, 1, false, kResultOk},
    };
    // One started instance takes all the cases in turn, so a block it could not run on must not
    // keep it from answering the next.
    Instance instance(createComponent());
    start(instance);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioBusBuffers inBus{c.inChannels, 0, {c.inBuffers}};
        AudioBusBuffers outBus{c.outChannels, ~0ull, {c.outBuffers}};
        ProcessData data{};
        data.symbolicSampleSize = c.sampleSize;
        data.numSamples = frames;
        data.numInputs = c.inputs;
        data.numOutputs = c.outputs;
        data.inputs = c.busArrays ? &inBus : nullptr;
        data.outputs = c.busArrays ? &outBus : nullptr;
        // Called directly and not through the fixture's helper, which always passes two full
        // channels and expects the output's flags to be cleared.
        EXPECT_EQ(instance.processor->vtbl->process(instance.processor, data), c.result);
        EXPECT_EQ(outL, std::vector<float>(frames, -1.0f));
        EXPECT_EQ(outR, std::vector<float>(frames, -1.0f));
        // The flags went in with all bits set and must come back that way, since no output was
        // produced for them to describe.
        EXPECT_EQ(outBus.silenceFlags, ~0ull);
    }
    stop(instance);
}

}  // namespace
}  // namespace vst3test
