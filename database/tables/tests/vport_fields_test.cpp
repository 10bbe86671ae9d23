// Viewport records: their whole-record setter, view, device rectangle, twist,
// render data, and the grid and snap.

#include "database/kvdata.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <utility>

namespace {

// Lets a unique_ptr release viewports through kv_purge_vport_tbl, which frees the owned lists
// along with the record. A plain delete would leave those lists behind and would not match how the
// record was allocated.
struct VportDeleter {
  void operator()(vport_tbl* record) const { kv_purge_vport_tbl(record); }
};
using VportPtr = std::unique_ptr<vport_tbl, VportDeleter>;

VportPtr newVport() { return VportPtr(kv_create_vport_tbl("V")); }

TEST(VportFields, WholeRecordSetterPlacesTheViewAtTheOrigin) {
  auto record = newVport();
  const pnt_2d base = {0, 0}, spacing = {1, 1};
  const pnt_3d direction = {0, 0, 1}, target = {0, 0, 0};
  record->handle = 9;
  kv_set_vport_tbl("W", 0, 0, 1, 1, &base, &spacing, &spacing, &direction, &target, 10.0, 2.0, 1e6,
                   0, 0, 0, 0, 0, 0, 0, 100, 0, 1, 0, 0, 0, 3, record.get());
  // The centre is derived, not passed in. Height 10 and aspect 2 make the view 20 wide, so a lower
  // left corner at the origin puts the centre at (10, 5).
  EXPECT_EQ(record->view_center.x, 10.0);
  EXPECT_EQ(record->view_center.y, 5.0);

  char name[32];
  int32_t flags, words[10];
  pnt_2d ll, ur, centre, sb, ss, gs;
  pnt_3d dir, tgt;
  double doubles[7];
  // The getter hands its fields out through pointers but also returns a value: 3 here, the last
  // number given to the setter.
  EXPECT_EQ(
      kv_get_vport_tbl(name, &flags, &ll, &ur, &centre, &sb, &ss, &gs, &dir, &tgt, &doubles[0],
                       &doubles[1], &doubles[2], &doubles[3], &doubles[4], &doubles[5], &doubles[6],
                       &words[0], &words[1], &words[2], &words[3], &words[4], &words[5], &words[6],
                       &words[7], &words[8], &words[9], record.get()),
      3);
  EXPECT_STREQ(name, "W");
  EXPECT_EQ(ur.x, 1.0);
  EXPECT_EQ(ur.y, 1.0);
  EXPECT_EQ(doubles[1], 2.0);
  EXPECT_EQ(words[3], 100);
}

// The setter compares the new direction, target and distance with the stored ones and marks a real
// change with flag 128. A new viewport already has direction (0, 0, 1), target (0, 0, 0) and
// distance 1000000, so the first call changes nothing.
TEST(VportFields, ViewChangeIsMarkedBeyondTheTolerance) {
  auto record = newVport();
  kv_set_vport_view(0, 0, 1, 0, 0, 0, 1000000.0, record.get());
  EXPECT_EQ(record->flags & 128, 0);
  // Near one million, neighbouring doubles lie about 1.2e-10 apart, so this distance does differ
  // from the stored one and it is the tolerance that keeps the flag clear.
  kv_set_vport_view(0, 0, 1, 0, 0, 0, 1000000.0 + 1e-9, record.get());
  EXPECT_EQ(record->flags & 128, 0);
  kv_set_vport_view(0, 0, 1, 0, 0, 1, 1000000.0, record.get());
  EXPECT_EQ(record->flags & 128, 128);
  EXPECT_EQ(record->target.z, 1.0);
}

TEST(VportFields, DeviceRectangleTwistAndRenderData) {
  auto record = newVport();
  // The vertical edges are given in reverse, 300 before 20. They read back with top 20, and the
  // height is the positive 280.
  EXPECT_EQ(kv_set_vport_device_coord(10, 300, 410, 20, record.get()), record.get());
  int32_t left, top, right, bottom, width, height;
  kv_get_vport_device_coord(record.get(), &left, &top, &right, &bottom, &width, &height);
  EXPECT_EQ(width, 400);
  EXPECT_EQ(height, 280);
  EXPECT_EQ(top, 20);

  // Full turns are taken off while the sign stays: -725 leaves -5 rather than 355, and -360 leaves
  // 0.
  for (const auto& [angle, stored] : {std::pair{-360.0, 0.0}, std::pair{-725.0, -5.0}}) {
    kv_set_vport_twist_angle(angle, record.get());
    EXPECT_DOUBLE_EQ(record->twist_angle, stored) << angle;
  }
  kv_set_vport_twist_angle(725.0, record.get());
  EXPECT_DOUBLE_EQ(record->twist_angle, 5.0);
  // The setter returns the angle it replaces, here the 5 left over from 725. The new angle of 0
  // also rebuilds the matrix, with cosine 1 and sine 0 in its first two entries.
  EXPECT_DOUBLE_EQ(kv_set_vport_twist_angle(0.0, record.get()), 5.0);
  EXPECT_EQ(record->twist_matrix[0], 1.0);
  EXPECT_EQ(record->twist_matrix[1], 0.0);

  const pnt_3d points[3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  kv_set_vport_render_data(record.get(), points, 2, 0.5, 1, 2, "r");
  EXPECT_EQ(record->render_count, 2);
  EXPECT_EQ(record->render_points[1].z, 6.0);
  // The record holds two points; more are not taken.
  kv_set_vport_render_data(record.get(), points, 3, 0.5, 1, 2, "r");
  // Two entries are enough for the getter, since the stored count does not go beyond two.
  pnt_3d back[2];
  int32_t count, mode, option;
  double factor;
  char text[128];
  kv_get_vport_render_data(record.get(), back, &count, &factor, &mode, &option, text);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(back[0].x, 1.0);
  EXPECT_STREQ(text, "r");
}

TEST(SnapGrid, PointsSnapToTheNearestLatticePoint) {
  auto record = newVport();
  // Snapping must be switched on first; with it off, the adjust call returns 1 and leaves the
  // point alone.
  kv_set_snap_status(1, record.get());
  struct Case {
    pnt_2d base, spacing;
    double angle;
    pnt_2d point, snapped;
  };
  // Each coordinate moves to the base plus a whole number of spacings, with halves going up: 2.5
  // becomes 3 and -2.5 becomes -2. With base 0.5, the point 3.2 lies 2.7 steps away, rounds to 3
  // and lands on 3.5.
  const Case cases[] = {
      {{0, 0}, {1, 1}, 0, {2.4, -2.6}, {2, -3}},
      {{0, 0}, {1, 1}, 0, {2.5, 0}, {3, 0}},
      {{0, 0}, {1, 1}, 0, {-2.5, 0}, {-2, 0}},
      {{0.5, 0}, {1, 1}, 0, {3.2, 0}, {3.5, 0}},
      {{0, 0}, {1, 1}, 0, {5e-8, -5e-8}, {5e-8, -5e-8}},  // within the base's tolerance
      {{0, 0}, {0.25, 2}, 0, {1e6 + 0.1, -1e6 - 0.9}, {1e6, -1e6}},
      {{0, 0}, {0, -1}, 0, {2.4, 2.4}, {2.4, 2.4}},  // no lattice without a spacing
  };
  for (const auto& c : cases) {
    record->snap_base = c.base;
    // Written straight into the record because kv_set_snap_style does not store a zero spacing,
    // which one of the cases needs.
    record->snap_spacing = c.spacing;
    record->snap_angle = c.angle;
    pnt_2d p = c.point;
    EXPECT_EQ(kv_adjust_to_snap_grid(record.get(), &p), 0);
    // The bound of 1e-9 is finer than the 5e-8 in the tolerance case, so a point left in place can
    // be told from one moved to the base.
    EXPECT_NEAR(p.x, c.snapped.x, 1e-9) << c.point.x << ", " << c.point.y;
    EXPECT_NEAR(p.y, c.snapped.y, 1e-9) << c.point.x << ", " << c.point.y;
  }
}

// A walk from the base to the point would take 10^15 steps; the bound is far above what
// a loaded machine can cost one call and far below what that walk costs.
TEST(SnapGrid, FineSpacingFarFromTheBaseEndsAtOnce) {
  auto record = newVport();
  kv_set_snap_status(1, record.get());
  record->snap_spacing = {1e-6, 1e-6};
  pnt_2d p = {1e9 + 3.3e-6, 0};
  const auto start = std::chrono::steady_clock::now();
  kv_adjust_to_snap_grid(record.get(), &p);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  // The nearest lattice point is about 1e9 + 3e-6, and doubles of this size lie about 1.2e-7
  // apart. The bound of 1e-5 covers both.
  EXPECT_NEAR(p.x, 1e9, 1e-5);
}

// Angles of 30 and -30 degrees must give the same point, because the sign is dropped. Turning
// about the base keeps distances, so a lattice point one step away still has x² + y² = 1.
TEST(SnapGrid, TurnedLatticeUsesTheAngleSize) {
  auto record = newVport();
  kv_set_snap_status(1, record.get());
  pnt_2d positive = {1.0, 0.3}, negative = positive;
  kv_set_snap_angle(30.0, record.get());
  kv_adjust_to_snap_grid(record.get(), &positive);
  kv_set_snap_angle(-30.0, record.get());
  kv_adjust_to_snap_grid(record.get(), &negative);
  EXPECT_DOUBLE_EQ(positive.x, negative.x);
  EXPECT_DOUBLE_EQ(positive.y, negative.y);
  // A lattice point turned by 30 degrees about the base.
  EXPECT_NEAR(positive.x * positive.x + positive.y * positive.y, 1.0, 1e-9);

  kv_set_snap_status(0, record.get());
  pnt_2d untouched = {0.4, 0.4};
  // A result of 1 means that nothing was adjusted, either because snapping is off or because there
  // is no record.
  EXPECT_EQ(kv_adjust_to_snap_grid(record.get(), &untouched), 1);
  EXPECT_EQ(untouched.x, 0.4);
  EXPECT_EQ(kv_adjust_to_snap_grid(nullptr, &untouched), 1);
}

TEST(SnapGrid, SettersKeepUsableValues) {
  auto record = newVport();
  EXPECT_EQ(kv_set_snap_angle(120.0, record.get()), 0.0);
  EXPECT_EQ(record->snap_angle, 90.0);
  // Just past the limit of 90 the angle is kept exactly as given, while -100 is well beyond it and
  // is cut to -90.
  kv_set_snap_angle(-90.00000001, record.get());
  EXPECT_EQ(record->snap_angle, -90.00000001);
  kv_set_snap_angle(-100.0, record.get());
  EXPECT_EQ(record->snap_angle, -90.0);
  EXPECT_EQ(kv_set_snap_angle(1.0, nullptr), 0.0);

  kv_set_snap_style(1, 2.0, 3.0, 0.0, 4.0, 1, record.get());
  // A snap spacing of zero is refused and the former 1.0 stays, while the valid 4.0 for the other
  // axis is still taken.
  EXPECT_EQ(record->snap_spacing.x, 1.0);
  EXPECT_EQ(record->snap_spacing.y, 4.0);
  EXPECT_EQ(record->snap_base.y, 3.0);
  kv_set_grid_style(1, 9001, -5.0, 2.0, record.get());
  // Grid spacing is treated differently from snap spacing: the negative value becomes 0 instead of
  // leaving the former 1.0.
  EXPECT_EQ(record->grid_spacing.x, 0.0);
  EXPECT_EQ(record->grid_spacing.y, 2.0);
  // The setter returns the former status. The next call returns 0 again, which shows that the 7
  // was not stored.
  EXPECT_EQ(kv_set_grid_status(7, record.get()), 0);
  EXPECT_EQ(kv_set_grid_status(1, record.get()), 0);
  EXPECT_EQ(record->grid_on, 1);
}

}  // namespace
