// A page of areas whose bottom and right sides carry length labels, repainted on
// screen, against QPainter drawing the same outlines and label strings at the same
// device places into an image of the window's size: the ratio of the two is the
// cost of the page's own drawing steps.

#include <benchmark/benchmark.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <string>
#include <utility>
#include <vector>

#include "app/model/benchmarks/benchmark_sketch.h"
#include "app/model/drawable_page.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_drawing.h"
#include "app/model/screen_conversion.h"
#include "database/kvdata.h"

namespace {

list_hdr* vertices(const vorn::TDrawableArea& area) {
  return static_cast<polyline_ent*>(area.Outline->geometry)->vertices;
}

pnt_2d vertexAt(const list_item* node) {
  const pnt_3d& p = static_cast<vertex_ent*>(static_cast<entity*>(node->data)->geometry)->pnt;
  return {p.x, p.y};
}

// A foot outside the middle of the side that ends at `end`.
void labelSide(list_item* end, const pnt_2d& outward) {
  const pnt_2d a = vertexAt(end->prev), b = vertexAt(end);
  auto* label = new vorn::TWindowsDimension();
  label->SetOwner(end);
  label->SetKind(vorn::dtFeet);
  label->SetPosition({(a.x + b.x) / 2 + outward.x, (a.y + b.y) / 2 + outward.y});
  vorn::SetVertexLabelNode(static_cast<entity*>(end->data), vorn::CurrentTextList->Append(label));
}

// The page with `count` areas, each labelled on its bottom and right sides.
struct LabelledPage {
  explicit LabelledPage(int count) : page(sketch.addPage()) {
    BenchmarkSketch::addAreas(page, count);
    page.AreaList.ForEach([](void* item) {
      list_item* first = vertices(*static_cast<vorn::TDrawableArea*>(item))->head;
      labelSide(first->next, {0, -1});
      labelSide(first->next->next, {1, 0});
    });
  }
  BenchmarkSketch sketch{"vorn_page_repaint_benchmark"};
  vorn::TSketchPage& page;
};

void PageRepaint(benchmark::State& state) {
  LabelledPage labelled(static_cast<int>(state.range(0)));
  vorn::TSketchPage& page = labelled.page;
  HDC dc = GetDC(labelled.sketch.window());
  for (auto _ : state) {
    vorn::BeginDrawPass(page.ScreenContext, dc);
    vorn::DrawPageOnScreen(page);
    vorn::EndDrawPass(page.ScreenContext);
  }
  ReleaseDC(labelled.sketch.window(), dc);
  state.SetComplexityN(state.range(0));
}

void QPainterPageRepaint(benchmark::State& state) {
  LabelledPage labelled(static_cast<int>(state.range(0)));
  scrn_glb* drawing = labelled.page.ScreenContext;
  const auto device = [drawing](const pnt_2d& world) {
    POINT p{};
    vorn::ConvertFromPnt2D(drawing, world, p);
    return QPoint(p.x, p.y);
  };
  std::vector<QPolygon> outlines;
  labelled.page.AreaList.ForEach([&](void* item) {
    QPolygon outline;
    for (list_item* node = vertices(*static_cast<vorn::TDrawableArea*>(item))->head; node;
         node = node->next)
      outline << device(vertexAt(node));
    outlines.push_back(outline);
  });
  std::vector<std::pair<QPoint, QString>> labels;
  int pixels = 1;
  vorn::CurrentTextList->ForEach([&](void* item) {
    const auto* label = static_cast<vorn::TDrawableWindowsText*>(item);
    labels.emplace_back(device(label->TextPosition), QString::fromStdString(label->Text));
    pixels = std::max(1, static_cast<int>(vorn::ConvertDistanceToScreen(drawing, label->Height)));
  });
  QFont font("Liberation Sans");
  font.setPixelSize(pixels);
  font.setStyleStrategy(QFont::NoAntialias);
  QImage image(400, 300, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    for (const QPolygon& outline : outlines) painter.drawPolygon(outline);
    for (const auto& [at, text] : labels) painter.drawText(at, text);
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(PageRepaint)
    ->Arg(25)
    ->Arg(250)
    ->Arg(2500)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(QPainterPageRepaint)
    ->Arg(25)
    ->Arg(250)
    ->Arg(2500)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace
