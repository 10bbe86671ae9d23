// The grid in the plan view of world (0, 0) - (12, 9) on 400 x 300 pixels.

#include "display/kvgrid.h"
#include "display/tests/drawing_fixture.h"

namespace {

// Draws a grid with spacing 3 and probes single pixels for ink. Twelve units over 400 pixels put a
// column at every 100th pixel, and nine units over 300 put a row at every 100th too, so (50, 150)
// lies between lines.
class GridTest : public DrawingTest {
 protected:
  void grid(int32_t style) {
    vport_tbl* viewport = context_->vport_slot[0];
    kv_set_grid_style(style, 1, 3.0, 3.0, viewport);
    kv_set_grid_status(1, viewport);
    EXPECT_EQ(kv_draw_grid(context_), 0);
  }
};

TEST_F(GridTest, LinesStartAtALeftEdgeLyingOnTheGrid) {
  grid(0);
  EXPECT_TRUE(inked(0, 150));
  EXPECT_TRUE(inked(100, 150));
  EXPECT_TRUE(inked(50, device(0, 3).y));
  EXPECT_FALSE(inked(50, 150));
  EXPECT_EQ(context_->color, 7);
}

TEST_F(GridTest, CrossesOnlyAtIntersections) {
  grid(1);
  const POINT at = device(3, 3);
  EXPECT_TRUE(inked(at.x, at.y));
  // The arms are four pixels long: 3 is on the arm, 6 is beyond it.
  EXPECT_TRUE(inked(at.x + 3, at.y));
  EXPECT_FALSE(inked(at.x + 6, at.y));
  EXPECT_FALSE(inked(at.x, at.y - 20));
}

TEST_F(GridTest, AnObliqueViewHasNoGrid) {
  vport_tbl* viewport = context_->vport_slot[0];
  viewport->view_direction = {1, 1, 1};
  grid(0);
  for (int x = 0; x < 400; x += 5) EXPECT_FALSE(inked(x, 150)) << x;
  EXPECT_EQ(kv_draw_grid(nullptr), 3);
}

}  // namespace
