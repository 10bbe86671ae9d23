// Loading a sketch of 100 pages, and one of a single page, of 100 closed areas each
// into a new window, each round timed in turns with zlib's raw inflate of the same
// file alone, the middle round's ratio of the two counted as "x inflate"; the least any
// load of them must do (inflate, read every field of every record, build the entities,
// lists and area objects), timed the same way and in turns with the load; freeing either
// sketch: the wait of the window that closes, and the whole work with the releaser's
// thread; and the heap a loaded page and a loaded area hold, and that the least load's
// records hold; and, for the one-page sketch, the least load with the work the program
// asks of every load besides, in turns with the load (LoadFloorWithLoadWork, below). Each
// loaded or read sketch is checked once, before timing, to hold its pages and areas.

#include <QApplication>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/model/drawing_releaser.h"
#include "app/model/raw_deflate.h"
#include "app/model/sketch_container.h"
#include "app/model/benchmarks/benchmark_sketch.h"
#include "app/model/benchmarks/middle_ratio.h"
#include "app/model/drawable_area.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_stream.h"
#include "app/model/entity_tables.h"
#include "app/model/sketch_page.h"
#include "app/model/sketch_store.h"
#include "app/model/version_header.h"
#include "app/model/windows_text.h"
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
    vorn::DrawingReleaser::Global().Wait();
    newWindow();
    if (vorn::Load40File(instance(), path_) != 0) return false;
    const std::vector<vorn::TSketchPage*> pages = sketch().Pages();
    if (static_cast<int>(pages.size()) != pages_) return false;
    for (const vorn::TSketchPage* page : pages)
      if (static_cast<int>(page->AreaList.Areas().size()) != areas_) return false;
    return true;
  }

  // The entities of the last page as the last load left them.
  std::size_t entitiesOfLastPage() {
    const vorn::TSketchPage* page = sketch().Pages().back();
    return page->DataArea ? static_cast<std::size_t>(ll_get_list_count(page->DataArea->entities))
                          : 0;
  }

 private:
  int pages_, areas_;
  std::string path_;
};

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
    vorn::DrawingReleaser::Global().Wait();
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
    vorn::DrawingReleaser::Global().Wait();
    state.ResumeTiming();
    vorn::DestroyInstance(saved.instance());
    if (Joined) vorn::DrawingReleaser::Global().Wait();
    state.PauseTiming();
    saved.newWindow();
    state.ResumeTiming();
  }
}

// What every load of a sketch builds from its file, and no more: the sketch's subject and
// comments, and for each page a drawing holding its entities, blocks and layers, its texts,
// and its areas, each bound to its outline.
struct ReadRecords {
  std::unique_ptr<vorn::TSketchFile> sketch;
  std::vector<data_area*> drawings;
  std::vector<std::unique_ptr<vorn::TTextList>> texts;
  std::vector<std::unique_ptr<vorn::TDrawableArea>> areas;
  std::vector<entity*> inserts;  // the pages' block list entries
  bool endsWithFile = false;     // every byte of the file read
  // With the work of every load: the first page, holding the first drawing, made to show it.
  std::unique_ptr<vorn::TSketchPage> firstPage;

  std::size_t entitiesOfLastPage() const {
    return drawings.empty()
               ? 0
               : static_cast<std::size_t>(ll_get_list_count(drawings.back()->entities));
  }
};

std::vector<vorn::TStListNode*> nodesOf(const vorn::TTextList& list) {
  std::vector<vorn::TStListNode*> nodes;
  for (vorn::TStListNode* node = list.Head; node; node = node == list.Tail ? nullptr : node->FNext)
    nodes.push_back(node);
  return nodes;
}

// What a read does beyond the records: with `Measured`, every area's size is computed
// again once its outline is linked, as every load does.
enum class AreaSizes { AsRead, Measured };

