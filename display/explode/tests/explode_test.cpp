// The edge cases of exploding curves, polylines, meshes, inserts and texts.

#include "display/explode/tests/explode_fixture.h"
#include "display/kvtext.h"

#include "database/kvblock.h"

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

constexpr int32_t kLine = ENTITY_LINE, kArc = ENTITY_ARC, kFace = ENTITY_3DFACE;

// Each row gives the flags, vertices and bulges of a polyline and the types of its pieces in
// order. The rows differ in what ends the path: the closed bit, a last vertex on the first, or
// neither.
TEST_F(ExplodeTest, PolylineSidesByKindAndClosure) {
  struct Case {
    const char* what;
    int32_t flags;
    std::vector<pnt_3d> points;
    std::vector<double> bulges;
    std::vector<int32_t> pieces;
  };
  // A bulge belongs to the side that starts at its vertex, so in the first row only the second
  // side is an arc. The closed square has 4 vertices and 4 sides, the last running back to the
  // start. The path ending on its first vertex has 5 vertices and 5 - 1 = 4 sides, without one of
  // zero length. Flag 8 makes straight lines whatever the bulges say.
  const std::vector<Case> cases = {
      {"bulge 1 on the second vertex",
       0,
       {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 0}},
       {0, 1, 0, 0},
       {kLine, kArc, kLine}},
      {"closed bit",
       1,
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}},
       {},
       {kLine, kLine, kLine, kLine}},
      {"last vertex on the first",
       0,
       {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}},
       {},
       {kLine, kLine, kLine, kLine}},
      {"3D polyline with bulges", 8, {{0, 0, 0}, {1, 0, 1}, {2, 0, 0}}, {1, 1, 0}, {kLine, kLine}},
      {"one vertex", 0, {{0, 0, 0}}, {}, {}},
  };
  for (const Case& c : cases) {
    // The helper takes initializer lists, which cannot be made from the vectors of the table, so
    // the polyline starts empty and gets its vertices below.
    entity* source = polyline(c.flags, {});
    auto& record = recordOf<polyline_ent>(source);
    for (size_t i = 0; i < c.points.size(); ++i) {
      vertex_ent* vertex = kv_create_vertex_ent();
      vertex->pnt = c.points[i];
      vertex->bulge = i < c.bulges.size() ? c.bulges[i] : 0.0;
      ll_add_list_item(record.vertices, LL_TAIL, member(ENTITY_VERTEX, vertex), ENTITY_VERTEX);
    }
    const Exploded pieces(kv_explode_polyline_entity(context_, source));
    // Even the single vertex must give a list, one without pieces; null is kept for a refusal.
    ASSERT_NE(pieces, nullptr) << c.what;
    EXPECT_EQ(types(pieces.get()), c.pieces) << c.what;
    kv_purge_entity(source);
  }
}

// The chord from (1, 0) to (3, 0) is 2 long, and a bulge of 1, the tangent of a quarter of the
// sweep, means 180 degrees. That puts the centre halfway at (2, 0) with radius 1, at the vertices'
// height of 2.
TEST_F(ExplodeTest, BulgedSideIsAHalfCircleAndPiecesCarryTheSourceFields) {
  entity* source = polyline(0, {{0, 0, 2}, {1, 0, 2}, {3, 0, 2}, {4, 0, 2}}, {0, 1, 0, 0});
  kv_set_entity_layer(source, "WALLS");
  source->coordsys = {0, 0, 1};
  const Exploded pieces(kv_explode_polyline_entity(context_, source));
  const std::vector<entity*> got = items(pieces.get());
  ASSERT_EQ(got.size(), 3u);
  const arc_ent& arc = recordOf<arc_ent>(got[1]);
  expectPoint(arc.centre, {2, 0, 2});
  EXPECT_NEAR(arc.radius, 1, 1e-12);
  // Only the size of the sweep is checked, not which of the two angles is larger.
  EXPECT_NEAR(std::fabs(arc.end_angle - arc.start_angle), 180, 1e-9);
  for (entity* piece : got) {
    EXPECT_STREQ(piece->layer, "WALLS");
    EXPECT_EQ(piece->color, 3);
    // The source and its pieces are purged separately, so a piece may not share the source's
    // drawing list.
    EXPECT_NE(piece->drawing_list[0], source->drawing_list[0]);
  }
  // The source is as it was.
  EXPECT_EQ(ll_get_list_count(recordOf<polyline_ent>(source).vertices), 4);
  // The source goes before the pieces, which are purged at the end of the scope, so they may not
  // depend on it.
  kv_purge_entity(source);
}

