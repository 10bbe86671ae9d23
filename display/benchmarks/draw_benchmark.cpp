// A full draw of 100,000 LINE entities (the segments of the GDI layer's line
// benchmark) into a window surface, against QPainter drawing the same device
// segments onto a QImage, and the replay of what the full draw recorded.

#include "database/kvdata.h"
#include "database/kventtypes.h"
#include "display/kvattrib.h"
#include "display/kvdevice.h"
#include "display/kvdraw.h"
#include "display/benchmarks/window_context.h"
#include "display/kvview.h"
#include "display/kvviewport.h"
#include "platform/gdi/benchmarks/line_segments.h"
#include "platform/ui/surface_widget.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using line_benchmark::kSegments;
using line_benchmark::kSize;
using line_benchmark::segments;

// A drawing of the segments as LINE entities, world units on device pixels
// (device y down), shown in a window.
class LineDrawing {
 public:
  LineDrawing() : drawing_(kv_create_data_area()) {
    widget_.resize(kSize, kSize);
    widget_.show();
    QApplication::processEvents();
    for (const QLine& segment : segments()) {
      line_ent* line = kv_create_line_ent();
      kv_set_line_ent(segment.x1(), kSize - segment.y1(), 0, segment.x2(), kSize - segment.y2(), 0,
                      line);
      entity* record = kv_create_entity();
      kv_set_entity_geometry(record, ENTITY_LINE, line);
      kv_set_entity_color(record, 1);
      kv_update_entity_list(drawing_, 0, record);
    }
    context_ = OpenWindowContext(widget_.hwnd(), drawing_, kSize, kSize);
  }
  ~LineDrawing() {
    ReleaseDC(widget_.hwnd(), context_->hdc);
    kv_purge_scrn_glb(context_);
    kv_purge_data_area(drawing_);
  }

  scrn_glb* context() const { return context_; }

 private:
  ui::SurfaceWidget widget_;
  data_area* drawing_;
  scrn_glb* context_ = nullptr;
};

void FullDraw(benchmark::State& state) {
  LineDrawing drawing;
  for (auto _ : state) kv_draw_it(drawing.context());
  state.SetItemsProcessed(state.iterations() * kSegments);
}

void Replay(benchmark::State& state) {
  LineDrawing drawing;
  kv_draw_it(drawing.context());
  for (auto _ : state) kv_redraw_it(drawing.context());
  state.SetItemsProcessed(state.iterations() * kSegments);
}

void QPainterSegments(benchmark::State& state) {
  QImage image(kSize, kSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (auto _ : state) {
    QPainter painter(&image);
    painter.setPen(QPen(Qt::red, 0));
    for (const QLine& line : segments()) painter.drawLine(line);
  }
  state.SetItemsProcessed(state.iterations() * kSegments);
}

BENCHMARK(FullDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(Replay)->Unit(benchmark::kMillisecond);
BENCHMARK(QPainterSegments)->Unit(benchmark::kMillisecond);

}  // namespace
