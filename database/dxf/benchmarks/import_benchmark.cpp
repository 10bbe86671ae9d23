// Importing DXF files into a new database against dxflib reading the same
// files into an adapter that keeps what it is given. Two sets: every file of
// the installed symbol library, and its ten drawing sheets of about 800 KB;
// generated plans of about 1, 10 and 100 MB; and files of 1,000 to 16,000
// layers, text styles or blocks. ImportInTurns times each round's
// import with ours and with dxflib in turn, so that a change in the machine's
// load weighs on both alike, after checking that both read every file, and the
// plans' every entity; its "x dxflib" is the middle round's ratio.
// Before the timings, the peak resident memory of one import of each sheet,
// each measured in a fresh process of its own and checked for the entities it
// read, is printed as a multiple of the file's size, and that of generated
// plans in megabytes, with ours over dxflib's and over the heap that our
// finished database holds: one of 200,000 entities once without a HEADER and
// once as version AC1027, whose texts the import turns from UTF-8, and one of
// R12 polylines, each vertex an entity of its own.

#include "database/kvdxf.h"

#include <benchmark/benchmark.h>
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/benchmark_ratios.h"
#include "support/fresh_run.h"

namespace {

constexpr const char* kLibrary = "/usr/share/librecad/library";

std::vector<std::string> dxfFiles(const std::string& folder) {
  std::vector<std::string> files;
  if (!std::filesystem::is_directory(folder)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.path().extension() == ".dxf") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

const std::vector<std::string>& corpus() {
  static const std::vector<std::string> files = dxfFiles(kLibrary);
  return files;
}

// The drawing sheets A0 to A4, upright and across; the small title blocks beside them stay out.
const std::vector<std::string>& sheets() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> big = dxfFiles(std::string(kLibrary) + "/sheets");
    std::erase_if(big, [](const std::string& f) { return std::filesystem::file_size(f) < 500000; });
    return big;
  }();
  return files;
}

int64_t bytesOf(const std::vector<std::string>& files) {
  int64_t total = 0;
  for (const auto& f : files) total += static_cast<int64_t>(std::filesystem::file_size(f));
  return total;
}

bool importOurs(const std::string& path) {
  FILE* file = kv_dxf_open(path.c_str(), 0);
  if (!file) return false;
  data_area* database = kv_create_data_area();
  const bool loaded = kv_dxfi_load_dxf_file(file, database) == DXF_LOADED;
  kv_purge_data_area(database);
  kv_dxf_close(file);
  return loaded;
}

// Everything dxflib hands over, kept as it came.
struct Keeper : DL_CreationAdapter {
  std::vector<DL_LayerData> layers;
  std::vector<DL_LinetypeData> linetypes;
  std::vector<double> dashes;
  std::vector<DL_BlockData> blocks;
  std::vector<DL_StyleData> styles;
  std::vector<DL_PointData> points;
  std::vector<DL_LineData> lines;
  std::vector<DL_XLineData> xlines;
  std::vector<DL_RayData> rays;
  std::vector<DL_ArcData> arcs;
  std::vector<DL_CircleData> circles;
  std::vector<DL_EllipseData> ellipses;
  std::vector<DL_PolylineData> polylines;
  std::vector<DL_VertexData> vertices;
  std::vector<DL_InsertData> inserts;
  std::vector<DL_TextData> texts;
  std::vector<DL_MTextData> mtexts;
  std::vector<DL_SolidData> solids;
  std::vector<DL_3dFaceData> faces;
  std::vector<DL_HatchEdgeData> hatch_edges;
  void addLayer(const DL_LayerData& d) override { layers.push_back(d); }
  void addLinetype(const DL_LinetypeData& d) override { linetypes.push_back(d); }
  void addLinetypeDash(double length) override { dashes.push_back(length); }
  void addBlock(const DL_BlockData& d) override { blocks.push_back(d); }
  void addTextStyle(const DL_StyleData& d) override { styles.push_back(d); }
  void addPoint(const DL_PointData& d) override { points.push_back(d); }
  void addLine(const DL_LineData& d) override { lines.push_back(d); }
  void addXLine(const DL_XLineData& d) override { xlines.push_back(d); }
  void addRay(const DL_RayData& d) override { rays.push_back(d); }
  void addArc(const DL_ArcData& d) override { arcs.push_back(d); }
  void addCircle(const DL_CircleData& d) override { circles.push_back(d); }
  void addEllipse(const DL_EllipseData& d) override { ellipses.push_back(d); }
  void addPolyline(const DL_PolylineData& d) override { polylines.push_back(d); }
  void addVertex(const DL_VertexData& d) override { vertices.push_back(d); }
  void addInsert(const DL_InsertData& d) override { inserts.push_back(d); }
  void addText(const DL_TextData& d) override { texts.push_back(d); }
  void addMText(const DL_MTextData& d) override { mtexts.push_back(d); }
  void addSolid(const DL_SolidData& d) override { solids.push_back(d); }
  void add3dFace(const DL_3dFaceData& d) override { faces.push_back(d); }
  void addHatchEdge(const DL_HatchEdgeData& d) override { hatch_edges.push_back(d); }
};

