// Loading a sketch of 100 pages, and one of a single page, of 100 closed areas each
// into a new window, each round timed in turns with zlib's raw inflate of the same
// file alone, the middle round's ratio of the two counted as "x inflate"; the least any
// load of them must do, timed the same way; freeing either sketch: the wait of the
// window that closes, and the whole work with the releaser's thread; and the heap a
// loaded page and a loaded area hold. Each loaded sketch is checked once, before
// timing, to hold its pages and areas.

#include <QApplication>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/model/drawing_releaser.h"
#include "app/model/raw_deflate.h"
#include "app/model/sketch_container.h"
#include "app/model/benchmarks/benchmark_sketch.h"
#include "breakdown/areasplit.h"
#include "database/kvdata.h"
#include "database/kventtypes.h"
#include "platform/stream/streams.h"
#include "support/benchmark_ratios.h"
#include "support/fresh_run.h"

namespace {

constexpr int kLargePages = 100, kAreasPerPage = 100;

// A sketch of the given number of pages of the given number of areas, saved.
class SavedSketch : public BenchmarkSketch {
 public:
  explicit SavedSketch(int pages, int areas = kAreasPerPage)
      : BenchmarkSketch("vorn_sketch_load_benchmark"), pages_(pages), areas_(areas) {
    for (int p = 0; p < pages; ++p) addAreas(addPage(), areas);
    path_ = (folder() / "sketch.vn2").string();
    vorn::Save40File(instance(), path_);
  }

  const std::string& path() const { return path_; }

  // Loads the file into a new window; whether it then holds all its pages, each
  // with all its areas.
  bool loadsWhole() {
    vorn::DestroyInstance(instance());
    vorn::DrawingReleaser::Program().Wait();
    newWindow();
    if (vorn::Load40File(instance(), path_) != 0) return false;
    const std::vector<vorn::TSketchPage*> pages = sketch().Pages();
    if (static_cast<int>(pages.size()) != pages_) return false;
    for (const vorn::TSketchPage* page : pages)
      if (static_cast<int>(page->AreaList.Areas().size()) != areas_) return false;
    return true;
  }

