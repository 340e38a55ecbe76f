#include "engine/value_text.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

#include "engine/host_text.h"
#include "engine/number_text.h"
#include "engine/parameter_model.h"
#include "engine/parameter_texts.h"

namespace {

constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool endsWithoutCase(std::string_view s, std::string_view end) {
    if (end.empty() || s.size() < end.size()) return false;
    for (std::size_t i = 0; i < end.size(); ++i)
        if (lower(s[s.size() - end.size() + i]) != lower(end[i])) return false;
    return true;
}

// The text without the row's unit after the number, if it has one.
std::string_view withoutUnit(const ParameterRow& row, std::string_view text) {
    constexpr std::string_view kDegreeNames[] = {"degrees", "degree", "deg", "\xC2\xB0"};
    if (endsWithoutCase(text, row.label)) return trimBlanks(text.substr(0, text.size() - std::strlen(row.label)));
    if (row.unit == ParameterUnit::Degrees)
        for (std::string_view name : kDegreeNames)
            if (endsWithoutCase(text, name)) return trimBlanks(text.substr(0, text.size() - name.size()));
    return text;
}

// The number a text shows, -oo as minus infinity; NaN for none.
double shownNumber(const ParameterRow& row, std::string_view text) {
    if (row.display == ValueDisplay::Decibels && (text == "-oo" || text == "-inf")) return kMinusInfinity;
    double number = 0.0;
    return parseNumber(text, number) ? number : std::nan("");
}

// a before b in the order the texts rise in, with -0 below +0: "-0.00000"
// is the text of a level just below 0 dB.
bool before(double a, double b) {
    if (a != b) return a < b;
    return std::signbit(a) && !std::signbit(b);
}

double shownAt(int32_t index, float v) {
    char text[kParameterTextLen + 1];
    valueText(index, v, text);
    return shownNumber(parameterRow(index), text);
}

bool showsText(int32_t index, float v, std::string_view wanted) {
    char text[kParameterTextLen + 1];
    valueText(index, v, text);
    return wanted == text;
}

// The value nearest v that shows `wanted`, whose number is `target`; v if
// none does. The texts rise with the value, so the values that show it lie
// together on the side of v the target is: the nearest is the first one met
// walking the floats from v that way, found by bisecting their bit patterns
// (the range holds no negative float).
float nearestShowing(int32_t index, float v, std::string_view wanted, double target) {
    if (showsText(index, v, wanted)) return v;
    const ParameterRow& row = parameterRow(index);
    const double shown = shownAt(index, v);
    if (std::isnan(shown) || std::signbit(row.minimum)) return v;
    const bool upward = before(shown, target);
    uint32_t first = std::bit_cast<uint32_t>(upward ? v : row.minimum);
    uint32_t last = std::bit_cast<uint32_t>(upward ? row.maximum : v);
    if (upward) {
        // The lowest value in (v, maximum] whose text is the target or beyond.
        ++first;
        if (first > last) return v;
        while (first < last) {
            const uint32_t middle = first + (last - first) / 2;
            if (before(shownAt(index, std::bit_cast<float>(middle)), target))
                first = middle + 1;
            else
                last = middle;
        }
    } else {
        // The highest value in [minimum, v) whose text is the target or below.
        if (last == first) return v;
        --last;
        while (first < last) {
            const uint32_t middle = first + (last - first + 1) / 2;
            if (before(target, shownAt(index, std::bit_cast<float>(middle))))
                last = middle - 1;
            else
                first = middle;
        }
    }
    const float found = std::bit_cast<float>(first);
    return showsText(index, found, wanted) ? found : v;
}

// The normalised value nearest the quantity by the unit's formula, in range.
float valueOfQuantity(int32_t index, double quantity) {
    const ParameterRow& row = parameterRow(index);
    float inUnit = static_cast<float>(quantity);
    // The text is 20 log10 of the quantity, computed in double.
    if (row.display == ValueDisplay::Decibels) inUnit = static_cast<float>(std::pow(10.0, quantity / 20.0));
    return clampToRange(index, normalisedValue(index, inUnit));
}

// Whether text is written as the display writes some quantity. The display
// cuts digits off toward zero, so the float that shows the number is the
// first one at or beyond it away from zero; "-0.00000" is how a quantity just
// below zero shows.
bool inDisplayForm(const ParameterRow& row, std::string_view text, double number) {
    if (std::isinf(number)) return row.display == ValueDisplay::Decibels && text == "-oo";
    float x = static_cast<float>(number);
    if (number == 0.0 && std::signbit(number)) x = -std::numeric_limits<float>::denorm_min();
    if (std::fabs(static_cast<double>(x)) < std::fabs(number)) x = std::nextafter(x, number < 0 ? -INFINITY : INFINITY);
    char shown[kParameterTextLen + 1];
    float2string(x, shown, kParameterTextLen);
    return text == shown;
}

}  // namespace

bool valueText(int32_t index, float v, char* text) {
    if (!isParameterIndex(index) || !text) return false;
    const ParameterRow& row = parameterRow(index);
    const float quantity = unitValue(index, v);
    switch (row.display) {
        case ValueDisplay::Number: float2string(quantity, text, kParameterTextLen); break;
        case ValueDisplay::Decibels: dB2string(quantity, text, kParameterTextLen); break;
    }
    return true;
}

bool readValueText(int32_t index, const char* text, float& value) {
    if (!isParameterIndex(index) || !text) return false;
    const ParameterRow& row = parameterRow(index);
    const std::string_view typed = withoutUnit(row, trimBlanks(text));
    const double number = shownNumber(row, typed);
    if (std::isnan(number)) return false;
    float found = valueOfQuantity(index, number);
    if (inDisplayForm(row, typed, number)) found = nearestShowing(index, found, typed, number);
    value = found;
    return true;
}
