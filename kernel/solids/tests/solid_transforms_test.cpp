/*
 * Checks how 4x4 matrices and axis vectors are applied to solids and surfaces. Vertices take the
 * whole transform, while face normals turn but do not shift. With no target, kv_transform_solid
 * returns a new solid; with one, it appends to the target's lists. kv_transform_solid_vector
 * instead moves the contents out of the given solid, or returns that same solid for a sphere,
 * which decides who may free what. Surfaces follow the matrix rules, except that their control
 * points are copied as they are.
 */
#include "kernel/kvanalytic.h"
#include "kernel/kvpolygon.h"
#include "kernel/kvsolid.h"
#include "solid_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Starts from the identity because the translation is combined with what the matrix already holds,
// and a new array holds no defined values.
std::array<double, 16> translation(double x, double y, double z) {
  std::array<double, 16> m;
  kv_getidmatrix3d(m.data());
  kv_translatematrix3d(x, y, z, m.data());
  return m;
}

TEST(TransformSolid, MovesVerticesButNotNormals) {
  SolidPtr cube = unitCube();
  // The record matches the cube, centred at 0.5 with sides of 1, and belongs to the cube from here
  // on.
  cube->prim_data = kv_set_block(0.5, 0.5, 0.5, 1, 1, 1, nullptr, kv_create_block());
  const auto m = translation(10, 0, -1);
  SolidPtr moved{kv_transform_solid(m.data(), cube.get(), nullptr)};
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->solid_type, KV_SOLID_BLOCK);
  EXPECT_EQ(moved->face_count, 6);
  EXPECT_EQ(moved->vertex_count, 8);
  expectPoint(moved->box_min, 10, 0, -1);
  expectPoint(moved->box_max, 11, 1, 0);
  const auto vertices = itemsOf<poly_3d>(moved->vertex_list);
  ASSERT_EQ(vertices.size(), 8u);
  EXPECT_EQ(vertices[7]->seqnr, 7);
  // Vertex 7 starts at (0, 1, 1), so adding 10 to x gives 10.
  EXPECT_EQ(vertices[7]->x, 10.0);

  // A translation leaves every face direction as it was.
  const auto before = itemsOf<polyface_3d>(cube->face_list);
  const auto after = itemsOf<polyface_3d>(moved->face_list);
  ASSERT_EQ(after.size(), 6u);
  // The comparisons are exact on purpose: under a pure translation the normals must come through
  // without even a rounding change.
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(after[k]->face_number, before[k]->face_number);
    EXPECT_EQ(after[k]->vertex_index[2], before[k]->vertex_index[2]);
    EXPECT_EQ(after[k]->normal.dx, before[k]->normal.dx);
    EXPECT_EQ(after[k]->normal.dy, before[k]->normal.dy);
    EXPECT_EQ(after[k]->normal.dz, before[k]->normal.dz);
    EXPECT_EQ(after[k]->normal.length, before[k]->normal.length);
  }
  // The record is copied, not moved.
  ASSERT_NE(moved->prim_data, cube->prim_data);
  // The centre stays at (0.5, 0.5, 0.5) although the vertices moved by (10, 0, -1): the copied
  // record still describes the solid before the transform.
  expectPoint(static_cast<block_rec*>(moved->prim_data)->centre, 0.5, 0.5, 0.5);
}

TEST(TransformSolid, TurnsNormalsWithTheSolidAndAppendsToAGivenTarget) {
  SolidPtr cube = unitCube();
  std::array<double, 16> m;
  kv_getidmatrix3d(m.data());
  kv_rotationmatrix3d(2, 90, nullptr, m.data());
  // The shift acts after the turn. The quarter turn maps (x, y) to (-y, x), so x runs from -1 to 0
  // and then, 5 added, from 4 to 5. In the other order x would run from -6 to -5.
  kv_translatematrix3d(5, 5, 5, m.data());
  SolidPtr target = unitCube();
  EXPECT_EQ(kv_transform_solid(m.data(), cube.get(), target.get()), target.get());
  EXPECT_EQ(target->vertex_list->count, 16);
  EXPECT_EQ(target->face_list->count, 12);
  // The list holds 6 old and 6 new faces, but face_count takes the source's 6. After appending,
  // the count no longer equals the list length.
  EXPECT_EQ(target->face_count, 6);
  // The box holds only the new vertices: x from 5 - 1 to 5.
  expectPoint(target->box_min, 4, 5, 5);
  expectPoint(target->box_max, 5, 6, 6);
  // Face 1 faced -x; turned a quarter about z it faces -y.
  const polyface_3d* turned = itemsOf<polyface_3d>(target->face_list)[6];
  // Index 6 is the first appended face, after the target's own six, so it is the turned copy of
  // face 1.
  EXPECT_EQ(turned->face_number, 1);
  EXPECT_NEAR(turned->normal.dx, 0.0, 1e-9);
  EXPECT_NEAR(turned->normal.dy, -1.0, 1e-9);
  EXPECT_NEAR(turned->normal.dz, 0.0, 1e-9);
  EXPECT_EQ(turned->normal.angle, 0.0);
  EXPECT_EQ(kv_transform_solid(m.data(), nullptr, nullptr), nullptr);
}