 private:
  int pages_, areas_;
  std::string path_;
};

// The middle of the rounds' ratios of a load to its inflate. Both parts of a round
// meet the machine as it is then, but a busy machine slows the load (its heap and
// cache misses) more than the inflate: the middle round stands for the state the run
// spent most of its rounds in, where a ratio of sums would mix the states.
double middleRatio(std::vector<double> ratios) {
  if (ratios.empty()) return 0;
  const auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
  std::nth_element(ratios.begin(), middle, ratios.end());
  return *middle;
}

// Opening a file gives it a new window; freeing the sketch a window held before
// is timed apart, in FreeSketch, and has ended before the load starts. Each round
// times the inflate alone and the load in turn, so that a change in the machine's
// load weighs on both alike.
void LoadSketch(benchmark::State& state) {
  SavedSketch saved(static_cast<int>(state.range(0)));
  const std::vector<std::uint8_t> bytes = vstream::loadFile(saved.path());
  if (!saved.loadsWhole() || !vorn::InflateRaw(bytes)) {
    state.SkipWithError("the loaded sketch lacks pages or areas, or its file does not inflate");
    return;
  }
  std::vector<double> ratios;
  for (auto _ : state) {
    state.PauseTiming();
    vorn::DestroyInstance(saved.instance());
    vorn::DrawingReleaser::Program().Wait();
    saved.newWindow();
    // The inflate is timed at its best, with its code, tables and buffers as warm as a
    // run of inflates alone keeps them.
    benchmark::DoNotOptimize(vorn::InflateRaw(bytes));
    const double start = vorn::bench::threadSeconds();
    benchmark::DoNotOptimize(vorn::InflateRaw(bytes));
    const double inflated = vorn::bench::threadSeconds();
    vorn::Load40File(saved.instance(), saved.path());
    const double loaded = vorn::bench::threadSeconds();
    ratios.push_back((loaded - inflated) / (inflated - start));
    state.SetIterationTime(loaded - inflated);
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(saved.path()));
  state.counters["x inflate"] = middleRatio(std::move(ratios));
}

// Each free starts with the releaser idle: the load waits for the sketch freed before,
// and the blank sketch that the load replaced is waited for here. Joined, the
// releaser's thread is waited for too.
template <bool Joined>
void FreeSketch(benchmark::State& state) {
  SavedSketch saved(static_cast<int>(state.range(0)));
  if (!saved.loadsWhole()) {
    state.SkipWithError("the loaded sketch lacks pages or areas");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    vorn::Load40File(saved.instance(), saved.path());
    vorn::DrawingReleaser::Program().Wait();
    state.ResumeTiming();
    vorn::DestroyInstance(saved.instance());
    if (Joined) vorn::DrawingReleaser::Program().Wait();
    state.PauseTiming();
    saved.newWindow();
    state.ResumeTiming();
  }
}

// The engine's records of one closed four-corner area as a load leaves them: the
// outline's entity with its polyline record and vertex list, and a vertex entity
// with its record for each corner, listed in the drawing's entity list.
entity* addOutline(data_area& drawing, double x, double y) {
  entity* outline = kv_create_entity();
  polyline_ent* polyline = kv_create_polyline_ent();
  polyline->vertices = ll_create_list();
  for (const pnt_2d& corner :
       {pnt_2d{x, y}, pnt_2d{x + 10, y}, pnt_2d{x + 10, y + 8}, pnt_2d{x, y + 8}}) {
    entity* vertex = kv_create_entity();
    vertex_ent* record = kv_create_vertex_ent();
    record->pnt.x = corner.x;
    record->pnt.y = corner.y;
    kv_set_entity_geometry(vertex, ENTITY_VERTEX, record);
    ll_add_list_item(polyline->vertices, LL_TAIL, vertex, ENTITY_VERTEX);
  }
  kv_set_entity_geometry(outline, ENTITY_POLYLINE, polyline);
  ll_add_list_item(drawing.entities, LL_TAIL, outline, ENTITY_POLYLINE);
  return outline;
}

double outlineArea(const entity& outline) {
  BreakdownVertex chain[4];
  int corner = 0;
  const list_hdr* vertices = static_cast<const polyline_ent*>(outline.geometry)->vertices;
  for (const list_item* item = vertices->head; item;
       item = item == vertices->tail ? nullptr : item->next, ++corner) {
    const auto* vertex = static_cast<const vertex_ent*>(static_cast<entity*>(item->data)->geometry);
    chain[corner] = {vertex->pnt.x, vertex->pnt.y, vertex->bulge,
                     corner < 3 ? &chain[corner + 1] : nullptr};
  }
  double area = 0;
  CalcAreaSimple(chain, &area);
  return std::fabs(area);
}

// What a load of the same sketch cannot do without, beyond inflating the file and
// with none of its fields read: a drawing database with its default tables for each
// page, and for each area the records above and the area's size from its corners.
double buildRequiredRecords(int pages, std::vector<data_area*>& drawings,
                            int areas = kAreasPerPage) {
  double total = 0;
  for (int p = 0; p < pages; ++p) {
    data_area* drawing = drawings.emplace_back(kv_create_data_area());
    std::vector<entity*> outlines;
    outlines.reserve(static_cast<std::size_t>(areas));
    for (int a = 0; a < areas; ++a)
      outlines.push_back(addOutline(*drawing, 12.0 * (a % 10), 12.0 * (a / 10)));
    for (const entity* outline : outlines) total += outlineArea(*outline);
  }
  return total;
}

// As a closed sketch's drawings are freed, so that the next build meets the heap
// that the next load meets.
void freeDrawings(std::vector<data_area*>& drawings) {
  {
    const vorn::DrawingReleaser::Hold hold;
    for (data_area* drawing : drawings) vorn::DrawingReleaser::Program().Release(drawing);
  }
  vorn::DrawingReleaser::Program().Wait();
  drawings.clear();
}

void RequiredRecords(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  SavedSketch saved(pages);
  const std::vector<std::uint8_t> bytes = vstream::loadFile(saved.path());
  std::vector<data_area*> drawings;
  const double total = buildRequiredRecords(pages, drawings);
  const bool whole = vorn::InflateRaw(bytes) && total == 80.0 * pages * kAreasPerPage &&
                     static_cast<int>(drawings.size()) == pages &&
                     ll_get_list_count(drawings.back()->entities) == kAreasPerPage;
  freeDrawings(drawings);
  if (!whole) {
    state.SkipWithError("the records do not hold every area at its size");
    return;
  }
  benchmark::DoNotOptimize(vorn::InflateRaw(bytes));
  // Each round times the inflate alone and the least load in turn, so that a change in the
  // machine's load weighs on both alike; on this thread alone: the releaser's work is timed
  // apart, in FreeSketch.
  std::vector<double> ratios;
  for (auto _ : state) {
    const double start = vorn::bench::threadSeconds();
    benchmark::DoNotOptimize(vorn::InflateRaw(bytes));
    const double inflated = vorn::bench::threadSeconds();
    benchmark::DoNotOptimize(vorn::InflateRaw(bytes));
    benchmark::DoNotOptimize(buildRequiredRecords(pages, drawings));
    const double built = vorn::bench::threadSeconds();
    ratios.push_back((built - inflated) / (inflated - start));
    state.SetIterationTime(built - inflated);
    state.PauseTiming();
    freeDrawings(drawings);
    // The inflate's buffer comes from a heap that has served it before, as in LoadSketch.
    benchmark::DoNotOptimize(vorn::InflateRaw(bytes));
    state.ResumeTiming();
  }
  state.counters["x inflate"] = middleRatio(std::move(ratios));
}

// Bytes of the heap in use, in the arenas of every thread and in mapped blocks.
double heapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd);
}

