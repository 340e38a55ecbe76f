// What `vsthost check` found: each check's result as it comes, the distinct
// defects behind the failures, and a summary.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vsthost {

enum class CheckOutcome {
    Passed,
    Failed,
    Skipped,
};

struct CheckResult {
    std::string name;
    CheckOutcome outcome = CheckOutcome::Passed;
    std::string text;                  // the remark, what went wrong, or why skipped
    std::vector<std::string> defects;  // when failed: what broke, the same for checks failing from one cause
    int runs = 1;                      // how often the check ran (--repeat)
    int failedRuns = 0;
};

struct Defect {
    std::string what;
    std::vector<std::string> checks;  // the failed checks it is behind
};

class CheckReport {
public:
    // printLines: print each result as a line at once, for a user watching.
    explicit CheckReport(bool printLines);

    void add(CheckResult result);
    // Checks that cannot run, and why.
    void notRun(const std::vector<std::string>& names, const std::string& reason);
    // A line for each defect ("defect: what (check; check)") and the summary
    // "41 checks, 3 failed from 2 defects, 1 skipped".
    void printSummary() const;

    const std::vector<CheckResult>& results() const { return checkResults; }
    // Distinct defects, in the order first met.
    std::vector<Defect> defects() const;
    std::size_t failures() const;
    std::size_t skips() const;

private:
    bool printLines;
    std::vector<CheckResult> checkResults;
};

}  // namespace vsthost
