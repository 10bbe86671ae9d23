// A full repaint of the program's sketch window showing a page of 100 or 400 areas under
// Zoom All, as a paint event runs it with the frame's progress meter, against the page's
// drawing alone into the same window: their ratio is what a repaint costs beyond the
// drawing. Before timing, every area must be on screen, both must ink the window, and the
// window's repaint must show the page's drawing. WindowRepaintInTurns times the two in turns
// within each round, so that a change in the machine's load weighs on both alike; its
// "x page drawing" is their ratio.

#include <benchmark/benchmark.h>

#include <QImage>

#include <string>
#include <utility>
#include <vector>

#include "app/model/drawable_area.h"
#include "app/model/drawable_page.h"
#include "app/model/entity_drawing.h"
#include "app/program/program.h"
#include "app/model/screen_conversion.h"
#include "app/ui/benchmarks/running_program.h"
#include "database/kvdata.h"
#include "platform/gdi/raster_surface.h"
#include "support/benchmark_ratios.h"

namespace {

// The running program whose page is repainted, and the page's drawing alone.
class RepaintedProgram : public RunningProgram {
 public:
  RepaintedProgram() : RunningProgram("vorn_sketch_repaint_benchmark") {}

  // Gives the page `count` areas and shows them all.
  void showAreas(int count) {
    clearAreas();
    addAreas(count);
    panel().mnuZoomExtentsClick();
  }

  // Empty when the page holds `count` areas, all of them on screen, and the frame's
  // meter is in place; else what is wrong.
  std::string shownFault(int count) {
    if (!vorn::Program().MainProgressMeter) return "the frame has no progress meter";
    const std::vector<vorn::TDrawableArea*> areas = page().AreaList.Areas();
    if (static_cast<int>(areas.size()) != count) return "the page lacks areas";
    const int width = panel().width(), height = panel().height();
    for (const vorn::TDrawableArea* area : areas) {
      const list_hdr* corners = static_cast<polyline_ent*>(area->Outline->geometry)->vertices;
      for (const list_item* node = corners->head; node; node = node->next) {
        const pnt_3d& p = static_cast<vertex_ent*>(static_cast<entity*>(node->data)->geometry)->pnt;
        POINT device{};
        vorn::ConvertFromPnt2D(page().ScreenContext, {p.x, p.y}, device);
        if (device.x < 0 || device.x >= width || device.y < 0 || device.y >= height)
          return "an area is off screen";
      }
    }
    return {};
  }

  // The page drawn into the window without the frame's meter.
  void drawPage() {
    vorn::ProgressMeter* meter = std::exchange(vorn::Program().MainProgressMeter, nullptr);
    HDC dc = GetDC(panel().hwnd());
    vorn::BeginDrawPass(page().ScreenContext, dc);
    vorn::DrawPageOnScreen(page());
    vorn::EndDrawPass(page().ScreenContext);
    ReleaseDC(panel().hwnd(), dc);
    vorn::Program().MainProgressMeter = meter;
  }

  // The window's pixels after `paint` on `background`.
  QImage paintedOn(QRgb background, void (RepaintedProgram::*paint)()) {
    HDC dc = GetDC(panel().hwnd());
    QImage& pixels = gdi::surfaceOf(dc)->pixels();
    pixels.fill(background);
    (this->*paint)();
    const QImage painted = pixels.copy();
    ReleaseDC(panel().hwnd(), dc);
    return painted;
  }

  // Empty when the window's repaint inks the window with what the page's drawing alone
  // draws there; else what is wrong.
  std::string paintFault() {
    HDC dc = GetDC(panel().hwnd());
    const QRgb background = gdi::surfaceOf(dc)->pixels().pixel(0, 0);
    ReleaseDC(panel().hwnd(), dc);
    const QImage window = paintedOn(background, &RepaintedProgram::repaint);
    if (window != paintedOn(background, &RepaintedProgram::drawPage))
      return "the window's repaint differs from the page's drawing";
    for (int y = 0; y < window.height(); ++y)
      for (int x = 0; x < window.width(); ++x)
        if (window.pixel(x, y) != background) return {};
    return "the window stays blank";
  }

  void repaint() { panel().FormPaint(); }
};

// Made and ended by main, inside the application's life.
RepaintedProgram* running = nullptr;

// Shows the state's count of areas; false, with the benchmark skipped, when what is
// painted is not right.
bool showChecked(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  running->showAreas(count);
  std::string fault = running->shownFault(count);
  if (fault.empty()) fault = running->paintFault();
  if (!fault.empty()) state.SkipWithError(fault.c_str());
  return fault.empty();
}

template <void (RepaintedProgram::*Paint)()>
void paintShown(benchmark::State& state) {
  showChecked(state);
  for (auto _ : state) (running->*Paint)();
}

void SketchWindowRepaint(benchmark::State& state) { paintShown<&RepaintedProgram::repaint>(state); }
void PageDrawingAlone(benchmark::State& state) { paintShown<&RepaintedProgram::drawPage>(state); }

void WindowRepaintInTurns(benchmark::State& state) {
  showChecked(state);
  double window = 0, page = 0;
  for (auto _ : state) {
    const double start = vorn::bench::threadSeconds();
    running->repaint();
    const double repainted = vorn::bench::threadSeconds();
    running->drawPage();
    window += repainted - start;
    page += vorn::bench::threadSeconds() - repainted;
  }
  state.counters["x page drawing"] = page > 0 ? window / page : 0;
}

BENCHMARK(SketchWindowRepaint)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(PageDrawingAlone)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(WindowRepaintInTurns)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  vorn::TVornApplication application(argc, argv);
  RepaintedProgram program;
  running = &program;
  const int result =
      vorn::bench::runWithRatios(argc, argv,
                                 {{"SketchWindowRepaint/100", "PageDrawingAlone/100"},
                                  {"SketchWindowRepaint/400", "PageDrawingAlone/400"}});
  running = nullptr;
  return result;
}
