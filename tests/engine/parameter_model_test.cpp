// The parameter table and the factory programs as data, and the parameter
// set made from the defaults.
#include "engine/parameter_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/stereo_parameters.h"
#include "tests/support/float_bits.h"

namespace {

TEST(ParameterModel, SymbolsFindTheirRows) {
    // In index order: a symbol's place here is the index the lookup must return.
    const char* symbols[] = {"swap", "mid_gain", "side_gain", "pan", "pan_field", "out_level"};
    for (int32_t i = 0; i < kNumParams; ++i) {
        EXPECT_STREQ(parameterRow(i).symbol, symbols[i]);
        EXPECT_EQ(parameterOfSymbol(symbols[i], std::strlen(symbols[i])), i);
        EXPECT_LE(std::strlen(parameterRow(i).name), 8u);
        EXPECT_LE(std::strlen(parameterRow(i).label), 8u);
    }
    EXPECT_EQ(parameterOfSymbol("pan_fieldx", 9), kPanField) << "the length given, not the terminator";
    // Two characters give "pa": the beginning of a symbol is no match.
    EXPECT_EQ(parameterOfSymbol("pan", 2), -1);
    EXPECT_EQ(parameterOfSymbol("width", 5), -1);
    EXPECT_EQ(parameterOfSymbol(nullptr, 0), -1);
}

TEST(ParameterModel, FactoryPrograms) {
    const char* names[] = {"Init", "L+R", "L-R", "LR Swap"};
    // One row per program, columns in index order. The fifth is the pan field: 1/3 in Init stands
    // for 90 degrees, 0 in the others for 45.
    const float values[][kNumParams] = {{0.0f, 0.5f, 0.5f, 0.5f, 1.0f / 3.0f, 0.5f},
                                        {0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f},
                                        {0.0f, 0.0f, 0.707f, 0.5f, 0.0f, 0.5f},
                                        {1.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f}};
    // Must hold before the loop, since names and values have four rows and a larger k would run
    // past them.
    ASSERT_EQ(kNumPrograms, 4);
    for (int32_t k = 0; k < kNumPrograms; ++k) {
        EXPECT_STREQ(kFactoryPrograms[k].name, names[k]);
        for (int32_t i = 0; i < kNumParams; ++i)
            EXPECT_EQ(bitsOf(kFactoryPrograms[k].values[i]), bitsOf(values[k][i])) << k << " " << i;
    }
    for (int32_t i = 0; i < kNumParams; ++i) EXPECT_EQ(parameterDefault(i), values[0][i]);
}

// The set made at Init holds what the VST 2.4 instance holds after its
// construction selected programs 1, 2, 3 and 0, every field to the bit.
TEST(ParameterModel, InitialParametersAreTheInstancesAfterConstruction) {
    StereoParameters constructed;
    WideonProgram record;
    // One object goes through all four programs, so a field derived under program 3 and not
    // renewed by program 0 could show up as a difference.
    for (int32_t k : {1, 2, 3, 0})
        for (int32_t i = 0; i < kNumParams; ++i) applyParameter(constructed, record, i, kFactoryPrograms[k].values[i]);
    const StereoParameters init = initialParameters();
    // A field left out of this list is not compared; one added to StereoParameters needs its
    // pointer here.
    const RelaxedFloat StereoParameters::*fields[] = {
        &StereoParameters::swapAmount,   &StereoParameters::midGain,  &StereoParameters::sideGain,
        &StereoParameters::pan,          &StereoParameters::panField, &StereoParameters::fieldDegrees,
        &StereoParameters::fieldRadians, &StereoParameters::rotCos,   &StereoParameters::rotSin,
        &StereoParameters::outLevel,     &StereoParameters::outGain};
    for (auto field : fields) EXPECT_EQ(bitsOf(init.*field), bitsOf(constructed.*field));
    // 45 + 135 / 3 = 90 degrees, and the level of 0.5 doubles to a gain of 1.
    EXPECT_EQ(init.fieldDegrees, 90.0f);
    EXPECT_EQ(init.outGain, 1.0f);
}

TEST(ParameterModel, ClampToRange) {
    EXPECT_EQ(clampToRange(kSwap, -1.0f), 0.0f);
    EXPECT_EQ(clampToRange(kSwap, 2.0f), 1.0f);
    EXPECT_EQ(clampToRange(kPan, 0.25f), 0.25f);
    // The clamp passes a NaN on, so code that must not keep one has to test for it separately.
    EXPECT_TRUE(std::isnan(clampToRange(kPan, NAN)));
}

}  // namespace
