// The conventional parts of vsthost's command line: --version, help,
// documented exit statuses, ranges in each parameter's units, JSON for
// scripts, a timeout for plug-ins that hang, messages in the user's words.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/output_checks.h"
#include "test_paths.h"
#include "tests/support/vsthost_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_audio.h"

namespace hosttest {
namespace {

// Starts vsthost as a separate process, directly or through a shell, and judges it by exit status,
// stdout and stderr alone. The fake plug-ins give known values to compare: the gain fake shows
// twice its stored parameter, and the hanging one never returns from effOpen. Tests that need
// files make them in a temporary directory of their own. This constant is the first line of the
// exit status text, which the help tests look for in each help they print.
const char* const kExitStatusLine =
    "exit status: 0 success; 2 a usage error (a bad option or value, an unknown parameter or program);";

TEST(VsthostVersion, PrintsTheVersion) {
    for (const char* option : {"--version", "-V"}) {
        const RunResult result = runVsthost({option});
        EXPECT_EQ(result.exitCode, 0) << option;
        // regex_match must cover the whole output, so one line with its newline is all that may be
        // printed. "vsthost 1.2" and "vsthost 1.2.3" match; "vsthost 1" does not, as one dot is
        // required.
        EXPECT_TRUE(std::regex_match(result.out, std::regex("vsthost [0-9]+\\.[0-9]+(\\.[0-9]+)*\n"))) << result.out;
        EXPECT_EQ(result.err, "");
    }
}

struct HelpCase {
    const char* name;
    std::vector<std::string> args;
    const char* usageLine;
};

class VsthostHelp : public ::testing::TestWithParam<HelpCase> {};

TEST_P(VsthostHelp, PrintsTheCommandsUsageAndTheExitStatuses) {
    const RunResult result = runVsthost(GetParam().args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(hasLine(result.out, GetParam().usageLine));
    EXPECT_TRUE(hasLine(result.out, kExitStatusLine));
    EXPECT_EQ(result.err, "");
}

// RenderHelpAmongArguments puts --help between other arguments and names files nobody created:
// status 0 shows that help is answered before anything is loaded or the argument count is judged.
INSTANTIATE_TEST_SUITE_P(Cases, VsthostHelp,
                         ::testing::Values(HelpCase{"HelpRender", {"help", "render"}, "  vsthost render PLUGIN IN OUT"},
                                           HelpCase{"HelpInfo", {"help", "info"}, "  vsthost info PLUGIN"},
                                           HelpCase{"HelpEditor", {"help", "editor"}, "  vsthost editor PLUGIN"},
                                           HelpCase{"HelpCheck", {"help", "check"}, "  vsthost check PLUGIN"},
                                           HelpCase{"RenderHelpAmongArguments",
                                                    {"render", "p.so", "--help", "in.wav"},
                                                    "  vsthost render PLUGIN IN OUT"},
                                           HelpCase{"InfoShortHelp", {"info", "-h"}, "  vsthost info PLUGIN"},
                                           HelpCase{"WholeHelp", {"--help"}, "  vsthost render PLUGIN IN OUT"}),
                         [](const ::testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.name); });

TEST(VsthostHelp, UnknownCommandIsAUsageError) {
    EXPECT_TRUE(failedWith(runVsthost({"help", "play"}), 2, "unknown command \"play\""));
}

TEST(VsthostInfoRanges, ShowEachParameterInItsOwnUnits) {
    const RunResult result = runVsthost({"info", testpaths::kFakeGainPlugin});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(hasLine(result.out, "parameter ranges:"));
    // The fake prints 2 times the stored value with three decimals, so its stored range of 0 to 1
    // reads 0.000 to 2.000.
    EXPECT_TRUE(hasLine(result.out, "  [0] Gain: 0.000 .. 2.000 x"));
    EXPECT_TRUE(hasLine(result.out, "  [1] Invert: Off .. On"));
    // Reading the ranges leaves the values as they were.
    EXPECT_TRUE(hasLine(result.out, "  [0] name \"Gain\" label \"x\" display \"1.000\" value 0.5"));
    // Unity stores gain 0.5 and invert 0, which the fake displays as 1.000 and Off.
    EXPECT_TRUE(hasLine(result.out, "  [0] \"Unity\": Gain=1.000 x; Invert=Off"));
}

TEST(VsthostInfoRanges, WideonsGainsRunFromMinusInfinity) {
    // An empty path means the plug-in was not built, and the test is then skipped rather than
    // failed.
    if (std::string(testpaths::kWideonPlugin).empty()) {
        GTEST_SKIP() << "this build has no wideon target";
    }
    const RunResult result = runVsthost({"info", testpaths::kWideonPlugin});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // 6.020599 dB is 20 * log10(2), a gain of two; a gain of zero has no finite value in decibels,
    // hence -oo.
    EXPECT_TRUE(hasLine(result.out, "  [1] Mid Gain: -oo .. 6.020599 dB"));
}

// A real JSON parser reads the document; the script prints what it found.
TEST(VsthostInfoJson, IsOneDocumentAParserReads) {
    testsupport::TempDir dir;
    const std::string script =
        "import json, sys\n"
        "d = json.load(open(sys.argv[1]))\n"
        "print(d['effectName'], d['numInputs'], d['numOutputs'], d['magic'], d['flagNames'])\n"
        "for p in d['parameters']:\n"
        "    print(p['index'], p['name'], p['label'], p['display'], p['value'], p['low']['display'],"
        " p['high']['display'])\n"
        "for p in d['programs']:\n"
        "    print(p['index'], p['name'], [v['display'] for v in p['values']])\n"
        "print(d['currentProgram'])\n";
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before python3 opens it.
    std::ofstream(dir.file("read.py")) << script;
    // With && the parser runs only if vsthost succeeded, so the exit status checked below covers
    // both programs.
    const RunResult result =
        runShell("\"$VSTHOST\" info --json " + std::string(testpaths::kFakeGainPlugin) + " > '" +
                 dir.file("info.json") + "' && python3 '" + dir.file("read.py") + "' '" + dir.file("info.json") + "'");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Invert has an empty label, which leaves two spaces before "Off". The last line is the
    // current program: still 0, although the values of all three programs were read.
    EXPECT_EQ(result.out,
              "Fake Gain 2 2 VstP ['CanReplacing']\n"
              "0 Gain x 1.000 0.5 0.000 2.000\n"
              "1 Invert  Off 0 Off On\n"
              "0 Unity ['1.000', 'Off']\n"
              "1 Half ['0.500', 'Off']\n"
              "2 Flip ['1.000', 'On']\n"
              "0\n");
}

TEST(VsthostTimeout, AHangingPluginEndsTheRun) {
    testsupport::TempDir dir;
    // The input is a real one, so the render below can fail only because of the plug-in.
    writeAudio(dir.file("in.wav"), testSignal(100));
    EXPECT_TRUE(failedWith(runVsthost({"info", testpaths::kFakeHangPlugin, "--timeout", "0.2"}), 1,
                           "the plug-in did not load within 0.2 s (--timeout sets how long to wait)"));
    EXPECT_TRUE(failedWith(
        runVsthost({"render", testpaths::kFakeHangPlugin, dir.file("in.wav"), dir.file("out.wav"), "--timeout", "0.2"}),
        1, "the plug-in did not load within 0.2 s"));
    // The render that timed out must leave neither out.wav nor a temporary file beside the input.
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"in.wav"}));
}

