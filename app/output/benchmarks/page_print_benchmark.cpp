// A Standard Legal page of 40 areas with its summary and breakdown printed to the PDF
// printer, against QPainter drawing the same lines, fills and texts into a QPdfWriter;
// and a job of 20 such pages, whose memory should not grow with each page.

#include <benchmark/benchmark.h>

#include <QFont>
#include <QPainter>
#include <QPdfWriter>

#include <unistd.h>

#include <fstream>

#include "app/output/benchmarks/printable_sketch.h"

namespace {

using vorn::benchmarks::PrintableSketch;

void PrintPage(benchmark::State& state) {
  PrintableSketch sketch(1);
  for (auto _ : state) benchmark::DoNotOptimize(vorn::PrintSketchPages(sketch.window(), 56, 0));
}

// The same lines, gray fills and texts drawn straight with QPainter at 96 dots an inch.
void QPainterPage(benchmark::State& state) {
  PrintableSketch sketch(1);
  const std::vector<std::vector<int>> records = sketch.pageRecords();
  constexpr int kMoveTo = 0x0214, kLineTo = 0x0213, kPatBlt = 0x061D, kTextOut = 0x0521,
                kPolyline = 0x0325, kPolygon = 0x0324;
  for (auto _ : state) {
    QPdfWriter writer(QString::fromStdString(sketch.file("peer.pdf").string()));
    writer.setPageSize(QPageSize(QPageSize::Legal));
    writer.setResolution(96);
    QPainter painter(&writer);
    painter.setFont(QFont("Liberation Sans", 7));
    QPoint at;
    for (const auto& r : records) {
      switch (r[0]) {
        case kMoveTo: at = QPoint(r[2], r[1]); break;
        case kLineTo:
          painter.drawLine(at, QPoint(r[2], r[1]));
          at = QPoint(r[2], r[1]);
          break;
        case kPatBlt: painter.fillRect(r[6], r[5], r[4], r[3], QColor(240, 240, 240)); break;
        case kPolyline:
        case kPolygon: {
          QPolygon points;
          for (int i = 0; i < r[1]; ++i) points << QPoint(r[2 + 2 * i], r[3 + 2 * i]);
          painter.drawPolyline(points);
          break;
        }
        case kTextOut: {
          const int count = r[1], words = (count + 1) / 2;
          QByteArray text;
          for (int i = 0; i < count; ++i) text.append(char((r[2 + i / 2] >> (i % 2 * 8)) & 0xFF));
          painter.drawText(r[3 + words], r[2 + words], QString::fromLatin1(text));
          break;
        }
        default: break;
      }
    }
  }
  state.counters["records"] = double(records.size());
}

long residentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE) / 1024;
}

// The resident memory a job of 20 pages takes beyond a job of one, per further page.
void PrintTwentyPages(benchmark::State& state) {
  PrintableSketch sketch(20);
  long growth = 0;
  for (auto _ : state) {
    vorn::PrintSketchPages(sketch.window(), 56 & ~vorn::kOptionAllPages, 0);
    const long one = residentKilobytes();
    vorn::PrintSketchPages(sketch.window(), 56, 0);
    growth = residentKilobytes() - one;
  }
  state.counters["kB per page"] = double(growth) / 19;
}

BENCHMARK(PrintPage)->Unit(benchmark::kMillisecond);
BENCHMARK(QPainterPage)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintTwentyPages)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
