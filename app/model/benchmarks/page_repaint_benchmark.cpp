// A page of areas, each of its own size, labelled as sketches label them: a room name and
// the area's size inside, lengths on its bottom and right sides; all of them on screen as
// Zoom All shows them, repainted, against QPainter drawing the same outlines with their
// pens' widths and the same label strings in the labels' fonts at the same device places into an
// image of the window's size: the ratio of the two is the cost of the page's own drawing steps.
// Before timing, the peer's picture must ink about as many pixels as the project's.
// RepaintInTurns times the two in turns within each round, so that a change in the
// machine's load weighs on both alike; its "x QPainter" is their ratio.
// FirstRepaintAfterOpening saves such a page, opens it into a new window and times its
// first repaint in turn with a later one, after checking that both show the page as it
// was before the save; its "x later" is their ratio. ClosePaintedPage times closing the
// window of such a page after a repaint and a save.

#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/model/benchmarks/benchmark_sketch.h"
#include "app/model/call_template.h"
#include "app/model/drawable_page.h"
#include "app/model/drawing_releaser.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_drawing.h"
#include "app/model/screen_conversion.h"
#include "app/model/sketch_container.h"
#include "app/model/text_placement.h"
#include "database/kvdata.h"
#include "display/kvzoom.h"
#include "platform/gdi/fonts.h"
#include "platform/gdi/hinted_glyphs.h"
#include "platform/gdi/raster_surface.h"
#include "platform/gdi/text_images.h"
#include "platform/ui/benchmarks/inked_pixels.h"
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
void labelSide(list_item* end, const pnt_2d& outward, const vorn::SurveyTerms& terms) {
  const pnt_2d a = vertexAt(end->prev), b = vertexAt(end);
  auto* label = new vorn::TWindowsDimension();
  label->SetOwner(end);
  label->SetKind(vorn::dtFeet, terms);
  label->SetPosition({(a.x + b.x) / 2 + outward.x, (a.y + b.y) / 2 + outward.y});
  vorn::SetVertexLabelNode(static_cast<entity*>(end->data), vorn::CurrentTextList()->Append(label));
}

constexpr int kWindowWidth = 400, kWindowHeight = 300;

// The page's `count` areas and their labels with a margin around them, grown to the
// window's shape, as Zoom All shows them.
void showAll(vorn::TSketchPage& page, int count) {
  const double rows = std::ceil(count / 10.0), columns = std::min(count, 10);
  const double margin = std::max(2.0, rows / 10);
  const rect_2d all{-margin, -1 - margin, 12 * columns - 1 + margin, 12 * rows - 4 + margin};
  const double height = std::max(all.y2 - all.y1, (all.x2 - all.x1) * kWindowHeight / kWindowWidth);
  const double middle = (all.y1 + all.y2) / 2;
  kv_zoom_window(page.ScreenContext, 0, {all.x1, middle - height / 2, all.x2, middle + height / 2});
}

int offScreenCorners(vorn::TSketchPage& page) {
  int off = 0;
  page.AreaList.ForEach([&](void* item) {
    for (const list_item* node = vertices(*static_cast<vorn::TDrawableArea*>(item))->head; node;
         node = node->next) {
      POINT p{};
      vorn::ConvertFromPnt2D(page.ScreenContext, vertexAt(node), p);
      off += p.x < 0 || p.x >= kWindowWidth || p.y < 0 || p.y >= kWindowHeight;
    }
  });
  return off;
}

constexpr int kLabelsPerArea = 4;
constexpr int kDifferentSizes = 700;

// Whether the page holds `count` areas and their labels, every area on screen, and the
// size labels as many different texts as the areas have sizes.
bool wholeOnScreen(vorn::TSketchPage& page, int count) {
  int areas = 0, labels = 0;
  std::set<std::string> sizes;
  page.AreaList.ForEach([&](void* item) {
    ++areas;
    if (const vorn::TStListNode* size = static_cast<vorn::TDrawableArea*>(item)->SizeLabel)
      sizes.insert(static_cast<const vorn::TWindowsText*>(size->Data)->Text);
  });
  page.TextList.ForEach([&](void*) { ++labels; });
  return areas == count && labels == kLabelsPerArea * count &&
         std::ssize(sizes) == std::min(count, kDifferentSizes) && offScreenCorners(page) == 0;
}

// A room label's height in feet, as a sketch's 10 pt labels at 1 inch to 10 feet.
constexpr double kLabelHeight = 1.4;

