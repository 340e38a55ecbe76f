// vsthost check with wrong arguments or files that are no plug-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_paths.h"
#include "run_check.h"

namespace checktest {
namespace {

// Runs vsthost check with one argument list for each table row and compares the exit status and,
// where the row gives one, a fragment of stdout or stderr. Bad options are expected to end with
// status 2 and a message on stderr, while a file that cannot be loaded as a plug-in ends with
// status 1. The separate load test then reads the one result line that says why loading failed.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* outText;  // text stdout must hold, or null
    const char* errText;  // text stderr must hold, or null
};

// C's strtod would accept "inf", "0x10" and " 5", and would stop quietly after the 5 of "5s", so
// these rows hold the option to plain decimal numbers. 1001 is the first value past the repeat
// range.
const UsageCase kUsageCases[] = {
    {"NoPlugin", {}, 2, nullptr, "check takes PLUGIN"},
    {"ZeroTimeout", {"--timeout", "0", "x.so"}, 2, nullptr, "--timeout takes a number of seconds above 0"},
    {"WordTimeout", {"--timeout", "soon", "x.so"}, 2, nullptr, "--timeout takes a number of seconds above 0"},
    {"InfiniteTimeout", {"--timeout", "inf", "x.so"}, 2, nullptr, "--timeout takes a number of seconds above 0"},
    {"HexadecimalTimeout", {"--timeout", "0x10", "x.so"}, 2, nullptr, "--timeout takes a number of seconds above 0"},
    {"TimeoutWithUnit", {"--timeout", "5s", "x.so"}, 2, nullptr, "--timeout takes a number of seconds above 0"},
    {"TimeoutWithBlank", {"--timeout", " 5", "x.so"}, 2, nullptr, "--timeout takes a number of seconds above 0"},
    {"ZeroRepeat", {"--repeat", "0", "x.so"}, 2, nullptr, "--repeat takes a whole number of runs from 1 to 1000"},
    {"FractionRepeat", {"--repeat", "2.5", "x.so"}, 2, nullptr, "--repeat takes a whole number of runs"},
    {"HugeRepeat", {"--repeat", "1001", "x.so"}, 2, nullptr, "--repeat takes a whole number of runs"},
    {"MissingFile", {"/nonexistent/plugin.so"}, 1, "remaining checks: \"load: entry point\" failed", nullptr},
    {"NotAPlugin", {testpaths::kNonPluginLibrary}, 1, nullptr, nullptr},
};

class CheckUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CheckUsage, ExitsWithTheRightStatus) {
    const UsageCase& usage = GetParam();
    const CheckRun run = runCheck(usage.args);
    EXPECT_EQ(run.exitCode, usage.exitCode) << run.out << run.err;
    // A null text is not compared, since find must not be given a null pointer; NotAPlugin leaves
    // both null and so tests the status alone.
    if (usage.outText != nullptr) {
        EXPECT_NE(run.out.find(usage.outText), std::string::npos) << run.out;
    }
    if (usage.errText != nullptr) {
        EXPECT_NE(run.err.find(usage.errText), std::string::npos) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Arguments, CheckUsage, ::testing::ValuesIn(kUsageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheckUsageLoad, ReportsWhyTheModuleIsNoPlugin) {
    const CheckRun missing = runCheck({"/nonexistent/plugin.so"});
    // lineFor returns an empty string when nothing was reported under this name, so a missing line
    // fails the searches below.
    const std::string missingLine = missing.lineFor("load: entry point");
    EXPECT_NE(missingLine.find("cannot load /nonexistent/plugin.so"), std::string::npos) << missing.out;
    EXPECT_NE(missingLine.find("no such file"), std::string::npos) << missing.out;
    const CheckRun library = runCheck({testpaths::kNonPluginLibrary});
    EXPECT_NE(library.lineFor("load: entry point").find("not a VST 2.4 plug-in (no VSTPluginMain or main)"),
              std::string::npos)
        << library.out;
}

}  // namespace
}  // namespace checktest
