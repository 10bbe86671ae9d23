// How the cost of CalcArea grows with the outline: generated floor plans of
// 1 to 100 columns, 4 to 400 vertices, straight and with bulged sides. Then a
// page of a sketch, each outline measured and broken down as an edit does,
// by this library and by the library as it was before its speed-up; and the
// area of outlines of 60 and 400 vertices against an independent geometry
// library that, like CalcAreaSimple, first checks that no two sides cross (by
// its self-intersection test, and by its simplicity test, which also rejects
// repeated points) and then adds the exact circular segments to the chord
// polygon's area. Each side's area is checked against the other's once before
// timing. The rounds of all take turns, and the ratios to the peer of their
// medians are printed at the end.

#include "breakdown/areasplit.h"
#include "breakdown/tests/breakdown_test_support.h"
#include "support/benchmark_ratios.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace {

using areasplit_test::Chain;
using areasplit_test::Corner;
using areasplit_test::exactSegments;
using areasplit_test::FloorPlans;

namespace bg = boost::geometry;
using ChordPolygon =
    bg::model::polygon<bg::model::d2::point_xy<double>, false, false>;  // counter-clockwise, open

ChordPolygon chordPolygon(const std::vector<Corner>& corners) {
  ChordPolygon chords;
  for (const Corner& c : corners)
    bg::append(chords.outer(), bg::model::d2::point_xy<double>(c.x, c.y));
  return chords;
}

// The area the outline should have, untimed.
double peerArea(const std::vector<Corner>& corners) {
  return bg::area(chordPolygon(corners)) + exactSegments(corners);
}

// Both sides' areas of an outline agree to a part in a billion: the peer's
// circular segments come from the closed formula, CalcAreaSimple's from its
// own steps.
bool sameArea(double first, double second) {
  return std::fabs(first - second) <= 1e-9 * std::max(std::fabs(first), std::fabs(second));
}

// CalcAreaSimple of the outline, by the function given, passes it as
// counter-clockwise and finds the peer's area.
bool measuredAsPeer(decltype(&CalcAreaSimple) calcAreaSimple, const std::vector<Corner>& corners) {
  const Chain chain(corners);
  double area = 0;
  return calcAreaSimple(chain.head(), &area) == BREAKDOWN_COUNTER_CLOCKWISE &&
         sameArea(area, peerArea(corners));
}

void breakDown(benchmark::State& state, bool withBulges) {
  FloorPlans plans(7);
  const std::vector<Corner> corners = plans.next(static_cast<int>(state.range(0)), withBulges);
  const Chain chain(corners);
  std::size_t pieceCount = 0;
  for (auto _ : state) {
    BreakdownPiece* list = nullptr;
    if (CalcArea(chain.head(), &list) != BREAKDOWN_COUNTER_CLOCKWISE) {
      state.SkipWithError("the outline was not broken down");
      break;
    }
    pieceCount = 0;
    for (const BreakdownPiece* p = list; p; p = p->next) ++pieceCount;
    DeleteCalcs(&list);
  }
  state.SetComplexityN(static_cast<int64_t>(corners.size()));
  state.counters["vertices"] = static_cast<double>(corners.size());
  state.counters["pieces"] = static_cast<double>(pieceCount);
}

void straightOutlines(benchmark::State& state) { breakDown(state, false); }
void bulgedOutlines(benchmark::State& state) { breakDown(state, true); }

void simpleArea(benchmark::State& state) {
  FloorPlans plans(7);
  const std::vector<Corner> corners = plans.next(static_cast<int>(state.range(0)), false);
  if (!measuredAsPeer(&CalcAreaSimple, corners)) {
    state.SkipWithError("CalcAreaSimple's area is not the peer's");
    return;
  }
  const Chain chain(corners);
  for (auto _ : state) {
    double area = 0;
    benchmark::DoNotOptimize(CalcAreaSimple(chain.head(), &area));
  }
  state.SetComplexityN(static_cast<int64_t>(corners.size()));
}

BENCHMARK(straightOutlines)->RangeMultiplier(2)->Range(1, 100)->Complexity();
BENCHMARK(bulgedOutlines)->RangeMultiplier(2)->Range(1, 100)->Complexity();
BENCHMARK(simpleArea)->RangeMultiplier(2)->Range(1, 100)->Complexity();

// The three calls an edit makes, from this library or from the previous one.
struct Library {
  decltype(&CalcAreaSimple) calcAreaSimple = nullptr;
  decltype(&CalcArea) calcArea = nullptr;
  decltype(&DeleteCalcs) deleteCalcs = nullptr;
};

const Library kCurrent{&CalcAreaSimple, &CalcArea, &DeleteCalcs};

