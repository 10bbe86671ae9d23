// The simple geometric records: construction on the drawing's settings, and
// their getters and setters, shared ones included.

#include "database/kventtypes.h"
#include "database/tests/database_fixture.h"

#include <cmath>
#include <numbers>

namespace {

// Checks the simple records from both sides: entities built by the constructors are read back
// through the getters or directly, and bare records go through setter and getter pairs. The
// corners, directions and ratios that constructors derive are compared with values worked out by
// hand. The helper here casts an entity's geometry to the record type named by the test, with no
// check that the two match, so the test has to name the right one.
template <class Record>
const Record& recordOf(const EntityPtr& e) {
  return *static_cast<const Record*>(e->geometry);
}

// Corners and directions pass through rotations and square roots, so they are compared with a
// tolerance and not for equality.
void expectPoint(const pnt_3d& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, z, 1e-9);
}

// The four points are the corners of a unit square in outline order. Their differing coordinates
// make an exchange of corners visible.
class SimpleEntityTest : public DatabaseTest {
 protected:
  const pnt_3d a{0, 0, 0};
  const pnt_3d b{1, 0, 0};
  const pnt_3d c{1, 1, 0};
  const pnt_3d d{0, 1, 0};
};

TEST_F(SimpleEntityTest, ConstructionTakesTheDrawingsLayerAndColour) {
  // The settings must come before the construction, which copies them into the new entity.
  kv_set_sys_layer(db, "LOT");
  kv_set_sys_color(db, 3);
  const pnt_3d at{1, 2, 3};
  EntityPtr point(kv_construct_pnt(db, &at, 4));
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->entity_type, ENTITY_POINT);
  EXPECT_STREQ(point->layer, "LOT");
  EXPECT_EQ(point->color, 3);
  EXPECT_EQ(point->handle, 0u);
  double x, y, z, angle;
  int32_t symbol;
  kv_get_pnt_ent(&x, &y, &z, &angle, &symbol, &recordOf<pnt_ent>(point));
  EXPECT_EQ(z, 3.0);
  EXPECT_EQ(angle, 0.0);
  EXPECT_EQ(symbol, 4);

  // Without a database there are no settings to build on, and the result is null. The trace takes
  // a separate path to it, as it reads the header for its width first.
  EXPECT_EQ(kv_construct_line(nullptr, &a, &b), nullptr);
  EXPECT_EQ(kv_construct_trace(nullptr, &a, &b), nullptr);
}

