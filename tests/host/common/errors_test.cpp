// Every way a run can go wrong ends in one "vsthost: ..." line, a non-zero
// status and no output file, not even a temporary one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

// Files every case finds in its directory; OUT is "out.wav".
const std::set<std::string> kPrepared{"in.wav",      "mono.wav",   "not-a-library.so", "empty.wav",
                                      "corrupt.wav", "header.wav", "folder.wav"};

// Creates exactly the names in kPrepared. The tests compare the whole directory with that set
// afterwards, so a file added here must be added there too.
void prepare(const testsupport::TempDir& dir) {
    writeAudio(dir.file("in.wav"), testSignal(1000));
    writeAudio(dir.file("mono.wav"), testSignal(1000, 1));
    std::ofstream(dir.file("not-a-library.so")) << "just some text\n";
    // Opening the stream for writing is enough to create the file, which stays at zero bytes.
    std::ofstream(dir.file("empty.wav"));
    std::ofstream(dir.file("corrupt.wav")) << "RIFF\x10\x00\x00\x00WAVEjunk and more junk";
    // The first 30 bytes of a real file: its header cut off.
    std::ifstream whole(dir.file("in.wav"), std::ios::binary);
    // A WAV file needs 12 bytes for its RIFF header and at least 24 for its format chunk, 36 in
    // all, so 30 bytes end before the format is complete.
    char header[30];
    whole.read(header, sizeof header);
    std::ofstream(dir.file("header.wav"), std::ios::binary).write(header, sizeof header);
    // The folder has the name of a sound file, so only looking at what it is can tell it from one.
    std::filesystem::create_directory(dir.file("folder.wav"));
}

struct ErrorCase {
    const char* name;
    // "@" stands for the case's directory.
    std::vector<std::string> args;
    int exitCode;
    const char* words;
};

std::vector<std::string> withDirectory(const std::vector<std::string>& args, const testsupport::TempDir& dir) {
    std::vector<std::string> result;
    for (const std::string& arg : args) {
        // Only a leading "@/" is replaced, and substr(2) drops both characters: "@/in.wav" becomes
        // the path of in.wav in the directory. Options, values and the absolute paths of the fakes
        // pass through unchanged.
        result.push_back(arg.rfind("@/", 0) == 0 ? dir.file(arg.substr(2)) : arg);
    }
    return result;
}

// Builds the arguments of a render to "@/out.wav". The paths keep their "@/" because the case
// tables are filled before any test has a directory; withDirectory puts in the real one when the
// test runs. The plug-in may be such a path as well, as in "@/missing.so".
std::vector<std::string> render(const char* plugin, std::vector<std::string> options = {},
                                const char* input = "@/in.wav") {
    std::vector<std::string> args{"render", plugin, input, "@/out.wav"};
    // Options go after the three positional arguments. {"--block", "0"} gives render PLUGIN
    // @/in.wav @/out.wav --block 0, and a lone "--block" ends up as the very last argument, which
    // is how BlockWithoutValue leaves it without a value.
    args.insert(args.end(), options.begin(), options.end());
    return args;
}

class VsthostErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(VsthostErrors, FailCleanly) {
    testsupport::TempDir dir;
    prepare(dir);
    const RunResult result = runVsthost(withDirectory(GetParam().args, dir));
    EXPECT_TRUE(failedWith(result, GetParam().exitCode, GetParam().words));
    // Comparing the whole set catches an output file, a temporary under whatever name and a
    // prepared file that went missing.
    EXPECT_EQ(dir.entries(), kPrepared);
}

