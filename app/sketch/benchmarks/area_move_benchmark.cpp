// One mouse move of Move Sketch on a page of 100 twelve-sided areas: the area command
// erases its 1,200 rubber lines and draws them again at the new cursor. Against it,
// QPainter's inverting raster operation erases and draws the same 1,200 segments on a
// QImage of the panel's size.

#include <QImage>
#include <QLine>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/program/program.h"
#include "app/sketch/area_command.h"
#include "app/sketch/benchmarks/benchmark_panel.h"
#include "app/sketch/command_set.h"
#include "app/sketch/rubber.h"

namespace {

constexpr int kAreas = 100;
constexpr int kSides = 12;
constexpr int kStops = 64;

// Ten rows of ten outlines, 60 pixels in radius, 140 pixels apart.
std::vector<std::vector<QPoint>> outlinePixels() {
  std::vector<std::vector<QPoint>> outlines;
  for (int a = 0; a < kAreas; ++a) {
    const QPoint centre(130 + 140 * (a % 10), 100 + 105 * (a / 10));
    std::vector<QPoint>& corners = outlines.emplace_back();
    for (int s = 0; s < kSides; ++s) {
      const double angle = 2 * 3.14159265358979 * s / kSides;
      corners.push_back(centre + QPoint(static_cast<int>(std::lround(60 * std::cos(angle))),
                                        static_cast<int>(std::lround(60 * std::sin(angle)))));
    }
  }
  return outlines;
}

// Displacements of the cursor on a circle, so that every move is a different one.
std::array<QPoint, kStops> cursorOffsets() {
  std::array<QPoint, kStops> offsets{};
  for (int i = 0; i < kStops; ++i) {
    const double a = 2 * 3.14159265358979 * i / kStops;
    offsets[i] = {static_cast<int>(std::lround(40 * std::cos(a))),
                  static_cast<int>(std::lround(30 * std::sin(a)))};
  }
  return offsets;
}

void MoveSketchMouseMove(benchmark::State& state) {
  BenchmarkPanel setup("vorn_area_move_benchmark");
  vorn::TDDAList table{vorn::Program()};
  table.LoadDefaults();
  vorn::Program().DDAList = &table;
  vorn::TSketchPage& page = *setup.page;
  std::vector<vorn::TArea*> areas;
  const auto outlines = outlinePixels();
  for (const auto& outline : outlines) {
    page.AreaList.AddArea("First Floor", "GLA1", 1, "", nullptr, 1.0);
    vorn::TDrawableArea* area = page.AreaList.CurrentArea;
    for (const QPoint& corner : outline) area->AddVertex(setup.world(corner));
    area->CloseArea(page);
    areas.push_back(area);
  }
  page.AreaList.CurrentArea = nullptr;
  vorn::TAreaCommand* command = setup.panel->CommandSet().GetAreaMove();
  command->MoveSketch(areas, &page.TextList);
  if (command->RubberPoly.Lines.size() != kAreas * kSides) {
    state.SkipWithError("the rubber does not hold one line a side");
    return;
  }
  std::array<vorn::SketchCursor, kStops> stops{};
  const auto offsets = cursorOffsets();
  for (int i = 0; i < kStops; ++i) {
    stops[i].World = stops[i].WorldRaw = stops[i].WorldSnapped =
        setup.world(outlines.front().front() + offsets[i]);
  }
  int i = 0;
  for (auto _ : state) command->MouseMove(stops[i++ % kStops]);
  command->Cancel();
  vorn::Program().DDAList = nullptr;
}

void RawQPainterSegments(benchmark::State& state) {
  QImage surface(BenchmarkPanel::kWidth, BenchmarkPanel::kHeight, QImage::Format_RGB32);
  surface.fill(Qt::white);
  std::vector<QLine> sides;
  for (const auto& outline : outlinePixels())
    for (int s = 0; s < kSides; ++s) sides.emplace_back(outline[s], outline[(s + 1) % kSides]);
  const auto offsets = cursorOffsets();
  QPainter painter(&surface);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  const COLORREF colour = vorn::kRubberColor;
  painter.setPen(QPen(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF), 0));
  std::vector<QLine> shown(sides.size());
  auto draw = [&](QPoint offset) {
    for (std::size_t s = 0; s < sides.size(); ++s) shown[s] = sides[s].translated(offset);
    painter.drawLines(shown.data(), static_cast<int>(shown.size()));
  };
  QPoint at = offsets[0];
  draw(at);
  int i = 1;
  for (auto _ : state) {
    draw(at);
    at = offsets[i++ % kStops];
    draw(at);
  }
}

BENCHMARK(MoveSketchMouseMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawQPainterSegments)->Unit(benchmark::kMicrosecond);

}  // namespace
