// How the cost of CalcArea grows with the outline: generated floor plans of
// 1 to 100 columns, 4 to 400 vertices, straight and with bulged sides.

#include "breakdown/areasplit.h"
#include "breakdown/tests/breakdown_test_support.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using areasplit_test::Chain;
using areasplit_test::Corner;
using areasplit_test::FloorPlans;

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

}  // namespace

BENCHMARK_MAIN();
