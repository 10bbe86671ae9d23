#pragma once
// The pixel patterns of styled pens and hatched brushes.

#include "platform/gdi/objects.h"

#include <cstdint>

namespace gdi {

// Which pixels of a one-pixel line a pen sets: runs of on and off pixels repeating
// along the line. The gaps get the background colour in OPAQUE mode.
class DashPattern {
 public:
  // Null for a solid (or null) pen style.
  static const DashPattern* forStyle(int penStyle);

  bool on(int step) const { return mask_ >> (step % period_) & 1; }
  int period() const { return period_; }

 private:
  constexpr DashPattern(std::uint32_t mask, int period) : mask_(mask), period_(period) {}
  std::uint32_t mask_;  // bit i: pixel i of the period is on
  int period_;
};

// Whether the hatch passes through pixel (x, y); the hatch repeats on 8 x 8 cells from
// the device origin.
inline bool hatchCovers(int hatch, int x, int y) {
  x &= 7;
  y &= 7;
  switch (hatch) {
    case HS_HORIZONTAL: return y == 0;
    case HS_VERTICAL: return x == 0;
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == 7;
    case HS_CROSS: return x == 0 || y == 0;
    default: return x == y || x + y == 7;  // HS_DIAGCROSS
  }
}

}  // namespace gdi