// A label inside the area, `below` feet under the middle of its top side.
vorn::TStListNode* labelInside(vorn::TDrawableArea& area, double below, const std::string& text) {
  const list_item* first = vertices(area)->head;
  const pnt_2d topRight = vertexAt(first->next->next), topLeft = vertexAt(first->next->next->next);
  auto* label = new vorn::TDrawableWindowsText();
  label->SetText(text);
  label->Height = kLabelHeight;
  label->SetPosition({(topLeft.x + topRight.x) / 2 - 3, topLeft.y - below});
  return vorn::CurrentTextList()->Append(label);
}

// The names rooms are given in turn.
const char* roomName(int area) {
  static constexpr const char* kNames[] = {"Living Room", "Kitchen", "Bedroom", "Bath",
                                           "Dining",      "Garage",  "Den",     "Utility"};
  return kNames[area % std::size(kNames)];
}

// Moves the area's top side down by `lower` feet, so that each area has a size of its own.
void lowerTop(vorn::TDrawableArea& area, double lower) {
  const list_item* first = vertices(area)->head;
  for (const list_item* top : {first->next->next, first->next->next->next})
    static_cast<vertex_ent*>(static_cast<entity*>(top->data)->geometry)->pnt.y -= lower;
}

// The page with `count` areas, each named, sized and labelled on its bottom and right
// sides, zoomed as Zoom All shows it: every area on screen.
struct LabelledPage {
  explicit LabelledPage(int count) : page(sketch.addPage()) {
    BenchmarkSketch::addAreas(page, count);
    const vorn::SurveyTerms terms = vorn::TermsOf(sketch.sketch());
    int index = 0;
    page.AreaList.ForEach([&](void* item) {
      auto& area = *static_cast<vorn::TDrawableArea*>(item);
      // A tenth of a square foot apart, as the size labels show them: 10 feet wide,
      // each a hundredth of a foot lower, in turns of kDifferentSizes.
      lowerTop(area, 0.01 * (index % kDifferentSizes));
      area.CalcSize();
      list_item* first = vertices(area)->head;
      labelSide(first->next, {0, -1}, terms);
      labelSide(first->next->next, {1, 0}, terms);
      area.NameLabel =
          labelInside(area, 2, roomName(index) + std::string(" ") + std::to_string(index));
      area.SizeLabel = labelInside(area, 4, "");
      ++index;
    });
    vorn::RefreshAreaValueLabels(page);
    showAll(page, count);
    if (!wholeOnScreen(page, count))
      throw std::logic_error("the page lacks areas or labels, or some are off screen");
  }

  BenchmarkSketch sketch{"vorn_page_repaint_benchmark"};
  vorn::TSketchPage& page;
};

// Two pictures of the same strokes and texts, rasterised by different engines, ink
// about as many pixels.
bool similarInk(int project, int peer) {
  return project > 0 && peer > 0 && std::abs(project - peer) <= std::max(project, peer) / 5;
}

QImage windowPixels(HDC dc) { return gdi::surfaceOf(dc)->pixels().copy(); }

void repaintOnce(vorn::TSketchPage& page, HDC dc) {
  vorn::BeginDrawPass(page.ScreenContext, dc);
  vorn::DrawPageOnScreen(page);
  vorn::EndDrawPass(page.ScreenContext);
}

// The window's pixels after one repaint.
QImage repainted(LabelledPage& labelled, HDC dc) {
  repaintOnce(labelled.page, dc);
  return windowPixels(dc);
}

// A repaint from the text pixel store must equal one without it, and ink the window; null
// when it does. The window is left with the labels on, as one repaint leaves it.
const char* repaintFault(LabelledPage& labelled, HDC dc) {
  gdi::textImages().clear();
  // Labels are laid over the page by inverting, so every second repaint takes them
  // off again: the pictures compared are the first and the third.
  const QImage fresh = repainted(labelled, dc);
  repainted(labelled, dc);
  const QImage kept = repainted(labelled, dc);
  if (fresh != kept) return "a repaint from the text pixel store differs from one without it";
  if (vorn::bench::inkedPixels(fresh) == 0) return "the repaint leaves the window blank";
  return nullptr;
}

// Empties the text pixel store out of the round's time, as a scroll or a zoom finds it.
void forgetTextPixels(benchmark::State& state) {
  state.PauseTiming();
  gdi::textImages().clear();
  state.ResumeTiming();
}

