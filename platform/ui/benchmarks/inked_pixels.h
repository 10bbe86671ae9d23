#pragma once
// For benchmarks that check a picture before they time its drawing.

#include <QImage>

namespace vorn::bench {

// The pixels of the image that are not white.
inline int inkedPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ++count;
  return count;
}

}  // namespace vorn::bench