bool importDxflib(const std::string& path) {
  Keeper keeper;
  DL_Dxf dxf;
  const bool read = dxf.in(path, &keeper);
  benchmark::DoNotOptimize(keeper.lines.data());
  return read;
}

void run(benchmark::State& state, const std::vector<std::string>& files,
         bool (*import)(const std::string&)) {
  if (files.empty()) {
    state.SkipWithError("the symbol library is not installed");
    return;
  }
  for (auto _ : state)
    for (const auto& f : files)
      if (!import(f)) state.SkipWithError(("not imported: " + f).c_str());
  state.SetBytesProcessed(state.iterations() * bytesOf(files));
}

void BM_Corpus_Ours(benchmark::State& state) { run(state, corpus(), importOurs); }
void BM_Corpus_Dxflib(benchmark::State& state) { run(state, corpus(), importDxflib); }
void BM_Sheets_Ours(benchmark::State& state) { run(state, sheets(), importOurs); }
void BM_Sheets_Dxflib(benchmark::State& state) { run(state, sheets(), importDxflib); }
BENCHMARK(BM_Corpus_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Corpus_Dxflib)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sheets_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sheets_Dxflib)->Unit(benchmark::kMillisecond);

// What one import in a process of its own gives: the growth of the peak
// resident set over it and the heap that what it read holds, in bytes, and
// the entities it read.
struct Peak {
  long growth = -1;
  long held = -1;
  long entities = -1;
};

constexpr const char* kPeakOption = "--import-peak";

// Bytes of the heap in use, in the arenas and in mapped blocks.
size_t heapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

long entitiesOf(const data_area& database) {
  return database.entities ? database.entities->count : -1;
}

long entitiesOf(const Keeper& keeper) {
  return static_cast<long>(keeper.points.size() + keeper.lines.size() + keeper.xlines.size() +
                           keeper.rays.size() + keeper.arcs.size() + keeper.circles.size() +
                           keeper.ellipses.size() + keeper.polylines.size() +
                           keeper.inserts.size() + keeper.texts.size() + keeper.mtexts.size() +
                           keeper.solids.size() + keeper.faces.size());
}

// One import as the whole work of this process, called by peakOf in a new
// program image, so that neither side starts with the heap another import
// left behind. The database and the keeper are measured before they go.
int measureImport(const std::string& importer, const std::string& path) {
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  const size_t heap = heapInUse();
  Peak peak;
  if (importer == "ours") {
    FILE* file = kv_dxf_open(path.c_str(), 0);
    data_area* database = file ? kv_create_data_area() : nullptr;
    if (database && kv_dxfi_load_dxf_file(file, database) == DXF_LOADED) {
      getrusage(RUSAGE_SELF, &after);
      peak.held = static_cast<long>(heapInUse() - heap);
      peak.entities = entitiesOf(*database);
    }
  } else {
    Keeper keeper;
    DL_Dxf dxf;
    if (dxf.in(path, &keeper)) {
      getrusage(RUSAGE_SELF, &after);
      peak.held = static_cast<long>(heapInUse() - heap);
      peak.entities = entitiesOf(keeper);
    }
  }
  peak.growth = (after.ru_maxrss - before.ru_maxrss) * 1024;
  std::printf("%ld %ld %ld\n", peak.growth, peak.held, peak.entities);
  return peak.entities >= 0 ? 0 : 1;
}

Peak peakOf(const std::string& path, const char* importer) {
  const std::optional<std::string> answer =
      vorn::bench::answerOfFreshRun({kPeakOption, importer, path});
  Peak peak;
  if (!answer ||
      std::sscanf(answer->c_str(), "%ld %ld %ld", &peak.growth, &peak.held, &peak.entities) != 3)
    return {};
  return peak;
}

// The import gave what it must, or the run stops here.
Peak checkedPeakOf(const std::string& path, const char* importer, long entities) {
  const Peak peak = peakOf(path, importer);
  if (peak.entities < 0 || (entities >= 0 && peak.entities != entities) || peak.entities == 0 ||
      peak.held <= 0) {
    std::fprintf(stderr, "%s imported %ld entities of %s, not %ld\n", importer, peak.entities,
                 path.c_str(), entities);
    std::exit(1);
  }
  return peak;
}

