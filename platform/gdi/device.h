#pragma once
// What a device context draws on. The context keeps the state; a device turns calls in
// logical coordinates into output. The raster device paints pixels; other devices
// (printers, metafiles) implement the same calls.

#include "platform/gdi/dc_state.h"

#include <QImage>
#include <QRect>

#include <span>
#include <string_view>

namespace gdi {

struct DeviceCaps {
  int technology;
  int dpiX;
  int dpiY;
  int widthPixels;
  int heightPixels;
  int widthMillimetres;
  int heightMillimetres;
};

// A rectangle by corner and signed size; a negative size runs from the corner backwards
// and mirrors, as in StretchBlt.
struct BlitRect {
  int x;
  int y;
  int width;
  int height;
};

enum class ArcKind { Arc, Chord, Pie };

class Device {
 public:
  virtual ~Device() = default;

  virtual const DeviceCaps& caps() const = 0;

  // An open figure in the pen; the styled-pen pattern goes on from state.stylePhase.
  virtual void polyline(DcState& state, std::span<const POINT> points) = 0;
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