TEST_F(SimpleEntityTest, SettersAndGettersRoundTrip) {
  EntityPtr line(kv_construct_line(db, &a, &c));
  auto* line_record = static_cast<line_ent*>(line->geometry);
  kv_set_line_ent(1, 2, 3, 4, 5, 6, line_record);
  double v[6];
  kv_get_line_ent(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], line_record);
  EXPECT_EQ(v[2], 3.0);
  EXPECT_EQ(v[5], 6.0);
  // The ARC getter reads a LINE as six doubles in a row.
  kv_get_arc_ent(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                 reinterpret_cast<const arc_ent*>(line_record));
  // The fourth double is the x of the line's end; read as an ARC it is the radius.
  EXPECT_EQ(v[3], 4.0);

  EntityPtr arc(kv_construct_arc(db, &b, 2.0, 30.0, 120.0));
  EXPECT_EQ(recordOf<arc_ent>(arc).end_angle, 120.0);
  // Written through the LINE setter, the values become the centre (0, 0, 1), radius 5 and angles
  // 10 and 20.
  kv_set_arc_ent(0, 0, 1, 5.0, 10.0, 20.0, static_cast<arc_ent*>(arc->geometry));
  EXPECT_EQ(recordOf<arc_ent>(arc).radius, 5.0);
  EXPECT_EQ(recordOf<arc_ent>(arc).start_angle, 10.0);

  EntityPtr circle(kv_construct_circle(db, &c, 4.0));
  EXPECT_EQ(circle->entity_type, ENTITY_CIRCLE);
  double radius;
  kv_get_circle_ent(&v[0], &v[1], &v[2], &radius, &recordOf<circle_ent>(circle));
  EXPECT_EQ(v[1], 1.0);
  EXPECT_EQ(radius, 4.0);

  face_3d_ent* face = kv_create_3dface_ent();
  // The 5 is a ready bit mask here and must come back unchanged.
  kv_set_3dface_ent(&a, &b, &c, &d, 5, face);
  pnt_3d corners[4];
  int32_t edges;
  kv_get_3dface_ent(&corners[0], &corners[1], &corners[2], &corners[3], &edges, face);
  expectPoint(corners[3], 0, 1, 0);
  EXPECT_EQ(edges, 5);
  // This record was created without an entity around it, so it is released by the purge function
  // of its own kind.
  kv_purge_3dface_ent(face);

  // SOLID and TRACE share their corner accessors, which store as given.
  trace_ent* trace = kv_create_trace_ent();
  // The corners go in back to front and must come out in that order, which shows that the setter
  // does not exchange the last two as the SOLID constructor does.
  kv_set_trace_ent(&d, &c, &b, &a, trace);
  kv_get_trace_ent(&corners[0], &corners[1], &corners[2], &corners[3], trace);
  expectPoint(corners[0], 0, 1, 0);
  expectPoint(corners[3], 0, 0, 0);
  kv_purge_trace_ent(trace);

  pnt_ent* point = kv_create_pnt_ent();
  kv_set_pnt_ent(1, 2, 3, 45.0, 7, point);
  double angle;
  int32_t symbol;
  kv_get_pnt_ent(&v[0], &v[1], &v[2], &angle, &symbol, point);
  EXPECT_EQ(v[1], 2.0);
  EXPECT_EQ(angle, 45.0);
  EXPECT_EQ(symbol, 7);
  kv_purge_pnt_ent(point);

  circle_ent* round = kv_create_circle_ent();
  kv_set_circle_ent(4, 5, 6, 2.5, round);
  kv_get_circle_ent(&v[0], &v[1], &v[2], &radius, round);
  EXPECT_EQ(v[2], 6.0);
  EXPECT_EQ(radius, 2.5);
  kv_purge_circle_ent(round);

  ellipse_ent* oval = kv_create_ellipse_ent();
  kv_set_ellipse_ent(&b, &c, 0.25, 1.0, 2.0, oval);
  pnt_3d centre, axis;
  double ratio, start, end;
  kv_get_ellipse_ent(&centre, &axis, &ratio, &start, &end, oval);
  expectPoint(axis, 1, 1, 0);
  EXPECT_EQ(ratio, 0.25);
  EXPECT_EQ(end, 2.0);
  kv_purge_ellipse_ent(oval);

  ray_ent* xline = kv_create_xline_ent();
  kv_set_xline_ent(&c, &b, xline);
  pnt_3d base, direction;
  kv_get_xline_ent(&base, &direction, xline);
  expectPoint(base, 1, 1, 0);
  expectPoint(direction, 1, 0, 0);
  kv_purge_xline_ent(xline);

  // Null records are left alone.
  kv_set_pnt_ent(1, 1, 1, 0, 0, nullptr);
  kv_set_circle_ent(1, 1, 1, 1, nullptr);
  kv_get_circle_ent(&v[0], &v[1], &v[2], &radius, nullptr);
  // The 2.5 is left from the earlier read of the round record; a getter given a null record must
  // not write to its outputs.
  EXPECT_EQ(radius, 2.5);
  kv_purge_line_ent(nullptr);
}

TEST_F(SimpleEntityTest, FaceEdgesAreHiddenOnlyByAnExactOne) {
  const int32_t switches[] = {1, 0, 2, 1};
  EntityPtr face(kv_construct_3dface(db, &a, &b, &c, &d, switches));
  // Switches 0 and 3 are exactly 1, which gives 1 + 8 = 9. The 2 in third place sets no bit.
  EXPECT_EQ(recordOf<face_3d_ent>(face).edge_flags, 9);
  expectPoint(recordOf<face_3d_ent>(face).corner3, 1, 1, 0);
}

