// A preview paint at "100%" of a Standard Legal page of 40 areas, against pdftoppm
// rendering the same page, printed to PDF, at 96 dots an inch. pdftoppm works in a
// child process, so both are timed by the clock on the wall.

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QImage>
#include <QProcess>
#include <QWidget>

#include "app/output/benchmarks/printable_sketch.h"
#include "app/output/printer_choice.h"
#include "app/dialogs/print_preview.h"
#include "support/benchmark_ratios.h"

namespace {

using vorn::benchmarks::PrintableSketch;

// Whether the picture has pixels other than white.
bool inked(const QImage& picture) {
  const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x)
      if (pixels.pixel(x, y) != qRgb(255, 255, 255)) return true;
  return false;
}

void PreviewPaint(benchmark::State& state) {
  PrintableSketch sketch(1);
  if (const std::string fault = sketch.printedPageFault(); !fault.empty())
    state.SkipWithError(fault.c_str());
  vorn::PrinterChoice chosenPrinter;
  vorn::TPreviewForm preview(sketch.window().Instance()->State, chosenPrinter);
  preview.Options = 56;
  preview.SetSketchForm(sketch.window());
  preview.Scales->setCurrentText("100%");
  if (!inked(preview.PreviewPanel->grab().toImage()))
    state.SkipWithError("the preview shows a blank page");
  for (auto _ : state) benchmark::DoNotOptimize(preview.PreviewPanel->grab());
  state.counters["width"] = preview.PreviewPanel->width();
  state.counters["height"] = preview.PreviewPanel->height();
}

void PdftoppmPage(benchmark::State& state) {
  PrintableSketch sketch(1);
  vorn::PrintSketchPages(sketch.window(), 56, 0);
  const QString pdf = QString::fromStdString(sketch.file("sketch.pdf").string());
  const QString out = QString::fromStdString(sketch.file("page").string());
  auto render = [&] {
    QProcess tool;
    tool.start("pdftoppm", {"-r", "96", "-f", "1", "-l", "1", "-singlefile", "-png", pdf, out});
    return tool.waitForFinished() && tool.exitCode() == 0;
  };
  if (const std::string fault = sketch.printedPageFault(); !fault.empty())
    state.SkipWithError(fault.c_str());
  else if (!render() || !inked(QImage(out + ".png")))
    state.SkipWithError("pdftoppm renders no page");
  for (auto _ : state)
    if (!render()) state.SkipWithError("pdftoppm failed");
}

BENCHMARK(PreviewPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PdftoppmPage)->Unit(benchmark::kMillisecond)->UseRealTime();

const vorn::bench::RatioRegistration ratios(std::vector<vorn::bench::RatioPair>{
    {"PreviewPaint/real_time", "PdftoppmPage/real_time", true}});

}  // namespace
