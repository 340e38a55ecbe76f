// vsthost check against our own plug-in: it must pass every check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "test_paths.h"
#include "run_check.h"

namespace checktest {
namespace {

// Runs check on the Wideon plug-in and demands status 0 and no failure, then compares some result
// lines word for word.
TEST(CheckWideon, PassesEveryCheck) {
    const CheckRun run = runCheck({testpaths::kWideonPlugin});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(run.failLines().empty()) << run.out;
    EXPECT_NE(run.summary().find(" checks, 0 failed"), std::string::npos) << run.summary();
    for (const std::string& line : run.lines()) {
        // Any other line, including a skip for another reason, fails here; only a missing display
        // may excuse the editor check.
        const bool reported =
            line.rfind("ok   ", 0) == 0 || line.rfind("skip editor: no display", 0) == 0 || line == run.summary();
        EXPECT_TRUE(reported) << line;
    }
}

TEST(CheckWideon, ChecksEveryTextAndBlockSize) {
    const CheckRun run = runCheck({testpaths::kWideonPlugin});
    // The counts are part of the text compared, so adding a parameter or a block size means
    // updating these strings.
    EXPECT_EQ(run.lineFor("text: effGetParamDisplay sentinel"),
              "ok   text: effGetParamDisplay sentinel (6 parameters)");
    EXPECT_EQ(run.lineFor("process: NaN input, in place"),
              "ok   process: NaN input, in place (10 block sizes, 0 to 8192)");
    EXPECT_EQ(run.lineFor("programs: renamed"), "ok   programs: renamed (kept 23 of 30 characters)");
}

}  // namespace
}  // namespace checktest
