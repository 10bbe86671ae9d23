/*
 * Checks how lines are built from points, converted between implicit and parametric form,
 * normalised and derived from other lines, then how segments are oriented, divided and tested
 * against points and each other. Implicit lines are a, b, c with ax + by + c = 0, and parametric
 * ones are a base point with a direction. Functions that can refuse their input return a nonzero
 * code, and several tests preset the record to show that a refusal leaves it untouched. Lists
 * returned by the segment division belong to the caller and are purged here.
 */
#include "kernel/kvanalytic.h"
#include "kernel/kvpolygon.h"
#include "kernel/tests/engine_messages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using LineMessages = EngineMessages;

TEST(Lines, EquationsFromTwoPoints) {
  const pnt_2d p{0, 0}, q{1, 1};
  ile_2d ile{9, 9, 9};
  ASSERT_EQ(kv_lineeq_ile(&p, &q, &ile), 0);
  // The normal is the direction (1, 1) turned a quarter counterclockwise, (-1, 1). The test fixes
  // this sign, not just the line, since (1, -1) would describe the same points.
  EXPECT_EQ(ile.a, -1.0);
  EXPECT_EQ(ile.b, 1.0);
  EXPECT_EQ(ile.c, 0.0);

  const pnt_2d r{2, -1}, s{5, 3};
  ple_2d ple{};
  // Mode 1 fills the parametric record: base point r and direction s - r = (3, 4), not scaled to
  // unit length.
  ASSERT_EQ(kv_lineequation(1, &r, &s, &ile, &ple), 0);
  EXPECT_EQ(ple.x0, 2.0);
  EXPECT_EQ(ple.y0, -1.0);
  EXPECT_EQ(ple.dx, 3.0);
  EXPECT_EQ(ple.dy, 4.0);
  for (int32_t mode : {0, 7}) {
    ile = {};
    ASSERT_EQ(kv_lineequation(mode, &r, &s, &ile, &ple), 0);
    EXPECT_EQ(ile.a * r.x + ile.b * r.y + ile.c, 0.0);
    EXPECT_EQ(ile.a * s.x + ile.b * s.y + ile.c, 0.0);
  }

  // Points that coincide within 1e-7 give no line and leave the record alone.
  const pnt_2d near{1e-8, 0};
  ile = {9, 9, 9};
  // Code 2 stands for coinciding points in the plane and space builders alike, and in the bisector
  // further down.
  EXPECT_EQ(kv_lineeq_ile(&p, &near, &ile), 2);
  EXPECT_EQ(ile.a, 9.0);
  EXPECT_EQ(kv_lineeq_ple(&p, &near, &ple), 2);

  const pnt_3d a{1, 2, 3}, b{4, 6, 3};
  ple_3d line{};
  ASSERT_EQ(kv_lineeqspace(&a, &b, &line), 0);
  EXPECT_EQ(line.dx, 3.0);
  EXPECT_EQ(line.dy, 4.0);
  EXPECT_EQ(line.dz, 0.0);
  EXPECT_EQ(line.z0, 3.0);
  EXPECT_EQ(kv_lineeqspace(&a, &a, &line), 2);
}

TEST(Lines, ConversionsBetweenImplicitAndParametricForms) {
  ile_2d ile{2, 1, 5};
  ple_2d ple{};
  ASSERT_EQ(kv_convlineeq(0, &ile, &ple), 0);
  // The base point is the foot of the perpendicular from the origin: -c(a, b) / (a² + b²) = -5(2,
  // 1) / 5 = (-2, -1). The direction is (b, -a) scaled to unit length.
  EXPECT_DOUBLE_EQ(ple.x0, -2.0);
  EXPECT_DOUBLE_EQ(ple.y0, -1.0);
  EXPECT_DOUBLE_EQ(ple.dx, 1 / std::sqrt(5.0));
  EXPECT_DOUBLE_EQ(ple.dy, -2 / std::sqrt(5.0));
  EXPECT_DOUBLE_EQ(ile.a * ple.x0 + ile.b * ple.y0 + ile.c, 0.0);

  ile_2d back{};
  ASSERT_EQ(kv_convlineeq(1, &back, &ple), 0);
  // An implicit equation is fixed only up to a factor, so ratios are compared. That works here
  // because c is not 0.
  EXPECT_DOUBLE_EQ(back.a / back.c, 2.0 / 5.0);
  EXPECT_DOUBLE_EQ(back.b / back.c, 1.0 / 5.0);

  ile_2d flat{0, 5e-8, 3};
  // With a at 0 and b at 5e-8 the normal is too short to give a direction, which is code 3. An
  // unknown mode gives 1.
  EXPECT_EQ(kv_convlineeq(0, &flat, &ple), 3);
  EXPECT_EQ(kv_convlineeq(2, &ile, &ple), 1);
}

