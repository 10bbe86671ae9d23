// Points told apart with the kernel's tolerance: the first held point within
// 1e-7 on both axes is the point, wherever the grid's cells and blocks fall.

#include "kernel/polygons/point_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kTolerance = 1e-7;

// The coordinate of a border between two of the grid's blocks, counted from
// border 0, the first above 0: border -1 is the last below 0.
double blockEdge(int64_t blocks) {
  return static_cast<double>(kv::PointIndex::kFirstCellOfBlock +
                             blocks * kv::PointIndex::kCellsPerBlock) *
         kTolerance;
}

TEST(PointIndex, FirstHeldPointWithinTheToleranceIsThePoint) {
  kv::PointIndex index;
  EXPECT_FALSE(index.find({0, 0}));
  EXPECT_EQ(index.add({1, 1}), 0u);
  EXPECT_EQ(index.add({1 + 0.9 * kTolerance, 1 - 0.9 * kTolerance}), 0u);
  EXPECT_EQ(index[0].x, 1.0);  // the held point keeps its coordinates
  EXPECT_EQ(index.add({1 + 1.5 * kTolerance, 1}), 1u);
  // Within the tolerance of both: the first.
  EXPECT_EQ(index.add({1 + 0.8 * kTolerance, 1}), 0u);
  // Within the tolerance of the second only, which is held.
  EXPECT_EQ(index.add({1 + 2.4 * kTolerance, 1}), 1u);
  EXPECT_EQ(index.add({1, 1 + 1.5 * kTolerance}), 2u);
  // Within the tolerance of the second point added, which was not held only:
  // a point of its own.
  EXPECT_EQ(index.add({1 + 0.9 * kTolerance, 1 - 1.8 * kTolerance}), 3u);
  EXPECT_EQ(index.size(), 4u);
  EXPECT_EQ(index.find({1 + 2.4 * kTolerance, 1}), 1u);
  EXPECT_FALSE(index.find({1 + 3.6 * kTolerance, 1}));
}

TEST(PointIndex, FindsAcrossBlockBordersAndAfterGrowing) {
  // Rows of points 3e-7 apart, some astride the borders of the cells' blocks,
  // and far more points than the first table holds.
  const double border = blockEdge(1), below = blockEdge(-1);
  std::vector<pnt_2d> points;
  for (int row = 0; row < 40; ++row)
    for (int k = 0; k < 250; ++k)
      points.push_back({border + 3 * kTolerance * (k - 125), below + 3 * kTolerance * (row - 20)});
  kv::PointIndex index;
  for (std::size_t k = 0; k < points.size(); ++k) ASSERT_EQ(index.add(points[k]), k);
  for (const double dx : {-0.9 * kTolerance, 0.9 * kTolerance})
    for (const double dy : {-0.9 * kTolerance, 0.9 * kTolerance})
      for (std::size_t k = 0; k < points.size(); ++k)
        ASSERT_EQ(index.find({points[k].x + dx, points[k].y + dy}), k) << k;
  EXPECT_FALSE(index.find({border + 1.5 * kTolerance, below + 1.5 * kTolerance}));
  EXPECT_EQ(index.size(), points.size());

  // Two held points astride a border, a point between them within the
  // tolerance of both: the first, whichever block is looked in first.
  for (const bool leftFirst : {true, false}) {
    kv::PointIndex astride;
    const pnt_2d left{border - 0.7 * kTolerance, 0}, right{border + 0.8 * kTolerance, 0};
    astride.add(leftFirst ? left : right);
    astride.add(leftFirst ? right : left);
    EXPECT_EQ(astride.find({border + 0.05 * kTolerance, 0}), 0u) << leftFirst;
  }
}

// A point added beside a block's edge is looked for across it, as find looks:
// on either axis, from either side, for either look-up of adding.
TEST(PointIndex, AddingBesideABlocksEdgeFindsThePointAcrossIt) {
  for (const int64_t blocks : {-1, 1})
    for (const double side : {-1.0, 1.0})
      for (const bool alongX : {true, false}) {
        // The held point 0.6 of the tolerance to one side of the edge, the
        // added one 0.3 to the other: the same point, in the other block.
        const auto at = [&](double offset) {
          const double across = blockEdge(blocks) + offset * kTolerance, along = 0.25;
          return alongX ? pnt_2d{across, along} : pnt_2d{along, across};
        };
        const pnt_2d held = at(0.6 * side), added = at(-0.3 * side);
        kv::PointIndex each, all;
        for (kv::PointIndex* index : {&each, &all}) {
          index->add({0.5, 0.5});
          index->add(held);
          ASSERT_EQ(index->find(added), 1u) << blocks << side << alongX;
        }
        EXPECT_EQ(each.add(added), 1u) << blocks << side << alongX;
        EXPECT_EQ(all.addAll(std::vector{added})[0], 1u) << blocks << side << alongX;
        EXPECT_EQ(each.size(), 2u);
      }
}

