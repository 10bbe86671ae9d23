// Circles from points, squares and triangles, their equation, points,
// directions, offsets and the point-in-circle test.

#include "kernel/kvcircle.h"
#include "kernel/kvpolygon.h"
#include "kernel/tests/engine_messages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CircleMessages = EngineMessages;

// Checks circles built from coefficients, points, squares and triangles, then points and
// directions on them, offsets, containment and polygons. Most expected values come from small
// whole-number figures such as the 3-4-5 triangle. Outputs are often filled with a marker first,
// because the calls differ in what they leave after a failure: some keep the old output, others
// write a fallback. Here d = -2cx, e = -2cy and f = cx² + cy² - r², so 1 + 4 - 9 gives -4.
TEST(Circles, EquationCoefficientsBothWays) {
  circleeq rec{1, 2, 3, 0, 0, 0};
  kv_circlecoeff(&rec);
  EXPECT_EQ(rec.d, -2.0);
  EXPECT_EQ(rec.e, -4.0);
  EXPECT_EQ(rec.f, -4.0);
  rec.cx = rec.cy = rec.radius = 9;
  EXPECT_EQ(kv_cpradcircle(&rec), 0);
  EXPECT_EQ(rec.cx, 1.0);
  EXPECT_EQ(rec.cy, 2.0);
  EXPECT_EQ(rec.radius, 3.0);
  struct Case {
    double f;
    int32_t result;
  };
  // The squared radius is 1 + 4 - f: 0 for f = 5 and -1 for f = 6. The codes differ, but both
  // calls still write the centre and a zero radius.
  for (const Case& c : {Case{5, 13}, Case{6, 14}}) {
    circleeq degenerate{9, 9, 9, -2, -4, c.f};
    EXPECT_EQ(kv_cpradcircle(&degenerate), c.result);
    EXPECT_EQ(degenerate.cx, 1.0);
    EXPECT_EQ(degenerate.cy, 2.0);
    EXPECT_EQ(degenerate.radius, 0.0);
    EXPECT_EQ(degenerate.f, c.f);
  }
}

TEST(Circles, EquationByMode) {
  const pnt_2d origin{0, 0}, corner{2, 2}, notSquare{2, -2}, right{4, 0}, up{0, 3};
  circleeq out{};
  // Mode 3 inscribes a circle in the square between two opposite corners. Mode 2 inscribes one in
  // a triangle, here with radius (4 + 3 - 5) / 2 = 1. Mode 0 takes two points as a diameter, and
  // mode 1 passes through three points.
  ASSERT_EQ(kv_circleequation(3, &origin, &corner, nullptr, &out), 0);
  EXPECT_EQ(out.cx, 1.0);
  EXPECT_EQ(out.cy, 1.0);
  EXPECT_EQ(out.radius, 1.0);
  EXPECT_EQ(out.f, 1.0);

  ASSERT_EQ(kv_circleequation(2, &origin, &right, &up, &out), 0);
  EXPECT_NEAR(out.cx, 1, 1e-12);
  EXPECT_NEAR(out.cy, 1, 1e-12);
  EXPECT_NEAR(out.radius, 1, 1e-12);

  ASSERT_EQ(kv_circleequation(0, &origin, &right, nullptr, &out), 0);
  EXPECT_EQ(out.cx, 2.0);
  EXPECT_EQ(out.radius, 2.0);
  ASSERT_EQ(kv_circleequation(1, &origin, &right, &up, &out), 0);
  EXPECT_NEAR(out.cx, 2, 1e-12);
  EXPECT_NEAR(out.cy, 1.5, 1e-12);
  EXPECT_NEAR(out.radius, 2.5, 1e-12);

  const circleeq before{7, 7, 7, 7, 7, 7};
  struct Failure {
    int32_t mode;
    const pnt_2d *p1, *p2, *p3;
    int32_t result;
  };
  const pnt_2d onLine{8, 0};
  // Equal side lengths are not enough for mode 3: (2, -2) is refused with 10. Coinciding points
  // and three points on a line give 5, and a mode outside 0 to 3 gives 1. The output keeps its
  // sevens.
  for (const Failure& f :
       {Failure{3, &origin, &notSquare, nullptr, 10}, Failure{3, &origin, &origin, nullptr, 5},
        Failure{0, &up, &up, nullptr, 5}, Failure{1, &origin, &right, &onLine, 5},
        Failure{4, &origin, &right, &up, 1}, Failure{-1, &origin, &right, &up, 1}}) {
    out = before;
    EXPECT_EQ(kv_circleequation(f.mode, f.p1, f.p2, f.p3, &out), f.result) << f.mode;
    EXPECT_EQ(out.cx, 7.0);
    EXPECT_EQ(out.f, 7.0);
  }
}

