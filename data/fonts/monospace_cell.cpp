/*
 * Measures a glyph's full extent, including its origin and advance, then shifts or squeezes x into
 * the cell and leaves y alone.
 */
#include "data/fonts/monospace_cell.h"

#include <algorithm>
#include <cmath>

Outline fittedToCell(const Outline& glyph, int cell) {
  int left = 0, right = glyph.advance;
  for (const Stroke& stroke : glyph.strokes)
    for (const Point& p : stroke) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
    }
  const int width = right - left;
  const auto placed = [&](int x) {
    // With a width of 30 and a cell of 20, an offset of 15 becomes 10; a width of 10 is shifted by
    // 5 instead.
    if (width > cell)
      return static_cast<int>(std::lround(static_cast<double>(x - left) * cell / width));
    return x - left + (cell - width) / 2;
  };
  Outline fitted{{}, cell};
  for (const Stroke& stroke : glyph.strokes) {
    Stroke& out = fitted.strokes.emplace_back();
    for (const Point& p : stroke) out.push_back({placed(p.x), p.y});
  }
  return fitted;
}