// `first` repaints with the text pixel store emptied each round, as after a scroll or a
// zoom. The repaint must show every area and its two labels.
void repaint(benchmark::State& state, bool first) {
  const int count = static_cast<int>(state.range(0));
  LabelledPage labelled(count);
  HDC dc = GetDC(labelled.sketch.window());
  if (const char* fault = repaintFault(labelled, dc)) state.SkipWithError(fault);
  for (auto _ : state) {
    if (first) forgetTextPixels(state);
    repaintOnce(labelled.page, dc);
  }
  ReleaseDC(labelled.sketch.window(), dc);
  state.SetComplexityN(state.range(0));
}

void PageRepaint(benchmark::State& state) { repaint(state, false); }
void PageRepaintFirstDrawing(benchmark::State& state) { repaint(state, true); }

// A label as the peer draws it: its face with a cell as high as the window's device makes
// the label's screen font, smoothed at the sizes where the font asks the project to smooth
// its glyphs, the top left corner where the project puts its image.
struct PeerLabel {
  QFont font;
  QPoint topLeft;
};

PeerLabel peerLabel(HDC dc, scrn_glb* drawing, const vorn::TWindowsText& label) {
  LOGFONTA screen = label.TextLogFont;
  screen.lfHeight = -vorn::ConvertDistanceToScreen(drawing, label.Height);
  screen.lfWidth = vorn::ConvertDistanceToScreen(drawing, label.Width);
  HFONT made = CreateFontIndirectA(&screen);
  HGDIOBJ previous = SelectObject(dc, made);
  SIZE cell{};
  GetTextExtentPoint32A(dc, "0", 1, &cell);
  POINT at{}, justified{}, size{}, topLeft{};
  vorn::ConvertFromPnt2D(drawing, label.TextPosition, at);
  vorn::GetWindowsTextOrigin(dc, label.Text, at, label.Justification, justified);
  vorn::GetTextBitmapOrigin(dc, justified, label.Text, label.Rot_Ang, size, topLeft);
  SelectObject(dc, previous);
  DeleteObject(made);
  const std::optional<gdi::TextLine> line =
      gdi::layoutText(screen, 1, 1, label.Text, nullptr, gdi::Curves::none);
  if (!line) throw std::runtime_error("the label's font cannot be laid out");
  QFont font(label.TextLogFont.lfFaceName);
  font.setStyleStrategy(gdi::smoothedGlyphs(screen, *line) ? QFont::PreferAntialias
                                                           : QFont::NoAntialias);
  font.setPixelSize(std::max(1, static_cast<int>(cell.cy)));
  const QFontMetrics measured(font);
  font.setPixelSize(std::max(
      1, static_cast<int>(
             std::lround(double(cell.cy) * cell.cy / (measured.ascent() + measured.descent())))));
  return {font, QPoint(topLeft.x, topLeft.y)};
}

// The peer's picture: every outline stroked with its pen's width in device pixels, as
// the project widens it, and every label's text in the label's face and pixel size at
// the label's device place.
class PeerPicture {
 public:
  PeerPicture(LabelledPage& labelled, HDC dc)
      : image_(kWindowWidth, kWindowHeight, QImage::Format_RGB32) {
    scrn_glb* drawing = labelled.page.ScreenContext;
    const auto device = [drawing](const pnt_2d& world) {
      POINT p{};
      vorn::ConvertFromPnt2D(drawing, world, p);
      return QPoint(p.x, p.y);
    };
    constexpr int kMeasure = 100;
    const double pixelsPerWorld = kMeasure / vorn::PixelSizeInWorld(drawing, kMeasure);
    labelled.page.AreaList.ForEach([&](void* item) {
      list_hdr* corners = vertices(*static_cast<vorn::TDrawableArea*>(item));
      Outline outline;
      for (list_item* node = corners->head; node; node = node->next)
        outline.corners << device(vertexAt(node));
      const auto* first =
          static_cast<vertex_ent*>(static_cast<entity*>(corners->head->data)->geometry);
      // The band's corners land on whole pixels.
      outline.width = std::round(first->start_width * pixelsPerWorld);
      outlines_.push_back(outline);
    });
    vorn::CurrentTextList()->ForEach([&](void* item) {
      const auto* label = static_cast<vorn::TDrawableWindowsText*>(item);
      const PeerLabel placed = peerLabel(dc, drawing, *label);
      labels_.push_back({placed.font,
                         placed.topLeft + QPoint(0, QFontMetrics(placed.font).ascent()),
                         QString::fromStdString(label->Text)});
    });
    // Inverting commutes with inverting in part, so the labels are drawn in two runs,
    // one for each way of inverting.
    std::stable_partition(labels_.begin(), labels_.end(),
                          [](const Label& label) { return !smoothed(label); });
  }

