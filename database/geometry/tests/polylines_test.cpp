// Polylines and their vertices: construction, the field accessors that adjust
// what they store, segment widths, compact vertex geometries and appending
// vertices from point lists.

#include "database/kventtypes.h"
#include "database/tests/database_fixture.h"
#include "kernel/kvpolygon.h"

#include <cmath>
#include <numbers>

namespace {

// Exercises polylines at two levels. The fixture tests build entities on a database whose header
// holds known defaults, then look for those defaults in the records; the plain tests work on bare
// records made and purged by hand. Two helpers reach through an entity to its polyline record and
// through the vertex list to a vertex record, and both cast without checking the kind. Sentinel
// values placed in output variables show whether a call wrote to them.
polyline_ent* outlineOf(const entity* e) { return static_cast<polyline_ent*>(e->geometry); }

// Follows the next links from the head, so the index must be below the number of items. The item
// must hold an entity whose geometry is a vertex_ent; other vertex kinds cannot be read this way.
const vertex_ent& vertexAt(const polyline_ent* polyline, int index) {
  const list_item* item = polyline->vertices->head;
  while (index-- > 0) item = item->next;
  return *static_cast<const vertex_ent*>(static_cast<const entity*>(item->data)->geometry);
}

class PolylineTest : public DatabaseTest {
 protected:
  // The base fixture is set up before its database is used. The header values are in place before
  // a test body runs, because construction reads them at that moment and later changes would not
  // reach finished entities.
  void SetUp() override {
    DatabaseTest::SetUp();
    header& h = *db->header;
    h.plinewid = 0.25;
    h.elevation = 3.0;
    h.penshape = 1;
    h.joinstyle = 2;
    h.pencap = 1;
    h.linecap = 3;
    h.miterlimit = 15.0;
  }
};

TEST_F(PolylineTest, ConstructionClosesARingAndTakesTheDrawingsDefaults) {
  // The fifth point repeats the first. That makes the ring closed although the caller passes flags
  // of 0, and the repeated point is still kept as a vertex, so the count below is 5.
  const pnt_3d square[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}};
  EntityPtr ring(kv_construct_polyline(db, 0, square, 5));
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->entity_type, ENTITY_POLYLINE);
  const polyline_ent* outline = outlineOf(ring.get());
  EXPECT_EQ(outline->flags, POLYLINE_CLOSED);
  EXPECT_EQ(outline->vertices_follow, 1);
  // The points lie at z = 0, so the 3.0 can only come from the header's elevation.
  EXPECT_EQ(outline->elevation.z, 3.0);
  EXPECT_EQ(outline->start_width, 0.25);
  EXPECT_EQ(outline->penshape, 1);
  EXPECT_EQ(outline->joinstyle, 2);
  EXPECT_EQ(outline->linecap, 3);
  EXPECT_EQ(outline->miterlimit, 15.0);
  ASSERT_EQ(kv_get_polyline_vcnt(outline), 5);
  EXPECT_EQ(vertexAt(outline, 2).pnt.x, 10.0);
  // The default width goes into each vertex as well as into the polyline record.
  EXPECT_EQ(vertexAt(outline, 2).start_width, 0.25);
  EXPECT_EQ(vertexAt(outline, 2).end_width, 0.25);
  EXPECT_EQ(outline->vertices->head->datatype, ENTITY_VERTEX);

  // Only the first four points are used, so the last differs from the first and no closed flag
  // joins the given 128.
  EntityPtr open(kv_construct_polyline(db, 128, square, 4));
  EXPECT_EQ(outlineOf(open.get())->flags, 128);
  EXPECT_EQ(kv_construct_polyline(nullptr, 0, square, 4), nullptr);
}

