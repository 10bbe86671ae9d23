// The convex hull's search structures against plain answers: the sort round
// the centre against the radix sort, the points found near a point against
// every point, structures asked in turn round the hull, as the wrap asks
// them, against a fresh one for each question, and the reach below a side
// found by a scan of the points against the walk of the boxes.

#include "kernel/polygons/hull_candidates.h"
#include "kernel/polygons/hull_sectors.h"
#include "kernel/polygons/radix_order.h"
#include "kernel/polygons/working_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace {

std::vector<kv::KeyedNumber> keyed(const std::vector<uint64_t>& keys) {
  std::vector<kv::KeyedNumber> entries;
  for (std::size_t i = 0; i < keys.size(); ++i) entries.push_back({keys[i], i});
  return entries;
}

TEST(RoundSort, OrdersAsTheRadixSort) {
  std::mt19937 random(3);
  std::vector<uint64_t> shuffled(200);
  for (uint64_t& key : shuffled) key = random() % 50 + (uint64_t{1} << 40);
  const struct {
    const char* name;
    std::vector<uint64_t> keys;
  } cases[] = {
      {"no keys", {}},
      {"one key", {7}},
      {"in order", {1, 2, 2, 5, 9}},
      {"turned round", {5, 7, 7, 9, 1, 1, 2, 3}},
      {"turned round, the last key the first's", {5, 7, 9, 1, 2, 5}},
      {"turned round, a key after the step above one before it", {5, 7, 9, 1, 6}},
      {"two steps down", {5, 7, 1, 2, 6, 0}},
      {"reversed", {9, 7, 5, 2, 1}},
      {"shuffled, with ties", shuffled},
  };
  for (const auto& [name, keys] : cases) {
    SCOPED_TRACE(name);
    const kv::WorkingMemoryScope scope;
    // Both made from the working memory, as the sorts swap in lists made from it.
    std::pmr::vector<kv::KeyedNumber> round = kv::workingList<kv::KeyedNumber>(),
                                      sorted = kv::workingList<kv::KeyedNumber>();
    for (const kv::KeyedNumber& e : keyed(keys)) {
      round.push_back(e);
      sorted.push_back(e);
    }
    kv::sortByRadix(sorted);
    kv::sortRoundByRadix(round);
    ASSERT_EQ(round.size(), sorted.size());
    for (std::size_t k = 0; k < round.size(); ++k) {
      EXPECT_EQ(round[k].key, sorted[k].key) << k;
      EXPECT_EQ(round[k].number, sorted[k].number) << k;
    }
  }
}

// The sectors take the vector towards a pseudo-angle unnormalised, trusting
// that it is no longer than a unit: round the turn and beyond it, it points
// along the angle, its length lies in (1 / sqrt 2, 1], and directionOf is
// its unit vector.
TEST(HullSectors, TowardsAPseudoAngleNoFurtherThanAUnit) {
  const struct {
    double pseudo, within;  // the angle asked for, the same angle within the turn
  } cases[] = {{0, 0},     {30, 30},   {45, 45},       {89.999, 89.999}, {90, 90},
               {135, 135}, {180, 180}, {225.5, 225.5}, {270, 270},       {359.9, 359.9},
               {-45, 315}, {405, 45},  {720.25, 0.25}, {-0.5, 359.5}};
  for (const auto& [pseudo, within] : cases) {
    SCOPED_TRACE(pseudo);
    const pnt_2d v = kv::towards(pseudo);
    const double length = std::hypot(v.x, v.y);
    EXPECT_LE(length, 1.0);
    EXPECT_GT(length, 1 / std::sqrt(2.0) - 1e-15);
    EXPECT_NEAR(kv::pseudoAngle(v.x, v.y), within, 1e-12);
    const pnt_2d unit = kv::directionOf(pseudo);
    EXPECT_NEAR(unit.x, v.x / length, 1e-15);
    EXPECT_NEAR(unit.y, v.y / length, 1e-15);
  }
}

