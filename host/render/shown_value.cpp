#include "host/render/shown_value.h"

#include <bit>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

#include "host/common/args.h"
#include "host/common/host_error.h"
#include "host/common/plugin_text.h"

namespace vsthost {
namespace {

constexpr const char* kDegreeSign = "\xC2\xB0";

// Works on single bytes: the degree sign is 0xC2 0xB0 in UTF-8, and both bytes have to pass when a
// text is scanned from its end. The cast matters because isalpha is undefined for a negative char.
bool isUnitChar(const std::string& text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    return std::isalpha(c) || c == '%' || c == 0xC2 || c == 0xB0;
}

std::optional<double> parseNumberOrInfinity(const std::string& text, bool withUnit) {
    if (withUnit && (text == "-oo" || text == "-inf")) return -std::numeric_limits<double>::infinity();
    return parseNumber(text);
}

std::string lower(const std::string& text) {
    std::string s = text;
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string canonicalUnit(const std::string& unit) {
    const std::string s = lower(unit);
    if (s == "deg" || s == "degree" || s == "degrees" || s == kDegreeSign) return "degree";
    return s;
}

// a >= b, with -0 below +0: "-0.00000" is the text of a small negative number.
bool atLeast(double a, double b) {
    if (a != b) return a > b;
    return !std::signbit(a) || std::signbit(b);
}

// The parameter's value text for v, and the number it shows.
struct Shown {
    std::string text;
    std::optional<double> number;
};

Shown shownAt(const Plugin& plugin, int32_t index, float v) {
    AEffect& effect = plugin.effect();
    effect.setParameter(&effect, index, v);
    Shown shown{trimmed(parameterDisplay(plugin, index)), std::nullopt};
    UnitQuantity quantity;
    // A display of "-oo" with no unit fails here, as the infinity spellings need a unit; the
    // second attempt accepts it bare.
    if (parseUnitQuantity(shown.text, quantity)) {
        shown.number = quantity.number;
    } else if (const auto number = parseNumberOrInfinity(shown.text, true)) {
        shown.number = *number;
    }
    return shown;
}

// The first value in the bit patterns first..last (floats from 0 up, in
// order) whose text shows a number for which reached holds, reached holding
// from some value on; last + 1 when none does.
template <class Reached>
uint32_t firstReaching(const Plugin& plugin, int32_t index, uint32_t first, uint32_t last, Reached reached) {
    ++last;
    while (first < last) {
        const uint32_t middle = first + (last - first) / 2;
        const Shown shown = shownAt(plugin, index, std::bit_cast<float>(middle));
        if (shown.number && reached(*shown.number)) {
            last = middle;
        } else {
            first = middle + 1;
        }
    }
    return first;
}

constexpr uint32_t kOne = std::bit_cast<uint32_t>(1.0f);

// The step of a text's last digit: 10 to the minus the digits after its
// point; 0 for a text in exponent form or without a point.
double lastDigitStep(const std::string& text) {
    const auto point = text.find('.');
    if (point == std::string::npos || text.find_first_of("eE") != std::string::npos) return 0.0;
    std::size_t digits = 0;
    while (point + 1 + digits < text.size() && std::isdigit(static_cast<unsigned char>(text[point + 1 + digits])))
        ++digits;
    return std::pow(10.0, -static_cast<double>(digits));
}

// For texts that rise with the value: the value nearest the quantity among
// those whose text shows the number the quantity reads as. A VST 2.4 text
// cuts its digits off toward zero (float2string), so the values that show a
// number t run from the quantity t up to t plus its last digit's step, or
// from t less that step up to t when t is negative: the value is found
// where the quantity lies across them.
float nearestAmongMatching(const Plugin& plugin, int32_t index, double quantity) {
    const bool positive = !std::signbit(quantity);
    // The value that shows the number the quantity reads as: the last whose
    // text is at most a positive quantity, the first at least a negative one.
    const uint32_t found =
        positive ? firstReaching(plugin, index, 0, kOne, [&](double shown) { return !atLeast(quantity, shown); }) - 1
                 : firstReaching(plugin, index, 0, kOne, [&](double shown) { return atLeast(shown, quantity); });
    const Shown matching = shownAt(plugin, index, std::bit_cast<float>(found));
    if (!matching.number) return std::bit_cast<float>(found);
    const double shown = *matching.number;
    const uint32_t first =
        positive ? firstReaching(plugin, index, 0, found, [&](double s) { return atLeast(s, shown); }) : found;
    const uint32_t last =
        positive ? found : firstReaching(plugin, index, found, kOne, [&](double s) { return !atLeast(shown, s); }) - 1;
    const double step = lastDigitStep(matching.text);
    if (step == 0.0 || std::isinf(shown) || first == last) return std::bit_cast<float>(positive ? first : last);
    const double low = std::signbit(shown) ? shown - step : shown;
    double share = (quantity - low) / step;
    share = share < 0.0 ? 0.0 : share > 1.0 ? 1.0 : share;
    const double a = std::bit_cast<float>(first), b = std::bit_cast<float>(last);
    float value = static_cast<float>(a + share * (b - a));
    if (value < static_cast<float>(a)) value = static_cast<float>(a);
    if (value > static_cast<float>(b)) value = static_cast<float>(b);
    return value;
}

}  // namespace

bool parseUnitQuantity(const std::string& text, UnitQuantity& out) {
    // Scans back over the unit: "-6 dB" stops at 3, giving the number "-6 " and the unit "dB"; the
    // one blank is dropped further down.
    std::size_t end = text.size();
    while (end > 0 && isUnitChar(text, end - 1)) --end;
    // In "-oo dB" and "-infdB" the letters of the number are not the unit.
    for (const std::string infinity : {"-oo", "-inf"}) {
        if (text.compare(0, infinity.size(), infinity) == 0 && end < infinity.size()) end = infinity.size();
    }
    std::string number = text.substr(0, end);
    const std::string unit = text.substr(end);
    if (!unit.empty() && !number.empty() && number.back() == ' ') number.pop_back();
    const auto value = parseNumberOrInfinity(number, !unit.empty());
    if (!value) return false;
    out.number = *value;
    out.unit = unit;
    return true;
}

bool sameUnit(const std::string& typed, const std::string& label) {
    return !typed.empty() && canonicalUnit(typed) == canonicalUnit(trimmed(label));
}

float findShownValue(const Plugin& plugin, int32_t index, double quantity, const std::string& setting) {
    const Shown low = shownAt(plugin, index, 0.0f);
    const Shown high = shownAt(plugin, index, 1.0f);
    if (!low.number || !high.number) {
        throw UsageError("bad value in --set " + setting + " (the plug-in's value texts \"" + low.text + "\" and \"" +
                         high.text + "\" are no numbers: give a number from 0 to 1)");
    }
    const bool rising = atLeast(*high.number, *low.number);
    const double bottom = rising ? *low.number : *high.number;
    const double top = rising ? *high.number : *low.number;
    if (!atLeast(quantity, bottom) || !atLeast(top, quantity)) {
        const std::string label = trimmed(parameterLabel(plugin, index));
        const std::string unit = label.empty() ? "" : " " + label;
        throw UsageError("bad value in --set " + setting + " (" + trimmed(parameterName(plugin, index)) +
                         " goes from " + low.text + unit + " at 0 to " + high.text + unit + " at 1)");
    }
    // The text of 1 typed back is the top of the range, not the lowest value
    // that shows it.
    if (atLeast(quantity, *high.number) && atLeast(*high.number, quantity)) return 1.0f;
    if (!rising) return firstReaching(plugin, index, 0, kOne, [&](double shown) { return atLeast(quantity, shown); });
    return nearestAmongMatching(plugin, index, quantity);
}

}  // namespace vsthost
