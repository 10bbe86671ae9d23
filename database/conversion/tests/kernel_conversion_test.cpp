// Kernel geometry converted to POLYLINE records and to entities.

#include "database/kvconvert.h"
#include "database/conversion/tests/polyline_builders.h"
#include "kernel/kvcurve.h"
#include "kernel/kvpolygon.h"
#include "kernel/kvsolid.h"
#include "kernel/support/list_walk.h"

#include <memory>
#include <numbers>
#include <vector>

namespace {

// Kernel point lists, curves, solids and flat records are passed to the converters together with
// the fixture's database, and the polylines or entities they return are checked. The database
// supplies the current colour and elevation, so tests that depend on these set them before
// converting. Inputs stay with the test, which may convert the same one several times and purges
// it itself. Results are held by PolylinePtr when they are bare polyline records and by EntityPtr
// when they are entities, and verticesOf copies their vertices out for checking.
struct PolygonDeleter {
  void operator()(list_hdr* list) const { kv_purge_polygon(list); }
};
using PointList = std::unique_ptr<list_hdr, PolygonDeleter>;

// Builds either flat or spatial records, all numbered 0. For LL_POLY_2D the z of the given points
// is dropped; other datatypes get poly_3d records, so callers pass LL_POLY_3D for those.
PointList pointList(int32_t datatype, const std::vector<pnt_3d>& points) {
  PointList list(ll_create_list());
  for (const pnt_3d& p : points) {
    if (datatype == LL_POLY_2D) {
      auto* record = kv_create_poly_2d();
      *record = {0, p.x, p.y};
      ll_add_list_item(list.get(), LL_TAIL, record, datatype);
    } else {
      auto* record = kv_create_poly_3d();
      *record = {0, p.x, p.y, p.z};
      ll_add_list_item(list.get(), LL_TAIL, record, datatype);
    }
  }
  return list;
}

// Each list item holds an entity, and the vertex data is that entity's geometry, hence the two
// casts. The vertices are returned as copies.
std::vector<vertex_ent> verticesOf(const polyline_ent* polyline) {
  std::vector<vertex_ent> vertices;
  const list_hdr* list = polyline->vertices;
  for (const list_item* item : vorn::items(list)) {
    EXPECT_EQ(item->datatype, ENTITY_VERTEX);
    vertices.push_back(*static_cast<const vertex_ent*>(static_cast<entity*>(item->data)->geometry));
  }
  return vertices;
}

// For polyline records that have not been put into an entity; one that belongs to an entity is
// left to its EntityPtr.
struct PolylineDeleter {
  void operator()(polyline_ent* p) const { kv_purge_polyline_ent(p); }
};
using PolylinePtr = std::unique_ptr<polyline_ent, PolylineDeleter>;

class KernelConversionTest : public DatabaseTest {};

TEST_F(KernelConversionTest, PointListsBecomeVerticesOfTheirKind) {
  // Must come before the conversion, because new vertex entities take the colour that is current
  // when they are made.
  kv_set_sys_color(db, 6);
  PointList flat = pointList(LL_POLY_2D, {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}});
  PolylinePtr outline(kv_convert_polygon_to_polyline(db, flat.get()));
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->flags, 0);
  EXPECT_EQ(outline->vertices_follow, 1);
  std::vector<vertex_ent> vertices = verticesOf(outline.get());
  ASSERT_EQ(vertices.size(), 3u);
  EXPECT_EQ(vertices[2].pnt.y, 5.0);
  EXPECT_EQ(vertices[2].flags, 0);
  EXPECT_EQ(static_cast<entity*>(outline->vertices->head->data)->color, 6);

  PointList raised = pointList(LL_POLY_3D, {{0, 0, 1}, {5, 0, 2}});
  PolylinePtr space(kv_convert_polygon_to_polyline(db, raised.get()));
  // Vertices made from 3D points carry flag 32, those from flat points 0, and those of a mesh 64.
  EXPECT_EQ(verticesOf(space.get())[1].flags, 32);
  EXPECT_EQ(verticesOf(space.get())[1].pnt.z, 2.0);

  // The two points fill a mesh of 1 by 2. The same list was converted just before, so a conversion
  // must leave its input intact.
  PolylinePtr grid(kv_convert_surface_to_polyline(db, raised.get(), 1, 2));
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->flags, POLYLINE_MESH);
  EXPECT_EQ(grid->m_count, 1);
  EXPECT_EQ(grid->n_count, 2);
  EXPECT_EQ(verticesOf(grid.get())[0].flags, 64);
  EXPECT_EQ(kv_convert_surface_to_polyline(db, flat.get(), 1, 2), nullptr);

  // A zeroed header is an empty list with nothing to release, so it can live on the stack.
  list_hdr empty{};
  EXPECT_EQ(kv_convert_polygon_to_polyline(db, &empty), nullptr);
  EXPECT_EQ(kv_convert_polygon_to_polyline(db, nullptr), nullptr);
  // The list is not empty but holds numbers instead of points, so no polyline comes of it. It
  // still belongs to the test and is purged below.
  list_hdr* numbers = ll_create_list();
  ll_add_list_item(numbers, LL_TAIL, kv_create_rnumber(), LL_RNUMBER);
  EXPECT_EQ(kv_convert_polygon_to_polyline(db, numbers), nullptr);
  kv_purge_polygon(numbers);
}

