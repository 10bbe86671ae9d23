// Pick cells marked along chains of segments, as one segment at a time marks them.

#include "display/pick_cells/pick_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

struct Grid {
  int32_t left, top, width, height;
};
constexpr Grid kGrids[] = {{0, 0, 400, 300}, {10, 20, 401, 299}, {-50, -30, 1000, 800},
                           {5, 5, 4, 5},     {5, 5, 3, 2},       {0, 0, 0, 0}};

vport_tbl viewportOf(const Grid& grid) {
  vport_tbl viewport{};
  viewport.device_left = grid.left;
  viewport.device_top = grid.top;
  viewport.device_width = grid.width;
  viewport.device_height = grid.height;
  return viewport;
}

// Chains of segments mark, segment by segment, the cells markLine marks: chords
// within a cell, across its edges and corners, off the grid and back, on grids
// of cells a pixel wide or none, and segments that do not start where the one
// before ended.
TEST(ChainCells, MarkAsMarkLine) {
  std::mt19937 random(7);
  for (const Grid& grid : kGrids) {
    const vport_tbl viewport = viewportOf(grid);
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

// A chain starts with the cell the chain before it kept: short chains in turn, each in a
// grid picked at random, the same as the last chain's or another whose cells lie
// elsewhere over the same pixels, mark the cells markLine marks from their first segment.
TEST(ChainCells, ChainsInTurnMarkAsMarkLine) {
  std::vector<vport_tbl> viewports;
  for (const Grid& grid : kGrids) viewports.push_back(viewportOf(grid));
  std::mt19937 random(11);
  std::uniform_int_distribution<std::size_t> pick(0, viewports.size() - 1);
  std::uniform_int_distribution<int32_t> across(-5, 420), down(-5, 320), small(-2, 2), length(1, 4);
  // Most chains start where the last one ended, as the entities of a drawing lie.
  int32_t x = across(random), y = down(random);
  for (int chain = 0; chain < 3000; ++chain) {
    const vport_tbl& viewport = viewports[chain % 3 == 0 ? pick(random) : 0];
    if (chain % 5 == 0) {
      x = across(random);
      y = down(random);
    }
    kvview::ChainCells cells(&viewport);
    for (int segment = length(random); segment > 0; --segment) {
      const int32_t next_x = x + small(random), next_y = y + small(random);
      uint16_t chained = 0, alone = 0;
      cells.mark(chained, x, y, next_x, next_y);
      kvview::markLine(alone, &viewport, x, y, next_x, next_y);
      ASSERT_EQ(chained, alone) << "chain " << chain << " grid " << (&viewport - viewports.data())
                                << " " << x << "," << y << " " << next_x << "," << next_y;
      x = next_x;
      y = next_y;
    }
  }
}

}  // namespace