TEST_F(PolylineTest, PointPolylineOwnsOnePointArray) {
  const pnt_3d points[] = {{1, 1, 0}, {2, 1, 0}, {1, 1, 0}};
  EntityPtr cloud(kv_construct_pvertex(db, 7, points, 3));
  ASSERT_NE(cloud, nullptr);
  const polyline_ent* outline = outlineOf(cloud.get());
  // The caller's 7 is kept, and the flags for a point array and for closing are added to it.
  EXPECT_EQ(outline->flags, POLYLINE_POINT_ARRAY | POLYLINE_CLOSED | 7);
  EXPECT_EQ(outline->penshape, 0);
  // The three points sit together in one array record, so the vertex list has a single item, and
  // that item's data is a pvertex_ent instead of an entity.
  ASSERT_EQ(kv_get_polyline_vcnt(outline), 1);
  EXPECT_EQ(outline->vertices->head->datatype, DATATYPE_PVERTEX);
  int32_t flags = 0;
  pnt_3d first{};
  // The return value is the number of points. The flags read back are the bare 7, without the bits
  // added to the polyline record.
  EXPECT_EQ(
      kv_get_pvertex_ent(&flags, &first, static_cast<pvertex_ent*>(outline->vertices->head->data)),
      3);
  EXPECT_EQ(flags, 7);
  EXPECT_EQ(first.x, 1.0);
}

TEST(PolylineFields, MiterLimitLosesWholeRightAngles) {
  struct Case {
    double given;
    double stored;
  };
  // Whole multiples of 90 are taken off: 200 - 2 * 90 leaves 20, and 90 leaves 0. Values just
  // below 90 and negative values are stored unchanged.
  const Case cases[] = {
      {200.0, 20.0}, {90.0, 0.0}, {89.99999, 89.99999}, {-5.0, -5.0}, {45.0, 45.0}};
  polyline_ent* outline = kv_create_polyline_ent();
  double previous = 0.0;
  for (const Case& c : cases) {
    // The setter returns the value stored before, not the one passed before. After 200 the next
    // call therefore returns 20.
    EXPECT_EQ(kv_set_polyline_miterlimit(outline, c.given), previous) << c.given;
    EXPECT_DOUBLE_EQ(kv_get_polyline_miterlimit(outline), c.stored) << c.given;
    previous = kv_get_polyline_miterlimit(outline);
  }
  EXPECT_EQ(kv_set_polyline_miterlimit(nullptr, 5.0), 0.0);
  kv_purge_polyline_ent(outline);
}

TEST(PolylineFields, AccessorsReturnPreviousValuesAndSpareNullRecords) {
  polyline_ent* outline = kv_create_polyline_ent();
  EXPECT_EQ(outline->vertices, nullptr);
  EXPECT_EQ(kv_get_polyline_vcnt(outline), 0);
  EXPECT_EQ(kv_set_polyline_flags(outline, 1), 0);
  EXPECT_EQ(kv_set_polyline_flags(outline, 9), 1);
  // The flags are 9 at this point, which passes the test for a 3D polyline and fails the one for a
  // mesh.
  EXPECT_EQ(kv_check_polyline_type(outline, POLYLINE_3D), 1);
  EXPECT_EQ(kv_check_polyline_type(outline, POLYLINE_MESH), 0);
  EXPECT_EQ(kv_set_polyline_pencap(outline, 4), 0);
  EXPECT_EQ(kv_get_polyline_pencap(outline), 4);
  const pnt_3d raised{0, 0, 7};
  EXPECT_EQ(kv_set_polyline_elevation(outline, &raised).z, 0.0);
  EXPECT_EQ(kv_get_polyline_elevation(outline).z, 7.0);
  kv_set_polyline_width(outline, 1.5, 2.5);
  double start = 0, end = 0;
  kv_get_polyline_width(outline, &start, &end);
  EXPECT_EQ(start, 1.5);
  EXPECT_EQ(end, 2.5);
  // This setter returns 1 for success instead of a previous value; a null record gives 0, as
  // checked below.
  EXPECT_EQ(kv_set_polyline_surface(outline, 3, 4, 5, 6, 8), 1);
  int32_t m, n, md, nd, type;
  EXPECT_EQ(kv_get_polyline_surface(outline, &m, &n, &md, &nd, &type), 1);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(type, 8);

  // Each call on a null record has to return normally, with a zero or null result where it has
  // one.
  kv_set_polyline_width(nullptr, 1.0, 1.0);
  EXPECT_EQ(kv_set_polyline_flags(nullptr, 1), 0);
  EXPECT_EQ(kv_get_polyline_elevation(nullptr).z, 0.0);
  EXPECT_EQ(kv_set_polyline_surface(nullptr, 1, 1, 1, 1, 1), 0);
  EXPECT_EQ(kv_get_polyline_vertices(nullptr), nullptr);
  kv_purge_polyline_ent(outline);
}

