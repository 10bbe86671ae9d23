// The convex hull and the polygon Booleans side by side with the libraries a
// user would otherwise reach for: Boost.Geometry's convex hull, and GEOS's and
// Boost.Geometry's intersection, union and differences, on the same points in
// the same run. Each round of a row times ours and its peers one after the
// other, so that a change in the machine's load weighs on all alike, and the
// row reports the middle of its rounds' ratios. Each result is checked once
// before timing: a hull's area is Boost's, a Boolean's GEOS's. A hull's points
// come shuffled, and those that make an outline in its order as well.

#include "kernel/kvclip.h"
#include "kernel/kvpolygon.h"
#include "support/benchmark_ratios.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;

// Each shape comes shuffled, or in outline order, as a polygon's vertices come: the
// peer sorts its points, which costs less where they come in order.
enum class Order { shuffled, outline };

// Points all on a circle: every one is a hull vertex.
std::vector<pnt_2d> circlePoints(int n, Order order) {
  std::vector<pnt_2d> points;
  for (int i = 0; i < n; ++i) {
    const double angle = 2 * M_PI * i / n;
    points.push_back({100 * std::cos(angle), 100 * std::sin(angle)});
  }
  if (order == Order::shuffled) std::shuffle(points.begin(), points.end(), std::mt19937(37));
  return points;
}

// The corners of a star at random radii: few on the hull, many near it.
std::vector<pnt_2d> starPoints(int n, Order order) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> radius(3.0, 10.0);
  std::vector<pnt_2d> points;
  for (int i = 0; i < n; ++i) {
    const double angle = 2 * M_PI * i / n, r = radius(random);
    points.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  if (order == Order::shuffled) std::shuffle(points.begin(), points.end(), random);
  return points;
}

// The corners of rectilinear floor plans side by side in rows, always shuffled, as
// they make no outline: many corners on the hull's edges, and ties in both axes.
std::vector<pnt_2d> planPoints(int n, Order) {
  const double depths[] = {12, 14, 10, 16, 12, 11, 15, 13, 10, 14, 12, 16};
  std::vector<pnt_2d> points;
  for (int plan = 0; static_cast<int>(points.size()) < n; ++plan) {
    const double x0 = 130.0 * (plan % 40), y0 = 20.0 * (plan / 40);
    for (std::size_t i = 0; i < std::size(depths) && static_cast<int>(points.size()) < n; ++i) {
      points.push_back({x0 + 10.0 * static_cast<double>(i), y0});
      points.push_back({x0 + 10.0 * static_cast<double>(i), y0 + depths[i]});
    }
  }
  points.resize(static_cast<std::size_t>(n));
  std::shuffle(points.begin(), points.end(), std::mt19937(5));
  return points;
}

