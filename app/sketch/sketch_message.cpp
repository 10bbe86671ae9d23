// Packing a pixel position into an input record's position word.

#include "app/sketch/sketch_message.h"

namespace vorn {

DWORD PackPosition(int x, int y) {
  auto fits = [](int value) { return value >= 0 && value <= 0xFFFF; };
  return fits(x) && fits(y) ? MAKELONG(WORD(x), WORD(y)) : 0;
}

}  // namespace vorn