// The number of chords comes from curve_segments in the context, which has to be set before each
// explode. A thickness turns every chord into a face.
TEST_F(ExplodeTest, CurvesGiveTheirChordsOrBandFaces) {
  struct Case {
    const char* what;
    int32_t segments;
    double thickness;
    size_t pieces;
    int32_t type;
  };
  // Two chords would lie on top of each other, so a circle gets at least three.
  const Case circles[] = {{"64 chords", 64, 0, 64, kLine},
                          {"thick", 64, 2, 64, kFace},
                          {"2 chords give a triangle", 2, 0, 3, kLine}};
  for (const Case& c : circles) {
    context_->curve_segments = c.segments;
    entity* circle = addCircle({5, 5, 0}, 2);
    circle->thickness = c.thickness;
    const Exploded pieces(kv_explode_circle_entity(context_, circle));
    const std::vector<entity*> got = items(pieces.get());
    ASSERT_EQ(got.size(), c.pieces) << c.what;
    EXPECT_EQ(got[0]->entity_type, c.type) << c.what;
    if (c.type == kLine)  // the chords close the ring
      expectPoint(recordOf<line_ent>(got.back()).end, recordOf<line_ent>(got.front()).start);
  }
  // The segments are spent on the arc's own sweep, not on a full circle: the quarter gets all 8.
  // About (1, 1) with radius 2 it runs from (3, 1) to (1, 3).
  context_->curve_segments = 8;
  const Exploded quarter(kv_explode_arc_entity(context_, addArc({1, 1, 0}, 2, 0, 90)));
  const std::vector<entity*> chords = items(quarter.get());
  ASSERT_EQ(chords.size(), 8u);
  expectPoint(recordOf<line_ent>(chords[0]).start, {3, 1, 0});
  expectPoint(recordOf<line_ent>(chords[7]).end, {1, 3, 0});
  // No segments at all still gives an arc one chord, from end to end.
  context_->curve_segments = 0;
  EXPECT_EQ(
      items(Exploded(kv_explode_arc_entity(context_, addArc({0, 0, 0}, 1, 0, 90))).get()).size(),
      1u);
  // The ellipse takes its parameters in radians, here a full turn, while the arcs above take
  // degrees. Only a lower bound is set for its number of chords.
  context_->curve_segments = 16;
  const Exploded ellipse(
      kv_explode_ellipse_entity(context_, addEllipse({0, 0, 0}, {2, 0, 0}, 0.5, 0, 6.2831853072)));
  EXPECT_GE(items(ellipse.get()).size(), 16u);
  EXPECT_EQ(kv_explode_arc_entity(context_, addCircle({0, 0, 0}, 1)), nullptr);
}

// The extrusion along -Z must change nothing: the centre stays at x = 5 instead of being mirrored,
// and the thickness still goes up. With four segments the ring starts at (6, 0) and goes on to (5,
// 1), so the first face has its first corner at (6, 0, 0) and its third, the next point raised by
// 2, at (5, 1, 2).
TEST_F(ExplodeTest, ThickCircleUpsideDownStaysInWorldCoordinates) {
  context_->curve_segments = 4;
  entity* circle = addCircle({5, 0, 0}, 1);
  circle->thickness = 2;
  circle->coordsys = {0, 0, -1};
  const Exploded pieces(kv_explode_circle_entity(context_, circle));
  const std::vector<entity*> got = items(pieces.get());
  ASSERT_EQ(got.size(), 4u);
  const face_3d_ent& face = recordOf<face_3d_ent>(got[0]);
  expectPoint(face.corner1, {6, 0, 0});
  expectPoint(face.corner3, {5, 1, 2});
}

