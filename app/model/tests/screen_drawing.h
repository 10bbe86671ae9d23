#pragma once
// A new drawing shown on a white window of 200 x 100 pixels, world (0, 0) - (100, 50):
// half a world unit a pixel, y up. While the object lives the drawing is the current
// one and holds the window's device context.

#include <QApplication>
#include <QImage>

#include <optional>

#include "app/model/program_state.h"
#include "app/model/sketch_page.h"
#include "database/kvdata.h"
#include "database/kvscreen.h"
#include "display/kvdevice.h"
#include "display/kvview.h"
#include "display/kvviewport.h"
#include "platform/gdi/gdi.h"
#include "platform/ui/surface_widget.h"

class ScreenDrawing {
 public:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 100;

  ScreenDrawing() {
    widget.resize(kWidth, kHeight);
    widget.show();
    QApplication::processEvents();
    area = kv_create_data_area();
    const pnt_2d lowerLeft{0, 0}, upperRight{100, 50};
    const pnt_3d minimum{0, 0, 0}, maximum{100, 50, 0};
    context =
        kv_init_drawing(widget.hwnd(), area, 7, 0, &lowerLeft, &upperRight, &minimum, &maximum);
    kv_set_window_ansic(context, 0);
    kv_set_vport_status(context, 1, 0);
    kv_resize_vports(context, kWidth, kHeight);
    context->current_viewport = 0;
    context->graphics_on = 1;
    dc = GetDC(widget.hwnd());
    RECT all{0, 0, kWidth, kHeight};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    kv_set_window_DC(context, dc);
    current.emplace(area, context, vorn::CurrentTextList());
  }
  ~ScreenDrawing() {
    current.reset();
    ReleaseDC(widget.hwnd(), dc);
    kv_purge_data_area(area);
    kv_purge_scrn_glb(context);
  }
  ScreenDrawing(const ScreenDrawing&) = delete;
  ScreenDrawing& operator=(const ScreenDrawing&) = delete;

  const QImage& pixels() const {
    return ui::Window::fromHandle(widget.hwnd())->surface()->pixels();
  }
  COLORREF pixel(int x, int y) const {
    const QRgb rgb = pixels().pixel(x, y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
  }
  // The pixel showing a world point.
  COLORREF at(double x, double y) const { return pixel(deviceX(x), deviceY(y)); }
  // Whether a pixel within two of the one showing the world point has the colour.
  bool near(double x, double y, COLORREF colour) const {
    for (int py = deviceY(y) - 2; py <= deviceY(y) + 2; ++py)
      for (int px = deviceX(x) - 2; px <= deviceX(x) + 2; ++px)
        if (pixel(px, py) == colour) return true;
    return false;
  }
  // The bounding box of the pixels that are not white; empty when there are none.
  QRect inkBox() const {
    QRect box;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (pixel(x, y) != RGB(255, 255, 255)) box |= QRect(x, y, 1, 1);
    return box;
  }

  static int deviceX(double x) { return static_cast<int>(x * 2); }
  static int deviceY(double y) { return kHeight - static_cast<int>(y * 2); }

  ui::SurfaceWidget widget;
  data_area* area = nullptr;
  scrn_glb* context = nullptr;
  HDC dc = nullptr;
  std::optional<vorn::CurrentPageScope> current;
};