TEST(Circles, FromPointsSquaresAndTriangles) {
  const pnt_2d a{0, 0}, b{4, 0}, c{0, 3};
  pnt_2d centre;
  double radius = 0;
  kv_circle_triag(&a, &b, &c, &centre, &radius);
  EXPECT_NEAR(centre.x, 1, 1e-12);
  EXPECT_NEAR(centre.y, 1, 1e-12);
  EXPECT_NEAR(radius, 1, 1e-12);
  // The first side on the far side of the incentre from the origin.
  const pnt_2d top1{0, 3}, top2{4, 3}, bottom{0, 0};
  kv_circle_triag(&top1, &top2, &bottom, &centre, &radius);
  // The right angle is at (0, 3) and the radius is 1, so the centre lies one unit in from both
  // legs, at (1, 2).
  EXPECT_NEAR(centre.y, 2, 1e-12);
  EXPECT_NEAR(radius, 1, 1e-12);

  kv_circle_2pnts(&a, &b, &centre, &radius);
  EXPECT_EQ(centre.x, 2.0);
  EXPECT_EQ(radius, 2.0);
  // The side counts by its size: -3 from (0, 3) still extends to the right and up, giving (1.5,
  // 4.5).
  kv_circle_sq(&c, -3, &centre, &radius);
  EXPECT_EQ(centre.x, 1.5);
  EXPECT_EQ(centre.y, 4.5);
  EXPECT_EQ(radius, 1.5);

  ASSERT_EQ(kv_circle_3pnts(&a, &b, &c, &centre, &radius), 0);
  for (const pnt_2d* p : {&a, &b, &c})
    EXPECT_NEAR(std::hypot(p->x - centre.x, p->y - centre.y), radius, 1e-12);
  pnt_2d untouched{5, 5};
  const pnt_2d d{8, 0};
  EXPECT_EQ(kv_circle_3pnts(&a, &b, &d, &untouched, &radius), 5);
  EXPECT_EQ(untouched.x, 5.0);
}

TEST_F(CircleMessages, PointAtAFractionOfATurn) {
  pnt_2d out;
  // Whole turns drop out, so 1.25 lands where 0.25 does.
  for (double t : {0.25, 1.25}) {
    kv_circle_pnt2d(0, 0, 1, t, &out);
    EXPECT_NEAR(out.x, 0, 1e-9) << t;
    EXPECT_NEAR(out.y, 1, 1e-9) << t;
  }
  kv_circle_pnt2d(2, 3, 1.5, 0, &out);
  EXPECT_EQ(out.x, 3.5);
  EXPECT_EQ(out.y, 3.0);
  kv_circle_pnt2d(2, 3, 0, 0.3, &out);
  EXPECT_EQ(out.x, 2.0);
  EXPECT_EQ(out.y, 3.0);

  pnt_3d space;
  kv_circle_pnt_3d(1, 1, 5, 2, 0.5, &space);
  EXPECT_NEAR(space.x, -1, 1e-9);
  EXPECT_NEAR(space.y, 1, 1e-9);
  EXPECT_EQ(space.z, 5.0);
  EXPECT_TRUE(reports().empty());
  // A zero radius gives the centre in the plane, but here it is an error: x and y become 0, z is
  // kept, and the report carries the ellipse routine's name.
  kv_circle_pnt_3d(1, 1, 5, 0, 0.5, &space);
  EXPECT_EQ(space.x, 0.0);
  EXPECT_EQ(space.y, 0.0);
  EXPECT_EQ(space.z, 5.0);
  EXPECT_EQ(reports(), Reports{report("BADRECT", "kv_ellipse_pnt_3d", 75)});
}

TEST(Circles, DirectionAtAPoint) {
  const pnt_2d centre{1, 1};
  vector_2d tangent{}, normal{};
  // The normal points away from the centre and the tangent counterclockwise, both of unit length
  // although the point is 2 away.
  kv_circle_stats(&centre, 3, 1, &tangent, &normal);
  EXPECT_NEAR(tangent.dx, 0, 1e-12);
  EXPECT_NEAR(tangent.dy, 1, 1e-12);
  EXPECT_NEAR(normal.dx, 1, 1e-12);
  EXPECT_NEAR(normal.dy, 0, 1e-12);
  kv_circle_stats(&centre, 1 + std::cos(2.0), 1 + std::sin(2.0), &tangent, &normal);
  EXPECT_NEAR(tangent.dx, -std::sin(2.0), 1e-12);
  EXPECT_NEAR(tangent.dy, std::cos(2.0), 1e-12);

  vector_3d t3{}, n3{};
  kv_circle_stats_3d(0, 0, 2, 0, -2, 2, &t3, &n3);
  EXPECT_NEAR(t3.dx, 1, 1e-12);
  EXPECT_NEAR(t3.dy, 0, 1e-12);
  EXPECT_NEAR(n3.dy, -1, 1e-12);
}

