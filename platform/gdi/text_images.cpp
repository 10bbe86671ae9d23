#include "platform/gdi/text_images.h"

#include <QVarLengthArray>

#include <algorithm>
#include <climits>

namespace gdi {
namespace {

constexpr std::size_t kBytesKept = std::size_t(16) << 20;

QRgb* row(QImage& pixels, int y) { return reinterpret_cast<QRgb*>(pixels.scanLine(y)); }

}  // namespace

TextImage::TextImage(const std::vector<PixelRun>& runs, const QRegion& clip) {
  // A window's clip may hold many rectangles; few of them meet one line of text, and only
  // those are gone through. Each is kept as the rows and the pixels of a row it holds.
  struct Part {
    int top, bottom, from, to;
  };
  QVarLengthArray<Part, 4> parts;
  const auto add = [&parts](const QRect& part) {
    parts.push_back({part.top(), part.bottom(), part.left(), part.right() + 1});
  };
  if (clip.rectCount() == 1) {
    add(clip.boundingRect());
  } else {
    const QRect reach = this->reach(runs);
    for (const QRect& part : clip)
      if (part.intersects(reach)) add(part);
  }
  runs_.reserve(runs.size());
  for (const Part& part : parts)
    for (const PixelRun& run : runs) {
      if (run.row < part.top || run.row > part.bottom) continue;
      const int from = std::max(run.from, part.from), to = std::min(run.to, part.to);
      if (from < to) runs_.push_back({run.row, from, to});
    }
}

QRect TextImage::reach(const std::vector<PixelRun>& runs) {
  // Empty runs reach no pixel.
  int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
  for (const PixelRun& run : runs) {
    if (run.from >= run.to) continue;
    left = std::min(left, run.from);
    right = std::max(right, run.to);
    top = std::min(top, run.row);
    bottom = std::max(bottom, run.row);
  }
  return left > right ? QRect() : QRect(QPoint(left, top), QPoint(right - 1, bottom));
}

TextImage TextImage::capture(QImage& pixels, const QRect& box, QRgb pixel,
                             const std::function<void()>& draw) {
  const QRect reach = box & pixels.rect();
  if (reach.isEmpty()) {
    draw();
    return {};
  }
  // Under the box, a colour the drawing does not set, so that a pixel of its colour
  // afterwards is one it set; what was there is put back after.
  const QImage before = pixels.copy(reach);
  const QRgb unset = pixel ^ 0x00ffffffu;
  for (int y = reach.top(); y <= reach.bottom(); ++y)
    std::fill_n(row(pixels, y) + reach.left(), reach.width(), unset);
  draw();
  TextImage image;
  for (int y = reach.top(); y <= reach.bottom(); ++y) {
    QRgb* line = row(pixels, y) + reach.left();
    const QRgb* old = reinterpret_cast<const QRgb*>(before.constScanLine(y - reach.top()));
    int from = -1;
    for (int x = 0; x <= reach.width(); ++x) {
      const bool set = x < reach.width() && line[x] == pixel;
      if (set && from < 0) from = x;
      if (!set && from >= 0) {
        image.runs_.push_back({y, reach.left() + from, reach.left() + x});
        from = -1;
      }
    }
    std::copy_n(old, reach.width(), line);
  }
  image.paint(pixels, pixel);
  return image;
}

void TextImage::paint(QImage& pixels, QRgb pixel) const {
  uchar* bits = pixels.bits();
  const qsizetype stride = pixels.bytesPerLine();
  for (const PixelRun& run : runs_) {
    QRgb* line = reinterpret_cast<QRgb*>(bits + run.row * stride);
    std::fill(line + run.from, line + run.to, pixel);
  }
}

RecentlyUsed<TextImage>& textImages() {
  static RecentlyUsed<TextImage> images(kBytesKept);
  return images;
}

}  // namespace gdi
