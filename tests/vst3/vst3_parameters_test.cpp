// The controller's six parameters: their info, the value texts for any
// value, the values for typed texts, and the normalised values as VST 2.4
// hosts have them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>

#include "engine/parameter_ids.h"
#include "tests/vst3/vst3_instance.h"

namespace vst3test {
namespace {

// Checks the edit controller's side of the parameters: their descriptions, the conversion between
// values and texts both ways, and the storing of values. Each test makes its own instance and
// talks only to its controller, so no audio is processed. Conversions take the value or text as an
// argument and do not depend on the stored value, while setting and getting work on the stored
// one. Indexes and ids run from 0, with one further parameter after the engine's own, so
// kNumParams + 1 serves throughout as the first that must be refused.
class Vst3Parameters : public Vst3Test {};

TEST_F(Vst3Parameters, SixAutomatableParametersWithNamesUnitsAndInitDefaults) {
    Instance instance(createComponent());
    IEditController* e = instance.controller;
    // The six, then the program parameter.
    ASSERT_EQ(e->vtbl->getParameterCount(e), kNumParams + 1);
    struct Expected {
        const char* title;
        const char* units;
        double init;
    };
    // The pan field's default is a float third widened to double, about 0.33333334. The
    // comparisons below are exact, so writing 1.0 / 3 here would fail.
    const Expected expected[] = {{"SWAP", "SWAP", 0.0}, {"Mid Gain", "dB", 0.5},          {"SideGain", "dB", 0.5},
                                 {"Pan", "pan", 0.5},   {"PanField", "degree", 1.0f / 3}, {"OutLevel", "dB", 0.5}};
    for (int32_t i = 0; i < kNumParams; ++i) {
        ParameterInfo info{};
        ASSERT_EQ(e->vtbl->getParameterInfo(e, i, info), kResultOk);
        EXPECT_EQ(info.id, static_cast<ParamID>(i));
        EXPECT_EQ(narrow(info.title), expected[i].title);
        EXPECT_EQ(narrow(info.shortTitle), expected[i].title);
        EXPECT_EQ(narrow(info.units), expected[i].units);
        // A step count of 0 marks a continuous parameter, and this holds for SWAP too, which is
        // not offered as a switch.
        EXPECT_EQ(info.stepCount, 0);
        EXPECT_EQ(info.defaultNormalizedValue, expected[i].init);
        EXPECT_EQ(info.unitId, 0);
        EXPECT_EQ(info.flags, kCanAutomate);
        EXPECT_EQ(e->vtbl->getParamNormalized(e, info.id), expected[i].init);
    }
    ParameterInfo info{};
    // Index kNumParams still belongs to the program parameter, so the first index past the end is
    // one higher.
    EXPECT_NE(e->vtbl->getParameterInfo(e, kNumParams + 1, info), kResultOk);
    EXPECT_NE(e->vtbl->getParameterInfo(e, -1, info), kResultOk);
}

TEST_F(Vst3Parameters, ValueTextsAreTheEnginesForTheValue) {
    Instance instance(createComponent());
    IEditController* e = instance.controller;
    struct Case {
        ParamID id;
        double value;
        const char* text;
    };
    // The gains read as 20 log10(2v): 0.25 gives -6.02059, and 1.5 gives 9.542425, so a value
    // above 1 is not held back here. The field reads as 45 + 135v degrees, so a third gives 90.
    // The texts fill at most eight characters and are cut, not rounded: -6.020599 becomes
    // -6.02059.
    const Case cases[] = {
        {kSwap, 0.0, "0.000000"},     {kSwap, 0.3, "0.300000"},     {kMidGain, 0.5, "0.000000"},
        {kMidGain, 0.25, "-6.02059"}, {kSideGain, 1.0, "6.020599"}, {kPan, 0.5, "0.500000"},
        {kPanField, 1.0, "180.0000"}, {kPanField, 0.0, "45.00000"}, {kPanField, 1.0 / 3, "90.00000"},
        {kOutLevel, 0.0, "-oo"},      {kOutLevel, 1.0, "6.020599"}, {kOutLevel, 1.5, "9.542425"},
    };
    for (const Case& c : cases) {
        String128 text;
        ASSERT_EQ(e->vtbl->getParamStringByValue(e, c.id, c.value, text), kResultOk);
        EXPECT_EQ(narrow(text), c.text) << c.id << " " << c.value;
    }
    String128 text;
    EXPECT_NE(e->vtbl->getParamStringByValue(e, kNumParams + 1, 0.5, text), kResultOk);
    // The text is for the value asked about, not the current one.
    EXPECT_EQ(e->vtbl->getParamNormalized(e, kOutLevel), 0.5);
}

TEST_F(Vst3Parameters, TypedTextsGiveTheirValues) {
    Instance instance(createComponent());
    IEditController* e = instance.controller;
    struct Case {
        ParamID id;
        const char* text;
        double value;
    };
    // A text may have spaces around it, a plus sign and the parameter's own unit, and a gain also
    // takes -oo for silence. Numbers are read in the displayed unit, so 90 for the field means (90
    // - 45) / 135, a third.
    const Case cases[] = {
        {kSwap, "0.25", 0.25f},       {kSwap, " 1 ", 1.0f},           {kPan, "0.75 pan", 0.75f},
        {kMidGain, "0", 0.5f},        {kMidGain, "-oo", 0.0},         {kSideGain, "6.0206 dB", 1.0},
        {kOutLevel, "-oo dB", 0.0},   {kPanField, "90", 1.0f / 3.0f}, {kPanField, "180 degree", 1.0f},
        {kPanField, "45.00000", 0.0}, {kOutLevel, "+0", 0.5f},
    };
    for (const Case& c : cases) {
        // The start value of -1 lies outside the normalised range, so a call that reported success
        // without writing would be caught.
        ParamValue value = -1.0;
        ASSERT_EQ(e->vtbl->getParamValueByString(e, c.id, wide(c.text).data(), value), kResultOk) << c.text;
        EXPECT_NEAR(value, c.value, 1e-6) << c.text;
    }
    // Beyond the range: held at its end, as every format holds it.
    for (const Case& c : {Case{kSideGain, "6.0206 dB", 1.0}, Case{kOutLevel, "+12 dB", 1.0}, Case{kSwap, "1.5", 1.0},
                          Case{kPan, "-0.5", 0.0}, Case{kPanField, "44", 0.0}, Case{kPanField, "200 deg", 1.0}}) {
        ParamValue value = -1.0;
        ASSERT_EQ(e->vtbl->getParamValueByString(e, c.id, wide(c.text).data(), value), kResultOk) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    // The field's text gives back the factory value exactly.
    ParamValue field = 0.0;
    ASSERT_EQ(e->vtbl->getParamValueByString(e, kPanField, wide("90").data(), field), kResultOk);
    // The bit pattern is that of the float 1.0f / 3, so typing 90 restores the default without
    // even a last-bit difference.
    EXPECT_EQ(std::bit_cast<uint32_t>(static_cast<float>(field)), 0x3EAAAAABu);

    // Refused are an empty text, a text with no number, trailing letters that are no unit, -oo
    // where there is no gain, nan, a number too large to hold, an unknown id and another
    // parameter's unit. In each case the output keeps its -1.
    const Case refused[] = {
        {kSwap, "", 0},       {kSwap, "abc", 0},       {kSwap, "0.5x", 0},         {kPan, "-oo", 0},
        {kMidGain, "nan", 0}, {kOutLevel, "1e999", 0}, {kNumParams + 1, "0.5", 0}, {kPanField, "90 dB", 0}};
    for (const Case& c : refused) {
        ParamValue value = -1.0;
        EXPECT_NE(e->vtbl->getParamValueByString(e, c.id, wide(c.text).data(), value), kResultOk) << c.text;
        EXPECT_EQ(value, -1.0) << c.text;
    }
}

// Every text the controller writes reads back as a value whose text is the same.
TEST_F(Vst3Parameters, TextsReadBackToTheSameText) {
    Instance instance(createComponent());
    IEditController* e = instance.controller;
    for (int32_t id = 0; id < kNumParams; ++id) {
        // For the gains, 0.0 produces -oo, so the round trip covers that text as well as the
        // numbers. Texts are compared and not values, because a text of eight characters cannot
        // carry all of a value's digits.
        for (double v : {0.0, 0.1, 0.25, 1.0 / 3, 0.5, 0.77, 1.0}) {
            String128 text, again;
            ASSERT_EQ(e->vtbl->getParamStringByValue(e, id, v, text), kResultOk);
            ParamValue read = -1.0;
            ASSERT_EQ(e->vtbl->getParamValueByString(e, id, text, read), kResultOk) << narrow(text);
            ASSERT_EQ(e->vtbl->getParamStringByValue(e, id, read, again), kResultOk);
            EXPECT_EQ(narrow(again), narrow(text)) << id << " " << v;
        }
    }
}

TEST_F(Vst3Parameters, NormalisedValuesAreTheVst2ValuesUnchanged) {
    Instance instance(createComponent());
    IEditController* e = instance.controller;
    for (double v : {0.0, 0.125, 0.707, 1.0}) {
        // Plain and normalised values are the same number here: decibels and degrees appear only
        // in the texts. The conversion also keeps the full double.
        EXPECT_EQ(e->vtbl->normalizedParamToPlain(e, kMidGain, v), v);
        EXPECT_EQ(e->vtbl->plainParamToNormalized(e, kMidGain, v), v);
    }
    ASSERT_EQ(e->vtbl->setParamNormalized(e, kSideGain, 0.707), kResultOk);
    // The controller stores a float, so 0.707 comes back as the nearest float widened to double,
    // which differs slightly from the 0.707 passed in.
    EXPECT_EQ(e->vtbl->getParamNormalized(e, kSideGain), static_cast<double>(0.707f));
    EXPECT_NE(e->vtbl->setParamNormalized(e, kNumParams + 1, 0.5), kResultOk);
    // Reading an unknown id has no way to report failure, so it gives 0.
    EXPECT_EQ(e->vtbl->getParamNormalized(e, kNumParams + 1), 0.0);
}

}  // namespace
}  // namespace vst3test
