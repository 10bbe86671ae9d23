#include "platform/gdi/text_images.h"

#include <algorithm>

namespace gdi {
namespace {

constexpr std::size_t kBytesKept = std::size_t(16) << 20;

QRgb* row(QImage& pixels, int y) { return reinterpret_cast<QRgb*>(pixels.scanLine(y)); }

// Whether `pixel` is among the row's first `width`: most rows of a text's box hold none,
// and this loop, without an early end, runs on vector registers.
bool holds(const QRgb* line, int width, QRgb pixel) {
  int found = 0;
  for (int x = 0; x < width; ++x) found += line[x] == pixel;
  return found > 0;
}

}  // namespace

TextImage TextImage::capture(QImage& pixels, const QRect& box, QRgb pixel,
                             const std::function<void()>& draw) {
  const QRect reach = box & pixels.rect();
  if (reach.isEmpty()) {
    draw();
    return {};
  }
  const int width = reach.width();
  auto line = [&](int y) { return row(pixels, y) + reach.left(); };
  // A pixel of the text's colour after the drawing is one it set, but for those of that
  // colour already: they wear a colour the drawing does not set meanwhile, and those it
  // leaves get theirs back. Their rows are kept as they were to tell them.
  const QRgb unset = pixel ^ 0x00ffffffu;
  static thread_local std::vector<int> hiddenRows;
  static thread_local std::vector<QRgb> before;
  hiddenRows.clear();
  before.clear();
  for (int y = reach.top(); y <= reach.bottom(); ++y) {
    QRgb* const at = line(y);
    if (!holds(at, width, pixel)) continue;
    hiddenRows.push_back(y);
    before.insert(before.end(), at, at + width);
    for (int x = 0; x < width; ++x) at[x] = at[x] == pixel ? unset : at[x];
  }
  draw();
  // Runs gather in a buffer kept between captures, so that the image allocates once.
  static thread_local std::vector<Run> runs;
  runs.clear();
  for (int y = reach.top(); y <= reach.bottom(); ++y) {
    const QRgb* const at = line(y);
    if (!holds(at, width, pixel)) continue;
    for (int x = 0; x < width;) {
      if (at[x] != pixel) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < width && at[x] == pixel) ++x;
      runs.push_back({y, reach.left() + from, reach.left() + x});
    }
  }
  for (std::size_t i = 0; i < hiddenRows.size(); ++i) {
    QRgb* const at = line(hiddenRows[i]);
    const QRgb* const was = before.data() + i * width;
    for (int x = 0; x < width; ++x) at[x] = at[x] == unset && was[x] == pixel ? pixel : at[x];
  }
  TextImage image;
  image.runs_.assign(runs.begin(), runs.end());
  return image;
}

void TextImage::paint(QImage& pixels, QRgb pixel) const {
  uchar* bits = pixels.bits();
  const qsizetype stride = pixels.bytesPerLine();
  for (const Run& run : runs_) {
    QRgb* line = reinterpret_cast<QRgb*>(bits + run.row * stride);
    std::fill(line + run.from, line + run.to, pixel);
  }
}

RecentlyUsed<TextImage>& textImages() {
  static RecentlyUsed<TextImage> images(kBytesKept);
  return images;
}

}  // namespace gdi
