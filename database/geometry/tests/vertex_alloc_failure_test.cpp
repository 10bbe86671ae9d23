// Building polylines when memory runs out. This program links the database's
// family objects in itself and wraps the VERTEX record constructor, so that the
// polyline builders' calls reach the one below, which fails once its budget is
// spent.

#include "database/kvdata.h"
#include "database/kventtypes.h"
#include "kernel/kvpolygon.h"
#include "platform/win/message_box.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int32_t vertexBudget = INT32_MAX;

class PolylineVertexAllocation : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(db, nullptr);
    win::clearRecordedMessageBoxes();
  }
  void TearDown() override {
    vertexBudget = INT32_MAX;
    kv_purge_data_area(db);
  }

  static std::vector<std::string> boxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : win::recordedMessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  static double xOf(const list_item* item) {
    return static_cast<vertex_ent*>(static_cast<entity*>(item->data)->geometry)->pnt.x;
  }

  data_area* db = kv_create_data_area();
};

TEST_F(PolylineVertexAllocation, FailedAppendKeepsTheOutlineAsItWas) {
  polyline_ent* outline = kv_create_polyline_ent();
  outline->vertices = ll_create_list();
  list_hdr* points = ll_create_list();
  for (double x : {1.0, 2.0, 3.0}) {
    poly_2d* point = kv_create_poly_2d();
    *point = {0, x, 0.0};
    ll_add_list_item(points, LL_TAIL, point, LL_POLY_2D);
  }
  points->current = points->head;
  ASSERT_EQ(kv_add_pnts_polyline(db, points, outline, 0), 1);
  points->current = points->head->next;
  ASSERT_EQ(kv_add_pnts_polyline(db, points, outline, 0), 1);

  vertexBudget = 0;
  points->current = points->tail;
  EXPECT_EQ(kv_add_pnts_polyline(db, points, outline, 0), 0);
  ASSERT_NE(outline->vertices, nullptr);
  ASSERT_EQ(outline->vertices->count, 2);
  EXPECT_EQ(xOf(outline->vertices->head), 1.0);
  EXPECT_EQ(xOf(outline->vertices->tail), 2.0);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Memory Error: kv_create_vertex_ent_T"});
  kv_purge_polyline_ent(outline);
  kv_purge_polygon(points);
}

TEST_F(PolylineVertexAllocation, ConstructionLeavesOutVerticesThatCannotBeMade) {
  vertexBudget = 2;
  const pnt_3d points[] = {{0, 0, 0}, {5, 0, 0}, {5, 5, 0}};
  entity* outline = kv_construct_polyline(db, 0, points, 3);
  ASSERT_NE(outline, nullptr);
  const list_hdr* vertices = static_cast<polyline_ent*>(outline->geometry)->vertices;
  ASSERT_EQ(vertices->count, 2);
  EXPECT_EQ(xOf(vertices->tail), 5.0);
  EXPECT_EQ(boxTexts().size(), 1u);
  kv_purge_entity(outline);
}

}  // namespace

// The VERTEX record constructor of this program: a zeroed record, as the
// library makes it, until the budget is spent.
extern "C" vertex_ent* __wrap_kv_create_vertex_ent(void) {
  if (vertexBudget <= 0) {
    kv_memerr("kv_create_vertex_ent_T");
    return nullptr;
  }
  --vertexBudget;
  return static_cast<vertex_ent*>(std::calloc(1, sizeof(vertex_ent)));
}
