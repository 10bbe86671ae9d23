// Entities converted to kernel geometry in world coordinates, and the length
// of a polyline's outline.

#include "database/kvconvert.h"
#include "database/conversion/tests/polyline_builders.h"
#include "kernel/kvpolygon.h"
#include "kernel/kvsolid.h"
#include "kernel/support/list_walk.h"

#include <memory>
#include <vector>

namespace {

// Each test builds an entity in memory, passes it to kv_convert_entity_to_cad and casts the
// untyped result to the record that its entity type calls for. Point lists are taken over by
// pointsOf, whose deleter also checks that purging returns 0, and are copied out by planar or
// spatial, which check the datatype of the items. Single records are purged by hand with the
// function for their type, and surfaces through SurfaceDeleter. Converting leaves the entity
// usable, so some tests change its extrusion, flags or counts and convert or measure it again.
struct CheckedPolygonDeleter {
  void operator()(list_hdr* list) const { EXPECT_EQ(kv_purge_polygon(list), 0); }
};
using CheckedPointList = std::unique_ptr<list_hdr, CheckedPolygonDeleter>;

// unique_ptr does not call its deleter for a null pointer, so a conversion that yields nothing
// needs no special case when the scope ends.
struct SurfaceDeleter {
  void operator()(surface* s) const { kv_purge_surface(s); }
};

// The cast is right only for entities that convert to a point list: solids, 3D faces and polylines
// other than meshes. The caller owns the list, which is separate from the entity.
CheckedPointList pointsOf(const entity* e) {
  return CheckedPointList(static_cast<list_hdr*>(kv_convert_entity_to_cad(e)));
}

// x and y of every poly_2d item; the list must hold nothing else.
std::vector<pnt_2d> planar(const list_hdr* list) {
  std::vector<pnt_2d> points;
  for (const list_item* item : vorn::items(list)) {
    // A fatal ASSERT needs a function that returns void, so a wrong datatype is reported here and
    // the loop goes on.
    EXPECT_EQ(item->datatype, LL_POLY_2D);
    const auto* p = static_cast<const poly_2d*>(item->data);
    // Planar points are all numbered 0, unlike the corners of a quadrilateral, which count up from
    // 0.
    EXPECT_EQ(p->seqnr, 0);
    points.push_back({p->x, p->y});
  }
  return points;
}

// Copies whole poly_3d records, so that tests can check seqnr and z as well as the position. The
// copies do not depend on the list staying alive.
std::vector<poly_3d> spatial(const list_hdr* list) {
  std::vector<poly_3d> points;
  for (const list_item* item : vorn::items(list)) {
    EXPECT_EQ(item->datatype, LL_POLY_3D);
    points.push_back(*static_cast<const poly_3d*>(item->data));
  }
  return points;
}

// Arc points and mapped points come from floating-point arithmetic, so they are compared within
// 1e-9 and not for equality.
void expectAt(const pnt_2d& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

// The record must be of the structure that belongs to type, since the template accepts any
// pointer. Once attached it is left to the entity, and no test purges it separately.
template <class Record>
EntityPtr entityWith(int32_t type, Record* record) {
  EntityPtr e(kv_create_entity());
  kv_set_entity_geometry(e.get(), type, record);
  return e;
}

TEST(EntityConversion, PointsLinesAndEllipsesBecomeKernelRecords) {
  line_ent* line = kv_create_line_ent();
  *line = {{1, 2, 3}, {4, 5, 6}};
  EntityPtr line_entity = entityWith(ENTITY_LINE, line);
  auto* segment = static_cast<line_3d*>(kv_convert_entity_to_cad(line_entity.get()));
  ASSERT_NE(segment, nullptr);
  EXPECT_EQ(segment->start.z, 3.0);
  EXPECT_EQ(segment->end.x, 4.0);
  // The converted record is an allocation of its own and is purged apart from the entity it came
  // from.
  kv_purge_line_3d(segment);

  pnt_ent* point = kv_create_pnt_ent();
  point->pnt = {7, 8, 9};
  EntityPtr point_entity = entityWith(ENTITY_POINT, point);
  auto* p = static_cast<pnt_3d*>(kv_convert_entity_to_cad(point_entity.get()));
  EXPECT_EQ(p->z, 9.0);
  kv_purge_pnt_3d(p);

  ellipse_ent* ellipse = kv_create_ellipse_ent();
  *ellipse = {{1, 2, 3}, {3, 4, 0}, 0.5, 0.0, 1.0};
  EntityPtr ellipse_entity = entityWith(ENTITY_ELLIPSE, ellipse);
  auto* conic = static_cast<ellipse_2d*>(kv_convert_entity_to_cad(ellipse_entity.get()));
  EXPECT_EQ(conic->cx, 1.0);
  EXPECT_EQ(conic->cy, 2.0);
  // The major axis is stored as a vector and becomes a length: (3, 4, 0) gives 5, and the ratio
  // 0.5 makes the minor length 2.5.
  EXPECT_DOUBLE_EQ(conic->major, 5.0);
  EXPECT_DOUBLE_EQ(conic->minor, 2.5);
  kv_purge_ellipse_2d(conic);

  // No result is a null pointer, whether the entity has no type yet, has a type without a kernel
  // counterpart here, such as ENTITY_3DLINE, or is itself null.
  EntityPtr untyped(kv_create_entity());
  EXPECT_EQ(kv_convert_entity_to_cad(untyped.get()), nullptr);
  EntityPtr line3d = entityWith(ENTITY_3DLINE, kv_create_3dline_ent());
  EXPECT_EQ(kv_convert_entity_to_cad(line3d.get()), nullptr);
  EXPECT_EQ(kv_convert_entity_to_cad(nullptr), nullptr);
}

TEST(EntityConversion, QuadrilateralsRunRoundTheirOutline) {
  const pnt_3d a{0, 0, 1}, b{1, 0, 1}, c{1, 1, 1}, d{0, 1, 1};
  solid_ent* solid = kv_create_solid_ent();
  kv_set_solid_ent(&a, &b, &c, &d, solid);
  EntityPtr solid_entity = entityWith(ENTITY_SOLID, solid);
  CheckedPointList outline = pointsOf(solid_entity.get());
  const std::vector<poly_3d> corners = spatial(outline.get());
  ASSERT_EQ(corners.size(), 4u);
  // A SOLID stores its corners in zigzag order, so the outline runs a, b, d, c: index 2 is d at
  // (0, 1) and index 3 is c at (1, 1).
  EXPECT_EQ(corners[2].x, 0.0);
  EXPECT_EQ(corners[2].y, 1.0);
  EXPECT_EQ(corners[3].x, 1.0);
  // The number follows the place in the outline, not the stored order: c was given third but is
  // numbered 3, counting from 0.
  EXPECT_EQ(corners[3].seqnr, 3);
  EXPECT_EQ(corners[3].z, 1.0);

  face_3d_ent* face = kv_create_3dface_ent();
  kv_set_3dface_ent(&a, &b, &c, &d, 0, face);
  EntityPtr face_entity = entityWith(ENTITY_3DFACE, face);
  // A 3DFACE lies in world coordinates whatever its extrusion.
  face_entity->coordsys = {1, 0, 0};
  CheckedPointList face_outline = pointsOf(face_entity.get());
  const std::vector<poly_3d> face_corners = spatial(face_outline.get());
  // A 3DFACE is already stored in outline order, so index 2 is c here where the solid had d.
  EXPECT_EQ(face_corners[2].x, 1.0);
  EXPECT_EQ(face_corners[2].y, 1.0);
  // This is the check that shows the extrusion was ignored: mapped by (1, 0, 0), b would go from
  // (1, 0, 1) to (1, 1, 0) and its z would be 0. Corner c maps onto itself and could not show it.
  EXPECT_EQ(face_corners[1].z, 1.0);
}

TEST(EntityConversion, CirclesAndArcsMapTheirCentreOnly) {
  circle_ent* circle = kv_create_circle_ent();
  *circle = {{1, 2, 3}, 4.0};
  EntityPtr circle_entity = entityWith(ENTITY_CIRCLE, circle);
  circle_entity->coordsys = {0, 0, -1};
  auto* flipped = static_cast<circle_2d*>(kv_convert_entity_to_cad(circle_entity.get()));
  // Under a straight-down extrusion the centre is expected to stay at (1, 2), although the
  // arbitrary-axis rule turns the X axis round for that direction.
  EXPECT_EQ(flipped->cx, 1.0);
  EXPECT_EQ(flipped->cy, 2.0);
  kv_purge_circle_2d(flipped);

  // Extrusion (1, 0, 0) carries (x, y, z) to (z, x, y).
  circle_entity->coordsys = {1, 0, 0};
  auto* mapped = static_cast<circle_2d*>(kv_convert_entity_to_cad(circle_entity.get()));
  // The centre (1, 2, 3) goes to (3, 1, 2); the kernel circle is flat, so only 3 and 1 remain. The
  // radius is passed on unchanged.
  EXPECT_NEAR(mapped->cx, 3.0, 1e-9);
  EXPECT_NEAR(mapped->cy, 1.0, 1e-9);
  EXPECT_EQ(mapped->radius, 4.0);
  kv_purge_circle_2d(mapped);

  arc_ent* arc = kv_create_arc_ent();
  *arc = {{1, 2, 3}, 2.0, 30.0, 60.0};
  EntityPtr arc_entity = entityWith(ENTITY_ARC, arc);
  auto* kernel_arc = static_cast<arc_2d*>(kv_convert_entity_to_cad(arc_entity.get()));
  // Unit 1 goes with angles in degrees, which is why 30 and 60 arrive as they were stored.
  EXPECT_EQ(kernel_arc->angle_unit, 1);
  EXPECT_EQ(kernel_arc->start_angle, 30.0);
  EXPECT_EQ(kernel_arc->end_angle, 60.0);
  EXPECT_EQ(kernel_arc->cx, 1.0);
  kv_purge_arc_2d(kernel_arc);
}

TEST(PolylineConversion, ClosedOutlineRepeatsItsFirstPoint) {
  // The array behind an initializer list declared with auto lives as long as the variable, so the
  // same corners can serve both the closed and the open outline.
  const auto square = {VertexSpec{0, 0, 0, 0}, VertexSpec{10, 0, 0, 0}, VertexSpec{10, 10, 0, 0},
                       VertexSpec{0, 10, 0, 0}};
  EntityPtr closed(polylineOf(POLYLINE_CLOSED, square));
  CheckedPointList ring = pointsOf(closed.get());
  const std::vector<pnt_2d> points = planar(ring.get());
  ASSERT_EQ(points.size(), 5u);
  expectAt(points[2], 10, 10);
  expectAt(points[4], 0, 0);
  // The vertex list carries a cursor in current, and after the conversion it must stand on the
  // head again.
  EXPECT_EQ(outlineOf(closed.get())->vertices->current, outlineOf(closed.get())->vertices->head);

  EntityPtr open(polylineOf(0, square));
  CheckedPointList path = pointsOf(open.get());
  EXPECT_EQ(planar(path.get()).size(), 4u);

  // With no vertices there is no first point to repeat, and the result is null instead of an empty
  // list.
  EntityPtr empty(emptyPolyline(POLYLINE_CLOSED));
  EXPECT_EQ(kv_convert_entity_to_cad(empty.get()), nullptr);
}

// Bulge 1 is a half circle: 24 segments of 7.5 degrees. A positive bulge turns
// counter-clockwise from the first vertex, so the arc from (0,0) to (10,0)
// dips below the chord; a negative one rises above it.
TEST(PolylineConversion, BulgesExpandIntoArcPointsFromVertexToVertex) {
  for (const double bulge : {1.0, -1.0}) {
    SCOPED_TRACE(bulge);
    EntityPtr arc(polylineOf(0, {{0, 0, 0, bulge}, {10, 0, 0, 0}}));
    CheckedPointList path = pointsOf(arc.get());
    const std::vector<pnt_2d> points = planar(path.get());
    // An arc of 24 segments gives 25 points including both ends, and the second vertex then adds
    // its own, 26 in all. That is why points 24 and 25 coincide at (10, 0).
    ASSERT_EQ(points.size(), 26u);
    expectAt(points[0], 0, 0);
    // Point 12 is halfway through the 24 segments, a quarter turn round the centre (5, 0) with
    // radius 5, hence y of -5 or 5.
    expectAt(points[12], 5, bulge > 0 ? -5 : 5);
    expectAt(points[24], 10, 0);
    expectAt(points[25], 10, 0);
  }

  // A bulge is the tangent of a quarter of the arc's angle, so 0.05 is about 11.5 degrees. That
  // holds one whole step of 7.5 degrees: two arc points and the end vertex make 3.
  EntityPtr shallow(polylineOf(0, {{0, 0, 0, 0.05}, {10, 0, 0, 0}}));
  CheckedPointList path = pointsOf(shallow.get());
  EXPECT_EQ(planar(path.get()).size(), 3u);
}

// The closing segment of a closed outline may be an arc; an open outline
// ignores the bulge of its last vertex, and vertices at one place have no arc.
TEST(PolylineConversion, LastVertexBulgeCountsOnlyWhenClosed) {
  const auto arc_back = {VertexSpec{0, 0, 0, 0}, VertexSpec{10, 0, 0, 1}};
  EntityPtr closed(polylineOf(POLYLINE_CLOSED, arc_back));
  CheckedPointList ring = pointsOf(closed.get());
  const std::vector<pnt_2d> points = planar(ring.get());
  // The straight first segment gives 1 point, the arc back gives 25 and the repeated first point 1
  // more, 27 in all. The arc's middle is therefore at 1 + 12 = 13, above the chord because it runs
  // from (10, 0) to (0, 0).
  ASSERT_EQ(points.size(), 27u);
  expectAt(points[13], 5, 5);
  expectAt(points[26], 0, 0);

  EntityPtr open(polylineOf(0, arc_back));
  CheckedPointList path = pointsOf(open.get());
  EXPECT_EQ(planar(path.get()).size(), 2u);

  // The only vertex is also its own successor, so the bulge has no chord to bend over. What
  // remains is the point and its repetition.
  EntityPtr single(polylineOf(POLYLINE_CLOSED, {{3, 4, 0, 1}}));
  CheckedPointList dot = pointsOf(single.get());
  const std::vector<pnt_2d> dots = planar(dot.get());
  ASSERT_EQ(dots.size(), 2u);
  expectAt(dots[0], 3, 4);
}

TEST(PolylineConversion, PlanarOutlinesAreMappedToWorld) {
  EntityPtr upright(polylineOf(0, {{1, 2, 3, 0}, {4, 2, 3, 0}}));
  upright->coordsys = {1, 0, 0};
  CheckedPointList path = pointsOf(upright.get());
  const std::vector<pnt_2d> points = planar(path.get());
  // Extrusion (1, 0, 0) carries (1, 2, 3) to (3, 1, 2) and (4, 2, 3) to (3, 4, 2); the planar list
  // drops the last coordinate.
  expectAt(points[0], 3, 1);
  expectAt(points[1], 3, 4);
}

TEST(PolylineConversion, SpacePolylinesKeepTheirPoints) {
  EntityPtr one(polylineOf(POLYLINE_3D, {{1, 2, 3, 1}}));
  CheckedPointList single = pointsOf(one.get());
  const std::vector<poly_3d> points = spatial(single.get());
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(points[0].z, 3.0);

  // The closing rule holds in space too: two vertices give three points, the last equal to the
  // first, and z is kept.
  EntityPtr closed(polylineOf(POLYLINE_3D | POLYLINE_CLOSED, {{0, 0, 0, 0}, {1, 0, 5, 0}}));
  CheckedPointList ring = pointsOf(closed.get());
  const std::vector<poly_3d> ring_points = spatial(ring.get());
  ASSERT_EQ(ring_points.size(), 3u);
  EXPECT_EQ(ring_points[1].z, 5.0);
  EXPECT_EQ(ring_points[2].x, 0.0);
}

// Vertex lists may hold compact vertex geometries or a point-vertex array;
// each item converts by what it is.
TEST(PolylineConversion, EveryKindOfVertexItemConverts) {
  EntityPtr cloud(emptyPolyline(POLYLINE_POINT_ARRAY | POLYLINE_CLOSED));
  pvertex_ent* array = kv_create_pvertex_ent(3);
  const pnt_3d points[] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  kv_set_pvertex_ent(0, points, 3, array);
  // The array goes into the list directly under its own datatype, not wrapped in an entity, so one
  // list item stands for three points. The closed flag adds a fourth.
  ll_add_list_item(outlineOf(cloud.get())->vertices, LL_TAIL, array, DATATYPE_PVERTEX);
  CheckedPointList ring = pointsOf(cloud.get());
  const std::vector<pnt_2d> ring_points = planar(ring.get());
  ASSERT_EQ(ring_points.size(), 4u);
  expectAt(ring_points[2], 4, 3);
  expectAt(ring_points[3], 0, 0);

  EntityPtr light(emptyPolyline(0));
  entity* arc_vertex = kv_create_entity();
  auto* arc = static_cast<polyarc_geom*>(kv_create_vertex_geom(ENTITY_POLYARC));
  const pnt_3d origin{0, 0, 0};
  // With these angles the arc to the next point is the same half circle that a bulge of 1 gives.
  kv_set_polyarc_geom(&origin, 180.0, 0.0, arc);
  kv_set_entity_geometry(arc_vertex, ENTITY_POLYARC, arc);
  addVertex(light.get(), arc_vertex);
  // This item holds face indices and no position. It adds no point, and the arc before it must
  // reach past it to the next item that has a place.
  entity* index_vertex = kv_create_entity();
  kv_set_entity_geometry(index_vertex, ENTITY_POLYFACE, kv_create_vertex_geom(ENTITY_POLYFACE));
  addVertex(light.get(), index_vertex);
  entity* end_vertex = kv_create_entity();
  auto* end = static_cast<pnt_vertex_geom*>(kv_create_vertex_geom(ENTITY_PNT_VERTEX));
  const pnt_3d far{10, 0, 0};
  kv_set_pnt_vertex_geom(0, &far, end);
  kv_set_entity_geometry(end_vertex, ENTITY_PNT_VERTEX, end);
  addVertex(light.get(), end_vertex);
  CheckedPointList path = pointsOf(light.get());
  const std::vector<pnt_2d> arc_points = planar(path.get());
  // 25 arc points and the end vertex, as for a bulge; the index item between them leaves the count
  // alone.
  ASSERT_EQ(arc_points.size(), 26u);
  expectAt(arc_points[12], 5, -5);
}

TEST(PolylineConversion, MeshesBecomeSurfacesOfTheirVertices) {
  EntityPtr mesh(emptyPolyline(POLYLINE_MESH));
  outlineOf(mesh.get())->m_count = 2;
  outlineOf(mesh.get())->n_count = 2;
  // z is given the same value as x, so the z of the last converted vertex also shows that the
  // order was kept.
  for (double x : {0.0, 1.0, 2.0, 3.0}) addVertex(mesh.get(), vertexEntity({x, 0, x, 0}, 64));
  std::unique_ptr<surface, SurfaceDeleter> grid(
      static_cast<surface*>(kv_convert_entity_to_cad(mesh.get())));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->surf_type, 311);
  EXPECT_EQ(grid->count_v, 2);
  EXPECT_EQ(grid->count_u, 2);
  const std::vector<poly_3d> vertices = spatial(grid->vertices);
  ASSERT_EQ(vertices.size(), 4u);
  EXPECT_EQ(vertices[3].z, 3.0);

  // Counts that promise more vertices than the mesh has take those it has.
  outlineOf(mesh.get())->m_count = 300;
  outlineOf(mesh.get())->n_count = 300;
  std::unique_ptr<surface, SurfaceDeleter> short_grid(
      static_cast<surface*>(kv_convert_entity_to_cad(mesh.get())));
  // 300 by 300 would ask for 90000 vertices; the walk has to stop at the end of the list, after 4.
  EXPECT_EQ(ll_get_list_count(short_grid->vertices), 4);
}

// A polyface mesh counts its vertices in M and its faces in N; its faces are
// read from the face records, 1-based and negative before an invisible edge.
TEST(PolylineConversion, PolyfaceMeshesKeepVerticesAndFaces) {
  EntityPtr polyface(emptyPolyline(POLYLINE_POLYFACE));
  outlineOf(polyface.get())->m_count = 4;
  outlineOf(polyface.get())->n_count = 2;
  const VertexSpec corners[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {0, 1, 0, 0}};
  // Corners carry flags 192 and the face record below 128, though both kinds lie in the same
  // vertex list.
  for (const VertexSpec& corner : corners) addVertex(polyface.get(), vertexEntity(corner, 192));
  entity* first_face = vertexEntity({0, 0, 0, 0}, 128);
  auto* first = static_cast<vertex_ent*>(first_face->geometry);
  first->index1 = 1;
  first->index2 = 2;
  first->index3 = 3;
  addVertex(polyface.get(), first_face);
  // The second face uses the compact geometry instead of a vertex_ent, so both forms of face
  // record are read in one mesh.
  entity* second_face = kv_create_entity();
  auto* second = static_cast<polyface_geom*>(kv_create_vertex_geom(ENTITY_POLYFACE));
  // The 0 in fourth place makes this a triangle, and the minus hides the edge that starts at
  // vertex 1.
  kv_set_polyface_geom(-1, 3, 4, 0, second);
  kv_set_entity_geometry(second_face, ENTITY_POLYFACE, second);
  addVertex(polyface.get(), second_face);

  std::unique_ptr<surface, SurfaceDeleter> mesh(
      static_cast<surface*>(kv_convert_entity_to_cad(polyface.get())));
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->count_v, 4);
  EXPECT_EQ(mesh->count_u, 2);
  const std::vector<poly_3d> vertices = spatial(mesh->vertices);
  // The list has six items, but the two face records must not turn up among the vertices.
  ASSERT_EQ(vertices.size(), 4u);
  EXPECT_EQ(vertices[2].seqnr, 2);
  EXPECT_EQ(vertices[2].y, 1.0);
  ASSERT_EQ(ll_get_list_count(mesh->faces), 2);
  const auto* face = static_cast<const polyface_3d*>(mesh->faces->tail->data);
  EXPECT_EQ(mesh->faces->tail->datatype, LL_POLYFACE_3D);
  EXPECT_EQ(face->vertex_count, 3);
  // Kernel indices start at 0 and carry no sign: -1, 3, 4 becomes 0, 2, 3, and the sign moves to
  // edge_flag, where 1 means invisible.
  EXPECT_EQ(face->vertex_index[0], 0);
  EXPECT_EQ(face->vertex_index[2], 3);
  EXPECT_EQ(face->edge_flag[0], 1);
  EXPECT_EQ(face->edge_flag[1], 0);
}

