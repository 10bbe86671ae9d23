#pragma once
// The state of the keyboard and the mouse pointer as the program asks for it. The
// windowing layer installs services built on the desktop; without one no key is down
// and the pointer stays where it is, so tests replace them with their own.

#include <functional>

#include "platform/win/types.h"

using SHORT = int16_t;

constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;
constexpr int VK_CAPITAL = 0x14;

// The high bit is set while the key is down, the low bit while a toggle key is on.
SHORT GetKeyState(int virtualKey);
// True while the key is held down.
inline bool KeyDown(int virtualKey) { return GetKeyState(virtualKey) < 0; }

// The pointer in screen coordinates.
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);

namespace win {

using KeyStateService = std::function<SHORT(int virtualKey)>;
void setKeyStateService(KeyStateService service);

struct PointerService {
  std::function<POINT()> position;
  std::function<void(POINT)> move;
};
void setPointerService(PointerService service);

}  // namespace win
