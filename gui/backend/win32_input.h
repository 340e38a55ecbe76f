// Win32 input in the kit's terms: buttons and modifiers as MouseButtons,
// keys as the kit's VirtualKey numbers.
#pragma once

#include <windows.h>

#include <cstdint>

// kShift, kControl, kAlt held now, for key messages.
uint32_t modifiersNow();
// kShift and kControl from the MK_ flags of a mouse message, kAlt held now
// (no mouse message carries it).
uint32_t modifiersFromFlags(WPARAM flags);
// kLButton, kMButton, kRButton for the MK_ flags of a mouse message.
uint32_t buttonsFromFlags(WPARAM flags);
// A VirtualKey for a Win32 virtual key, or 0 for a key that has none
// (letters, digits, symbols). `extended`: the message's extended-key bit,
// which tells the keypad's Enter from Return.
int32_t virtualKeyFromWin32(WPARAM key, bool extended);
// The character a key stands for without Shift or Caps Lock, in lower case
// for letters, upper case with Shift; 0 when it stands for none.
int32_t characterFromWin32(WPARAM key, bool shift);
