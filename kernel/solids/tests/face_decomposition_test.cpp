#include "kernel/kvpolygon.h"
#include "kernel/kvsolid.h"
#include "solid_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

struct Triangle {
  int32_t number;
  std::array<int32_t, 3> index;
  std::array<int32_t, 3> flag;
  vector_3d normal;
};

std::vector<Triangle> takeFaces(list_hdr* faces) {
  std::vector<Triangle> found;
  for (polyface_3d* face : itemsOf<polyface_3d>(faces)) {
    EXPECT_EQ(face->vertex_count, 3);
    found.push_back({face->face_number,
                     {face->vertex_index[0], face->vertex_index[1], face->vertex_index[2]},
                     {face->edge_flag[0], face->edge_flag[1], face->edge_flag[2]},
                     face->normal});
    kv_purge_polyface_3d(face);
  }
  while (faces->head) ll_pop_list(faces);
  return found;
}

// The visible edges of all triangles, each as an ordered pair of indices.
std::multiset<std::pair<int32_t, int32_t>> visibleEdges(const std::vector<Triangle>& triangles) {
  std::multiset<std::pair<int32_t, int32_t>> edges;
  for (const Triangle& t : triangles)
    for (std::size_t k = 0; k < 3; ++k)
      if (t.flag[k] == 0) edges.insert({t.index[k], t.index[(k + 1) % 3]});
  return edges;
}

std::multiset<std::pair<int32_t, int32_t>> outlineEdges(std::vector<int32_t> numbers) {
  std::multiset<std::pair<int32_t, int32_t>> edges;
  for (std::size_t k = 0; k < numbers.size(); ++k)
    edges.insert({numbers[k], numbers[(k + 1) % numbers.size()]});
  return edges;
}

class FaceDecomposition : public ::testing::Test {
 protected:
  void TearDown() override {
    takeFaces(faces);
    ll_purge_list(faces);
  }
  list_hdr* faces = ll_create_list();
};

