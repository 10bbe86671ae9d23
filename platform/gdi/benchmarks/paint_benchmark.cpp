// Fills, block transfers, filled figures and text drawn through the layer on a memory
// device context against the same work done by QPainter on a QImage: each shape set is
// drawn by both, so their times compare. The blits of both are checked against the source's
// pixels before they are timed, and are also timed in turns within each round.

#include "platform/gdi/gdi.h"
#include "platform/gdi/text_images.h"
#include "support/benchmark_ratios.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 1000;
constexpr int kShapes = 1000;
constexpr int kLabels = 1000;
constexpr int kFontHeight = 13;
constexpr COLORREF kFillColor = RGB(40, 120, 200);

// Each set of shapes has its own generator, so that it is the same whatever runs first.
int between(std::mt19937& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

std::vector<QRect> makeRects(unsigned seed) {
  std::mt19937 random(seed);
  std::vector<QRect> rects;
  for (int i = 0; i < kShapes; ++i) {
    const int width = between(random, 1, 100), height = between(random, 1, 100);
    rects.emplace_back(between(random, 0, kSize - width), between(random, 0, kSize - height), width,
                       height);
  }
  return rects;
}

const std::vector<QRect>& rects() {
  static const std::vector<QRect> made = makeRects(1);
  return made;
}

// Blits copy from these source rectangles to `rects()`; stretched ones change size.
const std::vector<QRect>& sourceRects() {
  static const std::vector<QRect> made = makeRects(2);
  return made;
}

// Outlines of 3 to 12 corners around a centre, at any angle and radius up to 50.
const std::vector<QPolygon>& polygons() {
  static const std::vector<QPolygon> made = [] {
    std::mt19937 random(3);
    std::vector<QPolygon> shapes;
    for (int i = 0; i < kShapes; ++i) {
      const QPoint centre(between(random, 50, kSize - 50), between(random, 50, kSize - 50));
      QPolygon shape;
      for (int corner = between(random, 3, 12); corner > 0; --corner)
        shape << centre + QPoint(between(random, -50, 50), between(random, -50, 50));
      shapes.push_back(shape);
    }
    return shapes;
  }();
  return made;
}

// Short room labels and measurements, as a sketch shows them.
const std::vector<std::pair<QPoint, std::string>>& labels() {
  static const std::vector<std::pair<QPoint, std::string>> made = [] {
    const char* rooms[] = {"Living", "Kitchen", "Bed 2", "Bath", "Garage", "Porch", "Den"};
    std::mt19937 random(4);
    std::vector<std::pair<QPoint, std::string>> texts;
    for (int i = 0; i < kLabels; ++i) {
      std::string text = rooms[between(random, 0, 6)];
      if (between(random, 0, 1)) {
        const int width = between(random, 8, 40), depth = between(random, 8, 40);
        text = std::to_string(width) + "' x " + std::to_string(depth) + "'";
      }
      const int x = between(random, 0, kSize - 80), y = between(random, kFontHeight, kSize);
      texts.emplace_back(QPoint(x, y), text);
    }
    return texts;
  }();
  return made;
}

QImage sourceImage() {
  QImage image(kSize, kSize, QImage::Format_RGB32);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF));
  return image;
}

// A memory device context with a bitmap of the benchmark's size selected.
class Surface {
 public:
  Surface() : dc_(CreateCompatibleDC(nullptr)), bitmap_(CreateCompatibleBitmap(dc_, kSize, kSize)) {
    previous_ = SelectObject(dc_, bitmap_);
  }
  ~Surface() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

// The surface's pixels as bits, bottom row first.
std::vector<std::uint32_t> surfaceBits(const Surface& surface) {
  BITMAPINFO request{};
  request.bmiHeader.biSize = sizeof request.bmiHeader;
  request.bmiHeader.biWidth = kSize;
  request.bmiHeader.biHeight = kSize;
  request.bmiHeader.biPlanes = 1;
  request.bmiHeader.biBitCount = 32;
  std::vector<std::uint32_t> bits(std::size_t(kSize) * kSize);
  GetDIBits(surface.dc(), surface.bitmap(), 0, kSize, bits.data(), &request, DIB_RGB_COLORS);
  return bits;
}

// A surface showing `sourceImage()`, for the blits to copy from.
class SourceSurface : public Surface {
 public:
  SourceSurface() {
    const QImage image = sourceImage();
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const QRgb pixel = image.pixel(x, y);
        SetPixel(dc(), x, y, RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)));
      }
  }
};