// Loaded apart from this program's symbols, so that its exports cannot bind
// to the current library's, nor these to its.
const Library& previous() {
  static const Library library = [] {
    Library loaded;
    void* handle = dlopen(PREVIOUS_AREASPLIT, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return loaded;
    loaded.calcAreaSimple =
        reinterpret_cast<decltype(&CalcAreaSimple)>(dlsym(handle, "CalcAreaSimple"));
    loaded.calcArea = reinterpret_cast<decltype(&CalcArea)>(dlsym(handle, "CalcArea"));
    loaded.deleteCalcs = reinterpret_cast<decltype(&DeleteCalcs)>(dlsym(handle, "DeleteCalcs"));
    return loaded;
  }();
  return library;
}

bool loaded(benchmark::State& state, const Library& library) {
  if (library.calcAreaSimple && library.calcArea && library.deleteCalcs) return true;
  state.SkipWithError("the previous library did not load");
  return false;
}

// Forty outlines of 4 to 60 vertices, every other one with bulged sides.
constexpr int kPageOutlines = 40;
constexpr int kMostColumns = 15;

void page(benchmark::State& state, const Library& library) {
  if (!loaded(state, library)) return;
  FloorPlans plans(11);
  std::vector<std::unique_ptr<Chain>> chains;
  std::size_t vertices = 0;
  for (int i = 0; i < kPageOutlines; ++i) {
    const std::vector<Corner> corners = plans.next(1 + i % kMostColumns, i % 2 == 1);
    if (!measuredAsPeer(library.calcAreaSimple, corners)) {
      state.SkipWithError("CalcAreaSimple's area is not the peer's");
      return;
    }
    vertices += corners.size();
    chains.push_back(std::make_unique<Chain>(corners));
  }
  for (auto _ : state) {
    for (const auto& chain : chains) {
      double area = 0;
      benchmark::DoNotOptimize(library.calcAreaSimple(chain->head(), &area));
      BreakdownPiece* list = nullptr;
      benchmark::DoNotOptimize(library.calcArea(chain->head(), &list));
      library.deleteCalcs(&list);
    }
  }
  state.counters["vertices"] = static_cast<double>(vertices);
}

// 15 columns make 60 vertices, 100 columns 400.
std::vector<Corner> outlineOf(benchmark::State& state, bool withBulges) {
  FloorPlans plans(7);
  return plans.next(static_cast<int>(state.range(0)), withBulges);
}

void areaOfOutline(benchmark::State& state, const Library& library, bool withBulges) {
  if (!loaded(state, library)) return;
  const std::vector<Corner> corners = outlineOf(state, withBulges);
  if (!measuredAsPeer(library.calcAreaSimple, corners)) {
    state.SkipWithError("CalcAreaSimple's area is not the peer's");
    return;
  }
  const Chain chain(corners);
  for (auto _ : state) {
    double area = 0;
    benchmark::DoNotOptimize(library.calcAreaSimple(chain.head(), &area));
    benchmark::DoNotOptimize(area);
  }
}

enum class CrossingTest { intersects, isSimple };

// The peer starts from the outline's corners too, as CalcAreaSimple starts
// from its chain, and rejects a chord polygon whose sides cross.
void areaByPeer(benchmark::State& state, bool withBulges, CrossingTest test) {
  const std::vector<Corner> corners = outlineOf(state, withBulges);
  const auto measure = [&]() -> std::optional<double> {
    const ChordPolygon chords = chordPolygon(corners);
    const bool crossing =
        test == CrossingTest::intersects ? bg::intersects(chords) : !bg::is_simple(chords);
    if (crossing) return std::nullopt;
    return bg::area(chords) + exactSegments(corners);
  };
  if (!measure()) {
    state.SkipWithError("the peer found the outline's sides crossing");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(measure());
}

BENCHMARK_CAPTURE(page, current, kCurrent);
BENCHMARK_CAPTURE(page, previous, previous());
BENCHMARK_CAPTURE(areaOfOutline, bulged_current, kCurrent, true)->Arg(15)->Arg(100);
BENCHMARK_CAPTURE(areaOfOutline, bulged_previous, previous(), true)->Arg(15)->Arg(100);
BENCHMARK_CAPTURE(areaByPeer, bulged, true, CrossingTest::intersects)->Arg(15)->Arg(100);
BENCHMARK_CAPTURE(areaByPeer, bulged_is_simple, true, CrossingTest::isSimple)->Arg(15)->Arg(100);
BENCHMARK_CAPTURE(areaOfOutline, straight_current, kCurrent, false)->Arg(15)->Arg(100);
BENCHMARK_CAPTURE(areaOfOutline, straight_previous, previous(), false)->Arg(15)->Arg(100);
BENCHMARK_CAPTURE(areaByPeer, straight, false, CrossingTest::intersects)->Arg(15)->Arg(100);
BENCHMARK_CAPTURE(areaByPeer, straight_is_simple, false, CrossingTest::isSimple)->Arg(15)->Arg(100);

}  // namespace

int main(int argc, char** argv) {
  return vorn::bench::runInterleavedWithRatios(
      argc, argv,
      {{"areaOfOutline/bulged_current/15", "areaByPeer/bulged/15"},
       {"areaOfOutline/bulged_current/100", "areaByPeer/bulged/100"},
       {"areaOfOutline/bulged_current/15", "areaByPeer/bulged_is_simple/15"},
       {"areaOfOutline/bulged_current/100", "areaByPeer/bulged_is_simple/100"},
       {"areaOfOutline/straight_current/15", "areaByPeer/straight/15"},
       {"areaOfOutline/straight_current/100", "areaByPeer/straight/100"},
       {"areaOfOutline/straight_current/15", "areaByPeer/straight_is_simple/15"},
       {"areaOfOutline/straight_current/100", "areaByPeer/straight_is_simple/100"},
       {"page/current", "page/previous"}});
}
