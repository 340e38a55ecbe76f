/*
 * Collects check results, optionally printing each as it arrives, and derives the defects and
 * totals from them. The result list is the only data that grows; defects, failures and skips are
 * computed anew from it on each request, so they cannot disagree with it. The summary is printed
 * whatever printLines says.
 */
#include "host/check/report.h"

#include <algorithm>
#include <cstdio>

namespace vsthost {
namespace {

// Flushed at once: the user watches a slow check, and the next child is
// forked with nothing left in the buffer to print twice.
void line(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

std::string plural(std::size_t count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string resultLine(const CheckResult& result) {
    switch (result.outcome) {
        case CheckOutcome::Passed: return "ok   " + result.name + (result.text.empty() ? "" : " (" + result.text + ")");
        case CheckOutcome::Failed: return "FAIL " + result.name + ": " + result.text;
        case CheckOutcome::Skipped: break;
    }
    // Skipped leaves the switch to get here, so the function returns a text on every path.
    return "skip " + result.name + ": " + result.text;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : "; ") + name;
    }
    return text;
}

}  // namespace

CheckReport::CheckReport(bool printLines) : printLines(printLines) {}

void CheckReport::add(CheckResult result) {
    if (printLines) {
        // Must come before the push, which moves the name and text out of result.
        line(resultLine(result));
    }
    checkResults.push_back(std::move(result));
}

void CheckReport::notRun(const std::vector<std::string>& names, const std::string& reason) {
    if (names.empty()) {
        return;
    }
    if (printLines) {
        line("skip " + plural(names.size(), "remaining check") + ": " + reason);
    }
    // The user sees one line for the whole group, but each check gets its own result, with 0 runs,
    // so that the skip count and the JSON list stay complete.
    for (const std::string& name : names) {
        checkResults.push_back({name, CheckOutcome::Skipped, reason, {}, 0, 0});
    }
}

std::vector<Defect> CheckReport::defects() const {
    std::vector<Defect> found;
    for (const CheckResult& result : checkResults) {
        for (const std::string& what : result.defects) {
            auto known = std::find_if(found.begin(), found.end(), [&](const Defect& d) { return d.what == what; });
            if (known == found.end()) {
                found.push_back({what, {}});
                // push_back may move the elements and invalidate iterators, so known is taken
                // afresh. If check A has defect x and check B has y and x, the list becomes x (A,
                // B), y (B).
                known = found.end() - 1;
            }
            known->checks.push_back(result.name);
        }
    }
    return found;
}

std::size_t CheckReport::failures() const {
    return static_cast<std::size_t>(std::count_if(checkResults.begin(), checkResults.end(), [](const CheckResult& r) {
        return r.outcome == CheckOutcome::Failed;
    }));
}

std::size_t CheckReport::skips() const {
    return static_cast<std::size_t>(std::count_if(checkResults.begin(), checkResults.end(), [](const CheckResult& r) {
        return r.outcome == CheckOutcome::Skipped;
    }));
}

void CheckReport::printSummary() const {
    const std::vector<Defect> found = defects();
    for (const Defect& defect : found) {
        line("defect: " + defect.what + " (" + joined(defect.checks) + ")");
    }
    const std::size_t failed = failures();
    const std::size_t skipped = skips();
    // Skipped checks are not counted as checks: 42 results with 1 skipped and 3 failed begin with
    // "41 checks, 3 failed".
    std::string text = plural(checkResults.size() - skipped, "check") + ", " + std::to_string(failed) + " failed";
    if (failed > 0) {
        text += " from " + plural(found.size(), "defect");
    }
    if (skipped > 0) {
        text += ", " + std::to_string(skipped) + " skipped";
    }
    line(text);
}

}  // namespace vsthost
