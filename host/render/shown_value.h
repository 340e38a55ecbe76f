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

// The normalised value in 0..1 nearest the quantity among those whose value
// text shows the number the quantity reads as: "-6dB" is the value nearest
// -6 dB of those that show -6.00000, found from where the texts change, as
// VST 2.4 texts cut their digits off toward zero (for a text that falls with
// the value, the highest value that shows the quantity or less). A text
// "-0.00000" counts as below 0; the text of 1 gives 1. Sets the parameter
// while it searches.
// Throws UsageError naming `setting` when the quantity lies outside the texts
// of 0 and 1 (the message gives them, in the unit) or a text is no number.
float findShownValue(const Plugin& plugin, int32_t index, double quantity, const std::string& setting);

}  // namespace vsthost
