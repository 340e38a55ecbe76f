// State: the engine's state by symbol, saved and loaded whole through
// streams that move a few bytes at a time; the module's earlier "WdOn"
// states still load; anything but one whole state refused, nothing changed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/parameter_model.h"
#include "engine/parameter_units.h"
#include "engine/state_codec.h"
#include "tests/clap/clap_test_host.h"
#include "tests/support/float_bits.h"
#include "tests/support/saved_state_bytes.h"

namespace {

using testsupport::clapFixedState;
using testsupport::StateBytes;
using testsupport::symbolState;

const double kSet[] = {0.3, 0.25, 1.5, 0.8, 135.0, 0.5};

// kSet as the normalised values the module holds and saves.
struct Normalised {
    float values[6];
};
Normalised normalisedSet() {
    Normalised n{};
    for (int32_t i = 0; i < 6; ++i) n.values[i] = normalisedValue(i, static_cast<float>(kSet[i]));
    return n;
}

// The size of every state the module saves.
std::size_t savedSize() { return symbolState(testsupport::kStateNoProgram, normalisedSet().values).size(); }

MemoryStream streamOf(const StateBytes& bytes) {
    MemoryStream stream;
    stream.bytes = bytes;
    return stream;
}

void setAll(const ClapInstance& instance, const double (&values)[6]) {
    EventList events;
    for (ClapId i = 0; i < 6; ++i) events.add(0, i, values[i]);
    instance.params->flush(instance.plugin, events.list(), nullptr);
}

std::vector<double> valuesOf(const ClapInstance& instance) {
    std::vector<double> values;
    for (ClapId i = 0; i < 6; ++i) values.push_back(instance.value(i));
    return values;
}

class ClapState : public testing::Test {
protected:
    ClapModule module;
    ClapInstance instance{module};

