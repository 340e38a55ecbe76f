#include "gui/backend/win32_input.h"

#include "gui/platform_window.h"
#include "vst/plugin_abi.h"

uint32_t modifiersNow() {
    uint32_t modifiers = 0;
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
    if (key >= VK_F1 && key <= VK_F12) return VKEY_F1 + static_cast<int32_t>(key - VK_F1);
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return VKEY_NUMPAD0 + static_cast<int32_t>(key - VK_NUMPAD0);
    switch (key) {
        case VK_BACK: return VKEY_BACK;
        case VK_TAB: return VKEY_TAB;
        case VK_CLEAR: return VKEY_CLEAR;
        case VK_RETURN: return extended ? VKEY_ENTER : VKEY_RETURN;
        case VK_PAUSE: return VKEY_PAUSE;
        case VK_ESCAPE: return VKEY_ESCAPE;
        case VK_SPACE: return VKEY_SPACE;
        case VK_END: return VKEY_END;
        case VK_HOME: return VKEY_HOME;
        case VK_LEFT: return VKEY_LEFT;
        case VK_UP: return VKEY_UP;
        case VK_RIGHT: return VKEY_RIGHT;
        case VK_DOWN: return VKEY_DOWN;
        case VK_PRIOR: return VKEY_PAGEUP;
        case VK_NEXT: return VKEY_PAGEDOWN;
        case VK_SELECT: return VKEY_SELECT;
        case VK_PRINT: return VKEY_PRINT;
        case VK_SNAPSHOT: return VKEY_SNAPSHOT;
        case VK_INSERT: return VKEY_INSERT;
        case VK_DELETE: return VKEY_DELETE;
        case VK_HELP: return VKEY_HELP;
        case VK_MULTIPLY: return VKEY_MULTIPLY;
        case VK_ADD: return VKEY_ADD;
        case VK_SEPARATOR: return VKEY_SEPARATOR;
        case VK_SUBTRACT: return VKEY_SUBTRACT;
        case VK_DECIMAL: return VKEY_DECIMAL;
        case VK_DIVIDE: return VKEY_DIVIDE;
        case VK_NUMLOCK: return VKEY_NUMLOCK;
        case VK_SCROLL: return VKEY_SCROLL;
        case VK_SHIFT:
        case VK_LSHIFT:
        case VK_RSHIFT: return VKEY_SHIFT;
        case VK_CONTROL:
        case VK_LCONTROL:
        case VK_RCONTROL: return VKEY_CONTROL;
        case VK_MENU:
        case VK_LMENU:
        case VK_RMENU: return VKEY_ALT;
        case VK_OEM_NEC_EQUAL: return VKEY_EQUALS;  // the keypad's =
        default: return 0;
    }
}

int32_t characterFromWin32(WPARAM key, bool shift) {
    // The top bit marks a dead key, which stands for no character by itself.
    const UINT mapped = MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_CHAR);
    if (mapped == 0 || (mapped & 0x80000000u) != 0) return 0;
    const auto character = static_cast<int32_t>(mapped & 0xffff);
    if (character < 0x20 || character == 0x7f) return 0;
    if (character >= 'A' && character <= 'Z' && !shift) return character - 'A' + 'a';
    return character;
}
