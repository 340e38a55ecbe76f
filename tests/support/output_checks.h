// Assertions on what vsthost printed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/vsthost_process.h"

namespace hosttest {

std::vector<std::string> linesOf(const std::string& text);

::testing::AssertionResult hasLine(const std::string& text, const std::string& line);
::testing::AssertionResult hasLineStartingWith(const std::string& text, const std::string& prefix);
// Failed with the given status and exactly one "vsthost: ..." line on stderr
// that contains the given words.
::testing::AssertionResult failedWith(const RunResult& result, int exitCode, const std::string& words);

}  // namespace hosttest
