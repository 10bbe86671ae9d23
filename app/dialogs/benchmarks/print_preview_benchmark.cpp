// A preview paint at "100%" of a Standard Legal page of 40 areas, against pdftoppm
// rendering the same page, printed to PDF, at 96 dots an inch.

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QProcess>
#include <QWidget>

#include "app/output/benchmarks/printable_sketch.h"
#include "app/dialogs/print_preview.h"

namespace {

using vorn::benchmarks::PrintableSketch;

void PreviewPaint(benchmark::State& state) {
  PrintableSketch sketch(1);
  vorn::TPreviewForm preview;
  preview.Options = 56;
  preview.SetSketchForm(sketch.window());
  preview.Scales->setCurrentText("100%");
  for (auto _ : state) benchmark::DoNotOptimize(preview.PreviewPanel->grab());
  state.counters["width"] = preview.PreviewPanel->width();
  state.counters["height"] = preview.PreviewPanel->height();
}

void PdftoppmPage(benchmark::State& state) {
  PrintableSketch sketch(1);
  vorn::PrintSketchPages(sketch.window(), 56, 0);
  const QString pdf = QString::fromStdString(sketch.file("sketch.pdf").string());
  const QString out = QString::fromStdString(sketch.file("page").string());
  for (auto _ : state) {
    QProcess tool;
    tool.start("pdftoppm", {"-r", "96", "-f", "1", "-l", "1", "-png", pdf, out});
    if (!tool.waitForFinished() || tool.exitCode() != 0) state.SkipWithError("pdftoppm failed");
  }
}

BENCHMARK(PreviewPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(PdftoppmPage)->Unit(benchmark::kMillisecond);

}  // namespace
