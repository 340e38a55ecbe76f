// A parameter's value text for any normalised value, and the value for a
// text: both functions of the parameter table alone (engine/parameter_model.h),
// so every format shows and reads the same texts.
#pragma once

#include <cstdint>

// [any] The text the index shows for the normalised value v, any float: the
// display rule of its row applied to the quantity in its unit ("0.500000",
// "-6.02059", "90.00000", "-oo"), written by the copyHostText rule into
// exactly kParameterTextLen + 1 bytes. False, text untouched, for any other
// index.
bool valueText(int32_t index, float v, char* text);

// [any] The normalised value for a text, always within the index's range:
//  - a text in the form valueText writes reads back as the value nearest
//    the quantity it shows that shows it again;
//  - any other quantity in the parameter's unit ("-6 dB", "-6", "90 deg",
//    "90°", "0.25", "-oo" for a level of nothing) reads as the value
//    nearest it by the unit's own formula;
//  - a quantity beyond the range is clamped to the range's end.
// Blanks around the number and the unit after it are allowed: the row's
// label without regard to case, and for degrees also "deg", "degrees" and
// "°". False, value untouched, for any other index, no number, a number
// that is not finite, or another unit.
bool readValueText(int32_t index, const char* text, float& value);