  const QImage& draw() {
    image_.fill(Qt::white);
    QPainter painter(&image_);
    for (const Outline& outline : outlines_) {
      painter.setPen(QPen(Qt::black, outline.width));
      painter.drawPolygon(outline.corners);
    }
    // The project inverts what lies under a label's text, so that overlapping labels
    // take each other's pixels off again, and under a smoothed glyph's edge as far as
    // the edge covers each pixel: a white difference does that, where the raster
    // operation would invert the pixel whole.
    painter.setPen(Qt::white);
    for (const Label& label : labels_) {
      painter.setCompositionMode(smoothed(label) ? QPainter::CompositionMode_Difference
                                                 : QPainter::RasterOp_SourceXorDestination);
      painter.setFont(label.font);
      painter.drawText(label.baseline, label.text);
    }
    return image_;
  }

  std::ptrdiff_t outlines() const { return std::ssize(outlines_); }
  std::ptrdiff_t labels() const { return std::ssize(labels_); }

 private:
  struct Outline {
    QPolygon corners;
    double width = 0;
  };
  struct Label {
    QFont font;
    QPoint baseline;
    QString text;
  };
  static bool smoothed(const Label& label) {
    return !(label.font.styleStrategy() & QFont::NoAntialias);
  }

  std::vector<Outline> outlines_;
  std::vector<Label> labels_;
  QImage image_;
};

// The peer must draw every outline and label of the `areas` to about the ink of the
// project's picture; null when it does.
const char* peerFault(PeerPicture& peer, int areas, const QImage& project) {
  if (peer.outlines() != areas || peer.labels() != kLabelsPerArea * areas)
    return "the peer does not draw every outline and label";
  if (!similarInk(vorn::bench::inkedPixels(project), vorn::bench::inkedPixels(peer.draw())))
    return "the peer's picture does not hold the project's strokes and texts";
  return nullptr;
}

void QPainterPageRepaint(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  LabelledPage labelled(count);
  HDC dc = GetDC(labelled.sketch.window());
  PeerPicture peer(labelled, dc);
  const QImage project = repainted(labelled, dc);
  ReleaseDC(labelled.sketch.window(), dc);
  if (const char* fault = peerFault(peer, count, project)) state.SkipWithError(fault);
  for (auto _ : state) peer.draw();
  state.SetComplexityN(state.range(0));
}

// Arguments: the areas, and 1 to empty the text pixel store each round.
void RepaintInTurns(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool first = state.range(1) != 0;
  LabelledPage labelled(count);
  HDC dc = GetDC(labelled.sketch.window());
  PeerPicture peer(labelled, dc);
  const char* fault = repaintFault(labelled, dc);
  if (!fault) fault = peerFault(peer, count, windowPixels(dc));
  if (fault) state.SkipWithError(fault);
  double project = 0, peerTime = 0;
  for (auto _ : state) {
    if (first) forgetTextPixels(state);
    const double start = vorn::bench::threadSeconds();
    repaintOnce(labelled.page, dc);
    const double drawn = vorn::bench::threadSeconds();
    peer.draw();
    project += drawn - start;
    peerTime += vorn::bench::threadSeconds() - drawn;
  }
  ReleaseDC(labelled.sketch.window(), dc);
  state.counters["x QPainter"] = peerTime > 0 ? project / peerTime : 0;
}

// The labelled page saved, for opening again into a new window, as a user opens a
// sketch: its labels have drawn nothing yet.
class ReopenedPage {
 public:
  explicit ReopenedPage(int count)
      : labelled_(count), count_(count), path_((labelled_.sketch.folder() / "page.vn2").string()) {
    HDC dc = GetDC(window());
    made_ = repaintedOnWhite(labelled_.page, dc);
    ReleaseDC(window(), dc);
    vorn::Save40File(labelled_.sketch.instance(), path_);
  }

  // Opens the file into a new window with the text pixel store empty; its page, current
  // and shown whole, or null when it lacks areas or labels.
  vorn::TSketchPage* reopen() {
    BenchmarkSketch& sketch = labelled_.sketch;
    if (open_) close();
    sketch.newWindow();
    open_ = true;
    gdi::textImages().clear();
    if (vorn::Load40File(sketch.instance(), path_) != 0 || !sketch.sketch().CurrentPage)
      return nullptr;
    vorn::TSketchPage& page = *sketch.sketch().CurrentPage;
    vorn::CurrentPageScope::MakeCurrent(&page);
    showAll(page, count_);
    return wholeOnScreen(page, count_) ? &page : nullptr;
  }