// Outlines counter-clockwise, as a polygon's vertices come.
std::vector<pnt_2d> circle() {
  std::vector<pnt_2d> points;
  for (int i = 0; i < 400; ++i) {
    const double angle = 2 * M_PI * i / 400;
    points.push_back({50 * std::cos(angle), 50 * std::sin(angle)});
  }
  return points;
}

std::vector<pnt_2d> star() {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> radius(3.0, 10.0);
  std::vector<pnt_2d> points;
  for (int i = 0; i < 400; ++i) {
    const double angle = 2 * M_PI * i / 400, r = radius(random);
    points.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  return points;
}

// 100 points a side; every 37th point on the side at largest x lies less
// than the tolerance inside it, where kv_pseudo_angdist takes its x as the
// side's.
std::vector<pnt_2d> square() {
  std::vector<pnt_2d> points;
  for (int side = 0; side < 4; ++side)
    for (int i = 0; i < 100; ++i) {
      const double t = 0.75 * i;
      const pnt_2d p[] = {{t, 0}, {75, t}, {75 - t, 75}, {0, 75 - t}};
      points.push_back(p[side]);
      if (side == 1 && i % 37 == 20) points.back().x -= 0.5e-7;
    }
  return points;
}

struct Outline {
  const char* name;
  std::vector<pnt_2d> points;  // in order round the outline
  double spacing;              // about the distance between neighbours
};

std::vector<Outline> outlines() {
  return {{"a circle", circle(), 0.8}, {"a star", star(), 0.15}, {"a square", square(), 0.75}};
}

std::vector<std::size_t> numbersOf(const std::vector<pnt_2d>& points) {
  std::vector<std::size_t> numbers(points.size());
  for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = i;
  return numbers;
}

// Each point in turn round the outline, at radii from a neighbour's distance
// to many: the sectors visit every point within the radius, where they find
// the points near it at all, and they do for most.
TEST(HullSectors, VisitEveryPointNearAPointAskedAboutInTurn) {
  for (const auto& [name, outline, spacing] : outlines()) {
    SCOPED_TRACE(name);
    for (const bool shuffle : {false, true}) {
      std::vector<pnt_2d> points = outline;
      if (shuffle) std::shuffle(points.begin(), points.end(), std::mt19937(5));
      const std::vector<std::size_t> numbers = numbersOf(points);
      const kv::WorkingMemoryScope scope;
      kv::HullSectors sectors(points, numbers);
      std::size_t found = 0;
      for (const pnt_2d& from : outline)
        for (const double radius : {1.2 * spacing, 2.5 * spacing, 9.0 * spacing}) {
          std::vector<char> visited(points.size(), false);
          if (!sectors.visitNear(from, radius,
                                 [&](const pnt_2d&, std::size_t i) { visited[i] = true; }))
            continue;
          ++found;
          for (std::size_t i = 0; i < points.size(); ++i) {
            if (std::hypot(points[i].x - from.x, points[i].y - from.y) <= radius) {
              ASSERT_TRUE(visited[i]) << "from " << from.x << ", " << from.y << " radius " << radius
                                      << ": " << points[i].x << ", " << points[i].y;
            }
          }
        }
      EXPECT_GT(found, 2 * outline.size());
    }
  }
}

std::vector<std::size_t> sortedNumbers(const std::vector<kv::HullCandidates::Entry>& entries) {
  std::vector<std::size_t> numbers;
  for (const auto& e : entries) numbers.push_back(e.number);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

double allowance(double angle) { return (std::fabs(angle) + 1.0) * 1e-7; }

// Asked about each point in turn round the outline, as the steps along a side
// ask, one set of candidates answers as a fresh one does: the side's
// direction, the reach below it for two bounds, and the points near.
TEST(HullCandidates, AnswerInTurnAsAFreshOne) {
  for (const auto& [name, outline, spacing] : outlines()) {
    SCOPED_TRACE(name);
    const std::vector<std::size_t> numbers = numbersOf(outline);
    const kv::WorkingMemoryScope scope;
    kv::HullCandidates inTurn(outline, numbers);
    std::vector<kv::HullCandidates::Entry> near, freshNear;
    for (std::size_t k = 0; k < outline.size(); ++k) {
      const pnt_2d& from = outline[k];
      const std::optional<double> side = inTurn.sideDirection(from);
      // The answers of the one asked in turn are all worked out before the
      // fresh one is: each question may leave what the next finds.
      std::optional<double> reach[2];
      double lows[2] = {0, 0}, belows[2] = {0, 0};
      if (side) {
        for (int b = 0; b < 2; ++b) {
          lows[b] = *side - allowance(*side);
          belows[b] = *side - (b == 0 ? 0.75 : 0.5) * allowance(*side);
          reach[b] = inTurn.reachBelow(from, lows[b], belows[b]);
        }
        inTurn.findNear(from, lows[0], *side + 1.0, 2.5 * spacing, near);
      }
      if (k % 5 != 0) continue;  // a fresh one for every point would take long
      kv::HullCandidates fresh(outline, numbers);
      ASSERT_EQ(fresh.sideDirection(from), side) << k;
      if (!side) continue;
      for (int b = 0; b < 2; ++b) {
        kv::HullCandidates freshForBound(outline, numbers);
        EXPECT_EQ(freshForBound.reachBelow(from, lows[b], belows[b]), reach[b]) << k << " " << b;
      }
      fresh.findNear(from, lows[0], *side + 1.0, 2.5 * spacing, freshNear);
      EXPECT_EQ(sortedNumbers(near), sortedNumbers(freshNear)) << k;
    }
  }
}

// An octagon turned off the axes, 40 points a side: the points between its
// corners lie off the sides' lines by their rounding.
std::vector<pnt_2d> octagon() {
  std::vector<pnt_2d> corners, points;
  for (int i = 0; i < 8; ++i) {
    const double angle = 2 * M_PI * i / 8 + 0.17;
    corners.push_back({40 * std::cos(angle), 40 * std::sin(angle)});
  }
  for (int side = 0; side < 8; ++side)
    for (int i = 0; i < 40; ++i) {
      const pnt_2d &a = corners[static_cast<std::size_t>(side)],
                   &b = corners[static_cast<std::size_t>((side + 1) % 8)];
      const double t = i / 40.0;
      points.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)});
    }
  return points;
}

