#pragma once
// A memory device context on a bitmap of its own, for drawing and reading back pixels.

#include "platform/gdi/gdi.h"
#include "platform/gdi/raster_surface.h"

#include <QImage>
#include <QRegion>

#include <cstring>
#include <string>

namespace gdi::testing {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A font of a face and height, normal weight, upright, not underlined.
inline LOGFONTA logFont(const char* face, LONG height) {
  LOGFONTA font{};
  font.lfHeight = height;
  font.lfWeight = FW_NORMAL;
  std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return font;
}

// The colour of a pixel as a COLORREF, for comparing with what was drawn.
inline COLORREF colorRef(QRgb rgb) { return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// Sets each pixel of a true-colour image inside `region` to mix(pixel), row by row.
template <class Mix>
void mixRegion(QImage& image, const QRegion& region, Mix mix) {
  for (const QRect& rect : region& image.rect())
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = rect.left(); x <= rect.right(); ++x) row[x] = mix(row[x]);
    }
}

class MemoryDC {
 public:
  MemoryDC(int width, int height, COLORREF background = kWhite) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, width, height);
    previous_ = SelectObject(dc_, bitmap_);
    fill(background);
  }
  ~MemoryDC() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  MemoryDC(const MemoryDC&) = delete;
  MemoryDC& operator=(const MemoryDC&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  const QImage& image() const { return gdi::surfaceOf(dc_)->pixels(); }
  COLORREF at(int x, int y) const { return colorRef(image().pixel(x, y)); }

  void fill(COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    RECT all{0, 0, image().width(), image().height()};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }

  // One character per pixel of row y from x0 to x1 inclusive: '#' for `ink`, '.' else.
  std::string row(int y, int x0, int x1, COLORREF ink = kBlack) const {
    std::string text;
    for (int x = x0; x <= x1; ++x) text += at(x, y) == ink ? '#' : '.';
    return text;
  }

  // The bounding box of the pixels that are not `background`; empty when there are none.
  QRect inkBox(COLORREF background = kWhite) const {
    QRect box;
    for (int y = 0; y < image().height(); ++y)
      for (int x = 0; x < image().width(); ++x)
        if (at(x, y) != background) box |= QRect(x, y, 1, 1);
    return box;
  }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

// Selects an object for the life of the scope and deletes it afterwards.
class Selected {
 public:
  Selected(HDC dc, HGDIOBJ object)
      : dc_(dc), object_(object), previous_(SelectObject(dc, object)) {}
  ~Selected() {
    SelectObject(dc_, previous_);
    DeleteObject(object_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ object_;
  HGDIOBJ previous_;
};

}  // namespace gdi::testing
