// vsthost check against fake plug-ins that each break one rule: the right
// check must fail, saying why, and vsthost must end normally.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fake_check_plugin.h"
#include "test_paths.h"
#include "run_check.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace checktest {
namespace {

struct FaultCase {
    const char* fault;
    std::vector<std::string> options;
    const char* failingCheck;  // must fail, its line holding `detail`
    const char* detail;
    const char* everyFailure;         // what every FAIL line must say
    std::vector<std::string> groups;  // the only checks (by name prefix) allowed to fail
};

const FaultCase kFaultCases[] = {
    {"crash",
     {},
     "process: silence, out of place",
     "killed by SIGSEGV (Segmentation fault) during processReplacing, 1 frame",
     "killed by SIGSEGV",
     {"process: ", "state: "}},
    {"frame_overrun",
     {},
     "process: full scale, in place",
     "0 frames in place: 1 sample written outside the frames of input 0 and "
     "output 0, first at frame 0",
     "sample written outside the frames of",
     {"process: ", "state: "}},
    {"text_overrun",
     {},
     "text: effGetParamName sentinel",
     "parameter 1 wrote 3 bytes past the 9-byte buffer: \"Trim Amount\"",
     "wrote 3 bytes past the 9-byte buffer",
     {"text: effGetParamName"}},
    {"nan_output",
     {},
     "process: denormals, out of place",
     "1 frame: output 1 frame 0 is nan for denormals",
     " is nan for ",
     {"process: silence", "process: full scale", "process: denormals", "state: "}},
    {"hang_open",
     {"--timeout", "2"},
     "lifetime: effOpen and effClose",
     "hung: no answer within 2 s during effOpen",
     "hung",
     {"lifetime: effOpen and effClose"}},
    {"deadlock_reentry",
     {"--timeout", "2"},
     "params: setParameter again from audioMasterAutomate",
     "hung: no answer within 2 s during setParameter parameter 0, echoed from "
     "audioMasterAutomate",
     "hung",
     {"params: setParameter again"}},
};

bool inGroups(const std::string& failLine, const std::vector<std::string>& groups) {
    for (const std::string& group : groups) {
        if (failLine.rfind("FAIL " + group, 0) == 0) return true;
    }
    return false;
}

class CheckFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(CheckFaults, NamesTheBrokenCheckAndEndsNormally) {
    const FaultCase& fault = GetParam();
    std::vector<std::string> args = fault.options;
    args.push_back(fakePlugin(fault.fault));
    const CheckRun run = runCheck(args);

    ASSERT_EQ(run.exitCode, 1) << run.out << run.err;
    const std::string line = run.lineFor(fault.failingCheck);
    EXPECT_EQ(line.rfind("FAIL ", 0), 0u) << run.out;
    EXPECT_NE(line.find(fault.detail), std::string::npos) << line;
    for (const std::string& failure : run.failLines()) {
        EXPECT_TRUE(inGroups(failure, fault.groups)) << failure;
        EXPECT_NE(failure.find(fault.everyFailure), std::string::npos) << failure;
    }
    EXPECT_EQ(run.summary().find("checks, 0 failed"), std::string::npos) << run.summary();
}

INSTANTIATE_TEST_SUITE_P(Fakes, CheckFaults, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.fault); });

TEST(CheckFaultsHang, SkipsWhatRemainsAfterAHang) {
    const CheckRun run = runCheck({"--timeout", "2", fakePlugin("hang_open")});
    const std::vector<std::string> results = run.resultLines();
    ASSERT_FALSE(results.empty()) << run.out;
    EXPECT_EQ(results.back().rfind("skip ", 0), 0u) << run.out;
    EXPECT_NE(results.back().find("remaining checks: the plug-in hung"), std::string::npos) << run.out;
}

// One overrun fails the one check whose concern it is, and counts once.
TEST(CheckFaultsCount, OneOverrunIsOneDefect) {
    const CheckRun run = runCheck({fakePlugin("text_overrun")});
    EXPECT_EQ(run.failLines().size(), 1u) << run.out;
    EXPECT_EQ(run.defectLines(), std::vector<std::string>{"defect: effGetParamName writes past the 9-byte buffer "
                                                          "(text: effGetParamName sentinel)"})
        << run.out;
    EXPECT_NE(run.summary().find(" checks, 1 failed from 1 defect"), std::string::npos) << run.summary();
}

// A crash in effClose is one defect, however many checks close instances.
TEST(CheckFaultsCount, OneCrashMetByManyChecksIsOneDefect) {
    const CheckRun run = runCheck({fakePlugin("crash")});
    const std::vector<std::string> defects = run.defectLines();
    ASSERT_EQ(defects.size(), 1u) << run.out;
    EXPECT_EQ(defects[0].rfind("defect: killed by SIGSEGV (Segmentation fault) during processReplacing (process: ", 0),
              0u)
        << defects[0];
    EXPECT_GT(run.failLines().size(), 1u) << run.out;
}

