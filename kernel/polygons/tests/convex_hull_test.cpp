// The convex hull against the plain gift wrapping it replaced, which weighs
// every point at every step: the hull, its first vertex, its order and the
// order of the other points must come out the same, bit for bit.

#include "kernel/kvanalytic.h"
#include "kernel/kvangle.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

namespace {

using kv::eps;

struct Extremes {
  std::size_t xmax = 0, ymax = 0, xmin = 0, ymin = 0;

  explicit Extremes(const std::vector<pnt_2d>& p) {
    const auto beyond = [](double a, double b) { return kv_parmgt(a, b, eps); };
    const auto tie = [](double a, double b) { return kv_parmeq(a, b, eps); };
    for (std::size_t i = 1; i < p.size(); ++i) {
      if (beyond(p[i].x, p[xmax].x) || (tie(p[i].x, p[xmax].x) && beyond(p[i].y, p[xmax].y)))
        xmax = i;
      if (beyond(p[i].y, p[ymax].y) || (tie(p[i].y, p[ymax].y) && beyond(p[i].x, p[ymax].x)))
        ymax = i;
      if (beyond(p[xmin].x, p[i].x) || (tie(p[i].x, p[xmin].x) && beyond(p[i].y, p[xmin].y)))
        xmin = i;
      if (beyond(p[ymin].y, p[i].y) || (tie(p[i].y, p[ymin].y) && beyond(p[i].x, p[ymin].x)))
        ymin = i;
    }
  }
  bool distinct() const { return ymax != xmax && ymax != xmin && ymin != xmax && ymin != xmin; }
};

bool strictlyInside(const std::array<pnt_2d, 4>& quad, const pnt_2d& p) {
  for (std::size_t i = 0; i < 4; ++i) {
    const pnt_2d& a = quad[i];
    const pnt_2d& b = quad[(i + 1) % 4];
    const double twiceArea = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    if (twiceArea <= eps * std::hypot(b.x - a.x, b.y - a.y)) return false;
  }
  return true;
}

bool lowerThan(const pnt_2d& a, const pnt_2d& b) {
  return kv_parmlt(a.y, b.y, eps) || (kv_parmeq(a.y, b.y, eps) && kv_parmlt(a.x, b.x, eps));
}

// The hull as the plain gift wrapping orders the points, and its size.
std::pair<std::vector<pnt_2d>, int32_t> wrappedEverywhere(const std::vector<pnt_2d>& p) {
  if (p.size() < 3) return {p, static_cast<int32_t>(p.size())};
  const Extremes e(p);
  const std::array<pnt_2d, 4> quad{p[e.ymin], p[e.xmax], p[e.ymax], p[e.xmin]};
  std::vector<std::size_t> kept, setAside;
  for (std::size_t i = 0; i < p.size(); ++i)
    (e.distinct() && strictlyInside(quad, p[i]) ? setAside : kept).push_back(i);
  std::size_t start = kept.front();
  for (const std::size_t i : kept)
    if (lowerThan(p[i], p[start])) start = i;
  std::vector<std::size_t> hull{start};
  // Flags a byte each: the packed bits of std::vector<bool> cost the unoptimised test
  // build more than the wrapping's own geometry, at every point of every step.
  std::vector<char> taken(p.size(), false);
  taken[start] = true;
  double bound = 0.0;
  for (;;) {
    const pnt_2d& current = p[hull.back()];
    std::optional<std::size_t> best;
    double bestAngle = 0.0, bestDistance = 0.0;
    for (const std::size_t i : kept) {
      if ((taken[i] && !(i == start && hull.size() > 1)) || kv_samepnt(&p[i], &current)) continue;
      double angle, distance;
      kv_pseudo_angdist(&current, &p[i], &angle, &distance);
      if (kv_parmlt(angle, bound, eps)) continue;
      if (!best || kv_parmlt(angle, bestAngle, eps) ||
          (kv_parmeq(angle, bestAngle, eps) && kv_parmlt(distance, bestDistance, eps))) {
        best = i;
        bestAngle = angle;
        bestDistance = distance;
      }
    }
    if (!best || *best == start) break;
    hull.push_back(*best);
    taken[*best] = true;
    bound = bestAngle;
  }
  std::vector<char> onHull(p.size(), false);
  std::vector<pnt_2d> ordered;
  for (const std::size_t i : hull) {
    onHull[i] = true;
    ordered.push_back(p[i]);
  }
  for (const std::size_t i : setAside) ordered.push_back(p[i]);
  for (const std::size_t i : kept)
    if (!onHull[i]) ordered.push_back(p[i]);
  return {ordered, static_cast<int32_t>(hull.size())};
}

// Whether kv_convexhull orders the points as the plain gift wrapping does,
// bit for bit, with its hull count.
bool hullMatchesWrap(const std::vector<pnt_2d>& points) {
  std::vector<pnt_2d> ordered = points;
  const auto count = static_cast<int32_t>(points.size());
  int32_t hullCount = -1;
  if (kv_convexhull(ordered.data(), &count, &hullCount) != 0) return false;
  const auto [expected, expectedCount] = wrappedEverywhere(points);
  return hullCount == expectedCount &&
         std::memcmp(ordered.data(), expected.data(), ordered.size() * sizeof(pnt_2d)) == 0;
}

void expectSameHull(const std::vector<pnt_2d>& points, const char* what) {
  EXPECT_TRUE(hullMatchesWrap(points)) << what;
}

TEST(ConvexHull, OrdersThePointsAsThePlainGiftWrapping) {
  std::mt19937 random(37);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const auto randomPoints = [&](std::size_t n, double scale) {
    std::vector<pnt_2d> points;
    for (std::size_t i = 0; i < n; ++i)
      points.push_back({scale * unit(random), scale * unit(random)});
    return points;
  };
  const auto onCircle = [&](std::size_t n, double radius) {
    std::vector<pnt_2d> points;
    for (std::size_t i = 0; i < n; ++i) {
      const double angle = 2 * M_PI * static_cast<double>(i) / static_cast<double>(n);
      points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    std::shuffle(points.begin(), points.end(), random);
    return points;
  };
  // Points on a grid: many on the hull's edges, and ties in every direction.
  const auto grid = [&](int side, double step) {
    std::vector<pnt_2d> points;
    for (int i = 0; i < side; ++i)
      for (int j = 0; j < side; ++j) points.push_back({i * step, j * step});
    std::shuffle(points.begin(), points.end(), random);
    return points;
  };
  for (int round = 0; round < 20; ++round) {
    expectSameHull(randomPoints(200, 10.0), "random points");
    expectSameHull(randomPoints(50, 1e-6), "random points a few tolerances apart");
    expectSameHull(onCircle(300 + round, 50.0), "points on a circle");
  }
  std::vector<pnt_2d> ringAroundPoints = onCircle(2000, 20.0), inside = randomPoints(2000, 14.0);
  ringAroundPoints.insert(ringAroundPoints.end(), inside.begin(), inside.end());
  std::shuffle(ringAroundPoints.begin(), ringAroundPoints.end(), random);
  expectSameHull(ringAroundPoints, "points on a circle around points inside it");
  // Corners whose turns lie within the tolerance: ties that run past the next corner.
  std::vector<pnt_2d> flatArc{{150, 50}};
  for (int i = 0; i <= 300; ++i) flatArc.push_back({i * 1.0, 1e-10 * i * i});
  std::shuffle(flatArc.begin(), flatArc.end(), random);
  expectSameHull(flatArc, "an almost straight convex chain");
  expectSameHull(onCircle(2000, 1e-4), "points on a tiny circle");
  expectSameHull(onCircle(3000, 1e6), "points on a huge circle");
  expectSameHull(grid(12, 1.0), "a grid");
  // Many points along each hull edge, all in one direction from the wrap:
  // on the edges, and moved across them by less than the tolerance. Their
  // own generator leaves the other cases' points as they were.
  std::mt19937 outlineRandom(61);
  for (const double across : {0.0, 0.9e-7}) {
    std::uniform_real_distribution<double> offset(-across, across);
    std::vector<pnt_2d> squareOutline;
    for (int i = 0; i < 750; ++i) {
      const double t = i * 0.1, o = offset(outlineRandom);
      for (const pnt_2d& p :
           {pnt_2d{t, o}, pnt_2d{75 + o, t}, pnt_2d{75 - t, 75 + o}, pnt_2d{o, 75 - t}})
        squareOutline.push_back(p);
    }
    std::shuffle(squareOutline.begin(), squareOutline.end(), outlineRandom);
    expectSameHull(squareOutline, across == 0
                                      ? "points on a square's outline"
                                      : "points within the tolerance of a square's outline");
  }
  expectSameHull(grid(6, 0.5e-7), "a grid finer than the tolerance");
  // Points along a slanting edge, some of them rounded off it to millionths:
  // steps that turn onto the edge's pieces from their corners.
  expectSameHull({{-10.245585, 2.4071952988309269},
                  {-10.205185996639798, 1.9401894299235263},
                  {-10.151320999999999, 1.3175149380469919},
                  {-10.538734795637719, 5.7959572789431446},
                  {-10.205185999999999, 1.9401894299235263},
                  {-10.743839611340347, 8.1669343486888692},
                  {-10.272517698477365, 2.7185325447691944},
                  {-10.232118677374826, 2.2515266758617933},
                  {-10.016657, -0.23917129164434425},
                  {-10.361376, 3.7457146318395158},
                  {-10.501445, 5.3648991352444657},
                  {-10.070522592964661, 0.3835032002321902},
                  {-10.353315740682449, 3.652544282583996},
                  {-10.663024, 7.2327217792759679}},
                 "points along a slanting edge, some rounded off it");
  // Two points on an edge whose distances from the point before them tie
  // within the tolerance, at a few multiples of the steps to that point: the
  // one that comes first is taken, though the other is nearer.
  for (const double ahead : {2.0, 2.5, 3.0, 4.0}) {
    std::vector<pnt_2d> edge{{30 + ahead + 1.1e-7, 0}, {30 + ahead, 0}, {50, 0}, {50, 10}, {0, 10}};
    for (int i = 0; i <= 30; ++i) edge.push_back({static_cast<double>(i), 0});
    expectSameHull(edge, "a tie in distance on an edge");
  }

  // Collinear points, duplicates, points within the tolerance of each other.
  std::vector<pnt_2d> line, duplicates = randomPoints(40, 5.0), near = randomPoints(40, 5.0);
  for (int i = 0; i < 30; ++i) line.push_back({3.0 * ((i * 7) % 30), 2.0 * ((i * 7) % 30)});
  expectSameHull(line, "collinear points");
  duplicates.insert(duplicates.end(), duplicates.begin(), duplicates.end());
  expectSameHull(duplicates, "every point twice");
  for (std::size_t i = 0; i < 40; ++i) near.push_back({near[i].x + 0.6e-7, near[i].y - 0.4e-7});
  expectSameHull(near, "pairs within the tolerance");
  expectSameHull({{0, 0}, {0, 0}, {0, 0}, {0, 0}}, "one point four times");
  expectSameHull({{1, 1}, {2, 2}, {1, 1}}, "two points");
  expectSameHull({{0, 0}, {1, 0}, {1, 1e-8}, {0, 1e-8}, {0.5, 0.5e-8}},
                 "a sliver thinner than the tolerance");
  expectSameHull({{0, 0}, {1, 2}}, "fewer than three points");
}

// Outlines as a polygon's vertices come, counter-clockwise from their first
// vertex: the points come sorted round the hull, and the steps run along its
// edges one neighbour at a time.
std::vector<pnt_2d> circleOutline() {
  std::vector<pnt_2d> points;
  for (int i = 0; i < 600; ++i) {
    const double angle = 2 * M_PI * i / 600;
    points.push_back({50 * std::cos(angle), 50 * std::sin(angle)});
  }
  return points;
}

// 300 points a side, evenly spaced along each; `inward` moves some of the
// points on the side at largest x by less than the tolerance towards smaller x.
std::vector<pnt_2d> squareOutline(double inward) {
  std::vector<pnt_2d> points;
  for (int side = 0; side < 4; ++side)
    for (int i = 0; i < 300; ++i) {
      const double t = 75.0 * i / 300;
      const pnt_2d p[] = {{t, 0}, {75, t}, {75 - t, 75}, {0, 75 - t}};
      points.push_back(p[side]);
      if (side == 1 && i % 97 == 40) points.back().x -= inward;
    }
  return points;
}

// 200 points a side at seeded random places along it, and beside every
// tenth two more, each less than a thousandth further on: steps along a
// side to a point many times as far as the last step, and steps shorter
// than the root of the tolerance.
std::vector<pnt_2d> unevenSquareOutline() {
  std::mt19937 random(43);
  std::uniform_real_distribution<double> along(0.0, 75.0), close(1e-6, 1e-3);
  std::vector<pnt_2d> points;
  for (int side = 0; side < 4; ++side) {
    std::vector<double> ts;
    for (int i = 0; i < 200; ++i) {
      ts.push_back(along(random));
      if (i % 10 == 0)
        for (int k = 0; k < 2; ++k) ts.push_back(std::min(ts.back() + close(random), 75.0));
    }
    std::sort(ts.begin(), ts.end());
    for (const double t : ts) {
      const pnt_2d p[] = {{t, 0}, {75, t}, {75 - t, 75}, {0, 75 - t}};
      points.push_back(p[side]);
    }
  }
  return points;
}

std::vector<pnt_2d> starOutline() {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> radius(3.0, 10.0);
  std::vector<pnt_2d> points;
  for (int i = 0; i < 500; ++i) {
    const double angle = 2 * M_PI * i / 500, r = radius(random);
    points.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  return points;
}

// Rectilinear bays along a straight front, each as deep as its room.
std::vector<pnt_2d> planOutline() {
  const double depths[] = {12, 14, 10, 16, 12, 11, 15, 13, 10, 14, 12, 16};
  std::vector<pnt_2d> points;
  for (int i = 0; i <= 240; ++i) points.push_back({0.5 * i, 0});
  for (std::size_t i = std::size(depths); i-- > 0;) {
    points.push_back({10.0 * static_cast<double>(i + 1), depths[i]});
    points.push_back({10.0 * static_cast<double>(i), depths[i]});
  }
  return points;
}

// A rectangle whose side at largest x holds a point every 0.04 up its 40
// units, and one more point between two of them, less than the tolerance
// inside it: kv_pseudo_angdist takes that point's x as the side's, so from
// the points below it within about half a unit it turns less than along the
// side, and the wrap takes it next.
std::vector<pnt_2d> sideWithAPointJustInside() {
  std::vector<pnt_2d> points;
  for (int i = 0; i < 10; ++i) points.push_back({static_cast<double>(i), 0});
  for (int i = 0; i < 1000; ++i) {
    points.push_back({10, 0.04 * i});
    if (i == 750) points.push_back({10 - 0.5e-7, 30.0137});
  }
  for (int i = 0; i < 10; ++i) points.push_back({10.0 - i, 40});
  for (int i = 0; i < 40; ++i) points.push_back({0, 40.0 - i});
  return points;
}

std::vector<pnt_2d> everyPointTwice(std::vector<pnt_2d> points) {
  std::vector<pnt_2d> twice;
  for (const pnt_2d& p : points) twice.insert(twice.end(), {p, p});
  return twice;
}

TEST(ConvexHull, OrdersOutlinesAsThePlainGiftWrapping) {
  const struct {
    const char* name;
    std::vector<pnt_2d> points;
  } outlines[] = {
      {"a circle", circleOutline()},
      {"a square's outline", squareOutline(0.0)},
      {"a square's outline with points moved in by less than the tolerance", squareOutline(0.5e-7)},
      {"a square's outline with its points spaced unevenly", unevenSquareOutline()},
      {"a star", starOutline()},
      {"a floor plan", planOutline()},
      {"a square's outline with every point twice", everyPointTwice(squareOutline(0.0))},
      {"a long side with a point just inside it", sideWithAPointJustInside()},
  };
  std::mt19937 random(29);
  for (const auto& [name, points] : outlines) {
    SCOPED_TRACE(name);
    std::vector<pnt_2d> turned = points, reversed = points, shuffled = points;
    std::rotate(turned.begin(), turned.begin() + static_cast<std::ptrdiff_t>(points.size() / 3),
                turned.end());
    std::reverse(reversed.begin(), reversed.end());
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    expectSameHull(points, "in order");
    expectSameHull(turned, "in order from a third of the way round");
    expectSameHull(reversed, "in reverse order");
    expectSameHull(shuffled, "shuffled");
  }
}

// The points as an outline's vertices come: round their mean, nearer first
// in one direction.
std::vector<pnt_2d> inOutlineOrder(std::vector<pnt_2d> points) {
  pnt_2d mean{0, 0};
  for (const pnt_2d& p : points) mean = {mean.x + p.x / 2, mean.y + p.y / 2};
  const double n = static_cast<double>(points.size());
  mean = {mean.x / n * 2, mean.y / n * 2};
  const auto key = [&](const pnt_2d& p) {
    return std::pair{std::atan2(p.y - mean.y, p.x - mean.x),
                     std::hypot(p.x - mean.x, p.y - mean.y)};
  };
  std::stable_sort(points.begin(), points.end(),
                   [&](const pnt_2d& a, const pnt_2d& b) { return key(a) < key(b); });
  return points;
}

// A coordinate moved by a few units in its last place.
double ulpsAway(double value, int ulps) {
  for (; ulps > 0; --ulps) value = std::nextafter(value, HUGE_VAL);
  for (; ulps < 0; ++ulps) value = std::nextafter(value, -HUGE_VAL);
  return value;
}

// Seeded point sets of the kinds where a shortcut of the hull's search meets
// its limits: points of a grid, many of them on one ray from any centre;
// points that are one point up to rounding; coordinates whose differences
// overflow; sets smaller than the tolerance; points on one line. Each is
// taken shuffled and as an outline's vertices come.
TEST(ConvexHull, OrdersSeededPointSetsAsThePlainGiftWrapping) {
  std::mt19937 random(139);
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  const auto integer = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const auto gridPoints = [&](int count, int side, double step, pnt_2d offset) {
    std::vector<pnt_2d> points;
    for (int k = 0; k < count; ++k)
      points.push_back({offset.x + step * integer(0, side), offset.y + step * integer(0, side)});
    return points;
  };
  const auto randomPoints = [&](int count, double scale, pnt_2d offset) {
    std::vector<pnt_2d> points;
    for (int k = 0; k < count; ++k)
      points.push_back({offset.x + scale * uniform(-1, 1), offset.y + scale * uniform(-1, 1)});
    return points;
  };
  const double steps[] = {1e-3, 1.0, 1e3};
  const double scales[] = {1e150, 1e300, 1e307, 8e307, 1.7976e308};
  const struct {
    const char* name;
    int cases;
    std::function<std::vector<pnt_2d>()> make;
  } kinds[] = {
      {"a few points of a grid", 1500,
       [&] {
         const double step = steps[integer(0, 2)];
         const pnt_2d offset = integer(0, 3) == 0 ? pnt_2d{1e6, -1e6} : pnt_2d{0, 0};
         return gridPoints(integer(3, 12), integer(3, 30), step, offset);
       }},
      {"points of a grid, some on a ray from the mean of the extremes", 2000,
       [&] {
         // Extremes at multiples of 4 put that mean on the grid.
         const int w = 4 * integer(3, 10), h = 4 * integer(3, 10);
         std::vector<std::pair<int, int>> cells{{0, 4 * integer(1, h / 4 - 1)},
                                                {w, 4 * integer(1, h / 4 - 1)},
                                                {4 * integer(1, w / 4 - 1), 0},
                                                {4 * integer(1, w / 4 - 1), h}};
         int cx = 0, cy = 0;
         for (const auto& [x, y] : cells) cx += x / 4, cy += y / 4;
         for (int k = integer(0, 3); k > 0; --k)
           cells.push_back({integer(1, w - 1), integer(1, h - 1)});
         const int a = integer(-3, 3), b = integer(-3, 3);
         for (int t = 1, last = integer(2, 5); t <= last; ++t)
           if (const int x = cx + t * a, y = cy + t * b; x > 0 && x < w && y > 0 && y < h)
             cells.push_back({x, y});
         const double step = integer(0, 1) == 0 ? 1e-3 : 0.1;
         std::vector<pnt_2d> points;
         for (const auto& [x, y] : cells) points.push_back({step * x, step * y});
         return points;
       }},
      {"hundreds of points of a grid", 40,
       [&] {
         return gridPoints(integer(100, 600), integer(8, 40), steps[integer(0, 2)], {0, 0});
       }},
      {"points far out, two of them one point up to rounding", 600,
       [&] {
         const double far = integer(0, 1) == 0 ? 1e9 : 3e6;
         std::vector<pnt_2d> points = randomPoints(integer(3, 9), uniform(1, 1e4), {far, far});
         const pnt_2d twin = points[static_cast<std::size_t>(integer(0, 2))];
         points.push_back({ulpsAway(twin.x, integer(-3, 3)), ulpsAway(twin.y, integer(-3, 3))});
         return points;
       }},
      {"coordinates whose differences may overflow", 300,
       [&] {
         const double scale = scales[integer(0, 4)];
         if (integer(0, 1) == 0) return randomPoints(integer(3, 12), scale, {0, 0});
         const double h = scale * uniform(0.2, 1.0);
         std::vector<pnt_2d> square;
         for (int k = 0, a = integer(1, 5); k < a; ++k) {
           const double t = h * (2.0 * k / a - 1);
           for (const pnt_2d& p : {pnt_2d{t, -h}, pnt_2d{h, t}, pnt_2d{-t, h}, pnt_2d{-h, -t}})
             square.push_back(p);
         }
         return square;
       }},
      {"points closer together than the tolerance", 300,
       [&] {
         const double scale = std::pow(10.0, -integer(6, 12));
         return integer(0, 1) == 0 ? randomPoints(integer(3, 20), scale, {0, 0})
                                   : gridPoints(integer(3, 20), integer(2, 6), scale, {0, 0});
       }},
      {"points on one line, some just off it", 300,
       [&] {
         const pnt_2d origin{uniform(-100, 100), uniform(-100, 100)};
         const double angle = integer(0, 3) == 0 ? M_PI / 2 * integer(0, 3) : uniform(0, 2 * M_PI);
         std::vector<pnt_2d> points;
         for (int k = 0, n = integer(3, 30); k < n; ++k) {
           const double t = integer(0, 1) == 0 ? integer(-20, 20) : uniform(-20, 20);
           const double off = integer(0, 9) == 0 ? uniform(-2e-7, 2e-7) : 0.0;
           points.push_back({origin.x + t * std::cos(angle) - off * std::sin(angle),
                             origin.y + t * std::sin(angle) + off * std::cos(angle)});
         }
         return points;
       }},
  };
  for (const auto& kind : kinds) {
    int failures = 0;
    std::vector<pnt_2d> first;
    for (int c = 0; c < kind.cases; ++c) {
      std::vector<pnt_2d> points = kind.make();
      std::shuffle(points.begin(), points.end(), random);
      for (const std::vector<pnt_2d>& order : {points, inOutlineOrder(points)})
        if (!hullMatchesWrap(order) && failures++ == 0) first = order;
    }
    std::ostringstream shown;
    shown.precision(17);
    for (const pnt_2d& p : first) shown << "(" << p.x << ", " << p.y << ") ";
    EXPECT_EQ(failures, 0) << kind.name << ", first: " << shown.str();
  }
}

// Three of these points lie on one ray from the mean of their extremes; in
// the order given and in seeded shuffles, the hull is the plain wrap's.
TEST(ConvexHull, OrdersPointsOnOneRayFromTheCentreInAnyOrder) {
  std::vector<pnt_2d> points;
  for (const auto& [i, j] :
       {std::pair{0, 12}, {0, 0}, {28, 0}, {28, 28}, {16, 18}, {17, 22}, {18, 26}, {0, 23}})
    points.push_back({i * 0.001, j * 0.001});
  std::mt19937 random(8);
  int failures = 0;
  for (int order = 0; order < 3000; ++order) {
    failures += !hullMatchesWrap(points);
    std::shuffle(points.begin(), points.end(), random);
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
