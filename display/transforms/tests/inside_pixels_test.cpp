// The cell of viewport points a pixel inside the viewport is found for.

#include "display/tests/display_fixture.h"
#include "display/transforms/viewport_line.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

// A pixel's cell holds only points that find puts on that pixel, and nearly all of them:
// probed at its edges and a step of the last place either side of them, at the half-way
// points of the rounding, and at seeded random points about the pixel, in viewports small,
// ordinary and as wide as the integer range allows, at their edges and inside.
TEST_F(DisplayTest, APixelsCellHoldsThePointsFindPutsOnIt) {
  constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();
  struct Case {
    int32_t left, top, width, height;
  };
  const Case cases[] = {
      {10, 20, 400, 300}, {0, 0, 1, 1}, {0, 0, 0, 0}, {-kHighest + 1, 5, kHighest - 1, 7}};
  const double halfUp = 0.5 + vorn::kEngineTolerance.allowance(0.5);
  std::mt19937 random(17);
  std::uniform_real_distribution<double> around(-0.8, 0.8);
  std::size_t held = 0;
  for (const Case& c : cases) {
    const vport_tbl* viewport = useViewport(c.left, c.top, c.width, c.height);
    const kvview::InsidePixels inside(viewport);
    for (const int32_t column : {0, c.width / 2, c.width})
      for (const int32_t row : {0, c.height / 3, c.height}) {
        const kvview::InsidePixels::Pixel pixel{c.left + column, c.top + c.height - row};
        kvview::InsidePixels::Cell cell{};
        ASSERT_TRUE(inside.cellOf(pixel, cell)) << c.width << " " << column << "," << row;
        const auto probe = [&](double x, double y) {
          kvview::InsidePixels::Pixel found{};
          const bool same = inside.find(x, y, found) && found.x == pixel.x && found.y == pixel.y;
          if (cell.holds(x, y)) {
            EXPECT_TRUE(same) << c.width << " " << column << "," << row << " at " << x << "," << y;
            ++held;
          }
          // Only points within a millionth or so of a half-way point may be left out.
          const auto nearHalf = [](double value, int32_t at) {
            return std::fabs(std::fabs(value - at) - 0.5) < 2e-6;
          };
          const bool nearEdge = nearHalf(x, column) || nearHalf(y, row);
          if (same && !nearEdge) {
            EXPECT_TRUE(cell.holds(x, y))
                << c.width << " " << column << "," << row << " at " << x << "," << y;
          }
        };
        const double middleX = std::clamp(double(column), cell.left, cell.right);
        const double middleY = std::clamp(double(row), cell.low, cell.high);
        for (const double x :
             {cell.left, cell.right, double(column) - 1.0 + halfUp, double(column) + halfUp,
              double(column) - 0.5, double(column) + 0.5}) {
          for (const double toward : {-HUGE_VAL, HUGE_VAL}) {
            probe(std::nextafter(x, toward), middleY);
            probe(middleX, std::nextafter(x - column + row, toward));
          }
          probe(x, middleY);
        }
        for (int i = 0; i < 200; ++i) probe(column + around(random), row + around(random));
      }
  }
  EXPECT_GT(held, 1000u);
}

}  // namespace
