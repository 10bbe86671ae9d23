#pragma once
// The page's drawing lent a white bitmap of 400 x 300 pixels to draw into, and the
// pixels read back.

#include <QImage>

#include "app/model/screen_conversion.h"
#include "app/model/tests/page_fixture.h"
#include "database/kvscreen.h"
#include "display/kvdevice.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/raster_surface.h"

class PagePixels : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(GetDC(nullptr), 400, 300);
    previous = SelectObject(dc, bitmap);
    RECT all{0, 0, 400, 300};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    kv_set_window_DC(page->ScreenContext, dc);
  }
  void TearDown() override {
    kv_set_window_DC(page->ScreenContext, nullptr);
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    PageTest::TearDown();
  }
  POINT device(double x, double y) {
    POINT point{};
    vorn::ConvertFromPnt2D(page->ScreenContext, {x, y}, point);
    return point;
  }
  COLORREF pixel(int x, int y) {
    const QRgb rgb = gdi::surfaceOf(dc)->pixels().pixel(x, y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
  }
  COLORREF at(double x, double y) {
    const POINT p = device(x, y);
    return pixel(p.x, p.y);
  }
  // How many pixels within `reach` of the one showing the world point are of the
  // colour, or with `other` set are not of it.
  int countNear(double x, double y, COLORREF colour, int reach = 2, bool other = false) {
    const POINT p = device(x, y);
    int count = 0;
    for (int py = p.y - reach; py <= p.y + reach; ++py)
      for (int px = p.x - reach; px <= p.x + reach; ++px)
        count += (pixel(px, py) == colour) != other;
    return count;
  }
  bool inkedNear(double x, double y) { return countNear(x, y, RGB(255, 255, 255), 2, true) > 0; }
  bool anyPixel(COLORREF colour) {
    for (int y = 0; y < 300; y += 2)
      for (int x = 0; x < 400; x += 2)
        if (pixel(x, y) == colour) return true;
    return false;
  }

  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
};
