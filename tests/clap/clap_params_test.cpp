// Parameter values and texts: the VST module's display texts for the same
// values, read back by text_to_value, and values set by events and flush.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "engine/parameter_units.h"
#include "tests/clap/clap_test_host.h"
#include "tests/support/plugin_host.h"

namespace {

// Normalised values over the range and its edges: the smallest, thirds, the
// factory values, the float below 1.
const float kValues[] = {0.0f,       1e-30f, 0.001f, 0.1f, 1.0f / 3.0f, 0.25f, 0.5f,
                         0.5000001f, 0.707f, 0.75f,  0.9f, 0.99999994f, 1.0f};

std::string vstDisplay(AEffect* e, int32_t index, float v) {
    e->setParameter(e, index, v);
    return TestHost::text(e, effGetParamDisplay, index);
}

class ClapParams : public testing::Test {
protected:
    ClapModule module;
    ClapInstance instance{module};
    TestHost vst;
    AEffect* e = vst.create();
};

TEST_F(ClapParams, ValueTextsAreTheVstDisplayTexts) {
    for (int32_t i = 0; i < 6; ++i) {
        for (float v : kValues) {
            SCOPED_TRACE(testing::Message() << "index " << i << " value " << v);
            EXPECT_EQ(instance.text(i, unitValue(i, v)), vstDisplay(e, i, v));
        }
    }
    char text[16] = "unchanged";
    EXPECT_FALSE(instance.params->valueToText(instance.plugin, 6, 0.5, text, sizeof text));
    EXPECT_STREQ(text, "unchanged");
    // A short buffer gets the start of the text, terminated.
    ASSERT_TRUE(instance.params->valueToText(instance.plugin, 4, 90.0, text, 4));
    EXPECT_STREQ(text, "90.");
}

TEST_F(ClapParams, TextsReadBackToValuesShowingThem) {
    for (int32_t i = 0; i < 6; ++i) {
        for (float v : kValues) {
            const std::string text = instance.text(i, unitValue(i, v));
            SCOPED_TRACE(testing::Message() << "index " << i << " text " << text);
            double back = -1.0;
            ASSERT_TRUE(instance.params->textToValue(instance.plugin, i, text.c_str(), &back));
            EXPECT_EQ(instance.text(i, back), text);
        }
    }
}

struct TypedCase {
    int32_t index;
    const char* text;
    bool read;
    double value;  // when read and not -1: the exact value in the unit
};

// Typed texts: with the unit or without, the ends of the ranges and beyond
// them (held at the end, as in every format), no number. A shown text reads
// back to a value that shows it (-1: checked by its text).
const TypedCase kTyped[] = {
    {0, "0", true, 0.0},        {0, "1", true, 1.0},     {0, "1.5", true, 1.0},       {1, "-oo", true, 0.0},
    {1, "-oo dB", true, 0.0},   {1, "0 dB", true, -1},   {1, "6.020599dB", true, -1}, {1, "6.0206 dB", true, 2.0},
    {1, "+7 dB", true, 2.0},    {2, "-inf", true, 0.0},  {3, "0.5 pan", true, 0.5},   {4, "180", true, 180.0},
    {4, "90 degree", true, -1}, {4, "90 deg", true, -1}, {4, "90\xC2\xB0", true, -1}, {4, "45", true, 45.0},
    {4, "44", true, 45.0},      {5, "", false, 0},       {5, "loud", false, 0},       {5, "0x1p-1", false, 0},
    {5, "nan", false, 0},       {6, "0", false, 0},
};

TEST_F(ClapParams, TypedTexts) {
    for (const TypedCase& c : kTyped) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " text \"" << c.text << "\"");
        double value = -12345.0;
        EXPECT_EQ(instance.params->textToValue(instance.plugin, c.index, c.text, &value), c.read);
        if (!c.read) {
            EXPECT_EQ(value, -12345.0);
        } else if (c.value != -1) {
            EXPECT_EQ(value, c.value);
        } else {
            // The number typed is the number shown.
            EXPECT_EQ(std::stod(instance.text(c.index, value)), std::stod(c.text));
        }
    }
    double value = 0.0;
    ASSERT_TRUE(instance.params->textToValue(instance.plugin, 1, "0 dB", &value));
    EXPECT_EQ(instance.text(1, value), "0.000000");
}

