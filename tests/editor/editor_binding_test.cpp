// Slider gestures and host changes, both directions between the six rows
// and the parameters, with the editor open off-screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/wideon_gui.h"
#include "gui/frame.h"
#include "gui/virtual_key.h"
#include "plugin/wideon.h"

namespace {

// One call the plug-in made to its host: the opcode with the index and opt arguments that came
// along. For an automation, value is the normalised parameter value.
struct Notification {
    int32_t opcode;
    int32_t index;
    float value;
};

// A global because recordingHost is a plain function that leaves its effect argument unused. Null
// outside a running test, and calls are then dropped.
std::vector<Notification>* notifications = nullptr;

// Answers the version query with 2400 and does not record it; every other opcode is recorded,
// whatever its meaning, and answered 0.
intptr_t recordingHost(AEffect*, int32_t opcode, int32_t index, intptr_t, void*, float opt) {
    if (opcode == audioMasterVersion) return 2400;
    if (notifications) notifications->push_back({opcode, index, opt});
    return 0;
}

// Frame x for a slider value, and the y of row i's middle.
int xFor(float value) { return 79 + static_cast<int>(value * 350.0f); }
// Rows lie 54 pixels apart: row 2 gives 28 + 108 + 24 = 160.
int yFor(int row) { return 28 + 54 * row + 24; }

// Drives the plug-in through its dispatcher as a host does and through the frame as a window does,
// and reads back what the host heard. Row numbers double as parameter indices, so a row can go
// straight to setParameter.
class EditorBinding : public testing::Test {
protected:
    // The recorder is set before the effect exists, since its constructor already receives the
    // callback. Whatever opening and the first idle report is cleared, so a test sees its own
    // notifications alone.
    void SetUp() override {
        notifications = &seen;
        effect = std::make_unique<Wideon>(recordingHost);
        editor = effect->editorPanel();
        ASSERT_TRUE(effect->dispatcher(effEditOpen, 0, 0, nullptr, 0.0f));
        idle();
        seen.clear();
    }
    // The effect is destroyed with the fixture, after this runs, so what it tells the host while
    // closing is not recorded.
    void TearDown() override { notifications = nullptr; }

    // For use while the editor is open: once it is closed, getFrame() is null.
    CFrame& frame() { return *editor->getFrame(); }
    void idle() { effect->dispatcher(effEditIdle, 0, 0, nullptr, 0.0f); }
    // Idles first, so a host change still waiting for the editor's idle is shown before it is
    // read. The index and the unchecked cast rest on the order of the frame's views: sliders at 0
    // to 5, value texts at 13 to 18.
    std::string shownText(int row) {
        idle();
        return static_cast<CTextLabel*>(frame().getView(13 + row))->getText();
    }
    float sliderValue(int row) {
        idle();
        return static_cast<CControl*>(frame().getView(row))->getValue();
    }
    // Opcodes seen, begin-edit and end-edit with their index, automation as "a".
    std::string trace() const {
        // Other opcodes leave no mark. Each entry ends with a space, the last too, so an expected
        // trace must read like "b1 a1 e1 " with the space at its end.
        std::string t;
        for (const Notification& n : seen) {
            if (n.opcode == audioMasterBeginEdit) t += "b" + std::to_string(n.index) + " ";
            if (n.opcode == audioMasterEndEdit) t += "e" + std::to_string(n.index) + " ";
            if (n.opcode == audioMasterAutomate) t += "a" + std::to_string(n.index) + " ";
        }
        return t;
    }
    // Searches from the newest backwards; -1 lies outside the normalised range, so it can't pass
    // for a value when nothing was automated.
    float lastAutomated() const {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it)
            if (it->opcode == audioMasterAutomate) return it->value;
        return -1.0f;
    }

    // Declared before effect and so destroyed after it: the callback's target outlives the plug-in
    // that calls it.
    std::vector<Notification> seen;
    std::unique_ptr<Wideon> effect;
    WideonGui* editor = nullptr;
};

