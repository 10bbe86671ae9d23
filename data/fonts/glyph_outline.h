#pragma once
// A glyph as the font generator builds it: strokes in font units, y upwards
// from the baseline and x from the glyph's origin, and the advance to the
// next glyph's origin.

#include <vector>

struct Point {
  int x, y;
};

using Stroke = std::vector<Point>;

struct Outline {
  std::vector<Stroke> strokes;
  int advance = 0;
};