TEST(Lines, NormalFormsPutTheOriginOnTheNegativeSide) {
  struct Case {
    ile_2d line, expected;
  };
  const Case cases[] = {
      {{0, -2, 0}, {0, 1, 0}},         // through the origin: the normal points up
      {{3, 4, 10}, {-0.6, -0.8, -2}},  // c made negative
      {{3, 4, -10}, {0.6, 0.8, -2}},
      {{-2, 0, 0}, {-1, 0, 0}},  // through the origin, b is 0: the sign stays
  };
  for (const auto& c : cases) {
    ile_2d line = c.line;
    // The record the mode does not use may be null; mode 0 works on the implicit line and mode 1
    // on the parametric one.
    ASSERT_EQ(kv_normalizeline(0, &line, nullptr), 0);
    EXPECT_DOUBLE_EQ(line.a, c.expected.a) << c.line.a << " " << c.line.b << " " << c.line.c;
    EXPECT_DOUBLE_EQ(line.b, c.expected.b) << c.line.a << " " << c.line.b << " " << c.line.c;
    EXPECT_DOUBLE_EQ(line.c, c.expected.c) << c.line.a << " " << c.line.b << " " << c.line.c;
  }
  ile_2d none{1e-4, 1e-4, 1};
  // A normal of (1e-4, 1e-4), squared length 2e-8, is refused with 3 although neither component is
  // zero, and c keeps its value.
  EXPECT_EQ(kv_normal_ile(&none), 3);
  EXPECT_EQ(none.c, 1.0);

  ple_2d ple{1, 2, 3, 4};
  ASSERT_EQ(kv_normalizeline(1, nullptr, &ple), 0);
  EXPECT_DOUBLE_EQ(ple.dx, 0.6);
  EXPECT_DOUBLE_EQ(ple.dy, 0.8);
  // Only the direction is scaled, here by 1/5; the base point stays where it was.
  EXPECT_EQ(ple.x0, 1.0);
  ple_2d still{1, 2, 0, 0};
  EXPECT_EQ(kv_normal_ple(&still), 4);
  EXPECT_EQ(kv_normalizeline(2, &none, &ple), 1);
}

TEST_F(LineMessages, SpaceLineDirectionBecomesAUnitVector) {
  ple_3d line{1, 1, 1, 0, 3, 4};
  ASSERT_EQ(kv_normallineeqspace(&line), 0);
  EXPECT_DOUBLE_EQ(line.dy, 0.6);
  EXPECT_DOUBLE_EQ(line.dz, 0.8);

  // A direction whose squared length is 1 within 2e-7 is left exactly as it is.
  const double nearlyOne = std::sqrt(1 + 1.5e-7);
  ple_3d unit{0, 0, 0, nearlyOne, 0, 0};
  ASSERT_EQ(kv_normallineeqspace(&unit), 0);
  // The comparison is exact, so a needless division by the length, which would bring the value to
  // about 1, would fail here.
  EXPECT_EQ(unit.dx, nearlyOne);
  EXPECT_TRUE(reports().empty());

  ple_3d zero{1, 2, 3, 1e-4, 0, 0};
  EXPECT_EQ(kv_normallineeqspace(&zero), 4);
  EXPECT_EQ(zero.dx, 1e-4);
  // The message names kv_normlineeqspace, not the function called above, and the comparison covers
  // that name too.
  EXPECT_EQ(reports(), Reports{report("BADPECOEFF", "kv_normlineeqspace", 4)});
}

