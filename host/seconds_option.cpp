/*
 * Reads an option that holds a number of seconds, up to a year of 365 days, and formats seconds as
 * short text for output.
 */
#include "host/seconds_option.h"

#include <cstdio>
#include <string>

#include "host/host_error.h"

namespace vsthost {

double secondsOption(const ParsedArgs& args, std::string_view name, double fallback, bool zeroAllowed) {
    const auto text = args.value(name);
    if (!text) {
        return fallback;
    }
    constexpr double kYear = 365.0 * 24 * 3600;
    const std::optional<double> number = parseNumber(*text);
    // Text that is no number becomes -1, so the range check below refuses it together with
    // negative values.
    const double value = number.value_or(-1.0);
    if (value < 0.0 || (value == 0.0 && !zeroAllowed) || value > kYear) {
        throw UsageError("bad --" + std::string(name) + " \"" + *text + "\" (a number of seconds" +
                         (zeroAllowed ? ", 0 or more)" : " above 0)"));
    }
    return value;
}

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

}  // namespace vsthost