// How far the points lie outside a side's line bounds the reach below it. The
// first sides asked about find that by a scan of every point, the later ones
// by the walk of the boxes: asked about a side after four others, the reach
// is the one asked about first, bit for bit.
TEST(HullCandidates, ReachBelowASideAsScanOrWalkOfTheBoxesFindsIt) {
  const std::vector<Outline> outlines{
      {"a circle", circle(), 0.8}, {"a star", star(), 0.15}, {"an octagon", octagon(), 0.6}};
  for (const auto& [name, outline, spacing] : outlines) {
    SCOPED_TRACE(name);
    const std::vector<std::size_t> numbers = numbersOf(outline);
    std::size_t compared = 0;
    for (std::size_t k = 0; k < outline.size(); k += 7) {
      const kv::WorkingMemoryScope scope;
      kv::HullCandidates first(outline, numbers), afterOthers(outline, numbers);
      // Points an eighth of the way round apart lie on other sides.
      for (std::size_t j = 1; j <= 4; ++j) {
        const pnt_2d& other = outline[(k + j * outline.size() / 8) % outline.size()];
        if (const std::optional<double> side = afterOthers.sideDirection(other))
          afterOthers.reachBelow(other, *side - allowance(*side), *side - 0.75 * allowance(*side));
      }
      const pnt_2d& from = outline[k];
      const std::optional<double> side = first.sideDirection(from);
      ASSERT_EQ(afterOthers.sideDirection(from), side) << k;
      if (!side) continue;
      const double low = *side - allowance(*side), below = *side - 0.75 * allowance(*side);
      const std::optional<double> reach = first.reachBelow(from, low, below);
      ASSERT_TRUE(reach) << k;
      EXPECT_EQ(afterOthers.reachBelow(from, low, below), reach) << k;
      ++compared;
    }
    EXPECT_GT(compared, outline.size() / 8);
  }
}

