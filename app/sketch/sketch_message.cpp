#include "app/sketch/sketch_message.h"

namespace vorn {

SketchCursor CurrentCursor;
SketchCursor PressCursor{{}, {}, {}, {-1.0, -1.0}, {}, {}};
bool KeyboardMoved = false;
bool SyntheticMovePending = false;
bool NoSnapOnce = true;
POINT LastMousePos{-1, -1};

DWORD PackPosition(int x, int y) {
  auto fits = [](int value) { return value >= 0 && value <= 0xFFFF; };
  return fits(x) && fits(y) ? MAKELONG(WORD(x), WORD(y)) : 0;
}

}  // namespace vorn
