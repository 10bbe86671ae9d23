#pragma once
// The input record through which mouse and keyboard reach a command, the drawing
// cursor that travels with it, and a panel's input state.

#include <cstdint>
#include <optional>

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

// What a sketch panel's input keeps between events; each panel has its own.
struct PanelInputState {
  // The drawing cursor, passed with every input record.
  SketchCursor CurrentCursor;
  // The last pick point; the grid runs through its World, -1 until a pick or Enter.
  SketchCursor PressCursor{{}, {}, {}, {-1.0, -1.0}, {}, {}};
  // Steering of the mouse path around programmatic cursor placements.
  bool KeyboardMoved = false;
  bool SyntheticMovePending = false;
  // The pixel a placement moved the pointer to, until the next move arrives.
  std::optional<POINT> PlacedPointer;
  bool NoSnapOnce = true;  // the next placement skips the grid snap
  POINT LastMousePos{-1, -1};
  // Set by the cursor jumps so that the next grid snap keeps the press point unsnapped.
  bool JumpFlag = false;
  // The direction of the last line or outline side drawn, in degrees.
  double LastLineAngle = 0;
};

}  // namespace vorn
