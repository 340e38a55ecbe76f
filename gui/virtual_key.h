// The kit's key numbers for keys that carry no character. They count as
// the VST interface's virtual keys do, so a host's key passes unchanged.
#pragma once

#include <cstdint>

enum VirtualKey : int32_t {
    kKeyBack = 1, kKeyTab, kKeyClear, kKeyReturn, kKeyPause, kKeyEscape, kKeySpace,
    kKeyNext, kKeyEnd, kKeyHome, kKeyLeft, kKeyUp, kKeyRight, kKeyDown,
    kKeyPageUp, kKeyPageDown, kKeySelect, kKeyPrint, kKeyEnter, kKeySnapshot, kKeyInsert,
    kKeyDelete, kKeyHelp, kKeyNumpad0, kKeyNumpad1, kKeyNumpad2, kKeyNumpad3, kKeyNumpad4,
    kKeyNumpad5, kKeyNumpad6, kKeyNumpad7, kKeyNumpad8, kKeyNumpad9, kKeyMultiply, kKeyAdd,
    kKeySeparator, kKeySubtract, kKeyDecimal, kKeyDivide, kKeyF1, kKeyF2, kKeyF3,
    kKeyF4, kKeyF5, kKeyF6, kKeyF7, kKeyF8, kKeyF9, kKeyF10,
    kKeyF11, kKeyF12, kKeyNumLock, kKeyScroll, kKeyShift, kKeyControl, kKeyAlt,
    kKeyEquals,
};
static_assert(kKeyDown == 14 && kKeyNumpad0 == 24 && kKeyF1 == 40 && kKeyEquals == 57);