constexpr int kPlanEntities = 200000;
constexpr int kPlanPolylines = 40000;

// A scratch file of this run's own: a run beside it writes and removes one of its own.
std::string planPath() {
  const std::string name = "kvbase_dxf_benchmark_plan_" + std::to_string(getpid()) + ".dxf";
  return (std::filesystem::temp_directory_path() / name).string();
}

// A plan of lines, circles, arcs, room names and closed four-cornered outlines
// in turn, as many entities as asked; with a version, after a HEADER that names it.
std::string writePlan(const char* version, int entities = kPlanEntities) {
  const std::string path = planPath();
  FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return {};
  if (version)
    std::fprintf(file, "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n%s\n0\nENDSEC\n", version);
  std::fprintf(file, "0\nSECTION\n2\nENTITIES\n");
  for (int i = 0; i < entities; ++i) {
    const double x = (i % 400) * 3.0, y = (i / 400) * 3.0;
    static constexpr const char* kKinds[] = {"LINE", "CIRCLE", "ARC", "TEXT", "LWPOLYLINE"};
    std::fprintf(file, "0\n%s\n5\n%X\n8\nWALLS\n", kKinds[i % 5], 0x100 + i);
    switch (i % 5) {
      case 0: std::fprintf(file, "10\n%g\n20\n%g\n11\n%g\n21\n%g\n", x, y, x + 2, y + 1); break;
      case 1: std::fprintf(file, "10\n%g\n20\n%g\n40\n1.25\n", x, y); break;
      case 2: std::fprintf(file, "10\n%g\n20\n%g\n40\n1.25\n50\n0\n51\n90\n", x, y); break;
      case 3: std::fprintf(file, "10\n%g\n20\n%g\n40\n0.5\n1\nRoom %d\n", x, y, i); break;
      default:
        std::fprintf(file, "90\n4\n70\n1\n");
        for (const auto& [dx, dy] : {std::pair{0, 0}, {2, 0}, {2, 2}, {0, 2}})
          std::fprintf(file, "10\n%g\n20\n%g\n", x + dx, y + dy);
    }
  }
  std::fprintf(file, "0\nENDSEC\n0\nEOF\n");
  return std::fclose(file) == 0 ? path : std::string();
}

// A plan of closed four-cornered rooms as R12 writes them: a POLYLINE, a VERTEX
// for each corner and a SEQEND.
std::string writePolylinePlan() {
  const std::string path = planPath();
  FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return {};
  std::fprintf(file, "0\nSECTION\n2\nENTITIES\n");
  for (int i = 0; i < kPlanPolylines; ++i) {
    const double x = (i % 200) * 3.0, y = (i / 200) * 3.0;
    std::fprintf(file, "0\nPOLYLINE\n8\nWALLS\n66\n1\n10\n0\n20\n0\n70\n1\n");
    for (const auto& [dx, dy] : {std::pair{0, 0}, {2, 0}, {2, 2}, {0, 2}})
      std::fprintf(file, "0\nVERTEX\n8\nWALLS\n10\n%g\n20\n%g\n", x + dx, y + dy);
    std::fprintf(file, "0\nSEQEND\n8\nWALLS\n");
  }
  std::fprintf(file, "0\nENDSEC\n0\nEOF\n");
  return std::fclose(file) == 0 ? path : std::string();
}

// The plan's peak growth, ours and dxflib's, in megabytes, and their ratio;
// then the heap that our finished database holds and our peak over it.
void reportPlanPeak(const char* name, const std::string& plan, long entities) {
  if (plan.empty()) {
    std::fprintf(stderr, "the plan %s could not be written\n", name);
    std::exit(1);
  }
  const Peak ours = checkedPeakOf(plan, "ours", entities);
  const double peak = ours.growth / 1048576.0, held = ours.held / 1048576.0;
  const double dxflib = checkedPeakOf(plan, "dxflib", entities).growth / 1048576.0;
  std::printf(
      "  %-16s ours %.1f MB  dxflib %.1f MB  ratio %.2f  database heap %.1f MB  peak %.3fx\n", name,
      peak, dxflib, peak / dxflib, held, peak / held);
  std::filesystem::remove(plan);
}