// A cone-type solid of two vertices on its own z axis, based at (1, 1, 1).
SolidPtr stick() {
  // The tip lies 2 above the base, and the record names the base as its centre, so a test can
  // follow both the shift to the origin and the turn.
  SolidPtr body{kv_create_solid()};
  const pnt_3d base{1, 1, 1}, tip{1, 1, 3};
  kv_add_vertex(body.get(), 0, &base, LL_TAIL);
  kv_add_vertex(body.get(), 1, &tip, LL_TAIL);
  body->solid_type = KV_SOLID_CONE;
  body->prim_data = kv_set_cone(1, 1, 1, 2, 2, 2, 4, nullptr, kv_create_cone());
  return body;
}

TEST(TransformSolidVector, LaysTheSolidAlongTheAxisFromItsBasePoint) {
  struct Case {
    pnt_3d axis;
    pnt_3d tip;
  };
  // Along (1, 1, 0) a length of 2 gives 2 / sqrt(2) = sqrt(2) in both x and y.
  const double h = std::sqrt(2.0);
  // The axis gives a direction only: (0, 5, 0) still puts the tip at distance 2. The cases along
  // -z and +z have no unique turning axis, since their cross product with z is zero.
  const Case cases[] = {{{1, 0, 0}, {2, 0, 0}},
                        {{0, 5, 0}, {0, 2, 0}},
                        {{0, 0, -1}, {0, 0, -2}},
                        {{1, 1, 0}, {h, h, 0}},
                        {{0, 0, 1}, {0, 0, 2}}};
  for (const Case& c : cases) {
    SolidPtr body = stick();
    SolidPtr turned{kv_transform_solid_vector(body.get(), &c.axis)};
    // Both smart pointers purge at the end of the pass, so the result must be a separate solid and
    // share nothing with the emptied one.
    ASSERT_NE(turned.get(), body.get());
    const auto vertices = itemsOf<poly_3d>(turned->vertex_list);
    ASSERT_EQ(vertices.size(), 2u);
    expectPoint({vertices[0]->x, vertices[0]->y, vertices[0]->z}, 0, 0, 0);
    expectPoint({vertices[1]->x, vertices[1]->y, vertices[1]->z}, c.tip.x, c.tip.y, c.tip.z);
    // The given solid is left empty for its owner to free.
    EXPECT_EQ(body->vertex_list, nullptr);
    EXPECT_EQ(body->prim_data, nullptr);
    ASSERT_NE(turned->prim_data, nullptr);
  }

  SolidPtr sphere{kv_create_solid()};
  sphere->solid_type = KV_SOLID_SPHERE;
  const pnt_3d axis{1, 0, 0};
  // A sphere comes back as the same pointer, so the result is not wrapped in a second SolidPtr,
  // which would free it twice.
  EXPECT_EQ(kv_transform_solid_vector(sphere.get(), &axis), sphere.get());
}

TEST(TransformSurface, TransformsVerticesAndNormalsAndCopiesTheRest) {
  surface* source = kv_create_surface();
  source->surf_type = 303;
  source->count_u = 4;
  source->coef_z[0][0] = 2;
  const pnt_3d points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  source->vertices = kv_pnt3d_array_to_list(points, 3, LL_POLY_3D);
  source->control_points = kv_pnt3d_array_to_list(points, 3, LL_POLY_3D);
  source->faces = ll_create_list();
  polyface_3d* face = kv_create_polyface_3d();
  const int32_t indices[] = {0, 1, 2};
  const vector_3d normal{0, 1, 0, 0, 1};
  kv_set_polyface_3d(3, 3, indices, nullptr, &normal, face);
  ll_add_list_item(source->faces, LL_TAIL, face, LL_POLYFACE_3D);
  source->knots_u = ll_create_list();
  double* knot = kv_create_rnumber();
  *knot = 0.5;
  ll_add_list_item(source->knots_u, LL_TAIL, knot, LL_RNUMBER);

  surface* target = kv_create_surface();
  target->surf_subtype = 9;
  const auto m = translation(0, 0, 4);
  EXPECT_EQ(kv_transform_surface(m.data(), source, target), 0);
  EXPECT_EQ(target->surf_type, 303);
  // The subtype set on the target survives, so it is not among the fields taken from the source.
  EXPECT_EQ(target->surf_subtype, 9);
  EXPECT_EQ(target->count_u, 4);
  EXPECT_EQ(target->coef_z[0][0], 2.0);
  // The shift of 4 in z reaches the vertices but not the control points, although both lists
  // started from the same three points.
  EXPECT_EQ(itemsOf<poly_3d>(target->vertices)[2]->z, 4.0);
  EXPECT_EQ(itemsOf<poly_3d>(target->control_points)[2]->z, 0.0);
  const polyface_3d* moved = itemsOf<polyface_3d>(target->faces).front();
  EXPECT_EQ(moved->face_number, 3);
  // A normal treated as a point would have become 1 + 4 = 5.
  EXPECT_EQ(moved->normal.dz, 1.0);
  EXPECT_EQ(ll_get_rnumber(target->knots_u, LL_HEAD), 0.5);
  // The source was given no weights, yet the target ends with an empty list, not a null one.
  EXPECT_EQ(target->weights->count, 0);

  // Success returns 0 and a missing target 2.
  EXPECT_EQ(kv_transform_surface(m.data(), source, nullptr), 2);
  kv_purge_surface(source);
  kv_purge_surface(target);
}

}  // namespace
