// A full draw of 2,000 inserts of one icon of 40 lines, arcs and circles
// into a window surface, against QPainter drawing the same inserts onto a
// QImage the way the draw makes them: each insert's arcs and circles cut into
// the same number of chords, every point moved into place by the insert and
// onto the device, on every draw. Before timing, the draw must record as many segments
// as the peer draws. The ratio of the two is printed at the end, and the two are also
// timed in turns within each round.

#include "database/kvblock.h"
#include "database/kvdata.h"
#include "database/kventtypes.h"
#include "display/kvattrib.h"
#include "display/kvdevice.h"
#include "display/kvdraw.h"
#include "display/kvrender.h"
#include "display/benchmarks/window_context.h"
#include "display/kvview.h"
#include "display/kvviewport.h"
#include "display/tests/draw_items.h"
#include "platform/ui/surface_widget.h"
#include "support/benchmark_ratios.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 1000, kHeight = 800;
constexpr int kColumns = 50, kRows = 40;  // 2,000 inserts, 20 pixels apart

// A line item of a draw list.
entity* member(int32_t type, void* geometry) {
  entity* record = kv_create_entity();
  kv_set_entity_geometry(record, type, geometry);
  kv_set_entity_layer(record, "0");
  record->color = KV_BYBLOCK;
  return record;
}

// 24 lines, 8 arcs and 8 circles in the unit square.
struct IconShapes {
  std::vector<line_ent> lines;
  std::vector<arc_ent> arcs;
  std::vector<circle_ent> circles;
};

IconShapes iconShapes() {
  IconShapes shapes;
  for (int i = 0; i < 24; ++i) {
    const double a = i * 2 * M_PI / 24;
    line_ent line;
    kv_set_line_ent(0.5, 0.5, 0, 0.5 + 0.45 * std::cos(a), 0.5 + 0.45 * std::sin(a), 0, &line);
    shapes.lines.push_back(line);
  }
  for (int i = 0; i < 8; ++i) {
    shapes.arcs.push_back({{0.5, 0.5, 0}, 0.1 + 0.04 * i, 45.0 * i, 45.0 * i + 120});
    shapes.circles.push_back({{0.2 + 0.08 * i, 0.2, 0}, 0.05});
  }
  return shapes;
}

block_ent* icon() {
  block_ent* block = kv_create_block_ent();
  std::strncpy(block->name, "ICON", sizeof block->name - 1);
  block->entities = ll_create_list();
  const auto add = [&](entity* e) {
    ll_add_list_item(block->entities, LL_TAIL, e, e->entity_type);
  };
  const IconShapes shapes = iconShapes();
  for (const line_ent& shape : shapes.lines) {
    line_ent* line = kv_create_line_ent();
    *line = shape;
    add(member(ENTITY_LINE, line));
  }
  for (std::size_t i = 0; i < shapes.arcs.size(); ++i) {
    arc_ent* arc = kv_create_arc_ent();
    *arc = shapes.arcs[i];
    add(member(ENTITY_ARC, arc));
    circle_ent* circle = kv_create_circle_ent();
    *circle = shapes.circles[i];
    add(member(ENTITY_CIRCLE, circle));
  }
  return block;
}

pnt_3d insertPoint(int row, int column) { return {20.0 * column + 2, 20.0 * row + 2, 0}; }
constexpr double kInsertScale = 16;
int insertColor(int row, int column) { return 1 + (row + column) % 6; }

// The icon inserted on a grid, world units on device pixels, in a window.
class IconDrawing {
 public:
  IconDrawing() : drawing_(kv_create_data_area()) {
    widget_.resize(kWidth, kHeight);
    widget_.show();
    QApplication::processEvents();
    kv_update_block_list(drawing_, 0, icon());
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column) {
        insert_ent* insert = kv_create_insert_ent();
        std::strncpy(insert->name, "ICON", sizeof insert->name - 1);
        insert->insertpnt = insertPoint(row, column);
        insert->xscale = insert->yscale = insert->zscale = kInsertScale;
        insert->columns = insert->rows = 1;
        entity* record = member(ENTITY_INSERT, insert);
        record->color = insertColor(row, column);
        kv_update_entity_list(drawing_, 0, record);
      }
    context_ = OpenWindowContext(widget_.hwnd(), drawing_, kWidth, kHeight);
  }
  ~IconDrawing() {
    ReleaseDC(widget_.hwnd(), context_->hdc);
    kv_purge_scrn_glb(context_);
    kv_purge_data_area(drawing_);
  }

  scrn_glb* context() const { return context_; }

  // The device segments a full draw recorded for the inserts.
  std::vector<QLineF> recordedSegments() const {
    kv_draw_it(context_);
    const vport_tbl& viewport = *context_->vport_slot[0];
    const auto device = [&](double x, double y) {
      return QPointF(x * viewport.scale + viewport.offset_x,
                     kHeight - (y * viewport.scale + viewport.offset_y));
    };
    std::vector<QLineF> lines;
    const list_item* item = drawing_->entities->head;
    for (; item; item = item->next) {
      const list_hdr* list = static_cast<const entity*>(item->data)->drawing_list[0];
      for (const list_item* node = list ? list->head : nullptr; node; node = node->next) {
        if (node->datatype == KV_DRAW_LINE) {
          const auto* line = static_cast<const LineItem*>(node->data);
          lines.emplace_back(device(line->x1, line->y1), device(line->x2, line->y2));
        } else if (node->datatype == KV_DRAW_POLYLINE) {
          const auto* chain = static_cast<const draw_list*>(node->data);
          for (int32_t k = 1; k < chain->kind; ++k)
            lines.emplace_back(device(chain->points[k - 1].x, chain->points[k - 1].y),
                               device(chain->points[k].x, chain->points[k].y));
        }
      }
    }
    return lines;
  }

 private:
  ui::SurfaceWidget widget_;
  data_area* drawing_;
  scrn_glb* context_ = nullptr;
};