void reportPeakMemory() {
  std::printf("peak resident growth over one import, as a multiple of the file size\n");
  for (const auto& f : sheets()) {
    const double size = static_cast<double>(std::filesystem::file_size(f));
    std::printf("  %-8s %5.0f KB  ours %5.2f  dxflib %5.2f\n",
                std::filesystem::path(f).filename().c_str(), size / 1024,
                checkedPeakOf(f, "ours", -1).growth / size,
                checkedPeakOf(f, "dxflib", -1).growth / size);
  }
  std::printf("peak resident growth over one import of 200,000 entities\n");
  reportPlanPeak("without HEADER", writePlan(nullptr), kPlanEntities);
  reportPlanPeak("AC1027", writePlan("AC1027"), kPlanEntities);
  std::printf("peak resident growth over one import of 40,000 R12 polylines\n");
  reportPlanPeak("four vertices", writePolylinePlan(), kPlanPolylines);
}

// The entities one import reads of the file, or -1 when it fails.
long entitiesImportedByOurs(const std::string& path) {
  FILE* file = kv_dxf_open(path.c_str(), 0);
  if (!file) return -1;
  data_area* database = kv_create_data_area();
  const long entities =
      kv_dxfi_load_dxf_file(file, database) == DXF_LOADED ? entitiesOf(*database) : -1;
  kv_purge_data_area(database);
  kv_dxf_close(file);
  return entities;
}

long entitiesImportedByDxflib(const std::string& path) {
  Keeper keeper;
  DL_Dxf dxf;
  return dxf.in(path, &keeper) ? entitiesOf(keeper) : -1;
}

// Null when both read every file, and each the `entities` of each when that is given;
// else what is wrong. The library's files hold kinds that the keeper does not count.
const char* importFault(const std::vector<std::string>& files, long entities = -1) {
  if (files.empty()) return "the symbol library is not installed, or the plan not written";
  for (const std::string& f : files) {
    const long ours = entitiesImportedByOurs(f), theirs = entitiesImportedByDxflib(f);
    if (ours < 0 || theirs < 0) return "a file is not imported";
    if (entities >= 0 && (ours != entities || theirs != entities))
      return "an import does not read every entity of the plan";
  }
  return nullptr;
}

void importInTurns(benchmark::State& state, const std::vector<std::string>& files,
                   long entities = -1) {
  if (const char* fault = importFault(files, entities)) {
    state.SkipWithError(fault);
    return;
  }
  std::vector<double> ratios;
  for (auto _ : state) {
    const double start = vorn::bench::threadSeconds();
    for (const std::string& f : files) benchmark::DoNotOptimize(importOurs(f));
    const double ours = vorn::bench::threadSeconds();
    for (const std::string& f : files) benchmark::DoNotOptimize(importDxflib(f));
    ratios.push_back((ours - start) / (vorn::bench::threadSeconds() - ours));
  }
  std::nth_element(ratios.begin(), ratios.begin() + std::ssize(ratios) / 2, ratios.end());
  state.counters["x dxflib"] = ratios[ratios.size() / 2];
  state.counters["MB"] = static_cast<double>(bytesOf(files)) / 1e6;
}

void ImportInTurns_Corpus(benchmark::State& state) { importInTurns(state, corpus()); }

// A plan of as many entities as the argument: about 50 bytes each.
void ImportInTurns_Plan(benchmark::State& state) {
  const auto entities = static_cast<int>(state.range(0));
  const std::string plan = writePlan("AC1027", entities);
  importInTurns(state, {plan}, entities);
  std::filesystem::remove(plan);
}

// Files whose tables are large: as many layers as the argument, each with a line
// on it; as many text styles, each with a text in it; as many blocks, each of
// a line and inserted once; and 1,000 layers whose 16 lines each come in turn,
// so that no two entities in a row share a layer.
enum TableKind : int64_t { kLayers, kStyles, kBlocks, kLayersInTurn };

constexpr int kLinesPerLayerInTurn = 16;

int entitiesOfTables(TableKind kind, int count) {
  return kind == kLayersInTurn ? count * kLinesPerLayerInTurn : count;
}

