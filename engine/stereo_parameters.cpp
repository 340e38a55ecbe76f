/*
 * Stores a parameter value in the live fields and in the program record, then recomputes the
 * derived fields that the kernel reads. Member-pointer tables built from one shared mapping pick
 * the field, so setting and reading agree on every index.
 */
#include "engine/stereo_parameters.h"

#include <cmath>

#include "engine/parameter_fields.h"
#include "engine/parameter_ids.h"

namespace {

// Angle from the pan and range that hold now, so kPan and kPanField may come
// in either order.
void updateRotation(StereoParameters& p) {
    // Pan 0.5 gives angle 0, no rotation; pan 1 turns by half the field, 45 degrees for a
    // 90-degree field.
    const float angle = (p.pan - 0.5f) * p.fieldRadians;
    p.rotCos = std::cos(angle);
    p.rotSin = std::sin(angle);
}

constexpr ParameterFields<StereoParameters> kFields = parameterFields<StereoParameters>();
constexpr ParameterFields<WideonProgram> kProgramFields = parameterFields<WideonProgram>();

}  // namespace

void applyParameter(StereoParameters& p, WideonProgram& record, int32_t index, float v) {
    if (!isParameterIndex(index)) return;
    p.*kFields[index] = v;
    record.*kProgramFields[index] = v;
    switch (index) {
        case kPan: updateRotation(p); break;
        case kPanField: {
            // The steps mirror unitValue's arithmetic: panField 1/3 gives 90 degrees. fieldRadians
            // must be stored before updateRotation, which reads it.
            const float spread = 135.0f * p.panField;
            p.fieldDegrees = 45.0f + spread;
            const float scaled = p.fieldDegrees * kPi;
            p.fieldRadians = scaled / 180.0f;
            updateRotation(p);
            break;
        }
        case kOutLevel: p.outGain = p.outLevel * 2.0f; break;
        default: break;
    }
}

float readParameter(const StereoParameters& p, int32_t index) {
    return isParameterIndex(index) ? (p.*kFields[index]).load() : 0.0f;
}
