#pragma once
// The keyboard as the sketch window's key handling reads it: Qt's keys as virtual-key
// codes, and the character a key types when a menu handler passes it without an event.

#include <Qt>

#include "platform/win/types.h"

namespace vorn {

// The virtual-key code of a key; the keypad's digits and operators by the keypad
// modifier; 0 for a key without one.
DWORD VirtualKeyOf(int key, Qt::KeyboardModifiers modifiers);

// Letters by Shift and Caps Lock, digits, Backspace, Tab, Enter, Esc and Space; 0 for
// any other key.
char KeyCharacter(DWORD key, bool shift, bool capsLock);

}  // namespace vorn
