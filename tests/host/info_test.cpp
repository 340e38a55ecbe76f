// vsthost info against plug-ins built for these tests.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/output_checks.h"
#include "test_paths.h"
#include "tests/support/vsthost_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_audio.h"

namespace hosttest {
namespace {

// Each expected line is looked for on its own, so the order of the lines and any further output
// are not checked. The values come from the fake's record and from its dispatcher's answers.
TEST(VsthostInfo, PrintsRecordNamesParametersAndPrograms) {
    const RunResult result = runVsthost({"info", testpaths::kFakeGainPlugin});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const char* const expected[] = {
        "magic:           VstP (0x56737450)",
        "numPrograms:     3",
        "numParams:       2",
        "numInputs:       2",
        "numOutputs:      2",
        "flags:           0x00000010 (CanReplacing)",
        "initialDelay:    5",
        "ioRatio:         1",
        "uniqueID:        FgAn (0x4667416e)",
        "version:         3",
        "effect name:     \"Fake Gain\"",
        // The plug-in quotes what the callback answered during creation.
        "vendor:          \"host 2400 at 44100 Hz block 512\"",
        "product:         \"fake-gain\"",
        "vendor version:  7",
        "VST version:     2400",
        "category:        1 (Effect)",
        "parameters:      2",
        "  [0] name \"Gain\" label \"x\" display \"1.000\" value 0.5",
        "  [1] name \"Invert\" label \"\" display \"Off\" value 0",
        "programs:        3",
        "  [0] \"Unity\"",
        "  [1] \"Half\"",
        "  [2] \"Flip\"",
        "current program: 0",
        "program values:",
        "  [0] \"Unity\": Gain=1.000 x; Invert=Off",
        "  [1] \"Half\": Gain=0.500 x; Invert=Off",
        "  [2] \"Flip\": Gain=1.000 x; Invert=On",
    };
    for (const char* line : expected) {
        EXPECT_TRUE(hasLine(result.out, line));
    }
    // A successful info leaves standard error empty, so a new diagnostic there fails this test.
    EXPECT_EQ(result.err, "");
}

// Fake Mono exports the symbol "main" and no VSTPluginMain, so a zero exit status already shows
// that the host tried the second name.
TEST(VsthostInfo, FindsTheOlderMainEntryPoint) {
    const RunResult result = runVsthost({"info", testpaths::kFakeMonoPlugin});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(hasLine(result.out, "effect name:     \"Fake Mono\""));
    EXPECT_TRUE(hasLine(result.out, "numInputs:       1"));
    // The fake never sets numPrograms in its zeroed record. With a count of 0 the "program
    // values:" heading must be missing too, not printed above an empty list.
    EXPECT_TRUE(hasLine(result.out, "programs:        0"));
    EXPECT_TRUE(hasLine(result.out, "uniqueID:        Fmon (0x466d6f6e)"));
    EXPECT_EQ(result.out.find("program values:"), std::string::npos);
}

// The kind must be spelled as the fake's FAKE_INFO value, since it forms part of the library's
// name: "huge_counts" gives fake_huge_counts_info_plugin.so.
std::string infoFake(const std::string& kind) {
    return std::string(testpaths::kInfoFakeDir) + "/fake_" + kind + "_info_plugin.so";
}

// 2^31-1 parameters and programs: info reads the first ones only and says
// so. The fake ends the process (status 3) if asked for more texts than that.
TEST(VsthostInfoBounds, ListsTheFirstOfHugeCountsAndSaysSo) {
    const RunResult result = runVsthost({"info", infoFake("huge_counts")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The record's own number is printed unbounded; only the listings below are cut, at 1024
    // parameters and 128 programs. Reading 1024 displays under 128 programs takes 131072 texts,
    // and even three texts apiece would make 393216, well under the 2000000 the fake allows.
    EXPECT_TRUE(hasLine(result.out, "numParams:       2147483647"));
    EXPECT_TRUE(hasLine(result.out, "parameters:      2147483647 (the first 1024 listed)"));
    EXPECT_TRUE(hasLine(result.out, "programs:        2147483647 (the first 128 listed)"));
    // Indices start at 0, so 1023 is the last one listed and 1024 must not appear. The display is
    // "0" because this fake shows its current program there, whatever the parameter.
    EXPECT_TRUE(hasLine(result.out, "  [1023] name \"P1023\" label \"x\" display \"0\" value 0.5"));
    EXPECT_FALSE(hasLineStartingWith(result.out, "  [1024] name "));
    EXPECT_TRUE(hasLine(result.out, "  [127] \"Program 127\""));
    // The display echoes the selected program, so "127" proves that the host switched to program
    // 127 before reading the values, instead of repeating those of program 0.
    EXPECT_TRUE(hasLineStartingWith(result.out, "  [127] \"Program 127\": P0=127 x; P1=127 x; "));
    EXPECT_FALSE(hasLineStartingWith(result.out, "  [128] \"Program 128\""));
    // The fake's setParameter does nothing, so both ends of the range show the same text. That
    // text is 0, so program 0 is current while the ranges are read.
    EXPECT_TRUE(hasLine(result.out, "  [1023] P1023: 0 .. 0 x"));
    EXPECT_FALSE(hasLineStartingWith(result.out, "  [1024] P1024:"));
}

TEST(VsthostInfoBounds, TheJsonSaysWhatWasListed) {
    testsupport::TempDir dir;
    // Python's own parser reads the file, so malformed JSON fails the test as well. The last
    // number printed is the count of values in the last listed program, which shows that the inner
    // lists are bounded too.
    std::ofstream(dir.file("read.py")) << "import json, sys\n"
                                          "d = json.load(open(sys.argv[1]))\n"
                                          "print(d['numParams'], d['parametersListed'], d['mostParametersListed'],"
                                          " len(d['parameters']))\n"
                                          "print(d['numPrograms'], d['programsListed'], d['mostProgramsListed'],"
                                          " len(d['programs']), len(d['programs'][-1]['values']))\n";
    // A shell is needed for the redirection and for expanding $VSTHOST. The && keeps the script
    // from running on the output of a failed info, so the exit status covers both steps.
    const RunResult result =
        runShell("\"$VSTHOST\" info --json " + infoFake("huge_counts") + " > '" + dir.file("info.json") +
                 "' && python3 '" + dir.file("read.py") + "' '" + dir.file("info.json") + "'");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "2147483647 1024 1024 1024\n2147483647 128 128 128 1024\n");
}

// A plug-in's names reach the terminal escaped as in --json: no control
// byte, no C1 control, no byte that is no UTF-8.
TEST(VsthostInfoTexts, EscapesWhatAPluginSays) {
    const RunResult result = runVsthost({"info", infoFake("hostile_texts")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const char* const expected[] = {
        "effect name:     \"Evil\\u001b[2J\\u001b]0;pwned\\u0007\"",
        "vendor:          \"\xEF\xBF\xBDt\xEF\xBF\xBD\"",
        "  [0] name \"A\\tB\xEF\xBF\xBD"
        "1m\" label \"\\\"q\\\\\\u007f\" display \"\\u009b5m\\r\" value 0.5",
        "  [0] A\\tB\xEF\xBF\xBD"
        "1m: \\u009b5m\\r .. \\u009b5m\\r \\\"q\\\\\\u007f",
        "  [0] \"P\\u001b[5m\\n\\u009b\"",
    };
    for (const char* line : expected) {
        EXPECT_TRUE(hasLine(result.out, line));
    }
    // The scan covers the whole output, so a text printed on a line not listed above is held to
    // the same rule.
    for (std::size_t i = 0; i < result.out.size(); ++i) {
        const auto byte = static_cast<unsigned char>(result.out[i]);
        EXPECT_TRUE(byte >= 0x20 ? byte != 0x7F : byte == '\n') << "byte " << int(byte) << " at " << i;
        // In UTF-8, U+0080 to U+009F are the byte 0xC2 followed by 0x80 to 0x9F. Looking at the
        // pair leaves other characters alone, such as the EF BF BD of a replacement.
        if (byte == 0xC2 && i + 1 < result.out.size()) {
            const auto next = static_cast<unsigned char>(result.out[i + 1]);
            EXPECT_FALSE(next >= 0x80 && next <= 0x9F) << "a C1 control at " << i;
        }
    }
}

// The line render prints for a --set holds the plug-in's texts escaped alike.
TEST(VsthostInfoTexts, RenderEscapesTheSettingsLine) {
    testsupport::TempDir dir;
    writeAudio(dir.file("in.wav"), testSignal(100));
    const RunResult result =
        runVsthost({"render", infoFake("hostile_texts"), dir.file("in.wav"), dir.file("out.wav"), "--set", "0=0.5"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Standard output must be exactly this one line. The name and the display are escaped, and so
    // is the label after the closing quote, which has no quotes of its own.
    EXPECT_EQ(result.out,
              "set 0 (A\\tB\xEF\xBF\xBD"
              "1m) = 0.5 -> display \"\\u009b5m\\r\" \\\"q\\\\\\u007f\n");
}

}  // namespace
}  // namespace hosttest
