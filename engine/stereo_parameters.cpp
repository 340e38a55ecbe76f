/*
 * Stores parameters by index and keeps the coefficients derived from them in step. Both setters
 * end in apply, which writes the field, then the program record if one is given, then recomputes
 * what depends on that index. Reads go through the same index table as writes.
 */
#include "engine/stereo_parameters.h"

#include <cmath>

#include "engine/parameter_fields.h"
#include "engine/parameter_ids.h"
#include "engine/parameter_model.h"

namespace {

// Angle from the pan and range that hold now, so kPan and kPanField may come
// in either order.
void updateRotation(StereoParameters& p) {
    // Pan 0.5 gives angle 0, so cosine 1 and sine 0; pan 1 with a 180 degree range gives 90
    // degrees.
    const float angle = (p.pan - 0.5f) * p.fieldRadians;
    p.rotCos = std::cos(angle);
    p.rotSin = std::sin(angle);
}

constexpr ParameterFields<StereoParameters> kFields = parameterFields<StereoParameters>();
constexpr ParameterFields<WideonProgram> kProgramFields = parameterFields<WideonProgram>();
static_assert(everyParameterHasAField<StereoParameters>() && everyParameterHasAField<WideonProgram>());

void apply(StereoParameters& p, WideonProgram* record, int32_t index, float v) {
    // Guards both table lookups below, which do not check the index.
    if (!isParameterIndex(index)) return;
    p.*kFields[index] = v;
    if (record) record->*kProgramFields[index] = v;
    switch (index) {
        case kPan: updateRotation(p); break;
        case kPanField: {
            p.fieldDegrees = unitValue(kPanField, p.panField);
            const float scaled = p.fieldDegrees * kPi;
            p.fieldRadians = scaled / 180.0f;
            updateRotation(p);
            break;
        }
        case kOutLevel: p.outGain = unitValue(kOutLevel, p.outLevel); break;
        default: break;
    }
}

}  // namespace

void applyParameter(StereoParameters& p, int32_t index, float v) { apply(p, nullptr, index, v); }

void applyParameter(StereoParameters& p, WideonProgram& record, int32_t index, float v) { apply(p, &record, index, v); }

void applyParameters(StereoParameters& p, const float (&values)[kNumParams]) {
    // Of kPan and kPanField, the one applied first uses the other's old value; the second then
    // corrects the rotation.
    for (int32_t i = 0; i < kNumParams; ++i) applyParameter(p, i, values[i]);
}

StereoParameters initialParameters() {
    StereoParameters p;
    applyParameters(p, kFactoryPrograms[0].values.values);
    return p;
}

float readParameter(const StereoParameters& p, int32_t index) {
    return isParameterIndex(index) ? (p.*kFields[index]).load() : 0.0f;
}