TEST_F(ExplodeTest, PolygonAndPolyfaceMeshesGiveFaces) {
  polyline_ent* mesh = kv_create_polyline_ent();
  // Flag 16 makes a polygon mesh. Its 3 rows of 4 vertices enclose 2 * 3 = 6 cells.
  mesh->flags = 16;
  mesh->m_count = 3;
  mesh->n_count = 4;
  mesh->vertices = ll_create_list();
  // The vertices must be added row by row, as the explode reads vertex (i, j) at position i * 4 +
  // j.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) {
      vertex_ent* vertex = kv_create_vertex_ent();
      vertex->pnt = {double(j), double(i), 0};
      vertex->flags = 64;
      ll_add_list_item(mesh->vertices, LL_TAIL, member(ENTITY_VERTEX, vertex), ENTITY_VERTEX);
    }
  entity* source = member(ENTITY_POLYLINE, mesh);
  const Exploded faces(kv_explode_polyline_entity(context_, source));
  const std::vector<entity*> got = items(faces.get());
  ASSERT_EQ(got.size(), 6u);
  // The last cell is i = 1, j = 2. With x = j and y = i its corners go round from (2, 1) by (3, 1)
  // and (3, 2) to (2, 2).
  const face_3d_ent& cell = recordOf<face_3d_ent>(got[5]);
  expectPoint(cell.corner1, {2, 1, 0});
  expectPoint(cell.corner2, {3, 1, 0});
  expectPoint(cell.corner3, {3, 2, 0});
  expectPoint(cell.corner4, {2, 2, 0});
  kv_purge_entity(source);

  // Three vertices, a triangle, a face naming a missing vertex.
  polyline_ent* polyface = kv_create_polyline_ent();
  // With flag 64 the vertex list holds points and face records together, told apart by the flags
  // of each vertex.
  polyface->flags = 64;
  polyface->vertices = ll_create_list();
  const auto add = [&](pnt_3d p, int32_t flags, std::array<int32_t, 4> index) {
    vertex_ent* v = kv_create_vertex_ent();
    v->pnt = p;
    v->flags = flags;
    v->index1 = index[0], v->index2 = index[1], v->index3 = index[2], v->index4 = index[3];
    ll_add_list_item(polyface->vertices, LL_TAIL, member(ENTITY_VERTEX, v), ENTITY_VERTEX);
  };
  // Flags 192, which is 128 + 64, mark a point; the records below with 128 alone are faces. Faces
  // count the points from 1 in the order added.
  add({0, 0, 0}, 192, {});
  add({1, 0, 0}, 192, {});
  add({0, 1, 0}, 192, {});
  // The sign of -2 is dropped when the point is looked up, and the fourth number 0 names no point,
  // so the third corner is used twice.
  add({}, 128, {1, -2, 3, 0});
  // Number 9 is beyond the three points, and the whole face is left out.
  add({}, 128, {1, 2, 9, 0});
  source = member(ENTITY_POLYLINE, polyface);
  const Exploded triangles(kv_explode_polyline_entity(context_, source));
  const std::vector<entity*> triangle = items(triangles.get());
  ASSERT_EQ(triangle.size(), 1u);
  // The fourth corner repeats the third, point 3 at (0, 1, 0).
  expectPoint(recordOf<face_3d_ent>(triangle[0]).corner4, {0, 1, 0});
  kv_purge_entity(source);
}

TEST_F(ExplodeTest, InsertCopiesAreTurnedScaledArrayedAndColoured) {
  // Both fallbacks are tried at once: the line's colour is by block and its layer is 0, so the
  // copy takes colour 5 and layer DOORS from the insert.
  entity* byblock = line({0, 0, 0}, {1, 0, 0}, KV_BYBLOCK);
  addBlock("B", {byblock});
  entity* insert = addInsert(reference("B", {10, 10, 0}), "DOORS", 5);
  of(insert).xscale = of(insert).yscale = of(insert).zscale = 2;
  of(insert).rotangle = 90;
  const Exploded one(kv_explode_block(context_, insert));
  const std::vector<entity*> got = items(one.get());
  ASSERT_EQ(got.size(), 1u);
  // The line's end (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and moved by (10,
  // 10) to (10, 12).
  expectPoint(recordOf<line_ent>(got[0]).start, {10, 10, 0});
  expectPoint(recordOf<line_ent>(got[0]).end, {10, 12, 0});
  EXPECT_EQ(got[0]->color, 5);
  EXPECT_STREQ(got[0]->layer, "DOORS");
  // The line in the block definition must stay untouched, since other inserts of the block use it
  // too.
  EXPECT_STREQ(byblock->layer, "0");
  // The explode must leave no active block behind in the context, where later drawing would pick
  // it up.
  EXPECT_EQ(context_->blk_active, 0);

  // Scales of 2, 1 and 2 are not uniform, and such an insert is refused as a whole.
  of(insert).yscale = 1;
  EXPECT_EQ(kv_explode_block(context_, insert), nullptr);

  addBlock("FOUR", {line({0, 0, 0}, {1, 0, 0}), line({0, 0, 0}, {0, 1, 0}),
                    line({1, 1, 0}, {1, 0, 0}), line({1, 1, 0}, {0, 1, 0})});
  // An array of 3 by 2 places 6 copies of the 4 lines, 24 pieces in all.
  entity* array = addInsert(reference("FOUR", {0, 0, 0}, 3, 2, 5, 5));
  EXPECT_EQ(items(Exploded(kv_explode_block(context_, array)).get()).size(), 24u);
  // An array with no rows is refused with null, not answered with an empty list.
  of(array).rows = 0;
  EXPECT_EQ(kv_explode_block(context_, array), nullptr);
}

