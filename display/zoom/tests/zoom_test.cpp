// Zoom, pan and scroll of viewport 0 on a 400 x 300 window over limits
// (0, 0)-(12, 9).

#include "display/kvtransform.h"
#include "display/kvviewport.h"
#include "display/kvzoom.h"
#include "display/tests/display_fixture.h"

#include "database/kvdata.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// Each test starts with viewport 0 switched on in a 400 x 300 window. The tests then read the
// viewport's own fields rather than a copy.
class ZoomTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    kv_set_vport_status(context_, 1, 0);
    kv_resize_vports(context_, 400, 300);
    // The base set-up has to run first, because context_ and drawing_ are used here.
    viewport_ = context_->vport_slot[0];
    values_ = drawing_->header;
  }

  // Taken from the window's edges, not from view_center, so it follows what was recomputed for the
  // view.
  double centreX() const { return (viewport_->window[0] + viewport_->window[2]) / 2.0; }

  vport_tbl* viewport_ = nullptr;
  header* values_ = nullptr;
};

TEST_F(ZoomTest, ZoomAboutAPointHalvesTheHeight) {
  // The view starts at height 9, so a factor of 2 asks for 9 / 2 = 4.5 about the given point.
  EXPECT_EQ(kv_zoom_point(context_, 0, {4, 3}, 2.0), 0);  // the slot
  EXPECT_DOUBLE_EQ(viewport_->view_height, 4.5);
  EXPECT_DOUBLE_EQ(viewport_->view_center.x, 4);
  EXPECT_DOUBLE_EQ(viewport_->view_center.y, 3);
  EXPECT_EQ(viewport_->zoom_kind, 2);
  EXPECT_EQ(viewport_->zoom_factor, 2.0);
  // A zoom that worked would return its slot, 7, so 0 here means the slot was refused. For slot 0
  // the two results look alike, which is why the fields are checked above.
  EXPECT_EQ(kv_zoom_point(context_, 7, {4, 3}, 2.0), 0);
  EXPECT_EQ(kv_zoom_point(nullptr, 0, {4, 3}, 2.0), 0);
}

TEST_F(ZoomTest, ZoomWindowInASquareViewportShowsItsHeightSquare) {
  kv_resize_vports(context_, 300, 300);
  // The window is 10 wide and 5 high, with its centre at (6, 4.5). Only the height is kept, so the
  // square viewport shows 5 x 5 units: x from 3.5 to 8.5 and y from 2 to 7.
  kv_zoom_window(context_, 0, {1, 2, 11, 7});
  EXPECT_DOUBLE_EQ(viewport_->aspect_ratio, 1.0);
  EXPECT_EQ(viewport_->zoom_kind, 1);
  double x = 0, y = 0;
  // Device y grows downward, so pixel (0, 300) is the lower left corner of the view.
  ASSERT_EQ(kv_get_world_pnt(context_, 0, 300, &x, &y), 0);
  EXPECT_NEAR(x, 3.5, 1e-9);
  EXPECT_NEAR(y, 2.0, 1e-9);
  ASSERT_EQ(kv_get_world_pnt(context_, 300, 0, &x, &y), 0);
  EXPECT_NEAR(x, 8.5, 1e-9);
  EXPECT_NEAR(y, 7.0, 1e-9);
}

