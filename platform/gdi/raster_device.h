#pragma once
// The raster device: draws into the true-colour pixels of a window surface or of the
// bitmap selected into a memory context, pixel for pixel as GDI does (no antialiasing
// but of text at the sizes its font asks to smooth and of turned text, every ROP2 and
// ROP3 code, styled pens and hatches with the background mode).

#include "platform/gdi/device.h"
#include "platform/gdi/polygon_spans.h"
#include "platform/gdi/rop.h"

#include <QPainterPath>
#include <QPolygon>

#include <optional>
#include <vector>

namespace gdi {

class SparseImage;

class RasterDevice final : public Device {
 public:
  // With a surface it draws there (a window); without, on the context's bitmap.
  RasterDevice(const DeviceCaps& caps, std::shared_ptr<RasterSurface> surface,
               std::optional<QRegion> systemClip);

  const DeviceCaps& caps() const override { return caps_; }
  void polyline(DcState& state, std::span<const POINT> points) override;
  void lineTo(DcState& state, POINT to) override;
  bool lineSegments(DcState& state, std::span<const POINT> ends, const bool* moves,
                    COLORREF pointColor) override;
  void polyPolygon(DcState& state, std::span<const POINT> points,
                   std::span<const int> counts) override;
  void rectangle(DcState& state, const RECT& box) override;
  void ellipse(DcState& state, const RECT& box) override;
  void arc(DcState& state, ArcKind kind, const RECT& box, POINT start, POINT end) override;
  void patBlt(DcState& state, const RECT& rect, DWORD rop, const Brush& brush) override;
  void stretchImage(DcState& state, const BlitRect& dest, const QImage& source,
                    const BlitRect& sourceRect, DWORD rop) override;
  // The image's runs inverted onto the destination as stretchImage inverts the whole
  // image by SRCINVERT from a source rectangle at its top left corner as large as the
  // destination's; false, with nothing drawn, where the copy is not pixel for pixel or the
  // surface keeps other than opaque pixels, which stretchImage then takes.
  bool invertSparse(DcState& state, const BlitRect& dest, const SparseImage& image);
  COLORREF setPixel(DcState& state, POINT point, COLORREF color) override;
  bool textOut(DcState& state, POINT origin, UINT options, const RECT* rect, std::string_view text,
               const int* advances) override;
  const QImage* pixels(const DcState& state) const override;
  bool reaches(const DcState& state, const RECT& rect) override;

  const std::shared_ptr<RasterSurface>& surface(const DcState& state) const;

 private:
  RasterSurface& target(const DcState& state) const { return *surface(state); }
  // Where drawing may reach, in device pixels: the surface, the system clip (a paint's
  // update region) and the context's clip region.
  const QRegion& clip(const DcState& state);

  // The points in device pixels, written over `device`, which keeps its room.
  void toDevice(const DcState& state, std::span<const POINT> points, QPolygon& device) const;
  QRect toDevice(const DcState& state, const RECT& rect) const;

  // Outlines with the pen: thin pens pixel by pixel (each segment without its last
  // pixel, the style pattern running on), wide pens as a filled stroke.
  void outline(DcState& state, const QPolygon& points);
  // A thin pen along the points joined one to the next, the style pattern running on.
  void strokeThin(DcState& state, const QPolygon& points);
  // A thin pen along each pair of ends that is no move, mapped to the device, the style
  // pattern starting afresh at each; a pair on one pixel sets it to the point colour
  // instead. A pixel that the pair before set to what this one sets it to is left as it is.
  void strokePairs(DcState& state, std::span<const POINT> ends, const bool* moves,
                   COLORREF pointColor);
  void strokeWide(DcState& state, const QPolygon& points, int width);
  // Fills the pixels of the spans, in rising rows, with the brush through the ROP2 mix.
  void fill(DcState& state, std::span<const PixelSpan> spans);
  // A closed figure given as a path through pixel positions: filled, then outlined.
  void figure(DcState& state, const QPainterPath& path);
  // The same for the closed outlines a path of straight sides gives, without the path.
  void figure(DcState& state, const QList<QPolygonF>& outlines, Qt::FillRule rule);
  // The same for outlines through whole pixels.
  void figure(DcState& state, std::span<const QPolygon> outlines, Qt::FillRule rule);

  DeviceCaps caps_;
  std::shared_ptr<RasterSurface> surface_;
  std::optional<QRegion> systemClip_;
  // The outlines of the last polygons filled, whose room the next ones take over: a
  // repaint fills thousands of figures, each a few corners.
  std::vector<QPolygon> outlines_;

  struct ClipCache {
    std::shared_ptr<const QRegion> source;
    QSize size{-1, -1};
    QRegion region;
  } clipCache_;
  // The two device points of the latest LineTo, kept so that a curve drawn chord by
  // chord makes no polygon for each, and the points of the latest polyline.
  QPolygon line_{2};
  QPolygon polyline_;
};

}  // namespace gdi
