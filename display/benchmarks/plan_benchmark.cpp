// An architect's DXF plan opened and drawn: rooms on a grid, each a closed outline, a
// wall line, a door's arc, a column's circle and its name, written to files of about 4,
// 16 and 128 MB. PlanOpen times the import and the first full draw of the whole plan in
// a window, against the import alone plus QPainter drawing the same entities (lines,
// ellipses, arcs, polygons and the names in a font of their height on screen);
// PlanRepaint times a later full draw against the same QPainter drawing, in turns
// within each round; PlanPartRepaint a full draw of a sixteenth of the plan zoomed to
// fill the window, over that of the whole; PlanFreshOpen is PlanOpen with each round in
// a fresh process, as a user opens a plan, so that the draw lists fault in new pages
// instead of taking blocks an earlier round freed: the peer draws first and the draw
// after it in the same process, since the peer frees only a few painter buffers on the
// way and all else both hold stays held, so each side touches memory of its own that no
// run before it touched; PlanRepaintTwoStyles is PlanRepaint over a plan whose names
// alternate between two text styles, each with a font of its own, against a peer
// alternating between two fonts. Before timing, the plan must have imported every
// entity, the draw must have recorded every entity's strokes, glyph strokes among them
// for every name, and both pictures must ink the window. Before the timings, the peak
// resident memory of one open of each plan, in a fresh process, is printed in megabytes
// with the heap the database holds and that the draw lists hold beside it.

#include "database/kvdata.h"
#include "database/kvdxf.h"
#include "database/kventtypes.h"
#include "display/kvdevice.h"
#include "display/kvdraw.h"
#include "display/kvrender.h"
#include "display/kvtransform.h"
#include "display/benchmarks/plan_file.h"
#include "display/benchmarks/window_context.h"
#include "display/kvview.h"
#include "display/kvviewport.h"
#include "display/kvzoom.h"
#include "platform/gdi/raster_surface.h"
#include "platform/ui/benchmarks/inked_pixels.h"
#include "platform/ui/surface_widget.h"
#include "platform/win/path_map.h"
#include "support/benchmark_ratios.h"
#include "support/fresh_run.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1000, kHeight = 800;
constexpr const char* kMemoryOption = "--plan-memory";
constexpr const char* kFreshOpenOption = "--plan-fresh-open";

using vorn::bench::columnsOf;
using vorn::bench::kEntitiesPerRoom;
using vorn::bench::kNameStyles;
using vorn::bench::kRoomPitch;
using vorn::bench::roomsOf;
using vorn::bench::Styles;

std::string planPath(int megabytes, Styles styles) {
  const std::string name = "kvview_plan_" + std::to_string(megabytes) +
                           (styles == Styles::two ? "_styled_" : "_") + std::to_string(getpid()) +
                           ".dxf";
  return (std::filesystem::temp_directory_path() / name).string();
}

// The plan of about `megabytes`, or an empty name when it could not be written.
std::string writePlan(int megabytes, Styles styles) {
  const std::string path = planPath(megabytes, styles);
  return vorn::bench::writePlanFile(path, megabytes, styles) ? path : std::string();
}

// The plan file of the size and styles, written once for the run and removed at its end.
const std::string& planFile(int megabytes, Styles styles = Styles::one) {
  struct Written {
    std::string path;
    ~Written() {
      if (!path.empty()) std::filesystem::remove(path);
    }
  };
  static std::vector<std::pair<std::pair<int, Styles>, std::unique_ptr<Written>>> plans;
  const std::pair key{megabytes, styles};
  for (const auto& [written, plan] : plans)
    if (written == key) return plan->path;
  plans.emplace_back(key, std::make_unique<Written>());
  plans.back().second->path = writePlan(megabytes, styles);
  return plans.back().second->path;
}

data_area* importPlan(const std::string& path) {
  FILE* file = kv_dxf_open(path.c_str(), 0);
  if (!file) return nullptr;
  data_area* database = kv_create_data_area();
  const bool loaded = kv_dxfi_load_dxf_file(file, database) == DXF_LOADED;
  kv_dxf_close(file);
  if (loaded) return database;
  kv_purge_data_area(database);
  return nullptr;
}

// The whole plan with a margin, as Zoom All shows it.
rect_2d wholePlan(int megabytes) {
  const int columns = columnsOf(roomsOf(megabytes));
  const double side = columns * kRoomPitch;
  return {-kRoomPitch, -kRoomPitch, side + kRoomPitch, side + kRoomPitch};
}

