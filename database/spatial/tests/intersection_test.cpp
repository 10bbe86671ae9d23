// Where lines meet faces and polyface meshes.

#include "database/kvspatial.h"
#include "database/spatial/tests/spatial_fixture.h"
#include "database/tests/database_fixture.h"

#include <array>

namespace {

// These tests check where a line meets one face and where a segment meets the faces of a polyface
// mesh. The single-face cases run from a table against this unit square, a triangle and a face
// without a plane. For the mesh, SetUp stores only the eight cube corners, and each test then adds
// the face records it needs, which name corners by number. The hits helper runs the query and
// copies the points out in the order reported.
const face_3d_ent kSquare{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, 0};

TEST(LineFace, HitsInsideAndOnTheBoundaryOnly) {
  // A repeated last corner makes the triangle below the diagonal: (0.75, 0.25) is inside, (0.25,
  // 0.75) is not.
  const face_3d_ent triangle{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 0}, 0};
  // The first two corners coincide, so the first three span no plane, although the other corners
  // are distinct.
  const face_3d_ent no_plane{{0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}, 0};
  struct Case {
    double x, y;
    const face_3d_ent* face;
    int32_t hit;
  };
  const Case cases[] = {
      {0.5, 0.5, &kSquare, 1},  {2, 2, &kSquare, 0},        {0, 0, &kSquare, 1},
      {0.5, 0, &kSquare, 1},    {0.75, 0.25, &triangle, 1}, {0.25, 0.75, &triangle, 0},
      {0.5, 0.5, &no_plane, 0},
  };
  for (const Case& c : cases) {
    const ple_3d down{c.x, c.y, 5, 0, 0, -1};
    pnt_3d point{9, 9, 9};
    EXPECT_EQ(kv_int_line_face(&down, c.face, &point), c.hit) << c.x << ", " << c.y;
    // The point is written even on a miss: (2, 2) gives 0 but still yields (2, 2, 0), where the
    // line crosses the plane. Only a face without a plane is left out.
    if (c.face != &no_plane) expectPoint(point, c.x, c.y, 0);
  }
  const ple_3d parallel{0, 0, 1, 1, 0, 0};
  pnt_3d untouched{9, 9, 9};
  // A line parallel to the plane has no crossing, so here the point keeps its old value.
  EXPECT_EQ(kv_int_line_face(&parallel, &kSquare, &untouched), 0);
  expectPoint(untouched, 9, 9, 9);
}

class PolyfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    polyline = kv_create_polyline_ent();
    polyline->flags = POLYLINE_POLYFACE;
    polyline->vertices = ll_create_list();
    owner.reset(entityOf(ENTITY_POLYLINE, polyline));
    const pnt_3d corners[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                               {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    for (const pnt_3d& p : corners) add(192, p, {});
  }
  // One kind of record serves for both uses: corners carry 192 and a position, faces carry 128 and
  // four corner numbers with an unused position.
  void add(int32_t flags, const pnt_3d& p, std::array<int32_t, 4> index) {
    vertex_ent* vertex = kv_create_vertex_ent();
    vertex->flags = flags;
    vertex->pnt = p;
    vertex->index1 = index[0];
    vertex->index2 = index[1];
    vertex->index3 = index[2];
    vertex->index4 = index[3];
    ll_add_list_item(polyline->vertices, LL_TAIL, entityOf(ENTITY_VERTEX, vertex), ENTITY_VERTEX);
  }
  void addCubeFaces() {
    // Numbers count from 1 in the order SetUp adds the corners, so 1, 2, 3, 4 is the bottom and 5,
    // 6, 7, 8 the top.
    for (const auto& index : {std::array{1, 2, 3, 4},
                              {5, 6, 7, 8},
                              {1, 2, 6, 5},
                              {4, 3, 7, 8},
                              {1, -4, 8, 5},
                              {2, 3, 7, 6}})
      add(128, {0, 0, 0}, index);
  }
  std::vector<pnt_3d> hits(const pnt_3d& from, const pnt_3d& to) {
    const line_3d segment{from, to};
    list_hdr* list = ll_create_list();
    // The answer 1 means the query was accepted, not that something was hit: it is expected for an
    // empty result too.
    EXPECT_EQ(kv_int_line_polyface(&segment, polyline, list), 1);
    std::vector<pnt_3d> points;
    for (list_item* item : itemsOf(list)) points.push_back(*static_cast<pnt_3d*>(item->data));
    kv_purge_polygon(list);
    return points;
  }

  // Points at the record held by the entity in owner, so it must not be freed separately.
  polyline_ent* polyline = nullptr;
  EntityPtr owner;
};

TEST_F(PolyfaceTest, SegmentHitsNearestFirstOnlyBetweenItsEnds) {
  addCubeFaces();
  auto through = hits({0.5, 0.5, -1}, {0.5, 0.5, 2});
  ASSERT_EQ(through.size(), 2u);
  expectPoint(through[0], 0.5, 0.5, 0);
  expectPoint(through[1], 0.5, 0.5, 1);
  through = hits({0.5, 0.5, 2}, {0.5, 0.5, -1});
  ASSERT_EQ(through.size(), 2u);
  expectPoint(through[0], 0.5, 0.5, 1);
  // The segment ends at the cube's centre, so the top at z = 1 lies beyond it and only the bottom
  // counts.
  EXPECT_EQ(hits({0.5, 0.5, -1}, {0.5, 0.5, 0.5}).size(), 1u);
  const auto out_of_centre = hits({0.5, 0.5, 0.5}, {0.5, 0.5, 2});
  ASSERT_EQ(out_of_centre.size(), 1u);
  expectPoint(out_of_centre[0], 0.5, 0.5, 1);
}

TEST_F(PolyfaceTest, AHitOnASharedEdgeIsReportedOnce) {
  addCubeFaces();
  // Halfway along, the segment touches (0.5, 0, 0) on the edge from corner 1 to corner 2, which
  // the bottom and the y = 0 side share.
  const auto on_edge = hits({0.5, -1, 1}, {0.5, 1, -1});
  ASSERT_EQ(on_edge.size(), 1u);
  expectPoint(on_edge[0], 0.5, 0, 0);
}

TEST_F(PolyfaceTest, FacesNamingNoVertexArePassedOver) {
  EXPECT_TRUE(hits({0.5, 0.5, -1}, {0.5, 0.5, 2}).empty());
  // With eight corners, 99 and -20 are out of range whatever the sign, and 0 in the first place
  // names none.
  add(128, {0, 0, 0}, {1, 2, 99, 4});
  add(128, {0, 0, 0}, {0, 2, 3, 4});
  add(128, {0, 0, 0}, {-20, 2, 3, 4});
  EXPECT_TRUE(hits({0.5, 0.5, -1}, {0.5, 0.5, 2}).empty());
  // A 0 in the fourth place is allowed and makes a triangle. The unusable faces before it do not
  // stop the search.
  add(128, {0, 0, 0}, {1, 2, 3, 0});
  EXPECT_EQ(hits({0.75, 0.25, -1}, {0.75, 0.25, 2}).size(), 1u);
}

TEST_F(PolyfaceTest, RefusesOtherPolylinesAndMissingArguments) {
  list_hdr* list = ll_create_list();
  const line_3d segment{{0, 0, 0}, {1, 1, 1}};
  EXPECT_EQ(kv_int_line_polyface(&segment, polyline, nullptr), 0);
  polyline->flags = POLYLINE_MESH;
  EXPECT_EQ(kv_int_line_polyface(&segment, polyline, list), 0);
  EXPECT_EQ(list->count, 0);
  ll_purge_list(list);
}

}  // namespace