// Adding many points at once numbers them as adding them one by one does:
// repeats of earlier points, repeats of points just before (within the
// look-ahead), new points, and more than the table first holds.
TEST(PointIndex, AddingAllAtOnceNumbersAsAddingEach) {
  std::vector<pnt_2d> points;
  for (int k = 0; k < 3000; ++k) {
    const double angle = 0.01 * k;
    points.push_back({std::cos(angle) * (1 + k % 7), std::sin(angle) * (1 + k % 7)});
    if (k % 5 == 0)
      points.push_back(
          {points[points.size() / 2].x + 0.5 * kTolerance, points[points.size() / 2].y});
    if (k % 11 == 1)
      points.push_back(
          {points[points.size() - 2].x, points[points.size() - 2].y - 0.9 * kTolerance});
  }
  kv::PointIndex each, all;
  each.add({0.5, 0.5});
  all.add({0.5, 0.5});
  std::vector<std::size_t> expected;
  for (const pnt_2d& p : points) expected.push_back(each.add(p));
  const std::pmr::vector<uint32_t> numbers = all.addAll(points);
  ASSERT_EQ(numbers.size(), expected.size());
  for (std::size_t k = 0; k < points.size(); ++k) ASSERT_EQ(numbers[k], expected[k]) << k;
  EXPECT_LT(all.size(), points.size());  // the repeats were found
  EXPECT_EQ(all.size(), each.size());
  EXPECT_TRUE(kv::PointIndex().addAll({}).empty());
}

// Points forgotten leave the index as if they had never been added: the
// points kept are found and the next point takes the next number, whether
// the forgotten points shared blocks with kept ones, took blocks of their
// own (which crowd the table's slots) or made the table grow.
TEST(PointIndex, ForgottenPointsLeaveTheIndexAsBefore) {
  const auto ring = [](int count, double radius, double spacing) {
    std::vector<pnt_2d> points;
    for (int k = 0; k < count; ++k)
      points.push_back({radius * std::cos(spacing * k), radius * std::sin(spacing * k)});
    return points;
  };
  const std::vector<pnt_2d> kept = ring(300, 1.0, 0.02);
  const struct {
    const char* name;
    std::vector<pnt_2d> forgotten;
  } cases[] = {
      {"in the kept points' blocks", ring(300, 1.0 + 3 * kTolerance, 0.02)},
      {"in blocks of their own", ring(200, 2.0, 0.03)},
      {"enough to grow the table", ring(5000, 3.0, 0.001)},
  };
  for (const auto& [name, forgotten] : cases) {
    kv::PointIndex index;
    index.reserve(kept.size() + 250);
    index.addAll(kept);
    index.addAll(forgotten);
    index.truncate(kept.size());
    EXPECT_EQ(index.size(), kept.size()) << name;
    for (std::size_t k = 0; k < kept.size(); ++k)
      ASSERT_EQ(index.find({kept[k].x + 0.9 * kTolerance, kept[k].y}), k) << name << " " << k;
    for (const pnt_2d& p : forgotten) ASSERT_FALSE(index.find(p)) << name;
    // Added again, the forgotten points are numbered on from the kept ones.
    const std::pmr::vector<uint32_t> numbers = index.addAll(forgotten);
    for (std::size_t k = 0; k < forgotten.size(); ++k)
      ASSERT_EQ(numbers[k], kept.size() + k) << name << " " << k;
  }
}

// Far out, cells merge and points that are no numbers share cell 0: points
// are still told apart, and the same points found, on either side of 0.
TEST(PointIndex, FarOutAndNoNumberPoints) {
  const double far = 1e13, nan = std::nan("");
  const std::vector<pnt_2d> points = {
      {far, far}, {far + 0.01, far},        {-far, -far},           {-far, -far - 0.01}, {nan, 0.0},
      {0.0, nan}, {-0.5 * kTolerance, 0.0}, {0.6 * kTolerance, 0.0}};
  kv::PointIndex index;
  for (std::size_t k = 0; k < points.size(); ++k) ASSERT_EQ(index.add(points[k]), k) << k;
  EXPECT_EQ(index.add({far + 0.5 * kTolerance, far}), 0u);
  EXPECT_EQ(index.add({-far, -far - 0.01 + 0.5 * kTolerance}), 3u);
  EXPECT_EQ(index.add({0.0, 0.0}), 6u);
  EXPECT_EQ(index.size(), points.size());
}

}  // namespace
