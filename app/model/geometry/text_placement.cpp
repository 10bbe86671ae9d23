// Placing system-font texts: origins by justification, rotated extents, and a rotated text
// rendered into a bitmap of its own.

#include "app/model/text_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "app/model/bulge_geometry.h"
#include "app/model/exceptions.h"
#include "app/model/trace.h"
#include "kernel/kvanalytic.h"
#include "platform/win/cp1252.h"

namespace vorn {
namespace {

// Passes an exception's text to the trace before raising it again.
template <typename Work>
void traced(const char* prefix, Work work) {
  try {
    work();
  } catch (const std::exception& error) {
    DebugMessage(std::string(prefix) + error.what());
    // The bare throw keeps the exception's own type, so callers can still catch by it. Where
    // traced calls nest, each level adds its own line to the trace.
    throw;
  }
}

// The extent of the text turned by the angle, or the plain extent when that fails.
POINT rotatedExtent(const SIZE& extent, double angle) {
  POINT size{};
  try {
    GetDimsOfRotatedRect(extent.cx, extent.cy, size, angle);
  } catch (const ERectOutOfRange&) {
    // The failed call has already set the size to zero, so the plain extent must be put in here.
    size = {extent.cx, extent.cy};
  }
  return size;
}

// A point far off the page converts to an end of the device range: a text placed beyond
// it stays at that end instead of wrapping round onto the page.
LONG offset(LONG value, std::int64_t by) {
  // The sum is made in 64 bits, where it cannot overflow: 2147483647 + 10 is clamped back to
  // 2147483647.
  return static_cast<LONG>(std::clamp<std::int64_t>(std::int64_t{value} + by,
                                                    std::numeric_limits<LONG>::min(),
                                                    std::numeric_limits<LONG>::max()));
}

}  // namespace

SIZE TextExtent(HDC dc, const std::string& text) {
  // The ANSI call counts bytes of the code page, so the UTF-8 text is converted first; measured as
  // it is, an accented letter would count as two characters.
  std::string bytes = win::utf8ToCp1252(text);
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, bytes.c_str(), static_cast<int>(bytes.size()), &size);
  return size;
}

void GetWindowsTextOrigin(HDC dc, const std::string& text, const POINT& point, int justification,
                          POINT& origin) {
  traced("Exception in VnwMisc.GetWindowsTextOrigin: ",
         [&] { TextOriginOfExtent(TextExtent(dc, text), point, justification, origin); });
}

// Only arithmetic on a known extent, with no device context needed. An extent of 60 by 16 at (50,
// 50) with jtBottomCenter gives (20, 66).
void TextOriginOfExtent(const SIZE& e, const POINT& point, int justification, POINT& origin) {
  LONG x = point.x;
  LONG y = point.y;
  switch (justification) {
    case jtTopLeft: origin = {x, y}; break;
    case jtTopCenter: origin = {offset(x, -e.cx / 2), y}; break;
    case jtTopRight: origin = {offset(x, -e.cx), y}; break;
    case jtMiddleLeft: origin = {x, offset(y, e.cy / 2)}; break;
    case jtMiddleCenter: origin = {offset(x, -e.cx / 2), offset(y, -e.cy / 2)}; break;
    case jtMiddleRight: origin = {offset(x, -e.cx), offset(y, e.cy / 2)}; break;
    case jtBottomLeft: origin = {x, offset(y, e.cy)}; break;
    case jtBottomCenter: origin = {offset(x, -e.cx / 2), offset(y, e.cy)}; break;
    case jtBottomRight: origin = {offset(x, -e.cx), offset(y, e.cy)}; break;
    // An unknown justification leaves the origin as the caller passed it.
    default: break;
  }
}

void CopyScreenPoint(HDC, const std::string&, const POINT& point, POINT& out) { out = point; }

