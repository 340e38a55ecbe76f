// X11 input in the kit's terms: pointer buttons and modifiers as
// MouseButtons, keys as the kit's VirtualKey numbers.
#pragma once

#include <X11/X.h>

#include <cstdint>

// kShift, kControl, kAlt from an event's state.
uint32_t modifiersFromState(unsigned int state);
// kLButton, kMButton, kRButton for the buttons an event's state says are held.
uint32_t heldButtonsFromState(unsigned int state);
// The kit's button for X button 1, 2 or 3; 0 for any other.
uint32_t buttonFromNumber(unsigned int button);
// A VirtualKey, or 0 for a key that has none (letters, digits, symbols).
int32_t virtualKeyFromKeysym(KeySym keysym);
// The Latin-1 character a keysym stands for, or 0 when it stands for none.
int32_t characterFromKeysym(KeySym keysym);
