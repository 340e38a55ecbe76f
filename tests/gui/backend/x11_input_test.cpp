// The X11 back end's translation of keysyms, states and buttons.

// Before the X11 headers, whose None and Bool macros would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <ostream>

#include "gui/backend/x11_input.h"
#include "gui/platform_window.h"
#include "vst/plugin_abi.h"

namespace {

// One keysym with both translations expected of it. Zero in either field means that the keysym has
// no virtual key or no character.
struct KeyCase {
    KeySym keysym;
    int32_t virtualKey;
    int32_t character;
};

// Names the keysym in failure output. The string belongs to Xlib and must not be freed.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << XKeysymToString(c.keysym); }

class EditorWindowKeysyms : public ::testing::TestWithParam<KeyCase> {};

// Both functions are checked on the same keysym, so a key that moves from one table to the other
// fails twice, each time with its name.
TEST_P(EditorWindowKeysyms, MapToTheHostsVirtualKeys) {
    EXPECT_EQ(virtualKeyFromKeysym(GetParam().keysym), GetParam().virtualKey) << XKeysymToString(GetParam().keysym);
    EXPECT_EQ(characterFromKeysym(GetParam().keysym), GetParam().character) << XKeysymToString(GetParam().keysym);
}

// The four arrows use plain numbers, which pins the values themselves and not just the use of the
// right constant. Return and the keypad's Enter stay distinct, while both Shift keys share one
// code. Space is the one entry with both a virtual key and a character. Caps Lock and F13 stand
// for keys that translate to nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditorWindowKeysyms,
    ::testing::Values(
        KeyCase{XK_Left, 11, 0}, KeyCase{XK_Up, 12, 0}, KeyCase{XK_Right, 13, 0}, KeyCase{XK_Down, 14, 0},
        KeyCase{XK_KP_Left, VKEY_LEFT, 0}, KeyCase{XK_BackSpace, VKEY_BACK, 0}, KeyCase{XK_Tab, VKEY_TAB, 0},
        KeyCase{XK_ISO_Left_Tab, VKEY_TAB, 0}, KeyCase{XK_Return, VKEY_RETURN, 0}, KeyCase{XK_KP_Enter, VKEY_ENTER, 0},
        KeyCase{XK_Escape, VKEY_ESCAPE, 0}, KeyCase{XK_space, VKEY_SPACE, ' '}, KeyCase{XK_Home, VKEY_HOME, 0},
        KeyCase{XK_End, VKEY_END, 0}, KeyCase{XK_Page_Up, VKEY_PAGEUP, 0}, KeyCase{XK_Page_Down, VKEY_PAGEDOWN, 0},
        KeyCase{XK_Insert, VKEY_INSERT, 0}, KeyCase{XK_Delete, VKEY_DELETE, 0}, KeyCase{XK_KP_Delete, VKEY_DELETE, 0},
        KeyCase{XK_F1, VKEY_F1, 0}, KeyCase{XK_F7, VKEY_F7, 0}, KeyCase{XK_F12, VKEY_F12, 0},
        KeyCase{XK_KP_0, VKEY_NUMPAD0, 0}, KeyCase{XK_KP_9, VKEY_NUMPAD9, 0}, KeyCase{XK_KP_Add, VKEY_ADD, 0},
        KeyCase{XK_KP_Subtract, VKEY_SUBTRACT, 0}, KeyCase{XK_KP_Multiply, VKEY_MULTIPLY, 0},
        KeyCase{XK_KP_Divide, VKEY_DIVIDE, 0}, KeyCase{XK_KP_Decimal, VKEY_DECIMAL, 0},
        KeyCase{XK_KP_Equal, VKEY_EQUALS, 0}, KeyCase{XK_Shift_L, VKEY_SHIFT, 0}, KeyCase{XK_Shift_R, VKEY_SHIFT, 0},
        KeyCase{XK_Control_L, VKEY_CONTROL, 0}, KeyCase{XK_Alt_L, VKEY_ALT, 0}, KeyCase{XK_Num_Lock, VKEY_NUMLOCK, 0},
        KeyCase{XK_Scroll_Lock, VKEY_SCROLL, 0}, KeyCase{XK_a, 0, 'a'}, KeyCase{XK_Z, 0, 'Z'}, KeyCase{XK_5, 0, '5'},
        KeyCase{XK_equal, 0, '='}, KeyCase{XK_eacute, 0, 0xe9}, KeyCase{XK_Caps_Lock, 0, 0}, KeyCase{XK_F13, 0, 0}));

// state is the X event's bit mask; modifiers and held are the two separate masks expected from it.
struct StateCase {
    unsigned int state;
    uint32_t modifiers;
    uint32_t held;
};

// Prints the mask in hexadecimal, so the last case below, with Shift, Control, Mod1 and buttons 1
// and 3, reads "state 0x50d".
void PrintTo(const StateCase& c, std::ostream* out) { *out << "state 0x" << std::hex << c.state; }

class EditorWindowPointerState : public ::testing::TestWithParam<StateCase> {};

// Each function must ignore the bits that belong to the other, which is why each case states both
// results, zeros included.
TEST_P(EditorWindowPointerState, SplitsIntoModifiersAndHeldButtons) {
    EXPECT_EQ(modifiersFromState(GetParam().state), GetParam().modifiers);
    EXPECT_EQ(heldButtonsFromState(GetParam().state), GetParam().held);
}

// Caps lock and num lock must vanish, or a click with num lock on would look modified. The bits of
// buttons 4 and 5 must vanish too, since those are the wheel and not held buttons. The last case
// mixes both groups in one mask.
INSTANTIATE_TEST_SUITE_P(States, EditorWindowPointerState,
                         ::testing::Values(StateCase{0, 0, 0}, StateCase{ShiftMask, kShift, 0},
                                           StateCase{ControlMask, kControl, 0}, StateCase{Mod1Mask, kAlt, 0},
                                           StateCase{LockMask | Mod2Mask, 0, 0},  // caps and num lock
                                           StateCase{Button1Mask, 0, kLButton}, StateCase{Button2Mask, 0, kMButton},
                                           StateCase{Button3Mask, 0, kRButton},
                                           StateCase{Button4Mask | Button5Mask, 0, 0},
                                           StateCase{ShiftMask | ControlMask | Mod1Mask | Button1Mask | Button3Mask,
                                                     kShift | kControl | kAlt, kLButton | kRButton}));

TEST(EditorWindowPointerState, OnlyTheFirstThreeButtonsAreButtons) {
    EXPECT_EQ(buttonFromNumber(Button1), kLButton);
    EXPECT_EQ(buttonFromNumber(Button2), kMButton);
    EXPECT_EQ(buttonFromNumber(Button3), kRButton);
    // X numbers the wheel 4 and 5, sideways scrolling 6 and 7, and extra buttons from 8. Each must
    // give 0, meaning no button.
    for (unsigned int wheelOrExtra : {4u, 5u, 6u, 7u, 8u, 9u}) EXPECT_EQ(buttonFromNumber(wheelOrExtra), 0u);
}

}  // namespace
