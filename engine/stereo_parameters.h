// The six parameter values and the coefficients derived from them. Written by
// one setter on host threads, read by the kernel on the audio thread; every
// field is one whole 32-bit value, so neither side waits.
#pragma once

#include <cstdint>

#include "engine/parameter_ids.h"
#include "engine/relaxed_float.h"
#include "engine/wideon_program.h"

// Single-precision pi, bit pattern 0x40490FDB.
constexpr float kPi = 3.1415927f;

struct StereoParameters {
    RelaxedFloat swapAmount;    // kSwap value; kernel coefficient
    RelaxedFloat midGain;       // kMidGain value; kernel coefficient
    RelaxedFloat sideGain;      // kSideGain value; kernel coefficient
    RelaxedFloat pan;           // kPan value
    RelaxedFloat panField;      // kPanField value
    RelaxedFloat fieldDegrees;  // range of the rotation: 45 + 135 * panField
    RelaxedFloat fieldRadians;  // the same range in radians
    RelaxedFloat rotCos;        // cosine of (pan - 0.5) * fieldRadians; kernel coefficient
    RelaxedFloat rotSin;        // sine of that angle; kernel coefficient
    RelaxedFloat outLevel;      // kOutLevel value
    RelaxedFloat outGain;       // 2 * outLevel; kernel coefficient
};

// [any] The one setter: stores v for the index into the fields and
// recomputes what depends on it, in single precision, each operation rounded
// on its own. Values outside 0..1 are stored and used as they are. An index
// outside 0..5 stores nothing. Allocates nothing, takes no lock.
void applyParameter(StereoParameters& params, int32_t index, float v);

// [any] The same for a format that keeps programs (the VST 2.4 instance):
// v also goes into record, the current program's, right after its field.
void applyParameter(StereoParameters& params, WideonProgram& record, int32_t index, float v);

// [any] Every parameter's value, applied through the setter in index order.
void applyParameters(StereoParameters& params, const float (&values)[kNumParams]);

// [any] A parameter set with every default (the Init program) applied
// through the setter in index order.
StereoParameters initialParameters();

// [any] The normalised value last set for the index (panField, not degrees;
// outLevel, not the gain); 0 for any other index.
float readParameter(const StereoParameters& params, int32_t index);
