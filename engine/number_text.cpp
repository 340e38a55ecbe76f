/*
 * Both overloads share one template: trim the blanks, drop a leading '+', then let std::from_chars
 * read the rest independently of the locale.
 */
#include "engine/number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace {

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

template <class T>
bool parse(std::string_view text, T& number) {
    text = trimBlanks(text);
    // from_chars takes a leading minus but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1.5x" stops at the x, short of the end; "inf" parses but is not finite.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) return false;
    number = value;
    return true;
}

}  // namespace

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool parseNumber(std::string_view text, float& number) { return parse(text, number); }

bool parseNumber(std::string_view text, double& number) { return parse(text, number); }
