// A host's value as a parameter keeps it: held in the range in double
// precision before it is rounded to a float, NaN and the infinities ignored.
#include "engine/host_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/parameter_model.h"
#include "engine/parameter_units.h"
#include "tests/support/float_bits.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

struct Case {
    int32_t index;
    // A double, because the table sends numbers no float can hold: 1e300 lies far past the largest
    // float, about 3.4e38.
    double sent;
    bool kept;
    float value;  // normalised, when kept
};

// Both tiny kPan rows expect +0 to the bit: -0.0 loses its sign, and -4.9e-324 would round to
// -0.0f if it became a float before being held.
const Case kNormalised[] = {
    {kSwap, 0.3, true, 0.3f},      {kSwap, 1.5, true, 1.0f},
    {kSwap, -0.25, true, 0.0f},    {kMidGain, 1e300, true, 1.0f},
    {kMidGain, -1e39, true, 0.0f}, {kPan, -0.0, true, 0.0f},
    {kPan, -4.9e-324, true, 0.0f}, {kOutLevel, 1.0000001, true, 1.0f},
    {kOutLevel, kNan, false, 0},   {kOutLevel, -kNan, false, 0},
    {kPanField, kInf, false, 0},   {kPanField, -kInf, false, 0},
    {kNumParams, 0.5, false, 0},   {-1, 0.5, false, 0},
};

// Degrees run from 45 to 180, so 90 gives (90 - 45) / 135 = 1/3 and 30 is held at 0. Factors run
// from 0 to 2, so 1.0 gives 0.5.
const Case kQuantities[] = {
    {kPanField, 90.0, true, 1.0f / 3.0f}, {kPanField, 30.0, true, 0.0f}, {kPanField, 1e39, true, 1.0f},
    {kPanField, -1e300, true, 0.0f},      {kMidGain, 2.5, true, 1.0f},   {kMidGain, 1.0, true, 0.5f},
    {kOutLevel, 3.5e38, true, 1.0f},      {kOutLevel, -0.0, true, 0.0f}, {kSwap, 1.5, true, 1.0f},
    {kOutLevel, kNan, false, 0},          {kPanField, -kInf, false, 0},  {kNumParams, 1.0, false, 0},
};

TEST(HostValue, NormalisedValuesHeldInTheRangeAndNoNumbersIgnored) {
    for (const Case& c : kNormalised) {
        // Lies outside the range, so a refused value shows that the output was left unwritten.
        float kept = -9.0f;
        EXPECT_EQ(normalisedFromHost(c.index, c.sent, kept), c.kept) << c.index << " " << c.sent;
        EXPECT_EQ(bitsOf(kept), bitsOf(c.kept ? c.value : -9.0f)) << c.index << " " << c.sent;
    }
}

TEST(HostValue, QuantitiesHeldInTheRangeOfTheUnitAndNoNumbersIgnored) {
    for (const Case& c : kQuantities) {
        float kept = -9.0f;
        EXPECT_EQ(quantityFromHost(c.index, c.sent, kept), c.kept) << c.index << " " << c.sent;
        // Bits tell -0.0f from 0.0f, which a float comparison would not.
        EXPECT_EQ(bitsOf(kept), bitsOf(c.kept ? c.value : -9.0f)) << c.index << " " << c.sent;
    }
}

}  // namespace