TEST_F(SimpleEntityTest, SolidStoresItsOutlineCrosswise) {
  EntityPtr solid(kv_construct_solid(db, &a, &b, &c, &d));
  pnt_3d corners[4];
  kv_get_solid_ent(&corners[0], &corners[1], &corners[2], &corners[3], &recordOf<solid_ent>(solid));
  expectPoint(corners[0], 0, 0, 0);
  expectPoint(corners[1], 1, 0, 0);
  // The third stored corner is the fourth of the outline, and the third of the outline follows it.
  expectPoint(corners[2], 0, 1, 0);
  expectPoint(corners[3], 1, 1, 0);
}

TEST_F(SimpleEntityTest, TraceCornersFollowTheSegment) {
  // kv_construct_trace takes its width from this setting, so the corners lie 1 to each side of the
  // segment.
  kv_set_sys_tracewid(db, 2.0);
  const pnt_3d start{0, 0, 5};
  const pnt_3d end{10, 0, 5};
  EntityPtr trace(kv_construct_trace(db, &start, &end));
  ASSERT_NE(trace, nullptr);
  pnt_3d corners[4];
  kv_get_trace_ent(&corners[0], &corners[1], &corners[2], &corners[3], &recordOf<trace_ent>(trace));
  expectPoint(corners[0], 0, -1, 5);
  expectPoint(corners[1], 10, -1, 5);
  expectPoint(corners[2], 0, 1, 5);
  expectPoint(corners[3], 10, 1, 5);

  // Tapering upwards from (1, 1): the start is 2 wide, the end 4.
  const pnt_3d up{1, 1, 0};
  const pnt_3d top{1, 6, 0};
  // The direction is +y, so the right side is +x. Half of the start width puts the first corner at
  // (1 + 1, 1) and half of the end width puts the second at (1 + 2, 6). The left side mirrors
  // these at x = 0 and x = -1.
  EntityPtr tapered(kv_construct_trace_se(db, &up, &top, 2.0, 4.0));
  const trace_ent& t = recordOf<trace_ent>(tapered);
  expectPoint(t.corner1, 2, 1, 0);
  expectPoint(t.corner2, 3, 6, 0);
  expectPoint(t.corner3, 0, 1, 0);
  expectPoint(t.corner4, -1, 6, 0);
}

TEST_F(SimpleEntityTest, RaysAndLinesPointAlongAUnitDirection) {
  const pnt_3d base{1, 1, 0};
  // The difference from the base is (3, 4, 0) with length 5, hence the direction (0.6, 0.8, 0).
  const pnt_3d through{4, 5, 0};
  EntityPtr ray(kv_construct_ray(db, &base, &through));
  EntityPtr xline(kv_construct_xline(db, &base, &through));
  EXPECT_EQ(xline->entity_type, ENTITY_XLINE);
  pnt_3d got_base, direction;
  kv_get_ray_ent(&got_base, &direction, &recordOf<ray_ent>(ray));
  expectPoint(got_base, 1, 1, 0);
  expectPoint(direction, 0.6, 0.8, 0);
  kv_get_xline_ent(&got_base, &direction, &recordOf<ray_ent>(xline));
  expectPoint(direction, 0.6, 0.8, 0);
}

TEST_F(SimpleEntityTest, EllipseStoresTheRatioAndParametersInRadians) {
  const pnt_3d centre{2, 2, 0};
  const pnt_3d major{4, 0, 0};
  // The minor length 2 over the major length 4 gives the ratio 0.5, and 360 degrees become two pi.
  EntityPtr ellipse(kv_construct_ellipse(db, &centre, &major, 2.0, 0.0, 360.0));
  ASSERT_NE(ellipse, nullptr);
  pnt_3d got_centre, got_major;
  double ratio, start, end;
  kv_get_ellipse_ent(&got_centre, &got_major, &ratio, &start, &end,
                     &recordOf<ellipse_ent>(ellipse));
  expectPoint(got_major, 4, 0, 0);
  EXPECT_DOUBLE_EQ(ratio, 0.5);
  EXPECT_EQ(start, 0.0);
  EXPECT_NEAR(end, 6.2831853072, 1e-10);

  // An axis of zero length would mean dividing by zero for the ratio, so no entity is made.
  const pnt_3d none{0, 0, 0};
  EXPECT_EQ(kv_construct_ellipse(db, &centre, &none, 2.0, 0.0, 360.0), nullptr);
}

}  // namespace
