// The value texts both ways as functions of the parameter table: any value's
// text with no parameter set made for it, and the one reader every format
// calls for a typed or shown text.
#include "engine/value_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "engine/host_text.h"
#include "engine/parameter_model.h"
#include "engine/parameter_texts.h"
#include "engine/stereo_parameters.h"
#include "tests/support/float_bits.h"

namespace {

std::string textOf(int32_t index, float v) {
    char text[kParameterTextLen + 1] = {};
    EXPECT_TRUE(valueText(index, v, text));
    return text;
}

// The text the VST 2.4 instance shows, made from the setter's own fields.
std::string setterText(int32_t index, float v) {
    StereoParameters p;
    applyParameter(p, index, v);
    char text[kParameterTextLen + 1] = {};
    switch (index) {
        case kSwap: float2string(p.swapAmount, text, kParameterTextLen); break;
        case kMidGain: dB2string(2.0f * p.midGain, text, kParameterTextLen); break;
        case kSideGain: dB2string(2.0f * p.sideGain, text, kParameterTextLen); break;
        case kPan: float2string(p.pan, text, kParameterTextLen); break;
        case kPanField: float2string(p.fieldDegrees, text, kParameterTextLen); break;
        case kOutLevel: dB2string(p.outGain, text, kParameterTextLen); break;
    }
    return text;
}

// 1,001 even steps from 0 to 1 and a spread of bit patterns below 1.
std::vector<float> valuesInRange(uint32_t stride) {
    std::vector<float> values;
    for (int k = 0; k <= 1000; ++k) values.push_back(static_cast<float>(k) / 1000.0f);
    for (uint32_t bits = 1; bits < bitsOf(1.0f); bits += stride) values.push_back(std::bit_cast<float>(bits));
    return values;
}

TEST(ValueText, IsTheTextOfTheSettersFields) {
    std::vector<float> values = valuesInRange(65537);
    for (float v : {1.5f, 2.0f, -0.5f, 1e-30f, 3e7f}) values.push_back(v);
    for (int32_t i = 0; i < kNumParams; ++i)
        for (float v : values) ASSERT_EQ(textOf(i, v), setterText(i, v)) << i << " " << v;
    char text[kParameterTextLen + 1] = "kept";
    EXPECT_FALSE(valueText(kNumParams, 0.5f, text));
    EXPECT_FALSE(valueText(-1, 0.5f, text));
    EXPECT_STREQ(text, "kept");
}

// Every text the parameters show reads back to a value that shows it,
// among them the field's texts one format once read a step beside.
TEST(ValueText, EveryShownTextReadsBackToAValueShowingIt) {
    std::vector<float> values = valuesInRange(1048583);
    for (float degrees : {45.94499f, 47.15999f}) values.push_back(normalisedValue(kPanField, degrees));
    values.push_back(0.49999997f);  // "-0.00000": a level just below 0 dB
    for (int32_t i = 0; i < kNumParams; ++i) {
        for (float v : values) {
            const std::string shown = textOf(i, v);
            float read = -1.0f;
            ASSERT_TRUE(readValueText(i, shown.c_str(), read)) << i << " " << shown;
            ASSERT_EQ(textOf(i, read), shown) << i << " " << v << " read as " << read;
        }
    }
    for (const char* shown : {"45.94499", "47.15999"}) {
        float read = -1.0f;
        ASSERT_TRUE(readValueText(kPanField, shown, read));
        EXPECT_EQ(textOf(kPanField, read), shown);
    }
}

struct TypedCase {
    int32_t index;
    const char* text;
    float value;
};

// A typed quantity in the unit is the value nearest it by the unit's formula;
// beyond the range it is the range's end.
TEST(ValueText, TypedQuantitiesInTheUnit) {
    const float minus6dB = static_cast<float>(0.5 * std::pow(10.0, -6.0 / 20.0));
    EXPECT_EQ(bitsOf(minus6dB), bitsOf(0.2505936f));
    const TypedCase cases[] = {
        {kMidGain, "-6 dB", minus6dB},
        {kMidGain, "-6", minus6dB},
        {kMidGain, "-6dB", minus6dB},
        {kSideGain, " -6 DB ", minus6dB},
        {kOutLevel, "0 dB", 0.5f},
        {kOutLevel, "+0", 0.5f},
        {kMidGain, "-oo", 0.0f},
        {kOutLevel, "-oo dB", 0.0f},
        {kSideGain, "-inf", 0.0f},
        {kPanField, "90 deg", 1.0f / 3.0f},
        {kPanField, "90\xC2\xB0", 1.0f / 3.0f},
        {kPanField, "90 degrees", 1.0f / 3.0f},
        {kPanField, "90 degree", 1.0f / 3.0f},
        {kPanField, "90", 1.0f / 3.0f},
        {kPanField, "45", 0.0f},
        {kPanField, "180deg", 1.0f},
        {kSwap, "0.25", 0.25f},
        {kSwap, "1 swap", 1.0f},
        {kPan, "0.5 pan", 0.5f},
        // Beyond the range: its end.
        {kMidGain, "6.0206 dB", 1.0f},
        {kOutLevel, "100", 1.0f},
        {kPanField, "315 deg", 1.0f},
        {kPanField, "10", 0.0f},
        {kSwap, "1.5", 1.0f},
        {kPan, "-0.5", 0.0f},
        {kSwap, "1e30", 1.0f},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.text);
        float read = -1.0f;
        ASSERT_TRUE(readValueText(c.index, c.text, read));
        EXPECT_EQ(bitsOf(read), bitsOf(c.value)) << read;
    }
}

TEST(ValueText, RefusesWhatIsNoQuantityInTheUnit) {
    const TypedCase cases[] = {
        {kMidGain, "", 0},       {kMidGain, "abc", 0}, {kMidGain, "nan", 0},    {kMidGain, "inf dB", 0},
        {kSwap, "1e999", 0},     {kSwap, "-oo", 0},    {kSwap, "6 dB", 0},      {kPanField, "90 dB", 0},
        {kMidGain, "-6 deg", 0}, {kPan, "0.5x", 0},    {kMidGain, "- 6 dB", 0}, {kMidGain, "++6", 0},
        {kNumParams, "0.5", 0},  {-1, "0.5", 0},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.text);
        float read = 0.75f;
        EXPECT_FALSE(readValueText(c.index, c.text, read));
        EXPECT_EQ(read, 0.75f);
    }
    float read = 0.75f;
    EXPECT_FALSE(readValueText(kSwap, nullptr, read));
}

// No float is nearer the typed level than the one read: neither neighbour
// gives a level closer to it.
TEST(ValueText, ATypedLevelIsTheNearestValue) {
    for (double dB = -60.0; dB < 6.0; dB += 0.37) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f dB", dB);
        float read = -1.0f;
        ASSERT_TRUE(readValueText(kMidGain, text, read)) << text;
        const auto error = [&](float v) { return std::fabs(20.0 * std::log10(2.0 * v) - std::strtod(text, nullptr)); };
        EXPECT_LE(error(read), error(std::nextafter(read, 0.0f))) << text;
        EXPECT_LE(error(read), error(std::nextafter(read, 1.0f))) << text;
    }
}

}  // namespace
