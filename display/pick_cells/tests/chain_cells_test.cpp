// Pick cells marked along chains of segments, as one segment at a time marks them.

#include "display/pick_cells/pick_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Chains of segments mark, segment by segment, the cells markLine marks: chords
// within a cell, across its edges and corners, off the grid and back, on grids
// of cells a pixel wide or none, and segments that do not start where the one
// before ended.
TEST(ChainCells, MarkAsMarkLine) {
  struct Grid {
    int32_t left, top, width, height;
  };
  const Grid grids[] = {{0, 0, 400, 300}, {10, 20, 401, 299}, {-50, -30, 1000, 800},
                        {5, 5, 4, 5},     {5, 5, 3, 2},       {0, 0, 0, 0}};
  std::mt19937 random(7);
  for (const Grid& grid : grids) {
    vport_tbl viewport{};
    viewport.device_left = grid.left;
    viewport.device_top = grid.top;
    viewport.device_width = grid.width;
    viewport.device_height = grid.height;
    kvview::ChainCells cells(&viewport);
    const int32_t reach = std::max(grid.width, grid.height) / 8 + 2;
    std::uniform_int_distribution<int32_t> start_x(grid.left - 3, grid.left + grid.width + 3);
    std::uniform_int_distribution<int32_t> start_y(grid.top - 3, grid.top + grid.height + 3);
    std::uniform_int_distribution<int32_t> step(-reach, reach), small(-2, 2), kind(0, 9);
    int32_t x = start_x(random), y = start_y(random);
    for (int i = 0; i < 4000; ++i) {
      const int k = kind(random);
      if (k == 0) {  // a segment elsewhere
        x = start_x(random);
        y = start_y(random);
      }
      const int32_t next_x = x + (k < 6 ? small(random) : step(random));
      const int32_t next_y = y + (k < 6 ? small(random) : step(random));
      uint16_t chained = 0, alone = 0;
      cells.mark(chained, x, y, next_x, next_y);
      kvview::markLine(alone, &viewport, x, y, next_x, next_y);
      ASSERT_EQ(chained, alone) << grid.width << "x" << grid.height << " " << x << "," << y << " "
                                << next_x << "," << next_y;
      x = next_x;
      y = next_y;
    }
  }
}

}  // namespace