TEST_F(KernelConversionTest, CurvesGiveTheirComputedPointsOrElseTheirControlPoints) {
  curve* spline = kv_create_curve();
  ASSERT_NE(spline, nullptr);
  // A new curve has its two lists but no points in either, and so gives no polyline.
  EXPECT_EQ(kv_convert_curve_to_polyline(db, spline), nullptr);
  for (double x : {0.0, 1.0}) {
    auto* control = kv_create_poly_2d();
    *control = {0, x, 1.0};
    ll_add_list_item(spline->ctrl_pnts, LL_TAIL, control, LL_POLY_2D);
  }
  PolylinePtr from_control(kv_convert_curve_to_polyline(db, spline));
  EXPECT_EQ(verticesOf(from_control.get()).size(), 2u);
  auto* computed = kv_create_poly_3d();
  *computed = {0, 7.0, 8.0, 9.0};
  // A single computed point is enough to put the two control points aside; the lists are not
  // merged, so one vertex results.
  ll_add_list_item(spline->curve_pnts, LL_TAIL, computed, LL_POLY_3D);
  PolylinePtr from_points(kv_convert_curve_to_polyline(db, spline));
  const std::vector<vertex_ent> vertices = verticesOf(from_points.get());
  ASSERT_EQ(vertices.size(), 1u);
  EXPECT_EQ(vertices[0].pnt.z, 9.0);
  // The kind of vertex follows the list that was used: the computed point is 3D, though the
  // control points are flat.
  EXPECT_EQ(vertices[0].flags, 32);
  kv_purge_curve(spline);
}