  // The opened page's first repaint and a later one must both show what the page showed
  // before it was saved; null when they do.
  const char* fault() {
    vorn::TSketchPage* page = reopen();
    if (!page) return "the opened page lacks areas or labels, or some are off screen";
    HDC dc = GetDC(window());
    const QImage first = repaintedOnWhite(*page, dc), later = repaintedOnWhite(*page, dc);
    ReleaseDC(window(), dc);
    if (vorn::bench::inkedPixels(made_) == 0) return "the repaint leaves the window blank";
    if (first != made_) return "the first repaint after opening differs from the page's own";
    if (later != made_) return "a later repaint after opening differs from the page's own";
    return nullptr;
  }

  // Closes the window, its drawings freed.
  void close() {
    vorn::DestroyInstance(labelled_.sketch.instance());
    vorn::DrawingReleaser::Global().Wait();
    open_ = false;
  }

  // Saves the opened sketch to a file of its own.
  void save() {
    vorn::Save40File(labelled_.sketch.instance(),
                     (labelled_.sketch.folder() / "saved.vn2").string());
  }

  HWND window() { return labelled_.sketch.window(); }

 private:
  static QImage repaintedOnWhite(vorn::TSketchPage& page, HDC dc) {
    gdi::surfaceOf(dc)->pixels().fill(qRgb(255, 255, 255));
    repaintOnce(page, dc);
    return windowPixels(dc);
  }

  LabelledPage labelled_;
  int count_;
  std::string path_;
  QImage made_;
  bool open_ = true;
};

// Each round opens the saved page into a new window, out of the time, and times its
// first repaint and then a later one in turn; "x later" is the middle round's ratio.
void FirstRepaintAfterOpening(benchmark::State& state) {
  ReopenedPage reopened(static_cast<int>(state.range(0)));
  if (const char* fault = reopened.fault()) {
    state.SkipWithError(fault);
    return;
  }
  std::vector<double> ratios;
  double first = 0, later = 0;
  for (auto _ : state) {
    state.PauseTiming();
    vorn::TSketchPage* page = reopened.reopen();
    HDC dc = GetDC(reopened.window());
    state.ResumeTiming();
    const double start = vorn::bench::threadSeconds();
    repaintOnce(*page, dc);
    const double drawn = vorn::bench::threadSeconds();
    repaintOnce(*page, dc);
    const double again = vorn::bench::threadSeconds();
    state.PauseTiming();
    ReleaseDC(reopened.window(), dc);
    first += drawn - start;
    later += again - drawn;
    ratios.push_back((drawn - start) / (again - drawn));
    state.ResumeTiming();
  }
  std::nth_element(ratios.begin(), ratios.begin() + std::ssize(ratios) / 2, ratios.end());
  state.counters["first ms"] = 1e3 * first / static_cast<double>(state.iterations());
  state.counters["later ms"] = 1e3 * later / static_cast<double>(state.iterations());
  state.counters["x later"] = ratios[ratios.size() / 2];
}

// Closing the window of an opened page that was repainted and saved, in the process's
// CPU time: the releaser's thread frees the page's drawing.
void ClosePaintedPage(benchmark::State& state) {
  ReopenedPage reopened(static_cast<int>(state.range(0)));
  if (const char* fault = reopened.fault()) {
    state.SkipWithError(fault);
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    vorn::TSketchPage* page = reopened.reopen();
    HDC dc = GetDC(reopened.window());
    repaintOnce(*page, dc);
    ReleaseDC(reopened.window(), dc);
    reopened.save();
    state.ResumeTiming();
    reopened.close();
  }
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
BENCHMARK(FirstRepaintAfterOpening)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(ClosePaintedPage)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Complexity()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RepaintInTurns)
    ->ArgsProduct({{250, 2500}, {0, 1}})
    ->ArgNames({"areas", "first"})
    ->Unit(benchmark::kMillisecond);

const vorn::bench::RatioRegistration ratios([] {
  std::vector<vorn::bench::RatioPair> pairs;
  for (const char* areas : {"/25", "/250", "/2500"})
    for (const char* repaint : {"PageRepaint", "PageRepaintFirstDrawing"})
      pairs.push_back({repaint + std::string(areas), "QPainterPageRepaint" + std::string(areas)});
  return pairs;
}());

}  // namespace
