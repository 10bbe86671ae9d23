// A Standard Legal page of 40 areas with its summary and breakdown printed to the PDF
// printer, against QPainter drawing the same lines, fills and texts into a QPdfWriter;
// and a job of 20 such pages, whose memory should not grow with each page.

#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "app/output/benchmarks/printable_sketch.h"
#include "support/benchmark_ratios.h"

namespace {

using vorn::benchmarks::PrintableSketch;

void PrintPage(benchmark::State& state) {
  PrintableSketch sketch(1);
  if (const std::string fault = sketch.printedPageFault(); !fault.empty())
    state.SkipWithError(fault.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(vorn::PrintSketchPages(sketch.window(), 56, 0));
}

// The page's records played with QPainter at 96 dots an inch: lines, gray fills and
// texts in the fonts and alignments that the records select.
class RecordPlayer {
 public:
  explicit RecordPlayer(QPainter& painter) : painter_(painter) {}

  void play(const std::vector<int>& r) {
    constexpr int kMoveTo = 0x0214, kLineTo = 0x0213, kPatBlt = 0x061D, kSetTextAlign = 0x012E,
                  kSelectObject = 0x012D, kDeleteObject = 0x01F0, kCreateFont = 0x02FB;
    switch (r[0]) {
      case kMoveTo: at_ = QPoint(r[2], r[1]); break;
      case kLineTo:
        painter_.drawLine(at_, QPoint(r[2], r[1]));
        at_ = QPoint(r[2], r[1]);
        ++strokes;
        break;
      case kPatBlt: painter_.fillRect(r[6], r[5], r[4], r[3], QColor(240, 240, 240)); break;
      case vorn::benchmarks::kPolylineRecord:
      case vorn::benchmarks::kPolygonRecord: {
        QPolygon points;
        for (int i = 0; i < r[1]; ++i) points << QPoint(r[2 + 2 * i], r[3 + 2 * i]);
        painter_.drawPolyline(points);
        ++strokes;
        break;
      }
      case kSetTextAlign: align_ = r[1]; break;
      case kCreateFont: create(font(r)); break;
      case kSelectObject:
        if (r[1] < std::ssize(objects_) && objects_[r[1]].font)
          painter_.setFont(*objects_[r[1]].font);
        break;
      case kDeleteObject:
        if (r[1] < std::ssize(objects_)) objects_[r[1]] = {};
        break;
      case vorn::benchmarks::kTextOutRecord: {
        const int words = (r[1] + 1) / 2;
        const QString text = QString::fromLatin1(vorn::benchmarks::textOf(r));
        const QFontMetrics metrics = painter_.fontMetrics();
        int x = r[3 + words], y = r[2 + words];
        if ((align_ & 6) == 6)
          x -= metrics.horizontalAdvance(text) / 2;
        else if (align_ & 2)
          x -= metrics.horizontalAdvance(text);
        if ((align_ & 24) == 0)
          y += metrics.ascent();
        else if ((align_ & 24) == 8)
          y -= metrics.descent();
        painter_.drawText(x, y, text);
        texts.push_back(text);
        break;
      }
      default:
        // Pens, brushes, palettes and regions take a slot of the object table as well.
        if (r[0] == 0x02FA || r[0] == 0x02FC || r[0] == 0x06FF || r[0] == 0x00F7 ||
            r[0] == 0x01F9 || r[0] == 0x0142)
          create(std::nullopt);
        break;
    }
  }

  int strokes = 0;
  std::vector<QString> texts;

 private:
  // A logical font record: height, width, escapement, orientation, weight, italic, ...,
  // and the face from the tenth word.
  static QFont font(const std::vector<int>& r) {
    QByteArray face;
    for (std::size_t i = 10; i < r.size(); ++i)
      face.append(char(r[i] & 0xFF)).append(char(r[i] >> 8));
    if (const qsizetype end = face.indexOf('\0'); end >= 0) face.truncate(end);
    QFont made(QString::fromLatin1(face));
    made.setPixelSize(std::max(1, std::abs(r[1])));
    made.setWeight(r[5] >= 700 ? QFont::Bold : QFont::Normal);
    made.setItalic(r[6] & 0xFF);
    return made;
  }

  // A slot of the object table; fonts alone matter to the player.
  struct Slot {
    bool used = false;
    std::optional<QFont> font;
  };

  // The lowest free slot takes a new object.
  void create(std::optional<QFont> font) {
    const auto free = std::ranges::find(objects_, false, &Slot::used);
    const Slot slot{true, std::move(font)};
    if (free != objects_.end())
      *free = slot;
    else
      objects_.push_back(slot);
  }

  QPainter& painter_;
  QPoint at_;
  int align_ = 0;
  std::vector<Slot> objects_;
};

void QPainterPage(benchmark::State& state) {
  PrintableSketch sketch(1);
  const std::vector<std::vector<int>> records = sketch.pageRecords();
  auto play = [&] {
    QPdfWriter writer(QString::fromStdString(sketch.file("peer.pdf").string()));
    writer.setPageSize(QPageSize(QPageSize::Legal));
    writer.setResolution(96);
    QPainter painter(&writer);
    RecordPlayer player(painter);
    for (const auto& r : records) player.play(r);
    return player;
  };
  const RecordPlayer once = play();
  if (once.texts != sketch.pageTexts() || once.strokes < vorn::benchmarks::kAreasPerPage)
    state.SkipWithError("the peer does not draw the page's texts and outlines");
  for (auto _ : state) play();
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
  if (const std::string fault = sketch.printedPageFault(); !fault.empty())
    state.SkipWithError(fault.c_str());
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

const vorn::bench::RatioRegistration ratios(std::vector<vorn::bench::RatioPair>{
    {"PrintPage", "QPainterPage"}});

}  // namespace
