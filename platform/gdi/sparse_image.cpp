#include "platform/gdi/sparse_image.h"

#include "platform/gdi/api_guard.h"
#include "platform/gdi/blits.h"
#include "platform/gdi/coordinates.h"
#include "platform/gdi/raster_device.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace gdi {
namespace {

bool inked(QRgb pixel) { return (pixel & 0x00ffffffu) != 0; }

}  // namespace

SparseImage::SparseImage(const QImage& image) : size_(image.size()) {
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  const int width = pixels.width(), height = pixels.height();
  const uchar* bits = pixels.constBits();
  const qsizetype stride = pixels.bytesPerLine();
  const auto line = [&](int y) { return reinterpret_cast<const QRgb*>(bits + y * stride); };
  // One pass over the image finds the runs and takes their pixels, into room kept from
  // image to image, and each is then kept in one piece: a label's picture is made on its
  // first repaint, which makes hundreds of them.
  thread_local std::vector<PixelRun> runRoom;
  thread_local std::vector<QRgb> pixelRoom;
  // A row holds at most one run for each two of its pixels.
  const std::size_t rows = std::size_t(height), across = std::size_t(width);
  runRoom.resize(std::max(runRoom.size(), rows * ((across + 1) / 2)));
  pixelRoom.resize(std::max(pixelRoom.size(), rows * across));
  PixelRun* const firstRun = runRoom.data();
  QRgb* const firstPixel = pixelRoom.data();
  PixelRun* nextRun = firstRun;
  QRgb* nextPixel = firstPixel;
  for (int y = 0; y < height; ++y) {
    const QRgb* row = line(y);
    for (int x = 0;;) {
      // Mostly black: four pixels at a time.
      while (x + 4 <= width && !inked(row[x] | row[x + 1] | row[x + 2] | row[x + 3])) x += 4;
      while (x < width && !inked(row[x])) ++x;
      if (x >= width) break;
      const int from = x;
      do *nextPixel++ = row[x];
      while (++x < width && inked(row[x]));
      *nextRun++ = {y, from, x};
    }
  }
  runs_.assign(firstRun, nextRun);
  pixels_.assign(firstPixel, nextPixel);
}

QImage SparseImage::dense() const {
  QImage image(size_, QImage::Format_RGB32);
  image.fill(qRgb(0, 0, 0));
  const QRgb* pixel = pixels_.data();
  for (const PixelRun& run : runs_) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(run.row));
    for (int x = run.from; x < run.to; ++x) line[x] = *pixel++;
  }
  return image;
}

BOOL InvertSparseImage(HDC dc, int x, int y, int width, int height, const SparseImage& image) {
  return withDC(dc, FALSE, [&](DeviceContext& context) {
    DcState& state = context.state();
    // The rectangles as StretchBlt makes them, from a source context that maps one to one.
    BlitRect dest{x, y, width, height};
    BlitRect source{0, 0, farEdge(0, width), farEdge(0, height)};
    const bool turnsRound = (state.mapping.scaleX() * width < 0) != (source.width < 0) ||
                            (state.mapping.scaleY() * height < 0) != (source.height < 0);
    dest.fromCorner = source.fromCorner = turnsRound;
    auto* raster = dynamic_cast<RasterDevice*>(&context.device());
    if (!raster || !raster->invertSparse(state, dest, image))
      context.device().stretchImage(state, dest, image.dense(), source, SRCINVERT);
    return TRUE;
  });
}

}  // namespace gdi