TEST_F(EditorBinding, DragToTheRightEndOfRowTwo) {
    frame().onMouseDown({xFor(0.2f), yFor(2)}, kLButton);
    // Moves at 149, 189 and so on to 429, which is the track's end (79 + 350). The first repeats
    // the press position, and the move to 470 after the loop goes past the end.
    for (int x = xFor(0.2f); x <= 450; x += 40) frame().onMouseMoved({x, yFor(2)}, kLButton);
    frame().onMouseMoved({470, yFor(2)}, kLButton);
    frame().onMouseUp({470, yFor(2)}, 0);
    // Stops here if too little came, as front() and back() need entries; four are a begin, two
    // values and an end.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen.front().opcode, audioMasterBeginEdit);
    EXPECT_EQ(seen.back().opcode, audioMasterEndEdit);
    float previous = -1.0f;
    // All between the first and last entry must be automation of row 2. Values may repeat, since
    // the first move and the one past the end change nothing; they may not fall.
    for (size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_EQ(seen[i].opcode, audioMasterAutomate);
        EXPECT_EQ(seen[i].index, 2);
        EXPECT_GE(seen[i].value, previous);
        previous = seen[i].value;
    }
    EXPECT_EQ(lastAutomated(), 1.0f);
    EXPECT_EQ(effect->getParameter(kSideGain), 1.0f);
    // The text is in decibels with the normalised value doubled to a gain: 20 log10(2 x 1.0) =
    // 6.0205999, its digits cut rather than rounded.
    EXPECT_EQ(shownText(2), "6.020599");
}

