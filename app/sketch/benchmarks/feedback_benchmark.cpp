// One mouse move of the outline command on a 1600 x 1200 panel: the polyline pair with
// both live length labels erased and drawn again at the new cursor, and one drag step
// of a rubber text, through the rubber primitives; against the same pictures drawn with
// QPainter's inverting raster operations straight on a QImage.

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "app/model/environment.h"
#include "app/sketch/benchmarks/benchmark_panel.h"
#include "app/sketch/rubber.h"
#include "app/sketch/rubber_text.h"
#include "platform/ui/window_api.h"

namespace {

constexpr int kWidth = BenchmarkPanel::kWidth;
constexpr int kHeight = BenchmarkPanel::kHeight;
constexpr int kStops = 64;

// Cursor positions on a circle about the panel's middle, so that every move changes
// the sides' lengths and their labels.
std::array<QPoint, kStops> cursorStops() {
  std::array<QPoint, kStops> stops{};
  for (int i = 0; i < kStops; ++i) {
    const double a = 2 * 3.14159265358979 * i / kStops;
    stops[i] = {static_cast<int>(800 + 500 * std::cos(a)),
                static_cast<int>(600 + 400 * std::sin(a))};
  }
  return stops;
}

void RubberPrimitives(benchmark::State& state) {
  BenchmarkPanel setup("vorn_feedback_benchmark");
  HDC dc = GetDC(setup.panel->hwnd());
  vorn::TRubberPolyLine pair(setup.panel.get());
  pair.DrawingLine.ShowLength = true;
  pair.ClosingLine.ShowLength = true;
  pair.Activate(dc);
  pair.DrawingLine.SetAnchor(setup.world({300, 900}));
  pair.ClosingLine.SetAnchor(setup.world({200, 200}));
  pair.SetPolyLineMode(true);
  vorn::TRubberText text(setup.panel.get());
  text.Activate(dc, "Living Room", 0,
                setup.program.EnvironmentObject->DefaultDimensionFont.Handle());
  const auto stops = cursorStops();
  std::array<pnt_2d, kStops> worldStops{};
  for (int i = 0; i < kStops; ++i) worldStops[i] = setup.world(stops[i]);
  int i = 0;
  for (auto _ : state) {
    const pnt_2d& cursor = worldStops[i++ % kStops];
    pair.SizeEx(cursor, nullptr, false);
    text.Place(cursor);
  }
  text.Deactivate();
  pair.Deactivate();
  ReleaseDC(setup.panel->hwnd(), dc);
}

// The text of a label rendered into its own picture, as a label is each time its
// length changes; XORed on and off like the rubber text's bitmaps.
QImage labelPicture(const QString& text, const QFont& font, QColor colour) {
  const QFontMetrics metrics(font);
  QImage picture(metrics.horizontalAdvance(text) + 2, metrics.height() + 2, QImage::Format_RGB32);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(1, 1 + metrics.ascent(), text);
  return picture;
}

void RawQPainter(benchmark::State& state) {
  QImage surface(kWidth, kHeight, QImage::Format_RGB32);
  surface.fill(QColor(251, 255, 250));
  const QFont font("Arial", 8);
  const auto stops = cursorStops();
  const QPoint drawingAnchor(300, 900);
  const QPoint closingAnchor(200, 200);
  const QImage textWhite = labelPicture("Living Room", font, Qt::white);
  const QImage textRed = labelPicture("Living Room", font, Qt::red);
  struct Label {
    QImage white, red;
    QPoint at;
  };
  auto labelFor = [&](QPoint a, QPoint b) {
    const QString length =
        QString::number(std::hypot(b.x() - a.x(), b.y() - a.y()) / 10, 'f', 1) + "'";
    return Label{labelPicture(length, font, Qt::white), labelPicture(length, font, Qt::red),
                 (a + b) / 2};
  };
  auto picture = [&](QPainter& painter, QPoint cursor, const Label& drawing, const Label& closing) {
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.setPen(QPen(QColor(128, 128, 128), 0));
    painter.drawLine(closingAnchor, cursor);
    painter.setPen(QPen(QColor(213, 0, 0), 0));
    painter.drawLine(drawingAnchor, cursor);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    for (const Label* label : {&drawing, &closing}) {
      painter.drawImage(label->at, label->white);
      painter.drawImage(label->at, label->red);
    }
    painter.drawImage(cursor, textWhite);
    painter.drawImage(cursor, textRed);
  };
  QPainter painter(&surface);
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPoint shown = stops[0];
  Label shownDrawing = labelFor(drawingAnchor, shown);
  Label shownClosing = labelFor(closingAnchor, shown);
  picture(painter, shown, shownDrawing, shownClosing);
  int i = 1;
  for (auto _ : state) {
    picture(painter, shown, shownDrawing, shownClosing);
    shown = stops[i++ % kStops];
    shownDrawing = labelFor(drawingAnchor, shown);
    shownClosing = labelFor(closingAnchor, shown);
    picture(painter, shown, shownDrawing, shownClosing);
  }
}

BENCHMARK(RubberPrimitives)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawQPainter)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
