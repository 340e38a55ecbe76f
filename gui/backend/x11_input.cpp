/*
 * Turns X11 event state masks, button numbers and keysyms into the kit's button, modifier and key
 * bits. Each function is a pure mapping of its argument, with 0 for anything the kit has no value
 * for. A keysym can be looked up both as a key number and as a character, and space answers to
 * both.
 */
#include "gui/backend/x11_input.h"

#include <X11/keysym.h>

#include "gui/platform_window.h"
#include "gui/virtual_key.h"

uint32_t modifiersFromState(unsigned int state) {
    uint32_t modifiers = 0;
    if (state & ShiftMask) modifiers |= kShift;
    if (state & ControlMask) modifiers |= kControl;
    // Mod1 is Alt by the usual X modifier mapping; Caps Lock and the other modifier bits are
    // dropped.
    if (state & Mod1Mask) modifiers |= kAlt;
    return modifiers;
}

// X reports the state as it was just before the event: a press does not yet show its own button
// here, and a release still does. The button that changed comes from buttonFromNumber.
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
        // Higher numbers, such as 4 and 5, by which X reports wheel steps, are no buttons.
        default: return 0;
    }
}

int32_t virtualKeyFromKeysym(KeySym keysym) {
    if (keysym >= XK_F1 && keysym <= XK_F12) return kKeyF1 + static_cast<int32_t>(keysym - XK_F1);
    // With Num Lock off the keypad sends XK_KP_Home and the like instead, handled below as the
    // plain navigation keys.
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return kKeyNumpad0 + static_cast<int32_t>(keysym - XK_KP_0);
    switch (keysym) {
        case XK_BackSpace: return kKeyBack;
        case XK_Tab:
        case XK_ISO_Left_Tab: return kKeyTab;  // what Shift+Tab gives
        case XK_Clear: return kKeyClear;
        case XK_Return: return kKeyReturn;
        case XK_Pause: return kKeyPause;
        case XK_Escape: return kKeyEscape;
        case XK_space: return kKeySpace;
        case XK_End:
        case XK_KP_End: return kKeyEnd;
        case XK_Home:
        case XK_KP_Home: return kKeyHome;
        case XK_Left:
        case XK_KP_Left: return kKeyLeft;
        case XK_Up:
        case XK_KP_Up: return kKeyUp;
        case XK_Right:
        case XK_KP_Right: return kKeyRight;
        case XK_Down:
        case XK_KP_Down: return kKeyDown;
        case XK_Page_Up:
        case XK_KP_Page_Up: return kKeyPageUp;
        case XK_Page_Down:
        case XK_KP_Page_Down: return kKeyPageDown;
        case XK_Select: return kKeySelect;
        case XK_Print: return kKeyPrint;
        case XK_KP_Enter: return kKeyEnter;
        case XK_Insert:
        case XK_KP_Insert: return kKeyInsert;
        case XK_Delete:
        case XK_KP_Delete: return kKeyDelete;
        case XK_Help: return kKeyHelp;
        case XK_KP_Multiply: return kKeyMultiply;
        case XK_KP_Add: return kKeyAdd;
        case XK_KP_Separator: return kKeySeparator;
        case XK_KP_Subtract: return kKeySubtract;
        case XK_KP_Decimal: return kKeyDecimal;
        case XK_KP_Divide: return kKeyDivide;
        case XK_Num_Lock: return kKeyNumLock;
        case XK_Scroll_Lock: return kKeyScroll;
        case XK_Shift_L:
        case XK_Shift_R: return kKeyShift;
        case XK_Control_L:
        case XK_Control_R: return kKeyControl;
        case XK_Alt_L:
        case XK_Alt_R:
        case XK_Meta_L:
        case XK_Meta_R: return kKeyAlt;
        case XK_KP_Equal: return kKeyEquals;
        default: return 0;
    }
}

// Needs no Shift argument, as the keysym already has its case: 0x61 for a, 0x41 for A. The gap
// from 0x7f to 0x9f holds control codes, and function or keypad keysyms lie far above 0xff, so all
// of these give 0.
int32_t characterFromKeysym(KeySym keysym) {
    // Latin-1 keysyms are their own character codes.
    if ((keysym >= 0x20 && keysym <= 0x7e) || (keysym >= 0xa0 && keysym <= 0xff)) return static_cast<int32_t>(keysym);
    return 0;
}
