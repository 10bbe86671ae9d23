#pragma once
// The warning beep. A program with a GUI installs a sound; without one the beep is
// only counted, so that tests can see it.

#include <functional>

#include "platform/win/types.h"

constexpr UINT MB_SIMPLE_BEEP = 0xFFFFFFFF;

BOOL MessageBeep(UINT type);

namespace win {

// Plays a beep of the given type; an empty one restores the silent counter.
using BeepSound = std::function<void(UINT)>;
void setBeepSound(BeepSound sound);
// Beeps sounded while no sound was installed.
int silentBeepCount();

}  // namespace win