// Each message names each file once, and in words, not a library's codes.
TEST(VsthostMessages, NameEachFileOnceInTheUsersWords) {
    testsupport::TempDir dir;
    writeAudio(dir.file("in.wav"), testSignal(100));
    const std::string missing = dir.file("missing.so");
    const RunResult plugin = runVsthost({"info", missing});
    EXPECT_TRUE(failedWith(plugin, 1, "cannot load " + missing + ": no such file"));
    // The first and the last occurrence are at the same position only if the path appears once.
    // The check above has already made sure that it appears at all, as two failed searches would
    // also compare equal.
    EXPECT_EQ(plugin.err.find(missing), plugin.err.rfind(missing)) << plugin.err;
    const RunResult input =
        runVsthost({"render", testpaths::kFakeGainPlugin, dir.file("missing.wav"), dir.file("out.wav")});
    EXPECT_TRUE(failedWith(input, 1, "cannot open " + dir.file("missing.wav") + ": no such file"));
    EXPECT_EQ(input.err.find("System error"), std::string::npos) << input.err;
}

TEST(VsthostMessages, NameTheDisplayThatCannotBeOpened) {
    // The assignment before the command sets DISPLAY for this one process and leaves the test's
    // own environment alone.
    const RunResult result = runShell("DISPLAY=:4321 \"$VSTHOST\" editor " + std::string(testpaths::kFakeGainPlugin));
    EXPECT_TRUE(failedWith(result, 1, "cannot open display \":4321\""));
    // The same message must also name xvfb-run, a way to get a display on a machine without one.
    EXPECT_TRUE(failedWith(result, 1, "xvfb-run"));
}

}  // namespace
}  // namespace hosttest
