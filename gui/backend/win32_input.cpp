/*
 * Turns the key codes and flag words of Win32 messages into the kit's button, modifier and key
 * bits. A key message goes through two lookups, one for a key number and one for a character; a
 * key may have either, both (Space) or neither, and 0 means none. No state is kept here, but Alt,
 * and every modifier of a key message, is read from the calling thread's key state, so call these
 * while the message is being handled.
 */
#include "gui/backend/win32_input.h"

#include "gui/platform_window.h"
#include "gui/virtual_key.h"

uint32_t modifiersNow() {
    uint32_t modifiers = 0;
    // GetKeyState sets the top bit of a SHORT for a held key, hence the test for negative; the low
    // bit is only the toggle state.
    if (GetKeyState(VK_SHIFT) < 0) modifiers |= kShift;
    if (GetKeyState(VK_CONTROL) < 0) modifiers |= kControl;
    if (GetKeyState(VK_MENU) < 0) modifiers |= kAlt;
    return modifiers;
}

uint32_t modifiersFromFlags(WPARAM flags) {
    uint32_t modifiers = 0;
    if (flags & MK_SHIFT) modifiers |= kShift;
    if (flags & MK_CONTROL) modifiers |= kControl;
    if (GetKeyState(VK_MENU) < 0) modifiers |= kAlt;
    return modifiers;
}

uint32_t buttonsFromFlags(WPARAM flags) {
    uint32_t buttons = 0;
    if (flags & MK_LBUTTON) buttons |= kLButton;
    if (flags & MK_MBUTTON) buttons |= kMButton;
    if (flags & MK_RBUTTON) buttons |= kRButton;
    return buttons;
}

int32_t virtualKeyFromWin32(WPARAM key, bool extended) {
    // Needs the kit's F1 to F12 to be consecutive: VK_F3 gives kKeyF1 + 2.
    if (key >= VK_F1 && key <= VK_F12) return kKeyF1 + static_cast<int32_t>(key - VK_F1);
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return kKeyNumpad0 + static_cast<int32_t>(key - VK_NUMPAD0);
    switch (key) {
        case VK_BACK: return kKeyBack;
        case VK_TAB: return kKeyTab;
        case VK_CLEAR: return kKeyClear;
        // Both Enter keys send VK_RETURN, so only the extended bit separates them.
        case VK_RETURN: return extended ? kKeyEnter : kKeyReturn;
        case VK_PAUSE: return kKeyPause;
        case VK_ESCAPE: return kKeyEscape;
        case VK_SPACE: return kKeySpace;
        case VK_END: return kKeyEnd;
        case VK_HOME: return kKeyHome;
        case VK_LEFT: return kKeyLeft;
        case VK_UP: return kKeyUp;
        case VK_RIGHT: return kKeyRight;
        case VK_DOWN: return kKeyDown;
        case VK_PRIOR: return kKeyPageUp;
        case VK_NEXT: return kKeyPageDown;
        case VK_SELECT: return kKeySelect;
        case VK_PRINT: return kKeyPrint;
        case VK_SNAPSHOT: return kKeySnapshot;
        case VK_INSERT: return kKeyInsert;
        case VK_DELETE: return kKeyDelete;
        case VK_HELP: return kKeyHelp;
        case VK_MULTIPLY: return kKeyMultiply;
        case VK_ADD: return kKeyAdd;
        case VK_SEPARATOR: return kKeySeparator;
        case VK_SUBTRACT: return kKeySubtract;
        case VK_DECIMAL: return kKeyDecimal;
        case VK_DIVIDE: return kKeyDivide;
        case VK_NUMLOCK: return kKeyNumLock;
        case VK_SCROLL: return kKeyScroll;
        case VK_SHIFT:
        case VK_LSHIFT:
        case VK_RSHIFT: return kKeyShift;
        case VK_CONTROL:
        case VK_LCONTROL:
        case VK_RCONTROL: return kKeyControl;
        case VK_MENU:
        case VK_LMENU:
        case VK_RMENU: return kKeyAlt;
        case VK_OEM_NEC_EQUAL: return kKeyEquals;  // the keypad's =
        default: return 0;
    }
}

int32_t characterFromWin32(WPARAM key, bool shift) {
    // The top bit marks a dead key, which stands for no character by itself.
    const UINT mapped = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_CHAR);
    if (mapped == 0 || (mapped & 0x80000000u) != 0) return 0;
    const auto character = static_cast<int32_t>(mapped & 0xffff);
    // Backspace, Tab, Return and Escape map to control codes (8, 9, 13, 27) and are reported by
    // key number alone.
    if (character < 0x20 || character == 0x7f) return 0;
    // Letters come back in upper case: Q is 0x51, lowered to 0x71 without Shift. Shift changes
    // letters only, so Shift+1 still gives '1'.
    if (character >= 'A' && character <= 'Z' && !shift) return character - 'A' + 'a';
    return character;
}
