#pragma once
// The pixels inside a polygon of whole-pixel corners, row by row, exactly as a region made
// from that polygon holds them, without building the region. Pixel (x, y) is inside when
// the sides crossing row y at or left of x wind around it as the fill rule asks: a side
// from its upper end `top` to its lower end `bottom` crosses the rows top.y to
// bottom.y - 1 at the ceiling of its true crossing, and sides along a row cross none.

#include <QPolygon>

#include <vector>

namespace gdi {

// The pixels from `from` up to (without) `to` on row `y`.
struct PixelSpan {
  int y, from, to;
};

// In rising rows, left to right within a row; the polygon closes from its last corner
// back to its first.
std::vector<PixelSpan> polygonSpans(const QPolygon& polygon, Qt::FillRule rule);

}  // namespace gdi
