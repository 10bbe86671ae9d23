// Polygons painted in device pixels without clipping: area fills and the
// facets of shaded pictures.

#include "display/kvdriver.h"
#include "display/kvpalette.h"
#include "display/driver/device_output.h"
#include "display/pens/colour_pen.h"

#include "platform/gdi/device_contexts.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"

#include <memory>
#include <new>
#include <span>

namespace {

// The points as GDI sees them, closed by a repeat of the first; empty when
// memory runs out.
std::span<POINT> devicePolygon(scrn_glb* context, const pnt_2d* points, int32_t count,
                               std::unique_ptr<POINT[]>& buffer) {
  // One more than count, for the closing point. The caller's buffer owns the memory, so the
  // returned span is good only while that buffer lives.
  buffer.reset(new (std::nothrow) POINT[count + 1]);
  if (!buffer) return {};
  // The casts cut fractions off towards zero, so 10.9 becomes 10. Each devicePoint call also
  // widens the context's drawn box.
  for (int32_t i = 0; i < count; ++i)
    buffer[i] = kvview::devicePoint(context, static_cast<int32_t>(points[i].x),
                                    static_cast<int32_t>(points[i].y));
  buffer[count] = buffer[0];
  return {buffer.get(), static_cast<std::size_t>(count + 1)};
}

// Selects a pen and a brush (either may be null to keep the selected one),
// runs the drawing and puts back and deletes what it selected.
template <typename Draw>
void withTools(HDC dc, HPEN pen, HBRUSH brush, Draw draw) {
  // A null result here only means that nothing was selected; the tests below go by pen and brush,
  // not by the old handles.
  HGDIOBJ old_pen = pen ? SelectObject(dc, pen) : nullptr;
  HGDIOBJ old_brush = brush ? SelectObject(dc, brush) : nullptr;
  draw();
  // The old object goes back first, because GDI must not be asked to delete an object still
  // selected in a device context.
  if (pen) {
    SelectObject(dc, old_pen);
    DeleteObject(pen);
  }
  if (brush) {
    SelectObject(dc, old_brush);
    DeleteObject(brush);
  }
}

// A slot outside the palette falls back to entry 0. PALETTERGB makes GDI match the colour against
// the logical palette selected in the device context, which is why the facet calls select theirs
// before drawing.
COLORREF entryColor(const scrn_glb* context, int32_t slot) {
  if (slot < 0 || slot >= KV_PALETTE_SIZE) slot = 0;
  const PALETTEENTRY& entry = context->pal_entries[slot];
  return PALETTERGB(entry.peRed, entry.peGreen, entry.peBlue);
}

COLORREF backgroundOf(HDC dc) {
  // SetBkColor returns the colour it replaces, so setting any colour reads the current one, and
  // the second call puts it back.
  const COLORREF background = SetBkColor(dc, 0);
  SetBkColor(dc, background);
  return background;
}

}  // namespace

extern "C" {

// Fills in the context's fill_color with a pen of the same colour. Outline 1 then traces the edge
// in the background colour and outline 2 in color; with any other value the fill stands alone.
void g_paint_polygon(scrn_glb* context, const pnt_2d* points, int32_t count, int32_t color,
                     int32_t outline) {
  if (!kvview::canDraw(context) || !points || count < 1) return;
  std::unique_ptr<POINT[]> buffer;
  const std::span<POINT> polygon = devicePolygon(context, points, count, buffer);
  if (polygon.empty()) return;
  HDC dc = context->hdc;
  const COLORREF fill = kvview::slotColor(context, context->fill_color);
  withTools(dc, CreatePen(PS_SOLID, context->pen_width, fill), CreateSolidBrush(fill),
            [&] { Polygon(dc, polygon.data(), count); });
  if (outline != 1 && outline != 2) return;
  const COLORREF edge = kvview::slotColor(context, outline == 1 ? context->background : color);
  // Polyline does not close a figure, so it gets the repeated first point as well: a triangle is
  // passed as 4 points here, but as 3 to Polygon above, which closes itself.
  withTools(dc, CreatePen(PS_SOLID, context->pen_width, edge), nullptr,
            [&] { Polyline(dc, polygon.data(), static_cast<int>(polygon.size())); });
}

// Unlike g_paint_polygon, draws fill and edge in one Polygon call and takes the fill from a
// palette entry. The edge is the fill colour for outline 0, the device context's background for 1,
// the entry found for outline_color for 2, and black otherwise.
void g_fill_facet(scrn_glb* context, const pnt_2d* points, int32_t count, int32_t slot,
                  int32_t outline, int32_t outline_color) {
  if (!kvview::canDraw(context) || !points || count < 1) return;
  std::unique_ptr<POINT[]> buffer;
  const std::span<POINT> polygon = devicePolygon(context, points, count, buffer);
  if (polygon.empty()) return;
  HDC dc = context->hdc;
  if (context->palette) {
    SelectPalette(dc, context->palette, FALSE);
    RealizePalette(dc);
  }
  const COLORREF fill = entryColor(context, slot);
  COLORREF edge = RGB(0, 0, 0);
  if (outline == 0) edge = fill;
  if (outline == 1) edge = backgroundOf(dc);
  if (outline == 2) edge = entryColor(context, kv_get_palette_index(context, outline_color));
  // With ALTERNATE, an area that a self-crossing outline encloses twice stays unfilled. The
  // caller's mode is put back after the drawing.
  const int old_mode = SetPolyFillMode(dc, ALTERNATE);
  withTools(dc, CreatePen(PS_SOLID, 1, edge), CreateSolidBrush(fill),
            [&] { Polygon(dc, polygon.data(), count); });
  SetPolyFillMode(dc, old_mode);
}

// Sets a single pixel with the same palette handling and slot fallback as g_fill_facet.
void g_draw_facet_pnt(scrn_glb* context, int32_t x, int32_t y, int32_t slot) {
  if (!kvview::canDraw(context)) return;
  HDC dc = context->hdc;
  if (context->palette) {
    SelectPalette(dc, context->palette, FALSE);
    RealizePalette(dc);
  }
  const POINT point = kvview::devicePoint(context, x, y);
  SetPixel(dc, point.x, point.y, entryColor(context, slot));
}

}  // extern "C"
