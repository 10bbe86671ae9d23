// Freeing the pieces: DeleteCalcs takes back everything CalcArea handed out,
// the vertex chains of polygon pieces too (the leak checker of the sanitizer
// build fails the test otherwise), and the list pointers are checked.

#include "breakdown/areasplit.h"
#include "breakdown/tests/breakdown_test_support.h"

#include <gtest/gtest.h>

namespace {

using areasplit_test::Chain;
using areasplit_test::kDefaultOptions;
using areasplit_test::ScopedOptions;

TEST(BreakdownDeleteCalcs, NullPointerOrEmptyListGivesZero) {
  EXPECT_EQ(DeleteCalcs(nullptr), 0);
  BreakdownPiece* list = nullptr;
  EXPECT_EQ(DeleteCalcs(&list), 0);
}

TEST(BreakdownDeleteCalcs, FreesPolygonPiecesWithTheirChains) {
  BreakdownOptions whole = kDefaultOptions;
  whole.depth_limit = 0;
  const ScopedOptions options(whole);
  const Chain chain({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
  BreakdownPiece* list = nullptr;
  ASSERT_EQ(CalcArea(chain.head(), &list), 10);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->kind, BREAKDOWN_POLYGON);
  EXPECT_EQ(DeleteCalcs(&list), 1);
  EXPECT_EQ(list, nullptr);
}

// The caller's list is kept behind the new pieces; a rejected outline leaves
// it as it was.
TEST(BreakdownCalcArea, PutsPiecesInFrontOfTheList) {
  const Chain square({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  const Chain triangle({{0, 0}, {4, 0}, {0, 3}});
  BreakdownPiece* list = nullptr;
  ASSERT_EQ(CalcArea(square.head(), &list), 10);
  BreakdownPiece* const first = list;
  ASSERT_EQ(CalcArea(triangle.head(), &list), 10);
  ASSERT_NE(list, first);
  EXPECT_EQ(list->kind, BREAKDOWN_TRIANGLE);
  EXPECT_EQ(list->next, first);

  const Chain line({{0, 0}, {1, 1}});
  BreakdownPiece* const before = list;
  EXPECT_EQ(CalcArea(line.head(), &list), BREAKDOWN_REJECTED);
  EXPECT_EQ(list, before);
  EXPECT_EQ(DeleteCalcs(&list), 1);
}

TEST(BreakdownCalcArea, NullOutputPointersAreRejected) {
  const Chain square({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  EXPECT_EQ(CalcArea(square.head(), nullptr), BREAKDOWN_REJECTED);
  EXPECT_EQ(CalcAreaSimple(square.head(), nullptr), BREAKDOWN_REJECTED);
}

}  // namespace
