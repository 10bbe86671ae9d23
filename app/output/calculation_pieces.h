#pragma once
// What the printed tables show of one breakdown piece: its kind, its two dimensions and
// its area. A rectangle gives its two sides, a triangle its height and base, an arc its
// length and included angle in degrees; any other piece neither.

#include <cstdint>

#include "breakdown/areasplit.h"

namespace vorn {

struct PieceFigures {
  std::int32_t Kind = 0;
  double First = 0, Second = 0, Area = 0;
};

PieceFigures FiguresOf(const BreakdownPiece& piece);

}  // namespace vorn
