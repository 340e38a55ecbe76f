// vsthost check: runs a battery of checks on any VST 2.4 plug-in, in a child
// process, and says which ones fail.
#include <chrono>
#include <cmath>
#include <string>

#include "host/check/report.h"
#include "host/check/supervisor.h"
#include "host/check_command.h"
#include "host/host_error.h"

namespace vsthost {
namespace {

// The help text of --timeout below repeats this number, so change both together.
constexpr double kDefaultTimeoutSeconds = 120.0;

// Rounds up to whole milliseconds, so 0.0001 s becomes 1 ms and not 0, which the supervisor would
// count as hung at once. The upper bound of 86400 s is 86,400,000 ms, which still fits the int
// that poll() takes.
std::chrono::milliseconds timeoutOption(const ParsedArgs& args) {
    double seconds = kDefaultTimeoutSeconds;
    if (const auto text = args.value("timeout")) {
        const std::optional<double> value = parseNumber(*text);
        if (!value || *value <= 0.0 || *value > 86400.0) {
            throw UsageError("--timeout takes a number of seconds above 0, not \"" + *text + "\"");
        }
        seconds = *value;
    }
    return std::chrono::milliseconds(static_cast<long long>(std::ceil(seconds * 1000.0)));
}

// The timeout is read first, so a bad value throws before any child is started.
int runCheck(const ParsedArgs& args) {
    const std::chrono::milliseconds timeout = timeoutOption(args);
    CheckReport report;
    superviseChecks(args.positionals.at(0), timeout, report);
    report.summary();
    return report.failures() == 0 ? 0 : kExitFailure;
}

}  // namespace

const Command checkCommand{
    "check",
    "PLUGIN",
    1,
    "run a battery of checks on the plug-in in a child process; exits non-zero "
    "if any fails",
    {{"timeout", "SECONDS", false, "how long one check may take before it counts as hung (120)"}},
    runCheck,
};

}  // namespace vsthost
