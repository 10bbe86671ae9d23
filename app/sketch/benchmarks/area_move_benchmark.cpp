// One mouse move of Move Sketch on a page of 100 twelve-sided areas: the area command
// erases its 1,200 rubber lines and draws them again at the new cursor. Against it,
// QPainter's inverting raster operation erases and draws the same 1,200 segments on a
// QImage of the panel's size. The two are also timed in turns within each round.

#include <QImage>
#include <QLine>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/sketch/area_command.h"
#include "app/sketch/benchmarks/benchmark_panel.h"
#include "app/sketch/command_set.h"
#include "app/sketch/rubber.h"
#include "support/benchmark_ratios.h"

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

// The page of areas under Move Sketch; each step is one mouse move to the next stop.
class AreaMove {
 public:
  AreaMove() : setup_("vorn_area_move_benchmark") {
    table_.LoadDefaults();
    setup_.program.DDAList = &table_;
    vorn::TSketchPage& page = *setup_.page;
    std::vector<vorn::TArea*> areas;
    const auto outlines = outlinePixels();
    for (const auto& outline : outlines) {
      page.AreaList.AddArea("First Floor", "GLA1", 1, "", nullptr, 1.0);
      vorn::TDrawableArea* area = page.AreaList.CurrentArea;
      for (const QPoint& corner : outline) area->AddVertex(setup_.world(corner));
      area->CloseArea(page);
      areas.push_back(area);
    }
    page.AreaList.CurrentArea = nullptr;
    command_ = setup_.panel->CommandSet().GetAreaMove();
    command_->MoveSketch(areas, &page.TextList);
    const auto offsets = cursorOffsets();
    for (int i = 0; i < kStops; ++i) {
      stops_[i].World = stops_[i].WorldRaw = stops_[i].WorldSnapped =
          setup_.world(outlines.front().front() + offsets[i]);
    }
  }
  ~AreaMove() {
    command_->Cancel();
    setup_.program.DDAList = nullptr;
  }
  AreaMove(const AreaMove&) = delete;
  AreaMove& operator=(const AreaMove&) = delete;

  bool holdsEverySide() const { return command_->RubberPoly.Lines.size() == kAreas * kSides; }
  void step() { command_->MouseMove(stops_[next_++ % kStops]); }

 private:
  BenchmarkPanel setup_;
  vorn::TDDAList table_{setup_.program};
  vorn::TAreaCommand* command_ = nullptr;
  std::array<vorn::SketchCursor, kStops> stops_{};
  int next_ = 0;
};

// QPainter's inverting outlines on a QImage; each step erases them and draws them at the
// next stop.
class PeerSegments {
 public:
  PeerSegments()
      : surface_(BenchmarkPanel::kWidth, BenchmarkPanel::kHeight, QImage::Format_RGB32),
        offsets_(cursorOffsets()) {
    surface_.fill(Qt::white);
    for (const auto& outline : outlinePixels())
      for (int s = 0; s < kSides; ++s) sides_.emplace_back(outline[s], outline[(s + 1) % kSides]);
    shown_.resize(sides_.size());
    painter_.begin(&surface_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    const COLORREF colour = vorn::kRubberColor;
    painter_.setPen(QPen(QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF), 0));
    at_ = offsets_[0];
    draw(at_);
  }

  void step() {
    draw(at_);
    at_ = offsets_[next_++ % kStops];
    draw(at_);
  }

 private:
  void draw(QPoint offset) {
    for (std::size_t s = 0; s < sides_.size(); ++s) shown_[s] = sides_[s].translated(offset);
    painter_.drawLines(shown_.data(), static_cast<int>(shown_.size()));
  }

  QImage surface_;
  QPainter painter_;
  std::array<QPoint, kStops> offsets_;
  std::vector<QLine> sides_, shown_;
  QPoint at_;
  int next_ = 1;
};

void MoveSketchMouseMove(benchmark::State& state) {
  AreaMove move;
  if (!move.holdsEverySide()) state.SkipWithError("the rubber does not hold one line a side");
  for (auto _ : state) move.step();
}

void RawQPainterSegments(benchmark::State& state) {
  PeerSegments peer;
  for (auto _ : state) peer.step();
}

// Both in turns within each round, so that a change in the machine's load weighs on both
// alike.
void AreaMoveInTurns(benchmark::State& state) {
  AreaMove move;
  if (!move.holdsEverySide()) state.SkipWithError("the rubber does not hold one line a side");
  PeerSegments peer;
  double project = 0, peerTime = 0;
  for (auto _ : state) {
    const double start = vorn::bench::threadSeconds();
    move.step();
    const double moved = vorn::bench::threadSeconds();
    peer.step();
    project += moved - start;
    peerTime += vorn::bench::threadSeconds() - moved;
  }
  state.counters["x QPainter"] = peerTime > 0 ? project / peerTime : 0;
}

BENCHMARK(MoveSketchMouseMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawQPainterSegments)->Unit(benchmark::kMicrosecond);
BENCHMARK(AreaMoveInTurns)->Unit(benchmark::kMicrosecond);

const vorn::bench::RatioRegistration ratios(std::vector<vorn::bench::RatioPair>{
    {"MoveSketchMouseMove", "RawQPainterSegments"}});

}  // namespace
