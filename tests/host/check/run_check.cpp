/*
 * Runs `vsthost check` as a child process and lets tests query its captured report. runCheck fills
 * a CheckRun with the exit code and both output streams; the query methods then split standard
 * output afresh on each call and pick lines by their prefix or check name. They read only out, so
 * a CheckRun filled by hand with that text works too.
 */
#include "run_check.h"

#include <sstream>

#include "test_paths.h"
#include "tests/support/run_process.h"

namespace checktest {
namespace {

// After the five-character "ok   ", "FAIL " or "skip ": the name, then the
// end, a remark in parentheses or ": " and the detail.
bool reports(const std::string& line, const std::string& name) {
    // The size test comes first because compare throws when its start lies past the end of the
    // line.
    if (line.size() < 5 || line.compare(5, name.size(), name) != 0) return false;
    const std::string rest = line.substr(5 + name.size());
    // Keeps a name from matching a longer one: "params: setParameter" leaves " again from..." and
    // is refused, while "module: unload" leaves " (3 runs)" and matches.
    return rest.empty() || rest.rfind(" (", 0) == 0 || rest.rfind(": ", 0) == 0;
}

}  // namespace

std::vector<std::string> CheckRun::lines() const {
    std::vector<std::string> result;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

std::vector<std::string> CheckRun::resultLines() const {
    std::vector<std::string> results;
    for (const std::string& line : lines()) {
        if (line.rfind("ok   ", 0) == 0 || line.rfind("FAIL ", 0) == 0 || line.rfind("skip ", 0) == 0) {
            results.push_back(line);
        }
    }
    return results;
}

std::vector<std::string> CheckRun::defectLines() const {
    std::vector<std::string> defects;
    for (const std::string& line : lines()) {
        if (line.rfind("defect: ", 0) == 0) defects.push_back(line);
    }
    return defects;
}

std::vector<std::string> CheckRun::failLines() const {
    std::vector<std::string> failures;
    for (const std::string& line : lines()) {
        if (line.rfind("FAIL ", 0) == 0) failures.push_back(line);
    }
    return failures;
}

std::string CheckRun::lineFor(const std::string& name) const {
    for (const std::string& line : lines()) {
        if (reports(line, name)) return line;
    }
    // The first match wins; an empty string means no line reports that check.
    return {};
}

std::string CheckRun::summary() const {
    const std::vector<std::string> all = lines();
    // Relies on the summary being the last line printed; empty output gives an empty string.
    return all.empty() ? std::string() : all.back();
}

CheckRun runCheck(const std::vector<std::string>& args) {
    std::vector<std::string> command{testpaths::kVsthost, "check"};
    command.insert(command.end(), args.begin(), args.end());
    const testsupport::ProcessResult result = testsupport::runProcess(command);
    CheckRun run;
    run.exitCode = result.exitCode;
    run.out = result.out;
    run.err = result.err;
    return run;
}

}  // namespace checktest