TEST(PolylineFields, WholeRecordSetterAdoptsTheCallersNodes) {
  // The list header is a local variable, but its node and entity are allocated. After the setter
  // the record's list starts at that same node.
  list_hdr local{};
  ll_add_list_item(&local, LL_TAIL, kv_create_entity(), ENTITY_VERTEX);
  polyline_ent* outline = kv_create_polyline_ent();
  const pnt_3d elevation{0, 0, 2};
  kv_set_polyline_ent(1, &elevation, 1, 0.5, 0.5, 0, 0, 0, 0, 0, &local, outline);
  ASSERT_NE(outline->vertices, nullptr);
  EXPECT_EQ(outline->vertices->head, local.head);
  EXPECT_EQ(outline->vertices->count, 1);

  int32_t follow, flags, m, n, md, nd, type;
  pnt_3d got;
  double sw, ew;
  // The getter fills this header with the record's own nodes, not copies. Both view and local
  // point into the polyline's list, so only the polyline is purged at the end.
  list_hdr view{};
  kv_get_polyline_ent(&follow, &got, &flags, &sw, &ew, &m, &n, &md, &nd, &type, &view, outline);
  EXPECT_EQ(got.z, 2.0);
  EXPECT_EQ(view.head, local.head);
  kv_purge_polyline_ent(outline);
}

// Vertex i of n widths lands on vertex i modulo the count; later ones win.
TEST(PolylineFields, VertexWidthsWrapAroundTheList) {
  polyline_ent* outline = kv_create_polyline_ent();
  // A new polyline record has no list at all, so one is made before vertices are added.
  outline->vertices = ll_create_list();
  for (int k = 0; k < 3; ++k) {
    entity* vertex = kv_create_entity();
    kv_set_entity_geometry(vertex, ENTITY_VERTEX, kv_create_vertex_ent());
    ll_add_list_item(outline->vertices, LL_TAIL, vertex, ENTITY_VERTEX);
  }
  // The list's cursor is moved off the head so that the later check can tell whether setting
  // widths disturbs it.
  list_item* current = outline->vertices->head->next;
  outline->vertices->current = current;
  const double starts[] = {1, 2, 3, 4, 5};
  const double ends[] = {10, 20, 30, 40, 50};
  // Steps 0 to 4 reach vertices 0, 1, 2, 0 and 1. Vertex 0 ends with 4 and 40, vertex 1 with 5 and
  // 50, and vertex 2 keeps 3 and 30. The result counts the writes, so it is 5 for three vertices.
  EXPECT_EQ(kv_set_polyline_vwidths(outline, starts, ends, 5), 5);
  EXPECT_EQ(vertexAt(outline, 0).start_width, 4.0);
  EXPECT_EQ(vertexAt(outline, 0).end_width, 40.0);
  EXPECT_EQ(vertexAt(outline, 1).start_width, 5.0);
  EXPECT_EQ(vertexAt(outline, 2).start_width, 3.0);
  EXPECT_EQ(vertexAt(outline, 2).end_width, 30.0);
  EXPECT_EQ(outline->vertices->current, current);
  EXPECT_EQ(kv_set_polyline_vwidths(outline, starts, ends, 0), 0);

  // A polyface index vertex has no widths and is not counted.
  entity* index_vertex = kv_create_entity();
  kv_set_entity_geometry(index_vertex, ENTITY_POLYFACE, kv_create_vertex_geom(ENTITY_POLYFACE));
  ll_add_list_item(outline->vertices, LL_TAIL, index_vertex, ENTITY_POLYFACE);
  // The list now has four items and each takes one step. The index vertex uses up the fourth pair
  // of widths without storing it, so only three writes are counted.
  EXPECT_EQ(kv_set_polyline_vwidths(outline, starts, ends, 4), 3);
  // The -1 values would survive if the getter left its outputs alone; it must set them to zero for
  // a kind without widths.
  double sw = -1, ew = -1;
  kv_get_vertex_widths(index_vertex, &sw, &ew);
  EXPECT_EQ(sw, 0.0);
  EXPECT_EQ(ew, 0.0);
  kv_purge_polyline_ent(outline);
}