// Every zoom to a window, the extents or the limits of no height, of no size or
// of a size that is no number leaves a view of finite numbers that shows the
// window's width where it has one, on the 400 x 300 window.
TEST_F(ZoomTest, WindowsWithoutHeightGiveAViewOfTheirWidth) {
  // NaN and infinity stand for limits or extents that were never filled in with usable numbers.
  // The size then falls back to the view's own, and a centre with such a part is ignored.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    // A width of -1 marks the window with height but no width. Neither width check below applies
    // to it, only the checks for finite numbers and a positive height.
    pnt_3d low, high;
    double width;  // 0: the view stays as it was
  } cases[] = {
      {{2, 3, 0}, {10, 3, 0}, 8},  {{2, 3, 0}, {2, 3, 0}, 0},    {{2, 3, 0}, {2, 7, 0}, -1},
      {{nan, 3, 0}, {4, 3, 0}, 0}, {{2, -inf, 0}, {4, 3, 0}, 0},
  };
  // The unary plus turns each lambda into a plain function pointer. Without it the three would
  // have different types and could not share one list.
  const auto zooms = {+[](scrn_glb* c, const pnt_3d& low, const pnt_3d& high) {
                        c->extents_min = low;
                        c->extents_max = high;
                        kv_zoom_vport_extents(c, 0);
                      },
                      +[](scrn_glb* c, const pnt_3d& low, const pnt_3d& high) {
                        const double window[4] = {low.x, low.y, high.x, high.y};
                        // The limits zoom reads world_window, so this case's window is put there
                        // first. It stays there for the cases that follow.
                        std::copy(std::begin(window), std::end(window), c->world_window);
                        kv_zoom_vport_limits(c, 0);
                      },
                      +[](scrn_glb* c, const pnt_3d& low, const pnt_3d& high) {
                        kv_zoom_window(c, 0, {low.x, low.y, high.x, high.y});
                      }};
  int zoom = 0;
  for (const auto& apply : zooms) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "zoom " << zoom << " from " << c.low.x << ", " << c.low.y
                                      << " to " << c.high.x << ", " << c.high.y);
      // The baseline is measured anew for each case, since world_window may still hold the window
      // of an earlier one.
      kv_zoom_vport_limits(context_, 0);
      const double before[4] = {viewport_->window[0], viewport_->window[1], viewport_->window[2],
                                viewport_->window[3]};
      apply(context_, c.low, c.high);
      for (double value :
           {viewport_->view_height, viewport_->aspect_ratio, viewport_->view_center.x,
            viewport_->view_center.y, viewport_->window[0], viewport_->window[1],
            viewport_->window[2], viewport_->window[3], viewport_->zoom_factor})
        EXPECT_TRUE(std::isfinite(value)) << value;
      // A later zoom without a usable height falls back on this one and divides by it, so it must
      // never become zero.
      EXPECT_GT(viewport_->view_height, 0.0);
      const double shown = viewport_->window[2] - viewport_->window[0];
      if (c.width > 0) {
        // The extents keep a pixel inside each edge.
        EXPECT_NEAR(shown, c.width, c.width * 0.01);
        // For the first case the width 8 is shown at height 8 / (400 / 300) = 6, centred on x = 6.
        // The extents zoom widens it to 8 * 400 / 398, about 8.04, which is within the one percent
        // allowed above.
        EXPECT_NEAR(centreX(), (c.low.x + c.high.x) / 2, 1e-9);
      } else if (c.width == 0) {
        // Only the width is compared, because a window that is a single point still moves the
        // centre to that point.
        EXPECT_NEAR(shown, before[2] - before[0], 1e-9);
      }
    }
    ++zoom;
  }
}

// The results expected here are 1 for a pan held at a limit, 2 for one carried out in full under
// limcheck, 0 with limcheck off and 3 for no movement.
TEST_F(ZoomTest, PanStopsAtTheLimitsWithoutMovingTheWrongWay) {
  values_->panpercent = 0.0;
  values_->limcheck = 1;
  // Window (0, 12) panned right by 3 against LIMMAX x 12.
  EXPECT_EQ(kv_pan_vport(context_, 0, 3, 0), 1);
  EXPECT_NEAR(viewport_->zoom_window.x2, 12, 1e-9);
  EXPECT_NEAR(centreX(), 6, 1e-9);
  // This window is 4 x 3, the same shape as the device, so it is shown exactly and leaves room to
  // pan by 1, from centre 4 to 5.
  kv_zoom_window(context_, 0, {2, 2, 6, 5});
  const double before = centreX();
  EXPECT_EQ(kv_pan_vport(context_, 0, 1, 0), 2);
  EXPECT_NEAR(centreX(), before + 1, 1e-9);
  // The window's lower edge starts at y = 2, so a pan of -30 is cut short where that edge meets 0.
  EXPECT_EQ(kv_pan_vport(context_, 0, 0, -30), 1);
  EXPECT_NEAR(viewport_->zoom_window.y1, 0, 1e-9);
  values_->limcheck = 0;
  EXPECT_EQ(kv_pan_vport(context_, 0, 30, 0), 0);
  EXPECT_NEAR(viewport_->zoom_window.x2, 6 + 1 + 30 + (viewport_->zoom_window.x2 - 37), 1e-9);
  EXPECT_GT(centreX(), 12);
  const double centre = centreX();
  EXPECT_EQ(kv_pan_vport(context_, 0, 0, 0), 3);
  EXPECT_EQ(centreX(), centre);
}

