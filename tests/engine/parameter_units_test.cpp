// The quantities in users' units: the setter's own factor and degrees, the
// way back exact for every factory value, and how close degrees come back.
#include "engine/parameter_units.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "engine/parameter_ids.h"
#include "engine/stereo_parameters.h"
#include "engine/wideon_program.h"
#include "tests/support/float_bits.h"

namespace {

// What the setter derives for v: the quantity each value text is made from.
float setterQuantity(int32_t index, float v) {
    StereoParameters p;
    WideonProgram record;
    applyParameter(p, record, index, v);
    switch (index) {
        case kMidGain: return 2.0f * p.midGain;
        case kSideGain: return 2.0f * p.sideGain;
        case kPanField: return p.fieldDegrees;
        case kOutLevel: return p.outGain;
        default: return readParameter(p, index);
    }
}

TEST(ParameterUnits, EachIndexHasTheUnitItsTextIsReadIn) {
    const ParameterUnit expected[] = {ParameterUnit::Plain, ParameterUnit::Factor,  ParameterUnit::Factor,
                                      ParameterUnit::Plain, ParameterUnit::Degrees, ParameterUnit::Factor};
    for (int32_t i = 0; i < kNumParams; ++i) EXPECT_EQ(parameterUnit(i), expected[i]) << i;
    EXPECT_EQ(parameterUnit(-1), ParameterUnit::Plain);
    EXPECT_EQ(parameterUnit(kNumParams), ParameterUnit::Plain);
    EXPECT_EQ(bitsOf(unitValue(kNumParams, 0.3f)), bitsOf(0.3f));
    EXPECT_EQ(bitsOf(normalisedValue(-1, 7.0f)), bitsOf(7.0f));
}

// The quantity is the setter's, to the bit: a table of values and a spread
// of 65,000 floats from 0 to 1, where a double-precision sum would round
// differently now and then.
TEST(ParameterUnits, QuantitiesAreTheSettersOwn) {
    std::vector<float> values = {0.0f, 0.25f, 1.0f / 3.0f, 0.5f, 0.707f, 0.8f, 1.0f, 1.5f, 2.0f, -0.1f, 1e-3f};
    for (uint32_t bits = 0; bits <= bitsOf(1.0f); bits += 16411) values.push_back(std::bit_cast<float>(bits));
    for (int32_t i = 0; i < kNumParams; ++i)
        for (float v : values) ASSERT_EQ(bitsOf(unitValue(i, v)), bitsOf(setterQuantity(i, v))) << i << " " << v;
    EXPECT_EQ(unitValue(kPanField, 0.0f), 45.0f);
    EXPECT_EQ(unitValue(kPanField, 1.0f / 3.0f), 90.0f);
    EXPECT_EQ(unitValue(kPanField, 1.0f), 180.0f);
    EXPECT_EQ(unitValue(kMidGain, 0.5f), 1.0f);
    EXPECT_EQ(unitValue(kOutLevel, 1.0f), 2.0f);
}

// A host stores the quantity: every factory value and its scale points come
// back to the very float the VST parameter receives.
TEST(ParameterUnits, FactoryValuesComeBackToTheBit) {
    for (int32_t k = 0; k < kNumPrograms; ++k) {
        WideonProgram program;
        program.restoreFactory(k);
        for (int32_t i = 0; i < kNumParams; ++i) {
            const float v = program.value(i);
            EXPECT_EQ(bitsOf(normalisedValue(i, unitValue(i, v))), bitsOf(v)) << "program " << k << " index " << i;
        }
    }
    EXPECT_EQ(bitsOf(normalisedValue(kPanField, 90.0f)), 0x3EAAAAABu);
    EXPECT_EQ(bitsOf(normalisedValue(kSideGain, 1.414f)), 0x3F34FDF4u);
    EXPECT_EQ(normalisedValue(kPanField, 45.0f), 0.0f);
    EXPECT_EQ(normalisedValue(kPanField, 180.0f), 1.0f);
}

// Factors halve and double exactly in both directions.
TEST(ParameterUnits, FactorsGoBothWaysExactly) {
    const float factors[] = {0.0f, 1e-30f, 0.1f, 0.3f, 1.0f, 1.414f, 1.9999999f, 2.0f, 3.0f, -0.5f, 1e30f};
    for (float x : factors) {
        EXPECT_EQ(bitsOf(unitValue(kMidGain, normalisedValue(kMidGain, x))), bitsOf(x)) << x;
        EXPECT_EQ(bitsOf(normalisedValue(kOutLevel, unitValue(kOutLevel, x))), bitsOf(x)) << x;
    }
}

// Every float from 45 to 180 degrees: the value found for it gives back those
// degrees wherever any value can; elsewhere the degrees of the values on
// either side straddle d, and the one found is a step beside it.
TEST(ParameterUnits, EveryDegreeComesBackWhereverAValueGivesIt) {
    int64_t count = 0, off = 0;
    for (float d = 45.0f; d <= 180.0f; d = std::nextafter(d, 1000.0f)) {
        const float v = normalisedValue(kPanField, d);
        const float back = unitValue(kPanField, v);
        ++count;
        if (back == d) continue;
        ++off;
        ASSERT_TRUE(back == std::nextafter(d, 0.0f) || back == std::nextafter(d, 1000.0f)) << d << " gave " << back;
        // The degrees rise with the value, so no other value gives d.
        const float below = unitValue(kPanField, std::nextafter(v, -1.0f));
        const float above = unitValue(kPanField, std::nextafter(v, 2.0f));
        ASSERT_TRUE(back > d ? below < d : above > d) << d;
    }
    EXPECT_EQ(count, (1 << 24) + 1);
    EXPECT_LT(off, count / 50);
}

}  // namespace