// One page's records, read field by field as the newest layout has them.
void readPage(vstream::Reader& reader, const vorn::TVersionInfo& header, vorn::ProgramState& state,
              ReadRecords& read, AreaSizes sizes) {
  const std::int32_t version = state.CurrentFileVersion;
  data_area* drawing = read.drawings.emplace_back(kv_create_data_area());
  auto& texts = *read.texts.emplace_back(std::make_unique<vorn::TTextList>());
  const vorn::CurrentPageScope current(drawing, nullptr, &texts);
  const vorn::NewAreaSettings settings(state);
  const std::size_t firstArea = read.areas.size();
  reader.readListBegin();
  while (!reader.endOfList()) {
    auto& area = *read.areas.emplace_back(
        std::make_unique<vorn::TDrawableArea>(vorn::TArea::WithoutOutline{}, settings));
    area.LoadFromReader(reader, version);
    area.Associations.DisposeData = vorn::TTextList::DisposeText;
    reader.readListBegin();
    while (!reader.endOfList()) {
      auto text = std::make_unique<vorn::TDrawableWindowsText>();
      text->ReadRecord(reader, version);
      area.Associations.Append(text.release());
    }
    reader.readListEnd();
  }
  reader.readListEnd();
  reader.readListBegin();
  while (!reader.endOfList()) {
    std::unique_ptr<vorn::TWindowsText> text;
    if (reader.readUInt8() == 1)
      text = std::make_unique<vorn::TDrawableWindowsText>();
    else
      text = std::make_unique<vorn::TWindowsDimension>();
    text->ReadRecord(reader, version);
    texts.Append(text.release());
  }
  reader.readListEnd();
  vorn::EntityStreamRules rules = vorn::SketchReadRules(header, state);
  rules.SetTexts(nodesOf(texts));
  reader.readListBegin();
  while (!reader.endOfList())
    read.inserts.push_back(vorn::ReadEntity(reader, rules, vorn::kTypeFromStream));
  reader.readListEnd();
  for (int i = 0; i < 3; ++i) benchmark::DoNotOptimize(reader.readDouble());
  for (int i = 0; i < 4; ++i) benchmark::DoNotOptimize(reader.readInt32());
  drawing->entities =
      vorn::ReadEntityList(reader, rules, drawing->entities, vorn::ListContent::Entities);
  drawing->blocks = vorn::ReadEntityList(reader, rules, drawing->blocks, vorn::ListContent::Blocks);
  // Files of the versions after the common one keep each page's layer table.
  if (header.FileVersion > vorn::kSketchFileVersion)
    vorn::RestoreLayers(drawing, vorn::ReadLayerTable(reader));
  std::vector<entity*> entities;
  for (const list_item* item = drawing->entities->head; item;
       item = item == drawing->entities->tail ? nullptr : item->next)
    entities.push_back(static_cast<entity*>(item->data));
  for (std::size_t a = firstArea; a < read.areas.size(); ++a) {
    vorn::TDrawableArea& area = *read.areas[a];
    if (area.OutlineIndex < entities.size()) area.Outline = entities[area.OutlineIndex];
    if (sizes != AreaSizes::Measured || !area.Outline) continue;
    // The outline's vertices close into a ring, which the measure walks.
    list_hdr* vertices = static_cast<polyline_ent*>(area.Outline->geometry)->vertices;
    if (vertices && vertices->count > 1) vertices->head->prev = vertices->tail;
    area.CalcSize();
  }
}

// The file inflated and read into the records above.
void readRecords(const std::string& path, vorn::ProgramState& state, ReadRecords& read,
                 AreaSizes sizes = AreaSizes::AsRead) {
  vstream::MemoryStream content = vorn::ReadFileContent(path);
  vstream::Reader reader(content);
  vorn::TVersionInfo header;
  header.ReadHeader(reader);
  state.CurrentFileVersion = header.FileVersion;
  state.LoadingFileType = header.FileType;
  read.sketch = vorn::LoadTSketchFileSubject(reader, state);
  read.sketch->FormId = reader.readInt32();
  read.sketch->Measurement = reader.readUInt8();
  read.sketch->StaticSketch = reader.readUInt8();
  read.sketch->NextAreaSerial = reader.readInt32();
  reader.readListBegin();
  while (!reader.endOfList()) readPage(reader, header, state, read, sizes);
  reader.readListEnd();
  state.LoadingFileType = 0;
  read.endsWithFile = content.position() == content.size();
}

