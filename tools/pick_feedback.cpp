// Rubber bands and highlights of the pick tool.

#include "tools/pick_feedback.h"
#include "tools/window_dc.h"

#include "display/kvattrib.h"
#include "display/kvdevice.h"
#include "display/kvdraw.h"
#include "display/kvview.h"

#include "database/kvtable.h"

#include "platform/gdi/device_contexts.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"

#include <vector>

namespace kvtools {

namespace {

// Draws the feedback of a pick in two ways. Rubber bands go straight to a device context taken
// from the window, so a caller must remember the exact coordinates of a band to remove it.
// Entities go through the display library, on the context's own device context when it has one.
// Highlighting is that same entity drawing with a temporary colour set around it.
constexpr int32_t kByLayer = 256;
constexpr int32_t kByBlock = 0;
constexpr int32_t kNoTempColour = 256;
constexpr int32_t kStandOut = 9001;

// Runs the drawing on a context taken from the window with R2_NOT and the
// hollow brush.
template <typename Draw>
void inverted(scrn_glb* context, Draw&& draw) {
  HDC dc = GetDC(context->hwnd);
  if (!dc) return;
  const int previous_rop = SetROP2(dc, R2_NOT);
  HGDIOBJ previous_brush = SelectObject(dc, GetStockObject(HOLLOW_BRUSH));
  HGDIOBJ previous_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  draw(dc);
  // A window class may own a device context that keeps its state between GetDC calls, so the old
  // objects and raster mode go back before the release.
  SelectObject(dc, previous_pen);
  SelectObject(dc, previous_brush);
  SetROP2(dc, previous_rop);
  ReleaseDC(context->hwnd, dc);
}

int32_t layerColour(const scrn_glb* context, const char* name) {
  const layer_tbl* layer = kv_get_layer(context, 0, name);
  // An unknown layer gives -1, which can never equal the colour 1 it is compared with.
  return layer ? layer->color : -1;
}

// Whether the entity already shows in colour 1.
bool showsInColourOne(const scrn_glb* context, const entity& record) {
  if (record.color == 1) return true;
  const entity* insert = context->draw_entity;
  const bool by_layer =
      record.color == kByLayer || (record.color == kByBlock && insert && insert->color == kByLayer);
  if (by_layer) return context->temp_color == 1 && layerColour(context, record.layer) == 1;
  return record.color == kByBlock && insert && insert->color == 1;
}

// Draws one entity on the context's device context, or on one taken from
// the window for the call.
void drawEntity(scrn_glb* context, entity* record) {
  const bool borrow = context->hdc == nullptr;
  HDC taken = borrow ? GetDC(context->hwnd) : nullptr;
  // borrow was settled before this call, because hdc no longer tells afterwards whose context it
  // is.
  if (borrow) kv_set_window_DC(context, taken);
  kv_begin_draw(context);
  kv_draw_entity(context, record);
  kv_end_draw(context);
  if (borrow) {
    // Detached before the release, so that the context does not keep a handle that is no longer
    // valid.
    kv_set_window_DC(context, nullptr);
    ReleaseDC(context->hwnd, taken);
  }
}

}  // namespace

void invertRectangle(scrn_glb* context, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  inverted(context, [&](HDC dc) { Rectangle(dc, x1, y1, x2, y2); });
}

void invertLine(scrn_glb* context, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  inverted(context, [&](HDC dc) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
  });
}

void invertFence(scrn_glb* context) {
  std::vector<POINT> points;
  // The count is checked against the array size as well, so a larger count cannot read past the
  // points.
  for (int32_t i = 0; i < context->pick_defpnt_count && i < KV_PICK_DEFPNTS; ++i)
    points.push_back({LONG(context->pick_defpnts[i].x), LONG(context->pick_defpnts[i].y)});
  if (points.size() < 2) return;
  inverted(context, [&](HDC dc) { Polyline(dc, points.data(), int(points.size())); });
}

void drawInColour(scrn_glb* context, entity* record, int32_t colour) {
  if (!record) return;
  const int32_t previous = kv_set_temp_color(context, colour);
  drawEntity(context, record);
  kv_set_temp_color(context, previous);
}

void highlightEntity(scrn_glb* context, entity* record) {
  if (!record) return;
  // With no temporary colour (256) the highlight is 1, and an entity of colour 1 then gets 9001. A
  // temporary colour of 5 is used as it is, without the second test.
  int32_t colour = context->temp_color == kNoTempColour ? 1 : context->temp_color;
  if (colour == 1 && showsInColourOne(context, *record)) colour = kStandOut;
  drawInColour(context, record, colour);
}

void drawNormally(scrn_glb* context, entity* record) {
  if (record) drawEntity(context, record);
}

}  // namespace kvtools
