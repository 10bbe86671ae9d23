#pragma once
// Rows of a true-colour image's pixels, found without a call per row or pixel.

#include <QImage>

namespace gdi {

class PixelRows {
 public:
  explicit PixelRows(QImage& image) : bits_(image.bits()), stride_(image.bytesPerLine()) {}
  QRgb* operator[](int y) const { return reinterpret_cast<QRgb*>(bits_ + y * stride_); }

 private:
  uchar* bits_;
  qsizetype stride_;
};

}  // namespace gdi