// The summary line whole: the checks that ran, those that failed, the one
// defect behind them and the check that did not apply.
TEST(CheckFaultsCount, OneCrashMetByManyChecksInTheSummary) {
    const CheckRun run = runCheck({fakePlugin("crash")});
    const std::size_t ran = run.resultLines().size() - 1;
    EXPECT_EQ(run.summary(), std::to_string(ran) + " checks, 12 failed from 1 defect, 1 skipped") << run.out;
}

// A check failing in every run of --repeat is one defect, named once.
TEST(CheckFaultsRepeat, EveryRunFailingIsOneDefect) {
    const CheckRun run = runCheck({"--repeat", "3", fakePlugin("crash_unload")});
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    EXPECT_EQ(run.lineFor("module: unload"),
              "FAIL module: unload: killed by SIGSEGV (Segmentation fault) during dlclose (in 3 of 3 runs)")
        << run.out;
    EXPECT_EQ(
        run.defectLines(),
        std::vector<std::string>{"defect: killed by SIGSEGV (Segmentation fault) during dlclose (module: unload)"})
        << run.out;
    EXPECT_EQ(run.summary(),
              std::to_string(run.resultLines().size() - 1) + " checks, 1 failed from 1 defect, 1 skipped")
        << run.out;
}

// A child that reports a pass and then dies has not passed: what killed it
// was done in the check. The preloaded shim turns the child's last call into
// SIGABRT.
TEST(CheckFaultsAfterPass, DyingAfterAPassFailsTheCheck) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    testsupport::ProcessOptions options;
    // A sanitizer runtime would rather come first; the shim needs none.
    options.set = {"LD_PRELOAD=" + std::string(testpaths::kCheckFakeDir) + "/exit_abort_shim.so",
                   "ASAN_OPTIONS=" + std::string(asan != nullptr ? asan : "") + ":verify_asan_link_order=0"};
    const testsupport::ProcessResult result =
        testsupport::runProcess({testpaths::kVsthost, "check", fakePlugin("clean")}, options);
    CheckRun run;
    run.out = result.out;
    EXPECT_EQ(result.exitCode, 1) << testsupport::describe(result);
    EXPECT_EQ(run.lineFor("load: entry point"), "FAIL load: entry point: killed by SIGABRT (Aborted) after the check")
        << run.out;
    EXPECT_EQ(run.defectLines(),
              std::vector<std::string>{"defect: killed by SIGABRT (Aborted) after the check (load: entry point)"})
        << run.out;
}

// Each check runs in a process of its own: what one check did to the
// process does not fail the next.
TEST(CheckFaultsFreshProcess, CorruptionIsNotBlamedOnALaterCheck) {
    const CheckRun run = runCheck({fakePlugin("corrupt_later")});
    EXPECT_EQ(run.lineFor("lifetime: 200 create/close cycles"), "ok   lifetime: 200 create/close cycles") << run.out;
    EXPECT_TRUE(run.failLines().empty()) << run.out;
}

// --repeat runs the lifetime and editor checks again, the others once.
TEST(CheckFaultsRepeat, RunsTheLifetimeChecksAgain) {
    const CheckRun run = runCheck({"--repeat", "3", fakePlugin("clean")});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.lineFor("lifetime: effOpen and effClose"), "ok   lifetime: effOpen and effClose (3 runs)");
    EXPECT_EQ(run.lineFor("module: unload"), "ok   module: unload (3 runs)");
    EXPECT_EQ(run.lineFor("record: magic"), "ok   record: magic");
    // Not applying is not a fault that shows now and then.
    EXPECT_EQ(run.lineFor("editor"), "skip editor: no editor (effFlagsHasEditor clear)");
}

// After a crash a new child goes on with the next check: the checks that do
// not process still pass.
TEST(CheckFaultsCrash, GoesOnAfterACrash) {
    const CheckRun run = runCheck({fakePlugin("crash")});
    for (const char* name : {"programs: renamed", "lifetime: 200 create/close cycles", "module: unload"}) {
        EXPECT_EQ(run.lineFor(name).rfind("ok   ", 0), 0u) << name << "\n" << run.out;
    }
}

// A plug-in's texts in the report are escaped as vsthost shows them
// everywhere: no control byte reaches the terminal, C1 controls included.
TEST(CheckFaultsTexts, ShowsAPluginsTextsEscaped) {
    const CheckRun run = runCheck({std::string(testpaths::kInfoFakeDir) + "/fake_hostile_texts_info_plugin.so"});
    EXPECT_EQ(run.lineFor("programs: selected"),
              "FAIL programs: selected: program 0 is \"\" by effGetProgramName but \"P\\u001b[5m\\n\\u009b\" by "
              "effGetProgramNameIndexed")
        << run.out;
}

// The same plug-in without the fault passes, and a host echoing its
// automation really re-enters it.
TEST(CheckFaultsClean, PassesEveryCheck) {
    const CheckRun run = runCheck({fakePlugin("clean")});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(run.failLines().empty()) << run.out;
    EXPECT_NE(run.lineFor("params: setParameter again from audioMasterAutomate").find("(2 echoed"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.lineFor("editor"), "skip editor: no editor (effFlagsHasEditor clear)");
}

}  // namespace
}  // namespace checktest
