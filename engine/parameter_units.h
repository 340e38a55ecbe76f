// Each parameter's value in the unit its value text is read in, for formats
// whose hosts show and store that quantity rather than the normalised value:
// the gains and the output level as factors (the text gives them in dB), the
// field in degrees, swap and pan as they are.
#pragma once

#include <cstdint>

enum class ParameterUnit : uint8_t {
    Plain,    // the normalised value itself
    Factor,   // 2 v: 0 silent, 1 unchanged, 2 doubled (the text reads 20 log10 of it)
    Degrees,  // 45 + 135 v: the range the pan sweeps
};

// [any] The unit of a parameter index; Plain for any other index.
ParameterUnit parameterUnit(int32_t index);

// [any] The quantity in the index's unit for the normalised value v, with the
// setter's own single-precision arithmetic: the degrees are the setter's
// fieldDegrees, the factor its output gain. v as it is for any other index.
float unitValue(int32_t index, float v);

// [any] The normalised value for a quantity in the index's unit: a factor
// times 0.5, which undoes 2 v exactly; degrees as (d - 45) / 135, which gives
// back the factory values exactly (90 degrees is the bit pattern 0x3EAAAAAB)
// and every d that any value gives through unitValue; for the others (1.6 %
// of the floats from 45 to 180) no value does, and the one found gives the
// degrees one step of d's last place beside it. The quantity as it is for
// any other index.
float normalisedValue(int32_t index, float quantity);
