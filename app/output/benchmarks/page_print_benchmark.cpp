// A Standard Legal page of 40 areas with its summary and breakdown printed to the PDF
// printer, in turns with QPainter playing every record of the same page into a
// QPdfWriter; and a job of 20 such pages, whose memory should not grow with each page.

#include <benchmark/benchmark.h>

#include <QBrush>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QRegion>
#include <QTransform>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "app/output/benchmarks/printable_sketch.h"
#include "platform/gdi/wmf_records.h"
#include "support/benchmark_ratios.h"

namespace {

using vorn::benchmarks::PrintableSketch;

// The page's records played with QPainter at 96 dots an inch, each as the page's device
// would: the mapping, pens, brushes, fonts, colours and clips that the records set, and
// the lines, fills, rectangles, polygons and texts drawn with them. A record of a kind
// the player does not know is counted apart, so that a page it draws only in part fails.
class RecordPlayer {
 public:
  explicit RecordPlayer(QPainter& painter) : painter_(painter) {}

  void play(const std::vector<int>& r) {
    namespace wmf = gdi::wmf;
    switch (r[0]) {
      case wmf::EOF_RECORD: break;  // the end of the records
      case wmf::SAVEDC: painter_.save(); break;
      case wmf::RESTOREDC: painter_.restore(); break;
      case wmf::SETMAPMODE: anisotropic_ = r[1] >= 7; break;
      case wmf::SETBKMODE:
        painter_.setBackgroundMode(r[1] == 2 ? Qt::OpaqueMode : Qt::TransparentMode);
        break;
      case wmf::SETROP2:
        painter_.setCompositionMode(r[1] == 7 ? QPainter::RasterOp_SourceXorDestination
                                              : QPainter::CompositionMode_SourceOver);
        break;
      case wmf::SETPOLYFILLMODE: fillRule_ = r[1] == 2 ? Qt::WindingFill : Qt::OddEvenFill; break;
      case wmf::SETSTRETCHBLTMODE: break;  // the page holds no pictures to stretch
      case wmf::SETTEXTALIGN: align_ = r[1]; break;
      case wmf::SETBKCOLOR: painter_.setBackground(colour(r, 1)); break;
      case wmf::SETTEXTCOLOR: textColour_ = colour(r, 1); break;
      case wmf::SETWINDOWORG: map(windowOrg_, r); break;
      case wmf::SETWINDOWEXT: map(windowExt_, r); break;
      case wmf::SETVIEWPORTORG: map(viewportOrg_, r); break;
      case wmf::SETVIEWPORTEXT: map(viewportExt_, r); break;
      case wmf::INTERSECTCLIPRECT:
        painter_.setClipRect(QRect(QPoint(r[4], r[3]), QPoint(r[2] - 1, r[1] - 1)),
                             Qt::IntersectClip);
        break;
      case wmf::MOVETO: at_ = QPoint(r[2], r[1]); break;
      case wmf::LINETO:
        painter_.drawLine(at_, QPoint(r[2], r[1]));
        at_ = QPoint(r[2], r[1]);
        ++strokes;
        break;
      case wmf::RECTANGLE:
        painter_.drawRect(QRect(QPoint(r[4], r[3]), QPoint(r[2] - 1, r[1] - 1)));
        break;
      case wmf::PATBLT: painter_.fillRect(r[6], r[5], r[4], r[3], painter_.brush()); break;
      case wmf::POLYLINE:
        painter_.drawPolyline(points(r));
        ++strokes;
        break;
      case wmf::POLYGON:
        painter_.drawPolygon(points(r), fillRule_);
        ++strokes;
        break;
      case wmf::TEXTOUT: {
        const int words = (r[1] + 1) / 2;
        text(r[3 + words], r[2 + words], QString::fromLatin1(vorn::benchmarks::textOf(r)));
        break;
      }
      case wmf::CREATEPENINDIRECT: create(pen(r)); break;
      case wmf::CREATEBRUSHINDIRECT: create(brush(r)); break;
      case wmf::CREATEFONTINDIRECT: create(font(r)); break;
      case wmf::CREATEREGION: create(region(r)); break;
      case wmf::SELECTOBJECT: select(r[1]); break;
      case wmf::SELECTCLIPREGION:
        if (r[1] < std::ssize(objects_))
          if (const auto* region = std::get_if<QRegion>(&objects_[r[1]]))
            painter_.setClipRegion(*region);
        break;
      case wmf::DELETEOBJECT:
        if (r[1] < std::ssize(objects_)) objects_[r[1]] = {};
        break;
      default: unplayed.push_back(r[0]); return;
    }
    ++played;
  }