std::string writeTables(TableKind kind, int count) {
  const std::string path = planPath();
  FILE* file = std::fopen(path.c_str(), "w");
  if (!file) return {};
  std::fprintf(file, "0\nSECTION\n2\nTABLES\n");
  if (kind == kLayers || kind == kLayersInTurn) {
    std::fprintf(file, "0\nTABLE\n2\nLAYER\n70\n%d\n", count);
    for (int i = 0; i < count; ++i)
      std::fprintf(file, "0\nLAYER\n2\nLAYER%05d\n70\n0\n62\n%d\n6\nCONTINUOUS\n", i, 1 + i % 255);
    std::fprintf(file, "0\nENDTAB\n");
  } else if (kind == kStyles) {
    std::fprintf(file, "0\nTABLE\n2\nSTYLE\n70\n%d\n", count);
    for (int i = 0; i < count; ++i)
      std::fprintf(file,
                   "0\nSTYLE\n2\nSTYLE%05d\n70\n0\n40\n0\n41\n1\n50\n0\n71\n0\n42\n1\n3\ntxt\n", i);
    std::fprintf(file, "0\nENDTAB\n");
  }
  std::fprintf(file, "0\nENDSEC\n");
  if (kind == kBlocks) {
    std::fprintf(file, "0\nSECTION\n2\nBLOCKS\n");
    for (int i = 0; i < count; ++i)
      std::fprintf(file,
                   "0\nBLOCK\n8\n0\n2\nBLOCK%05d\n70\n0\n10\n0\n20\n0\n"
                   "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDBLK\n8\n0\n",
                   i);
    std::fprintf(file, "0\nENDSEC\n");
  }
  std::fprintf(file, "0\nSECTION\n2\nENTITIES\n");
  for (int i = 0; i < entitiesOfTables(kind, count); ++i) {
    const double x = (i % 400) * 3.0, y = (i / 400) * 3.0;
    switch (kind) {
      case kStyles:
        std::fprintf(file, "0\nTEXT\n8\n0\n7\nSTYLE%05d\n10\n%g\n20\n%g\n40\n1\n1\nRoom\n", i, x,
                     y);
        break;
      case kBlocks:
        std::fprintf(file, "0\nINSERT\n8\n0\n2\nBLOCK%05d\n10\n%g\n20\n%g\n", i, x, y);
        break;
      default:
        std::fprintf(file, "0\nLINE\n8\nLAYER%05d\n10\n%g\n20\n%g\n11\n%g\n21\n%g\n", i % count, x,
                     y, x + 2, y + 1);
    }
  }
  std::fprintf(file, "0\nENDSEC\n0\nEOF\n");
  return std::fclose(file) == 0 ? path : std::string();
}

// Null when both importers hold every record of the file's large table and every
// entity of its ENTITIES section; else what is wrong.
const char* tablesFault(const std::string& path, TableKind kind, int count) {
  FILE* file = kv_dxf_open(path.c_str(), 0);
  if (!file) return "the file is not written";
  data_area* database = kv_create_data_area();
  const list_hdr* ours = kind == kStyles   ? database->style_list
                         : kind == kBlocks ? database->blocks
                                           : database->layer_list;
  // The new database's own records, as the standard style and layer 0, stay beside the file's.
  const int32_t own = ours->count;
  const bool loaded = kv_dxfi_load_dxf_file(file, database) == DXF_LOADED;
  kv_dxf_close(file);
  const bool ours_whole = loaded && ours->count - own == count &&
                          entitiesOf(*database) == entitiesOfTables(kind, count);
  kv_purge_data_area(database);
  Keeper keeper;
  DL_Dxf dxf;
  const bool read = dxf.in(path, &keeper);
  const size_t records = kind == kStyles   ? keeper.styles.size()
                         : kind == kBlocks ? keeper.blocks.size()
                                           : keeper.layers.size();
  // dxflib hands the entities of blocks over as the others.
  const size_t entities =
      kind == kBlocks ? keeper.inserts.size() : static_cast<size_t>(entitiesOf(keeper));
  if (!ours_whole) return "our import does not hold every record of the file";
  if (!read || records < static_cast<size_t>(count) ||
      entities != static_cast<size_t>(entitiesOfTables(kind, count)))
    return "dxflib does not give every record of the file";
  return nullptr;
}

// The kind of table and the count of its records.
void ImportInTurns_Tables(benchmark::State& state) {
  const auto kind = static_cast<TableKind>(state.range(0));
  const auto count = static_cast<int>(state.range(1));
  const std::string path = writeTables(kind, count);
  if (const char* fault = tablesFault(path, kind, count)) {
    state.SkipWithError(fault);
  } else {
    importInTurns(state, {path});
  }
  std::filesystem::remove(path);
}

// Rounds enough for a middle one, which one long round each would not give.
BENCHMARK(ImportInTurns_Corpus)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportInTurns_Plan)
    ->Arg(20000)
    ->Arg(200000)
    ->Arg(2000000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ImportInTurns_Tables)
    ->ArgNames({"kind", "records"})
    ->ArgsProduct({{kLayers, kStyles, kBlocks}, {1000, 4000, 16000}})
    ->Args({kLayersInTurn, 1000})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == kPeakOption) return measureImport(argv[2], argv[3]);
  benchmark::Initialize(&argc, argv);
  reportPeakMemory();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
