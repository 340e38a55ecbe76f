#include "gui/backend/x11_input.h"

#include <X11/keysym.h>

#include "gui/platform_window.h"
#include "vst/plugin_abi.h"

uint32_t modifiersFromState(unsigned int state) {
    uint32_t modifiers = 0;
    if (state & ShiftMask) modifiers |= kShift;
    if (state & ControlMask) modifiers |= kControl;
    if (state & Mod1Mask) modifiers |= kAlt;
    return modifiers;
}

uint32_t heldButtonsFromState(unsigned int state) {
    uint32_t buttons = 0;
    if (state & Button1Mask) buttons |= kLButton;
    if (state & Button2Mask) buttons |= kMButton;
    if (state & Button3Mask) buttons |= kRButton;
    return buttons;
}

uint32_t buttonFromNumber(unsigned int button) {
    switch (button) {
        case Button1: return kLButton;
        case Button2: return kMButton;
        case Button3: return kRButton;
        default: return 0;
    }
}

int32_t virtualKeyFromKeysym(KeySym keysym) {
    if (keysym >= XK_F1 && keysym <= XK_F12) return VKEY_F1 + static_cast<int32_t>(keysym - XK_F1);
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return VKEY_NUMPAD0 + static_cast<int32_t>(keysym - XK_KP_0);
    switch (keysym) {
        case XK_BackSpace: return VKEY_BACK;
        case XK_Tab:
        case XK_ISO_Left_Tab: return VKEY_TAB;  // what Shift+Tab gives
        case XK_Clear: return VKEY_CLEAR;
        case XK_Return: return VKEY_RETURN;
        case XK_Pause: return VKEY_PAUSE;
        case XK_Escape: return VKEY_ESCAPE;
        case XK_space: return VKEY_SPACE;
        case XK_End:
        case XK_KP_End: return VKEY_END;
        case XK_Home:
        case XK_KP_Home: return VKEY_HOME;
        case XK_Left:
        case XK_KP_Left: return VKEY_LEFT;
        case XK_Up:
        case XK_KP_Up: return VKEY_UP;
        case XK_Right:
        case XK_KP_Right: return VKEY_RIGHT;
        case XK_Down:
        case XK_KP_Down: return VKEY_DOWN;
        case XK_Page_Up:
        case XK_KP_Page_Up: return VKEY_PAGEUP;
        case XK_Page_Down:
        case XK_KP_Page_Down: return VKEY_PAGEDOWN;
        case XK_Select: return VKEY_SELECT;
        case XK_Print: return VKEY_PRINT;
        case XK_KP_Enter: return VKEY_ENTER;
        case XK_Insert:
        case XK_KP_Insert: return VKEY_INSERT;
        case XK_Delete:
        case XK_KP_Delete: return VKEY_DELETE;
        case XK_Help: return VKEY_HELP;
        case XK_KP_Multiply: return VKEY_MULTIPLY;
        case XK_KP_Add: return VKEY_ADD;
        case XK_KP_Separator: return VKEY_SEPARATOR;
        case XK_KP_Subtract: return VKEY_SUBTRACT;
        case XK_KP_Decimal: return VKEY_DECIMAL;
        case XK_KP_Divide: return VKEY_DIVIDE;
        case XK_Num_Lock: return VKEY_NUMLOCK;
        case XK_Scroll_Lock: return VKEY_SCROLL;
        case XK_Shift_L:
        case XK_Shift_R: return VKEY_SHIFT;
        case XK_Control_L:
        case XK_Control_R: return VKEY_CONTROL;
        case XK_Alt_L:
        case XK_Alt_R:
        case XK_Meta_L:
        case XK_Meta_R: return VKEY_ALT;
        case XK_KP_Equal: return VKEY_EQUALS;
        default: return 0;
    }
}

int32_t characterFromKeysym(KeySym keysym) {
    // Latin-1 keysyms are their own character codes.
    if ((keysym >= 0x20 && keysym <= 0x7e) || (keysym >= 0xa0 && keysym <= 0xff)) return static_cast<int32_t>(keysym);
    return 0;
}
