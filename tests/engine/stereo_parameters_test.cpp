/*
 * Parameters are set by index through applyParameter, which updates the live StereoParameters and
 * the program record together, and the tests then read both sides back. They cover the field's
 * range, the rotation derived from pan and field, the plain round trip, rejected indices and a new
 * record's defaults. Many checks compare float bits, so a change in rounding, or even in the sign
 * of a zero, fails them.
 */
#include "engine/stereo_parameters.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/parameter_ids.h"
#include "tests/support/float_bits.h"

namespace {

constexpr float kThird = 1.0f / 3.0f;  // 0x3EAAAAAB, a 90-degree field

// One instance carries its state from one set to the next, which the tests on setting order depend
// on.
struct Model {
    StereoParameters p;
    WideonProgram record;
    void set(int32_t index, float v) { applyParameter(p, record, index, v); }
};

TEST(StereoParameters, FieldRangeInDegreesAndRadians) {
    struct RangeCase {
        float panField;
        float degrees;
        float radians;
    };
    // The rows lie on degrees = 45 + 135 * panField: a third gives 90 and 1 gives 180. The value 2
    // gives 315, so the setter doesn't clamp.
    const RangeCase cases[] = {
        {kThird, 90.0f, 1.5707964f}, {0.0f, 45.0f, 0.7853982f}, {1.0f, 180.0f, 3.1415927f}, {2.0f, 315.0f, 5.497787f}};
    for (const RangeCase& c : cases) {
        Model m;
        m.set(kPanField, c.panField);
        EXPECT_EQ(bitsOf(m.p.fieldDegrees), bitsOf(c.degrees)) << c.panField;
        EXPECT_EQ(bitsOf(m.p.fieldRadians), bitsOf(c.radians)) << c.panField;
        EXPECT_EQ(bitsOf(m.p.panField), bitsOf(c.panField));
    }
    EXPECT_EQ(bitsOf(kPi), 0x40490FDBu);
}

// The rotation follows pan and field in either order of setting.
TEST(StereoParameters, RotationCoefficientsInBothOrders) {
    struct RotationCase {
        float panField, pan;
        uint32_t cosBits, sinBits;
    };
    // The angle is (pan - 0.5) * fieldRadians. For the third row that is 0.5 * 3.1415927, and as
    // the float lies just above a true quarter turn, its cosine is a tiny negative number instead
    // of 0.
    const RotationCase cases[] = {
        {kThird, 1.0f, bitsOf(0.70710677f), bitsOf(0.70710677f)},
        {kThird, 0.0f, bitsOf(0.70710677f), bitsOf(-0.70710677f)},
        {1.0f, 1.0f, bitsOf(-4.371139e-8f), bitsOf(1.0f)},
        {kThird, 0.5f, bitsOf(1.0f), bitsOf(0.0f)},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.panField << " pan " << c.pan);
        Model fieldFirst, panFirst;
        fieldFirst.set(kPanField, c.panField);
        fieldFirst.set(kPan, c.pan);
        // Pan meets a range of 0 here, so the right result needs the later field change to
        // recompute the rotation from the stored pan.
        panFirst.set(kPan, c.pan);
        panFirst.set(kPanField, c.panField);
        for (const Model* m : {&fieldFirst, &panFirst}) {
            EXPECT_EQ(bitsOf(m->p.rotCos), c.cosBits);
            EXPECT_EQ(bitsOf(m->p.rotSin), c.sinBits);
        }
    }
    Model m;
    m.set(kPanField, kThird);
    m.set(kPan, 1.0f);
    EXPECT_EQ(bitsOf((m.p.pan - 0.5f) * m.p.fieldRadians), bitsOf(0.7853982f));
}

// Before any field is set the range is 0, so a pan turns nothing.
TEST(StereoParameters, PanBeforeAnyFieldTurnsNothing) {
    Model m;
    m.set(kPan, 1.0f);
    EXPECT_EQ(m.p.rotCos, 1.0f);
    EXPECT_EQ(m.p.rotSin, 0.0f);
    EXPECT_EQ(m.p.fieldRadians, 0.0f);
}

TEST(StereoParameters, EachIndexWritesItsFieldAndTheRecord) {
    Model m;
    // The values differ from one another, so an index writing another's field would show on
    // reading back.
    const float values[] = {0.25f, 0.75f, 0.125f, 0.625f, 0.375f, 1.5f};
    for (int32_t i = 0; i < kNumParams; ++i) m.set(i, values[i]);
    for (int32_t i = 0; i < kNumParams; ++i) {
        EXPECT_EQ(readParameter(m.p, i), values[i]) << i;
        EXPECT_EQ(m.record.value(i), values[i]) << i;
    }
    // The setter keeps the level as given and doubles it for the gain: 1.5 becomes 3.
    EXPECT_EQ(m.p.outGain, 3.0f);
    EXPECT_EQ(m.p.outLevel, 1.5f);
}

TEST(StereoParameters, OutOfRangeIndicesStoreNothing) {
    for (int32_t index : {-1, 6, 7, 1000, INT32_MIN}) {
        Model m, untouched;
        m.set(index, 0.9f);
        // Comparing the whole object also covers derived values such as the rotation, which
        // readParameter may not return.
        EXPECT_EQ(std::memcmp(&m.p, &untouched.p, sizeof m.p), 0) << index;
        for (int32_t i = 0; i < kNumParams; ++i) EXPECT_EQ(m.record.value(i), WideonProgram{}.value(i));
        EXPECT_EQ(readParameter(m.p, index), 0.0f);
    }
}

TEST(StereoParameters, NewRecordHoldsTheDefaults) {
    WideonProgram record;
    const float expected[] = {0.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f};
    for (int32_t i = 0; i < kNumParams; ++i) EXPECT_EQ(record.value(i), expected[i]);
    char name[kProgramNameSize];
    record.copyName(name);
    EXPECT_STREQ(name, "Init");
}

}  // namespace
