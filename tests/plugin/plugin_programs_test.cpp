// Listing, selecting and renaming programs through the dispatcher.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/support/plugin_host.h"

namespace {

// This is the letter U, so a name that starts with U would read as untouched in nameText; none
// used here does.
constexpr char kSentinel = 0x55;

// A program name request into a 25-byte buffer, checking the bytes after it.
std::string nameText(AEffect* e, int32_t opcode, int32_t index, intptr_t* answer = nullptr) {
    // Bytes 0 to 24 belong to the name and its zero fill; the other 23 are a guard that must keep
    // the sentinel even when the request is refused.
    char buffer[48];
    std::memset(buffer, kSentinel, sizeof buffer);
    const intptr_t r = TestHost::dispatch(e, opcode, index, 0, buffer);
    if (answer) *answer = r;
    for (size_t i = 25; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], kSentinel) << "byte " << i;
    // Tells a refused request from an empty name, whose first byte is 0.
    if (buffer[0] == kSentinel) return "<untouched>";
    // The whole field is cleared, not just terminated: for "Init" bytes 4 to 24 must be 0.
    for (size_t i = std::strlen(buffer); i < 25; ++i) EXPECT_EQ(buffer[i], 0) << "zero fill at " << i;
    return buffer;
}

class PluginPrograms : public testing::Test {
protected:
    void select(int program) { TestHost::dispatch(e, effSetProgram, 0, program); }
    void rename(const char* name) {
        // The dispatcher takes a writable pointer, hence the copy; names passed here must stay
        // below 64 characters.
        char copy[64];
        std::strcpy(copy, name);
        TestHost::dispatch(e, effSetProgramName, 0, 0, copy);
    }
    TestHost host;
    // Must stay below host, which has to exist before create() runs.
    AEffect* e = host.create();
};

TEST_F(PluginPrograms, FactoryNamesByIndex) {
    const char* names[] = {"Init", "L+R", "L-R", "LR Swap"};
    for (int32_t i = 0; i < 4; ++i) {
        intptr_t answer = 0;
        EXPECT_EQ(nameText(e, effGetProgramNameIndexed, i, &answer), names[i]);
        EXPECT_EQ(answer, 1);
    }
    // Just below, just above and far above the valid range 0 to 3.
    for (int32_t i : {-1, 4, 100}) {
        intptr_t answer = 1;
        EXPECT_EQ(nameText(e, effGetProgramNameIndexed, i, &answer), "<untouched>");
        EXPECT_EQ(answer, 0);
    }
    EXPECT_EQ(nameText(e, effGetProgramName, 0), "Init");
}

TEST_F(PluginPrograms, SelectionAppliesFactoryValues) {
    struct ProgramCase {
        int program;
        float values[6];
    };
    // Starts with program 2 and ends with 0, the one current at creation, so every selection has
    // to change something. Values are compared exactly, since selecting copies them without
    // rounding.
    const ProgramCase cases[] = {
        {2, {0.0f, 0.0f, 0.707f, 0.5f, 0.0f, 0.5f}},
        {1, {0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f}},
        {3, {1.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f}},
        {0, {0.0f, 0.5f, 0.5f, 0.5f, 1.0f / 3.0f, 0.5f}},
    };
    for (const ProgramCase& c : cases) {
        select(c.program);
        EXPECT_EQ(TestHost::dispatch(e, effGetProgram), c.program);
        for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(e->getParameter(e, i), c.values[i]) << c.program << "/" << i;
    }
}

TEST_F(PluginPrograms, OutOfRangeSelectionChangesNothing) {
    select(2);
    // Differs from the 0.0 that program 2 loads here, so a refused selection that still reloaded
    // the program would be noticed.
    e->setParameter(e, 1, 0.9f);
    for (int program : {-1, 4, 1000}) select(program);
    EXPECT_EQ(TestHost::dispatch(e, effGetProgram), 2);
    EXPECT_EQ(e->getParameter(e, 1), 0.9f);
}

TEST_F(PluginPrograms, ReselectingResetsValuesAndName) {
    e->setParameter(e, 1, 0.8f);
    rename("Tweaked");
    // Program 0 is already current; selecting it must still reload the factory record, not return
    // early.
    select(0);
    EXPECT_EQ(e->getParameter(e, 1), 0.5f);
    EXPECT_EQ(nameText(e, effGetProgramName, 0), "Init");
}

TEST_F(PluginPrograms, RenameTheCurrentProgramAndRestoreIt) {
    select(2);
    rename("Wide");
    // The current name and the indexed name must agree, as the rename goes to the current
    // program's entry and leaves the others alone.
    EXPECT_EQ(nameText(e, effGetProgramName, 0), "Wide");
    EXPECT_EQ(nameText(e, effGetProgramNameIndexed, 2), "Wide");
    EXPECT_EQ(nameText(e, effGetProgramNameIndexed, 0), "Init");
    // The rename does not survive a selection: coming back to 2 loads the factory name again.
    select(0);
    select(2);
    EXPECT_EQ(nameText(e, effGetProgramName, 0), "L-R");
}

TEST_F(PluginPrograms, LongNamesKeepTwentyThreeCharacters) {
    // Characters a to w are kept, then the terminator; the fill up to byte 24 is still checked by
    // nameText.
    rename("abcdefghijklmnopqrstuvwxyz0123");  // 30 characters
    EXPECT_EQ(nameText(e, effGetProgramName, 0), "abcdefghijklmnopqrstuvw");
    // An empty name is accepted as a name and does not bring the factory one back.
    rename("");
    EXPECT_EQ(nameText(e, effGetProgramName, 0), "");
}

// Parameter changes go into the current program's record; selecting another
// program writes its values into the previous one's record too.
TEST_F(PluginPrograms, ChangesLastUntilTheProgramIsSelectedAgain) {
    select(1);
    // Program 1 starts at 0.5 here. The 0.25 is gone after visiting program 3, because selecting 1
    // reloads its factory value; the name is not touched by a parameter change.
    e->setParameter(e, 0, 0.25f);
    EXPECT_EQ(nameText(e, effGetProgramNameIndexed, 1), "L+R");
    select(3);
    EXPECT_EQ(e->getParameter(e, 0), 1.0f);
    select(1);
    EXPECT_EQ(e->getParameter(e, 0), 0.5f);
}

}  // namespace