// As a closed sketch's drawings are freed, so that the next read meets the heap that the
// next load meets; the areas let go of their outlines first, which go with the drawings.
void freeRecords(ReadRecords& read) {
  for (const auto& area : read.areas) area->Outline = nullptr;
  read.areas.clear();
  read.texts.clear();
  // The first page takes its drawing with it, before the sketch it belongs to goes.
  const bool firstHeld = read.firstPage != nullptr;
  read.firstPage.reset();
  read.sketch.reset();
  for (entity* insert : read.inserts) kv_purge_entity(insert);
  read.inserts.clear();
  {
    const vorn::DrawingReleaser::Hold hold;
    for (std::size_t d = firstHeld ? 1 : 0; d < read.drawings.size(); ++d)
      vorn::DrawingReleaser::Global().Release(read.drawings[d]);
  }
  vorn::DrawingReleaser::Global().Wait();
  read.drawings.clear();
}

// What the round before read is freed, and the window takes a new blank sketch, as a
// round of a floor and a load starts.
void startRound(ReadRecords& read, SavedSketch& saved) {
  freeRecords(read);
  vorn::DestroyInstance(saved.instance());
  vorn::DrawingReleaser::Global().Wait();
  saved.newWindow();
}

// Each round times the inflate alone, the least load and the load in turn, as LoadSketch
// does, so that a change in the machine's load weighs on all three alike; on this thread
// alone: the releaser's work is timed apart, in FreeSketch. "x inflate" is the middle
// round's ratio of the least load to the inflate, "load x" that of the load to the least.
void LoadFloor(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  SavedSketch saved(pages);
  vorn::ProgramState& program = saved.instance().State;
  const std::vector<std::uint8_t> bytes = vstream::loadFile(saved.path());
  ReadRecords read;
  bool whole = false;
  try {
    readRecords(saved.path(), program, read);
    whole =
        saved.loadsWhole() && read.endsWithFile &&
        static_cast<int>(read.drawings.size()) == pages &&
        static_cast<int>(read.areas.size()) == pages * kAreasPerPage &&
        std::ranges::all_of(read.areas,
                            [](const auto& area) {
                              return area->Outline && area->Outline->entity_type == ENTITY_POLYLINE;
                            }) &&
        read.entitiesOfLastPage() == saved.entitiesOfLastPage();
  } catch (const std::exception&) {
  }
  if (!whole) {
    freeRecords(read);
    state.SkipWithError("the records read do not hold every page, area, outline and entity");
    return;
  }
  std::vector<double> floorRatios, loadRatios;
  for (auto _ : state) {
    state.PauseTiming();
    startRound(read, saved);
    // The inflate is timed at its best, as in LoadSketch.
    benchmark::DoNotOptimize(vorn::InflateRaw(bytes));
    const double start = vorn::bench::threadSeconds();
    benchmark::DoNotOptimize(vorn::InflateRaw(bytes));
    const double inflated = vorn::bench::threadSeconds();
    readRecords(saved.path(), program, read);
    const double built = vorn::bench::threadSeconds();
    vorn::Load40File(saved.instance(), saved.path());
    const double loaded = vorn::bench::threadSeconds();
    floorRatios.push_back((built - inflated) / (inflated - start));
    loadRatios.push_back((loaded - built) / (built - inflated));
    state.SetIterationTime(built - inflated);
    state.ResumeTiming();
  }
  freeRecords(read);
  state.counters["x inflate"] = middleRatio(std::move(floorRatios));
  state.counters["load x"] = middleRatio(std::move(loadRatios));
}

// The least load with the work the program asks of every load besides, each piece done by
// the program's own routine, as the load does it:
//  - the messages queued for the program run before the file is read and after the load
//    (`QCoreApplication::processEvents`, as `Load40File` lets them run);
//  - every area's size is computed again once its outline is linked (`CalcSize`, as
//    `RelinkAfterLoad` measures each area it links);
//  - the first page is made to show its drawing: its screen context with the drawing's
//    layers and viewports, the UCS icon and the standard line types (`TSketchPage`'s
//    `EnsureDrawing` through `InitKVCad`, as the load makes its first page current);
//  - the blank sketch of the new window, which the load replaces, is freed with its page
//    and that page's drawing.
// Its blank sketch is another window's, made out of the time.
struct LoadWork {
  explicit LoadWork(const std::string& path) : path(path) {}

