#pragma once
// The records behind a draw list's point and line items, as the tests read them.

#include <cstdint>

struct PointItem {
  int32_t kind, color;
  double x, y;
};

struct LineItem {
  int32_t kind, color;
  double x1, y1, x2, y2;
};