TEST_F(FaceDecomposition, SquareGivesTwoTrianglesSharingAnInvisibleDiagonal) {
  const pnt_2d square[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  list_hdr* outline = kv_pnt2d_array_to_list(square, 4, LL_POLY_2D, 0);
  int32_t number = 5;
  EXPECT_EQ(kv_decompose_face(outline, &number, 0, faces), 7);
  EXPECT_EQ(number, 7);
  const std::vector<Triangle> triangles = takeFaces(faces);
  ASSERT_EQ(triangles.size(), 2u);
  EXPECT_EQ(triangles[0].number, 5);
  EXPECT_EQ(triangles[1].number, 6);
  // Every outline edge is visible once, in the outline's direction; the
  // shared diagonal is the one hidden edge of each triangle.
  EXPECT_EQ(visibleEdges(triangles), outlineEdges({0, 1, 2, 3}));
  for (const Triangle& t : triangles) {
    EXPECT_EQ(std::count(t.flag.begin(), t.flag.end(), 1), 1);
    // Counter-clockwise triangles in the xy plane: N = (A-B) x (C-B) is -z.
    EXPECT_EQ(t.normal.dz, -1.0);
    EXPECT_EQ(t.normal.length, 1.0);
    EXPECT_EQ(t.normal.dx, 0.0);
  }
  kv_purge_polygon(outline);
}

TEST_F(FaceDecomposition, ModeOneTurnsFrontFacesRound) {
  const pnt_2d square[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  list_hdr* outline = kv_pnt2d_array_to_list(square, 4, LL_POLY_2D, 0);
  int32_t number = 0;
  EXPECT_EQ(kv_decompose_face(outline, &number, 1, faces), 2);
  // Turned round, the outline edges run backwards and keep their visibility.
  std::multiset<std::pair<int32_t, int32_t>> reversed;
  for (auto [a, b] : outlineEdges({0, 1, 2, 3})) reversed.insert({b, a});
  EXPECT_EQ(visibleEdges(takeFaces(faces)), reversed);
  kv_purge_polygon(outline);
}

// A clockwise outline listed from another vertex is put into counter-clockwise
// order from its start vertex and renumbered; the closing edge counts as an
// outline edge.
TEST_F(FaceDecomposition, OrdersAndRenumbersTheCallersOutline) {
  const pnt_2d shape[] = {{10, 10}, {10, 0}, {0, 0}, {0, 5}, {5, 5}, {5, 10}, {10, 10}};
  list_hdr* outline = kv_pnt2d_array_to_list(shape, 7, LL_POLY_2D, 0);
  int32_t number = 1;
  EXPECT_EQ(kv_decompose_face(outline, &number, 0, faces), 5);
  const auto vertices = itemsOf<poly_2d>(outline);
  ASSERT_EQ(vertices.size(), 7u);
  EXPECT_EQ(vertices[0]->x, 0.0);
  EXPECT_EQ(vertices[0]->y, 0.0);
  EXPECT_EQ(vertices[1]->x, 10.0);
  EXPECT_EQ(vertices[1]->seqnr, 1);
  EXPECT_EQ(vertices[6]->seqnr, 6);
  EXPECT_EQ(visibleEdges(takeFaces(faces)), outlineEdges({0, 1, 2, 3, 4, 5}));
  kv_purge_polygon(outline);
}

// A poly_3d outline keeps its own order and numbers; its faces stand at its
// height, or in its own plane when it is not level.
TEST_F(FaceDecomposition, SpatialOutlinesKeepTheirNumbers) {
  const pnt_3d level[] = {{0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2}};
  list_hdr* outline = kv_pnt3d_array_to_list(level, 4, LL_POLY_3D);
  kv_renum_polygon(outline, LL_HEAD, 10, 1);
  int32_t number = 0;
  EXPECT_EQ(kv_decompose_face(outline, &number, 2, faces), 2);
  EXPECT_EQ(visibleEdges(takeFaces(faces)), outlineEdges({10, 11, 12, 13}));
  EXPECT_EQ(static_cast<poly_3d*>(outline->head->data)->seqnr, 10);
  kv_purge_polygon(outline);

  // Upright in the plane y = 3, listed clockwise when seen from +y.
  const pnt_3d upright[] = {{0, 3, 0}, {0, 3, 1}, {2, 3, 1}, {2, 3, 0}};
  outline = kv_pnt3d_array_to_list(upright, 4, LL_POLY_3D);
  number = 0;
  EXPECT_EQ(kv_decompose_face(outline, &number, 2, faces), 2);
  const std::vector<Triangle> triangles = takeFaces(faces);
  std::multiset<std::pair<int32_t, int32_t>> undirected;
  for (auto [a, b] : visibleEdges(triangles)) undirected.insert({std::min(a, b), std::max(a, b)});
  EXPECT_EQ(undirected,
            (std::multiset<std::pair<int32_t, int32_t>>{{0, 1}, {1, 2}, {2, 3}, {0, 3}}));
  for (const Triangle& t : triangles) {
    EXPECT_NEAR(t.normal.dx, 0.0, 1e-12);
    EXPECT_NEAR(t.normal.dz, 0.0, 1e-12);
    EXPECT_NEAR(std::abs(t.normal.dy), 2.0, 1e-12);
  }
  kv_purge_polygon(outline);
}

TEST_F(FaceDecomposition, OutlinesThatGiveNoTriangles) {
  int32_t number = 4;
  const pnt_2d points[] = {{0, 0}, {1, 0}, {1, 1}};
  list_hdr* plain = kv_pnt2d_array_to_list(points, 3, LL_PNT_2D, 0);
  EXPECT_EQ(kv_decompose_face(plain, &number, 0, faces), 4);
  kv_purge_polygon(plain);
  list_hdr* two = kv_pnt2d_array_to_list(points, 2, LL_POLY_2D, 0);
  EXPECT_EQ(kv_decompose_face(two, &number, 0, faces), 0);
  kv_purge_polygon(two);
  EXPECT_EQ(kv_decompose_face(nullptr, &number, 0, faces), 0);
  EXPECT_EQ(faces->count, 0);
}

}  // namespace