// Faces of more than four vertices become fans of triangles whose inner edges
// are invisible.
TEST_F(KernelConversionTest, SolidsBecomePolyfaceMeshes) {
  solid* body = kv_create_solid();
  body->vertex_list = ll_create_list();
  body->face_list = ll_create_list();
  const pnt_3d corners[] = {{0, 0, 0}, {2, 0, 0}, {3, 1, 0}, {1, 3, 0}, {-1, 1, 0}};
  int32_t number = 0;
  for (const pnt_3d& p : corners) {
    auto* vertex = kv_create_poly_3d();
    *vertex = {number++, p.x, p.y, p.z};
    ll_add_list_item(body->vertex_list, LL_TAIL, vertex, LL_POLY_3D);
  }
  const int32_t quad[] = {0, 1, 2, 3};
  // Each entry belongs to the edge that starts at the vertex in the same place; 1 hides it.
  const int32_t quad_edges[] = {0, 1, 0, 0};
  polyface_3d* square = kv_create_polyface_3d();
  kv_set_polyface_3d(0, 4, quad, quad_edges, nullptr, square);
  ll_add_list_item(body->face_list, LL_TAIL, square, LL_POLYFACE_3D);
  const int32_t pentagon[] = {0, 1, 2, 3, 4};
  const int32_t pentagon_edges[] = {1, 0, 0, 0};
  polyface_3d* five = kv_create_polyface_3d();
  kv_set_polyface_3d(1, 5, pentagon, pentagon_edges, nullptr, five);
  ll_add_list_item(body->face_list, LL_TAIL, five, LL_POLYFACE_3D);

  PolylinePtr mesh(kv_convert_solid_to_polyline(db, body));
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->flags, POLYLINE_POLYFACE);
  const std::vector<vertex_ent> records = verticesOf(mesh.get());
  // Five vertices come first, then one record for the quad and three for the pentagon, which
  // splits into 5 - 2 triangles.
  ASSERT_EQ(records.size(), 5u + 1u + 3u);
  EXPECT_EQ(records[4].flags, 192);
  EXPECT_EQ(records[4].pnt.x, -1.0);
  const vertex_ent& face = records[5];
  EXPECT_EQ(face.flags, 128);
  EXPECT_EQ(face.pnt.x, 0.0);
  EXPECT_EQ(face.index1, 1);
  // Solid indices start at 0 and polyface indices at 1, and a hidden edge makes the index
  // negative: vertex 1 with edge flag 1 becomes -2.
  EXPECT_EQ(face.index2, -2);
  EXPECT_EQ(face.index4, 4);
  struct Triangle {
    int32_t a, b, c;
  };
  // All three triangles start at vertex 1. In the first, -1 comes from the pentagon's own hidden
  // edge and -3 from the inner edge back to vertex 1. In the second both inner edges are hidden,
  // and in the third only the one from 1 to 4, as 5 to 1 lies on the outline.
  const Triangle fan[] = {{-1, 2, -3}, {-1, 3, -4}, {-1, 4, 5}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(records[6 + k].index1, fan[k].a) << k;
    EXPECT_EQ(records[6 + k].index2, fan[k].b) << k;
    EXPECT_EQ(records[6 + k].index3, fan[k].c) << k;
    EXPECT_EQ(records[6 + k].index4, 0) << k;
  }

  EntityPtr as_entity(kv_convert_solid_to_entity(db, body));
  ASSERT_NE(as_entity, nullptr);
  EXPECT_EQ(as_entity->entity_type, ENTITY_POLYLINE);
  kv_purge_solid(body);
  EXPECT_EQ(kv_convert_solid_to_polyline(db, nullptr), nullptr);
}

