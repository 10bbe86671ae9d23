// The vertex list builders when memory runs out. This program links the
// kernel's family objects in itself and wraps the vertex constructor, so that
// the builders' calls reach the one below, which fails once its budget is spent.

#include "kernel/kvpolygon.h"
#include "platform/win/message_box.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int32_t vertexBudget = INT32_MAX;

class VertexAllocation : public ::testing::Test {
 protected:
  void SetUp() override { win::clearRecordedMessageBoxes(); }
  void TearDown() override { vertexBudget = INT32_MAX; }

  static std::vector<std::string> boxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : win::recordedMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
};

TEST_F(VertexAllocation, PutKeepsTheCallersEarlierVertices) {
  list_hdr* list = ll_create_list();
  const pnt_2d earlier[] = {{1, 1}, {2, 2}};
  ASSERT_EQ(kv_put_xypolyheap(earlier, 2, list), 2);
  list_item* cursor = list->head;
  list->current = cursor;

  vertexBudget = 2;
  const pnt_2d more[] = {{7, 0}, {8, 0}, {9, 0}};
  EXPECT_EQ(kv_put_xypolyheap(more, 3, list), 0);
  ASSERT_EQ(list->count, 2);
  EXPECT_EQ(list->current, cursor);
  const auto* last = static_cast<const poly_2d*>(list->tail->data);
  EXPECT_EQ(last->x, 2.0);
  EXPECT_EQ(last->seqnr, 1);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Memory Error: kv_create_poly_2d"});
  EXPECT_EQ(kv_purge_polygon(list), 0);
}

TEST_F(VertexAllocation, ArrayToListFreesWhatItBuilt) {
  vertexBudget = 1;
  const pnt_2d points[] = {{1, 1}, {2, 2}};
  EXPECT_EQ(kv_pnt2d_array_to_list(points, 2, LL_POLY_2D, 0.0), nullptr);
  EXPECT_EQ(boxTexts().size(), 1u);
}

}  // namespace

// The vertex constructor of this program: a zeroed block, as the kernel makes
// it, until the budget is spent.
extern "C" poly_2d* __wrap_kv_create_poly_2d(void) {
  if (vertexBudget <= 0) {
    kv_memerr("kv_create_poly_2d");
    return nullptr;
  }
  --vertexBudget;
  return static_cast<poly_2d*>(std::calloc(1, sizeof(poly_2d)));
}