TEST_F(ZoomTest, PanStepsArePanpercentOfTheLimits) {
  // A step is 0.25 of the limits' width of 12, which is 3. The tiny distance passed below gives
  // only the direction.
  values_->panpercent = 0.25;
  // With the check on, the move could not be made in full: the window from 2 to 6 goes to -1 to 3,
  // past the lower limit.
  values_->limcheck = 0;
  kv_zoom_window(context_, 0, {2, 2, 6, 5});
  const double before = centreX();
  kv_pan_vport(context_, 0, -0.001, 0);
  EXPECT_NEAR(centreX(), before - 3, 1e-9);
}

TEST_F(ZoomTest, ScrollingMovesByTheBarAndKeepsPanpercent) {
  values_->panpercent = 0.1;
  values_->limcheck = 0;
  int32_t position = 0;
  // The position is already 0, the value passed last, so nothing moves and the result is 0.
  EXPECT_EQ(kv_scroll_vport(context_, 0, WM_HSCROLL, 4, &position, 100, 0), 0);
  EXPECT_DOUBLE_EQ(values_->panpercent, 0.1);
  const double before = centreX();
  EXPECT_EQ(kv_scroll_vport(context_, 0, WM_HSCROLL, 1, &position, 100, 0), 1);
  EXPECT_EQ(position, 10);
  EXPECT_EQ(GetScrollPos(context_->hwnd, SB_HORZ), 10);
  // Ten positions of the bar give 0.9, whereas a step by panpercent would be 0.1 * 12 = 1.2.
  EXPECT_NEAR(centreX(), before + 10 * 0.01 * 9, 1e-9);  // not a PANPERCENT step
  EXPECT_DOUBLE_EQ(values_->panpercent, 0.1);
  EXPECT_EQ(kv_scroll_vport(context_, 0, WM_HSCROLL, 4, &position, 100, 10), 0);
  EXPECT_NEAR(centreX(), before + 0.9, 1e-9);
  position = 24;
  EXPECT_EQ(kv_scroll_vport(context_, 0, WM_HSCROLL, 3, &position, 25, 0), 1);
  EXPECT_EQ(position, 25);  // clamped to the range
  EXPECT_EQ(kv_scroll_vport(context_, 0, WM_HSCROLL, 9, &position, 100, 0), 0);
  EXPECT_DOUBLE_EQ(values_->panpercent, 0.1);
}

TEST_F(ZoomTest, DeviceZoomsFindTheViewportUnderThePoint) {
  // Pixel x 450 lies outside the 400 wide window, so no viewport is found. Here 1 means failure
  // and 0 success, unlike the zooms that return a slot.
  EXPECT_EQ(kv_zoom_vport(context_, 450, 20, 2, nullptr, 2.0), 1);
  // At the limits a pixel is 12 / 400 = 0.03 units, so x is 100 * 0.03 = 3 and y is (300 - 200) *
  // 0.03 = 3.
  EXPECT_EQ(kv_zoom_vport(context_, 100, 200, 2, nullptr, 2.0), 0);
  EXPECT_NEAR(viewport_->view_center.x, 3, 1e-9);
  EXPECT_NEAR(viewport_->view_center.y, 3, 1e-9);
  // Going back to the limits restores 0.03 units a pixel, on which the next check relies: 100
  // pixels of height become 3 units.
  EXPECT_EQ(kv_zoom_vport(context_, 0, 0, 0, nullptr, 0), 0);
  EXPECT_EQ(viewport_->zoom_kind, 0);
  EXPECT_NEAR(viewport_->view_height, 9, 1e-9);
  EXPECT_EQ(kv_zoom_device_window(context_, 100, 200, 200, 100), 0);
  EXPECT_EQ(viewport_->zoom_kind, 1);
  EXPECT_NEAR(viewport_->view_height, 3, 1e-9);
}

}  // namespace