// A sweep cut into chords at the draw's chords per whole circle, at least one.
int chordsOf(double sweepDegrees, int perCircle) {
  return std::max(1, static_cast<int>(sweepDegrees / 360.0 * perCircle));
}

// QPainter drawing every insert's segments as the draw makes them; answers how many.
class PeerIcons {
 public:
  explicit PeerIcons(const scrn_glb& context)
      : viewport_(*context.vport_slot[0]),
        arcChords_(context.curve_segments),
        circleChords_(viewport_.circle_zoom <= 0
                          ? context.curve_segments
                          : std::max(8, static_cast<int>(viewport_.circle_zoom * 0.01 *
                                                         context.curve_segments))),
        image_(kWidth, kHeight, QImage::Format_RGB32) {
    image_.fill(Qt::white);
  }

  std::size_t draw() {
    const std::array<QColor, 6> colors{Qt::red,  Qt::yellow, Qt::green,
                                       Qt::cyan, Qt::blue,   Qt::magenta};
    QPainter painter(&image_);
    std::size_t drawn = 0;
    for (int row = 0; row < kRows; ++row)
      for (int column = 0; column < kColumns; ++column) {
        const pnt_3d at = insertPoint(row, column);
        const auto device = [&](double x, double y) {
          return QPointF(
              (at.x + kInsertScale * x) * viewport_.scale + viewport_.offset_x,
              kHeight - ((at.y + kInsertScale * y) * viewport_.scale + viewport_.offset_y));
        };
        const auto chain = [&](const pnt_3d& centre, double radius, double start, double sweep,
                               int chords) {
          QPointF previous =
              device(centre.x + radius * std::cos(start), centre.y + radius * std::sin(start));
          for (int k = 1; k <= chords; ++k) {
            const double a = start + sweep * k / chords;
            const QPointF next =
                device(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
            segments_.emplace_back(previous, next);
            previous = next;
          }
        };
        segments_.clear();
        for (const line_ent& line : shapes_.lines)
          segments_.emplace_back(device(line.start.x, line.start.y),
                                 device(line.end.x, line.end.y));
        for (const arc_ent& arc : shapes_.arcs) {
          const double sweep = arc.end_angle - arc.start_angle;
          chain(arc.centre, arc.radius, arc.start_angle * M_PI / 180, sweep * M_PI / 180,
                chordsOf(sweep, arcChords_));
        }
        for (const circle_ent& circle : shapes_.circles)
          chain(circle.centre, circle.radius, 0, 2 * M_PI, circleChords_);
        painter.setPen(QPen(colors[static_cast<std::size_t>(insertColor(row, column) - 1)], 0));
        painter.drawLines(segments_.data(), static_cast<int>(segments_.size()));
        drawn += segments_.size();
      }
    return drawn;
  }

 private:
  const vport_tbl& viewport_;
  const int arcChords_, circleChords_;
  const IconShapes shapes_ = iconShapes();
  QImage image_;
  std::vector<QLineF> segments_;
};

// The draw must record as many segments as the peer draws, each inside the window.
const char* drawFault(const IconDrawing& drawing) {
  const std::vector<QLineF> recorded = drawing.recordedSegments();
  const QRectF window(0, 0, kWidth, kHeight);
  if (recorded.size() != PeerIcons(*drawing.context()).draw())
    return "the draw records another number of segments than the peer draws";
  for (const QLineF& segment : recorded)
    if (!window.contains(segment.p1()) || !window.contains(segment.p2()))
      return "the draw records a segment outside the window";
  return nullptr;
}

void FullDrawOfIcons(benchmark::State& state) {
  IconDrawing drawing;
  if (const char* fault = drawFault(drawing)) state.SkipWithError(fault);
  for (auto _ : state) kv_draw_it(drawing.context());
  state.counters["segments"] = static_cast<double>(drawing.recordedSegments().size());
}

void QPainterIconInserts(benchmark::State& state) {
  IconDrawing drawing;
  PeerIcons peer(*drawing.context());
  const std::size_t drawn = peer.draw();
  if (drawn != drawing.recordedSegments().size())
    state.SkipWithError("the peer draws another number of segments than the draw records");
  for (auto _ : state) peer.draw();
  state.counters["segments"] = static_cast<double>(drawn);
}

// The draw and the peer in turns within each round, so that a change in the machine's
// load weighs on both alike.
void IconInsertsInTurns(benchmark::State& state) {
  IconDrawing drawing;
  if (const char* fault = drawFault(drawing)) state.SkipWithError(fault);
  PeerIcons peer(*drawing.context());
  double project = 0, peerTime = 0;
  for (auto _ : state) {
    const double start = vorn::bench::threadSeconds();
    kv_draw_it(drawing.context());
    const double drawn = vorn::bench::threadSeconds();
    peer.draw();
    project += drawn - start;
    peerTime += vorn::bench::threadSeconds() - drawn;
  }
  state.counters["x QPainter"] = peerTime > 0 ? project / peerTime : 0;
}

BENCHMARK(FullDrawOfIcons)->Unit(benchmark::kMillisecond);
BENCHMARK(QPainterIconInserts)->Unit(benchmark::kMillisecond);
BENCHMARK(IconInsertsInTurns)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  return vorn::bench::runWithRatios(argc, argv, {{"FullDrawOfIcons", "QPainterIconInserts"}});
}
