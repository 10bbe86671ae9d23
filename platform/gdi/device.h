#pragma once
// What a device context draws on. The context keeps the state; a device turns calls in
// logical coordinates into output. The raster device paints pixels; other devices
// (printers, metafiles) implement the same calls.

#include "platform/gdi/coordinates.h"
#include "platform/gdi/dc_state.h"

#include <QImage>
#include <QRect>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

namespace gdi {

// The printable area in pixels and millimetres; printers also report the paper (physical
// size) and where the printable area lies on it, in pixels. Other devices report 0 there.
struct DeviceCaps {
  int technology;
  int dpiX;
  int dpiY;
  int widthPixels;
  int heightPixels;
  int widthMillimetres;
  int heightMillimetres;
  int physicalWidth = 0;
  int physicalHeight = 0;
  int physicalOffsetX = 0;
  int physicalOffsetY = 0;
};

// A rectangle by corner and signed size. A negative size runs back from the corner and
// mirrors; it covers the pixels before the corner, or the corner's pixel and those before
// it when `fromCorner` is set, as StretchBlt's rectangles where the copy turns round.
struct BlitRect {
  int x;
  int y;
  int width;
  int height;
  bool fromCorner = false;
};

// The first pixel a rectangle covers along an axis, given its corner and size there.
constexpr int firstCovered(int corner, int size, bool fromCorner) {
  if (size >= 0) return corner;
  return toCoordinate(std::int64_t(corner) + size + (fromCorner ? 1 : 0));
}

// The pixels of an image that a blit's source rectangle covers, turned round where the
// rectangle runs backwards, so that devices which keep images (metafiles, printers) can
// place them running forwards. Pixels outside the image come out black.
inline QImage sourceArea(const QImage& image, const BlitRect& rect) {
  return image
      .copy(firstCovered(rect.x, rect.width, rect.fromCorner),
            firstCovered(rect.y, rect.height, rect.fromCorner), std::abs(rect.width),
            std::abs(rect.height))
      .mirrored(rect.width < 0, rect.height < 0);
}

enum class ArcKind { Arc, Chord, Pie };

// The calls that change a context's state without drawing; the comments name their
// arguments in order.
enum class StateCall {
  SetMapMode,         // mode
  SetWindowOrg,       // x, y
  SetWindowExt,       // x, y
  SetViewportOrg,     // x, y
  SetViewportExt,     // x, y
  SetBkMode,          // mode
  SetBkColor,         // colour
  SetTextColor,       // colour
  SetTextAlign,       // alignment
  SetROP2,            // mode
  SetPolyFillMode,    // mode
  SetStretchBltMode,  // mode
  MoveTo,             // x, y
  SaveDC,             //
  RestoreDC,          // saved state, as the call named it
  IntersectClipRect,  // left, top, right, bottom
};

class Device {
 public:
  virtual ~Device() = default;

  virtual const DeviceCaps& caps() const = 0;

  // Devices that keep calls rather than draw them (metafiles) hear of every change of the
  // state once the context has taken it, and of every pen, brush and font selected;
  // the others draw from the state alone.
  virtual void stateChanged(StateCall, std::initializer_list<int>) {}
  virtual void objectSelected(const std::shared_ptr<Object>&) {}
  // A clip region selected, in device pixels (null: clipping ends); `kind` is the kind of
  // the region the context now clips to, and the answer is what SelectClipRgn gives.
  virtual int clipSelected(const QRegion*, int kind) { return kind; }
  // Whether drawing may set a pixel of the rectangle (logical units); devices that keep
  // calls rather than draw them take every rectangle.
  virtual bool reaches(const DcState&, const RECT&) { return true; }

  // An open figure in the pen; the styled-pen pattern goes on from state.stylePhase.
  virtual void polyline(DcState& state, std::span<const POINT> points) = 0;
  // A line from the current position, which the context moves afterwards.
  virtual void lineTo(DcState& state, POINT to) {
    const POINT line[] = {state.position, to};
    polyline(state, line);
  }
  // Each pair of points in turn: a line from the first to the second, as a move to the
  // first and a line from it draw, or for two equal points that pixel set to the point
  // colour, passing over the pairs that `moves` marks; false, with nothing drawn, where
  // the device leaves that to those calls.
  virtual bool lineSegments(DcState&, std::span<const POINT>, const bool* /*moves*/, COLORREF) {
    return false;
  }
  // Closed figures: filled with the brush under the fill mode, then outlined.
  virtual void polyPolygon(DcState& state, std::span<const POINT> points,
                           std::span<const int> counts) = 0;
  virtual void rectangle(DcState& state, const RECT& box) = 0;
  virtual void ellipse(DcState& state, const RECT& box) = 0;
  virtual void arc(DcState& state, ArcKind kind, const RECT& box, POINT start, POINT end) = 0;

  virtual void patBlt(DcState& state, const RECT& rect, DWORD rop, const Brush& brush) = 0;
  virtual void stretchImage(DcState& state, const BlitRect& dest, const QImage& source,
                            const BlitRect& sourceRect, DWORD rop) = 0;
  virtual COLORREF setPixel(DcState& state, POINT point, COLORREF color) = 0;

  // False when the font cannot be rendered.
  virtual bool textOut(DcState& state, POINT origin, UINT options, const RECT* rect,
                       std::string_view text, const int* advances) = 0;

  // The device's pixels as a source for blits; null for a device without pixels.
  virtual const QImage* pixels(const DcState& state) const = 0;
};

}  // namespace gdi