// Status 1 is expected where a file or the plug-in is at fault, status 2 where the command line
// is. Some rows sit just past a limit: program 3 of programs 0 to 2, parameter 2 of 0 and 1, and
// 31536001 seconds, one more than 365 days of 86400 seconds. The wrong magic 0x4e6f7065 is the
// fake's 'N', 'o', 'p', 'e' in ASCII. Test names come from the first field, so they must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, VsthostErrors,
    ::testing::Values(
        ErrorCase{"MissingInputFile", render(testpaths::kFakeGainPlugin, {}, "@/missing.wav"), 1,
                  "missing.wav: no such file"},
        ErrorCase{"EmptyInputFile", render(testpaths::kFakeGainPlugin, {}, "@/empty.wav"), 1, "cannot open"},
        ErrorCase{"CorruptInputFile", render(testpaths::kFakeGainPlugin, {}, "@/corrupt.wav"), 1, "cannot open"},
        ErrorCase{"TruncatedHeader", render(testpaths::kFakeGainPlugin, {}, "@/header.wav"), 1, "cannot open"},
        ErrorCase{"InputIsADirectory", render(testpaths::kFakeGainPlugin, {}, "@/folder.wav"), 1,
                  "folder.wav: it is a folder"},
        ErrorCase{"EntryPointCrashes", render(testpaths::kFakeCrashEntryPlugin), 1, "the plug-in crashed (SIGSEGV)"},
        ErrorCase{"InfoOnCrashingEntryPoint", {"info", testpaths::kFakeCrashEntryPlugin}, 1, "the plug-in crashed"},
        ErrorCase{"ProcessingCrashes", render(testpaths::kFakeCrashProcessPlugin), 1, "the plug-in crashed (SIGSEGV)"},
        ErrorCase{"MissingPlugin", render("@/missing.so"), 1, "missing.so: no such file"},
        ErrorCase{"NotALibrary", render("@/not-a-library.so"), 1, "cannot load"},
        ErrorCase{"InfoOnNotALibrary", {"info", "@/not-a-library.so"}, 1, "cannot load"},
        ErrorCase{"LibraryWithoutEntryPoint", render(testpaths::kNonPluginLibrary), 1, "not a VST 2.4 plug-in"},
        ErrorCase{"EntryPointReturnsNull", render(testpaths::kFakeNullPlugin), 1, "returned no effect"},
        ErrorCase{"WrongMagic", render(testpaths::kFakeBadMagicPlugin), 1, "wrong magic 0x4e6f7065"},
        ErrorCase{"InfoOnWrongMagic", {"info", testpaths::kFakeBadMagicPlugin}, 1, "wrong magic"},
        ErrorCase{"MonoEffect", render(testpaths::kFakeMonoPlugin), 1,
                  "has 2 channels but the plug-in takes 1; --channels mix"},
        // A name the plug-in does not know is the command line's fault: status 2, with the valid ones.
        ErrorCase{"UnknownParameterName", render(testpaths::kFakeGainPlugin, {"--set", "Volume=0.5"}), 2,
                  "unknown parameter \"Volume\" (the plug-in has 0 \"Gain\", 1 \"Invert\")"},
        ErrorCase{"ParameterIndexTooLarge", render(testpaths::kFakeGainPlugin, {"--set", "2=0.5"}), 2,
                  "no parameter 2 (the plug-in has 2: 0 \"Gain\", 1 \"Invert\")"},
        ErrorCase{"UnknownProgramName", render(testpaths::kFakeGainPlugin, {"--program", "Loud"}), 2,
                  "unknown program \"Loud\" (the plug-in has 0 \"Unity\", 1 \"Half\", 2 \"Flip\")"},
        ErrorCase{"ProgramIndexTooLarge", render(testpaths::kFakeGainPlugin, {"--program", "3"}), 2, "no program 3"},
        ErrorCase{"OutputDirectoryMissing",
                  {"render", testpaths::kFakeGainPlugin, "@/in.wav", "@/no-such-dir/out.wav"},
                  1,
                  "there is no folder"},
        ErrorCase{"ValueNotANumber", render(testpaths::kFakeGainPlugin, {"--set", "Gain=loud"}), 2, "bad value"},
        ErrorCase{"ValueAboveOne", render(testpaths::kFakeGainPlugin, {"--set", "Gain=1.5"}), 2, "bad value"},
        ErrorCase{"ValueNegative", render(testpaths::kFakeGainPlugin, {"--set", "Gain=-0.1"}), 2, "bad value"},
        ErrorCase{"SetWithoutValue", render(testpaths::kFakeGainPlugin, {"--set", "Gain"}), 2, "bad --set"},
        ErrorCase{"SetWithoutName", render(testpaths::kFakeGainPlugin, {"--set", "=0.5"}), 2, "bad --set"},
        ErrorCase{"BlockZero", render(testpaths::kFakeGainPlugin, {"--block", "0"}), 2, "bad --block"},
        ErrorCase{"BlockTooLarge", render(testpaths::kFakeGainPlugin, {"--block", "65537"}), 2, "bad --block"},
        ErrorCase{"BlockNotANumber", render(testpaths::kFakeGainPlugin, {"--block", "12k"}), 2, "bad --block"},
        ErrorCase{"BlockWithoutValue", render(testpaths::kFakeGainPlugin, {"--block"}), 2, "needs a value"},
        ErrorCase{"BlockTwice", render(testpaths::kFakeGainPlugin, {"--block", "8", "--block", "9"}), 2,
                  "more than once"},
        ErrorCase{"UnknownOption", render(testpaths::kFakeGainPlugin, {"--loud"}), 2,
                  "unknown option --loud (accepted: --program, --set, --block, --scope, --format, --bits,"},
        ErrorCase{"UnknownInfoOption",
                  {"info", testpaths::kFakeGainPlugin, "--loud"},
                  2,
                  "unknown option --loud (accepted: --json, --timeout)"},
        ErrorCase{
            "TooFewArguments", {"render", testpaths::kFakeGainPlugin, "@/in.wav"}, 2, "render takes PLUGIN IN OUT"},
        ErrorCase{"UnknownCommand",
                  {"play", testpaths::kFakeGainPlugin},
                  2,
                  "unknown command \"play\" (the commands: info, render, editor, check;"},
        ErrorCase{"BadTimeout", {"info", testpaths::kFakeGainPlugin, "--timeout", "0"}, 2, "bad --timeout \"0\""},
        ErrorCase{"BadTail", render(testpaths::kFakeGainPlugin, {"--tail", "-1"}), 2, "bad --tail \"-1\""},
        ErrorCase{"TailPastAYear", render(testpaths::kFakeGainPlugin, {"--tail", "31536001"}), 2,
                  "bad --tail \"31536001\" (a number of seconds from 0 to 31536000, a year)"},
        ErrorCase{"BadChannels", render(testpaths::kFakeGainPlugin, {"--channels", "left"}), 2,
                  "bad --channels \"left\""}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

// The last step, the rename over OUT, can still fail: the finished temporary
// must go too.
TEST(VsthostErrorsAtTheEnd, OutputThatIsADirectory) {
    testsupport::TempDir dir;
    prepare(dir);
    // A file cannot be renamed over a directory, so the render runs to its end and fails only
    // there.
    std::filesystem::create_directory(dir.file("out.wav"));
    const RunResult result = runVsthost(withDirectory(render(testpaths::kFakeGainPlugin), dir));
    EXPECT_TRUE(failedWith(result, 1, "cannot write"));
    std::set<std::string> expected = kPrepared;
    // The folder itself has to survive, so it joins the expected entries; anything else that is
    // new fails the comparison.
    expected.insert("out.wav");
    EXPECT_EQ(dir.entries(), expected);
    // Nothing may have been put inside the folder either, which the list of expected names does
    // not show.
    EXPECT_TRUE(std::filesystem::is_empty(dir.file("out.wav")));
}

// One output size, set through the length of the tail, and the warning it should or should not
// bring. The warning text leaves out the "vsthost: warning: " prefix and the path, which the test
// puts before it since the path is known only then.
struct LargeCase {
    const char* name;
    const char* tailSeconds;  // 1000 frames of 2-channel float at 44.1 kHz before it
    const char* warning;      // the line before the error, or none
};

class VsthostLargeOutput : public ::testing::TestWithParam<LargeCase> {};

// The warning comes before a byte is written: here the run then meets a
// file size limit of 1 MB.
TEST_P(VsthostLargeOutput, IsAnnouncedBeforeWriting) {
    testsupport::TempDir dir;
    prepare(dir);
    RunOptions options;
    // Lets the cases ask for gigabytes without filling the disk: each tail is far larger than this
    // limit, so the run always stops early with a write error.
    options.fileSizeLimit = 1'000'000;
    const RunResult result =
        runVsthost(withDirectory(render(testpaths::kFakeGainPlugin, {"--tail", GetParam().tailSeconds}), dir), options);
    // Passing a file size limit raises SIGXFSZ, which by default kills a process. A normal exit
    // with status 1 means the run outlived it and could report the error and tidy up.
    EXPECT_EQ(result.exitCode, 1) << result.err;
    const std::vector<std::string> lines = linesOf(result.err);
    // The count is asserted before lines[0] and lines.back() are read. A case without a warning
    // allows the error line alone, so an unexpected warning fails here.
    ASSERT_EQ(lines.size(), GetParam().warning != nullptr ? 2u : 1u) << result.err;
    if (GetParam().warning != nullptr) {
        EXPECT_EQ(lines[0], "vsthost: warning: " + dir.file("out.wav") + GetParam().warning);
    }
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves the reason at the end of the line open.
    EXPECT_EQ(lines.back().rfind("vsthost: cannot write " + dir.file("out.wav"), 0), 0u) << result.err;
    // The part written before the limit was met must be gone, under the output's name and under a
    // temporary one.
    EXPECT_EQ(dir.entries(), kPrepared);
}

// A second takes 44100 frames * 2 channels * 4 bytes = 352800 bytes, and the input adds 8000. So
// 11337 s come to 3999701600 bytes, just under 4 GB and without a warning, while 11338 s come to
// 4000054400, just over. At 34000 s it is about 11.995 GB, shown as 12.0 and also past 4 GiB
// (4294967296 bytes), which brings in the RF64 text.
INSTANTIATE_TEST_SUITE_P(Cases, VsthostLargeOutput,
                         ::testing::Values(LargeCase{"FourGigabytes", "11337", nullptr},
                                           LargeCase{"OverFourGigabytes", "11338", " will take about 4.0 GB"},
                                           LargeCase{"TwelveGigabytes", "34000",
                                                     " will take about 12.0 GB, past the 4 GiB a WAV file holds, so "
                                                     "it is written as RF64"}),
                         [](const ::testing::TestParamInfo<LargeCase>& info) { return std::string(info.param.name); });

// From a pipe the input's length is unknown: the tail alone is counted.
TEST(VsthostLargeOutputFromAPipe, CountsTheTailAlone) {
    testsupport::TempDir dir;
    prepare(dir);
    const std::string out = dir.file("out.wav");
    // The limit set by ulimit holds for this shell and what it starts. It counts blocks of 512 or
    // 1024 bytes, depending on the shell, so 2000 of them are 1 or 2 MB, far below the 12 GB asked
    // for. The "-" makes vsthost read its input from the pipe.
    const RunResult result = runShell("ulimit -f 2000; cat '" + dir.file("in.wav") + "' | \"$VSTHOST\" render " +
                                      testpaths::kFakeGainPlugin + " - '" + out + "' --tail 34000");
    EXPECT_NE(result.exitCode, 0) << result.err;
    // 34000 s * 352800 bytes is about 12.0 GB without the input, whose unknown length can only add
    // to it; hence "at least". The warning has to be the first line, ahead of the write error.
    EXPECT_EQ(linesOf(result.err).front(), "vsthost: warning: " + out + " will take at least 12.0 GB") << result.err;
    EXPECT_EQ(dir.entries(), kPrepared);
}

// Headerless samples on a real pipe are refused with the way to describe them.
TEST(VsthostRawInput, IsRefusedWithTheWayToGiveItAHeader) {
    testsupport::TempDir dir;
    prepare(dir);
    const std::string out = dir.file("out.wav");
    // With -t raw sox writes bare 16-bit samples and no header. -V1 holds sox to error messages,
    // so its warnings do not mix with what vsthost prints to stderr.
    const RunResult result =
        runShell("sox -V1 '" + dir.file("in.wav") + "' -t raw -e signed -b 16 - | \"$VSTHOST\" render " +
                 testpaths::kFakeGainPlugin + " - '" + out + "'");
    EXPECT_TRUE(failedWith(result, 1,
                           "cannot open -: not a sound file vsthost can read (headerless audio, as sox's -t raw, says "
                           "nothing of its rate, channels and sample format: give it a header, as `sox -t raw -r 48000 "
                           "-c 2 -e signed -b 16 - -t wav -` does, and send vsthost that)"));
    EXPECT_EQ(dir.entries(), kPrepared);

    // The advice taken: the same samples with a header render.
    const RunResult advised =
        runShell("sox -V1 '" + dir.file("in.wav") + "' -t raw -e signed -b 16 - | sox -V1 -t raw " +
                 "-r 44100 -c 2 -e signed -b 16 - -t wav - | \"$VSTHOST\" render " + testpaths::kFakeGainPlugin +
                 " - '" + out + "'");
    // Asserted rather than expected, because without a finished render there is no output to read
    // below.
    ASSERT_EQ(advised.exitCode, 0) << advised.err;
    // The length confirms that the header fits the samples: described as one channel, the same
    // bytes would make 2000 frames.
    EXPECT_EQ(readAudio(out).frames(), 1000);
}

struct AdviceCase {
    const char* name;
    std::vector<std::string> args;
    const char* words;
    bool advisesFormat;  // whether the message may say to give --format
};

class VsthostFormatAdvice : public ::testing::TestWithParam<AdviceCase> {};

// Giving --format is advice only to whoever did not give it.
TEST_P(VsthostFormatAdvice, AdvisesOnlyWhatWasNotGiven) {
    testsupport::TempDir dir;
    prepare(dir);
    const RunResult result = runVsthost(withDirectory(GetParam().args, dir));
    EXPECT_TRUE(failedWith(result, 2, GetParam().words));
    // Compares two truth values, so the advice is required where the case wants it and forbidden
    // where it does not.
    EXPECT_EQ(result.err.find("give --format") != std::string::npos, GetParam().advisesFormat) << result.err;
}

// The last two cases spell out their arguments because render() fixes the output to out.wav, and
// here the output's name is what is wrong.
INSTANTIATE_TEST_SUITE_P(Cases, VsthostFormatAdvice,
                         ::testing::Values(AdviceCase{"UnknownFormat",
                                                      render(testpaths::kFakeGainPlugin, {"--format", "xyz"}),
                                                      "unknown --format \"xyz\" (known: ", false},
                                           AdviceCase{"UnknownExtension",
                                                      {"render", testpaths::kFakeGainPlugin, "@/in.wav", "@/out.xyz"},
                                                      "unknown file type \".xyz\"",
                                                      true},
                                           AdviceCase{"NoExtension",
                                                      {"render", testpaths::kFakeGainPlugin, "@/in.wav", "@/out"},
                                                      "has no extension",
                                                      true}),
                         [](const ::testing::TestParamInfo<AdviceCase>& info) { return std::string(info.param.name); });

// One way to get the full usage text. Asked for, it belongs on stdout with status 0; printed
// because no command was given, it belongs on stderr with status 2.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    bool onStdout;
};

class VsthostUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(VsthostUsage, PrintsEveryCommand) {
    const RunResult result = runVsthost(GetParam().args);
    EXPECT_EQ(result.exitCode, GetParam().exitCode);
    // Only the stream the case names is searched, so usage text sent to the other one fails the
    // checks below.
    const std::string& text = GetParam().onStdout ? result.out : result.err;
    EXPECT_TRUE(hasLine(text, "usage:"));
    EXPECT_TRUE(hasLine(text, "  vsthost info PLUGIN"));
    EXPECT_TRUE(hasLine(text, "  vsthost render PLUGIN IN OUT"));
    // Just the start of the line is compared, which leaves the option's description free to
    // change.
    EXPECT_TRUE(hasLineStartingWith(text, "      --set INDEX|NAME=VALUE"));
}

INSTANTIATE_TEST_SUITE_P(Cases, VsthostUsage,
                         ::testing::Values(UsageCase{"NoArguments", {}, 2, false},
                                           UsageCase{"Help", {"--help"}, 0, true},
                                           UsageCase{"ShortHelp", {"-h"}, 0, true}),
                         [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

TEST(VsthostCommandUsage, ShowsTheCommandsOptions) {
    const RunResult result = runVsthost({"render", "--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(hasLine(result.out, "  vsthost render PLUGIN IN OUT"));
    // --block is an option of render, so finding it shows that a command's help covers its options
    // as well as its usage line.
    EXPECT_TRUE(hasLineStartingWith(result.out, "      --block N"));
}

}  // namespace
}  // namespace hosttest
