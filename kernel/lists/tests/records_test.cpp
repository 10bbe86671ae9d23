/*
 * Takes the record functions through their life cycle: a create function gives a zeroed record or
 * array, setters and getters move values in and out, and a purge frees it. Tests that need no
 * allocation use a zeroed record on the stack and purge nothing. Values within a call mostly
 * differ, so one put in the wrong field shows. Failed creates are read back from the recorded
 * message boxes, a log that has to be cleared first.
 */
#include "kernel/kvrecord.h"
#include "platform/win/message_box.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

TEST(Records, CreateGivesZeroedRecordsThatAnyPurgeNameFrees) {
  auto* arc = kv_create_arc_2d();
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->radius, 0.0);
  EXPECT_EQ(arc->angle_unit, 0);
  EXPECT_EQ(arc->end_angle, 0.0);
  kv_purge_arc_2d(arc);

  auto* ellipse = kv_create_ellipse_2d();
  ASSERT_NE(ellipse, nullptr);
  EXPECT_EQ(ellipse->major, 0.0);
  EXPECT_EQ(ellipse->minor, 0.0);
  kv_purge_ellipse_2d(ellipse);

  // One routine frees every kind of record, whatever the name it is called by.
  kv_purge_cone(kv_create_vector_3d());
  kv_purge_torus(kv_create_hyperbola_2d());
  kv_purge_curve_stats_2d(kv_create_parabola_2d());
  ll_purge_list_array(reinterpret_cast<list_hdr*>(kv_create_dwg_rec_2d()));
  kv_purge_handle(kv_create_handle());
  kv_purge_triangle(kv_create_triangle());
  kv_purge_poly_3d(nullptr);
  kv_purge_vertexpnt_pntrarray(nullptr);

  // Even a length of 0 allocates one char, and it is zero, so the result reads as an empty string.
  char* text = kv_create_char_array(0);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text[0], '\0');
  kv_purge_char_array(text);
}

TEST(Records, ArraysHoldNPlusOneElementsTheFirstNZero) {
  pnt_2d* points = kv_create_pnt_2d_array(3);
  ASSERT_NE(points, nullptr);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(points[i].x, 0.0);
    EXPECT_EQ(points[i].y, 0.0);
  }
  kv_set_array_pnt_2d(1.5, -2.0, 3, points);  // the extra element is usable
  double x, y, z;
  kv_get_array_pnt_2d(&x, &y, 3, points);
  EXPECT_EQ(x, 1.5);
  EXPECT_EQ(y, -2.0);
  kv_purge_pnt_2d_array(points);

  // With n = 1 the valid indexes are 0 and 1; writing the extra element must leave element 0 at
  // zero.
  pnt_3d* solids = kv_create_pnt_3d_array(1);
  kv_set_array_pnt_3d(1, 2, 3, 1, solids);
  kv_get_array_pnt_3d(&x, &y, &z, 1, solids);
  EXPECT_EQ(z, 3.0);
  EXPECT_EQ(solids[0].z, 0.0);
  kv_purge_pnt_3d_array(solids);

  double* reals = kv_create_rnumber_array(2);
  kv_set_array_rnumber(0.75, 1, reals);
  EXPECT_EQ(kv_get_array_rnumber(1, reals), 0.75);
  EXPECT_EQ(kv_get_array_rnumber(0, reals), 0.0);
  kv_purge_rnumber_array(reals);

  int32_t* integers = kv_create_inumber_array(0);
  kv_set_array_inumber(-9, 0, integers);
  EXPECT_EQ(kv_get_array_inumber(0, integers), -9);
  kv_purge_inumber_array(integers);

  int32_t* handles = kv_create_handle_array(4);
  EXPECT_EQ(handles[3], 0);
  kv_purge_handle_array(handles);
}