TEST(Lines, LinesThroughAPoint) {
  const ile_2d line{1, 2, -3};
  const pnt_2d p{4, 5};
  ile_2d out{};
  kv_linepntperpend(&line, &p, &out);
  // The new normal is (b, -a), the old one turned a quarter, and c then follows from the point:
  // -(2 * 4 - 1 * 5) = -3.
  EXPECT_EQ(out.a, 2.0);
  EXPECT_EQ(out.b, -1.0);
  EXPECT_EQ(out.a * p.x + out.b * p.y + out.c, 0.0);
  EXPECT_EQ(out.a * line.a + out.b * line.b, 0.0);

  ile_2d parallel = line;
  kv_linepntparallel(&parallel, &p, &parallel);  // the output may be the input
  EXPECT_EQ(parallel.a, 1.0);
  EXPECT_EQ(parallel.b, 2.0);
  // The normal is kept and only c is recomputed: -(1 * 4 + 2 * 5) = -14.
  EXPECT_EQ(parallel.c, -14.0);

  const ile_2d horizontal{0, 2, -4};  // y = 2
  // The distance is signed along the normal, and the first output takes it as given while the
  // second takes its opposite. With -3 the first line therefore lies below y = 2. As the normal
  // has length 2, c moves by 6 either way, from -4 to 2 and -10.
  const double distance = -3;
  ile_2d above{}, below{};
  kv_parallellines(&horizontal, &distance, &above, &below);
  EXPECT_EQ(above.c, 2.0);    // y = -1
  EXPECT_EQ(below.c, -10.0);  // y = 5

  const pnt_2d a{0, 0}, b{2, 4};
  ASSERT_EQ(kv_linebisector(&a, &b, &out), 0);
  EXPECT_EQ(out.a * 1 + out.b * 2 + out.c, 0.0);  // the midpoint
  // The normal points from b back to a: (-2, -4) against (2, 4) gives -20, minus the squared
  // distance between the points.
  EXPECT_EQ(out.a * (b.x - a.x) + out.b * (b.y - a.y), -20.0);
  EXPECT_EQ(kv_linebisector(&a, &a, &out), 2);
}

TEST(Lines, SegmentsStartAtTheirLowerOrLeftEnd) {
  struct Case {
    line_2d segment;
    bool reversed;
  };
  const Case cases[] = {
      {{{0, 5}, {0, 1}}, true},
      {{{0, 1}, {3, 5}}, false},
      {{{5, 0}, {1, 0}}, true},
      {{{1, 0}, {5, 0}}, false},
      {{{1, 0}, {5, 5e-8}}, false},  // level within the tolerance: by
                                     // x
      {{{5, 5e-8}, {1, 0}}, true},
      {{{2, 2}, {2, 2}}, true},  // no length: equal x reverses
  };
  for (const auto& c : cases) {
    line_2d out = c.segment;
    // The output is the input here, so the swap must not overwrite an end point before it has been
    // read.
    kv_orient_line(&out, &out);
    const line_2d expected = c.reversed ? line_2d{c.segment.end, c.segment.start} : c.segment;
    EXPECT_EQ(out.start.x, expected.start.x) << c.segment.start.x << "," << c.segment.start.y;
    EXPECT_EQ(out.start.y, expected.start.y) << c.segment.start.x << "," << c.segment.start.y;
    EXPECT_EQ(out.end.y, expected.end.y) << c.segment.start.x << "," << c.segment.start.y;
  }
}

