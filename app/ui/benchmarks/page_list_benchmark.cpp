// The PageList item of a five-page sketch fetched through the DDE socket by ddeclient,
// against saving the same five pages as placeable metafiles. A ddeclient run fetches
// the item ten times, so that starting it and connecting weigh little in each fetch.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>

#include <filesystem>
#include <vector>

#include "app/model/drawable_area.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/window_instance.h"
#include "app/output/page_metafile_files.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/benchmarks/running_program.h"

namespace {

namespace fs = std::filesystem;
constexpr int kPages = 5;
constexpr int kFetchesPerRun = 10;

// The program, its window bound to the client and holding five pages of one 40 x 30 ft area each.
class BoundProgram {
 public:
  BoundProgram() : running_("vorn_page_list_benchmark") {
    vorn::TSketchForm* form = &running_.form();
    form->Panel()->Instance.Block->IntegrationFlags |= vorn::kBoundToDdeClient;
    vorn::TSketchFile& sketch = *form->Panel()->Instance.Block->SketchFile;
    for (int page = 0; page < kPages; ++page) {
      if (page > 0) form->Add1Click();
      vorn::TSketchPage& current = *sketch.CurrentPage;
      vorn::CurrentPageScope::MakeCurrent(&current);
      current.AreaList.AddArea("First Floor", "GLA1", 1, "", nullptr, 1.0);
      vorn::TDrawableArea* area = current.AreaList.CurrentArea;
      for (const pnt_2d& corner : std::vector<pnt_2d>{{0, 0}, {40, 0}, {40, 30}, {0, 30}})
        area->AddVertex(corner);
      area->CloseArea(current);
    }
  }
  fs::path file(int page) const {
    return running_.folder() / ("page" + std::to_string(page) + ".wmf");
  }
  QString serviceFolder() const {
    return QString::fromStdString((running_.folder() / "dde").string());
  }
  vorn::TSketchForm& form() { return running_.form(); }

 private:
  RunningProgram running_;
};

// Made and ended by main, inside the application's life.
BoundProgram* started = nullptr;
BoundProgram& program() { return *started; }

void BM_PageListThroughTheSocket(benchmark::State& state) {
  QStringList arguments{"--folder",    program().serviceFolder(), "Vornwin", "Integrate", "format",
                        "VornSoftware"};
  for (int fetch = 0; fetch < kFetchesPerRun; ++fetch)
    arguments << "request"
              << "PageList";
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    QProcess client;
    client.start(DDECLIENT, arguments);
    client.waitForStarted();
    while (client.state() != QProcess::NotRunning)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    const QByteArray output = client.readAllStandardOutput();
    if (output.count("PageList: ") != kFetchesPerRun || output.contains("no data"))
      state.SkipWithError("the PageList item did not arrive");
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9 / kFetchesPerRun);
  }
}
BENCHMARK(BM_PageListThroughTheSocket)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SavePagesAsPlaceableWmf(benchmark::State& state) {
  for (auto _ : state)
    for (int page = 1; page <= kPages; ++page)
      vorn::SavePageAsPlaceableWmf(program().form(), page, program().file(page).string());
}
BENCHMARK(BM_SavePagesAsPlaceableWmf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  vorn::TVornApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  BoundProgram bound;
  started = &bound;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
