// Runs `vsthost check` and splits what it printed into results.
#pragma once

#include <string>
#include <vector>

namespace checktest {

struct CheckRun {
    int exitCode = -1;  // -1 when vsthost itself died from a signal
    std::string out;
    std::string err;

    std::vector<std::string> lines() const;
    // The lines reporting checks: "ok   ", "FAIL " and "skip ".
    std::vector<std::string> resultLines() const;
    // Every "defect: what (check; check...)" line.
    std::vector<std::string> defectLines() const;
    // Every "FAIL name: detail" line.
    std::vector<std::string> failLines() const;
    // The line reporting the named check, or empty.
    std::string lineFor(const std::string& name) const;
    // The last line: "N checks, M failed[ from D defects][, K skipped]".
    std::string summary() const;
};

CheckRun runCheck(const std::vector<std::string>& args);

}  // namespace checktest
