// Lines, points and rectangles in device pixels.

#include "display/kvdriver.h"
#include "display/device/borrowed_dc.h"
#include "display/driver/device_output.h"
#include "display/pens/colour_pen.h"
#include "display/transforms/device_rules.h"

#include "platform/gdi/device_contexts.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"

#include <algorithm>

namespace kvview {

namespace {

void widenDrawnBox(scrn_glb* context, int32_t x, int32_t y) {
  int32_t* box = context->drawn_box;
  box[0] = std::min(box[0], x);
  box[1] = std::min(box[1], y);
  box[2] = std::max(box[2], x);
  box[3] = std::max(box[3], y);
}

}  // namespace

POINT devicePoint(scrn_glb* context, int32_t x, int32_t y) {
  widenDrawnBox(context, x, y);
  return {x, signedY(context, y)};
}

// The mapping mode is asked once for the whole run, and the drawn box is widened in
// hand and stored once: a point turned round could, for all the compiler knows, be the
// box itself, which it would otherwise load and store again for every point.
void devicePoints(scrn_glb* context, std::span<POINT> points) {
  const bool flip = flipsY(context);
  int32_t* box = context->drawn_box;
  int32_t left = box[0], top = box[1], right = box[2], bottom = box[3];
  for (POINT& point : points) {
    left = std::min(left, point.x);
    top = std::min(top, point.y);
    right = std::max(right, point.x);
    bottom = std::max(bottom, point.y);
    if (flip) point.y = -point.y;
  }
  box[0] = left;
  box[1] = top;
  box[2] = right;
  box[3] = bottom;
}

}  // namespace kvview

using kvview::canDraw;
using kvview::devicePoint;

extern "C" {

void g_setviewport(scrn_glb*, int32_t, int32_t, int32_t, int32_t) {}

void g_moveto(scrn_glb* context, int32_t x, int32_t y) {
  if (!canDraw(context)) return;
  const POINT point = devicePoint(context, x, y);
  MoveToEx(context->hdc, point.x, point.y, nullptr);
}

void g_lineto(scrn_glb* context, int32_t x, int32_t y) {
  if (!canDraw(context)) return;
  const POINT point = devicePoint(context, x, y);
  LineTo(context->hdc, point.x, point.y);
}

void g_drawpnt(scrn_glb* context, int32_t x, int32_t y, int32_t color) {
  if (!canDraw(context)) return;
  const POINT point = devicePoint(context, x, y);
  SetPixel(context->hdc, point.x, point.y, kvview::slotColor(context, color));
}

// Both ends go through one look-up of the mapping mode.
void g_drawline(scrn_glb* context, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t flag) {
  if (flag != 1) {
    g_moveto(context, x2, y2);
    return;
  }
  if (!canDraw(context)) return;
  POINT ends[2] = {{x1, y1}, {x2, y2}};
  kvview::devicePoints(context, ends);
  MoveToEx(context->hdc, ends[0].x, ends[0].y, nullptr);
  LineTo(context->hdc, ends[1].x, ends[1].y);
}

void g_fill_rectangle(scrn_glb* context, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!canDraw(context)) return;
  const POINT first = devicePoint(context, x1, y1), second = devicePoint(context, x2, y2);
  const COLORREF color = kvview::slotColor(context, context->fill_color);
  HDC dc = context->hdc;
  HBRUSH brush = CreateSolidBrush(color);
  HGDIOBJ old_brush = SelectObject(dc, brush);
  // With a border the rectangle keeps the selected pen as its outline.
  HPEN pen = context->border_width == 0 ? CreatePen(PS_SOLID, context->pen_width, color) : nullptr;
  HGDIOBJ old_pen = pen ? SelectObject(dc, pen) : nullptr;
  Rectangle(dc, first.x, first.y, second.x, second.y);
  if (pen) {
    SelectObject(dc, old_pen);
    DeleteObject(pen);
  }
  SelectObject(dc, old_brush);
  DeleteObject(brush);
}

void kv_fill_rectangle(scrn_glb* context, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  g_fill_rectangle(context, x1, y1, x2, y2);
}

void kv_draw_crosshairs(scrn_glb* context, int32_t x, int32_t y) {
  if (!context) return;
  const kvview::BorrowedDc borrowed(context);
  HDC dc = borrowed.get();
  if (!dc) return;
  const int previous_rop = SetROP2(dc, R2_NOT);
  HGDIOBJ previous_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  // A gap is left around the point itself.
  const int32_t lines[4][4] = {{x, y - 15, x, 0},
                               {x, y + 16, x, context->max_y},
                               {0, y, x - 15, y},
                               {x + 16, y, context->max_x, y}};
  for (const auto& line : lines) {
    MoveToEx(dc, line[0], line[1], nullptr);
    LineTo(dc, line[2], line[3]);
  }
  SelectObject(dc, previous_pen);
  SetROP2(dc, previous_rop);
}

}  // extern "C"
