#include "engine/parameter_units.h"

#include "engine/parameter_model.h"

namespace {

constexpr float kLowestDegrees = 45.0f;
constexpr float kDegreesSpan = 135.0f;

}  // namespace

ParameterUnit parameterUnit(int32_t index) {
    return isParameterIndex(index) ? parameterRow(index).unit : ParameterUnit::Plain;
}

float unitValue(int32_t index, float v) {
    switch (parameterUnit(index)) {
        case ParameterUnit::Factor: return 2.0f * v;
        case ParameterUnit::Degrees: {
            // The product is rounded before the sum, as in the setter.
            const float spread = kDegreesSpan * v;
            return kLowestDegrees + spread;
        }
        case ParameterUnit::Plain: break;
    }
    return v;
}

float normalisedValue(int32_t index, float quantity) {
    switch (parameterUnit(index)) {
        case ParameterUnit::Factor: return 0.5f * quantity;
        case ParameterUnit::Degrees: {
            // The difference is exact for every d from 22.5 up to 2^24, so the
            // division is the one rounding.
            const float above = quantity - kLowestDegrees;
            return above / kDegreesSpan;
        }
        case ParameterUnit::Plain: break;
    }
    return quantity;
}
