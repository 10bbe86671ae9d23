#pragma once
// The desktop behind the beep and the wave-audio device of platform/win. Beeps ring the
// bell. WAV sounds go, as raw samples on its standard input, to the sound server's player
// (paplay) or, where only ALSA's is installed, to aplay; with neither, they stay silent,
// as on a machine without sound.

#include <functional>

namespace ui {

// The program rings QApplication::beep; tests ring a bell of their own.
void installDesktopSounds(std::function<void()> bell);

}  // namespace ui
