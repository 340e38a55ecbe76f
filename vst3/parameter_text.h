// The parameters' value texts for any value, and the values for texts a
// user typed: what a VST3 host asks of the controller. The program
// parameter's texts are the programs' names.
#pragma once

#include <cstdint>

#include "vst3/vst3_interfaces.h"

namespace vst3 {

// [ui] The value text the parameter index shows for the normalised value v
// (the engine's text for v as the 32-bit float the setter takes); false for
// any other index.
bool textOfValue(int32_t index, ParamValue v, TChar* out);

// [ui] The normalised value whose text reads `text`: a number in the text's
// unit (decibels for the gains and the output level, "-oo" for silence,
// degrees for the field, the value itself for swap and pan), spaces and the
// unit's label after it allowed. False, with value unchanged, for any other
// index or text.
bool valueOfText(int32_t index, const TChar* text, ParamValue& value);

}  // namespace vst3
