// The curve generators when memory runs out. This program compiles the
// generators in itself, so that their calls reach the vertex constructors
// below, which fail once their budget is spent. A failed call takes back its
// own vertices and leaves the caller's earlier ones.

#include "kernel/kvcircle.h"
#include "kernel/kvpolygon.h"
#include "platform/win/message_box.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int32_t vertexBudget = INT32_MAX;

class CurveAllocation : public ::testing::Test {
 protected:
  void SetUp() override {
    win::clearRecordedMessageBoxes();
    // Two earlier vertices of the caller, the first one current.
    for (list_hdr* l : {list, other}) {
      for (double x : {100.0, 200.0}) {
        poly_2d* vertex = kv_create_poly_2d();
        *vertex = {7, x, x};
        ll_add_list_item(l, LL_TAIL, vertex, LL_POLY_2D);
      }
      l->current = l->head;
    }
  }
  void TearDown() override {
    vertexBudget = INT32_MAX;
    kv_purge_polygon(list);
    kv_purge_polygon(other);
  }

  // The budget runs out after n more vertices.
  static void failAfter(int32_t n) { vertexBudget = n; }

  static void expectEarlierOnly(const list_hdr* l) {
    ASSERT_EQ(l->count, 2);
    EXPECT_EQ(l->current, l->head);
    EXPECT_EQ(static_cast<const poly_2d*>(l->tail->data)->x, 200.0);
  }

  static std::vector<std::string> boxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : win::recordedMessageBoxes()) texts.push_back(box.text);
    win::clearRecordedMessageBoxes();
    return texts;
  }

  list_hdr* list = ll_create_list();
  list_hdr* other = ll_create_list();
};

TEST_F(CurveAllocation, ArcPointsReportNoCount) {
  const arc_2d arc{0, 0, 1, 1, 0, 90};
  int32_t count = -1;
  failAfter(2);
  kv_arcpnts(&arc, 4, list, &count);
  EXPECT_EQ(count, 0);
  expectEarlierOnly(list);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{"Memory Error: kv_create_poly_2d"});

  const arc_2d point{0, 0, 1, 1, 30, 30};
  failAfter(1);
  kv_arcpnts(&point, 4, list, &count);
  EXPECT_EQ(count, 0);
  expectEarlierOnly(list);

  failAfter(3);
  EXPECT_EQ(kv_arcpnts_3d(0, 0, 0, 1, 0, 1, 5, list), 0);
  expectEarlierOnly(list);
  failAfter(0);
  EXPECT_EQ(kv_arc_pnts_3d(&arc, 5, 0, list), 0);
  expectEarlierOnly(list);
}

TEST_F(CurveAllocation, ConicPointSetsReport80) {
  const rect_2d rect{-2, -1, 2, 1};
  int32_t segments = 8, count = -1;
  failAfter(6);
  EXPECT_EQ(kv_ellipsepnts(&rect, &segments, &count, list), 80);
  EXPECT_EQ(count, 0);
  expectEarlierOnly(list);

  failAfter(1);
  EXPECT_EQ(kv_elliptic_arc2d(&rect, &segments, 0, 1, list), 80);
  expectEarlierOnly(list);

  const pnt_2d vertex{0, 0};
  failAfter(4);
  EXPECT_EQ(kv_parabolapnts(0, &vertex, 1, 4, &segments, &count, list), 80);
  expectEarlierOnly(list);

  failAfter(2);
  EXPECT_EQ(kv_parabolic_arc2d(0, 0, 1, 0, 4, 0, 1, list), 80);
  expectEarlierOnly(list);

  failAfter(1);
  EXPECT_EQ(kv_hyperbolic_arc2d(0, 0, 1, 1, &segments, 0, 0.5, list), 80);
  expectEarlierOnly(list);

  // Both branches are taken back, the one whose vertex failed and the other.
  failAfter(5);
  EXPECT_EQ(kv_hyperbolapnts(0, &rect, 1, &segments, &count, list, other), 80);
  expectEarlierOnly(list);
  expectEarlierOnly(other);

  const pnt_2d start{0, 0};
  failAfter(3);
  EXPECT_EQ(kv_cycloidpnts(&start, 1, &segments, list, &count), 80);
  EXPECT_EQ(count, 0);
  expectEarlierOnly(list);
  EXPECT_EQ(boxTexts().size(), 7u);
}

TEST_F(CurveAllocation, ParabolicArcInSpaceKeepsWhatItMade) {
  failAfter(2);
  EXPECT_EQ(kv_parabolic_arc_3d(0, 0, 0, 1, 0, 4, 0, 1, list), 1);
  EXPECT_EQ(list->count, 4);
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{"Memory Error: kv_create_poly_3d",
                                                  "Memory Error: kv_parabolic_arc_3d"}));
}

TEST_F(CurveAllocation, CirclePolygonsReport80) {
  const circle_2d unit{0, 0, 1};
  int32_t count = -1;
  // A vertex of the ring, then the closing copy.
  for (int32_t budget : {2, 4}) {
    failAfter(budget);
    EXPECT_EQ(kv_circlepnts(&unit, 4, &count, list), 80) << budget;
    EXPECT_EQ(count, -1);
    expectEarlierOnly(list);
  }
  failAfter(1);
  EXPECT_EQ(kv_circlepnts_3d(0, 0, 0, 1, 4, &count, list), 80);
  EXPECT_EQ(count, 0);
  expectEarlierOnly(list);
}

}  // namespace

// The vertex constructors of this program: zeroed blocks, as the kernel makes
// them, until the budget is spent.
namespace {

template <class T>
T* budgetedVertex(const char* location) {
  if (vertexBudget <= 0) {
    kv_memerr(location);
    return nullptr;
  }
  --vertexBudget;
  return static_cast<T*>(std::calloc(1, sizeof(T)));
}

}  // namespace

extern "C" poly_2d* kv_create_poly_2d(void) { return budgetedVertex<poly_2d>("kv_create_poly_2d"); }
extern "C" poly_3d* kv_create_poly_3d(void) { return budgetedVertex<poly_3d>("kv_create_poly_3d"); }
