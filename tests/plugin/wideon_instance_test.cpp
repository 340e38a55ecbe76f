// The instance's own operations, with a recording editor in place of the window.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "plugin/wideon.h"
#include "tests/support/float_bits.h"
#include "tests/plugin/recording_editor.h"

namespace {

// The tests drive the effect object directly, without loading a module, and check both its fields
// and the calls it passes on to its editor. Instance pairs an effect with a recording editor that
// replaces the effect's own, so setters and program changes show up as a list of index and value
// pairs.
struct Instance {
    Instance() : effect(std::make_unique<Wideon>(nullptr)), editor(new RecordingEditor(effect.get())) {}
    // Declared before editor because the recording editor is built from this pointer.
    std::unique_ptr<Wideon> effect;
    RecordingEditor* editor;  // owned by the effect
};

TEST(WideonInstance, ConstructionLeavesProgramZeroInTheFields) {
    Wideon effect(nullptr);
    const StereoParameters& p = effect.parameters();
    // These are the stored knob positions and the values derived from them: a panField of one
    // third becomes 90 degrees and 1.5707964 radians, and an outLevel of 0.5 becomes an outGain of
    // 1.0.
    const float expected[] = {0.0f, 0.5f, 0.5f, 0.5f, 1.0f / 3.0f, 90.0f, 1.5707964f, 1.0f, 0.0f, 0.5f, 1.0f};
    const float actual[] = {p.swapAmount,   p.midGain, p.sideGain, p.pan,      p.panField, p.fieldDegrees,
                            p.fieldRadians, p.rotCos,  p.rotSin,   p.outLevel, p.outGain};
    // Comparing bits also tells 0.0f from -0.0f, which == would treat as equal.
    for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(bitsOf(actual[i]), bitsOf(expected[i])) << i;
    EXPECT_EQ(bitsOf(p.panField), 0x3EAAAAABu);
}

TEST(WideonInstance, SetterForwardsEveryIndexToTheEditor) {
    Instance in;
    for (int32_t index : {2, -1, 6, 5}) in.effect->setParameter(index, 0.25f);
    const std::vector<EditorCall> expected = {{2, 0.25f}, {-1, 0.25f}, {6, 0.25f}, {5, 0.25f}};
    EXPECT_EQ(in.editor->calls, expected);
    EXPECT_EQ(in.effect->getParameter(2), 0.25f);
    EXPECT_EQ(in.effect->getParameter(5), 0.25f);
}

// Selecting a program, also the current one, runs the six setter calls in order.
TEST(WideonInstance, ProgramSelectionReachesTheEditorSixTimesInOrder) {
    Instance in;
    for (int32_t program : {2, 2, 0}) {
        in.editor->calls.clear();
        in.effect->setProgram(program);
        // Fatal on a wrong count, since the loop below indexes six entries.
        ASSERT_EQ(in.editor->calls.size(), 6u);
        for (int32_t i = 0; i < 6; ++i) {
            EXPECT_EQ(in.editor->calls[i].index, i);
            EXPECT_EQ(in.editor->calls[i].value, in.effect->getParameter(i));
        }
    }
    in.editor->calls.clear();
    // Both lie outside the valid programs, so neither may reach the editor nor move the selection
    // from 0, where the loop left it.
    in.effect->setProgram(4);
    in.effect->setProgram(-1);
    EXPECT_TRUE(in.editor->calls.empty());
    EXPECT_EQ(in.effect->getProgram(), 0);
}

// A rename is told to nobody.
TEST(WideonInstance, RenameCallsNoEditor) {
    Instance in;
    char name[] = "Mine";
    in.effect->setProgramName(name);
    EXPECT_TRUE(in.editor->calls.empty());
}

}  // namespace