TEST_F(ExplodeTest, MirroredInsertKeepsRadiiAndReflectsArcsAndTexts) {
  arc_ent* arc = kv_create_arc_ent();
  *arc = {{1, 0, 0}, 1, 0, 90};
  circle_ent* circle = kv_create_circle_ent();
  *circle = {{0, 0, 0}, 3};
  text_ent* text = kv_create_text_ent();
  text->height = 1;
  text->scalefactor = 0.8;
  entity* nested = reference("B", {1, 1, 0});
  of(nested).xscale = of(nested).yscale = of(nested).zscale = 1;
  addBlock("B", {line({0, 0, 0}, {1, 0, 0})});
  addBlock("M", {member(ENTITY_ARC, arc), member(ENTITY_CIRCLE, circle), member(ENTITY_TEXT, text),
                 nested});
  entity* insert = addInsert(reference("M", {0, 0, 0}));
  // Scales that differ only in sign count as uniform: this insert mirrors in x and doubles the
  // size.
  of(insert).xscale = -2;
  of(insert).yscale = of(insert).zscale = 2;
  const Exploded pieces(kv_explode_block(context_, insert));
  const std::vector<entity*> got = items(pieces.get());
  ASSERT_EQ(got.size(), 4u);
  // The quarter from (2, 0) to (1, 1) mirrored runs from (-1, 1) to (-2, 0)
  // about (-1, 0), twice the size.
  const arc_ent& placed = recordOf<arc_ent>(got[0]);
  expectPoint(placed.centre, {-2, 0, 0});
  EXPECT_NEAR(placed.radius, 2, 1e-12);
  // The mirror takes 0 degrees to 180 and leaves 90 where it is. Start and end change places, so
  // that the arc still runs counterclockwise, from 90 to 180.
  EXPECT_NEAR(placed.start_angle, 90, 1e-9);
  EXPECT_NEAR(placed.end_angle, 180, 1e-9);
  // The radius grows by the size of the scale, 3 * 2 = 6, and does not take on its sign.
  EXPECT_NEAR(recordOf<circle_ent>(got[1]).radius, 6, 1e-12);
  const text_ent& mirrored = recordOf<text_ent>(got[2]);
  // The mirror is kept as direction 2, while the height stays positive and doubles. The width
  // factor is a ratio to the height and stays at 0.8.
  EXPECT_EQ(mirrored.direction, 2);
  EXPECT_NEAR(mirrored.height, 2, 1e-12);
  EXPECT_NEAR(mirrored.scalefactor, 0.8, 1e-12);
  // Only one level is exploded: the nested insert comes out as an insert, with its x scale 1 * -2
  // = -2 and its point (1, 1) taken to (-2, 2).
  ASSERT_EQ(got[3]->entity_type, ENTITY_INSERT);
  EXPECT_NEAR(of(got[3]).xscale, -2, 1e-12);
  expectPoint(of(got[3]).insertpnt, {-2, 2, 0});
}

// A wrong entity type, a null context and a block name without a definition are all answered with
// null.
TEST_F(ExplodeTest, WrongTypesGiveNothing) {
  entity* circle = addCircle({0, 0, 0}, 1);
  EXPECT_EQ(kv_explode_polyline_entity(context_, circle), nullptr);
  EXPECT_EQ(kv_explode_block(context_, circle), nullptr);
  EXPECT_EQ(kv_explode_ellipse_entity(context_, circle), nullptr);
  EXPECT_EQ(kv_explode_circle_entity(nullptr, circle), nullptr);
  entity* missing = addInsert(reference("NONE", {0, 0, 0}));
  EXPECT_EQ(kv_explode_block(context_, missing), nullptr);
}

}  // namespace