TEST(Circles, OffsetAndContainment) {
  const circle_2d circle{1, 1, 2};
  circle_2d out;
  EXPECT_EQ(kv_offset_circle_2d(&circle, -2, &out), 0);
  EXPECT_EQ(out.radius, 0.0);
  // A radius of exactly 0 is accepted, a negative one is not. out.radius was 0 before this call,
  // so the 2 shows that the refused offset writes the circle's own radius.
  EXPECT_EQ(kv_offset_circle_2d(&circle, -2.5, &out), 1);
  EXPECT_EQ(out.radius, 2.0);

  const pnt_2d on{3, 1}, inside{2, 2}, outside{3.1, 1}, centre{1, 1};
  EXPECT_EQ(kv_incircle(&circle, &on), 1);
  EXPECT_EQ(kv_incircle(&circle, &inside), 1);
  EXPECT_EQ(kv_incircle(&circle, &outside), 0);
  EXPECT_EQ(kv_in_circle(&circle, &outside), 0);
  EXPECT_EQ(kv_in_circle(&circle, &on), 1);
  // Points on the edge count as inside, but a circle of zero radius does not contain even its own
  // centre.
  const circle_2d point{1, 1, 0};
  EXPECT_EQ(kv_incircle(&point, &centre), 0);
}

TEST(CirclePolygons, PlaneCircleWithClosingVertex) {
  list_hdr* list = ll_create_list();
  const circle_2d unit{0, 0, 1};
  int32_t count = 0;
  ASSERT_EQ(kv_circlepnts(&unit, 4, &count, list), 0);
  EXPECT_EQ(count, 5);
  const double expected[][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}};
  int32_t i = 0;
  // Stops at the tail instead of following its next pointer, so the walk does not depend on that
  // pointer being null.
  for (list_item* item = list->head; item; item = item == list->tail ? nullptr : item->next, ++i) {
    const auto* v = static_cast<const poly_2d*>(item->data);
    EXPECT_EQ(v->seqnr, i + 1);
    // Exact comparison: a rounding residue at the quarter turns, such as a tiny nonzero cosine,
    // would fail here.
    EXPECT_EQ(v->x, expected[i][0]);
    EXPECT_EQ(v->y, expected[i][1]);
  }
  EXPECT_EQ(i, 5);

  count = -1;
  const circle_2d point{0, 0, 1e-8};
  // Too few sides, a tiny radius and a null list have their own codes, and these failures touch
  // neither count nor the list.
  EXPECT_EQ(kv_circlepnts(&unit, 2, &count, list), 32);
  EXPECT_EQ(kv_circlepnts(&point, 6, &count, list), 33);
  EXPECT_EQ(kv_circlepnts(&unit, 6, &count, nullptr), 40);
  EXPECT_EQ(count, -1);
  EXPECT_EQ(list->count, 5);
  kv_purge_polygon(list);
}

TEST(CirclePolygons, SpaceCircleCountsWhatItAppends) {
  list_hdr* list = ll_create_list();
  int32_t count = 0;
  ASSERT_EQ(kv_circlepnts_3d(1, 1, 2, 1, 6, &count, list), 0);
  EXPECT_EQ(count, 6);
  const auto* first = static_cast<const poly_3d*>(list->head->data);
  EXPECT_EQ(first->seqnr, 1);
  EXPECT_EQ(first->x, 2.0);
  EXPECT_EQ(first->z, 2.0);
  // Two sides are raised to three, and a zero radius gives a single vertex. Calls append, so the
  // list ends with 6 + 3 + 1 = 10. Unlike the plane version, no closing vertex is added, and a
  // null list sets count to 0.
  ASSERT_EQ(kv_circlepnts_3d(1, 1, 2, 1, 2, &count, list), 0);
  EXPECT_EQ(count, 3);
  ASSERT_EQ(kv_circlepnts_3d(1, 1, 2, 0, 8, &count, list), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(list->count, 10);
  EXPECT_EQ(kv_circlepnts_3d(1, 1, 2, 1, 8, &count, nullptr), 40);
  EXPECT_EQ(count, 0);
  kv_purge_polygon(list);
}

}  // namespace