TEST(Records, FailedCreateReportsItsOwnNameAndGivesNull) {
  // Boxes recorded earlier would shift the indexes below and break the count of 3.
  win::clearRecordedMessageBoxes();
  // The counts stay negative even with the extra element added: -2 asks for -1 elements, -5 for -4
  // and -3 for -2.
  EXPECT_EQ(kv_create_pnt_2d_array(-2), nullptr);
  EXPECT_EQ(kv_create_handle_array(-5), nullptr);
  EXPECT_EQ(kv_create_char_array(-3), nullptr);
  const auto boxes = win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "Memory Error: kv_create_pnt_2d_array");
  EXPECT_EQ(boxes[1].text, "Memory Error: kv_create_handle_array");
  EXPECT_EQ(boxes[2].text, "Memory Error: kv_create_char_array");
  EXPECT_EQ(boxes[0].caption, "KV-CAD Message");
}

TEST(Records, SharedSettersFillEachRecordInFieldOrder) {
  ile_2d line{};
  kv_set_ile(1, 2, 3, &line);
  EXPECT_EQ(line.a, 1.0);
  EXPECT_EQ(line.c, 3.0);

  circle_2d circle{};
  kv_set_circle(4, 5, 6, &circle);
  EXPECT_EQ(circle.radius, 6.0);
  kv_set_circle_2dvb(7, 8, 9, &circle);
  EXPECT_EQ(circle.cx, 7.0);

  planeeq plane{};
  kv_set_planeeq(1, 0, 0, -2, &plane);
  EXPECT_EQ(plane.d, -2.0);

  triag_2d triangle{};
  kv_set_triag_2d(1, 2, 3, 4, 5, 6, &triangle);
  EXPECT_EQ(triangle.p2.x, 3.0);
  EXPECT_EQ(triangle.p3.y, 6.0);

  // The 32-bit values travel as the bytes of the third or fourth double.
  const std::array<int32_t, 2> codes{7, -1};
  // Two 4-byte codes fill the 8-byte double exactly. Copied as raw bytes, they need not form an
  // ordinary number: on a little-endian machine the -1 in the upper half makes it a NaN, so the
  // value may only be moved, never computed with.
  double packed;
  std::memcpy(&packed, codes.data(), sizeof packed);
  dwg_rec_2d drawing{};
  kv_set_dwgrec_2d(1.5, 2.5, packed, &drawing);
  double value1, value2, value3;
  int32_t code1, code2;
  kv_get_dwgrec_2d(&value1, &value2, &code1, &code2, &drawing);
  EXPECT_EQ(value2, 2.5);
  EXPECT_EQ(code1, 7);
  EXPECT_EQ(code2, -1);
  dwgrec_3d drawing3d{};
  kv_set_dwgrec_3d(1, 2, 3, packed, &drawing3d);
  kv_get_dwgrec_3d(&value1, &value2, &value3, &code1, &code2, &drawing3d);
  EXPECT_EQ(value3, 3.0);
  EXPECT_EQ(code2, -1);
}

TEST(Records, SettersAndGettersThatReorderTheirValues) {
  ple_2d ple{};
  // The arguments run axis by axis, x0, dx, y0, dy, so the second one lands in dx and the third in
  // y0. The getter uses the same order, which makes the round trip read 1, 2, 3, 4.
  kv_set_ple(1, 2, 3, 4, &ple);
  EXPECT_EQ(ple.x0, 1.0);
  EXPECT_EQ(ple.y0, 3.0);
  EXPECT_EQ(ple.dx, 2.0);
  EXPECT_EQ(ple.dy, 4.0);
  double a, b, c, d, e, f;
  kv_get_ple(&a, &b, &c, &d, &ple);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((std::array{a, b, c, d}), (std::array{1.0, 2.0, 3.0, 4.0}));

  ple_3d ple3{};
  kv_set_ples(1, 2, 3, 4, 5, 6, &ple3);
  EXPECT_EQ((std::array{ple3.x0, ple3.y0, ple3.z0, ple3.dx, ple3.dy, ple3.dz}),
            (std::array{1.0, 3.0, 5.0, 2.0, 4.0, 6.0}));
  kv_get_ple_3d(&a, &b, &c, &d, &e, &f, &ple3);
  EXPECT_EQ((std::array{a, b, c, d, e, f}), (std::array{1.0, 2.0, 3.0, 4.0, 5.0, 6.0}));

  vector_3d vector{};
  // The components come first, then angle 0.5 and length 7. The length is stored as given, not
  // worked out from the components, which would give about 3.74.
  kv_set_vector_3d(1, 2, 3, 0.5, 7, &vector);
  EXPECT_EQ((std::array{vector.angle, vector.length, vector.dx, vector.dy, vector.dz}),
            (std::array{0.5, 7.0, 1.0, 2.0, 3.0}));
  kv_get_vector_3d(&a, &b, &c, &d, &e, &vector);
  EXPECT_EQ((std::array{a, b, c, d, e}), (std::array{1.0, 2.0, 3.0, 0.5, 7.0}));

  poly_2d vertex{};
  kv_set_polypnt_2d(1.5, 2.5, 9, &vertex);
  int32_t seqnr;
  kv_get_poly_2dvb(&a, &b, &seqnr, &vertex);
  EXPECT_EQ(seqnr, 9);
  EXPECT_EQ(b, 2.5);
}