// Points spread evenly along a square's outline: long runs of points on each hull
// edge, all in one direction from the wrap.
std::vector<pnt_2d> squareOutlinePoints(int n, Order order) {
  std::vector<pnt_2d> points;
  for (int i = 0; i < n; ++i) {
    const double along = 400.0 * i / n;
    const int side = static_cast<int>(along / 100.0);
    const double t = along - 100.0 * side;
    const pnt_2d corners[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const pnt_2d& a = corners[side];
    const pnt_2d& b = corners[(side + 1) % 4];
    points.push_back({a.x + (b.x - a.x) * t / 100.0, a.y + (b.y - a.y) * t / 100.0});
  }
  if (order == Order::shuffled) std::shuffle(points.begin(), points.end(), std::mt19937(23));
  return points;
}

double boostHullArea(const std::vector<pnt_2d>& input) {
  bg::model::multi_point<BoostPoint> points;
  for (const pnt_2d& p : input) points.push_back({p.x, p.y});
  bg::model::ring<BoostPoint> hull;
  bg::convex_hull(points, hull);
  return std::fabs(bg::area(hull));
}

// The area of the polygon through the first `count` points, in their order.
double polygonArea(const std::vector<pnt_2d>& points, int32_t count) {
  double twice = 0;
  for (int32_t i = 0; i < count; ++i) {
    const pnt_2d &p = points[static_cast<std::size_t>(i)],
                 &q = points[static_cast<std::size_t>((i + 1) % count)];
    twice += p.x * q.y - q.x * p.y;
  }
  return std::fabs(twice) / 2;
}

// The middle of the values, which a round slowed by the machine moves less
// than it moves their mean.
double middle(std::vector<double>& values) {
  std::nth_element(values.begin(), values.begin() + std::ssize(values) / 2, values.end());
  return values[values.size() / 2];
}

// The hull is checked once before timing: its vertices, in the order found,
// enclose Boost's hull's area. Each round then times ours and Boost's on the
// same points one after the other, and the middle of the rounds' ratios is
// reported: a change in the machine's load within a round of a fraction of a
// millisecond weighs on both alike, where rounds of a second each, taken in
// turns, may each meet a different load.
using Shape = std::vector<pnt_2d> (*)(int, Order);

void ConvexHullInTurns(benchmark::State& state, Shape shape, Order order) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<pnt_2d> input = shape(n, order);
  std::vector<pnt_2d> points = input;
  int32_t hullCount = 0;
  const double expected = boostHullArea(input);
  if (kv_convexhull(points.data(), &n, &hullCount) != 0 || hullCount < 3 ||
      std::fabs(polygonArea(points, hullCount) - expected) > 1e-9 * expected) {
    state.SkipWithError("the hull's area is not Boost's");
    return;
  }
  bg::model::multi_point<BoostPoint> boostPoints;
  for (const pnt_2d& p : input) boostPoints.push_back({p.x, p.y});
  bg::model::ring<BoostPoint> boostHull;
  std::vector<double> ours, theirs, ratios;
  for (auto _ : state) {
    points = input;
    const double start = vorn::bench::threadSeconds();
    benchmark::DoNotOptimize(kv_convexhull(points.data(), &n, &hullCount));
    const double ourEnd = vorn::bench::threadSeconds();
    boostHull.clear();
    bg::convex_hull(boostPoints, boostHull);
    benchmark::DoNotOptimize(boostHull.data());
    const double theirEnd = vorn::bench::threadSeconds();
    ours.push_back(ourEnd - start);
    theirs.push_back(theirEnd - ourEnd);
    ratios.push_back(ours.back() / theirs.back());
  }
  state.counters["x Boost"] = middle(ratios);
  state.counters["ours us"] = middle(ours) * 1e6;
  state.counters["Boost us"] = middle(theirs) * 1e6;
}

void ExtremePoints(benchmark::State& state) {
  const int n = 10000;
  const std::vector<pnt_2d> points = circlePoints(n, Order::shuffled);
  int32_t xmax, ymax, xmin, ymin;
  pnt_2d quad[4];
  for (auto _ : state)
    benchmark::DoNotOptimize(
        kv_extremepnts(points.data(), n - 1, &xmax, &ymax, &xmin, &ymin, quad));
}

// The operands of the Boolean benchmarks.
struct PolygonPair {
  std::vector<pnt_2d> subject, clip;
};

// Two circles of n vertices, one shifted by half its radius: their
// boundaries cross twice.
template <int n>
PolygonPair offsetCircles() {
  PolygonPair pair;
  for (int i = 0; i < n; ++i) {
    const double angle = 2 * M_PI * i / n;
    pair.subject.push_back({10 * std::cos(angle), 10 * std::sin(angle)});
    pair.clip.push_back({5 + 10 * std::cos(angle + 0.1), 10 * std::sin(angle + 0.1)});
  }
  return pair;
}

