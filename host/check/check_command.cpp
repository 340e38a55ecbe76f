// vsthost check: runs a battery of checks on any VST 2.4 plug-in, in a child
// process, and says which ones fail.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "host/check/report.h"
#include "host/check/report_json.h"
#include "host/check/supervisor.h"
#include "host/check/check_command.h"
#include "host/common/host_error.h"

namespace vsthost {
namespace {

constexpr double kDefaultTimeoutSeconds = 120.0;

// Falls back to the default when --timeout is absent; text that is no number, or a value outside
// the range above 0 up to 86400 seconds, ends in a UsageError.
std::chrono::milliseconds timeoutOption(const ParsedArgs& args) {
    double seconds = kDefaultTimeoutSeconds;
    if (const auto text = args.value("timeout")) {
        const std::optional<double> value = parseNumber(*text);
        if (!value || *value <= 0.0 || *value > 86400.0) {
            throw UsageError("--timeout takes a number of seconds above 0, not \"" + *text + "\"");
        }
        seconds = *value;
    }
    // Rounds up so that a tiny timeout never becomes zero: 0.0001 seconds is 0.1 ms and turns into
    // 1 ms.
    return std::chrono::milliseconds(static_cast<long long>(std::ceil(seconds * 1000.0)));
}

// Enough to catch a fault that shows once in a few hundred runs.
constexpr int kMostRepeats = 1000;

int repeatOption(const ParsedArgs& args) {
    const auto text = args.value("repeat");
    if (!text) {
        return 1;
    }
    const std::optional<double> value = parseNumber(*text);
    // Comparing with the floor refuses fractions such as 2.5. The range is tested before the cast
    // below, so the int always holds the value exactly.
    if (!value || *value != std::floor(*value) || *value < 1 || *value > kMostRepeats) {
        throw UsageError("--repeat takes a whole number of runs from 1 to " + std::to_string(kMostRepeats) +
                         ", not \"" + *text + "\"");
    }
    return static_cast<int>(*value);
}

// Both options are parsed before superviseChecks is called, so a bad one throws before any check
// has started. The exit status depends on the failures alone and is the same with and without
// --json.
int runCheck(const ParsedArgs& args) {
    SuperviseOptions options;
    options.perCheck = timeoutOption(args);
    options.repeat = repeatOption(args);
    const bool json = args.has("json");
    CheckReport report(!json);
    superviseChecks(args.positionals.at(0), options, report);
    if (json) {
        const std::string document = reportJson(report, args.positionals.at(0));
        std::fwrite(document.data(), 1, document.size(), stdout);
        std::fflush(stdout);
    } else {
        report.printSummary();
    }
    return report.failures() == 0 ? 0 : kExitFailure;
}

}  // namespace

// The 120 and the 1 in the help texts are written out by hand; they have to follow
// kDefaultTimeoutSeconds and the value repeatOption returns when the option is absent.
const Command checkCommand{
    "check",
    "PLUGIN",
    1,
    "run a battery of checks on the plug-in, each in a child process of its own; exits non-zero if any fails",
    {
        {"timeout", "SECONDS", false, "how long one run of a check may take before it counts as hung (120)"},
        {"repeat", "N", false, "run the lifetime and editor checks N times each, a fresh process each time (1)"},
        {"json", "", false, "print the results as one JSON document instead of lines"},
    },
    runCheck,
};

}  // namespace vsthost
