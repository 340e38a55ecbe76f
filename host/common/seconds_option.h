// A command-line option that gives a time in seconds.
#pragma once

#include <string>
#include <string_view>

#include "host/common/args.h"

namespace vsthost {

// The longest time an option takes: a year, far past any render or wait.
constexpr double kMostSeconds = 365.0 * 24 * 3600;
constexpr const char* kMostSecondsText = "31536000";

// The value of --`name`, or `fallback` when it is not given. Throws
// UsageError unless it is a finite number of seconds, above 0 (or 0 itself,
// when `zeroAllowed`), at most a year.
double secondsOption(const ParsedArgs& args, std::string_view name, double fallback, bool zeroAllowed);

// "30", "0.5": the shortest text that gives the value back.
std::string secondsText(double seconds);

}  // namespace vsthost
