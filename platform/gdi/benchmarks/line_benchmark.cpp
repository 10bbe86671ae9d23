// 100,000 line segments drawn through the layer (MoveToEx and LineTo on a memory device
// context) against the same segments drawn by QPainter on a QImage, with the copy mix and
// with the inverting mix that rubber bands use.

#include "platform/gdi/gdi.h"

#include <QImage>
#include <QPainter>

#include "platform/gdi/benchmarks/line_segments.h"

#include <benchmark/benchmark.h>

namespace {

using line_benchmark::kSegments;
using line_benchmark::kSize;
using line_benchmark::segments;

void drawThroughLayer(benchmark::State& state, int mix) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, kSize, kSize);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  SetROP2(dc, mix);
  for (auto _ : state) {
    for (const QLine& line : segments()) {
      MoveToEx(dc, line.x1(), line.y1(), nullptr);
      LineTo(dc, line.x2(), line.y2());
    }
  }
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  state.SetItemsProcessed(state.iterations() * kSegments);
}

void drawWithQPainter(benchmark::State& state, QPainter::CompositionMode mode) {
  QImage image(kSize, kSize, QImage::Format_RGB32);
  image.fill(Qt::black);
  for (auto _ : state) {
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 0));
    painter.setCompositionMode(mode);
    for (const QLine& line : segments()) painter.drawLine(line);
  }
  state.SetItemsProcessed(state.iterations() * kSegments);
}

void LayerCopyPen(benchmark::State& state) { drawThroughLayer(state, R2_COPYPEN); }
void QPainterCopy(benchmark::State& state) {
  drawWithQPainter(state, QPainter::CompositionMode_SourceOver);
}
void LayerXorPen(benchmark::State& state) { drawThroughLayer(state, R2_XORPEN); }
void QPainterXor(benchmark::State& state) {
  drawWithQPainter(state, QPainter::RasterOp_SourceXorDestination);
}

BENCHMARK(LayerCopyPen)->Unit(benchmark::kMillisecond);
BENCHMARK(QPainterCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerXorPen)->Unit(benchmark::kMillisecond);
BENCHMARK(QPainterXor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
