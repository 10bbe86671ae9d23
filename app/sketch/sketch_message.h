#pragma once
// The input record through which mouse and keyboard reach a command, and the drawing
// cursor that travels with it. The cursor values are shared by every sketch window.

#include <cstdint>

#include "kernel/kvanalytic.h"
#include "platform/win/messages.h"

namespace vorn {

// The Alt modifier of a button record.
inline constexpr DWORD kAltFlag = 0x2000;

// Laid out as a window message: handle, code, flags, position (x low, y high) and
// three words that stay zero.
struct SketchMessage {
  HWND hwnd = nullptr;
  UINT message = 0;
  DWORD wParam = 0;
  DWORD lParam = 0;
  DWORD time = 0;
  DWORD ptX = 0;
  DWORD ptY = 0;
};

// MAKELONG(x, y), or 0 when a coordinate does not fit a 16-bit word (a drag past the
// panel's edge).
DWORD PackPosition(int x, int y);

struct SketchCursor {
  POINT Screen{};
  POINT ScreenRaw{};
  POINT ScreenSnapped{};
  pnt_2d World{};
  pnt_2d WorldRaw{};
  pnt_2d WorldSnapped{};
};

// The drawing cursor, passed with every input record.
extern SketchCursor CurrentCursor;
// The last pick point; the grid runs through its World.
extern SketchCursor PressCursor;

// Steering of the mouse path around programmatic cursor placements.
extern bool KeyboardMoved;
extern bool SyntheticMovePending;
extern bool NoSnapOnce;  // the next placement skips the grid snap
extern POINT LastMousePos;

}  // namespace vorn