// A sixteenth of the plan, its lower left corner's.
rect_2d partOfPlan(int megabytes) {
  const rect_2d whole = wholePlan(megabytes);
  const double side = (whole.x2 - whole.x1) / 4;
  return {whole.x1, whole.y1, whole.x1 + side, whole.y1 + side};
}

// A screen context of an imported plan in a window of its own, the engine's fonts found.
class PlanWindow {
 public:
  explicit PlanWindow(data_area* database) : database_(database) {
    win::setCurrentDriveRoot(VORN_BINARY_DIR "/data");
    widget_.resize(kWidth, kHeight);
    widget_.show();
    QApplication::processEvents();
    context_ = OpenWindowContext(widget_.hwnd(), database_, kWidth, kHeight);
    kv_assign_layer(context_, "KV_ALL");
  }
  ~PlanWindow() {
    ReleaseDC(widget_.hwnd(), context_->hdc);
    kv_purge_scrn_glb(context_);
    kv_purge_data_area(database_);
  }
  PlanWindow(const PlanWindow&) = delete;
  PlanWindow& operator=(const PlanWindow&) = delete;

  scrn_glb* context() const { return context_; }
  data_area* database() const { return database_; }
  void show(const rect_2d& window) { kv_zoom_window(context_, 0, window); }
  void clear() { gdi::surfaceOf(context_->hdc)->pixels().fill(Qt::white); }
  QImage pixels() const { return gdi::surfaceOf(context_->hdc)->pixels().copy(); }

 private:
  data_area* database_;
  ui::SurfaceWidget widget_;
  scrn_glb* context_ = nullptr;
};

int entitiesOf(const data_area* database) {
  return database && database->entities ? database->entities->count : 0;
}

template <typename Visit>
void forEachEntity(const data_area* database, Visit&& visit) {
  for (const list_item* node = database->entities->head; node; node = node->next)
    visit(*static_cast<const entity*>(node->data));
}

// Whether every entity recorded something to replay in the window's viewport.
bool everyEntityRecorded(const data_area* database) {
  bool all = true;
  forEachEntity(database, [&](const entity& record) {
    const list_hdr* list = record.drawing_list[0];
    all = all && list && list->count > 0;
  });
  return all;
}

bool holdsLine(const list_hdr* list) {
  for (const list_item* item = list ? list->head : nullptr; item; item = item->next)
    if (item->datatype == KV_DRAW_LINE) return true;
  return false;
}

// Whether every text recorded glyph strokes, as it does only when its font was found.
bool everyTextStroked(const data_area* database) {
  bool all = true;
  forEachEntity(database, [&](const entity& record) {
    if (record.entity_type == ENTITY_TEXT) all = all && holdsLine(record.drawing_list[0]);
  });
  return all;
}

// The corners of an outline, whether the import kept them as vertex entities or as one
// array of points.
QPolygonF cornersOf(const polyline_ent& polyline, const auto& device) {
  QPolygonF corners;
  for (const list_item* node = polyline.vertices->head; node; node = node->next) {
    if (node->datatype == DATATYPE_PVERTEX) {
      const auto* array = static_cast<const pvertex_ent*>(node->data);
      for (int32_t i = 0; i < array->count; ++i)
        corners << device(array->points[i].x, array->points[i].y);
    } else {
      const auto* vertex = static_cast<const entity*>(node->data);
      const auto& at = static_cast<const vertex_ent*>(vertex->geometry)->pnt;
      corners << device(at.x, at.y);
    }
  }
  return corners;
}

// QPainter drawing the plan's entities in device coordinates the window shows them at:
// lines, ellipses, arcs, closed polygons and texts in a font of their height on screen.
class PeerPlan {
 public:
  explicit PeerPlan(scrn_glb* context) : image_(kWidth, kHeight, QImage::Format_RGB32) {
    const auto device = [context](double x, double y) {
      int32_t dx = 0, dy = 0;
      kv_get_vport_pnt_nc(context, x, y, &dx, &dy);
      return QPointF(dx, dy);
    };
    const double scale = device(1, 0).x() - device(0, 0).x();
    forEachEntity(context->drawing, [&](const entity& record) {
      switch (record.entity_type) {
        case ENTITY_LINE: {
          const auto* line = static_cast<const line_ent*>(record.geometry);
          lines_.emplace_back(device(line->start.x, line->start.y),
                              device(line->end.x, line->end.y));
          break;
        }
        case ENTITY_CIRCLE: {
          const auto* circle = static_cast<const circle_ent*>(record.geometry);
          const double r = circle->radius * scale;
          circles_.emplace_back(device(circle->centre.x, circle->centre.y) - QPointF(r, r),
                                QSizeF(2 * r, 2 * r));
          break;
        }
        case ENTITY_ARC: {
          const auto* arc = static_cast<const arc_ent*>(record.geometry);
          const double r = arc->radius * scale;
          const double sweep = std::fmod(arc->end_angle - arc->start_angle + 360, 360);
          arcs_.push_back(
              {QRectF(device(arc->centre.x, arc->centre.y) - QPointF(r, r), QSizeF(2 * r, 2 * r)),
               static_cast<int>(arc->start_angle * 16), static_cast<int>(sweep * 16)});
          break;
        }
        case ENTITY_TEXT: {
          const auto* text = static_cast<const text_ent*>(record.geometry);
          texts_.push_back({device(text->insertpnt.x, text->insertpnt.y), QString(text->text),
                            std::max(1, static_cast<int>(std::lround(text->height * scale))),
                            std::strcmp(text->name, kNameStyles[1]) == 0});
          break;
        }
        case ENTITY_POLYLINE: {
          const auto* polyline = static_cast<const polyline_ent*>(record.geometry);
          outlines_.push_back(cornersOf(*polyline, device));
          break;
        }
        default: ++others_;
      }
    });
  }

