// The spline and Bezier generators when memory runs out. This program links
// the kernel's family objects in itself, so that their calls reach the budgeted vertex
// constructors, which fail once their budget is spent. A failed call takes back its
// own vertices and leaves the caller's earlier ones and cursor.

#include "curve_fixtures.h"

#include "kernel/kvcurve.h"
#include "kernel/tests/vertex_budget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SplineAllocation : public ::testing::Test {
 protected:
  void SetUp() override {
    // Two earlier vertices of the caller's, the first one current.
    out = curves::vertices2d({{100, 100}, {200, 200}});
    out->current = out->head;
  }
  void TearDown() override {
    vertex_budget::reset();
    for (list_hdr* l : {out, flat, space}) kv_purge_polygon(l);
  }

  void expectEarlierOnly() const {
    ASSERT_EQ(out->count, 2);
    EXPECT_EQ(out->current, out->head);
    EXPECT_EQ(curves::points(out).back().x, 200.0);
  }

  list_hdr* out = nullptr;
  list_hdr* flat = curves::vertices2d({{0, 0}, {1, 2}, {3, 2}, {4, 0}, {6, 1}});
  list_hdr* space = curves::vertices3d({{0, 0, 0}, {1, 2, 1}, {3, 2, 2}, {4, 0, 3}, {6, 1, 4}});
};

TEST_F(SplineAllocation, BezierListsTakeBackTheirPoints) {
  vertex_budget::failAfter(3);
  EXPECT_EQ(kv_bezier_curve_2d(flat, 5, 10, out), 80);
  expectEarlierOnly();
  EXPECT_EQ(vertex_budget::takeBoxTexts(),
            std::vector<std::string>{"Memory Error: kv_create_poly_2d"});
  vertex_budget::failAfter(3);
  EXPECT_EQ(kv_bezier_curve_3d(space, 5, 10, out), 80);
  expectEarlierOnly();
}

TEST_F(SplineAllocation, DirectGeneratorsTakeBackTheirPoints) {
  int32_t count = -1;
  vertex_budget::failAfter(2);
  EXPECT_EQ(kv_catrom_curve_2d(5, flat, 4, 0.5, &count, out), 80);
  EXPECT_EQ(count, 0);
  expectEarlierOnly();
  vertex_budget::failAfter(2);
  EXPECT_EQ(kv_quad_bspline_2d(5, flat, 4, &count, out), 80);
  expectEarlierOnly();
  vertex_budget::failAfter(2);
  count = 20;
  EXPECT_EQ(kv_bspline_2d(5, flat, &count, out), 80);
  EXPECT_EQ(count, 0);
  expectEarlierOnly();
  vertex_budget::failAfter(2);
  EXPECT_EQ(kv_catrom_curve_3d(5, space, 4, 0.5, &count, out), 80);
  expectEarlierOnly();
  vertex_budget::failAfter(1);
  EXPECT_EQ(kv_catrom_curve_3d(2, space, 4, 0.5, &count, out), 80);
  expectEarlierOnly();
  EXPECT_EQ(vertex_budget::takeBoxTexts().size(), 5u);

  // A new list that cannot be filled is freed.
  vertex_budget::failAfter(2);
  count = 20;
  EXPECT_EQ(kv_bspline_curve(5, flat, &count), nullptr);
}

}  // namespace
