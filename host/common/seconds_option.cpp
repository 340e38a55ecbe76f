/*
 * Reads a command-line option as a number of seconds within a fixed range, and formats seconds for
 * messages.
 */
#include "host/common/seconds_option.h"

#include <cstdio>
#include <string>

#include "host/common/host_error.h"

namespace vsthost {

double secondsOption(const ParsedArgs& args, std::string_view name, double fallback, bool zeroAllowed) {
    const auto text = args.value(name);
    // The fallback skips the range check, so the caller has to pass a usable one.
    if (!text) {
        return fallback;
    }
    const std::optional<double> number = parseNumber(*text);
    // Text that is no number becomes -1, so the check below rejects it with the same message as a
    // negative value.
    const double value = number.value_or(-1.0);
    if (value < 0.0 || (value == 0.0 && !zeroAllowed) || value > kMostSeconds) {
        throw UsageError("bad --" + std::string(name) + " \"" + *text + "\" (a number of seconds" +
                         (zeroAllowed ? " from 0" : " above 0") + " to " + kMostSecondsText + ", a year)");
    }
    return value;
}

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

}  // namespace vsthost
