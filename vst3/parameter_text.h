// The parameters' value texts for any value, and the values for texts a
// user typed: what a VST3 host asks of the controller, by id. Both are the
// engine's (engine/value_text.h), so they are every format's; the program
// parameter's texts are the factory programs' names.
#pragma once

#include "vst3/vst3_interfaces.h"

namespace vst3 {

// [ui] The text the parameter of `id` shows for the normalised value v (the
// engine's text for v as the 32-bit float the setter takes); false for an
// id no parameter has.
bool textOfValue(ParamID id, ParamValue v, TChar* out);

// [ui] The normalised value the engine reads `text` as (a shown text to a
// value that shows it, a typed quantity in the unit to the nearest, beyond
// the range to its end), or the program of that name. False, with value
// unchanged, for an id no parameter has or a text that is none of these.
bool valueOfText(ParamID id, const TChar* text, ParamValue& value);

}  // namespace vst3