  int played = 0;   // records drawn or whose state the drawing took
  int strokes = 0;  // lines, polylines and polygons drawn
  std::vector<QString> texts;
  std::vector<int> unplayed;  // the functions of records the player does not know

 private:
  // A slot of the object table: free, or a pen, a brush, a font or a region.
  using Slot = std::variant<std::monostate, QPen, QBrush, QFont, QRegion>;

  // A COLORREF in two words from `at`: red and green, then blue.
  static QColor colour(const std::vector<int>& r, std::size_t at) {
    return QColor(r[at] & 0xFF, (r[at] >> 8) & 0xFF, r[at + 1] & 0xFF);
  }

  static QPolygon points(const std::vector<int>& r) {
    QPolygon made;
    for (int i = 0; i < r[1]; ++i) made << QPoint(r[2 + 2 * i], r[3 + 2 * i]);
    return made;
  }

  // Style, width (and an unused height), colour.
  static QPen pen(const std::vector<int>& r) {
    constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                        Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen};
    const int style = r[1] & 0xF;
    QPen made(colour(r, 4), std::max(1, r[2]));
    made.setStyle(style < std::ssize(kStyles) ? kStyles[style] : Qt::SolidLine);
    return made;
  }

  // Style, colour, hatch: solid, hollow or one of the six hatches.
  static QBrush brush(const std::vector<int>& r) {
    constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern,   Qt::VerPattern,
                                           Qt::FDiagPattern, Qt::BDiagPattern,
                                           Qt::CrossPattern, Qt::DiagCrossPattern};
    if (r[1] == 1) return Qt::NoBrush;
    if (r[1] == 2) return QBrush(colour(r, 2), kHatches[std::clamp(r[4], 0, 5)]);
    return QBrush(colour(r, 2));
  }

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

  // A region record: its header to the eleventh word, then each scan as its count of
  // edges, top, bottom, the edges in pairs, and its count again.
  static QRegion region(const std::vector<int>& r) {
    QRegion made;
    std::size_t at = 12;
    for (int scan = 0; scan < r[6] && at + 2 < r.size(); ++scan) {
      const int edges = r[at], top = r[at + 1], bottom = r[at + 2];
      for (int e = 0; e + 1 < edges && at + 4 + std::size_t(e) < r.size(); e += 2)
        made += QRect(QPoint(r[at + 3 + e], top), QPoint(r[at + 4 + e] - 1, bottom - 1));
      at += 4 + std::size_t(edges);
    }
    return made;
  }

  // The lowest free slot takes a new object.
  void create(Slot slot) {
    const auto free = std::ranges::find_if(
        objects_, [](const Slot& s) { return std::holds_alternative<std::monostate>(s); });
    if (free != objects_.end())
      *free = std::move(slot);
    else
      objects_.push_back(std::move(slot));
  }

  void select(int index) {
    if (index >= std::ssize(objects_)) return;
    const Slot& slot = objects_[index];
    if (const auto* pen = std::get_if<QPen>(&slot)) painter_.setPen(*pen);
    if (const auto* brush = std::get_if<QBrush>(&slot)) painter_.setBrush(*brush);
    if (const auto* font = std::get_if<QFont>(&slot)) painter_.setFont(*font);
    if (const auto* region = std::get_if<QRegion>(&slot)) painter_.setClipRegion(*region);
  }

  // Window and viewport points, y first, then the mapping they make.
  void map(QPoint& point, const std::vector<int>& r) {
    point = QPoint(r[2], r[1]);
    QTransform transform;
    transform.translate(viewportOrg_.x(), viewportOrg_.y());
    if (anisotropic_ && windowExt_.x() && windowExt_.y())
      transform.scale(double(viewportExt_.x()) / windowExt_.x(),
                      double(viewportExt_.y()) / windowExt_.y());
    transform.translate(-windowOrg_.x(), -windowOrg_.y());
    painter_.setTransform(transform);
  }

  // A text at the reference point that the alignment places, in the text colour.
  void text(int x, int y, const QString& text) {
    const QFontMetrics metrics = painter_.fontMetrics();
    if ((align_ & 6) == 6)
      x -= metrics.horizontalAdvance(text) / 2;
    else if (align_ & 2)
      x -= metrics.horizontalAdvance(text);
    if ((align_ & 24) == 0)
      y += metrics.ascent();
    else if ((align_ & 24) == 8)
      y -= metrics.descent();
    const QPen pen = painter_.pen();
    painter_.setPen(textColour_);
    painter_.drawText(x, y, text);
    painter_.setPen(pen);
    texts.push_back(text);
  }

  QPainter& painter_;
  QPoint at_;
  int align_ = 0;
  QColor textColour_ = Qt::black;
  Qt::FillRule fillRule_ = Qt::OddEvenFill;
  bool anisotropic_ = false;
  QPoint windowOrg_, windowExt_{1, 1}, viewportOrg_, viewportExt_{1, 1};
  std::vector<Slot> objects_;
};

