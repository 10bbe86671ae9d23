/*
 * Checks where lines and planes cross solids, using boundary faces for the cube and closed
 * equations for the quadrics. The LineSolid tests send segments and parametric lines through the
 * unit cube and collect hits in a list that the fixture empties afterwards. The LineQuadric tests
 * build solids from a type code and a primitive record alone, so the crossing points cannot come
 * from faces. The PlaneSolid test cuts the cube and reads the points back from a list, or asks for
 * the count alone. Line hits are expected nearest first, so the assertions index them directly.
 */
#include "kernel/kvpolygon.h"
#include "kernel/kvsolid.h"
#include "solid_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Gives each test a fresh cube, an empty hit list and a zero count. The cube is freed by its smart
// pointer, the hits by TearDown.
class LineSolid : public ::testing::Test {
 protected:
  void TearDown() override {
    while (hits->head) std::free(ll_pop_list(hits));
    // The header goes last, since the loop above reads its head until the list is empty.
    ll_purge_list(hits);
  }
  SolidPtr cube = unitCube();
  list_hdr* hits = ll_create_list();
  int32_t count = 0;
};

// The cube's faces are numbered 1 to 6 as a block's are; every one is tried.
TEST_F(LineSolid, SegmentThroughTheCubeHitsBottomThenTop) {
  // The segment is 3 long and starts 1 below the cube, so it meets z = 0 at distance 1 and z = 1
  // at distance 2. Distances are lengths from the start point, not fractions of the segment, which
  // would be 1/3 and 2/3.
  const line_3d segment{{0.5, 0.5, -1}, {0.5, 0.5, 2}};
  EXPECT_EQ(kv_int_line_solid_ls(&segment, cube.get(), &count, hits), 1);
  ASSERT_EQ(count, 2);
  const auto found = itemsOf<solid_hit>(hits);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->face_number, 5);
  expectPoint(found[0]->pnt, 0.5, 0.5, 0);
  EXPECT_NEAR(found[0]->distance, 1.0, 1e-12);
  const polyface_3d* bottom = itemsOf<polyface_3d>(cube->face_list)[4];
  expectPoint(found[0]->normal_dir, bottom->normal.dx, bottom->normal.dy, bottom->normal.dz);
  EXPECT_EQ(found[1]->face_number, 3);
  expectPoint(found[1]->pnt, 0.5, 0.5, 1);
  EXPECT_NEAR(found[1]->distance, 2.0, 1e-12);
}

TEST_F(LineSolid, ParametricLineMeasuresFromItsBasePoint) {
  // From (2, 0.25, 0.75) along (-1, 0, 0), the plane x = 1 is reached after 1 on face 1, and x = 0
  // after 2 on face 6.
  const ple_3d line{2, 0.25, 0.75, -1, 0, 0};
  EXPECT_EQ(kv_int_line_solid_ple(&line, cube.get(), &count, hits), 1);
  ASSERT_EQ(count, 2);
  const auto found = itemsOf<solid_hit>(hits);
  EXPECT_EQ(found[0]->face_number, 1);
  EXPECT_NEAR(found[0]->distance, 1.0, 1e-12);
  EXPECT_EQ(found[1]->face_number, 6);
  expectPoint(found[1]->pnt, 0, 0.25, 0.75);
}

// Through two edges, each shared by two faces: one hit per distance, the face
// found first kept.
TEST_F(LineSolid, HitsAtOneDistanceCountOnce) {
  // At (1, 0.5, 1) the segment meets faces 1 and 3 together, and at (0, 0.5, 0) faces 5 and 6.
  // Four face crossings therefore leave two hits, each carrying the lower face number.
  const line_3d segment{{2, 0.5, 2}, {-1, 0.5, -1}};
  EXPECT_EQ(kv_int_line_solid_ls(&segment, cube.get(), &count, hits), 1);
  ASSERT_EQ(count, 2);
  const auto found = itemsOf<solid_hit>(hits);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->face_number, 1);
  expectPoint(found[0]->pnt, 1, 0.5, 1);
  EXPECT_EQ(found[1]->face_number, 5);
  expectPoint(found[1]->pnt, 0, 0.5, 0);
}

