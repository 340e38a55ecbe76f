#include "clap/param_texts.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/parameter_ids.h"
#include "engine/parameter_texts.h"
#include "engine/parameter_units.h"
#include "engine/stereo_parameters.h"
#include "engine/wideon_program.h"

namespace {

constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool endsWithoutCase(std::string_view s, std::string_view end) {
    if (end.empty() || s.size() < end.size()) return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        const char a = s[s.size() - end.size() + i], b = end[i];
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a) != lower(b)) return false;
    }
    return true;
}

// The number a text shows: a decimal number, or -oo (or -inf) for a level of
// nothing; blanks around it and the unit after it allowed.
std::optional<double> shownNumber(std::string_view text, std::string_view unit) {
    text = trimmed(text);
    if (endsWithoutCase(text, unit)) text = trimmed(text.substr(0, text.size() - unit.size()));
    if (text == "-oo" || text == "-inf") return kMinusInfinity;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

// The value text of the normalised value v: the VST module's own.
void displayOf(int32_t index, float v, char (&text)[kParameterTextLen + 1]) {
    StereoParameters params;
    WideonProgram record;
    applyParameter(params, record, index, v);
    parameterDisplay(params, index, text);
}

std::optional<double> shownAt(int32_t index, float v) {
    char text[kParameterTextLen + 1];
    displayOf(index, v, text);
    return shownNumber(text, "");
}

// a >= b, with -0 below +0: "-0.00000" is the text of a level just below 0 dB.
bool atLeast(double a, double b) {
    if (a != b) return a > b;
    return !std::signbit(a) || std::signbit(b);
}

}  // namespace

bool parameterInfo(uint32_t index, ClapParamInfo& info) {
    if (index >= static_cast<uint32_t>(kNumParams)) return false;
    const auto i = static_cast<int32_t>(index);
    std::memset(&info, 0, sizeof info);
    info.id = index;
    info.flags = kClapParamIsAutomatable;
    char name[kParameterTextLen + 1];
    parameterName(i, name);
    std::memcpy(info.name, name, sizeof name);
    WideonProgram init;
    init.restoreFactory(0);
    info.minValue = unitValue(i, 0.0f);
    info.maxValue = unitValue(i, 1.0f);
    info.defaultValue = unitValue(i, init.value(i));
    return true;
}

bool hostValue(int32_t index, double quantity, float& v) {
    if (!isParameterIndex(index) || !std::isfinite(quantity)) return false;
    const double low = unitValue(index, 0.0f), high = unitValue(index, 1.0f);
    v = normalisedValue(index, static_cast<float>(std::clamp(quantity, low, high)));
    return true;
}

bool valueText(int32_t index, double value, char* text, uint32_t size) {
    if (!isParameterIndex(index) || !text || size == 0) return false;
    char shown[kParameterTextLen + 1];
    displayOf(index, normalisedValue(index, static_cast<float>(value)), shown);
    const std::string_view s = trimmed(shown);
    const std::size_t n = s.size() < size - 1 ? s.size() : size - 1;
    std::memcpy(text, s.data(), n);
    text[n] = '\0';
    return true;
}

bool textValue(int32_t index, const char* text, double& value) {
    if (!isParameterIndex(index) || !text) return false;
    char unit[kParameterTextLen + 1];
    parameterLabel(index, unit);
    const std::optional<double> quantity = shownNumber(text, trimmed(unit));
    const std::optional<double> low = shownAt(index, 0.0f), high = shownAt(index, 1.0f);
    if (!quantity || !low || !high || !atLeast(*quantity, *low) || !atLeast(*high, *quantity)) return false;
    float found = 1.0f;
    // The text of the top typed back is the top itself, not the lowest value showing it.
    if (!atLeast(*quantity, *high)) {
        // Every text rises with the value: bisect the floats from 0 to 1 in
        // the order of their bit patterns.
        uint32_t first = 0, last = std::bit_cast<uint32_t>(1.0f);
        while (first < last) {
            const uint32_t middle = first + (last - first) / 2;
            const std::optional<double> shown = shownAt(index, std::bit_cast<float>(middle));
            if (shown && atLeast(*shown, *quantity))
                last = middle;
            else
                first = middle + 1;
        }
        found = std::bit_cast<float>(first);
    }
    value = unitValue(index, found);
    return true;
}