  int entities() const {
    return static_cast<int>(lines_.size() + circles_.size() + arcs_.size() + texts_.size() +
                            outlines_.size());
  }
  int others() const { return others_; }

  const QImage& draw() {
    image_.fill(Qt::white);
    QPainter painter(&image_);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLines(lines_.data(), static_cast<int>(lines_.size()));
    for (const QRectF& circle : circles_) painter.drawEllipse(circle);
    for (const Arc& arc : arcs_) painter.drawArc(arc.box, arc.start, arc.sweep);
    for (const QPolygonF& outline : outlines_) painter.drawPolygon(outline);
    QFont fonts[] = {QFont("Liberation Sans"), QFont("Liberation Serif")};
    int pixels = 0;
    bool serif = false;
    for (const Text& text : texts_) {
      if (text.pixels != pixels || text.serif != serif) {
        pixels = text.pixels;
        serif = text.serif;
        QFont& font = fonts[serif ? 1 : 0];
        font.setPixelSize(pixels);
        painter.setFont(font);
      }
      painter.drawText(text.at, text.text);
    }
    return image_;
  }

 private:
  struct Arc {
    QRectF box;
    int start, sweep;
  };
  struct Text {
    QPointF at;
    QString text;
    int pixels;
    bool serif;  // of the second style
  };
  std::vector<QLineF> lines_;
  std::vector<QRectF> circles_;
  std::vector<Arc> arcs_;
  std::vector<Text> texts_;
  std::vector<QPolygonF> outlines_;
  int others_ = 0;
  QImage image_;
};

// Null when the opened plan holds every entity written, the draw recorded every one and
// both it and the peer ink the window.
const char* planFault(int megabytes, PlanWindow& window, PeerPlan& peer) {
  const int written = roomsOf(megabytes) * kEntitiesPerRoom;
  if (entitiesOf(window.database()) != written) return "the import lost entities of the plan";
  if (peer.entities() != written || peer.others() != 0)
    return "the peer does not draw every entity of the plan";
  window.clear();
  kv_draw_it(window.context());
  if (!everyEntityRecorded(window.database())) return "the draw left entities unrecorded";
  if (!everyTextStroked(window.database())) return "the draw left texts without glyph strokes";
  if (vorn::bench::inkedPixels(window.pixels()) == 0) return "the draw leaves the window blank";
  if (vorn::bench::inkedPixels(peer.draw()) == 0) return "the peer leaves its picture blank";
  return nullptr;
}

int megabytesOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// The size of the plan's file in megabytes, as the report shows it.
void reportFileSize(benchmark::State& state, int megabytes, Styles styles = Styles::one) {
  state.counters["file MB"] =
      static_cast<double>(std::filesystem::file_size(planFile(megabytes, styles))) / 1e6;
}

// The plan imported and shown whole, with its peer; null when the plan is not written.
struct OpenedPlan {
  explicit OpenedPlan(int megabytes, Styles styles = Styles::one) {
    data_area* database = importPlan(planFile(megabytes, styles));
    if (!database) return;
    window = std::make_unique<PlanWindow>(database);
    window->show(wholePlan(megabytes));
    peer = std::make_unique<PeerPlan>(window->context());
  }
  const char* fault(int megabytes) {
    return window ? planFault(megabytes, *window, *peer) : "the plan cannot be written or read";
  }
  std::unique_ptr<PlanWindow> window;
  std::unique_ptr<PeerPlan> peer;
};