// Each gesture from the same starting value: what it leaves and what the host hears.
TEST_F(EditorBinding, GestureTable) {
    // The gesture is a plain function pointer, so its lambda can capture nothing and gets the
    // frame and row as arguments.
    struct GestureCase {
        const char* name;
        int row;
        float start;
        void (*gesture)(CFrame&, int row);
        float expected;
        const char* trace;
    };
    const GestureCase cases[] = {
        {"press jumps to the pointer", 1, 0.8f,
         [](CFrame& f, int r) {
             f.onMouseDown({xFor(0.3f), yFor(r)}, kLButton);
             f.onMouseUp({0, 0}, 0);
         },
         0.3f, "b1 a1 e1 "},
        {"press far left limits to 0", 1, 0.8f,
         [](CFrame& f, int r) {
             // Three pixels left of the track's start at 79: still on the slider, but below 0
             // before limiting.
             f.onMouseDown({76, yFor(r)}, kLButton);
             f.onMouseUp({0, 0}, 0);
         },
         0.0f, "b1 a1 e1 "},
        {"shift at the press does not jump", 3, 0.5f,
         [](CFrame& f, int r) {
             f.onMouseDown({xFor(0.9f), yFor(r)}, kLButton | kShift);
             f.onMouseUp({0, 0}, 0);
         },
         0.5f, "b3 e3 "},
        {"shift drag moves a tenth", 3, 0.2f,
         [](CFrame& f, int r) {
             f.onMouseDown({xFor(0.2f), yFor(r)}, kLButton);
             // Shift at an unmoved pointer fixes where the fine drag starts. The next move covers
             // 0.5 of the track and counts a tenth: 0.2 + 0.05 = 0.25. Each press or move is
             // reported, even when the value stays the same, hence three values.
             f.onMouseMoved({xFor(0.2f), yFor(r)}, kLButton | kShift);
             f.onMouseMoved({xFor(0.7f), yFor(r)}, kLButton | kShift);
             f.onMouseUp({0, 0}, 0);
         },
         0.25f, "b3 a3 a3 a3 e3 "},
        {"shift pressed mid-drag holds the value it reached", 3, 0.5f,
         [](CFrame& f, int r) {
             f.onMouseDown({xFor(0.2f), yFor(r)}, kLButton);
             f.onMouseMoved({xFor(0.8f), yFor(r)}, kLButton);
             f.onMouseMoved({xFor(0.8f), yFor(r)}, kLButton | kShift);
             // From the held 0.8, half the track back at a tenth: 0.8 - 0.05 = 0.75.
             f.onMouseMoved({xFor(0.3f), yFor(r)}, kLButton | kShift);
             f.onMouseUp({0, 0}, 0);
         },
         0.75f, "b3 a3 a3 a3 a3 e3 "},
        {"ctrl-click gives the default", 5, 0.9f,
         [](CFrame& f, int r) {
             // The whole gesture, end included, comes from the press; no release is sent.
             f.onMouseDown({xFor(0.1f), yFor(r)}, kLButton | kControl);
         },
         0.5f, "b5 a5 e5 "},
        {"ctrl-click is no drag", 0, 0.9f,
         [](CFrame& f, int r) {
             f.onMouseDown({xFor(0.1f), yFor(r)}, kLButton | kControl);
             f.onMouseMoved({xFor(0.8f), yFor(r)}, kLButton | kControl);
             f.onMouseUp({0, 0}, 0);
         },
         0.5f, "b0 a0 e0 "},
        {"wheel away", 4, 0.5f,
         [](CFrame& f, int r) {
             f.onWheel({200, yFor(r)}, 1.0f, 0);
         },
         0.6f, "b4 a4 e4 "},
        {"wheel towards", 4, 0.5f,
         [](CFrame& f, int r) {
             f.onWheel({200, yFor(r)}, -1.0f, 0);
         },
         0.4f, "b4 a4 e4 "},
        {"wheel with shift", 4, 0.5f,
         [](CFrame& f, int r) {
             f.onWheel({200, yFor(r)}, 1.0f, kShift);
         },
         0.51f, "b4 a4 e4 "},
        {"wheel stops at 1", 4, 0.95f,
         [](CFrame& f, int r) {
             f.onWheel({200, yFor(r)}, 1.0f, 0);
         },
         1.0f, "b4 a4 e4 "},
        {"wheel stops at 0", 4, 0.05f,
         [](CFrame& f, int r) {
             f.onWheel({200, yFor(r)}, -1.0f, 0);
         },
         0.0f, "b4 a4 e4 "},
        {"wheel off the sliders", 4, 0.5f,
         [](CFrame& f, int) {
             // Left of the tracks and below the last row, whose middle is at 28 + 270 + 24 = 322.
             f.onWheel({20, 380}, 1.0f, 0);
         },
         0.5f, ""},
        // The release went elsewhere (the window was hidden meanwhile).
        {"a move with no button held ends the drag", 1, 0.8f,
         [](CFrame& f, int r) {
             f.onMouseDown({xFor(0.3f), yFor(r)}, kLButton);
             f.onMouseMoved({xFor(0.9f), yFor(r)}, 0);
             // The button is down again, but the ended drag must not resume: the value stays at
             // the 0.3 of the press.
             f.onMouseMoved({xFor(0.6f), yFor(r)}, kLButton);
             f.onMouseUp({0, 0}, kLButton);
         },
         0.3f, "b1 a1 e1 "},
        {"the window's lost press ends the drag", 1, 0.8f,
         [](CFrame& f, int r) {
             f.onMouseDown({xFor(0.3f), yFor(r)}, kLButton);
             f.onMouseCancel();
             f.onMouseMoved({xFor(0.6f), yFor(r)}, kLButton);
             f.onMouseUp({0, 0}, kLButton);
         },
         0.3f, "b1 a1 e1 "},
        {"a press again ends the drag whose release went elsewhere", 3, 0.5f,
         [](CFrame& f, int r) {
             f.onMouseDown({xFor(0.3f), yFor(1)}, kLButton);
             // Row 1's edit must end before row 3's begins. Row 1 keeps 0.3, which disturbs no
             // later case, as each sets its own row's start.
             f.onMouseDown({xFor(0.6f), yFor(r)}, kLButton);
             f.onMouseUp({0, 0}, kLButton);
         },
         0.6f, "b1 a1 e1 b3 a3 e3 "},
        {"another button during the drag leaves it alone", 3, 0.5f,
         [](CFrame& f, int r) {
             f.onMouseDown({xFor(0.3f), yFor(r)}, kLButton);
             f.onMouseDown({xFor(0.9f), yFor(r)}, kRButton);
             f.onMouseMoved({xFor(0.4f), yFor(r)}, kLButton | kRButton);
             f.onMouseUp({0, 0}, kLButton);
         },
         0.4f, "b3 a3 a3 e3 "},
        {"an arrow key inside the drag belongs to it", 2, 0.5f,
         [](CFrame& f, int r) {
             f.onMouseDown({xFor(0.3f), yFor(r)}, kLButton);
             // One key step from the dragged value, 0.3 + 0.1 = 0.4, reported inside the open edit
             // without a begin and end of its own.
             f.onKeyDown(kKeyRight, 0);
             f.onMouseUp({0, 0}, kLButton);
         },
         0.4f, "b2 a2 a2 e2 "},
        // One gesture at a time: the held slider keeps the host's only open edit.
        {"the wheel over another slider during a drag", 4, 0.5f,
         [](CFrame& f, int r) {
             f.onMouseDown({xFor(0.3f), yFor(1)}, kLButton);
             f.onWheel({200, yFor(r)}, 1.0f, kLButton);
             f.onMouseUp({0, 0}, kLButton);
         },
         0.5f, "b1 a1 e1 "},
    };
    // The cases share one open editor, so a gesture that left a drag open would spoil the next
    // one.
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        effect->setParameter(c.row, c.start);
        idle();
        seen.clear();
        c.gesture(frame(), c.row);
        // The tenths given to xFor fall on whole pixels (0.3 x 350 = 105), so the way through
        // pixels loses nothing beyond float rounding.
        EXPECT_NEAR(effect->getParameter(c.row), c.expected, 1e-6f);
        // Reading the slider idles the editor before the trace is compared, so an edit sent back
        // to the host by that refresh would show up there.
        EXPECT_NEAR(sliderValue(c.row), c.expected, 1e-6f);
        EXPECT_EQ(trace(), c.trace);
    }
}