// A closed ring that repeats its first point drops the repetition; one that
// does not keeps every point, 3D or not.
TEST_F(KernelConversionTest, PointListsBecomePolylineEntities) {
  struct Case {
    int32_t flags;
    int32_t datatype;
    std::vector<pnt_3d> points;
    size_t kept;
  };
  // The first ring loses its repeated point, going from 4 to 3. The last case has the same ends
  // but is open, so its return to the start is a real vertex and stays.
  const Case cases[] = {
      {POLYLINE_CLOSED, LL_POLY_2D, {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0, 0, 0}}, 3},
      {POLYLINE_CLOSED, LL_POLY_2D, {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}, 3},
      {POLYLINE_CLOSED | POLYLINE_3D, LL_POLY_3D, {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}, 3},
      {0, LL_POLY_2D, {{0, 0, 0}, {5, 0, 0}, {0, 0, 0}}, 3},
  };
  for (const Case& c : cases) {
    PointList points = pointList(c.datatype, c.points);
    EntityPtr made(kv_convert_poly_to_entity(db, c.flags, points.get()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(outlineOf(made.get())->flags, c.flags);
    EXPECT_EQ(verticesOf(outlineOf(made.get())).size(), c.kept) << c.flags;
  }
  EXPECT_EQ(kv_convert_poly_to_entity(db, 0, nullptr), nullptr);
}

TEST_F(KernelConversionTest, PlaneRecordsBecomeEntitiesAtTheCurrentElevation) {
  // Flat records have no z of their own; this value becomes the z of what is made from them.
  kv_set_sys_elevation(db, 3.0);
  const circle_2d circle{1, 2, 4};
  EntityPtr round(kv_convert_circle_to_entity(db, &circle));
  const auto& c = *static_cast<circle_ent*>(round->geometry);
  EXPECT_EQ(c.centre.z, 3.0);
  EXPECT_EQ(c.radius, 4.0);

  // Angle unit 0 goes with radians, while entities store degrees, so pi becomes 180.
  arc_2d arc{0, 0, 2, 0, 0.0, std::numbers::pi};
  EntityPtr half(kv_convert_arc_to_entity(db, &arc));
  const auto& a = *static_cast<arc_ent*>(half->geometry);
  EXPECT_EQ(a.start_angle, 0.0);
  EXPECT_NEAR(a.end_angle, 180.0, 1e-9);
  // An angle unit that is not known gives no entity, rather than angles taken over as they stand.
  arc.angle_unit = 7;
  EXPECT_EQ(kv_convert_arc_to_entity(db, &arc), nullptr);

  const line_2d segment{{1, 1}, {2, 2}};
  EntityPtr line(kv_convert_line2d_to_entity(db, &segment));
  EXPECT_EQ(static_cast<line_ent*>(line->geometry)->end.z, 3.0);
  const line_3d space{{1, 1, 1}, {2, 2, 9}};
  EntityPtr line3(kv_convert_line3d_to_entity(db, &space));
  // A 3D line brings its own z, so the current elevation of 3 must not replace the 9.
  EXPECT_EQ(static_cast<line_ent*>(line3->geometry)->end.z, 9.0);
  EXPECT_EQ(kv_convert_circle_to_entity(db, nullptr), nullptr);
}

TEST_F(KernelConversionTest, EllipsesTurnTheirMajorAxis) {
  kv_set_sys_elevation(db, 3.0);
  ellipse_2d ellipse{};
  ellipse.cx = 1;
  ellipse.cy = 1;
  ellipse.major = 4;
  ellipse.minor = 2;
  // 450 is 90 plus a full turn and -270 is 90 less one, so all three must give the same axis.
  for (const double rotation : {90.0, 450.0, -270.0}) {
    SCOPED_TRACE(rotation);
    EntityPtr made(kv_convert_ellipse_to_entity(db, &ellipse, rotation));
    ASSERT_NE(made, nullptr);
    const auto& e = *static_cast<ellipse_ent*>(made->geometry);
    EXPECT_EQ(e.centre.z, 3.0);
    EXPECT_NEAR(e.major_axis.x, 0.0, 1e-9);
    // The major axis is a vector from the centre, not an end point: with the centre at (1, 1) it
    // is still (0, 4).
    EXPECT_NEAR(e.major_axis.y, 4.0, 1e-9);
    EXPECT_NEAR(e.ratio, 0.5, 1e-12);
    EXPECT_NEAR(e.end_param, 2 * std::numbers::pi, 1e-9);
  }
  // A minor length of 0 would make the ratio 0, and no entity is made from it.
  ellipse.minor = 0;
  EXPECT_EQ(kv_convert_ellipse_to_entity(db, &ellipse, 0.0), nullptr);
}

// An area outline survives the trip to kernel points and back.
TEST_F(KernelConversionTest, OutlineRoundTrip) {
  // Three vertices become four kernel points, since closing repeats the first; the way back drops
  // the repetition and ends with three again.
  EntityPtr ring(polylineOf(POLYLINE_CLOSED, {{0, 0, 0, 0}, {8, 0, 0, 0}, {8, 6, 0, 0}}));
  PointList points(static_cast<list_hdr*>(kv_convert_entity_to_cad(ring.get())));
  EntityPtr back(kv_convert_poly_to_entity(db, POLYLINE_CLOSED, points.get()));
  const std::vector<vertex_ent> vertices = verticesOf(outlineOf(back.get()));
  ASSERT_EQ(vertices.size(), 3u);
  EXPECT_EQ(vertices[1].pnt.x, 8.0);
  EXPECT_EQ(vertices[2].pnt.y, 6.0);
}

}  // namespace