    MemoryStream saved(std::size_t chunk = SIZE_MAX) {
        MemoryStream stream;
        stream.chunk = chunk;
        EXPECT_TRUE(instance.state->save(instance.plugin, stream.output()));
        return stream;
    }
};

TEST_F(ClapState, RoundTripThroughStreamsOfAnyChunk) {
    setAll(instance, kSet);
    const std::vector<double> expected = valuesOf(instance);
    for (std::size_t chunk : {SIZE_MAX, std::size_t{1}, std::size_t{3}, std::size_t{7}}) {
        SCOPED_TRACE(chunk);
        MemoryStream stream = saved(chunk);
        // Every value under its symbol, with no program: CLAP hosts keep presets.
        EXPECT_EQ(stream.bytes, symbolState(testsupport::kStateNoProgram, normalisedSet().values));
        ClapInstance other(module);
        stream.chunk = chunk;
        ASSERT_TRUE(other.state->load(other.plugin, stream.input()));
        EXPECT_EQ(valuesOf(other), expected);
        // The same sound, to the bit.
        other.activate();
        instance.activate();
        StereoBlock a(29), b(29);
        a.process(instance, EventList());
        b.process(other, EventList());
        for (int i = 0; i < 29; ++i) ASSERT_EQ(bitsOf(a.outL[i]), bitsOf(b.outL[i])) << i;
        instance.deactivate();
    }
}

TEST_F(ClapState, LoadWhileActiveReachesTheNextBlock) {
    MemoryStream stream;
    ClapInstance reference(module);  // the state loaded while inactive
    setAll(reference, kSet);
    ASSERT_TRUE(reference.state->save(reference.plugin, stream.output()));
    reference.activate();
    instance.activate();
    ASSERT_TRUE(instance.state->load(instance.plugin, stream.input()));
    EXPECT_EQ(instance.value(4), 135.0);  // what the host reads back at once
    MemoryStream again;
    ASSERT_TRUE(instance.state->save(instance.plugin, again.output()));
    EXPECT_EQ(again.bytes, stream.bytes);
    // The next block sounds as the state does, from its first frame.
    StereoBlock block(29), expected(29);
    block.process(instance, EventList());
    expected.process(reference, EventList());
    for (int i = 0; i < 29; ++i) ASSERT_EQ(bitsOf(block.outL[i]), bitsOf(expected.outL[i])) << i;
    // The host's own changes come after it.
    setAll(instance, {0, 1, 1, 0.5, 90, 1});
    EXPECT_EQ(instance.value(4), 90.0);
    instance.deactivate();
    EXPECT_EQ(instance.value(4), 90.0);
}

// The host hears of a load: it rescans the values, which it does not record
// as automation; while active it is asked for a flush, so the values reach
// the audio thread even when it does not process. A flush it then makes
// with changes of its own applies them after the load.
TEST_F(ClapState, LoadAsksTheHostToRescanAndWhileActiveToFlush) {
    MemoryStream stream;
    std::vector<double> saved;
    {
        ClapInstance other(module);
        setAll(other, kSet);
        ASSERT_TRUE(other.state->save(other.plugin, stream.output()));
        saved = valuesOf(other);
    }
    for (bool active : {false, true}) {
        SCOPED_TRACE(active ? "active" : "inactive");
        ClapInstance loaded(module);
        if (active) loaded.activate();
        ASSERT_TRUE(loaded.state->load(loaded.plugin, stream.input()));
        EXPECT_EQ(loaded.host.rescans, std::vector<uint32_t>{kClapParamRescanValues});
        EXPECT_EQ(loaded.host.flushRequests.load(), active ? 1 : 0);
        EXPECT_EQ(valuesOf(loaded), saved);
        // The flush the host was asked for, with no audio and a change of its own.
        EventList events;
        events.add(0, 4, 60.0);
        loaded.params->flush(loaded.plugin, events.list(), nullptr);
        StereoBlock block(29), expected(29);
        ClapInstance reference(module);
        setAll(reference, kSet);
        EventList field;
        field.add(0, 4, 60.0);
        reference.params->flush(reference.plugin, field.list(), nullptr);
        reference.activate();
        if (!active) loaded.activate();
        block.process(loaded, EventList());
        expected.process(reference, EventList());
        for (int i = 0; i < 29; ++i) ASSERT_EQ(bitsOf(block.outL[i]), bitsOf(expected.outL[i])) << i;
        EXPECT_EQ(loaded.value(4), 60.0);
    }
}

struct BadState {
    const char* what;
    std::function<void(MemoryStream&)> spoil;
};

void putWord(MemoryStream& s, std::size_t at, uint32_t word) {
    for (int b = 0; b < 4; ++b) s.bytes[at + b] = static_cast<unsigned char>(word >> (8 * b));
}

const float kSome[6] = {0.25f, 0.75f, 0.125f, 0.9f, 1.0f, 0.3f};

const BadState kBadStates[] = {
    {"empty", [](MemoryStream& s) { s.bytes.clear(); }},
    {"one byte short", [](MemoryStream& s) { s.bytes.pop_back(); }},
    {"one byte long", [](MemoryStream& s) { s.bytes.push_back(0); }},
    {"twice as long", [](MemoryStream& s) { s.bytes.insert(s.bytes.end(), s.bytes.begin(), s.bytes.end()); }},
    {"another version", [](MemoryStream& s) { putWord(s, 4, 2); }},
    {"version 0", [](MemoryStream& s) { putWord(s, 4, 0); }},
    {"another tag", [](MemoryStream& s) { s.bytes[0] ^= 0x20; }},
    {"a pair more than there are", [](MemoryStream& s) { putWord(s, 12, 7); }},
    {"a symbol longer than the rest", [](MemoryStream& s) { s.bytes[16] = 200; }},
    {"garbage",
     [](MemoryStream& s) {
         for (std::size_t i = 0; i < s.bytes.size(); ++i) s.bytes[i] = i * 37 + 11;
     }},
    {"longer than a reader takes", [](MemoryStream& s) { s.bytes = testsupport::stateLongerThan(kMaxStateSize); }},
    {"the earlier layout, a byte short", [](MemoryStream& s) { s.bytes = clapFixedState(kSome), s.bytes.pop_back(); }},
    {"the earlier layout, a byte long", [](MemoryStream& s) { s.bytes = clapFixedState(kSome), s.bytes.push_back(0); }},
    {"the earlier layout, version 2", [](MemoryStream& s) { s.bytes = clapFixedState(kSome, 2); }},
    {"read error at the start", [](MemoryStream& s) { s.failAt = 0; }},
    {"read error inside", [](MemoryStream& s) { s.failAt = 20, s.chunk = 4; }},
    {"read error at the end", [](MemoryStream& s) { s.failAt = s.bytes.size(); }},
};

TEST_F(ClapState, RefusesAnythingButOneStateWithNoChange) {
    MemoryStream good;
    {
        ClapInstance other(module);
        setAll(other, kSet);
        ASSERT_TRUE(other.state->save(other.plugin, good.output()));
    }
    const std::vector<double> before = valuesOf(instance);
    for (const BadState& bad : kBadStates) {
        SCOPED_TRACE(bad.what);
        MemoryStream stream = good;
        bad.spoil(stream);
        EXPECT_FALSE(instance.state->load(instance.plugin, stream.input()));
        EXPECT_EQ(valuesOf(instance), before);
    }
    // The host heard of none of them.
    EXPECT_TRUE(instance.host.rescans.empty());
    EXPECT_EQ(instance.host.flushRequests.load(), 0);
    EXPECT_FALSE(instance.state->load(instance.plugin, nullptr));
    // The good one still loads.
    MemoryStream stream = good;
    EXPECT_TRUE(instance.state->load(instance.plugin, stream.input()));
    EXPECT_EQ(instance.value(4), 135.0);
}

// The states this module saved before it saved by symbol load as they did:
// the six values by position, then saved again by symbol.
TEST_F(ClapState, EarlierFixedStatesStillLoad) {
    const Normalised set = normalisedSet();
    for (std::size_t chunk : {SIZE_MAX, std::size_t{1}, std::size_t{5}}) {
        SCOPED_TRACE(chunk);
        ClapInstance loaded(module);
        MemoryStream stream = streamOf(clapFixedState(set.values));
        stream.chunk = chunk;
        ASSERT_TRUE(loaded.state->load(loaded.plugin, stream.input()));
        ClapInstance reference(module);
        setAll(reference, kSet);
        EXPECT_EQ(valuesOf(loaded), valuesOf(reference));
        MemoryStream again;
        ASSERT_TRUE(loaded.state->save(loaded.plugin, again.output()));
        EXPECT_EQ(again.bytes, symbolState(testsupport::kStateNoProgram, set.values));
    }
}

// A state that names a parameter this version does not have, or leaves one
// out, or holds a value that is no number: the others load, the left-out
// ones and the no-numbers at their defaults; a program it names is not kept.
TEST_F(ClapState, StatesOfOtherVersionsLoadWhatTheyName) {
    const double nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        StateBytes bytes;
        double expected[6];  // in the units; -1: the default
    };
    const Case cases[] = {
        {"a later parameter and one left out",
         symbolState(2, {{"width", 0.9f}, {"mid_gain", 0.25f}, {"out_level", 1.0f}, {"pan_field", 1.0f}}),
         {-1, 0.5, -1, -1, 180.0, 2.0}},
        {"no pairs at all",
         symbolState(testsupport::kStateNoProgram, std::vector<std::pair<std::string, float>>{}),
         {-1, -1, -1, -1, -1, -1}},
        {"no numbers",
         symbolState(1,
                     {{"swap", 1.0f}, {"side_gain", static_cast<float>(nan)}, {"out_level", static_cast<float>(inf)}}),
         {1.0, -1, -1, -1, -1, -1}},
        {"no numbers, in the earlier layout",
         clapFixedState({0.25f, 0.75f, static_cast<float>(nan), 0.9f, 1.0f, static_cast<float>(-inf)}),
         {0.25, 1.5, -1, 0.9f, 180.0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClapInstance loaded(module);
        setAll(loaded, kSet);
        MemoryStream stream = streamOf(c.bytes);
        ASSERT_TRUE(loaded.state->load(loaded.plugin, stream.input()));
        for (int32_t i = 0; i < 6; ++i) {
            const double expected = c.expected[i] == -1 ? unitValue(i, parameterDefault(i)) : c.expected[i];
            EXPECT_EQ(loaded.value(static_cast<ClapId>(i)), expected) << i;
        }
    }
}

// A state whose values lie beyond the range loads held to the range's ends.
TEST_F(ClapState, LoadHoldsValuesToTheRange) {
    const float outside[] = {1.5f, -0.5f, 3e38f, -1e-30f, 1.0000001f, 2.0f};
    const std::vector<double> expected = {1.0, 0.0, 2.0, 0.0, 180.0, 2.0};
    for (const StateBytes& bytes : {symbolState(testsupport::kStateNoProgram, outside), clapFixedState(outside)}) {
        MemoryStream stream = streamOf(bytes);
        ASSERT_TRUE(instance.state->load(instance.plugin, stream.input()));
        EXPECT_EQ(valuesOf(instance), expected);
    }
}

struct WriteCase {
    const char* what;
    std::size_t chunk, failAt, stallAt;
    bool saved;
};

// Streams that fail (-1), take nothing (0) or take a few bytes a call.
std::vector<WriteCase> writeCases() {
    const std::size_t last = savedSize() - 1;
    return {
        {"an error at once", 2, 0, SIZE_MAX, false},
        {"an error inside", 2, 5, SIZE_MAX, false},
        {"an error before the last byte", 2, last, SIZE_MAX, false},
        {"nothing taken at once", SIZE_MAX, SIZE_MAX, 0, false},
        {"nothing taken after a few short writes", 2, SIZE_MAX, 5, false},
        {"nothing taken before the last byte", 7, SIZE_MAX, last, false},
        {"a byte a call", 1, SIZE_MAX, SIZE_MAX, true},
        {"three bytes a call", 3, SIZE_MAX, SIZE_MAX, true},
        {"the whole state at once", SIZE_MAX, SIZE_MAX, SIZE_MAX, true},
    };
}

// The save gives up at the first write that moves nothing: never a second
// call after one that took no byte.
TEST_F(ClapState, SaveEndsWithItsStreamAtTheFirstWriteThatMovesNothing) {
    for (const WriteCase& c : writeCases()) {
        SCOPED_TRACE(c.what);
        MemoryStream stream;
        stream.chunk = c.chunk, stream.failAt = c.failAt, stream.stallAt = c.stallAt;
        EXPECT_EQ(instance.state->save(instance.plugin, stream.output()), c.saved);
        // Every call but the last moved a byte or more.
        EXPECT_LE(stream.writes, stream.bytes.size() + 1);
        if (c.saved) {
            EXPECT_EQ(stream.bytes.size(), savedSize());
        }
    }
    EXPECT_FALSE(instance.state->save(instance.plugin, nullptr));
}

}  // namespace
