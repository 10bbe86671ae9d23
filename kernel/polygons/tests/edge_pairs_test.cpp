// The sweep order: segments by low x, equal values in order of their numbers,
// whichever way the sort goes (runs merged, radix or comparison); and the
// pairs the sweep visits.

#include "kernel/polygons/edge_pairs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <span>
#include <utility>
#include <vector>

namespace {

// Segments whose low x are the values, their other ends to the right and
// drawn either way round.
std::vector<line_2d> segmentsFrom(const std::vector<double>& lowX) {
  std::vector<line_2d> segments;
  for (std::size_t i = 0; i < lowX.size(); ++i) {
    const pnt_2d low{lowX[i], 0.0}, high{lowX[i] + 1.0 + static_cast<double>(i % 3), 1.0};
    segments.push_back(i % 2 ? line_2d{low, high} : line_2d{high, low});
  }
  return segments;
}

std::vector<double> rising(std::size_t n, double from, double step) {
  std::vector<double> values(n);
  for (std::size_t i = 0; i < n; ++i) values[i] = from + step * static_cast<double>(i);
  return values;
}

std::vector<double> joined(std::initializer_list<std::vector<double>> parts) {
  std::vector<double> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(SweepOrder, ByLowXThenNumberOnEveryKindOfInput) {
  std::mt19937 random(3);
  std::vector<double> fewValues(500), manyValues(3000), shortList(40);
  for (double& v : fewValues) v = static_cast<double>(random() % 7);  // many ties
  for (double& v : manyValues) v = std::uniform_real_distribution<double>(-50, 50)(random);
  for (double& v : shortList) v = static_cast<double>(random() % 5) - 2.0;
  // A sampled circle's edges: falling, then rising through the same values.
  std::vector<double> circle;
  for (int i = 0; i < 400; ++i) circle.push_back(std::cos(2 * M_PI * i / 400));

  const std::vector<std::vector<double>> cases = {
      {},
      {1.0},
      rising(300, 0.0, 1.0),
      rising(300, 0.0, -1.0),
      circle,
      joined({rising(100, 0.0, 1.0), rising(100, 50.0, -0.5), rising(101, -3.0, 0.25)}),
      joined({rising(120, 4.0, 0.0), rising(100, 4.0, -1.0),
              rising(90, 4.0, 1.0)}),                       // ties at the joins
      joined({{0.0, -0.0, 0.0}, rising(200, -0.0, -1.0)}),  // -0 is 0
      fewValues,
      manyValues,
      shortList,
  };
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const std::vector<line_2d> segments = segmentsFrom(cases[c]);
    std::vector<std::size_t> expected(segments.size());
    std::iota(expected.begin(), expected.end(), 0);
    std::stable_sort(expected.begin(), expected.end(),
                     [&](std::size_t a, std::size_t b) { return cases[c][a] < cases[c][b]; });
    const kv::WorkingMemoryScope scope;
    const auto order = kv::byLowX(segments);
    ASSERT_EQ(order.size(), expected.size()) << "case " << c;
    for (std::size_t k = 0; k < order.size(); ++k) {
      ASSERT_EQ(order[k].number, expected[k]) << "case " << c << ", place " << k;
      ASSERT_EQ(kv::valueOfKey(order[k].key), cases[c][expected[k]])
          << "case " << c << ", place " << k;
    }
  }
}

// The pairs the plain sweep visits, in its order: after each box in the
// sweep's order, every later one whose low x lies within its high x.
std::vector<std::pair<std::size_t, std::size_t>> plainSweepPairs(
    const std::vector<line_2d>& segments) {
  bool anyNaN = false;
  const kv::WorkingMemoryScope scope;
  const auto boxes = kv::sweepBoxes(segments, anyNaN);
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t k = 0; k < boxes.size(); ++k)
    for (std::size_t m = k + 1; m < boxes.size(); ++m) {
      if (boxes[m].lowX > boxes[k].highX) break;
      if (boxes[m].lowY > boxes[k].highY || boxes[k].lowY > boxes[m].highY) continue;
      pairs.push_back(std::minmax(boxes[k].number, boxes[m].number));
    }
  return pairs;
}