// Turns the four corners about (0, 0) and measures the upright box around them.
void GetDimsOfRotatedRect(int cx, int cy, POINT& size, double angle) {
  try {
    const pnt_2d corners[] = {{0, 0},
                              {0, static_cast<double>(cy)},
                              {static_cast<double>(cx), static_cast<double>(cy)},
                              {static_cast<double>(cx), 0}};
    const pnt_2d origin{0, 0};
    pnt_2d low{2147483647, 2147483647};  // the empty box
    // Zero is a sound start for the maximum because the corner at (0, 0) stays there under every
    // turn.
    pnt_2d high{0, 0};
    for (const pnt_2d& corner : corners) {
      pnt_2d turned{};
      kv_rotatepnt2d(angle, &origin, &corner, &turned);
      low = {std::min(low.x, turned.x), std::min(low.y, turned.y)};
      high = {std::max(high.x, turned.x), std::max(high.y, turned.y)};
    }
    size = {static_cast<LONG>(std::trunc(high.x - low.x)),
            static_cast<LONG>(std::trunc(high.y - low.y))};
  } catch (const std::exception& error) {
    // The size is cleared before the error is changed to ERectOutOfRange, the type rotatedExtent
    // catches to fall back on the plain extent.
    size = {0, 0};
    throw ERectOutOfRange("Exception in VnwMisc.GetDimsOfRotatedRect (p1=" + std::to_string(cx) +
                          " p2=" + std::to_string(cy) + ": " + error.what());
  }
}

void RotateScreenPoint(const POINT& centre, const POINT& point, POINT& out, double angle) {
  traced("Exception in VnwMisc.RotateScreenPoint: ", [&] {
    pnt_2d c{static_cast<double>(centre.x), static_cast<double>(centre.y)};
    pnt_2d p{static_cast<double>(point.x), static_cast<double>(point.y)};
    pnt_2d turned{};
    kv_rotatepnt2d(angle, &c, &p, &turned);
    // Fractions are cut towards zero, not rounded: 9.9 becomes 9 and -0.5 becomes 0.
    out = {static_cast<LONG>(std::trunc(turned.x)), static_cast<LONG>(std::trunc(turned.y))};
  });
}

void GetTextRect(HDC dc, const std::string& text, const POINT& point, double angle,
                 int justification, POINT& c1, POINT& c2, POINT& c3, POINT& c4, POINT& origin) {
  traced("Exception in VnwMisc.GetTextRect: ", [&] {
    // The justified origin is the centre the box is turned about, and it is also handed back to
    // the caller.
    GetWindowsTextOrigin(dc, text, point, justification, origin);
    SIZE e = TextExtent(dc, text);
    POINT topLeft{};
    // The box itself is centred on the point whatever the justification: 60 by 16 at (50, 50)
    // starts at (20, 42).
    GetWindowsTextOrigin(dc, text, point, jtMiddleCenter, topLeft);
    const LONG right = offset(topLeft.x, e.cx);
    const LONG bottom = offset(topLeft.y, e.cy);
    // The order is top left, bottom left, bottom right, top right before the turn, and c1 to c4
    // keep it afterwards.
    const POINT corners[] = {topLeft, {topLeft.x, bottom}, {right, bottom}, {right, topLeft.y}};
    POINT* outs[] = {&c1, &c2, &c3, &c4};
    for (std::size_t i = 0; i < 4; ++i) {
      *outs[i] = corners[i];
      try {
        // Device y grows downwards, so the negated angle makes the box turn counter-clockwise on
        // the screen. A corner that fails to turn keeps its unturned place, and the others still
        // go on.
        RotateScreenPoint(origin, corners[i], *outs[i], -angle);
      } catch (const std::exception&) {
        *outs[i] = corners[i];
      }
    }
  });
}

void GetTextBitmapOrigin(HDC dc, const POINT& centre, const std::string& text, double angle,
                         POINT& size, POINT& origin) {
  traced("Exception in VnwMisc.GetTextBitmapOrigin: ",
         [&] { TextBitmapOriginOfExtent(TextExtent(dc, text), centre, angle, size, origin); });
}

void TextBitmapOriginOfExtent(const SIZE& extent, const POINT& centre, double angle, POINT& size,
                              POINT& origin) {
  size = rotatedExtent(extent, angle);
  // Takes half the turned size off the centre: 20 by 100 around (100, 100) starts at (90, 50).
  origin = {offset(centre.x, -size.x / 2), offset(centre.y, -size.y / 2)};
}