// Times `draw` on a white surface, as QPainter's image, with a solid brush selected, the
// copy mix and the default pen.
template <class Draw>
void throughLayer(benchmark::State& state, Draw draw, int items = kShapes) {
  Surface surface;
  PatBlt(surface.dc(), 0, 0, kSize, kSize, WHITENESS);
  HBRUSH brush = CreateSolidBrush(kFillColor);
  HGDIOBJ previous = SelectObject(surface.dc(), brush);
  SetROP2(surface.dc(), R2_COPYPEN);
  for (auto _ : state) draw(surface.dc(), brush);
  SelectObject(surface.dc(), previous);
  DeleteObject(brush);
  state.SetItemsProcessed(state.iterations() * items);
}

template <class Draw>
void withQPainter(benchmark::State& state, Draw draw, int items = kShapes) {
  QImage image(kSize, kSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QColor color(qRgb(GetRValue(kFillColor), GetGValue(kFillColor), GetBValue(kFillColor)));
  for (auto _ : state) {
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(color);
    draw(painter, color);
  }
  state.SetItemsProcessed(state.iterations() * items);
}

void LayerFillRect(benchmark::State& state) {
  throughLayer(state, [](HDC dc, HBRUSH brush) {
    for (const QRect& r : rects()) {
      const RECT box{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
      FillRect(dc, &box, brush);
    }
  });
}

void LayerPatBlt(benchmark::State& state) {
  throughLayer(state, [](HDC dc, HBRUSH) {
    for (const QRect& r : rects()) PatBlt(dc, r.x(), r.y(), r.width(), r.height(), PATCOPY);
  });
}

void QPainterFillRect(benchmark::State& state) {
  withQPainter(state, [](QPainter& painter, const QColor& color) {
    for (const QRect& r : rects()) painter.fillRect(r, color);
  });
}

// The source rectangle each blit copies from: each of `sourceRects()` at its place's size
// for the unscaled copy, at its own size, stretched, otherwise.
QRect blitSource(std::size_t i, bool stretch) {
  const QRect& from = sourceRects()[i];
  return stretch ? from : QRect(from.topLeft(), rects()[i].size());
}

void layerBlits(HDC dc, HDC source, bool stretch) {
  for (std::size_t i = 0; i < rects().size(); ++i) {
    const QRect &to = rects()[i], from = blitSource(i, stretch);
    if (stretch)
      StretchBlt(dc, to.x(), to.y(), to.width(), to.height(), source, from.x(), from.y(),
                 from.width(), from.height(), SRCCOPY);
    else
      BitBlt(dc, to.x(), to.y(), to.width(), to.height(), source, from.x(), from.y(), SRCCOPY);
  }
}

void painterBlits(QPainter& painter, const QImage& source, bool stretch) {
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  for (std::size_t i = 0; i < rects().size(); ++i)
    painter.drawImage(rects()[i], source, blitSource(i, stretch));
}

// The blits on white as the layer makes them: each pixel shows the first source pixel of
// the span it stands for; one whose source pixel lies off the source stays white.
QImage expectedBlits(bool stretch) {
  const QImage source = sourceImage();
  QImage picture(kSize, kSize, QImage::Format_RGB32);
  picture.fill(Qt::white);
  for (std::size_t i = 0; i < rects().size(); ++i) {
    const QRect &to = rects()[i], from = blitSource(i, stretch);
    for (int y = 0; y < to.height(); ++y)
      for (int x = 0; x < to.width(); ++x) {
        const QPoint at(from.x() + x * from.width() / to.width(),
                        from.y() + y * from.height() / to.height());
        if (source.rect().contains(at))
          picture.setPixel(to.topLeft() + QPoint(x, y), source.pixel(at));
      }
  }
  return picture;
}

// Whether the bits, bottom row first, show the picture.
bool shows(const std::vector<std::uint32_t>& bits, const QImage& picture) {
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      if ((bits[std::size_t(kSize - 1 - y) * kSize + std::size_t(x)] ^ picture.pixel(x, y)) &
          0xFFFFFF)
        return false;
  return true;
}

// Whether the peer's picture shows the expected one: pixel for pixel where the copy keeps
// its size; where it stretches, QPainter takes the source pixel under each pixel's
// middle, so only the pixels covered must agree (the source holds no white).
bool peerShows(const QImage& peer, const QImage& expected, bool stretch) {
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const QRgb a = peer.pixel(x, y), b = expected.pixel(x, y), white = qRgb(255, 255, 255);
      if (stretch ? (a == white) != (b == white) : a != b) return false;
    }
  return true;
}

void blitThroughLayer(benchmark::State& state, bool stretch) {
  SourceSurface source;
  {
    Surface once;
    PatBlt(once.dc(), 0, 0, kSize, kSize, WHITENESS);
    layerBlits(once.dc(), source.dc(), stretch);
    if (!shows(surfaceBits(once), expectedBlits(stretch)))
      state.SkipWithError("the blits do not show the source's pixels");
  }
  throughLayer(state, [&](HDC dc, HBRUSH) { layerBlits(dc, source.dc(), stretch); });
}

void blitWithQPainter(benchmark::State& state, bool stretch) {
  const QImage source = sourceImage();
  QImage once(kSize, kSize, QImage::Format_RGB32);
  once.fill(Qt::white);
  {
    QPainter painter(&once);
    painterBlits(painter, source, stretch);
  }
  if (!peerShows(once, expectedBlits(stretch), stretch))
    state.SkipWithError("the peer's blits do not show the source's pixels");
  withQPainter(state,
               [&](QPainter& painter, const QColor&) { painterBlits(painter, source, stretch); });
}

void LayerBitBlt(benchmark::State& state) { blitThroughLayer(state, false); }
void QPainterBitBlt(benchmark::State& state) { blitWithQPainter(state, false); }
void LayerStretchBlt(benchmark::State& state) { blitThroughLayer(state, true); }
void QPainterStretchBlt(benchmark::State& state) { blitWithQPainter(state, true); }

// The layer's blits and QPainter's in turns within each round, so that a change in the
// machine's load weighs on both alike; the argument is 1 for stretched copies.
void BlitsInTurns(benchmark::State& state) {
  const bool stretch = state.range(0) != 0;
  SourceSurface source;
  Surface surface;
  PatBlt(surface.dc(), 0, 0, kSize, kSize, WHITENESS);
  const QImage sourcePicture = sourceImage();
  QImage image(kSize, kSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  double project = 0, peer = 0;
  for (auto _ : state) {
    const double start = vorn::bench::threadSeconds();
    layerBlits(surface.dc(), source.dc(), stretch);
    const double copied = vorn::bench::threadSeconds();
    QPainter painter(&image);
    painterBlits(painter, sourcePicture, stretch);
    painter.end();
    project += copied - start;
    peer += vorn::bench::threadSeconds() - copied;
  }
  if (!shows(surfaceBits(surface), expectedBlits(stretch)) ||
      !peerShows(image, expectedBlits(stretch), stretch))
    state.SkipWithError("the blits do not show the source's pixels");
  state.counters["x QPainter"] = peer > 0 ? project / peer : 0;
}

void LayerPolygon(benchmark::State& state) {
  throughLayer(state, [](HDC dc, HBRUSH) {
    for (const QPolygon& shape : polygons()) {
      std::vector<POINT> points;
      for (const QPoint& p : shape) points.push_back({p.x(), p.y()});
      Polygon(dc, points.data(), int(points.size()));
    }
  });
}

void QPainterPolygon(benchmark::State& state) {
  withQPainter(state, [](QPainter& painter, const QColor&) {
    for (const QPolygon& shape : polygons()) painter.drawPolygon(shape, Qt::OddEvenFill);
  });
}

void LayerEllipse(benchmark::State& state) {
  throughLayer(state, [](HDC dc, HBRUSH) {
    for (const QRect& r : rects()) Ellipse(dc, r.left(), r.top(), r.right() + 1, r.bottom() + 1);
  });
}

void QPainterEllipse(benchmark::State& state) {
  withQPainter(state, [](QPainter& painter, const QColor&) {
    for (const QRect& r : rects()) painter.drawEllipse(r);
  });
}

HFONT labelFont() {
  LOGFONTA description{};
  description.lfHeight = -kFontHeight;
  description.lfWeight = FW_NORMAL;
  std::strcpy(description.lfFaceName, "Arial");
  return CreateFontIndirectA(&description);
}

void drawLabels(HDC dc, HFONT font) {
  HGDIOBJ previous = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  for (const auto& [at, text] : labels())
    TextOutA(dc, at.x(), at.y(), text.data(), int(text.size()));
  SelectObject(dc, previous);
}

// The labels drawn on a white surface, as bits.
std::vector<std::uint32_t> labelPixels(HFONT font) {
  Surface surface;
  PatBlt(surface.dc(), 0, 0, kSize, kSize, WHITENESS);
  drawLabels(surface.dc(), font);
  return surfaceBits(surface);
}

// `first` each round draws texts the text pixel store has not seen, as after a scroll or
// a zoom: the store is emptied and the surface erased before it. The labels must come
// out alike either way, and set pixels.
void textOutThroughLayer(benchmark::State& state, bool first) {
  HFONT font = labelFont();
  gdi::textImages().clear();
  const std::vector<std::uint32_t> fresh = labelPixels(font), kept = labelPixels(font);
  if (fresh != kept || std::ranges::count(fresh, 0xffffffu) == std::ssize(fresh))
    state.SkipWithError("the labels drawn from the store differ from those drawn first");
  throughLayer(
      state,
      [&](HDC dc, HBRUSH) {
        if (first) {
          state.PauseTiming();
          gdi::textImages().clear();
          PatBlt(dc, 0, 0, kSize, kSize, WHITENESS);
          state.ResumeTiming();
        }
        drawLabels(dc, font);
      },
      kLabels);
  DeleteObject(font);
}

void LayerTextOut(benchmark::State& state) { textOutThroughLayer(state, false); }
void LayerTextOutFirstDrawing(benchmark::State& state) { textOutThroughLayer(state, true); }

void QPainterDrawText(benchmark::State& state) {
  QFont font("Liberation Sans");
  font.setPixelSize(kFontHeight);
  font.setStyleStrategy(QFont::NoAntialias);
  withQPainter(
      state,
      [&](QPainter& painter, const QColor&) {
        painter.setFont(font);
        for (const auto& [at, text] : labels()) painter.drawText(at, QString::fromStdString(text));
      },
      kLabels);
}

BENCHMARK(LayerFillRect)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerPatBlt)->Unit(benchmark::kMillisecond);
BENCHMARK(QPainterFillRect)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerBitBlt)->Unit(benchmark::kMillisecond);
BENCHMARK(QPainterBitBlt)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerStretchBlt)->Unit(benchmark::kMillisecond);
BENCHMARK(QPainterStretchBlt)->Unit(benchmark::kMillisecond);
BENCHMARK(BlitsInTurns)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerPolygon)->Unit(benchmark::kMillisecond);
BENCHMARK(QPainterPolygon)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerEllipse)->Unit(benchmark::kMillisecond);
BENCHMARK(QPainterEllipse)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerTextOut)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerTextOutFirstDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(QPainterDrawText)->Unit(benchmark::kMillisecond);

}  // namespace

// Fonts need a QGuiApplication; the offscreen platform needs no display.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  return vorn::bench::runWithRatios(argc, argv,
                                    {{"LayerFillRect", "QPainterFillRect"},
                                     {"LayerBitBlt", "QPainterBitBlt"},
                                     {"LayerStretchBlt", "QPainterStretchBlt"},
                                     {"LayerPolygon", "QPainterPolygon"},
                                     {"LayerEllipse", "QPainterEllipse"},
                                     {"LayerTextOut", "QPainterDrawText"},
                                     {"LayerTextOutFirstDrawing", "QPainterDrawText"}});
}
