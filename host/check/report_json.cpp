/*
 * Writes a finished report as one JSON object by driving a writer in document order: the plug-in
 * path, the checks, the defects, then the totals. The code must pair each begin with its end and
 * give a value after each key. It only reads the report, whose defects and totals are computed on
 * request.
 */
#include "host/check/report_json.h"

#include <vector>

#include "host/check/report.h"
#include "host/common/json_writer.h"

namespace vsthost {
namespace {

// These words are part of the output format, so programs reading the JSON depend on them.
const char* outcomeName(CheckOutcome outcome) {
    switch (outcome) {
        case CheckOutcome::Passed: return "passed";
        case CheckOutcome::Failed: return "failed";
        case CheckOutcome::Skipped: break;
    }
    return "skipped";
}

void writeNames(JsonWriter& json, const std::vector<std::string>& names) {
    json.beginArray();
    for (const std::string& name : names) {
        json.value(name);
    }
    json.endArray();
}

}  // namespace

std::string reportJson(const CheckReport& report, const std::string& pluginPath) {
    JsonWriter json;
    json.beginObject();
    json.key("plugin").value(pluginPath);
    json.key("checks").beginArray();
    for (const CheckResult& result : report.results()) {
        json.beginObject();
        json.key("name").value(result.name);
        json.key("outcome").value(outcomeName(result.outcome));
        json.key("detail").value(result.text);
        json.key("runs").value(result.runs);
        json.key("failed_runs").value(result.failedRuns);
        json.key("defects");
        // Supplies the array for the key just written, so nothing may come between the two calls.
        writeNames(json, result.defects);
        json.endObject();
    }
    json.endArray();
    const std::vector<Defect> defects = report.defects();
    json.key("defects").beginArray();
    for (const Defect& defect : defects) {
        json.beginObject();
        json.key("defect").value(defect.what);
        json.key("checks");
        writeNames(json, defect.checks);
        json.endObject();
    }
    json.endArray();
    const auto failed = static_cast<int64_t>(report.failures());
    const auto skipped = static_cast<int64_t>(report.skips());
    // Skipped checks are taken out first, so passed needs only the failures removed: 42 results
    // with 1 skipped and 3 failed give 41 checks and 38 passed.
    const auto ran = static_cast<int64_t>(report.results().size()) - skipped;
    json.key("summary").beginObject();
    json.key("checks").value(ran);
    json.key("passed").value(ran - failed);
    json.key("failed").value(failed);
    json.key("skipped").value(skipped);
    json.key("defects").value(static_cast<int64_t>(defects.size()));
    json.endObject();
    json.endObject();
    return json.text();
}

}  // namespace vsthost