// Stars of 1,000 vertices at random radii about nearby centres: their
// boundaries cross many times.
PolygonPair randomStars() {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> radius(3.0, 10.0);
  const auto star = [&](double cx, double cy) {
    std::vector<pnt_2d> points;
    const int n = 1000;
    for (int i = 0; i < n; ++i) {
      const double angle = 2 * M_PI * i / n, r = radius(random);
      points.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    return points;
  };
  PolygonPair pair;
  pair.subject = star(0, 0);
  pair.clip = star(2.5, 1.5);
  return pair;
}

// A floor plan: a rectilinear outline of twelve bays along a straight front,
// each bay as deep as its room, and the same plan moved half a bay along and
// a little up.
PolygonPair floorPlans() {
  const auto plan = [](double x0, double y0) {
    const double depths[] = {12, 14, 10, 16, 12, 11, 15, 13, 10, 14, 12, 16};
    const double bay = 10.0;
    std::vector<pnt_2d> points{{x0, y0}, {x0 + bay * std::size(depths), y0}};
    for (std::size_t i = std::size(depths); i-- > 0;) {
      points.push_back({x0 + bay * static_cast<double>(i + 1), y0 + depths[i]});
      points.push_back({x0 + bay * static_cast<double>(i), y0 + depths[i]});
    }
    return points;
  };
  PolygonPair pair;
  pair.subject = plan(0, 0);
  pair.clip = plan(5, 4);
  return pair;
}

// Two squares whose sides carry n / 4 vertices each, evenly spaced, the
// second moved a third of a side up and to the right, both turned about the
// origin by the angle: long runs of edges in one direction.
template <int n, int degrees>
PolygonPair squaresWithManyVertices() {
  const double turn = degrees * M_PI / 180, c = std::cos(turn), s = std::sin(turn);
  const auto square = [&](double x0, double y0) {
    const pnt_2d corners[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    std::vector<pnt_2d> points;
    for (int side = 0; side < 4; ++side)
      for (int i = 0; i < n / 4; ++i) {
        const pnt_2d &a = corners[side], &b = corners[(side + 1) % 4];
        const double t = 4.0 * i / n;
        const double x = x0 + a.x + (b.x - a.x) * t, y = y0 + a.y + (b.y - a.y) * t;
        points.push_back({c * x - s * y, s * x + c * y});
      }
    return points;
  };
  return {square(0, 0), square(100.0 / 3, 100.0 / 3)};
}

list_hdr* polygonList(const std::vector<pnt_2d>& points) {
  return kv_pnt2d_array_to_list(points.data(), static_cast<int32_t>(points.size()), LL_POLY_2D,
                                0.0);
}

void purgeOutlines(list_hdr* outlines) {
  while (outlines && outlines->head)
    kv_purge_polygon(static_cast<list_hdr*>(ll_delete_list_item(outlines, LL_HEAD, LL_HEAD)));
  ll_purge_list(outlines);
}

// kv_clippoly_2dl's operation codes, with GEOS's call for each.
using BoostPolygon = bg::model::polygon<BoostPoint, false>;  // counter-clockwise, closed
using BoostPolygons = bg::model::multi_polygon<BoostPolygon>;

struct Operation {
  const char* name;
  int32_t code;
  GEOSGeometry* (*geos)(GEOSContextHandle_t, const GEOSGeometry* subject, const GEOSGeometry* clip);
  void (*boost)(const BoostPolygon& subject, const BoostPolygon& clip, BoostPolygons& out);
};

const Operation kOperations[] = {
    {"Intersect", 1,
     [](GEOSContextHandle_t c, const GEOSGeometry* s, const GEOSGeometry* k) {
       return GEOSIntersection_r(c, s, k);
     },
     [](const BoostPolygon& s, const BoostPolygon& k, BoostPolygons& out) {
       bg::intersection(s, k, out);
     }},
    {"SubjectLessClip", 2,
     [](GEOSContextHandle_t c, const GEOSGeometry* s, const GEOSGeometry* k) {
       return GEOSDifference_r(c, s, k);
     },
     [](const BoostPolygon& s, const BoostPolygon& k, BoostPolygons& out) {
       bg::difference(s, k, out);
     }},
    {"ClipLessSubject", 3,
     [](GEOSContextHandle_t c, const GEOSGeometry* s, const GEOSGeometry* k) {
       return GEOSDifference_r(c, k, s);
     },
     [](const BoostPolygon& s, const BoostPolygon& k, BoostPolygons& out) {
       bg::difference(k, s, out);
     }},
    {"Unite", 4,
     [](GEOSContextHandle_t c, const GEOSGeometry* s, const GEOSGeometry* k) {
       return GEOSUnion_r(c, s, k);
     },
     [](const BoostPolygon& s, const BoostPolygon& k, BoostPolygons& out) {
       bg::union_(s, k, out);
     }},
};

GEOSGeometry* geosPolygon(GEOSContextHandle_t context, const std::vector<pnt_2d>& points) {
  GEOSCoordSequence* ring =
      GEOSCoordSeq_create_r(context, static_cast<unsigned>(points.size() + 1), 2);
  for (std::size_t i = 0; i <= points.size(); ++i) {
    const pnt_2d& p = points[i % points.size()];
    GEOSCoordSeq_setXY_r(context, ring, static_cast<unsigned>(i), p.x, p.y);
  }
  return GEOSGeom_createPolygon_r(context, GEOSGeom_createLinearRing_r(context, ring), nullptr, 0);
}

// The area of the operation's result by GEOS, which the other results must have.
double geosArea(const PolygonPair& pair, const Operation& operation) {
  const GEOSContextHandle_t context = GEOS_init_r();
  GEOSGeometry* subject = geosPolygon(context, pair.subject);
  GEOSGeometry* clip = geosPolygon(context, pair.clip);
  GEOSGeometry* result = operation.geos(context, subject, clip);
  double area = -1;
  if (!result || !GEOSArea_r(context, result, &area)) area = -1;
  for (GEOSGeometry* geometry : {result, subject, clip}) GEOSGeom_destroy_r(context, geometry);
  GEOS_finish_r(context);
  return area;
}

// The libraries round the crossings of the jagged stars apart by up to a part in
// ten million of the area.
bool sameArea(double first, double second) {
  return std::fabs(first - second) <= 1e-6 * std::max(std::fabs(first), std::fabs(second));
}

// The outlines' signed areas added up, holes running the other way round.
double outlinesArea(const list_hdr* outlines) {
  double twice = 0;
  for (const list_item* item = outlines->head; item; item = item->next) {
    const auto* outline = static_cast<const list_hdr*>(item->data);
    for (const list_item* v = outline->head; v; v = v->next) {
      const auto* p = static_cast<const pnt_2d*>(v->data);
      const auto* q = static_cast<const pnt_2d*>((v->next ? v->next : outline->head)->data);
      twice += p->x * q->y - q->x * p->y;
    }
  }
  return std::fabs(twice) / 2;
}

// Each result is checked once before timing: ours and Boost's enclose GEOS's
// area. Each round then times the three on the same polygons one after the
// other, each round beginning with the next of them, so that none always
// finds the caches as another left them; the middle of the rounds' ratios is
// reported, "x faster" against the faster peer of each round.
void BooleanInTurns(benchmark::State& state, PolygonPair (*operands)(),
                    const Operation& operation) {
  const PolygonPair pair = operands();
  const double expected = geosArea(pair, operation);
  list_hdr* subject = polygonList(pair.subject);
  list_hdr* clip = polygonList(pair.clip);
  const auto boostPolygon = [](const std::vector<pnt_2d>& points) {
    BoostPolygon polygon;
    for (const pnt_2d& p : points) bg::append(polygon.outer(), BoostPoint(p.x, p.y));
    bg::append(polygon.outer(), BoostPoint(points.front().x, points.front().y));
    return polygon;
  };
  const BoostPolygon boostSubject = boostPolygon(pair.subject), boostClip = boostPolygon(pair.clip);
  const GEOSContextHandle_t context = GEOS_init_r();
  GEOSGeometry* geosSubject = geosPolygon(context, pair.subject);
  GEOSGeometry* geosClip = geosPolygon(context, pair.clip);

  list_hdr* checked = kv_clippoly_2dl(subject, clip, operation.code);
  BoostPolygons boostChecked;
  operation.boost(boostSubject, boostClip, boostChecked);
  if (!checked || !sameArea(outlinesArea(checked), expected))
    state.SkipWithError("our result's area is not GEOS's");
  else if (!sameArea(bg::area(boostChecked), expected))
    state.SkipWithError("Boost's result's area is not GEOS's");
  if (checked) purgeOutlines(checked);

  enum Library { kOurs, kGeos, kBoost, kLibraries };
  const auto run = [&](int library) {
    switch (library) {
      case kOurs: {
        list_hdr* result = kv_clippoly_2dl(subject, clip, operation.code);
        if (!result) return false;
        purgeOutlines(result);
        return true;
      }
      case kGeos: {
        GEOSGeometry* result = operation.geos(context, geosSubject, geosClip);
        benchmark::DoNotOptimize(result);
        GEOSGeom_destroy_r(context, result);
        return true;
      }
      default: {
        BoostPolygons result;
        operation.boost(boostSubject, boostClip, result);
        benchmark::DoNotOptimize(result.data());
        return true;
      }
    }
  };
  std::vector<double> seconds[kLibraries], overGeos, overBoost, overFaster;
  int round = 0;
  for (auto _ : state) {
    double taken[kLibraries];
    bool failed = false;
    for (int k = 0; k < kLibraries; ++k) {
      const int library = (round + k) % kLibraries;
      const double start = vorn::bench::threadSeconds();
      failed = !run(library) || failed;
      taken[library] = vorn::bench::threadSeconds() - start;
    }
    if (failed) {
      state.SkipWithError("the operation failed");
      break;
    }
    ++round;
    for (int library = 0; library < kLibraries; ++library)
      seconds[library].push_back(taken[library]);
    overGeos.push_back(taken[kOurs] / taken[kGeos]);
    overBoost.push_back(taken[kOurs] / taken[kBoost]);
    overFaster.push_back(taken[kOurs] / std::min(taken[kGeos], taken[kBoost]));
  }
  if (round > 0) {
    state.counters["x faster"] = middle(overFaster);
    state.counters["x GEOS"] = middle(overGeos);
    state.counters["x Boost"] = middle(overBoost);
    state.counters["ours us"] = middle(seconds[kOurs]) * 1e6;
    state.counters["GEOS us"] = middle(seconds[kGeos]) * 1e6;
    state.counters["Boost us"] = middle(seconds[kBoost]) * 1e6;
  }
  GEOSGeom_destroy_r(context, geosSubject);
  GEOSGeom_destroy_r(context, geosClip);
  GEOS_finish_r(context);
  kv_purge_polygon(subject);
  kv_purge_polygon(clip);
}

struct Shapes {
  const char* name;
  PolygonPair (*operands)();
};

const Shapes kShapes[] = {{"OffsetCircles", offsetCircles<10000>},
                          {"OffsetCircles100k", offsetCircles<100000>},
                          {"RandomStars", randomStars},
                          {"FloorPlans", floorPlans},
                          {"SquareRuns1k", squaresWithManyVertices<1000, 0>},
                          {"SquareRuns10k", squaresWithManyVertices<10000, 0>},
                          {"SquareRuns100k", squaresWithManyVertices<100000, 0>},
                          {"TurnedSquareRuns1k", squaresWithManyVertices<1000, 30>},
                          {"TurnedSquareRuns10k", squaresWithManyVertices<10000, 30>},
                          {"TurnedSquareRuns100k", squaresWithManyVertices<100000, 30>}};

}  // namespace

// The hull's shapes, each timed at 1,000 to 100,000 points.
const struct {
  const char* name;
  Shape shape;
  Order order;
} kHullShapes[] = {
    {"Circle", circlePoints, Order::shuffled},
    {"Star", starPoints, Order::shuffled},
    {"Plan", planPoints, Order::shuffled},
    {"SquareOutline", squareOutlinePoints, Order::shuffled},
    {"CircleInOrder", circlePoints, Order::outline},
    {"StarInOrder", starPoints, Order::outline},
    {"SquareOutlineInOrder", squareOutlinePoints, Order::outline},
};
constexpr int kHullSizes[] = {1000, 10000, 100000};
BENCHMARK(ExtremePoints)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  for (const auto& [name, shape, order] : kHullShapes) {
    const std::string benchmarkName = std::string("ConvexHullInTurns") + name;
    auto* registered =
        benchmark::RegisterBenchmark(benchmarkName.c_str(), ConvexHullInTurns, shape, order);
    for (const int n : kHullSizes) registered->Arg(n);
    registered->Unit(benchmark::kMicrosecond);
  }
  for (const Shapes& shapes : kShapes)
    for (const Operation& operation : kOperations) {
      const std::string name = std::string(operation.name) + "InTurns" + shapes.name;
      benchmark::RegisterBenchmark(name.c_str(), BooleanInTurns, shapes.operands, operation)
          ->Unit(benchmark::kMicrosecond);
    }
  return vorn::bench::runInterleavedWithRatios(argc, argv, {});
}