TEST(PolylineConversion, LengthMeasuresTheOutline) {
  EntityPtr path(polylineOf(0, {{0, 0, 0, 0}, {3, 0, 0, 0}, {3, 4, 0, 0}}));
  EXPECT_DOUBLE_EQ(kv_get_polyline_length(path.get()), 7.0);
  outlineOf(path.get())->flags = POLYLINE_CLOSED;
  // Closing the path adds the way back from (3, 4) to (0, 0), which is 5, to the 3 + 4 already
  // measured.
  EXPECT_DOUBLE_EQ(kv_get_polyline_length(path.get()), 12.0);
  // Assigning replaces the closed flag as well. A mesh has no outline to measure, so its length is
  // 0 although the vertices are unchanged.
  outlineOf(path.get())->flags = POLYLINE_MESH;
  EXPECT_EQ(kv_get_polyline_length(path.get()), 0.0);

  EntityPtr space(polylineOf(POLYLINE_3D, {{0, 0, 0, 0}, {0, 0, 2, 0}}));
  EXPECT_DOUBLE_EQ(kv_get_polyline_length(space.get()), 2.0);

  line_ent* line = kv_create_line_ent();
  *line = {{0, 0, 0}, {5, 0, 0}};
  EntityPtr not_a_polyline = entityWith(ENTITY_LINE, line);
  // Another entity type or a null entity measures 0; there is no separate error value.
  EXPECT_EQ(kv_get_polyline_length(not_a_polyline.get()), 0.0);
  EXPECT_EQ(kv_get_polyline_length(nullptr), 0.0);
}

}  // namespace
