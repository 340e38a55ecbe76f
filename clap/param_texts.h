// Parameter values in their units (engine/parameter_units.h, as the LV2
// ports take them) and the VST module's value texts for them, both ways.
#pragma once

#include <cstdint>

#include "clap/clap_abi.h"

// [any] The parameter's id, name, range and Init default in its unit; false
// for an index outside 0..5.
bool parameterInfo(uint32_t index, ClapParamInfo& info);

// [any] The normalised value for a quantity a host sent in the index's unit,
// held to the parameter's range first (so no value beyond a float's range
// reaches the engine); false, with v untouched, for a NaN or an infinity,
// which leave the parameter as it was. False for another index.
bool hostValue(int32_t index, double quantity, float& v);

// [any] The value text the VST module shows for the value in the index's
// unit ("-6.0206", "90.00000"), cut to size - 1 characters and terminated;
// false for another index or no room.
bool valueText(int32_t index, double value, char* text, uint32_t size);

// [any] The value in the index's unit whose text reads as the number in text
// (a value text, a number, "-oo" for a level of nothing; the parameter's unit
// may follow): the lowest one whose text shows that number or more. False for
// another index, no number, or a number outside the texts of the range's ends.
bool textValue(int32_t index, const char* text, double& value);
