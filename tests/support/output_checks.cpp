/*
 * Splits captured program output into lines and turns checks on them into gtest results whose
 * failure text quotes what was printed. Each check goes through linesOf and so compares lines
 * without their newline. failedWith tests the status, then the shape of stderr, then the wording,
 * and the first mismatch picks the message.
 */
#include "tests/support/output_checks.h"

#include <algorithm>
#include <sstream>

namespace hosttest {

// A final newline adds no empty line: "a\nb\n" and "a\nb" both give two lines, and empty text
// gives none.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

::testing::AssertionResult hasLine(const std::string& text, const std::string& line) {
    const auto lines = linesOf(text);
    if (std::find(lines.begin(), lines.end(), line) != lines.end()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "no line \"" << line << "\" in:\n" << text;
}

::testing::AssertionResult hasLineStartingWith(const std::string& text, const std::string& prefix) {
    for (const std::string& line : linesOf(text)) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << "no line starting with \"" << prefix << "\" in:\n" << text;
}

::testing::AssertionResult failedWith(const RunResult& result, int exitCode, const std::string& words) {
    if (result.exitCode != exitCode) {
        return ::testing::AssertionFailure()
               << "exit status " << result.exitCode << ", expected " << exitCode << "; stderr: " << result.err;
    }
    const auto lines = linesOf(result.err);
    // The line count goes first: one line means err is not empty, which back() and front() need.
    // linesOf hides a missing final newline, hence the look at back().
    if (lines.size() != 1 || result.err.back() != '\n' || lines.front().rfind("vsthost: ", 0) != 0) {
        return ::testing::AssertionFailure() << "not one \"vsthost: \" line on stderr: \"" << result.err << "\"";
    }
    if (lines.front().find(words) == std::string::npos) {
        return ::testing::AssertionFailure() << "\"" << words << "\" not in: " << lines.front();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace hosttest
