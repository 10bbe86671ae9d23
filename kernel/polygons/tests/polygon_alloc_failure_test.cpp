// The polygon operations when memory runs out: a call that fails takes back
// what it appended and leaves the caller's earlier items in the list. This
// program links the kernel's family objects in itself and wraps the vertex
// and triangle constructors, so that the operations' calls reach the ones
// below, which fail once their budget is spent.

#include "kernel/kvpolygon.h"
#include "kernel/polygons/tests/polygon_fixtures.h"
#include "platform/win/message_box.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int32_t recordBudget = INT32_MAX;

class PolygonAllocation : public ::testing::Test {
 protected:
  void SetUp() override { win::clearRecordedMessageBoxes(); }
  void TearDown() override { recordBudget = INT32_MAX; }

  static std::vector<std::string> boxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : win::recordedMessageBoxes()) texts.push_back(box.text);
    win::clearRecordedMessageBoxes();
    return texts;
  }

  // A list holding one earlier vertex, with the cursor on it.
  static VertexList callersList() {
    VertexList list = vertexList({{99, 99}});
    list->current = list->head;
    return list;
  }

  static void expectUntouched(const list_hdr* list, const list_item* cursor) {
    EXPECT_EQ(verticesOf(list), (std::vector<Vertex>{{0, 99, 99}}));
    EXPECT_EQ(list->current, cursor);
  }
};

TEST_F(PolygonAllocation, TriangulationKeepsTheCallersItems) {
  const VertexList out = callersList();
  const list_item* cursor = out->current;
  std::vector<pnt_2d> l{{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}};
  recordBudget = 2;
  EXPECT_EQ(kv_decomposepoly(l.data(), 6, 999999999999.0, out.get()), -80);
  expectUntouched(out.get(), cursor);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Memory Error: kv_create_triag_2d"});
}

TEST_F(PolygonAllocation, ReversalKeepsTheCallersItems) {
  const VertexList from = vertexList({{1, 1}, {2, 2}, {3, 3}});
  recordBudget = 2;
  const VertexList to = callersList();
  const list_item* cursor = to->current;
  EXPECT_EQ(kv_reverse_xy_poly(from.get(), to.get()), 0);
  expectUntouched(to.get(), cursor);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Memory Error: kv_create_poly_2d"});
}

TEST_F(PolygonAllocation, PointSetsAndCrossingsKeepTheCallersItems) {
  const VertexList square = vertexList({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const VertexList points = vertexList({{5, 5}, {6, 6}, {7, 7}});
  const VertexList out = callersList();
  const list_item* cursor = out->current;
  recordBudget = 2;
  int32_t count = -1;
  EXPECT_EQ(kv_pnts_inpolyl(points.get(), square.get(), &count, out.get()), 0);
  EXPECT_EQ(count, 0);
  expectUntouched(out.get(), cursor);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Memory Error: kv_create_poly_2d"});

  recordBudget = 1;
  const line_2d across{{5, -5}, {5, 15}};
  EXPECT_EQ(kv_intlnpoly_2d(&across, square.get(), &count, out.get()), 0);
  EXPECT_EQ(count, 0);
  expectUntouched(out.get(), cursor);
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Memory Error: kv_create_poly_2d",
                                                  "Memory Error: kv_intlnpoly_2d"}));
}

}  // namespace

// The constructors of this program: a zeroed block, as the kernel makes it,
// until the budget is spent.
template <class Record>
Record* budgeted(const char* name) {
  if (recordBudget <= 0) {
    kv_memerr(name);
    return nullptr;
  }
  --recordBudget;
  return static_cast<Record*>(std::calloc(1, sizeof(Record)));
}

extern "C" poly_2d* __wrap_kv_create_poly_2d(void) {
  return budgeted<poly_2d>("kv_create_poly_2d");
}
extern "C" triag_2d* __wrap_kv_create_triag_2d(void) {
  return budgeted<triag_2d>("kv_create_triag_2d");
}
