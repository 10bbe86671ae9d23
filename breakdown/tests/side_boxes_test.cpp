// The sweep over the sides' boxes: whether their left edges come in long
// stretches, merged, or in short ones, sorted, every box keeps its side, the
// left edges rise as a sort puts them, and the sweep visits each pair of boxes
// that meet once, as trying every pair finds them. A chord's box meets every
// other wherever a coordinate of it is no number.

#include "breakdown/side_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using areasplit::Box;
using areasplit::SideBox;

// Boxes with the left edges given, in ring order, of random widths and heights;
// the whole plane's for an infinite edge.
std::vector<Box> boxesFrom(const std::vector<double>& leftEdges, std::mt19937& random) {
  std::uniform_real_distribution<double> size(0.0, 3.0), low(-10.0, 10.0);
  std::vector<Box> boxes;
  for (const double x1 : leftEdges) {
    const double y1 = low(random);
    boxes.push_back(std::isinf(x1) ? areasplit::kWholePlane
                                   : Box{x1, y1, x1 + size(random), y1 + size(random)});
  }
  return boxes;
}

struct LeftEdges {
  const char* what;
  std::vector<double> leftEdges;
};

std::vector<LeftEdges> rings() {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> anywhere(-100.0, 100.0);
  std::vector<double> plan, threeStretches, dips, scattered;
  for (int i = 0; i < 200; ++i) plan.push_back(i < 100 ? i / 2 : (199 - i) / 2);
  for (int i = 0; i < 300; ++i) threeStretches.push_back(i < 100 ? i : i < 200 ? 200 - i : i - 200);
  for (int i = 0; i < 200; ++i) dips.push_back(i - (i % 2 ? 1.5 : 0.0));
  for (int i = 0; i < 200; ++i) scattered.push_back(anywhere(random));
  const double whole = -std::numeric_limits<double>::infinity();
  return {{"no box", {}},
          {"one box", {4}},
          {"rising with ties", {0, 0, 1, 1, 2, 2, 3}},
          {"falling with ties", {5, 5, 4, 3, 3, 1}},
          {"ties, then falling", {3, 3, 3, 2, 1, 1}},
          {"a room of twelve sides", {0, 2, 4, 4, 6, 5, 3, 3, 1, 0, 0, 1}},
          {"a plan's front and back", plan},
          {"three long stretches", threeStretches},
          {"rising, with a step back at every other box", dips},
          {"scattered", scattered},
          {"boxes of the whole plane among the others", {3, whole, 1, 2, whole, 0}},
          {"boxes of the whole plane first and last", {whole, 1, 2, 3, whole}}};
}

TEST(SortByLeftEdge, KeepsEachBoxWithItsSideAndPutsTheLeftEdgesInOrder) {
  std::mt19937 random(7);
  for (const LeftEdges& ring : rings()) {
    const std::vector<Box> boxes = boxesFrom(ring.leftEdges, random);
    std::vector<SideBox> sorted;
    for (std::size_t i = 0; i < boxes.size(); ++i) sorted.push_back({boxes[i], i});
    areasplit::sortByLeftEdge(sorted);
    ASSERT_EQ(sorted.size(), boxes.size()) << ring.what;
    std::vector<double> expected = ring.leftEdges, found;
    std::sort(expected.begin(), expected.end());
    std::set<std::size_t> sides;
    for (const SideBox& s : sorted) {
      found.push_back(s.box.x1);
      sides.insert(s.side);
      EXPECT_EQ(s.box.x1, boxes[s.side].x1) << ring.what;
      EXPECT_EQ(s.box.y2, boxes[s.side].y2) << ring.what;
    }
    EXPECT_EQ(found, expected) << ring.what;
    EXPECT_EQ(sides.size(), boxes.size()) << ring.what;
  }
}

// Each pair tried against every other, the boxes of neighbouring sides of the
// ring left out when asked.
TEST(EachMeetingPair, VisitsEachPairOfMeetingBoxesOnce) {
  std::mt19937 random(11);
  for (const LeftEdges& ring : rings()) {
    const std::vector<Box> boxes = boxesFrom(ring.leftEdges, random);
    const std::size_t n = boxes.size();
    for (const bool passNeighbours : {false, true}) {
      std::multiset<std::pair<std::size_t, std::size_t>> visited;
      EXPECT_TRUE(areasplit::eachMeetingPair(
          boxes,
          [&](std::size_t s, std::size_t t) {
            visited.insert({s, t});
            return true;
          },
          passNeighbours));
      std::multiset<std::pair<std::size_t, std::size_t>> meeting;
      for (std::size_t s = 0; s < n; ++s)
        for (std::size_t t = s + 1; t < n; ++t)
          if (boxes[s].meets(boxes[t]) &&
              !(passNeighbours && (t == s + 1 || (s == 0 && t == n - 1))))
            meeting.insert({s, t});
      EXPECT_EQ(visited, meeting) << ring.what << (passNeighbours ? ", neighbours passed" : "");
    }
  }
}

// A coordinate that is no number, in either point or made by the margin, gives
// the whole plane; infinite ones that make a number keep their box.
TEST(ChordBox, IsTheWholePlaneWhereAnEdgeWouldBeNoNumber) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr Box whole = areasplit::kWholePlane;
  struct Case {
    const char* what;
    pnt_2d p, q;
    double margin;
    Box box;
  } const cases[] = {
      {"a side and its margin", {3, 1}, {0, 2}, 0.5, {-0.5, 0.5, 3.5, 2.5}},
      {"no number along x of the start", {nan, 1}, {0, 2}, 0.5, whole},
      {"no number along y of the end", {3, 1}, {0, nan}, 0.5, whole},
      {"the start infinite both ways", {inf, -inf}, {0, 2}, 0.5, whole},
      {"infinite ends along x", {inf, 1}, {-inf, 2}, 0.5, {-inf, 0.5, inf, 2.5}},
      {"an infinite margin below ends infinite above", {inf, 1}, {inf, 2}, inf, whole},
      {"an infinite margin above ends infinite below", {-inf, 1}, {-inf, 2}, inf, whole},
      {"a margin that is no number", {3, 1}, {0, 2}, nan, whole},
  };
  for (const Case& c : cases) {
    const areasplit::RingVertex vertices[] = {{c.p, 0.0}, {c.q, 0.0}};
    const Box box = areasplit::chordBox(areasplit::Ring(vertices), 0, c.margin);
    EXPECT_EQ(box.x1, c.box.x1) << c.what;
    EXPECT_EQ(box.y1, c.box.y1) << c.what;
    EXPECT_EQ(box.x2, c.box.x2) << c.what;
    EXPECT_EQ(box.y2, c.box.y2) << c.what;
  }
}

}  // namespace
