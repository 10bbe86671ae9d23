#pragma once
// A screen context on a window of 400 x 300 pixels showing a new drawing, as
// the sketch program makes it: background 7, colour mode 0, paint mode 0.

#include "database/kvdata.h"
#include "display/kvdevice.h"
#include "display/kvview.h"
#include "platform/ui/surface_widget.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    widget_ = std::make_unique<ui::SurfaceWidget>();
    widget_->resize(400, 300);
    widget_->show();
    QApplication::processEvents();
    drawing_ = kv_create_data_area();
    ASSERT_NE(drawing_, nullptr);
    makeContext(0);
  }

  void TearDown() override {
    if (context_ && context_->hdc) ReleaseDC(widget_->hwnd(), context_->hdc);
    kv_purge_data_area(drawing_);
    kv_purge_scrn_glb(context_);
  }

  void makeContext(int32_t color_mode) {
    if (context_) kv_purge_scrn_glb(context_);
    const pnt_2d lower_left{0, 0}, upper_right{12, 9};
    const pnt_3d minimum{0, 0, 0}, maximum{12, 9, 0};
    context_ = kv_init_drawing(widget_->hwnd(), drawing_, 7, color_mode, &lower_left, &upper_right,
                               &minimum, &maximum);
    ASSERT_NE(context_, nullptr);
    kv_set_window_ansic(context_, 0);
  }

  // Lends the context a device context of the window.
  HDC bindDc() {
    HDC dc = GetDC(widget_->hwnd());
    kv_set_window_DC(context_, dc);
    return dc;
  }

  // Viewport slot 0 covers the rectangle and is current in on-screen place 0.
  vport_tbl* useViewport(int32_t left, int32_t top, int32_t width, int32_t height) {
    vport_tbl* viewport = context_->vport_slot[0];
    viewport->device_left = left;
    viewport->device_top = top;
    viewport->device_right = left + width;
    viewport->device_bottom = top + height;
    viewport->device_width = width;
    viewport->device_height = height;
    context_->current_viewport = 0;
    context_->onscreen_vport[0] = 0;
    return viewport;
  }

  COLORREF pixel(int x, int y) const {
    const QRgb rgb = ui::Window::fromHandle(widget_->hwnd())->surface()->pixels().pixel(x, y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
  }

  std::unique_ptr<ui::SurfaceWidget> widget_;
  data_area* drawing_ = nullptr;
  scrn_glb* context_ = nullptr;
};
