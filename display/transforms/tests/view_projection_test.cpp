// The points of a text viewed through one projection, as each alone through its viewport.

#include "display/tests/display_fixture.h"
#include "display/tests/same_values.h"
#include "display/transforms/view_rules.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

// Through views from straight above (the eye at the origin and aside, a depth of
// nothing), through a matrix a zero's sign away from that, with -0 across, obliquely
// and in perspective, seeded points whose coordinates are zeros of either sign, near the
// origin or far from it, too great for a view coordinate once divided by a depth near
// nothing, infinite or no number, and whose z stays for a while or changes, to the
// eye's plane and a hair off it among others, come out bit for bit as worldToView
// views each point alone.
TEST_F(DisplayTest, PointsViewedThroughOneProjectionAreViewedAsAlone) {
  vport_tbl* viewport = useViewport(0, 0, 400, 300);
  viewport->ucs_on = 0;
  const double stretch[16] = {2, 0, 0, 0, 0, 1.5, 0, 0, 0, 0, 1, 0, 0.5, -0.25, 0, 1};
  std::memcpy(viewport->perspective_matrix, stretch, sizeof stretch);
  const struct {
    double matrix[16];
    pnt_3d eye;
    bool perspective;
  } looks[] = {
      {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 50, 1}, {0, 0, 0}, false},
      {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 7, 1}, {2, -3, 1}, false},
      {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1}, {0, 0, 0}, false},
      {{1, -0.0, 0, 0, -0.0, 1, 0, 0, 0, -0.0, -1, 0, 0, 0, 7, 1}, {1.3, 0, 0}, false},
      {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, -0.0, 0, 50, 1}, {0, 0, 0}, false},
      {{1, 0, 0, 0, 0, 0.8, -0.6, 0, 0, 0.6, 0.8, 0, 0.25, 0, 40, 1}, {0, 0, -9}, false},
      {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 30, 1}, {0.5, 0.5, 2}, true},
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double across[] = {0.0,     -0.0,     1.25,     -7.5,      3.0e8 + 0.1, -7.0e8,
                           1.0e303, -1.0e308, HUGE_VAL, -HUGE_VAL, nan};
  std::mt19937_64 random(140);
  const auto pick = [&](std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  };
  const auto unit = [&] { return std::uniform_real_distribution<double>(-1.0, 1.0)(random); };
  int fast = 0;
  for (const auto& look : looks) {
    std::memcpy(viewport->view_matrix, look.matrix, sizeof look.matrix);
    viewport->eye = look.eye;
    viewport->perspective = look.perspective ? 1 : 0;
    const double depth = look.matrix[14] + look.eye.z;
    // Depths beyond the eye's plane, on it, within the tolerance of it and a little beyond.
    const double heights[] = {0.0,          -0.0,   0.5,      depth, depth - 5e-8,
                              depth - 1e-6, -1.0e9, HUGE_VAL, nan};
    kvview::ViewProjection projection(*viewport);
    double z = 0.0;
    for (int step = 0; step < 3000; ++step) {
      if (step % 7 == 0) z = heights[pick(std::size(heights))];
      const auto coordinate = [&] {
        return pick(3) == 0 ? across[pick(std::size(across))] : 40 * unit();
      };
      const pnt_3d point{coordinate(), coordinate(), z};
      pnt_3d world, alone;
      kvview::worldToView(viewport, point, world, alone);
      const pnt_3d viewed = projection(point);
      ASSERT_TRUE(vtest::sameValues(&viewed, &alone, 1))
          << (&look - looks) << " " << point.x << " " << point.y << " " << point.z;
      fast += std::isfinite(viewed.x) && std::isfinite(viewed.y) && viewed.z != 0.0;
    }
  }
  EXPECT_GT(fast, 5000);
}

}  // namespace