// The peer's whole page into a PDF writer, as the print makes its file.
RecordPlayer playPage(const std::vector<std::vector<int>>& records,
                      const std::filesystem::path& file) {
  QPdfWriter writer(QString::fromStdString(file.string()));
  writer.setPageSize(QPageSize(QPageSize::Legal));
  writer.setResolution(96);
  QPainter painter(&writer);
  RecordPlayer player(painter);
  for (const auto& r : records) player.play(r);
  return player;
}

// Empty when the peer played every record of the page, drew its texts and outlines, and
// its file holds the summary's rows as the print's does; else what it lacks.
std::string peerFault(PrintableSketch& sketch, const std::vector<std::vector<int>>& records) {
  const RecordPlayer once = playPage(records, sketch.file("peer.pdf"));
  if (!once.unplayed.empty() || once.played != std::ssize(records))
    return "the peer played " + std::to_string(once.played) + " of the page's " +
           std::to_string(records.size()) + " records, not one of function " +
           std::to_string(once.unplayed.empty() ? 0 : once.unplayed.front());
  if (once.texts != sketch.pageTexts() ||
      once.strokes < vorn::benchmarks::kAreasPerPage * vorn::benchmarks::kSidesPerArea * 2)
    return "the peer does not draw the page's texts and outlines";
  const QString printed = vorn::benchmarks::pdfText(sketch.file("peer.pdf"));
  for (const char* row : vorn::benchmarks::kSummaryRows)
    if (!printed.contains(QString::fromLatin1(row)))
      return std::string("the peer's file lacks the row \"") + row + "\"";
  return {};
}

// The page printed to the PDF printer and the peer's page into its PDF writer, in turns in
// each round so that a change in the machine's load weighs on both alike; the round's time
// is the print's, "x QPainter" the print's time over the peer's in all rounds.
void PrintPage(benchmark::State& state) {
  PrintableSketch sketch(1);
  const std::vector<std::vector<int>> records = sketch.pageRecords();
  std::string fault = sketch.printedPageFault();
  if (fault.empty()) fault = peerFault(sketch, records);
  if (!fault.empty()) {
    state.SkipWithError(fault.c_str());
    return;
  }
  double print = 0, peer = 0;
  for (auto _ : state) {
    const double start = vorn::bench::threadSeconds();
    benchmark::DoNotOptimize(vorn::PrintSketchPages(sketch.window(), 56, 0));
    const double printed = vorn::bench::threadSeconds();
    benchmark::DoNotOptimize(playPage(records, sketch.file("peer.pdf")).played);
    const double played = vorn::bench::threadSeconds();
    state.SetIterationTime(printed - start);
    print += printed - start;
    peer += played - printed;
  }
  state.counters["records"] = double(records.size());
  state.counters["peer ms"] = 1e3 * peer / double(state.iterations());
  state.counters["x QPainter"] = peer > 0 ? print / peer : 0;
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

BENCHMARK(PrintPage)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(PrintTwentyPages)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
