// `vsthost check --json`: the whole report as one JSON document.
#pragma once

#include <string>

namespace vsthost {

class CheckReport;

// {"plugin": path, "checks": [{"name", "outcome" ("passed", "failed" or
// "skipped"), "detail", "runs", "failed_runs", "defects": [...]}, ...],
// "defects": [{"defect", "checks": [...]}, ...], "summary": {"checks",
// "passed", "failed", "skipped", "defects"}}; "checks" in the summary counts
// those that ran, as the text summary does.
std::string reportJson(const CheckReport& report, const std::string& pluginPath);

}  // namespace vsthost