// The first step along a side starts from the spacing of the points on it:
// the square's sides hold 100 points 0.75 apart, each filed with the side it
// begins, in either order of the points; the points inside, filed with the
// sides too, do not count.
TEST(HullCandidates, SpaceThePointsOnASide) {
  std::vector<pnt_2d> points = square();
  for (int i = 0; i < 80; ++i) {
    const double angle = 2 * M_PI * i / 80;
    points.push_back({37.5 + 20 * std::cos(angle), 37.5 + 20 * std::sin(angle)});
  }
  for (const bool shuffle : {false, true}) {
    SCOPED_TRACE(shuffle);
    if (shuffle) std::shuffle(points.begin(), points.end(), std::mt19937(7));
    const std::vector<std::size_t> numbers = numbersOf(points);
    const kv::WorkingMemoryScope scope;
    kv::HullCandidates candidates(points, numbers);
    for (const pnt_2d& from : {pnt_2d{0, 0}, pnt_2d{30, 0}, pnt_2d{30, 75}, pnt_2d{0, 40}}) {
      const std::optional<double> spacing = candidates.spacingAlongSide(from, 99);
      ASSERT_TRUE(spacing) << from.x << ", " << from.y;
      EXPECT_DOUBLE_EQ(*spacing, 0.75) << from.x << ", " << from.y;
      EXPECT_FALSE(candidates.spacingAlongSide(from, 100)) << from.x << ", " << from.y;
    }
  }
}

// A strip 400 long and 3 wide, counter-clockwise, with a row of points along
// its middle: seen from its centre, a side lies at a slant, so that the
// sectors hand no short run of points near a point on it.
std::vector<pnt_2d> strip() {
  std::vector<pnt_2d> points;
  for (int i = 0; i < 400; ++i) points.push_back({static_cast<double>(i), 0});
  for (int i = 0; i < 3; ++i) points.push_back({400, static_cast<double>(i)});
  for (int i = 400; i > 0; --i) points.push_back({static_cast<double>(i), 3});
  for (int i = 3; i > 0; --i) points.push_back({0, static_cast<double>(i)});
  for (int i = 1; i < 400; ++i) points.push_back({i + 0.5, 1.5});
  return points;
}

// Asked about each point in turn round the strip, at a radius of about two
// steps and at one of many, with the range of angles a step along its side
// weighs, the points near hold every point within the radius in that range,
// and none beyond a hair more than it.
TEST(HullCandidates, FindEveryPointNearAsStepsAlongALongSideAsk) {
  const std::vector<pnt_2d> points = strip();
  const std::vector<std::size_t> numbers = numbersOf(points);
  for (const double radius : {2.5, 9.0}) {
    SCOPED_TRACE(radius);
    const kv::WorkingMemoryScope scope;
    kv::HullCandidates candidates(points, numbers);
    std::vector<kv::HullCandidates::Entry> near;
    std::size_t asked = 0;
    for (std::size_t k = 0; k < 806; ++k) {
      const pnt_2d& from = points[k];
      const std::optional<double> side = candidates.sideDirection(from);
      if (!side) continue;
      ++asked;
      const double low = *side - allowance(*side), high = *side + 1.0;
      candidates.findNear(from, low, high, radius, near);
      std::vector<char> found(points.size(), false);
      for (const auto& [p, i] : near) {
        found[i] = true;
        EXPECT_LE(std::hypot(p.x - from.x, p.y - from.y), radius * (1 + 1e-6)) << k << " " << i;
      }
      for (std::size_t i = 0; i < points.size(); ++i) {
        const double dx = points[i].x - from.x, dy = points[i].y - from.y;
        if (i == k || std::hypot(dx, dy) > radius) continue;
        const double angle = kv::pseudoAngle(dx, dy);
        if (angle >= low && angle <= high) {
          EXPECT_TRUE(found[i]) << "from " << k << ": " << points[i].x << ", " << points[i].y;
        }
      }
    }
    EXPECT_GT(asked, 700u);
  }
}

}  // namespace
