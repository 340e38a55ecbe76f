/*
 * Narrows a host's double to the float a parameter keeps: both entries refuse bad input before
 * writing, then clamp while still in double.
 */
#include "engine/host_value.h"

#include <cmath>

#include "engine/parameter_model.h"
#include "engine/parameter_units.h"

namespace {

// low when sent is not above it, so -0 and the smallest negatives give low itself.
double held(double sent, double low, double high) {
    if (!(sent > low)) return low;
    return sent < high ? sent : high;
}

}  // namespace

bool normalisedFromHost(int32_t index, double sent, float& kept) {
    // Without the finite test, held would turn NaN into the minimum, as comparisons with NaN are
    // false.
    if (!isParameterIndex(index) || !std::isfinite(sent)) return false;
    const ParameterRow& row = parameterRow(index);
    kept = static_cast<float>(held(sent, row.minimum, row.maximum));
    return true;
}

bool quantityFromHost(int32_t index, double sent, float& kept) {
    if (!isParameterIndex(index) || !std::isfinite(sent)) return false;
    const ParameterRow& row = parameterRow(index);
    // held needs low <= high, so this relies on unitValue not falling as its input rises.
    const double low = unitValue(index, row.minimum), high = unitValue(index, row.maximum);
    // Clamped again because rounding to float and converting can land just outside the range.
    kept = clampToRange(index, normalisedValue(index, static_cast<float>(held(sent, low, high))));
    return true;
}