// Keys reach the slider that took the focus at its press, from the host.
TEST_F(EditorBinding, ArrowKeysStepTheFocusedSlider) {
    struct KeyCase {
        uint8_t virtualKey;
        uint8_t modifiers;
        float expected;
    };
    const KeyCase cases[] = {{VKEY_RIGHT, 0, 0.6f},
                             {VKEY_UP, 0, 0.6f},
                             {VKEY_LEFT, 0, 0.4f},
                             {VKEY_DOWN, 0, 0.4f},
                             {VKEY_RIGHT, MODIFIER_SHIFT, 0.51f},
                             {VKEY_DOWN, MODIFIER_SHIFT, 0.49f}};
    // The press gives row 1 the focus, which must outlast the release: every case below relies on
    // it.
    frame().onMouseDown({xFor(0.5f), yFor(1)}, kLButton);
    frame().onMouseUp({0, 0}, 0);
    for (const KeyCase& c : cases) {
        // No idle follows, so the key must step from this 0.5 and not from the value the previous
        // case left.
        effect->setParameter(kMidGain, 0.5f);
        seen.clear();
        // The virtual key travels in the value argument and the modifiers in opt; index holds the
        // character, 0 for these keys. An answer of 1 means the key was used.
        EXPECT_EQ(effect->dispatcher(effEditKeyDown, 0, c.virtualKey, nullptr, c.modifiers), 1);
        EXPECT_NEAR(effect->getParameter(kMidGain), c.expected, 1e-6f) << int(c.virtualKey);
        EXPECT_EQ(trace(), "b1 a1 e1 ");
    }
    EXPECT_EQ(effect->dispatcher(effEditKeyDown, 'a', 0, nullptr, 0), 0) << "other keys are left to the host";
}

TEST_F(EditorBinding, OutOfRangeIndicesChangeNothingOpenOrClosed) {
    // Valid indices are 0 to 5, so these are the nearest ones outside on either side.
    for (int32_t index : {6, -1}) {
        editor->parameterChanged(index);
        idle();
        EXPECT_EQ(frame().lastRedrawCount(), 0u) << index;
    }
    effect->dispatcher(effEditClose, 0, 0, nullptr, 0.0f);
    // With the editor closed there is no frame to update; the calls must get by without one.
    editor->parameterChanged(6);
    editor->parameterChanged(-1);
    EXPECT_EQ(editor->getFrame(), nullptr);
}

TEST_F(EditorBinding, RepeatingAValueRedrawsNothing) {
    effect->setParameter(kPan, 0.75f);
    idle();
    EXPECT_EQ(frame().lastRedrawCount(), 2u) << "the slider and its value text";
    effect->setParameter(kPan, 0.75f);
    idle();
    EXPECT_EQ(frame().lastRedrawCount(), 0u);
}

TEST_F(EditorBinding, ProgramChangeMovesAllSixRows) {
    effect->dispatcher(effSetProgram, 0, 2, nullptr, 0.0f);
    // Compared exactly, unlike the gestures' results: no pixel or step arithmetic lies between the
    // program's values and the sliders.
    const float values[] = {0.0f, 0.0f, 0.707f, 0.5f, 0.0f, 0.5f};
    // At 0.707 the side gain reads 20 log10(1.414) = 3.008988; a gain of 0 has no finite decibel
    // value and reads "-oo". Numbers fill eight characters, so 45 has one decimal fewer.
    const char* texts[] = {"0.000000", "-oo", "3.008988", "0.500000", "45.00000", "0.000000"};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(sliderValue(row), values[row]) << row;
        EXPECT_EQ(shownText(row), texts[row]) << row;
    }
}

TEST_F(EditorBinding, HostChangeWhileClosedShowsOnTheNextOpen) {
    effect->dispatcher(effEditClose, 0, 0, nullptr, 0.0f);
    // No slider exists to receive this value, so the next open has to take it from the parameters.
    effect->setParameter(kOutLevel, 1.0f);
    effect->dispatcher(effEditOpen, 0, 0, nullptr, 0.0f);
    EXPECT_EQ(sliderValue(kOutLevel), 1.0f);
    EXPECT_EQ(shownText(kOutLevel), "6.020599");
}

}  // namespace
