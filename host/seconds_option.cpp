#include "host/seconds_option.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/host_error.h"

namespace vsthost {

double secondsOption(const ParsedArgs& args, std::string_view name, double fallback, bool zeroAllowed) {
    const auto text = args.value(name);
    if (!text) {
        return fallback;
    }
    constexpr double kYear = 365.0 * 24 * 3600;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text->c_str(), &end);
    if (text->empty() || *end != '\0' || errno != 0 || !std::isfinite(value) || value < 0.0 ||
        (value == 0.0 && !zeroAllowed) || value > kYear) {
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
