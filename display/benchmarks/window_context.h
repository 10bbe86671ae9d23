#pragma once
// The screen context a benchmark draws through: the whole drawing shown in one viewport
// that fills a window of the size given, in plain colours, drawing on.

#include "database/kvdata.h"
#include "display/kvdevice.h"
#include "display/kvview.h"
#include "display/kvviewport.h"

inline scrn_glb* OpenWindowContext(HWND window, data_area* drawing, int width, int height) {
  const pnt_2d lower_left{0, 0}, upper_right{double(width), double(height)};
  const pnt_3d minimum{0, 0, 0}, maximum{double(width), double(height), 0};
  scrn_glb* context =
      kv_init_drawing(window, drawing, 7, 0, &lower_left, &upper_right, &minimum, &maximum);
  kv_set_window_ansic(context, 0);
  kv_set_vport_status(context, 1, 0);
  kv_resize_vports(context, width, height);
  kv_set_window_DC(context, GetDC(window));
  context->graphics_on = 1;
  return context;
}