// The peer of the plan once an open of it is checked; null, the benchmark failed, when
// the check fails. Only one plan is held at a time: the largest hold gigabytes.
std::unique_ptr<PeerPlan> checkedPeer(benchmark::State& state, int megabytes) {
  OpenedPlan checked(megabytes);
  if (const char* fault = checked.fault(megabytes)) {
    state.SkipWithError(fault);
    return nullptr;
  }
  return std::move(checked.peer);
}

// "x QPainter" is (open - import) over the peer's drawing, from the rounds' sums.
void reportOpen(benchmark::State& state, double open, double import, double peer) {
  reportFileSize(state, megabytesOf(state));
  state.counters["import s"] = import / static_cast<double>(state.iterations());
  state.counters["open s"] = open / static_cast<double>(state.iterations());
  state.counters["x QPainter"] = peer > 0 ? (open - import) / peer : 0;
}

// Each round imports the plan and draws it whole, the import timed alone as well; the
// peer draws in turn.
void PlanOpen(benchmark::State& state) {
  const int megabytes = megabytesOf(state);
  const std::unique_ptr<PeerPlan> peerPlan = checkedPeer(state, megabytes);
  if (!peerPlan) return;
  double open = 0, import = 0, peer = 0;
  for (auto _ : state) {
    const double start = vorn::bench::threadSeconds();
    data_area* database = importPlan(planFile(megabytes));
    const double imported = vorn::bench::threadSeconds();
    state.PauseTiming();
    auto window = std::make_unique<PlanWindow>(database);
    window->show(wholePlan(megabytes));
    state.ResumeTiming();
    const double shown = vorn::bench::threadSeconds();
    kv_draw_it(window->context());
    const double drawn = vorn::bench::threadSeconds();
    peerPlan->draw();
    peer += vorn::bench::threadSeconds() - drawn;
    open += imported - start + drawn - shown;
    import += imported - start;
    state.PauseTiming();
    window.reset();
    state.ResumeTiming();
  }
  reportOpen(state, open, import, peer);
}

// Whether the draw recorded every entity and stroked every text.
bool drawnWhole(const data_area* database) {
  return everyEntityRecorded(database) && everyTextStroked(database);
}

// One open of the plan and the peer's drawing of it as the whole work of this process:
// the seconds of the import, of the first draw and of the peer's, and the entities drawn.
int timeFreshOpen(const std::string& path, int megabytes) {
  const double start = vorn::bench::threadSeconds();
  data_area* database = importPlan(path);
  const double imported = vorn::bench::threadSeconds();
  if (!database) return 1;
  PlanWindow window(database);
  window.show(wholePlan(megabytes));
  PeerPlan peer(window.context());
  const double peerStart = vorn::bench::threadSeconds();
  peer.draw();
  const double peerDrawn = vorn::bench::threadSeconds();
  kv_draw_it(window.context());
  const double drawn = vorn::bench::threadSeconds();
  if (!drawnWhole(database)) return 1;
  std::printf("%.6f %.6f %.6f %d\n", imported - start, drawn - peerDrawn, peerDrawn - peerStart,
              entitiesOf(database));
  return 0;
}

// PlanOpen with each round in a fresh process; the time of a round is its open.
void PlanFreshOpen(benchmark::State& state) {
  const int megabytes = megabytesOf(state);
  if (!checkedPeer(state, megabytes)) return;
  double open = 0, import = 0, peer = 0;
  for (auto _ : state) {
    const auto answer = vorn::bench::answerOfFreshRun(
        {kFreshOpenOption, planFile(megabytes), std::to_string(megabytes)});
    double roundImport = 0, draw = 0, peerDraw = 0;
    int entities = 0;
    if (!answer ||
        std::sscanf(answer->c_str(), "%lf %lf %lf %d", &roundImport, &draw, &peerDraw, &entities) !=
            4 ||
        entities != roomsOf(megabytes) * kEntitiesPerRoom) {
      state.SkipWithError("a fresh process could not open and draw the plan");
      return;
    }
    state.SetIterationTime(roundImport + draw);
    open += roundImport + draw;
    import += roundImport;
    peer += peerDraw;
  }
  reportOpen(state, open, import, peer);
}

void repaint(benchmark::State& state, Styles styles) {
  const int megabytes = megabytesOf(state);
  OpenedPlan plan(megabytes, styles);
  if (const char* fault = plan.fault(megabytes)) {
    state.SkipWithError(fault);
    return;
  }
  double project = 0, peer = 0;
  for (auto _ : state) {
    const double start = vorn::bench::threadSeconds();
    kv_draw_it(plan.window->context());
    const double drawn = vorn::bench::threadSeconds();
    plan.peer->draw();
    project += drawn - start;
    peer += vorn::bench::threadSeconds() - drawn;
  }
  reportFileSize(state, megabytes, styles);
  state.counters["repaint s"] = project / static_cast<double>(state.iterations());
  state.counters["x QPainter"] = peer > 0 ? project / peer : 0;
}

