// Point-in-polygon tests and polygon clipping on polygons of 10 to 10,000
// vertices. Both walk the boundary once, so their cost should grow linearly
// with the number of vertices (Google Benchmark reports the fitted order).
// The intersection of two polygons sorts their edges: n log n.

#include "kernel/kvclip.h"
#include "kernel/kvpolygon.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// A star of n vertices about the origin: concave, so the ray and the window
// edges meet many of its edges.
std::vector<pnt_2d> star(int64_t n) {
  std::vector<pnt_2d> points;
  for (int64_t i = 0; i < n; ++i) {
    const double angle = 2 * M_PI * static_cast<double>(i) / static_cast<double>(n);
    const double radius = i % 2 == 0 ? 10.0 : 7.0;
    points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return points;
}

void PointInPolygonArray(benchmark::State& state) {
  const std::vector<pnt_2d> polygon = star(state.range(0));
  const auto count = static_cast<int32_t>(polygon.size());
  int32_t start = 0;
  const pnt_2d point{1.0, 0.5};
  for (auto _ : state)
    benchmark::DoNotOptimize(kv_inpolygon(&point, polygon.data(), &count, &start));
  state.SetComplexityN(state.range(0));
}

void PointInPolygonList(benchmark::State& state) {
  const std::vector<pnt_2d> polygon = star(state.range(0));
  list_hdr* list =
      kv_pnt2d_array_to_list(polygon.data(), static_cast<int32_t>(polygon.size()), LL_POLY_2D, 0.0);
  const pnt_2d point{1.0, 0.5};
  for (auto _ : state) benchmark::DoNotOptimize(kv_inonpolygonl(&point, list));
  kv_purge_polygon(list);
  state.SetComplexityN(state.range(0));
}

void ClipPolygonToWindow(benchmark::State& state) {
  const std::vector<pnt_2d> polygon = star(state.range(0));
  const std::vector<pnt_2d> window{{-8, -8}, {8, -8}, {8, 8}, {-8, 8}};
  std::vector<pnt_2d> out(polygon.size() * (window.size() + 3));
  int32_t written = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(kv_clip_polywindow(polygon.data(),
                                                static_cast<int32_t>(polygon.size()), window.data(),
                                                4, out.data(), &written));
  state.SetComplexityN(state.range(0));
}

void ClipSegmentToPolygon(benchmark::State& state) {
  const std::vector<pnt_2d> polygon = star(state.range(0));
  const auto count = static_cast<int32_t>(polygon.size());
  const line_2d segment{{-20, 0.3}, {20, 0.3}};
  clip_pnt_2d out[4];
  int32_t written = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(kv_clippolygon(polygon.data(), &count, &segment, 0, out, &written));
  state.SetComplexityN(state.range(0));
}

// Two circles of n vertices each, one shifted by half its radius: their
// boundaries cross twice, so the overlay has about 2n edges.
void IntersectCircles(benchmark::State& state) {
  std::vector<pnt_2d> first, second;
  const int64_t n = state.range(0);
  for (int64_t i = 0; i < n; ++i) {
    const double angle = 2 * M_PI * static_cast<double>(i) / static_cast<double>(n);
    first.push_back({10 * std::cos(angle), 10 * std::sin(angle)});
    second.push_back({5 + 10 * std::cos(angle + 0.1), 10 * std::sin(angle + 0.1)});
  }
  list_hdr* subject =
      kv_pnt2d_array_to_list(first.data(), static_cast<int32_t>(n), LL_POLY_2D, 0.0);
  list_hdr* clip = kv_pnt2d_array_to_list(second.data(), static_cast<int32_t>(n), LL_POLY_2D, 0.0);
  for (auto _ : state) {
    list_hdr* result = kv_clippoly_2dl(subject, clip, 1);
    benchmark::DoNotOptimize(result);
    while (result && result->head)
      kv_purge_polygon(static_cast<list_hdr*>(ll_delete_list_item(result, LL_HEAD, LL_HEAD)));
    ll_purge_list(result);
  }
  kv_purge_polygon(subject);
  kv_purge_polygon(clip);
  state.SetComplexityN(n);
}

}  // namespace

BENCHMARK(PointInPolygonArray)->RangeMultiplier(10)->Range(10, 10000)->Complexity();
BENCHMARK(PointInPolygonList)->RangeMultiplier(10)->Range(10, 10000)->Complexity();
BENCHMARK(ClipPolygonToWindow)->RangeMultiplier(10)->Range(10, 10000)->Complexity();
BENCHMARK(ClipSegmentToPolygon)->RangeMultiplier(10)->Range(10, 10000)->Complexity();
// The complexity is fitted, not declared: a declared one only scales the times to it.
BENCHMARK(IntersectCircles)->RangeMultiplier(10)->Range(10, 10000)->Complexity();

BENCHMARK_MAIN();
