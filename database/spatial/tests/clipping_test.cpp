// 3D faces clipped by a plane and the section capped.

#include "database/kvspatial.h"
#include "database/spatial/tests/spatial_fixture.h"

#include <cmath>

namespace {

// These tests cut lists of 3D faces with a plane that is itself given as a face record, then judge
// the outcome by corner positions and summed areas. The fixture holds the input list, the plane
// and a point on the side to keep. Each clip returns a separate list that frees itself through
// FaceList, so input and result can be compared side by side. The last test leaves clipping aside
// and checks how section points are put in order in place.
double area(const face_3d_ent& face) {
  auto triangle = [](const pnt_3d& a, const pnt_3d& b, const pnt_3d& c) {
    pnt_3d u, v, n;
    kv_vector_sub(&b, &a, &u);
    kv_vector_sub(&c, &a, &v);
    kv_crossproduct_3d(&u, &v, &n);
    return std::sqrt(kv_vector_sqlen(&n)) / 2;
  };
  // Splits the quadrilateral along corner1 to corner3. A corner4 equal to corner3 adds a triangle
  // of area 0, so triangles measure right too.
  return triangle(face.corner1, face.corner2, face.corner3) +
         triangle(face.corner1, face.corner3, face.corner4);
}

bool allCorners(const face_3d_ent& face, auto test) {
  return test(face.corner1) && test(face.corner2) && test(face.corner3) && test(face.corner4);
}

class ClipTest : public ::testing::Test {
 protected:
  void TearDown() override {
    kv::purgeFaceList(faces);
    kv_purge_3dface_ent(plane);
  }
  void add(face_3d_ent* face) { ll_add_list_item(faces, LL_TAIL, face, ENTITY_3DFACE); }
  void addCube() {
    const pnt_3d p[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                         {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    // The bottom comes first, then the top, then the four sides, each wound with its normal
    // outward. The cube test relies on this order when it indexes the result.
    for (const auto& f : {std::array{0, 3, 2, 1},
                          {4, 5, 6, 7},
                          {0, 1, 5, 4},
                          {1, 2, 6, 5},
                          {2, 3, 7, 6},
                          {3, 0, 4, 7}})
      add(faceRecord(p[f[0]], p[f[1]], p[f[2]], p[f[3]]));
  }
  FaceList clip() { return FaceList(kv_clipblock(faces, plane, &keep)); }

  list_hdr* faces = ll_create_list();
  face_3d_ent* plane = faceRecord({0, 0, 0.5}, {1, 0, 0.5}, {1, 1, 0.5}, {0, 1, 0.5});
  pnt_3d keep{0.5, 0.5, 0};
};

TEST_F(ClipTest, CubeKeepsItsLowerHalfAndIsCapped) {
  addCube();
  FaceList result = clip();
  ASSERT_NE(result, nullptr);
  const auto items = itemsOf(result.get());
  // The top is gone, which leaves the bottom, four sides and at least one cap face.
  ASSERT_GE(items.size(), 6u);
  const face_3d_ent& bottom = faceAt(result.get(), 0);
  expectSameFace(bottom, faceAt(faces, 0));
  for (std::size_t k = 1; k <= 4; ++k) {
    const face_3d_ent& side = faceAt(result.get(), k);
    EXPECT_TRUE(allCorners(side, [](const pnt_3d& c) { return c.z >= -1e-9 && c.z <= 0.5 + 1e-9; }))
        << k;
    // Each side was 1 by 1 and keeps half its height: 1 * 0.5.
    EXPECT_NEAR(area(side), 0.5, 1e-9) << k;
  }
  double cap_area = 0;
  // The cap may come in several pieces, so only their sum is held against the unit square.
  for (std::size_t k = 5; k < items.size(); ++k) {
    EXPECT_EQ(items[k]->datatype, ENTITY_3DFACE);
    const face_3d_ent& cap = faceAt(result.get(), k);
    EXPECT_TRUE(allCorners(cap, [](const pnt_3d& c) { return std::fabs(c.z - 0.5) <= 1e-9; }));
    cap_area += area(cap);
  }
  EXPECT_NEAR(cap_area, 1.0, 1e-9);
}

TEST_F(ClipTest, AFaceInThePlaneStaysWholeAndTwoSectionPointsGiveNoCap) {
  add(faceRecord({0, 0, 0.5}, {2, 0, 0.5}, {2, 2, 0.5}, {0, 2, 0.5}));
  FaceList in_plane = clip();
  ASSERT_EQ(itemsOf(in_plane.get()).size(), 1u);
  EXPECT_NEAR(area(faceAt(in_plane.get(), 0)), 4.0, 1e-9);

  // TearDown purges whatever faces points to, so the old list is released here before the pointer
  // is replaced.
  kv::purgeFaceList(faces);
  faces = ll_create_list();
  // An upright face meets the plane in one segment from (0, 0, 0.5) to (1, 0, 0.5), and two points
  // enclose no area to cap.
  add(faceRecord({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}));
  FaceList crossing = clip();
  ASSERT_EQ(itemsOf(crossing.get()).size(), 1u);
  EXPECT_NEAR(area(faceAt(crossing.get(), 0)), 0.5, 1e-9);
}

TEST(OrderPoints, AroundTheHullOrNotAtAllWhenAPointLiesInside) {
  const face_3d_ent plane{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, 0};
  list_hdr* points = ll_create_list();
  auto add = [&](double x, double y) {
    pnt_3d* p = kv_create_pnt_3d();
    *p = {x, y, 0};
    ll_add_list_item(points, LL_TAIL, p, LL_PNT_3D);
  };
  // Added crosswise, with opposite corners next to each other, so an unchanged order would fail
  // below: a diagonal measures 1.414, a side 1.
  for (auto [x, y] : {std::pair{0.0, 0.0}, {1.0, 1.0}, {1.0, 0.0}, {0.0, 1.0}}) add(x, y);
  EXPECT_EQ(kv_order_pntlist(points, &plane), 4);
  // Around the square: no two neighbours are opposite corners.
  const auto ordered = itemsOf(points);
  for (std::size_t k = 0; k < 4; ++k) {
    pnt_3d a = *static_cast<pnt_3d*>(ordered[k]->data);
    pnt_3d b = *static_cast<pnt_3d*>(ordered[(k + 1) % 4]->data);
    EXPECT_NEAR(kv_distancespace(&a, &b), 1.0, 1e-9) << k;
  }
  add(0.5, 0.5);
  const pnt_3d first = *static_cast<pnt_3d*>(points->head->data);
  // With the centre added the points are no longer all on the hull: the answer is 0, and head and
  // tail stay where they were.
  EXPECT_EQ(kv_order_pntlist(points, &plane), 0);
  expectPoint(*static_cast<pnt_3d*>(points->head->data), first.x, first.y, first.z);
  expectPoint(*static_cast<pnt_3d*>(points->tail->data), 0.5, 0.5, 0);
  kv_purge_polygon(points);
}

}  // namespace