  // The least load and the work above; the window is left without a sketch.
  void run(ReadRecords& read) {
    QCoreApplication::processEvents();
    readRecords(path, blank.instance().State, read, AreaSizes::Measured);
    if (!read.drawings.empty()) {
      read.firstPage =
          std::make_unique<vorn::TSketchPage>(read.sketch.get(), blank.window(), nullptr);
      read.firstPage->DataArea = read.drawings.front();
      vorn::CurrentPageScope::MakeCurrent(read.firstPage.get());
    }
    vorn::InstanceBlock& block = *blank.instance().Block;
    delete block.SketchFile;
    block.SketchFile = nullptr;
    QCoreApplication::processEvents();
  }

  std::string path;
  BenchmarkSketch blank{"vorn_sketch_load_work_benchmark"};
};

// Whether the records read with the load's work hold what the load made: every area
// measured as the loaded one is, and the first page's drawing made with as many line types,
// layers, blocks and entities, its UCS icon among them, as the loaded first page's.
bool sameAsLoaded(const ReadRecords& read, vorn::TSketchFile& loaded) {
  const std::vector<vorn::TSketchPage*> pages = loaded.Pages();
  std::vector<const vorn::TDrawableArea*> areas;
  for (const vorn::TSketchPage* page : pages)
    for (const vorn::TDrawableArea* area : page->AreaList.Areas()) areas.push_back(area);
  if (pages.empty() || areas.size() != read.areas.size() || !read.firstPage) return false;
  for (std::size_t a = 0; a < areas.size(); ++a) {
    const vorn::TDrawableArea &made = *read.areas[a], &wanted = *areas[a];
    if (made.CalcStatus != wanted.CalcStatus || made.CalcStatus <= 0 || made.SqFt != wanted.SqFt ||
        made.Perimeter != wanted.Perimeter ||
        made.BreakdownVertices.size() != wanted.BreakdownVertices.size())
      return false;
  }
  const vorn::TSketchPage& first = *read.firstPage;
  const data_area* drawing = first.DataArea;
  const data_area* wanted = pages.front()->DataArea;
  const auto count = [](const list_hdr* list) { return list ? ll_get_list_count(list) : -1; };
  return first.ScreenContext && first.ScreenContext->ucsicon_insert && drawing && wanted &&
         count(drawing->ltype_list) == count(wanted->ltype_list) &&
         count(drawing->layer_list) == count(wanted->layer_list) &&
         count(drawing->blocks) == count(wanted->blocks) &&
         count(drawing->entities) == count(wanted->entities) &&
         count(drawing->ucsicon_list) == count(wanted->ucsicon_list);
}

// As LoadFloor, with the floor doing the work of every load above; "load x" is the middle
// round's ratio of the load to that floor.
void LoadFloorWithLoadWork(benchmark::State& state) {
  SavedSketch saved(static_cast<int>(state.range(0)));
  LoadWork work(saved.path());
  ReadRecords read;
  bool whole = false;
  try {
    work.run(read);
    whole = saved.loadsWhole() && read.endsWithFile && sameAsLoaded(read, saved.sketch());
  } catch (const std::exception&) {
  }
  if (!whole) {
    freeRecords(read);
    state.SkipWithError("the records read with the load's work do not hold what the load made");
    return;
  }
  std::vector<double> ratios;
  for (auto _ : state) {
    state.PauseTiming();
    startRound(read, saved);
    work.blank.newWindow();
    const double start = vorn::bench::threadSeconds();
    work.run(read);
    const double built = vorn::bench::threadSeconds();
    // What the floor handed to the releaser's thread is freed before the load starts, as
    // the load itself first waits for it.
    vorn::DrawingReleaser::Global().Wait();
    const double loadStart = vorn::bench::threadSeconds();
    vorn::Load40File(saved.instance(), saved.path());
    const double loaded = vorn::bench::threadSeconds();
    ratios.push_back((loaded - loadStart) / (built - start));
    state.SetIterationTime(built - start);
    state.ResumeTiming();
  }
  freeRecords(read);
  state.counters["load x"] = middleRatio(std::move(ratios));
}