TEST_F(LineSolid, MissesAddNothing) {
  const line_3d beside{{2, 2, -1}, {2, 2, 2}};
  EXPECT_EQ(kv_int_line_solid_ls(&beside, cube.get(), &count, hits), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(hits->count, 0);
  EXPECT_EQ(kv_int_line_solid_ls(&beside, nullptr, &count, hits), 0);
  // A solid without faces gives no hit, although this line would run through the unit cube.
  SolidPtr empty{kv_create_solid()};
  const ple_3d line{0.5, 0.5, -1, 0, 0, 1};
  EXPECT_EQ(kv_int_line_solid_ple(&line, empty.get(), &count, hits), 0);
}

struct QuadricCase {
  const char* name;
  int32_t count;
  pnt_3d first;
  pnt_3d second;
};

// Builds a solid without vertices or faces. The solid takes the record over, so the SolidPtr
// around it frees both.
solid* quadric(int32_t type, void* record) {
  solid* body = kv_create_solid();
  body->solid_type = type;
  body->prim_data = record;
  return body;
}

TEST(LineQuadric, SphereCylinderEllipsoidAndParaboloid) {
  // The centre (7, 7, 7) has no effect on the expected points, which lie 2 either side of the
  // origin: the line is taken relative to the sphere's own centre.
  SolidPtr sphere{quadric(KV_SOLID_SPHERE, kv_set_sphere(7, 7, 7, 2, 4, 4, kv_create_sphere()))};
  // Diameters 4 and 2: radii 2 across x and 1 across y, the side along z.
  SolidPtr cylinder{
      quadric(KV_SOLID_CYLINDER, kv_set_cone(0, 0, 0, 4, 2, 10, 8, nullptr, kv_create_cylinder()))};
  SolidPtr ellipsoid{quadric(KV_SOLID_ELLIPSOID, kv_set_ellipsoid(0, 0, 0, 2, 4, 6, 4, 4, nullptr,
                                                                  kv_create_ellipsoid()))};
  SolidPtr paraboloid{
      quadric(KV_SOLID_PARABOLOID,
              kv_set_paraboloid(0, 0, 0, 0, 1, 1, 2, 4, nullptr, kv_create_paraboloid()))};
  struct Case {
    const solid* body;
    ple_3d line;
    int32_t count;
    pnt_3d first, second;
  };
  const Case cases[] = {
      {sphere.get(), {0, 0, 0, 3, 0, 0}, 2, {2, 0, 0}, {-2, 0, 0}},
      {sphere.get(), {0, 2, 0, 1, 0, 0}, 1, {0, 2, 0}, {}},  // tangent
      {sphere.get(), {0, 3, 0, 1, 0, 0}, 0, {}, {}},
      {cylinder.get(), {0, 0, 5, 1, 0, 0}, 2, {2, 0, 5}, {-2, 0, 5}},
      {cylinder.get(), {0, 0, 0, 0, 1, 0}, 2, {0, 1, 0}, {0, -1, 0}},
      {cylinder.get(), {0.5, 0, 0, 0, 0, 1}, 0, {}, {}},  // along the side
      {ellipsoid.get(), {0, 0, 0, 0, 0, 1}, 2, {0, 0, 3}, {0, 0, -3}},
      // x^2/4 + z^2/4 - 2y - 1 = 0 meets the y axis once, at y = -0.5.
      {paraboloid.get(), {0, 0, 0, 0, 1, 0}, 1, {0, -0.5, 0}, {}},
  };
  for (const Case& c : cases) {
    // Starting from -1 proves that the routine writes the count itself, even when it finds no
    // crossing.
    int32_t count = -1;
    pnt_3d first{}, second{};
    EXPECT_EQ(kv_int_line_quadric(&c.line, c.body, &count, &first, &second), c.count > 0);
    ASSERT_EQ(count, c.count) << c.body->solid_type << " " << c.line.x0 << "," << c.line.y0;
    if (count >= 1) expectPoint(first, c.first.x, c.first.y, c.first.z);
    if (count == 2) expectPoint(second, c.second.x, c.second.y, c.second.z);
  }
}

TEST(LineQuadric, OtherSolidsHaveNone) {
  SolidPtr cone{
      quadric(KV_SOLID_CONE, kv_set_cone(0, 0, 0, 2, 2, 2, 8, nullptr, kv_create_cone()))};
  SolidPtr bare{quadric(KV_SOLID_SPHERE, nullptr)};
  SolidPtr flat{quadric(KV_SOLID_SPHERE, kv_create_sphere())};
  const ple_3d line{0, 0, 0, 1, 0, 0};
  // A cone is not solved here, the second solid has no record, and the third has a fresh record
  // whose radius is still 0.
  for (const solid* body : {cone.get(), bare.get(), flat.get()}) {
    int32_t count = -1;
    pnt_3d first, second;
    EXPECT_EQ(kv_int_line_quadric(&line, body, &count, &first, &second), 0);
    EXPECT_EQ(count, 0);
  }
}

TEST(PlaneSolid, CubeSectionCrossesTheFourSidesTwiceEach) {
  SolidPtr cube = unitCube();
  // This is the plane z = 0.5. It crosses two upright edges of each side face, 4 x 2 = 8 points,
  // so each upright edge is listed twice, once per adjoining face; equal points are not merged as
  // line hits are.
  const planeeq half{0, 0, 1, -0.5};
  list_hdr* points = ll_create_list();
  int32_t count = -1;
  EXPECT_EQ(kv_int_plane_solid(&half, cube.get(), &count, points), 1);
  EXPECT_EQ(count, 8);
  const auto found = itemsOf<poly_3d>(points);
  ASSERT_EQ(found.size(), 8u);
  for (std::size_t k = 0; k < found.size(); ++k) {
    EXPECT_EQ(found[k]->seqnr, static_cast<int32_t>(k));
    EXPECT_NEAR(found[k]->z, 0.5, 1e-9);
    EXPECT_TRUE(std::abs(found[k]->x) < 1e-9 || std::abs(found[k]->x - 1) < 1e-9);
    EXPECT_TRUE(std::abs(found[k]->y) < 1e-9 || std::abs(found[k]->y - 1) < 1e-9);
  }
  kv_purge_polygon(points);

  // Without a list the points are only counted; a plane beside the cube finds none.
  EXPECT_EQ(kv_int_plane_solid(&half, cube.get(), &count, nullptr), 1);
  EXPECT_EQ(count, 8);
  const planeeq beside{0, 0, 1, -5};
  EXPECT_EQ(kv_int_plane_solid(&beside, cube.get(), &count, nullptr), 0);
  EXPECT_EQ(count, 0);
}

}  // namespace
