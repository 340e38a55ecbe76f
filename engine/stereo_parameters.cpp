#include "engine/stereo_parameters.h"

#include <cmath>

#include "engine/parameter_ids.h"

namespace {

// Angle from the pan and range that hold now, so kPan and kPanField may come
// in either order.
void updateRotation(StereoParameters& p) {
    const float angle = (p.pan - 0.5f) * p.fieldRadians;
    p.rotCos = std::cos(angle);
    p.rotSin = std::sin(angle);
}

}  // namespace

void applyParameter(StereoParameters& p, WideonProgram& record, int32_t index, float v) {
    switch (index) {
        case kSwap:
            p.swapAmount = v;
            record.swapAmount = v;
            break;
        case kMidGain:
            p.midGain = v;
            record.midGain = v;
            break;
        case kSideGain:
            p.sideGain = v;
            record.sideGain = v;
            break;
        case kPan:
            p.pan = v;
            record.pan = v;
            updateRotation(p);
            break;
        case kPanField: {
            p.panField = v;
            record.panField = v;
            const float spread = 135.0f * p.panField;
            p.fieldDegrees = 45.0f + spread;
            const float scaled = p.fieldDegrees * kPi;
            p.fieldRadians = scaled / 180.0f;
            updateRotation(p);
            break;
        }
        case kOutLevel:
            p.outLevel = v;
            record.outLevel = v;
            p.outGain = p.outLevel * 2.0f;
            break;
        default:
            break;
    }
}

float readParameter(const StereoParameters& p, int32_t index) {
    switch (index) {
        case kSwap: return p.swapAmount;
        case kMidGain: return p.midGain;
        case kSideGain: return p.sideGain;
        case kPan: return p.pan;
        case kPanField: return p.panField;
        case kOutLevel: return p.outLevel;
        default: return 0.0f;
    }
}
