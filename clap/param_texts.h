// What CLAP hosts ask of the parameters, in the units they hold them in (a
// factor for the levels, degrees for the field, as LV2 ports take them):
// their info and the texts both ways, all from the engine's parameter model.
// The host's values themselves are held in range by engine/host_value.h.
#pragma once

#include <cstdint>

#include "clap/clap_abi.h"

// [any] The parameter's id, name, range and default in its unit; false for
// another index.
bool parameterInfo(uint32_t index, ClapParamInfo& info);

// [any] The engine's value text for the value in the index's unit
// ("-6.02059", "90.00000"), without blanks around it, cut to size - 1
// characters and terminated; false for another index or no room.
bool valueText(int32_t index, double value, char* text, uint32_t size);

// [any] The value in the index's unit that the engine's reader takes the
// text to (engine/value_text.h: a shown text to a value that shows it, a
// typed quantity to the nearest, beyond the range to its end). False for
// another index or a text that is no quantity in the unit.
bool textValue(int32_t index, const char* text, double& value);