TEST(PolylineFields, PolyarcAnglesBecomeBulgesAndBack) {
  struct Case {
    double angle;
    double bulge;
    double read_back;
  };
  // The bulge is the tangent of a quarter of the angle: 180 gives tan 45 degrees = 1. Whole turns
  // are removed first, so 540 is treated as 180 and reads back as 180; without that step its bulge
  // would be -1.
  const Case cases[] = {{180.0, 1.0, 180.0},
                        {-90.0, std::tan(-std::numbers::pi / 8), -90.0},
                        {540.0, 1.0, 180.0},
                        {0.0, 0.0, 0.0}};
  auto* arc = static_cast<polyarc_geom*>(kv_create_vertex_geom(ENTITY_POLYARC));
  const pnt_3d at{1, 2, 3};
  for (const Case& c : cases) {
    EXPECT_EQ(kv_set_polyarc_geom(&at, c.angle, 0.5, arc), 256);
    EXPECT_NEAR(arc->bulge, c.bulge, 1e-9) << c.angle;
    pnt_3d p;
    double angle, tangent;
    EXPECT_EQ(kv_get_polyarc_geom(&p, &angle, &tangent, arc), 256);
    EXPECT_NEAR(angle, c.read_back, 1e-7) << c.angle;
    EXPECT_EQ(p.z, 3.0);
  }
  // A null record is reported as -1, distinct from the 256 returned on success.
  EXPECT_EQ(kv_set_polyarc_geom(&at, 90.0, 0.0, nullptr), -1);
  kv_purge_vertex_geom(arc, ENTITY_POLYARC);

  auto* wide = static_cast<wide_vertex_geom*>(kv_create_vertex_geom(ENTITY_WIDE_VERTEX));
  // The small distinct values make a swapped argument visible: 3 and 4 are the first two integers
  // after the widths, followed by 5.5 and 6.5, then 7 and 8.
  EXPECT_EQ(kv_set_wide_vertex_geom(&at, 1, 2, 3, 4, 5.5, 6.5, 7, 8, -180, 0, wide), 4);
  pnt_3d p;
  double sw, ew, aux3, aux4, angle, tangent;
  int32_t aux1, aux2, aux5, aux6;
  EXPECT_EQ(kv_get_wide_vertex_geom(&p, &sw, &ew, &aux1, &aux2, &aux3, &aux4, &aux5, &aux6, &angle,
                                    &tangent, wide),
            4);
  EXPECT_EQ(aux2, 4);
  EXPECT_EQ(aux4, 6.5);
  EXPECT_EQ(aux6, 8);
  // The sign of a half turn survives, because the bulge is stored as -1 and not as 1.
  EXPECT_NEAR(angle, -180.0, 1e-7);
  kv_purge_vertex_geom(wide, ENTITY_WIDE_VERTEX);
}