TEST_F(ClapParams, FlushAppliesValuesWithoutAudio) {
    EventList events;
    const double set[] = {0.3, 0.25, 1.5, 0.8, 135.0, 0.5};
    for (ClapId i = 0; i < 6; ++i) events.add(0, i, set[i]);
    events.add(0, 9, 1.0);  // no such parameter
    instance.params->flush(instance.plugin, events.list(), nullptr);
    for (ClapId i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // What the setter stores, in the unit, to the last bit.
        EXPECT_EQ(instance.value(i), static_cast<double>(unitValue(i, normalisedValue(i, static_cast<float>(set[i])))));
    }
    instance.activate();
    EventList more;
    more.add(0, 1, 2.0);
    instance.params->flush(instance.plugin, more.list(), nullptr);
    EXPECT_EQ(instance.value(1), 2.0);
}

// Values a host sends that lie outside the parameter's range, or are no
// number at all: held to the range's ends, or the parameter left as it was.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct HostValue {
    const char* what;
    ClapId id;
    double sent;
    double held;  // in the unit; NaN: the value before
};

const HostValue kHostValues[] = {
    {"NaN level", 5, kNaN, kNaN},
    {"negative NaN gain", 1, -kNaN, kNaN},
    {"infinite level", 5, kInfinity, kNaN},
    {"minus infinite field", 4, -kInfinity, kNaN},
    {"1e300 level", 5, 1e300, 2.0},
    {"-1e39 level", 5, -1e39, 0.0},
    {"1e39 field", 4, 1e39, 180.0},
    {"-1e300 field", 4, -1e300, 45.0},
    {"field below its range", 4, 30.0, 45.0},
    {"swap above its range", 0, 1.5, 1.0},
    {"pan below its range", 3, -0.25, 0.0},
    {"side gain above its range", 2, 2.5, 2.0},
    {"the largest float and more", 2, 3.5e38, 2.0},
    {"within the range", 4, 90.0, 90.0},
};

enum class Path {
    Process,
    FlushActive,
    FlushInactive
};

TEST_F(ClapParams, HostValuesAreHeldToTheRangeAndNonNumbersIgnored) {
    const double start[] = {0.3, 0.25, 1.5, 0.8, 135.0, 0.5};
    for (Path path : {Path::Process, Path::FlushActive, Path::FlushInactive}) {
        for (const HostValue& c : kHostValues) {
            SCOPED_TRACE(testing::Message() << c.what
                                            << (path == Path::Process       ? " in process"
                                                : path == Path::FlushActive ? " in flush, active"
                                                                            : " in flush, inactive"));
            ClapInstance host(module);
            EventList set;
            for (ClapId i = 0; i < 6; ++i) set.add(0, i, start[i]);
            host.params->flush(host.plugin, set.list(), nullptr);
            double before[6];
            for (ClapId i = 0; i < 6; ++i) before[i] = host.value(i);
            if (path != Path::FlushInactive) host.activate();
            EventList events;
            events.add(3, c.id, c.sent);
            StereoBlock block(16);
            if (path == Path::Process) {
                block.process(host, events);
                int notFinite = 0;
                for (uint32_t f = 0; f < 16; ++f)
                    notFinite += !std::isfinite(block.outL[f]) + !std::isfinite(block.outR[f]);
                EXPECT_EQ(notFinite, 0);
            } else {
                host.params->flush(host.plugin, events.list(), nullptr);
            }
            for (ClapId i = 0; i < 6; ++i) {
                const double expected = i == c.id && !std::isnan(c.held) ? c.held : before[i];
                EXPECT_EQ(host.value(i), expected) << i;
            }
            // What is saved loads, into a fresh instance, to the same values.
            MemoryStream stream;
            EXPECT_TRUE(host.state->save(host.plugin, stream.output()));
            ClapInstance fresh(module);
            const bool loaded = fresh.state->load(fresh.plugin, stream.input());
            EXPECT_TRUE(loaded);
            for (ClapId i = 0; loaded && i < 6; ++i) EXPECT_EQ(fresh.value(i), host.value(i)) << i;
        }
    }
}

}  // namespace