TEST(Records, GettersSharedAcrossRecordsReadTheSameSequence) {
  rect_3d box{};
  kv_set_rect_3d(1, 2, 3, 4, 5, 6, &box);
  double v[6];
  // The cast works only while both records keep their six values at the same offsets.
  kv_get_triangle(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], reinterpret_cast<triangle*>(&box));
  EXPECT_EQ(v[5], 6.0);
  kv_get_rect_3d(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &box);
  EXPECT_EQ(v[3], 4.0);

  line_2d segment{};
  kv_set_line_2dvb(1, 2, 3, 4, &segment);
  EXPECT_EQ(segment.end.x, 3.0);
  kv_get_line_2d(&v[0], &v[1], &v[2], &v[3], &segment);
  EXPECT_EQ(v[1], 2.0);
  EXPECT_EQ(v[3], 4.0);

  circle_2d circle{1, 2, 3};
  kv_get_circle_2d(&v[0], &v[1], &v[2], &circle);
  EXPECT_EQ(v[2], 3.0);
}

TEST(Records, EllipseKeepsTheLargerSemiAxisAsMajor) {
  struct Case {
    double p, q, major, minor;
  };
  // In the third case q is larger by 1e-7, which the comparison takes as equal, so the axes stay
  // in the order given.
  const Case cases[] = {{2, 5, 5, 2}, {5, 2, 5, 2}, {5, 5.0000001, 5, 5.0000001}};
  for (const auto& c : cases) {
    ellipse_2d ellipse{};
    kv_set_ellipse_2d(1, 2, c.p, c.q, &ellipse);
    EXPECT_EQ(ellipse.major, c.major) << c.p << " " << c.q;
    EXPECT_EQ(ellipse.minor, c.minor) << c.p << " " << c.q;
  }

  ellipse_2d stored{3, 4, 2, 5, {8, 9}};  // a minor axis stored larger
  double cx, cy, major, minor;
  kv_get_ellipse_2d(&cx, &cy, &major, &minor, &stored);
  EXPECT_EQ(major, 5.0);
  EXPECT_EQ(minor, 2.0);
  // Larger than the major axis 2 by 1e-7 only, so the getter does not swap, unlike with 5 above.
  stored.minor = 2.0000001;
  kv_get_ellipse_2d(&cx, &cy, &major, &minor, &stored);
  EXPECT_EQ(major, 2.0);
  EXPECT_EQ(stored.extra[1], 9.0);  // carried, never touched
}

TEST(Records, ArcSetterAcceptsANullRecord) {
  // Passes by returning at all; there is no record to inspect.
  kv_set_arc_2d(1, 2, 3, 1, 0, 90, nullptr);
  arc_2d arc{};
  kv_set_arc_2dvb(1, 2, 3, 1, 10, 90, &arc);
  double cx, cy, radius, start, end;
  int32_t unit;
  kv_get_arc_2d(&cx, &cy, &radius, &unit, &start, &end, &arc);
  EXPECT_EQ(unit, 1);
  EXPECT_EQ(start, 10.0);
  EXPECT_EQ(end, 90.0);
}

}  // namespace
