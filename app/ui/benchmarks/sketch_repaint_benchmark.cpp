// A full repaint of the program's sketch window showing a page of 100 or 400 areas under
// Zoom All, as a paint event runs it with the frame's progress meter, against the page's
// drawing alone into the same window: their ratio is what a repaint costs beyond the
// drawing. Before timing, every area must be on screen and both must ink the window.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/model/drawable_area.h"
#include "app/model/drawable_page.h"
#include "app/model/entity_drawing.h"
#include "app/program/program.h"
#include "app/model/screen_conversion.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/window_instance.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/program_start.h"
#include "database/kvdata.h"
#include "platform/gdi/raster_surface.h"
#include "platform/settings/locations.h"
#include "support/benchmark_ratios.h"

namespace {

namespace fs = std::filesystem;

// The program started on a folder of its own with its first window, whose page holds
// closed 10 x 8 ft areas in rows of ten, 12 ft apart.
class RunningProgram {
 public:
  RunningProgram()
      : folder_(fs::temp_directory_path() /
                ("vorn_sketch_repaint_benchmark" + std::to_string(getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    settings::overrideLocations(folder_);
    setenv("KVLINK", VORN_BINARY_DIR "/data", 1);
    vorn::TVornwinRegistry().SetBoolean(vorn::setting::cad::ShowDefineAreaDialogOnStartup, false);
    vorn::TVornwinRegistry().SetBoolean(vorn::setting::always_show::Readme, false);
    program_ = std::make_unique<vorn::ProgramStart>(std::vector<std::string>{});
    QCoreApplication::processEvents();
    form_ = vorn::GetActiveSketchForm();
  }
  ~RunningProgram() {
    program_.reset();
    settings::overrideLocations(std::nullopt);
    fs::remove_all(folder_);
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  vorn::TSketchPanel& panel() { return *form_->Panel(); }
  vorn::TSketchPage& page() { return *panel().Instance.Block->SketchFile->CurrentPage; }

  // Gives the page `count` areas and shows them all.
  void showAreas(int count) {
    vorn::TSketchPage& current = page();
    vorn::CurrentPageScope::MakeCurrent(&current);
    for (vorn::TDrawableArea* area : current.AreaList.Areas()) current.AreaList.DeleteArea(area);
    for (int a = 0; a < count; ++a) {
      const double x = 12.0 * (a % 10), y = 12.0 * (a / 10);
      current.AreaList.AddArea("First Floor", "GLA1", 1, "", nullptr, 1.0);
      vorn::TDrawableArea* area = current.AreaList.CurrentArea;
      for (const pnt_2d& corner :
           {pnt_2d{x, y}, pnt_2d{x + 10, y}, pnt_2d{x + 10, y + 8}, pnt_2d{x, y + 8}})
        area->AddVertex(corner);
      area->CloseArea(current);
    }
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

  // The pixels that are not the window's background after `paint`.
  int inkAfter(void (RunningProgram::*paint)()) {
    HDC dc = GetDC(panel().hwnd());
    QImage& pixels = gdi::surfaceOf(dc)->pixels();
    const QRgb background = pixels.pixel(0, 0);
    pixels.fill(background);
    (this->*paint)();
    int ink = 0;
    for (int y = 0; y < pixels.height(); ++y)
      for (int x = 0; x < pixels.width(); ++x) ink += pixels.pixel(x, y) != background;
    ReleaseDC(panel().hwnd(), dc);
    return ink;
  }

  void repaint() { panel().FormPaint(); }

 private:
  fs::path folder_;
  std::unique_ptr<vorn::ProgramStart> program_;
  vorn::TSketchForm* form_ = nullptr;
};

// Made and ended by main, inside the application's life.
RunningProgram* running = nullptr;

template <void (RunningProgram::*Paint)()>
void paintShown(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  running->showAreas(count);
  if (const std::string fault = running->shownFault(count); !fault.empty())
    state.SkipWithError(fault.c_str());
  else if (running->inkAfter(Paint) == 0)
    state.SkipWithError("the window stays blank");
  for (auto _ : state) (running->*Paint)();
}

void SketchWindowRepaint(benchmark::State& state) { paintShown<&RunningProgram::repaint>(state); }
void PageDrawingAlone(benchmark::State& state) { paintShown<&RunningProgram::drawPage>(state); }

BENCHMARK(SketchWindowRepaint)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(PageDrawingAlone)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  vorn::TVornApplication application(argc, argv);
  RunningProgram program;
  running = &program;
  const int result =
      vorn::bench::runWithRatios(argc, argv,
                                 {{"SketchWindowRepaint/100", "PageDrawingAlone/100"},
                                  {"SketchWindowRepaint/400", "PageDrawingAlone/400"}});
  running = nullptr;
  return result;
}