// The edges of an outline through the points, closed.
std::vector<line_2d> edgesOf(const std::vector<pnt_2d>& points) {
  std::vector<line_2d> edges;
  for (std::size_t i = 0; i < points.size(); ++i)
    edges.push_back({points[i], points[(i + 1) % points.size()]});
  return edges;
}

// A square of side 100 at (x0, y0) with `perSide` vertices on each side,
// turned about the origin.
std::vector<pnt_2d> squareWithVertices(int perSide, double x0, double y0, double degrees) {
  const double c = std::cos(degrees * M_PI / 180), s = std::sin(degrees * M_PI / 180);
  const pnt_2d corners[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  std::vector<pnt_2d> points;
  for (int side = 0; side < 4; ++side)
    for (int i = 0; i < perSide; ++i) {
      const pnt_2d &a = corners[side], &b = corners[(side + 1) % 4];
      const double t = static_cast<double>(i) / perSide;
      const double x = x0 + a.x + (b.x - a.x) * t, y = y0 + a.y + (b.y - a.y) * t;
      points.push_back({c * x - s * y, s * x + c * y});
    }
  return points;
}

// The sweep finds the pairs in long runs of boxes within one x range by
// searching the stretches whose y ranges rise or fall, and through its tree
// elsewhere; the plain sweep reads every later box in that range. Both must
// visit the same pairs in the same order, on runs of every length about the
// tree's blocks, runs with gaps and repeated edges, runs of long edges that
// each overlap many, stretches broken within a range, turned outlines,
// random segments and a coordinate that is no number.
TEST(OverlappingPairs, VisitsThePairsOfThePlainSweepInItsOrder) {
  std::mt19937 random(140);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<std::pair<const char*, std::vector<line_2d>>> cases;
  for (const int perSide : {7, 8, 9, 16, 17, 33, 40, 250}) {
    std::vector<line_2d> two = edgesOf(squareWithVertices(perSide, 0, 0, 0));
    const std::vector<line_2d> other = edgesOf(squareWithVertices(perSide, 100.0 / 3, 40, 0));
    two.insert(two.end(), other.begin(), other.end());
    cases.emplace_back("two squares with many vertices a side", two);
    cases.emplace_back("a turned square", edgesOf(squareWithVertices(perSide, 5, 5, 30)));
  }
  // Vertical edges on one line, every third missing, some twice, and some
  // from the other end; and as many random ones.
  std::vector<line_2d> gaps, scattered;
  for (int i = 0; i < 600; ++i) {
    if (i % 3 == 0) continue;
    const line_2d edge{{2, i * 1.0}, {2, i + 1.0}};
    gaps.push_back(i % 5 == 0 ? line_2d{edge.end, edge.start} : edge);
    if (i % 7 == 0) gaps.push_back(edge);
  }
  cases.emplace_back("edges on one line with gaps", gaps);
  for (int i = 0; i < 800; ++i) {
    const pnt_2d a{std::floor(10 * unit(random)), 100 * unit(random)};
    scattered.push_back({a, {a.x + (i % 4 == 0 ? 0.0 : unit(random)), a.y + 3 * unit(random)}});
  }
  cases.emplace_back("random edges, many at one of ten x", scattered);
  // Columns of vertical edges, each column's x exactly at the high x of the
  // one before (its x and the tolerance), each edge's start exactly at the
  // high y of the one below: boxes that only touch, shuffled so that the
  // sweep meets neighbours far apart.
  std::vector<line_2d> touching;
  for (double x = 3, column = 0; column < 3; ++column, x += vorn::kEngineTolerance.allowance(x))
    for (double y = 0, i = 0; i < 70 + column; ++i) {
      const double top = y + 1 + column;
      touching.push_back({{x, y}, {x, top}});
      y = top + vorn::kEngineTolerance.allowance(top);
    }
  std::shuffle(touching.begin(), touching.end(), random);
  cases.emplace_back("edges whose boxes touch", touching);
  // Vertical edges on one line, each longer than the step between their
  // starts so that each overlaps many after it, rising and falling; the
  // same with every fourth edge shorter, so that the high y falls there
  // (the low y rises, falling); and stretches broken every few edges by one
  // that reaches back, with a short edge at each end of the line's x range.
  std::vector<line_2d> longRising, longFalling, uneven, unevenFalling, broken;
  for (int i = 0; i < 300; ++i) {
    const double y = i * 0.5, length = i % 4 == 3 ? 1.0 : 12.0;
    longRising.push_back({{7, y}, {7, y + 12}});
    longFalling.push_back({{7, 200 - y}, {7, 188 - y}});
    uneven.push_back(i % 2 ? line_2d{{7, y}, {7, y + length}} : line_2d{{7, y + length}, {7, y}});
    unevenFalling.push_back({{7, 200 - y}, {7, 200 - y - length}});
    const double back = i % 5 == 4 ? -6.0 : 0.0;
    broken.push_back({{-1, y + back}, {-1, y + 3}});
  }
  // Edges across the line, whose x range holds all of it: they come first
  // in the sweep's order and search the stretches from their middles. Some
  // lie exactly on the high y of a box of the line (its top and the
  // tolerance), which they touch: two in the middle, and each of the last
  // nine on the box its search begins with (the 17 across and 8 read in
  // turn before it).
  for (auto* edges : {&longRising, &longFalling, &uneven, &unevenFalling}) {
    const auto touching = [&](std::size_t i) {
      const double top = std::max((*edges)[i].start.y, (*edges)[i].end.y);
      return top + vorn::kEngineTolerance.allowance(top);
    };
    std::vector<double> across{20.0, 30.0, 50.25, 99.75, 120.0, 149.0, touching(37), touching(151)};
    for (std::size_t i = 0; i < 9; ++i) across.push_back(touching(i));
    for (const double y : across) edges->push_back({{6, y}, {7, y}});
  }
  broken.push_back({{-1, 40}, {-0.999, 40}});
  broken.insert(broken.begin(), line_2d{{-1.001, 100}, {-1, 100}});
  cases.emplace_back("long edges on one line, rising", longRising);
  cases.emplace_back("long edges on one line, falling", longFalling);
  cases.emplace_back("edges on one line, every fourth shorter", uneven);
  cases.emplace_back("edges on one line, every fourth shorter, falling", unevenFalling);
  cases.emplace_back("edges on one line, some reaching back", broken);
  // Two stars at random radii about nearby centres, as the Booleans meet
  // them: the edges of one and then of the other.
  for (int pair = 0; pair < 20; ++pair) {
    std::vector<line_2d> edges;
    for (int star = 0; star < 2; ++star) {
      std::vector<pnt_2d> points;
      const int n = 5 + static_cast<int>(random() % 300);
      const double cx = 10 * unit(random) - 5, cy = 10 * unit(random) - 5;
      for (int i = 0; i < n; ++i) {
        const double angle = 2 * M_PI * i / n, r = 3 + 7 * unit(random);
        points.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
      }
      const std::vector<line_2d> outline = edgesOf(points);
      edges.insert(edges.end(), outline.begin(), outline.end());
    }
    cases.emplace_back("two stars at random radii", edges);
  }
  std::vector<line_2d> withNaN = gaps;
  withNaN[100].end.y = std::nan("");
  withNaN[300].start.x = std::nan("");
  cases.emplace_back("edges with a coordinate that is no number", withNaN);
  cases.emplace_back("no edges", std::vector<line_2d>{});

  for (const auto& [name, segments] : cases) {
    std::vector<std::pair<std::size_t, std::size_t>> visited;
    {
      const kv::WorkingMemoryScope scope;
      kv::forEachOverlappingPair(std::span<const line_2d>(segments),
                                 [&](std::size_t i, std::size_t j) { visited.emplace_back(i, j); });
    }
    EXPECT_EQ(visited, plainSweepPairs(segments)) << name << ", " << segments.size() << " edges";
  }
}

}  // namespace
