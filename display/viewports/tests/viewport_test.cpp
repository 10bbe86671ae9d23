// Recomputing viewports, world and device points both ways, layouts.

#include "display/kvtransform.h"
#include "display/kvview.h"
#include "display/kvviewport.h"
#include "display/tests/display_fixture.h"

#include "database/kvdata.h"

#include <QMatrix4x4>
#include <QVector3D>

#include <cmath>
#include <cstring>

namespace {

// Works on slot 0 of the base fixture's context. Tests take the record from planView, change its
// view fields directly, and have kv_reset_vport or kv_resize_vports recompute it before any point
// is mapped.
class ViewportTest : public DisplayTest {
 protected:
  // Viewport 0 on screen over the whole 400 x 300 window, recomputed.
  vport_tbl* planView() {
    kv_set_vport_status(context_, 1, 0);
    kv_resize_vports(context_, 400, 300);
    return context_->vport_slot[0];
  }

  // Goes from world to device and back through slot 0, which must be current because
  // kv_get_device_pnt_nc takes no slot. Only x and y come back, so the points given lie at z 0. A
  // failed ASSERT leaves this helper, not the test that called it.
  void expectRoundTrip(vport_tbl* viewport, const pnt_3d& world) {
    context_->current_viewport = 0;
    int32_t x = 0, y = 0;
    kv_get_device_pnt_nc(context_, world.x, world.y, world.z, &x, &y);
    double back_x = 0, back_y = 0;
    ASSERT_EQ(kv_get_world_pnt(context_, x, y, &back_x, &back_y), 0) << x << ", " << y;
    // Device points are whole pixels, so the way back may miss by up to one pixel's world size,
    // here 12 / 400 = 0.03 in the plan view. The larger of the two units bounds both axes.
    const double pixel = std::max(viewport->unit_x, viewport->unit_y);
    ASSERT_GT(pixel, 0.0);
    EXPECT_NEAR(back_x, world.x, pixel) << world.x << ", " << world.y;
    EXPECT_NEAR(back_y, world.y, pixel) << world.x << ", " << world.y;
  }
};

TEST_F(ViewportTest, PlanViewMapsLimitsOntoTheDeviceAndBack) {
  vport_tbl* viewport = planView();
  context_->current_viewport = 0;
  const struct {
    // The view shows 12 x 9 units on 400 x 300 pixels, and device y runs down: (3, 3) lies 3 * 400
    // / 12 = 100 from the left and 300 - 3 * 300 / 9 = 200 from the top. The corner (12, 9) still
    // counts as inside.
    pnt_3d world;
    int32_t x, y;
  } cases[] = {{{6, 4.5, 0}, 200, 150}, {{12, 9, 0}, 400, 0}, {{3, 3, 0}, 100, 200}};
  for (const auto& c : cases) {
    int32_t x = -1, y = -1;
    EXPECT_EQ(kv_get_device_pnt(context_, c.world.x, c.world.y, c.world.z, &x, &y), 1);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    double wx = 0, wy = 0;
    ASSERT_EQ(kv_get_world_pnt(context_, x, y, &wx, &wy), 0);
    // These points fall on whole pixels, so nothing is lost to rounding and the tolerance can be
    // far below a pixel.
    EXPECT_NEAR(wx, c.world.x, 1e-9);
    EXPECT_NEAR(wy, c.world.y, 1e-9);
  }
  EXPECT_NEAR(viewport->unit_x, 12.0 / 400, 1e-12);
  EXPECT_NEAR(viewport->unit_y, 9.0 / 300, 1e-12);
  // Here a coordinate falls between pixels: 0.013 is 0.43 of a pixel from the left, and 0.41 is
  // 13.67 pixels up.
  for (const pnt_3d world : {pnt_3d{0.013, 8.97, 0}, pnt_3d{7.77, 0.41, 0}})
    expectRoundTrip(viewport, world);
}

// Window fractions that are no numbers, or far beyond the window, as a damaged drawing
// may hold, give device edges at 0 or at the ends of the integer range.
TEST_F(ViewportTest, AbsurdWindowFractionsGiveBoundedDeviceEdges) {
  vport_tbl* viewport = planView();
  viewport->lower_left = {NAN, -1e300};
  viewport->upper_right = {1e300, NAN};
  viewport->origin_x = 7;
  kv_resize_vports(context_, 400, 300);
  // The left and top edges come from the fractions that are no numbers. The origin of 7 must
  // neither move the left edge off 0 nor carry the right one past the integer range.
  EXPECT_EQ(viewport->device_left, 0);
  EXPECT_EQ(viewport->device_top, 0);
  EXPECT_EQ(viewport->device_right, INT32_MAX);
  EXPECT_EQ(viewport->device_bottom, INT32_MAX);
  EXPECT_EQ(viewport->device_width, INT32_MAX);
}

TEST_F(ViewportTest, ResetsThatDoNothingLeaveTheViewportAsItWas) {
  vport_tbl* viewport = planView();
  // Slot 9000 with no viewports.
  vport_tbl* held[KV_VPORT_SLOTS];
  std::memcpy(held, context_->vport_slot, sizeof held);
  std::fill(std::begin(context_->vport_slot), std::end(context_->vport_slot), nullptr);
  // The same slot number fails while the table is empty and succeeds once the records are back, so
  // the answer depends on there being viewports, not on slot 9000 holding one.
  EXPECT_NE(kv_reset_vport(context_, 9000), 0);
  std::memcpy(context_->vport_slot, held, sizeof held);
  EXPECT_EQ(kv_reset_vport(context_, 9000), 0);

  const double scale = viewport->scale, offset = viewport->offset_x;
  const int32_t right = viewport->device_right;
  // A view without height gives no scale to compute. The reset still answers 0, but the earlier
  // scale, offset and device edges stay, and the height itself is not corrected.
  viewport->view_height = 0.0;
  EXPECT_EQ(kv_reset_vport(context_, 0), 0);
  EXPECT_EQ(viewport->scale, scale);
  EXPECT_EQ(viewport->offset_x, offset);
  EXPECT_EQ(viewport->device_right, right);
  EXPECT_EQ(viewport->view_height, 0.0);
}

TEST_F(ViewportTest, WorldWindowWithoutHeightKeepsTheView) {
  vport_tbl* viewport = planView();
  const double height = viewport->view_height, aspect = viewport->aspect_ratio;
  const double scale = viewport->scale;
  // The window runs from (0, 5) to (12, 5), so its aspect ratio would be 12 / 0. Height and ratio
  // must both stay, or the reset below would work from an infinite value.
  kv_set_world_coordinates(context_, 0, 5, 12, 5);
  EXPECT_EQ(viewport->view_height, height);
  EXPECT_EQ(viewport->aspect_ratio, aspect);
  kv_reset_vport(context_, 0);
  EXPECT_EQ(viewport->scale, scale);
  EXPECT_TRUE(std::isfinite(viewport->offset_x));
}

TEST_F(ViewportTest, PlanViewStartsAtTheLeftEdgeUnlessTheIndexIsNegative) {
  vport_tbl* viewport = planView();
  viewport->view_center = {6, 4.5};
  viewport->view_height = 9;
  // The view spans x from 1.5 to 10.5 at 300 / 9 pixels a unit and fills 300 of the 400 pixels.
  // Its left edge, 1.5, therefore shows where the spare 100 pixels went.
  viewport->aspect_ratio = 1.0;  // 9 x 9 in a 400 x 300 rectangle
  context_->current_viewport = 0;
  int32_t x = 0, y = 0;
  kv_reset_vport(context_, 2 - 2);  // slot 0, non-negative index
  kv_get_device_pnt_nc(context_, 1.5, 0, 0, &x, &y);
  EXPECT_EQ(x, 0);
  // Slot 0 has no negative twin: move the record to slot 2 for the variant.
  context_->vport_slot[2] = viewport;
  // The current slot moves along with the record, as the device point is found through the current
  // viewport.
  context_->vport_slot[0] = nullptr;
  context_->current_viewport = 2;
  kv_reset_vport(context_, 2);
  kv_get_device_pnt_nc(context_, 1.5, 0, 0, &x, &y);
  EXPECT_EQ(x, 0);
  kv_reset_vport(context_, -2);
  kv_get_device_pnt_nc(context_, 1.5, 0, 0, &x, &y);
  EXPECT_EQ(x, 50);  // 300 pixels of 9 units centred in 400
  context_->vport_slot[0] = viewport;
  context_->vport_slot[2] = nullptr;
}

TEST_F(ViewportTest, SmallWindowsUseViewDistance100) {
  vport_tbl* viewport = planView();
  viewport->view_distance = 5000;
  const struct {
    double height;
    double distance;
  } cases[] = {{1, 100}, {2, 5000}};
  // A height of 1 replaces the record's own distance of 5000 by 100, while a height of 2 keeps it.
  // The distance used is read from view_scale, and view_distance is set only once, before both
  // cases.
  for (const auto& c : cases) {
    viewport->view_height = c.height;
    viewport->aspect_ratio = 1;
    kv_reset_vport(context_, 0);
    EXPECT_EQ(viewport->view_scale, c.distance) << c.height;
  }
}

TEST_F(ViewportTest, ObliqueViewsProjectLikeALookAtCamera) {
  vport_tbl* viewport = planView();
  const pnt_3d target{2, 3, 1};
  // None of the directions is vertical: the reference camera's up vector is the z axis, and a view
  // along it would leave lookAt no sideways axis.
  const pnt_3d directions[] = {{1, 1, 1}, {-1, 2, 0.5}, {0, -1, 0}};
  const pnt_3d points[] = {{5, 1, 0}, {-3, 4, 2}, {0, 0, -1}};
  for (const pnt_3d& d : directions) {
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    viewport->view_direction = {d.x / length, d.y / length, d.z / length};
    viewport->target = target;
    kv_reset_vport(context_, 0);
    const double distance = viewport->view_scale;
    QMatrix4x4 camera;
    const QVector3D at(target.x, target.y, target.z);
    // The camera stands at the target and looks against the viewing direction, so its z is the
    // distance from the target towards the viewer. Taking that from the view distance gives the
    // depth by which x and y are divided.
    camera.lookAt(at, at - QVector3D(d.x, d.y, d.z), QVector3D(0, 0, 1));
    for (const pnt_3d& p : points) {
      const QVector3D seen = camera.map(QVector3D(p.x, p.y, p.z));
      pnt_3d world, view;
      kv_transform_regpnt(&world, context_, viewport, &p, &view);
      EXPECT_NEAR(view.x, seen.x() / (distance - seen.z()), 1e-9) << d.x << " " << d.y;
      EXPECT_NEAR(view.y, seen.y() / (distance - seen.z()), 1e-9) << d.x << " " << d.y;
    }
  }
}

TEST_F(ViewportTest, ObliqueViewRoundTripsOnTheGround) {
  vport_tbl* viewport = planView();
  // Each part is 1 / sqrt(3), the unit vector along (1, 1, 1).
  viewport->view_direction = {0.5773502691896258, 0.5773502691896258, 0.5773502691896258};
  viewport->target = {6, 4.5, 0};
  viewport->zoom_factor = 1.0;
  kv_reset_vport(context_, 0);
  for (const pnt_3d world : {pnt_3d{6, 4.5, 0}, pnt_3d{1, 8, 0}, pnt_3d{11, 2, 0}})
    expectRoundTrip(viewport, world);
}

TEST_F(ViewportTest, PointsOutsideEveryViewportFindNothing) {
  planView();
  double wx = 123, wy = 456;
  // Column 401 is one past the right edge. The call answers 1 and must leave both outputs as they
  // were, which the odd starting values show.
  EXPECT_EQ(kv_get_world_pnt(context_, 401, 20, &wx, &wy), 1);
  EXPECT_EQ(wx, 123);
  EXPECT_EQ(wy, 456);
  EXPECT_EQ(kv_pick_vport(context_, 500, 20), -1);
  // The far corner (400, 300) belongs to the viewport, as edges are included.
  EXPECT_EQ(kv_pick_vport(context_, 400, 300), 0);
  int32_t held[KV_VPORT_SLOTS];
  EXPECT_EQ(kv_active_vport_count(context_, held), 1);
  EXPECT_EQ(held[0], 0);
}

TEST_F(ViewportTest, LayoutsAndLookups) {
  // Slot 0 is refused by this lookup even when it holds a record; slots from 1 up are answered.
  EXPECT_EQ(kv_get_viewport(context_, 0), nullptr);
  EXPECT_EQ(kv_get_viewport(context_, 1), context_->vport_slot[1]);
  EXPECT_EQ(kv_set_vport_config(nullptr, 3), -1);
  // Only one of the four quadrants is in the context's held.
  ASSERT_GE(kv_assign_vport(context_, "KV_ULQUAD_VPORT"), 0);
  planView();
  // One name of four is found, so the call returns 1 and switches nothing: viewport 0 stays on.
  // Once all four are assigned, the same call returns 4 and turns viewport 0 off.
  EXPECT_EQ(kv_set_vport_config(context_, 3), 1);
  EXPECT_EQ(kv_get_vport_status(context_, 0), 1);
  ASSERT_GE(kv_assign_vport(context_, "KV_URQUAD_VPORT"), 0);
  ASSERT_GE(kv_assign_vport(context_, "KV_LLQUAD_VPORT"), 0);
  ASSERT_GE(kv_assign_vport(context_, "KV_LRQUAD_VPORT"), 0);
  EXPECT_EQ(kv_set_vport_config(context_, 3), 4);
  EXPECT_EQ(kv_get_vport_status(context_, 0), 0);
  int32_t held[KV_VPORT_SLOTS];
  EXPECT_EQ(kv_active_vport_count(context_, held), 4);
}

}  // namespace