TEST(Lines, PointsOnALineAndTheDivisionOfASegment) {
  const ple_3d line{1, 2, 3, 2, 0, -1};
  pnt_3d at{};
  kv_get_point_on_line(&line, 1.5, &at);
  // Base plus 1.5 times the direction: (1 + 3, 2 + 0, 3 - 1.5).
  EXPECT_EQ(at.x, 4.0);
  EXPECT_EQ(at.y, 2.0);
  EXPECT_EQ(at.z, 1.5);

  const line_2d segment{{0, 0}, {3, 0}};
  // The count is of dividing points, so 2 of them with both end points make four vertices and
  // three equal steps.
  list_hdr* list = kv_pointdvln(&segment, 2);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->count, 4);
  int32_t expectedSeqnr = 0;
  for (list_item* item = list->head; item; item = item->next, ++expectedSeqnr) {
    const auto* vertex = static_cast<const poly_2d*>(item->data);
    EXPECT_EQ(item->datatype, LL_POLY_2D);
    EXPECT_EQ(vertex->seqnr, expectedSeqnr);
    // The segment is 3 long and cut into thirds, so each x equals its sequence number.
    EXPECT_DOUBLE_EQ(vertex->x, expectedSeqnr);
    EXPECT_EQ(vertex->y, 0.0);
  }
  EXPECT_EQ(kv_purge_polygon(list), 0);

  // The last vertex is the end point exactly.
  const line_2d awkward{{0.1, 0.3}, {0.7, 0.9}};
  // Adding up thirds of 0.6 could miss 0.7 by a rounding step, hence the exact comparison with the
  // end point.
  list = kv_pointdvln(&awkward, 2);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(static_cast<const poly_2d*>(list->tail->data)->x, 0.7);
  EXPECT_EQ(static_cast<const poly_2d*>(list->tail->data)->y, 0.9);
  kv_purge_polygon(list);

  EXPECT_EQ(kv_pointdvln(&segment, 0), nullptr);
  const line_2d point{{1, 1}, {1, 1}};
  EXPECT_EQ(kv_pointdvln(&point, 3), nullptr);
  // A negative count does not act like 0: it gives an empty list, not null, and that list still
  // has to be purged.
  list = kv_pointdvln(&segment, -1);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count, 0);
  EXPECT_EQ(kv_purge_polygon(list), 0);
}