// The heap figures are each taken in a process of their own, started afresh: the engine
// keeps the blocks of freed records for the next ones, so that in a process that has
// freed drawings before, a load or a build would take blocks the heap already counts.
constexpr const char* kLoadedHeapOption = "--loaded-heap";
constexpr const char* kRequiredHeapOption = "--required-records-heap";

// The figure a fresh process of this program prints when given the arguments; NaN when
// it prints none.
double figureOfChild(const std::vector<std::string>& arguments) {
  const std::optional<std::string> answer = vorn::bench::answerOfFreshRun(arguments);
  double figure = 0;
  if (!answer || std::sscanf(answer->c_str(), "%lf", &figure) != 1) return std::nan("");
  return figure;
}

// In the child: the heap that a load of the file into a new window holds beyond the
// blank sketch it replaces, or -1 when the file is not loaded whole.
int printLoadedHeap(const char* path, int pages, int areas) {
  BenchmarkSketch window("vorn_sketch_loaded_heap");
  const double blank = heapInUse();
  if (vorn::Load40File(window.instance(), path) != 0) return 1;
  vorn::DrawingReleaser::Program().Wait();
  const std::vector<vorn::TSketchPage*> loaded = window.sketch().Pages();
  if (static_cast<int>(loaded.size()) != pages) return 1;
  for (const vorn::TSketchPage* page : loaded)
    if (static_cast<int>(page->AreaList.Areas().size()) != areas) return 1;
  std::printf("%.17g\n", heapInUse() - blank);
  return 0;
}

double loadedHeap(int pages, int areas) {
  SavedSketch saved(pages, areas);
  return figureOfChild(
      {kLoadedHeapOption, saved.path(), std::to_string(pages), std::to_string(areas)});
}

// Differences of loaded sketches, so that what every sketch holds drops out: a page
// is 20 more pages of one area each, less their areas; an area is 50 more areas on
// each of 21 pages.
void LoadedSketchHeap(benchmark::State& state) {
  constexpr int kPages = 21, kMoreAreas = 50;
  double page = 0, area = 0;
  for (auto _ : state) {
    const double one = loadedHeap(1, 1), many = loadedHeap(kPages, 1),
                 full = loadedHeap(kPages, 1 + kMoreAreas);
    if (std::isnan(one) || std::isnan(many) || std::isnan(full)) {
      state.SkipWithError("the loaded sketch lacks pages or areas");
      return;
    }
    area = (full - many) / (kPages * kMoreAreas);
    page = (many - one) / (kPages - 1) - area;
  }
  state.counters["kB per page"] = page / 1024;
  state.counters["kB per area"] = area / 1024;
}

// In the child: the heap that the records of the least load above hold for an area.
int printRequiredRecordsHeap() {
  constexpr int kPages = 21, kMoreAreas = 50;
  std::vector<data_area*> drawings;
  const double before = heapInUse();
  buildRequiredRecords(kPages, drawings, 1);
  const double few = heapInUse();
  buildRequiredRecords(kPages, drawings, 1 + kMoreAreas);
  const double many = heapInUse();
  freeDrawings(drawings);
  std::printf("%.17g\n", (many - few - (few - before)) / (kPages * kMoreAreas));
  return 0;
}

void RequiredRecordsHeap(benchmark::State& state) {
  double area = 0;
  for (auto _ : state) {
    area = figureOfChild({kRequiredHeapOption});
    if (std::isnan(area)) {
      state.SkipWithError("the records could not be built");
      return;
    }
  }
  state.counters["kB per area"] = area / 1024;
}

BENCHMARK(LoadSketch)->Arg(kLargePages)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RequiredRecords)
    ->Arg(kLargePages)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LoadedSketchHeap)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RequiredRecordsHeap)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(FreeSketch<false>)
    ->Name("FreeSketch")
    ->Arg(kLargePages)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
// Joined twice: the main thread's CPU time, then the process's; their difference is
// the releaser's thread.
BENCHMARK(FreeSketch<true>)
    ->Name("FreeSketchJoined")
    ->Arg(kLargePages)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FreeSketch<true>)
    ->Name("FreeSketchJoined")
    ->Arg(kLargePages)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (argc == 5 && std::string(argv[1]) == kLoadedHeapOption)
    return printLoadedHeap(argv[2], std::stoi(argv[3]), std::stoi(argv[4]));
  if (argc == 2 && std::string(argv[1]) == kRequiredHeapOption) return printRequiredRecordsHeap();
  return vorn::bench::runWithRatios(argc, argv, {});
}
