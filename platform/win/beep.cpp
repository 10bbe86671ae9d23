/*
 * Hands each beep to the one installed sound, or counts it when none is set; installing a sound
 * leaves the count as it is.
 */
#include "platform/win/beep.h"

#include <utility>

namespace win {
namespace {

BeepSound& sound() {
  static BeepSound instance;
  return instance;
}

int silentBeeps = 0;

}  // namespace

void setBeepSound(BeepSound s) { sound() = std::move(s); }

int silentBeepCount() { return silentBeeps; }

}  // namespace win

BOOL MessageBeep(UINT type) {
  if (win::sound())
    win::sound()(type);
  else
    ++win::silentBeeps;
  return TRUE;
}
