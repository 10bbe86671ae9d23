// Entities picked by distance, face and solid distances, the search grid.

#include "database/kvspatial.h"
#include "database/spatial/tests/spatial_fixture.h"
#include "database/tests/database_fixture.h"

#include <cmath>
#include <initializer_list>

namespace {

// These tests cover picking the entity nearest to a point, the distances to faces and solids, and
// the release of a search grid. The fixture gives every entity a box built from the points a test
// passes, because picking first asks whether the box holds the point and only then measures the
// distance against the aperture. Entities stay in held until the test ends, so the tests can
// compare the returned pointer with the one they added. The face, solid and grid tests stand alone
// and manage their own objects.
class PickTest : public ::testing::Test {
 protected:
  // The entity with the box of the given points.
  entity* add(int32_t type, void* geometry, std::initializer_list<pnt_3d> extent) {
    entity* e = entityOf(type, geometry);
    // The box is reset and grown by the given points alone. It is not derived from the geometry,
    // so an extent that is too small keeps the entity from being measured.
    kv_init_entity_bdry(e->bdry);
    for (const pnt_3d& p : extent) kv_update_bdry(e->bdry, &p);
    held.emplace_back(e);
    return e;
  }
  entity* line(const pnt_3d& a, const pnt_3d& b) {
    line_ent* record = kv_create_line_ent();
    *record = {a, b};
    return add(ENTITY_LINE, record, {a, b});
  }
  entity* point(const pnt_3d& p) {
    pnt_ent* record = kv_create_pnt_ent();
    record->pnt = p;
    return add(ENTITY_POINT, record, {p});
  }
  entity* unitCircle() {
    circle_ent* record = kv_create_circle_ent();
    record->radius = 1;
    return add(ENTITY_CIRCLE, record, {{-1, -1, 0}, {1, 1, 0}});
  }
  entity* pick(std::initializer_list<entity*> candidates, const pnt_3d& at, double aperture) {
    const std::vector<entity*> array(candidates);
    return kv_pick_entity(array.data(), &at, aperture, static_cast<int32_t>(array.size()));
  }

