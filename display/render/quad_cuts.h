#pragma once
// Every side of a wide outline is filled as a quadrilateral of viewport points, and a
// repaint of an unchanged view fills the same quadrilaterals again: what cutting each one
// gave is kept under the exact bits of its corners, so that a quadrilateral is cut once
// while it stays where it is on the screen.

#include "database/kvscreen.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>

namespace kvview {

// A figure the fill paints: a triangle closed by its first corner, or four corners.
using FillFigure = std::array<pnt_2d, 4>;

// What cutting four corners gave: at most two figures, and the corners as the cut left
// them (compacted, ordered, rounded to zero near zero).
struct QuadCut {
  std::array<FillFigure, 2> figures{};
  int32_t count = 0;
  FillFigure corners{};

  std::span<const FillFigure> all() const { return std::span(figures).first(count); }
};

// The cut of the four corners, which are left as cutting them leaves them: the one kept
// for them, else the one `cut` makes, kept. Null when `cut` fails: it changes the corners
// it is handed and gives false when what it made is not to be kept.
const QuadCut* cutQuad(pnt_2d* corners, const std::function<bool(QuadCut&)>& cut);

}  // namespace kvview
