#pragma once
// The pixels a line of text sets, kept so that drawing the same line again at the same
// place copies them instead of laying out and filling its glyphs. Screen drawing renders
// each text afresh into throwaway bitmaps on every repaint; the line, its font, its
// place and its clip come back the same, so the pixels do too.

#include "platform/gdi/recently_used.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QRgb>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace gdi {

// The pixels [from, to) of a row.
struct PixelRun {
  std::int32_t row, from, to;
};

// The pixels on the device that a text set, as runs along rows.
class TextImage {
 public:
  TextImage() = default;
  // The pixels of `runs` inside `clip`.
  TextImage(const std::vector<PixelRun>& runs, const QRegion& clip);

  // Runs `draw`, which sets pixels of `pixels` (32-bit RGB) inside `box` alone to `pixel`,
  // and keeps which ones it set. The surface ends as `draw` leaves it.
  static TextImage capture(QImage& pixels, const QRect& box, QRgb pixel,
                           const std::function<void()>& draw);

  void paint(QImage& pixels, QRgb pixel) const;
  std::size_t bytes() const { return runs_.size() * sizeof(PixelRun); }

 private:
  // The box that the pixels of `runs` fill; empty without any.
  static QRect reach(const std::vector<PixelRun>& runs);

  std::vector<PixelRun> runs_;
};

// The one store that raster text draws through.
RecentlyUsed<TextImage>& textImages();

}  // namespace gdi
