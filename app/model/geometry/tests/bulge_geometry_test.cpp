// Plane geometry: angles and distances, bulged sides, arcs over chords, areas and radii.

#include "app/model/bulge_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/model/exceptions.h"
#include "kernel/kvmath.h"

namespace vorn {
namespace {

constexpr double kNear = 1e-7;

TEST(BulgeGeometry, LineAnglesAndDistances) {
  struct Case {
    pnt_2d q;
    double angle;
  };
  for (const Case& c :
       {Case{{0, 1}, 90}, Case{{-1, 0}, 180}, Case{{0, -1}, 270}, Case{{1, -1}, 315},
        Case{{0, 0}, 0}, Case{{-1, 1}, 135}, Case{{-1, -1}, 225}})
    EXPECT_NEAR(GetLineAngle({0, 0}, c.q), c.angle, kNear) << c.q.x << "," << c.q.y;
  EXPECT_EQ(PointDistance({0, 0}, {0.000001, 0}), 0);
  EXPECT_EQ(PointDistance({0, 0}, {3, 4}), 5);
}

// A side's direction is the same wherever the side lies: far out a short side is not
// taken for one along an axis.
TEST(BulgeGeometry, LineAnglesFarFromTheOrigin) {
  const pnt_2d offsets[] = {{1e5, 1e5}, {2e6, 5e5}, {-2e6, 5e5}, {1e8, 1e8}};
  const struct {
    pnt_2d q;
    double angle;
  } cases[] = {{{1, 1}, 45}, {{0.5, 0}, 0}, {{0, -0.5}, 270}, {{-3, 4}, 180 - 53.130102354}};
  for (const pnt_2d& o : offsets)
    for (const auto& c : cases)
      EXPECT_NEAR(GetLineAngle(o, {o.x + c.q.x, o.y + c.q.y}), c.angle, 1e-6)
          << o.x << "," << o.y << " to " << c.q.x << "," << c.q.y;
}

// Two points are one where the kernel's tolerance test, of 1e-5 relative to the second
// point, holds for both coordinates; the tolerance grows with that point, not the first.
// Far from the origin, where that test takes feet for one point, the points are compared
// from a point near them: there they are one as the same points near the origin are.
TEST(BulgeGeometry, PointsOneUnderTheKernelsSideTolerance) {
  struct Case {
    pnt_2d p, q;
    bool kernelOne, one;
  };
  for (const Case& c :
       {Case{{0, 0}, {1.000005e-5, 0}, true, true}, Case{{1.000005e-5, 0}, {0, 0}, false, false},
        Case{{0, -3}, {0, -3.00004}, true, true}, Case{{0, -3}, {0, -3.00005}, false, false},
        Case{{2, 2}, {2.00002, 2.00003}, true, true}, Case{{1e6, 5}, {1e6 + 9, 5}, true, false},
        Case{{1e6, 5}, {1e6 + 11, 5}, false, false}, Case{{1e6, 5}, {1e6 + 1e-3, 5}, true, true},
        Case{{2e6 + 2, 5e5 + 2}, {2e6 + 2.00002, 5e5 + 2.00003}, true, true},
        Case{{2e6, 5e5}, {2e6 + 0.25, 5e5}, true, false},
        Case{{-1e8, 1e8}, {-1e8, 1e8 + 0.01}, true, false}}) {
    const bool kernel = kv_parmeq(c.p.x, c.q.x, 1e-5) && kv_parmeq(c.p.y, c.q.y, 1e-5);
    EXPECT_EQ(kernel, c.kernelOne) << c.p.x << "," << c.p.y << " " << c.q.x << "," << c.q.y;
    EXPECT_EQ(PointDistance(c.p, c.q) == 0, c.one) << c.p.x << "," << c.p.y;
    if (!c.one) {
      EXPECT_DOUBLE_EQ(PointDistance(c.p, c.q), std::hypot(c.q.x - c.p.x, c.q.y - c.p.y)) << c.p.x;
    }
  }
}

TEST(BulgeGeometry, DirectionsAtTheEndsOfABulgedSide) {
  struct Case {
    double bulge, start, end, radius;
  };
  double quarter = std::tan(kPi / 8);
  for (const Case& c :
       {Case{quarter, 315, 45, std::sqrt(2.0)}, Case{-quarter, 45, 315, std::sqrt(2.0)},
        Case{1, 270, 90, 1}, Case{0, 0, 0, 0}}) {
    SegmentDirections d;
    ArcFromBulge({-1, 0}, {1, 0}, c.bulge, d);
    EXPECT_NEAR(d.StartDirection, c.start, 1e-6) << c.bulge;
    EXPECT_NEAR(d.EndDirection, c.end, 1e-6) << c.bulge;
    EXPECT_NEAR(d.Radius, c.radius, 1e-6) << c.bulge;
  }
  vertex_ent start{};
  vertex_ent end{};
  start.pnt = {-1, 0, 0};
  start.bulge = 1;
  end.pnt = {1, 0, 0};
  SegmentDirections d;
  ArcFromSegment(start, end, d);
  EXPECT_NEAR(d.StartDirection, 270, 1e-6);
}

TEST(BulgeGeometry, ArcsOverChords) {
  arc_ent arc{};
  ArcFromChord({-1, 0}, {1, 0}, 90, arc);
  EXPECT_NEAR(arc.centre.x, 0, kNear);
  EXPECT_NEAR(arc.centre.y, 1, kNear);
  EXPECT_NEAR(arc.radius, std::sqrt(2.0), kNear);
  EXPECT_NEAR(arc.start_angle, 225, 1e-6);
  EXPECT_NEAR(arc.end_angle, 315, 1e-6);

  arc_ent wrap{{0, 0, 0}, 2, 350, 10};
  pnt_2d s{}, e{}, s2{}, e2{};
  double sweep = 0;
  ArcSweep(wrap, s, e, sweep);
  EXPECT_EQ(sweep, -340);
  EXPECT_NEAR(s.x, 2 * std::cos(350 * kPi / 180), 1e-6);
  arc_ent upper{{0, 0, 0}, 1, 0, 180};
  ArcEndTangents(upper, s, e, s2, e2);
  EXPECT_NEAR(s2.y, 1, 1e-6);
  EXPECT_NEAR(e2.y, 1, 1e-6);
  EXPECT_NEAR(s2.x - e2.x, 2, 1e-6);
}

TEST(BulgeGeometry, Areas) {
  EXPECT_NEAR(SegmentArea({-1, 0}, {1, 0}, 1), 1.5707963267948966, 1e-9);
  EXPECT_EQ(SegmentArea({-1, 0}, {1, 0}, 0), 0);
  EXPECT_EQ(SegmentArea({1, 0}, {1, 0}, 1), 0);
  // A quarter-circle side of radius √2: sector π/2, less the triangle of area 1.
  EXPECT_NEAR(SegmentArea({-1, 0}, {1, 0}, std::tan(kPi / 8)), kPi / 2 - 1, 1e-9);
  EXPECT_NEAR(TriangleAreaHeron(3, 4, 5), 6, 1e-12);
  EXPECT_EQ(TriangleAreaHeron(3, 4, 0.0001), 0);
}

TEST(BulgeGeometry, ArcRadiusForALength) {
  EXPECT_EQ(SolveArcByLength({-1, 0}, {1, 0}, 2), 0);
  // A half circle over a chord of 2 is π long with radius 1.
  EXPECT_NEAR(SolveArcByLength({-1, 0}, {1, 0}, kPi), 1, 1e-6);
  // Longer than the arc of bulge 2: the search ends just below bulge 2.
  SegmentDirections atTwo;
  ArcFromBulge({-1, 0}, {1, 0}, 2, atTwo);
  EXPECT_NEAR(SolveArcByLength({-1, 0}, {1, 0}, 100), atTwo.Radius, 1e-9);
}

TEST(BulgeGeometry, SmallUtilities) {
  pnt_2d a{5, 1}, b{2, 7};
  OrderBoxCorners(a, b);
  EXPECT_EQ(a.x, 2);
  EXPECT_EQ(a.y, 1);
  EXPECT_EQ(b.x, 5);
  EXPECT_EQ(b.y, 7);
  POINT p{5, 1}, q{2, 7};
  OrderRectCorners(p, q);
  EXPECT_EQ(p.x, 2);
  EXPECT_EQ(q.y, 7);
  pnt_2d copy{};
  CopyPoint2D({3.5, -2}, copy);
  EXPECT_EQ(copy.x, 3.5);
  EXPECT_EQ(copy.y, -2);
  EXPECT_NEAR(TwoPiTimes(0.5), kPi, 1e-12);
  pnt_2d s{0, 0}, e{2, 2};
  MoveSegmentToMidpoint(s, e, {10, 10});
  EXPECT_EQ(s.x, 9);
  EXPECT_EQ(e.y, 11);
  EXPECT_EQ(IntPower(10, 3), 1000);
  EXPECT_EQ(IntPower(7, 1), 7);
  EXPECT_THROW(IntPower(10, 10), EIntOverflow);
  EXPECT_NEAR(BulgeToAngleDegrees(-1), 180, 1e-6);
  EXPECT_NEAR(RadiansToDegrees(DegreesToRadians(33)), 33, 1e-12);
}

}  // namespace
}  // namespace vorn
