#pragma once
// An image kept as its pixels other than black, in runs along its rows: all that a blit of
// the image by exclusive or changes, since black leaves every pixel as it was. A label
// laid over the page by inverting is mostly black around its strokes.

#include "platform/gdi/text_images.h"
#include "platform/win/types.h"

#include <QImage>
#include <QSize>

#include <cstddef>
#include <span>
#include <vector>

namespace gdi {

class SparseImage {
 public:
  SparseImage() = default;
  explicit SparseImage(const QImage& image);

  QSize size() const { return size_; }
  // In rising rows, and along each row from left to right.
  std::span<const PixelRun> runs() const { return runs_; }
  // The pixels of the runs, one run after the other.
  std::span<const QRgb> pixels() const { return pixels_; }
  // The image again, black where it keeps no pixel.
  QImage dense() const;

 private:
  QSize size_;
  std::vector<PixelRun> runs_;
  std::vector<QRgb> pixels_;
};

// As BitBlt(dc, x, y, width, height, source, 0, 0, SRCINVERT) from a memory device
// context that holds the image and maps its pixels one to one.
BOOL InvertSparseImage(HDC dc, int x, int y, int width, int height, const SparseImage& image);

}  // namespace gdi
