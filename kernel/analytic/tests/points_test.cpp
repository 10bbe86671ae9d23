/*
 * Checks the basic point operations: equality, distance, ordering, midpoints, polar placement,
 * moving, scaling, turning and snapping to zero. Much of it pins down tolerances. Equality and
 * snapping use a fixed 1e-7 per coordinate, while the ordering widens it with the size of the
 * value. EXPECT_EQ stands where the result must be exact, EXPECT_NEAR where rounding may remain.
 */
#include "kernel/kvanalytic.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Points, EqualityIsAbsoluteAndDistanceIsExact) {
  struct Case {
    pnt_2d a, b;
    int32_t same;
  };
  const Case cases[] = {
      {{0, 0}, {1e-7, -1e-7}, 1},
      {{0, 0}, {2e-7, 0}, 0},
      {{1e6, 0}, {1e6 + 2e-7, 0}, 0},  // no allowance for large values
      {{5, 5}, {5, 5.0000002}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(kv_samepnt(&c.a, &c.b), c.same) << c.b.x << " " << c.b.y;

  const pnt_3d a{1, 2, 3}, b{1 + 5e-8, 2 + 5e-8, 3 + 5e-8}, far{1, 2, 3 + 2e-7};
  EXPECT_EQ(kv_samepnt3d(&a, &b), 1);
  EXPECT_EQ(kv_samepnt3d(&a, &far), 0);
  // Points 5e-8 apart in each coordinate count as the same, and the 3D distances then return
  // exactly 0; the 2D distance has no such cutoff.
  EXPECT_EQ(kv_distance_3d(&a, &b), 0.0);
  EXPECT_EQ(kv_distancespace(&a, &b), 0.0);
  const pnt_2d a2{a.x, a.y}, b2{b.x, b.y};
  EXPECT_GT(kv_distance(&a2, &b2), 0.0);
  const pnt_3d c{4, 6, 3};
  EXPECT_EQ(kv_distance_3d(&a, &c), 5.0);
}

TEST(Points, OrderIsXThenYWithARelativeTolerance) {
  struct Case {
    pnt_2d a, b;
    int32_t smaller;
  };
  // At x = 1e6 the tolerance is about 0.1, so a difference of 0.05 leaves the decision to y. Equal
  // points give 1, so this is a less-or-equal and not the strict order std::sort asks for.
  const Case cases[] = {
      {{1, 9}, {2, 0}, 1},
      {{2, 0}, {1, 9}, 0},
      {{1, 1}, {1, 2}, 1},
      {{1, 2}, {1, 1}, 0},
      {{1, 1}, {1, 1}, 1},
      {{1e6 + 0.05, 5}, {1e6, 1}, 0},
      {{1e6 + 0.05, 1}, {1e6, 5}, 1},  // x equal within (|b.x| + 1) * 1e-7
  };
  for (const auto& c : cases)
    EXPECT_EQ(kv_smallerpnt(&c.a, &c.b), c.smaller) << c.a.x << "," << c.a.y;
}

TEST(Points, MidpointsKeepNearlyEqualCoordinatesExact) {
  const pnt_2d a{0, 0}, b{2e-7, 4};
  pnt_2d mid;
  kv_midpoint(&a, &b, &mid);
  // The plain average would be 1e-7, not 0.
  EXPECT_EQ(mid.x, 0.0);
  EXPECT_EQ(mid.y, 2.0);
  const pnt_2d c{3, -1}, d{1, 5};
  kv_midpoint(&c, &d, &mid);
  EXPECT_EQ(mid.x, 2.0);
  EXPECT_EQ(mid.y, 2.0);

  line_3d segment{{1, 2, 3}, {1 + 5e-8, 2, 3}};
  pnt_3d mid3;
  kv_mplinespace(&segment, &mid3);
  EXPECT_EQ(mid3.x, 1.0);
  segment.end = {3, -2, 3};
  kv_mplinespace(&segment, &mid3);
  EXPECT_EQ(mid3.x, 2.0);
  EXPECT_EQ(mid3.y, 0.0);
  EXPECT_EQ(mid3.z, 3.0);
}

TEST(Points, PointAtDistanceAndAngle) {
  struct Case {
    int32_t mode;
    double distance, angle;
    pnt_2d expected;
  };
  // Mode 0 takes degrees, mode 2 a pseudo-angle with one unit per quarter turn and period 4.
  // Between quarters it is not proportional to the angle: 0.5 gives the direction (0.6, 0.8), not
  // 45 degrees. The zeros are compared exactly, so the rounding left by sine and cosine must be
  // removed.
  const Case cases[] = {
      {0, 2, 90, {0, 2}},
      {0, 2, -90, {0, -2}},
      {0, 2, 450, {0, 2}},
      {0, 2, 180, {-2, 0}},
      {0, -2, 0, {-2, 0}},  // a negative distance points the other way
      {1, 3, 3.1415926536, {-3, 0}},
      {7, 3, 4.7123889804, {0, -3}},  // unknown modes take radians
      {2, 1, 0, {1, 0}},
      {2, 1, 1, {0, 1}},
      {2, 1, 2, {-1, 0}},
      {2, 1, 3, {0, -1}},
      {2, -1, 1, {0, 1}},  // the pseudo-angle ignores the sign of the distance
      {2, 1, 5, {0, 1}},
      {2, 2, 0.5, {1.2, 1.6}},
  };
  const pnt_2d origin{0, 0};
  for (const auto& c : cases) {
    pnt_2d out;
    kv_pntangledist(c.mode, &origin, c.distance, c.angle, &out);
    EXPECT_EQ(out.x, c.expected.x) << c.mode << " " << c.angle;
    EXPECT_EQ(out.y, c.expected.y) << c.mode << " " << c.angle;
  }

  const pnt_2d base{10, 20};
  pnt_2d out;
  kv_pntangledist(0, &base, 5, 45, &out);
  EXPECT_NEAR(out.x, 10 + 5 / std::sqrt(2.0), 1e-9);
  EXPECT_NEAR(out.y, 20 + 5 / std::sqrt(2.0), 1e-9);

  // The 3D form keeps z and leaves the tiny x of a quarter turn alone.
  const pnt_3d base3{0, 0, 7};
  pnt_3d out3;
  kv_pntangledist_3d(&base3, 2, 3.1415926536 / 2, &out3);
  EXPECT_NE(out3.x, 0.0);
  EXPECT_NEAR(out3.x, 0.0, 1e-9);
  EXPECT_EQ(out3.y, 2.0);
  EXPECT_EQ(out3.z, 7.0);
}

TEST(Points, MovingScalingAndRotating) {
  const pnt_2d base{1, 1};
  pnt_2d p{3, 5};
  kv_translatepnt2d(&p, 1, -1, &p);
  EXPECT_EQ(p.x, 4.0);
  EXPECT_EQ(p.y, 4.0);

  pnt_2d scaled;
  kv_scalepnt2d(0, 2, &base, &p, &scaled);
  EXPECT_EQ(scaled.x, 1.0);  // a factor of 0 stays when the other is usable
  EXPECT_EQ(scaled.y, 7.0);
  kv_scalepnt2d(0, -3, &base, &p, &scaled);
  // Neither 0 nor -3 is usable, so the point stays at (4, 4).
  EXPECT_EQ(scaled.x, 4.0);
  EXPECT_EQ(scaled.y, 4.0);

  const pnt_3d base3{1, 1, 1}, q{3, 3, 3};
  pnt_3d scaled3;
  // In space the factors are judged one by one: 0 acts as 1, while y gives 1 + 2 * 2 = 5 and z
  // gives 1 + 2 * 0.5 = 2.
  EXPECT_EQ(kv_scalepnt3d(0, 2, 0.5, &base3, &q, &scaled3), 0);
  EXPECT_EQ(scaled3.x, 3.0);
  EXPECT_EQ(scaled3.y, 5.0);
  EXPECT_EQ(scaled3.z, 2.0);
  pnt_3d moved;
  kv_translatepnt3d(&q, 1, 2, 3, &moved);
  EXPECT_EQ(moved.z, 6.0);

  pnt_2d turned;
  kv_rotatepnt2d(90, &base, &p, &turned);
  // The offset (3, 3) from the centre turns into (-3, 3).
  EXPECT_NEAR(turned.x, -2.0, 1e-9);
  EXPECT_NEAR(turned.y, 4.0, 1e-9);
  kv_rotatepnt2d(5e-8, &base, &p, &turned);
  // So small an angle counts as no turn, and the coordinates come back unchanged.
  EXPECT_EQ(turned.x, p.x);
  EXPECT_EQ(turned.y, p.y);
}

TEST(Points, SnappingToZero) {
  pnt_2d p{1e-7, -2e-7};
  kv_set_zeropnt_2d(&p);
  // The limit itself still snaps: 1e-7 becomes 0 while -2e-7 stays.
  EXPECT_EQ(p.x, 0.0);
  EXPECT_EQ(p.y, -2e-7);
  pnt_3d q{-5e-8, 1, 1e-8};
  kv_set_zeropnt_3d(&q);
  EXPECT_EQ(q.x, 0.0);
  EXPECT_EQ(q.y, 1.0);
  EXPECT_EQ(q.z, 0.0);
}

}  // namespace