void PlanRepaint(benchmark::State& state) { repaint(state, Styles::one); }
void PlanRepaintTwoStyles(benchmark::State& state) { repaint(state, Styles::two); }

// A full draw of a sixteenth of the plan, in turns with one of the whole.
void PlanPartRepaint(benchmark::State& state) {
  const int megabytes = megabytesOf(state);
  OpenedPlan plan(megabytes);
  if (const char* fault = plan.fault(megabytes)) {
    state.SkipWithError(fault);
    return;
  }
  scrn_glb* context = plan.window->context();
  double part = 0, whole = 0;
  for (auto _ : state) {
    plan.window->show(partOfPlan(megabytes));
    const double start = vorn::bench::threadSeconds();
    kv_draw_it(context);
    const double drawn = vorn::bench::threadSeconds();
    plan.window->show(wholePlan(megabytes));
    const double shown = vorn::bench::threadSeconds();
    kv_draw_it(context);
    part += drawn - start;
    whole += vorn::bench::threadSeconds() - shown;
  }
  state.counters["x whole"] = whole > 0 ? part / whole : 0;
}

size_t heapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

// One open of the plan as the whole work of this process: its peak growth, the heap the
// database holds and that the draw adds, in bytes, and the entities drawn.
int measureOpen(const std::string& path, int megabytes) {
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  const size_t start = heapInUse();
  data_area* database = importPlan(path);
  if (!database) return 1;
  const size_t imported = heapInUse();
  PlanWindow window(database);
  window.show(wholePlan(megabytes));
  const size_t shown = heapInUse();
  kv_draw_it(window.context());
  getrusage(RUSAGE_SELF, &after);
  if (!drawnWhole(database)) return 1;
  std::printf("%ld %ld %ld %d\n", (after.ru_maxrss - before.ru_maxrss) * 1024L,
              static_cast<long>(imported - start), static_cast<long>(heapInUse() - shown),
              entitiesOf(database));
  return 0;
}

// The sizes whose memory is measured: those of PLAN_MEMORY ("4,16,128"), or none.
std::vector<int> memorySizes() {
  std::vector<int> sizes;
  const char* list = std::getenv("PLAN_MEMORY");
  for (const char* at = list; at && *at;) {
    char* end = nullptr;
    sizes.push_back(static_cast<int>(std::strtol(at, &end, 10)));
    at = *end ? end + 1 : end;
  }
  return sizes;
}

void reportPeakMemory() {
  for (const int megabytes : memorySizes()) {
    const std::string& path = planFile(megabytes);
    const auto answer =
        vorn::bench::answerOfFreshRun({kMemoryOption, path, std::to_string(megabytes)});
    long peak = 0, database = 0, lists = 0;
    int entities = 0;
    if (!answer ||
        std::sscanf(answer->c_str(), "%ld %ld %ld %d", &peak, &database, &lists, &entities) != 4 ||
        entities != roomsOf(megabytes) * kEntitiesPerRoom) {
      std::fprintf(stderr, "the %d MB plan could not be opened and drawn\n", megabytes);
      std::exit(1);
    }
    constexpr double kMegabyte = 1048576.0;
    std::printf(
        "plan of %d MB: peak %.0f MB, database %.0f MB, draw lists %.0f MB (%.2f x database, "
        "%.0f bytes an entity)\n",
        megabytes, peak / kMegabyte, database / kMegabyte, lists / kMegabyte,
        static_cast<double>(lists) / static_cast<double>(database),
        static_cast<double>(lists) / entities);
  }
}

BENCHMARK(PlanOpen)->Arg(4)->Arg(16)->Arg(128)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(PlanFreshOpen)
    ->Arg(4)
    ->Arg(16)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PlanRepaint)->Arg(4)->Arg(16)->Arg(128)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(PlanRepaintTwoStyles)->Arg(4)->Arg(16)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(PlanPartRepaint)->Arg(4)->Arg(16)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (argc == 4 && std::string(argv[1]) == kMemoryOption)
    return measureOpen(argv[2], std::atoi(argv[3]));
  if (argc == 4 && std::string(argv[1]) == kFreshOpenOption)
    return timeFreshOpen(argv[2], std::atoi(argv[3]));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  reportPeakMemory();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