// The origin is where the text's own top left corner lands inside the turned box, which is the
// point TextOutA draws from by default.
void GetTextOriginInBitmap(HDC dc, const std::string& text, POINT& size, double angle,
                           POINT& origin) {
  traced("Exception in VnwMisc.GetTextOriginInBitmap: ", [&] {
    SIZE e = TextExtent(dc, text);
    size = rotatedExtent(e, angle);
    LONG w = size.x;
    LONG h = size.y;
    // The share of the text height that falls along one edge of the box. For an extent of 100 by
    // 20 at 45 degrees the box is 84 high and the share is 14, so the origin is (0, 70).
    auto part = [&](double degrees) {
      return static_cast<LONG>(std::trunc(std::fabs(e.cy * std::cos(DegreesToRadians(degrees)))));
    };
    // Angles are expected from 0 up to but not including 360; others, such as -90, end in the last
    // branch with (0, 0).
    if (angle == 0)
      origin = {0, 0};
    else if (angle > 0 && angle < 90)
      origin = {0, h - part(angle)};
    else if (angle == 90)
      origin = {w / 2 - e.cy / 2, h};
    else if (angle > 90 && angle < 180)
      origin = {w - part(angle - 90), h};
    else if (angle == 180)
      origin = {w, h};
    else if (angle > 180 && angle < 270)
      origin = {w, part(angle - 180)};
    else if (angle == 270)
      origin = {w / 2 + e.cy / 2, 0};
    else if (angle > 270 && angle < 360)
      origin = {part(angle - 270), 0};
    else
      origin = {0, 0};
  });
}

// The context and bitmap pass to the caller, who selects previousBitmap back before deleting them.
// This also holds when a font step fails, since both have been handed out by then.
void CreateTextBitmapEx(HDC dc, HFONT font, const std::string& text, double angle, HDC& bitmapDc,
                        HBITMAP& bitmap, HGDIOBJ& previousBitmap, COLORREF colour, bool ellipse) {
  traced("Exception in VnwMisc.CreateTextBitmapEx: ", [&] {
    POINT size{};
    POINT origin{};
    // Measures with the font currently selected in dc, so that should match the font passed in, or
    // the bitmap will not fit the text.
    GetTextOriginInBitmap(dc, text, size, angle, origin);
    bitmapDc = CreateCompatibleDC(dc);
    if (!bitmapDc) {
      DebugMessage("CreateTextBitmapEx - Error creating compatible DC.");
      return;
    }
    // Made from dc, not from the new memory context: that one starts with a monochrome bitmap, and
    // a bitmap compatible with it would be monochrome too.
    bitmap = CreateCompatibleBitmap(dc, size.x, size.y);
    previousBitmap = SelectObject(bitmapDc, bitmap);
    LOGFONTA logFont{};
    // The copy keeps the font's escapement, which is what turns the glyphs; the angle serves only
    // to size the bitmap and place the text.
    GetObjectA(font, sizeof(logFont), &logFont);
    HFONT made = CreateFontIndirectA(&logFont);
    if (!made) {
      DebugMessage("CreateTextBitmapEx - Error creating font handle.");
      return;
    }
    HGDIOBJ previousFont = SelectObject(bitmapDc, made);
    if (!previousFont) {
      DebugMessage("CreateTextBitmapEx - Error selecting font into DC.");
      DeleteObject(made);
      return;
    }
    RECT whole{0, 0, size.x, size.y};
    // A new bitmap's contents are undefined, so it is filled before drawing, and the transparent
    // mode keeps that black around the glyphs.
    FillRect(bitmapDc, &whole, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetTextColor(bitmapDc, colour);
    SetBkMode(bitmapDc, TRANSPARENT);
    std::string bytes = win::utf8ToCp1252(text);
    TextOutA(bitmapDc, origin.x, origin.y, bytes.c_str(), static_cast<int>(bytes.size()));
    if (ellipse) Ellipse(bitmapDc, origin.x, origin.y, size.x, size.y);
    // The copy must leave the context first, because a selected font cannot be deleted.
    SelectObject(bitmapDc, previousFont);
    DeleteObject(made);
  });
}

void TextExtentRotated(HDC dc, const std::string& text, const POINT& point, POINT& out,
                       int justification) {
  // Set first so that justification 0 or a null context returns the point itself. Other values all
  // take off the full width and height.
  out = point;
  if (justification == 0 || !dc) return;
  const SIZE extent = TextExtent(dc, text);
  out = {point.x - extent.cx, point.y - extent.cy};
}

}  // namespace vorn
