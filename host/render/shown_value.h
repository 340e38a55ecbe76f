// Values given in a parameter's own unit (`--set "Mid Gain=-6dB"`): a VST 2.4
// plug-in says only how a normalised value reads, so the value is found by
// asking the plug-in for the texts of values from 0 to 1.
#pragma once

#include <cstdint>
#include <string>

#include "host/common/plugin_loader.h"

namespace vsthost {

// A quantity as typed or shown: a number, then a unit of letters, "°" or "%"
// (a blank between them allowed). "-oo" and "-inf" stand for minus infinity,
// as a level of zero reads in dB.
struct UnitQuantity {
    double number = 0.0;
    std::string unit;  // empty when the text is a number alone
};

// Parses text by the one number parser (parseNumber); false when it is no
// number or no number with a unit.
bool parseUnitQuantity(const std::string& text, UnitQuantity& out);

// Whether a unit typed by the user names a parameter's label: letters
// compared without case, and "deg", "degrees" and "°" all meaning "degree".
bool sameUnit(const std::string& typed, const std::string& label);

// The lowest normalised value in 0..1 whose value text shows the quantity or
// more (for a text that rises with the value; the highest that shows it or
// less for one that falls). A text "-0.00000" counts as below 0, so a level
// of 0 dB is found where it starts; the text of 1 gives 1. Sets the
// parameter while it searches.
// Throws UsageError naming `setting` when the quantity lies outside the texts
// of 0 and 1 (the message gives them, in the unit) or a text is no number.
float findShownValue(const Plugin& plugin, int32_t index, double quantity, const std::string& setting);

}  // namespace vsthost