TEST(Lines, PointOnASegment) {
  struct Case {
    line_2d segment;
    pnt_2d p;
    int32_t on;
  };
  // The allowed deviation is small but not zero: 2e-7 across the segment and 5e-7 beyond its end
  // are accepted, while 1e-5 across and 1e-3 beyond are not.
  const Case cases[] = {
      {{{0, 2}, {10, 2}}, {5, 2}, 1},  // horizontal
      {{{0, 2}, {10, 2}}, {5, 2.0000002}, 1},  {{{0, 2}, {10, 2}}, {5, 2.00001}, 0},
      {{{10, 2}, {0, 2}}, {10.0000005, 2}, 1},  // either order, the bound widened
      {{{0, 2}, {10, 2}}, {10.001, 2}, 0},     {{{3, 5}, {3, -5}}, {3, 0}, 1},  // vertical
      {{{3, 5}, {3, -5}}, {3, 6}, 0},          {{{3, 5}, {3, -5}}, {3.001, 0}, 0},
      {{{0, 0}, {4, 2}}, {2, 1}, 1},  // sloped
      {{{0, 0}, {4, 2}}, {4, 2}, 1},           {{{0, 0}, {4, 2}}, {2, 1.001}, 0},
      {{{0, 0}, {4, 2}}, {6, 3}, 0},  // on the line beyond the end
      {{{0, 0}, {4, 2}}, {1e-8, 0.5}, 0},      {{{1, 1}, {1, 1}}, {1, 1.0000001}, 1},  // no length
      {{{1, 1}, {1, 1}}, {1, 1.1}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kv_pointonline(&c.segment, &c.p), c.on)
        << c.segment.start.x << "," << c.segment.start.y << " " << c.p.x << "," << c.p.y;
}

TEST(Lines, PointOnASpaceLineAndOnARay) {
  const ple_3d line{1, 1, 1, 2, 2, 2};
  struct Case {
    pnt_3d p;
    int32_t onLine, onRay;
  };
  // The line test is bounded to the stretch from the base point to base plus direction, here (1,
  // 1, 1) to (3, 3, 3). The ray has no far end, so (4, 4, 4) lies on the ray only.
  const Case cases[] = {
      {{1, 1, 1}, 1, 1},  // the base point lies on the ray too
      {{2, 2, 2}, 1, 1}, {{3, 3, 3}, 1, 1},   {{4, 4, 4}, 0, 1},
      {{0, 0, 0}, 0, 0}, {{2, 2, 2.1}, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kv_point_on_line(&line, &c.p), c.onLine) << c.p.x << "," << c.p.y << "," << c.p.z;
    EXPECT_EQ(kv_point_on_vector(&line, &c.p), c.onRay) << c.p.x << "," << c.p.y << "," << c.p.z;
  }
  // With x and y of the direction at 0, only z can tell ahead from behind, and these zero
  // components must not spoil the comparison.
  const ple_3d up{0, 0, 0, 0, 0, 1};
  const pnt_3d high{0, 0, 7}, low{0, 0, -7};
  EXPECT_EQ(kv_point_on_vector(&up, &high), 1);
  EXPECT_EQ(kv_point_on_vector(&up, &low), 0);
}

TEST(Lines, ThreePointsInLine) {
  struct Case {
    pnt_2d p0, p1, p2;
    int32_t inLine;
  };
  // The third point need not lie between the others, nor on the same side of the first as the
  // second.
  const Case cases[] = {
      {{0, 0}, {1, 1}, {3, 3}, 1},
      {{0, 0}, {1, 1}, {-2, -2}, 1},  // opposite directions agree
                                      // modulo pi
      {{0, 0}, {0, 1}, {0, -3}, 1},
      {{5, 5}, {6, 5}, {1, 5}, 1},
      {{0, 0}, {1, 1}, {2, 1}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kv_pnts_in_line(&c.p0, &c.p1, &c.p2), c.inLine) << c.p2.x << "," << c.p2.y;
}

TEST(Lines, SegmentsMeet) {
  struct Case {
    line_2d s1, s2;
    int32_t meet;
  };
  const Case cases[] = {
      {{{0, 0}, {4, 4}}, {{0, 4}, {4, 0}}, 1},  // crossing
      {{{0, 0}, {4, 0}}, {{2, 0}, {2, 3}}, 1},  // touching at an end point
      {{{0, 0}, {4, 0}}, {{5, -1}, {5, 1}}, 0},
      {{{0, 0}, {4, 0}}, {{0, 1}, {4, 1}}, 0},  // parallel
      {{{0, 0}, {4, 0}}, {{3, 0}, {6, 0}}, 1},  // overlapping on one line
      {{{0, 0}, {4, 0}}, {{5, 0}, {6, 0}}, 0},  // apart on one line
      {{{0, 0}, {4, 0}}, {{2, 0}, {2, 0}}, 1},  // a point on the segment
      {{{0, 0}, {4, 0}}, {{7, 0}, {7, 0}}, 0},
  };
  // Swapping the segments must not change the answer, which matters most for the cases with a
  // segment without length.
  for (const auto& c : cases) {
    EXPECT_EQ(kv_intersectf(&c.s1, &c.s2), c.meet) << c.s2.start.x << "," << c.s2.start.y;
    EXPECT_EQ(kv_intersectf(&c.s2, &c.s1), c.meet) << c.s2.start.x << "," << c.s2.start.y;
  }
}

TEST(Lines, PerpendicularSegments) {
  struct Case {
    line_2d l1, l2;
    int32_t perpendicular;
  };
  // Only directions count, so the segments need not touch. The sloped pair gives 1 * 2 + 2 * (-1)
  // = 0, while (4, 0.1) against the vertical leaves 0.5. A segment without length is refused even
  // though its product is 0.
  const Case cases[] = {
      {{{0, 0}, {0, 5}}, {{1, 1}, {4, 1}}, 1},  // vertical and horizontal
      {{{1, 1}, {4, 1}}, {{0, 0}, {0, 5}}, 1},
      {{{0, 0}, {0, 5}}, {{1, 1}, {1, 4}}, 0},  // two vertical segments
      {{{0, 0}, {1, 2}}, {{0, 0}, {2, -1}}, 1},
      {{{0, 0}, {1, 2}}, {{0, 0}, {2, 1}}, 0},
      {{{0, 0}, {0, 5}}, {{0, 0}, {4, 0.1}}, 0},
      {{{0, 0}, {0, 0}}, {{0, 0}, {4, 0}}, 0},  // no length
  };
  for (const auto& c : cases)
    EXPECT_EQ(kv_perpendicular(&c.l1, &c.l2), c.perpendicular)
        << c.l1.end.x << "," << c.l1.end.y << " " << c.l2.end.x << "," << c.l2.end.y;
}

}  // namespace