// Bytes of the heap in use, in the arenas of every thread and in mapped blocks.
double heapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd);
}

// The heap figures are each taken in a process of their own, started afresh: the engine
// keeps the blocks of freed records for the next ones, so that in a process that has
// freed drawings before, a load or a read would take blocks the heap already counts.
constexpr const char* kLoadedHeapOption = "--loaded-heap";
constexpr const char* kReadHeapOption = "--read-records-heap";

// The figure a fresh process of this program prints when given the arguments; NaN when
// it prints none.
double figureOfChild(const std::vector<std::string>& arguments) {
  const std::optional<std::string> answer = vorn::bench::answerOfFreshRun(arguments);
  double figure = 0;
  if (!answer || std::sscanf(answer->c_str(), "%lf", &figure) != 1) return std::nan("");
  return figure;
}

// In the child: the heap that a load of the file into a new window holds beyond the
// blank sketch it replaces, or with `option` the read records alone; nothing printed when
// the file is not read whole.
int printHeap(const std::string& option, const char* path, int pages, int areas) {
  BenchmarkSketch window("vorn_sketch_loaded_heap");
  const double blank = heapInUse();
  if (option == kReadHeapOption) {
    ReadRecords read;
    readRecords(path, window.instance().State, read);
    if (static_cast<int>(read.drawings.size()) != pages ||
        static_cast<int>(read.areas.size()) != pages * areas)
      return 1;
    std::printf("%.17g\n", heapInUse() - blank);
    freeRecords(read);
    return 0;
  }
  if (vorn::Load40File(window.instance(), path) != 0) return 1;
  vorn::DrawingReleaser::Global().Wait();
  const std::vector<vorn::TSketchPage*> loaded = window.sketch().Pages();
  if (static_cast<int>(loaded.size()) != pages) return 1;
  for (const vorn::TSketchPage* page : loaded)
    if (static_cast<int>(page->AreaList.Areas().size()) != areas) return 1;
  std::printf("%.17g\n", heapInUse() - blank);
  return 0;
}

// Differences of sketches loaded, or read alone, so that what every sketch holds drops
// out: a page is 20 more pages of one area each, less their areas; an area is 50 more
// areas on each of 21 pages.
template <bool Loaded>
void SketchHeap(benchmark::State& state) {
  constexpr int kPages = 21, kMoreAreas = 50;
  const auto heap = [](int pages, int areas) {
    SavedSketch saved(pages, areas);
    return figureOfChild({Loaded ? kLoadedHeapOption : kReadHeapOption, saved.path(),
                          std::to_string(pages), std::to_string(areas)});
  };
  double page = 0, area = 0;
  for (auto _ : state) {
    const double one = heap(1, 1), many = heap(kPages, 1), full = heap(kPages, 1 + kMoreAreas);
    if (std::isnan(one) || std::isnan(many) || std::isnan(full)) {
      state.SkipWithError("the sketch read lacks pages or areas");
      return;
    }
    area = (full - many) / (kPages * kMoreAreas);
    page = (many - one) / (kPages - 1) - area;
  }
  state.counters["kB per page"] = page / 1024;
  state.counters["kB per area"] = area / 1024;
}

BENCHMARK(LoadSketch)->Arg(kLargePages)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFloor)->Arg(kLargePages)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LoadFloorWithLoadWork)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SketchHeap<true>)->Name("LoadedSketchHeap")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SketchHeap<false>)->Name("ReadRecordsHeap")->Iterations(1)->Unit(benchmark::kMillisecond);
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
  if (argc == 5 &&
      (std::string(argv[1]) == kLoadedHeapOption || std::string(argv[1]) == kReadHeapOption))
    return printHeap(argv[1], argv[2], std::stoi(argv[3]), std::stoi(argv[4]));
  return vorn::bench::runWithRatios(argc, argv, {});
}
