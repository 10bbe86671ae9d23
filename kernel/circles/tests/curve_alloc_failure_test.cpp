// The curve generators when memory runs out. This program links the
// kernel's family objects in itself, so that their calls reach the budgeted vertex
// constructors, which fail once their budget is spent. A failed call takes back its
// own vertices and leaves the caller's earlier ones.

#include "kernel/kvcircle.h"
#include "kernel/kvpolygon.h"
#include "kernel/tests/vertex_budget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CurveAllocation : public ::testing::Test {
 protected:
  void SetUp() override {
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
    vertex_budget::reset();
    kv_purge_polygon(list);
    kv_purge_polygon(other);
  }

  static void expectEarlierOnly(const list_hdr* l) {
    ASSERT_EQ(l->count, 2);
    EXPECT_EQ(l->current, l->head);
    EXPECT_EQ(static_cast<const poly_2d*>(l->tail->data)->x, 200.0);
  }

  list_hdr* list = ll_create_list();
  list_hdr* other = ll_create_list();
};

TEST_F(CurveAllocation, ArcPointsReportNoCount) {
  const arc_2d arc{0, 0, 1, 1, 0, 90};
  int32_t count = -1;
  vertex_budget::failAfter(2);
  kv_arcpnts(&arc, 4, list, &count);
  EXPECT_EQ(count, 0);
  expectEarlierOnly(list);
  EXPECT_EQ(vertex_budget::takeBoxTexts(),
            std::vector<std::string>{"Memory Error: kv_create_poly_2d"});

  const arc_2d point{0, 0, 1, 1, 30, 30};
  vertex_budget::failAfter(1);
  kv_arcpnts(&point, 4, list, &count);
  EXPECT_EQ(count, 0);
  expectEarlierOnly(list);

  vertex_budget::failAfter(3);
  EXPECT_EQ(kv_arcpnts_3d(0, 0, 0, 1, 0, 1, 5, list), 0);
  expectEarlierOnly(list);
  vertex_budget::failAfter(0);
  EXPECT_EQ(kv_arc_pnts_3d(&arc, 5, 0, list), 0);
  expectEarlierOnly(list);
}

TEST_F(CurveAllocation, ConicPointSetsReport80) {
  const rect_2d rect{-2, -1, 2, 1};
  int32_t segments = 8, count = -1;
  vertex_budget::failAfter(6);
  EXPECT_EQ(kv_ellipsepnts(&rect, &segments, &count, list), 80);
  EXPECT_EQ(count, 0);
  expectEarlierOnly(list);

  vertex_budget::failAfter(1);
  EXPECT_EQ(kv_elliptic_arc2d(&rect, &segments, 0, 1, list), 80);
  expectEarlierOnly(list);

  const pnt_2d vertex{0, 0};
  vertex_budget::failAfter(4);
  EXPECT_EQ(kv_parabolapnts(0, &vertex, 1, 4, &segments, &count, list), 80);
  expectEarlierOnly(list);

  vertex_budget::failAfter(2);
  EXPECT_EQ(kv_parabolic_arc2d(0, 0, 1, 0, 4, 0, 1, list), 80);
  expectEarlierOnly(list);

  vertex_budget::failAfter(1);
  EXPECT_EQ(kv_hyperbolic_arc2d(0, 0, 1, 1, &segments, 0, 0.5, list), 80);
  expectEarlierOnly(list);

  // Both branches are taken back, the one whose vertex failed and the other.
  vertex_budget::failAfter(5);
  EXPECT_EQ(kv_hyperbolapnts(0, &rect, 1, &segments, &count, list, other), 80);
  expectEarlierOnly(list);
  expectEarlierOnly(other);

  const pnt_2d start{0, 0};
  vertex_budget::failAfter(3);
  EXPECT_EQ(kv_cycloidpnts(&start, 1, &segments, list, &count), 80);
  EXPECT_EQ(count, 0);
  expectEarlierOnly(list);
  EXPECT_EQ(vertex_budget::takeBoxTexts().size(), 7u);
}

TEST_F(CurveAllocation, ParabolicArcInSpaceKeepsWhatItMade) {
  vertex_budget::failAfter(2);
  EXPECT_EQ(kv_parabolic_arc_3d(0, 0, 0, 1, 0, 4, 0, 1, list), 1);
  EXPECT_EQ(list->count, 4);
  EXPECT_EQ(vertex_budget::takeBoxTexts(),
            (std::vector<std::string>{"Memory Error: kv_create_poly_3d",
                                      "Memory Error: kv_parabolic_arc_3d"}));
}

TEST_F(CurveAllocation, CirclePolygonsReport80) {
  const circle_2d unit{0, 0, 1};
  int32_t count = -1;
  // A vertex of the ring, then the closing copy.
  for (int32_t budget : {2, 4}) {
    vertex_budget::failAfter(budget);
    EXPECT_EQ(kv_circlepnts(&unit, 4, &count, list), 80) << budget;
    EXPECT_EQ(count, -1);
    expectEarlierOnly(list);
  }
  vertex_budget::failAfter(1);
  EXPECT_EQ(kv_circlepnts_3d(0, 0, 0, 1, 4, &count, list), 80);
  EXPECT_EQ(count, 0);
  expectEarlierOnly(list);
}

}  // namespace