  std::vector<EntityPtr> held;
};

TEST_F(PickTest, OnlyEntitiesWhoseBoxHoldsThePointAreMeasured) {
  entity* on = line({0, 0, 0}, {10, 0, 0});
  entity* above = line({0, 1, 0}, {10, 1, 0});
  EXPECT_EQ(pick({above, on}, {5, 0, 0}, 0.5), on);
  // The aperture does not widen the box: this line is only 1 away, yet its flat box at y = 1 does
  // not hold the point.
  EXPECT_EQ(pick({above}, {5, 0, 0}, 100), nullptr);
  EXPECT_EQ(pick({on}, {20, 0, 0}, 100), nullptr);
  // The limit is inclusive: a distance of 0 passes an aperture of 0.
  EXPECT_EQ(pick({on}, {5, 0, 0}, 0.0), on);
  EXPECT_EQ(pick({}, {5, 0, 0}, 0.5), nullptr);
}

TEST_F(PickTest, CircleAndArcAreMeasuredToSamplePoints) {
  entity* circle = unitCircle();
  EXPECT_EQ(pick({circle}, {1, 0, 0}, 0.0), circle);
  // About 0.261 from the samples at 30 and 60 degrees.
  EXPECT_EQ(pick({circle}, {0.7071, 0.7071, 0}, 0.262), circle);
  // At 45 degrees the point is 15 degrees from either sample, a chord of 2 * sin(7.5 degrees) =
  // 0.2611 on the unit circle, just over 0.260.
  EXPECT_EQ(pick({circle}, {0.7071, 0.7071, 0}, 0.260), nullptr);

  arc_ent* record = kv_create_arc_ent();
  *record = {{0, 0, 0}, 1, 0, 90};
  entity* arc = add(ENTITY_ARC, record, {{0, 0, 0}, {1, 1, 0}});
  EXPECT_EQ(pick({arc}, {0.7071067812, 0.7071067812, 0}, 1e-6), arc);
  // The end point is no sample: the nearest is at 75 degrees.
  EXPECT_EQ(pick({arc}, {0, 1, 0}, 0.25), nullptr);
}

TEST_F(PickTest, NearestWinsAndTheFirstOfEquals) {
  entity* first = point({1, 1, 0});
  entity* second = point({1, 1, 0});
  // Both are at distance 0, so a later entity has to be strictly nearer to replace an earlier one.
  EXPECT_EQ(pick({first, second}, {1, 1, 0}, 0.5), first);
  entity* wide = line({0, 0, 0}, {4, 4, 0});
  entity* close = line({0, 0.1, 0}, {4, 4.1, 0});
  // The point lies on the second line and about 0.071 from the first. Both are within the
  // aperture, so distance decides and not the order.
  EXPECT_EQ(pick({wide, close}, {2, 2.1, 0}, 1), close);
}

TEST_F(PickTest, ClosedPolylinesAreMeasuredToTheirClosingEdge) {
  polyline_ent* record = kv_create_polyline_ent();
  record->vertices = ll_create_list();
  for (const pnt_3d& p : {pnt_3d{0, 0, 0}, pnt_3d{4, 0, 0}, pnt_3d{4, 4, 0}, pnt_3d{0, 4, 0}}) {
    vertex_ent* vertex = kv_create_vertex_ent();
    vertex->pnt = p;
    ll_add_list_item(record->vertices, LL_TAIL, entityOf(ENTITY_VERTEX, vertex), ENTITY_VERTEX);
  }
  entity* outline = add(ENTITY_POLYLINE, record, {{0, 0, 0}, {4, 4, 0}});
  // While the outline is open, no edge runs from (0, 4) back to (0, 0), and the nearest part is 2
  // away.
  EXPECT_EQ(pick({outline}, {0, 2, 0}, 0.5), nullptr);
  record->flags = POLYLINE_CLOSED;
  EXPECT_EQ(pick({outline}, {0, 2, 0}, 0.5), outline);
  record->flags = POLYLINE_MESH;
  // Assigning the mesh flag drops the closed one, so the distance is 2 again and misses 1.5. At
  // (0, 3) the corner (0, 4) is 1 away and is reached.
  EXPECT_EQ(pick({outline}, {0, 2, 0}, 1.5), nullptr);
  EXPECT_EQ(pick({outline}, {0, 3, 0}, 1.5), outline);
}

TEST_F(PickTest, FacesSolidsAndInsertsAreNeverPicked) {
  entity* face = add(ENTITY_3DFACE, faceRecord({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}),
                     {{0, 0, 0}, {1, 1, 0}});
  entity* solid = add(ENTITY_SOLID, kv_create_solid_ent(), {{0, 0, 0}, {1, 1, 0}});
  entity* insert = add(ENTITY_INSERT, kv_create_insert_ent(), {{0, 0, 0}, {1, 1, 0}});
  // The boxes hold the point and the aperture is ample, so only the entity types can rule these
  // out.
  EXPECT_EQ(pick({face, solid, insert}, {0, 0, 0}, 10), nullptr);
}

TEST(FaceDistance, MeasuredThroughTheBlockOffsetAndToTheSolidsOutline) {
  scrn_glb* context = kv_create_scrn_glb();
  // Nearest to the line through the first edge, y = 0.
  const pnt_3d near_edge{0.5, 0.2, 0};
  EntityPtr face(faceEntity({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}));
  EXPECT_NEAR(kv_dist_pnt_to_3dface(context, face.get(), &near_edge), 0.2, 1e-9);
  context->blk_offset = {0, 0, 3};
  // The offset lifts the face by 3, which gives the square root of 0.2 * 0.2 + 3 * 3 = 9.04.
  EXPECT_NEAR(kv_dist_pnt_to_3dface(context, face.get(), &near_edge), std::sqrt(9.04), 1e-9);
  // Without a context the answer is a huge distance and not 0, so it loses to real distances in a
  // search for the nearest.
  EXPECT_EQ(kv_dist_pnt_to_3dface(nullptr, face.get(), &near_edge), 1.7e+200);

  // Stored crosswise: its outline has no diagonal through the centre.
  solid_ent* record = kv_create_solid_ent();
  *record = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  EntityPtr solid(entityOf(ENTITY_SOLID, record));
  const pnt_3d centre{0.5, 0.5, 0};
  // The outline runs through corners 1, 2, 4, 3, each edge 0.5 from the centre. The offset of 3 is
  // still set in the context, yet it does not enter this distance.
  EXPECT_NEAR(kv_dist_pnt_to_solid(context, solid.get(), &centre), 0.5, 1e-9);
  EXPECT_EQ(kv_dist_pnt_to_solid(nullptr, solid.get(), &centre), 1.7e+200);
  kv_purge_scrn_glb(context);
}

TEST(SearchGrid, ReleasesItsListsOnceAndLeavesTheEntities) {
  EntityPtr kept(faceEntity({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}));
  list_hdr* grid[16] = {};
  // The same entity sits in two cells, the last one included, so a purge that freed entities would
  // free it twice.
  for (int cell : {3, 15}) {
    grid[cell] = ll_create_list();
    ll_add_list_item(grid[cell], LL_TAIL, kept.get(), ENTITY_3DFACE);
  }
  EXPECT_EQ(kv_purge_search_grid(grid), 0);
  EXPECT_EQ(grid[3], nullptr);
  // The purge has set the used cells to null, which lets it run again on the same grid.
  EXPECT_EQ(kv_purge_search_grid(grid), 0);
  EXPECT_EQ(kv_purge_search_grid(nullptr), 0);
  EXPECT_EQ(kept->entity_type, ENTITY_3DFACE);
}

}  // namespace