TEST_F(PolylineTest, VerticesOfEveryKindAnswerForTheirLocation) {
  const pnt_3d here{1, 2, 0};
  const pnt_3d there{4, 2, 0};
  EntityPtr plain(kv_construct_vertex(db, &here, 0, 0, 0.5, 32, 0, 0, 0, 0, 0));
  EntityPtr arc(kv_construct_polyarc(db, &here, 90.0, 0.0));
  EntityPtr point(kv_construct_pnt_vertex(db, 9, &there));
  EntityPtr face(kv_construct_polyface(db, 1, 2, 3, 0));
  ASSERT_TRUE(plain && arc && point && face);
  EXPECT_EQ(arc->entity_type, ENTITY_POLYARC);
  // The plain vertex and the point vertex return the flags they were built with, while the arc and
  // the polyface vertex have fixed values of their own.
  EXPECT_EQ(kv_get_vertex_flags(plain.get()), 32);
  EXPECT_EQ(kv_get_vertex_flags(arc.get()), 256);
  EXPECT_EQ(kv_get_vertex_flags(point.get()), 9);
  EXPECT_EQ(kv_get_vertex_flags(face.get()), 128);

  pnt_3d out{-1, -1, -1};
  // The returned pointer leads into the entity's own record, so it is valid only as long as the
  // entity is.
  EXPECT_EQ(kv_get_vertex_pnt(point.get(), &out),
            &static_cast<pnt_vertex_geom*>(point->geometry)->pnt);
  EXPECT_EQ(out.x, 4.0);
  out = {-1, -1, -1};
  // A polyface vertex holds indices and no location. The result is null and the output keeps its
  // -1.
  EXPECT_EQ(kv_get_vertex_pnt(face.get(), &out), nullptr);
  EXPECT_EQ(out.x, -1.0);

  // The comparison is by location and works across kinds. A polyface vertex does not even match
  // itself, since it has no location to compare.
  EXPECT_EQ(kv_same_vertex(plain.get(), arc.get()), 1);
  EXPECT_EQ(kv_same_vertex(plain.get(), point.get()), 0);
  EXPECT_EQ(kv_same_vertex(face.get(), face.get()), 0);
  int32_t i1, i2, i3, i4;
  kv_get_polyface_geom(&i1, &i2, &i3, &i4, static_cast<polyface_geom*>(face->geometry));
  EXPECT_EQ(i3, 3);
  EXPECT_EQ(kv_construct_polyarc(nullptr, &here, 90.0, 0.0), nullptr);
}

TEST_F(PolylineTest, PointsOfAnyKindAppendVerticesAtTheCurrentItem) {
  // Colour and layer are set before vertices are appended, because each new vertex takes the
  // settings in force at that time.
  kv_set_sys_color(db, 5);
  kv_set_sys_layer(db, "WALLS");
  list_hdr* points = ll_create_list();
  auto* flat = kv_create_poly_2d();
  *flat = {4, 1.0, 2.0};
  auto* raised = kv_create_pnt_3d();
  *raised = {3.0, 4.0, 5.0};
  ll_add_list_item(points, LL_TAIL, flat, LL_POLY_2D);
  ll_add_list_item(points, LL_TAIL, raised, LL_PNT_3D);
  // A number is a valid list item but not a point, so it stands for the kinds that must be
  // refused.
  ll_add_list_item(points, LL_TAIL, kv_create_rnumber(), LL_RNUMBER);

  polyline_ent* outline = kv_create_polyline_ent();
  outline->vertices = ll_create_list();
  // Each call appends the one point under the list's cursor and returns how many were added. The
  // test moves the cursor itself before every call.
  points->current = points->head;
  EXPECT_EQ(kv_add_pnts_polyline(db, points, outline, 32), 1);
  points->current = points->head->next;
  EXPECT_EQ(kv_add_pnts_polyline(db, points, outline, 32), 1);
  points->current = points->tail;
  EXPECT_EQ(kv_add_pnts_polyline(db, points, outline, 32), 0);
  EXPECT_EQ(outline->vertices_follow, 1);
  ASSERT_EQ(kv_get_polyline_vcnt(outline), 2);
  EXPECT_EQ(vertexAt(outline, 0).pnt.y, 2.0);
  // A 2D point has no height, so its vertex gets z = 0.
  EXPECT_EQ(vertexAt(outline, 0).pnt.z, 0.0);
  EXPECT_EQ(vertexAt(outline, 1).pnt.z, 5.0);
  EXPECT_EQ(vertexAt(outline, 1).flags, 32);
  const auto* vertex = static_cast<entity*>(outline->vertices->tail->data);
  EXPECT_EQ(vertex->color, 5);
  EXPECT_STREQ(vertex->layer, "WALLS");
  EXPECT_EQ(vertex->handle, 0u);

  // An empty list has no current item; it gives 0 just as a null list does.
  list_hdr empty{};
  EXPECT_EQ(kv_add_pnts_polyline(db, &empty, outline, 0), 0);
  EXPECT_EQ(kv_add_pnts_polyline(db, nullptr, outline, 0), 0);
  // The vertices have their own records, so the polyline and the list of points are released
  // separately.
  kv_purge_polyline_ent(outline);
  kv_purge_polygon(points);
}

}  // namespace
