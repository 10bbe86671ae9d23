// A page of areas whose bottom and right sides carry length labels, repainted on
// screen, against QPainter drawing the same outlines and label strings at the same
// device places into an image of the window's size: the ratio of the two is the
// cost of the page's own drawing steps.

#include <benchmark/benchmark.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/model/benchmarks/benchmark_sketch.h"
#include "app/model/drawable_page.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_drawing.h"
#include "app/model/screen_conversion.h"
#include "database/kvdata.h"
#include "platform/gdi/raster_surface.h"
#include "platform/gdi/text_images.h"
#include "support/benchmark_ratios.h"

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
    int areas = 0, labels = 0;
    page.AreaList.ForEach([&](void*) { ++areas; });
    vorn::CurrentTextList->ForEach([&](void*) { ++labels; });
    if (areas != count || labels != 2 * count)
      throw std::logic_error("the page lacks areas or labels");
  }
  BenchmarkSketch sketch{"vorn_page_repaint_benchmark"};
  vorn::TSketchPage& page;
};

bool inked(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
  return false;
}

// The window's pixels after one repaint.
QImage repainted(LabelledPage& labelled, HDC dc) {
  vorn::BeginDrawPass(labelled.page.ScreenContext, dc);
  vorn::DrawPageOnScreen(labelled.page);
  vorn::EndDrawPass(labelled.page.ScreenContext);
  return gdi::surfaceOf(dc)->pixels().copy();
}

// `first` repaints with the text pixel store emptied each round, as after a scroll or a
// zoom. A repaint from the store must equal one without it, and show every area and
// its two labels.
void repaint(benchmark::State& state, bool first) {
  const int count = static_cast<int>(state.range(0));
  LabelledPage labelled(count);
  vorn::TSketchPage& page = labelled.page;
  HDC dc = GetDC(labelled.sketch.window());
  gdi::textImages().clear();
  // Labels are laid over the page by inverting, so every second repaint takes them
  // off again: the pictures compared are the first and the third.
  const QImage fresh = repainted(labelled, dc);
  repainted(labelled, dc);
  const QImage kept = repainted(labelled, dc);
  if (fresh != kept)
    state.SkipWithError("a repaint from the text pixel store differs from one without it");
  else if (!inked(fresh))
    state.SkipWithError("the repaint leaves the window blank");
  for (auto _ : state) {
    if (first) {
      state.PauseTiming();
      gdi::textImages().clear();
      state.ResumeTiming();
    }
    vorn::BeginDrawPass(page.ScreenContext, dc);
    vorn::DrawPageOnScreen(page);
    vorn::EndDrawPass(page.ScreenContext);
  }
  ReleaseDC(labelled.sketch.window(), dc);
  state.SetComplexityN(state.range(0));
}

void PageRepaint(benchmark::State& state) { repaint(state, false); }
void PageRepaintFirstDrawing(benchmark::State& state) { repaint(state, true); }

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
  auto draw = [&] {
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    for (const QPolygon& outline : outlines) painter.drawPolygon(outline);
    for (const auto& [at, text] : labels) painter.drawText(at, text);
  };
  draw();
  if (std::ssize(outlines) != state.range(0) || std::ssize(labels) != 2 * state.range(0) ||
      !inked(image))
    state.SkipWithError("the peer does not draw every outline and label");
  for (auto _ : state) draw();
  state.SetComplexityN(state.range(0));
}

BENCHMARK(PageRepaintFirstDrawing)
    ->Arg(25)
    ->Arg(250)
    ->Arg(2500)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PageRepaint)->Arg(25)->Arg(250)->Arg(2500)->Complexity()->Unit(benchmark::kMillisecond);
BENCHMARK(QPainterPageRepaint)
    ->Arg(25)
    ->Arg(250)
    ->Arg(2500)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

const vorn::bench::RatioRegistration ratios([] {
  std::vector<vorn::bench::RatioPair> pairs;
  for (const char* areas : {"/25", "/250", "/2500"})
    for (const char* repaint : {"PageRepaint", "PageRepaintFirstDrawing"})
      pairs.push_back({repaint + std::string(areas), "QPainterPageRepaint" + std::string(areas)});
  return pairs;
}());

}  // namespace
