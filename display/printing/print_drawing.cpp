// Printing the drawing: every viewport that is on zoomed for a moment onto its
// tile of the context's extents at the paper's size, the drawing drawn into
// the lent device context, and the viewports and device size put back.

#include "display/kvprint.h"

#include "display/kvdraw.h"
#include "display/kvview.h"
#include "display/kvviewport.h"
#include "display/kvzoom.h"
#include "display/viewport_restore.h"

#include "platform/gdi/device_contexts.h"
#include "platform/print/printing.h"
#include "platform/ui/window_api.h"

#include <cmath>
#include <vector>

namespace {

constexpr int32_t kKeptSlots = 16;

struct PaperSize {
  int32_t width, height;
};

// The paper in device units of the mapping mode the printer is taken to use.
PaperSize paperSize(HDC dc, int32_t mode) {
  if (mode == KV_MAP_DEVICE) return {GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
  double per_millimetre = 3.937;
  if (mode == KV_MAP_LOMETRIC) per_millimetre = 10.0;
  if (mode == KV_MAP_HIMETRIC) per_millimetre = 100.0;
  if (mode == KV_MAP_HIENGLISH) per_millimetre = 39.37;
  if (mode == KV_MAP_TWIPS) per_millimetre = 1440.0 / 25.4;
  return {int32_t(GetDeviceCaps(dc, HORZSIZE) * per_millimetre),
          int32_t(GetDeviceCaps(dc, VERTSIZE) * per_millimetre)};
}

int32_t tilesPerRow(int32_t tiles) {
  switch (tiles) {
    case 4: return 2;
    case 9: return 3;
    case 16: return 4;
    default: return 1;
  }
}

struct KeptViewport {
  int32_t slot;
  vport_tbl record;
};

// Draws with the lent device context; in paint mode 1 it takes the place of
// the window's paint device context, which the bracket then lets go.
void drawInto(scrn_glb* context) {
  const int32_t paint_mode = context->paint_mode;
  context->paint_mode = 0;
  kv_begin_draw(context);
  kv_draw_it(context);
  kv_end_draw(context);
  context->paint_mode = paint_mode;
  if (paint_mode == 1) context->hdc = nullptr;
}

}  // namespace

extern "C" {

HDC kv_open_printer(scrn_glb* context) {
  if (!context) return nullptr;
  const std::string printer = print::defaultPrinterName();
  context->printer_dc = CreateDCA(nullptr, printer.c_str(), nullptr, nullptr);
  return context->printer_dc;
}

void kv_close_printer(scrn_glb* context) {
  if (!context || !context->printer_dc) return;
  DeleteDC(context->printer_dc);
  context->printer_dc = nullptr;
}

int32_t kv_print_drawing(scrn_glb* context, double scale, int32_t tile, int32_t tiles) {
  if (!context || !context->hdc) return 2;
  const int32_t max_x = context->max_x, max_y = context->max_y;
  if (context->map_mode <= 0) context->map_mode = KV_MAP_DEVICE;
  const PaperSize paper = paperSize(context->hdc, context->map_mode);
  const int32_t n = tilesPerRow(tiles);
  const int32_t index = tile - 1;
  const int32_t column = index < 0 ? -1 : index % n, row = index < 0 ? 0 : index / n;

  std::vector<KeptViewport> kept;
  for (int32_t slot = 0; slot < KV_VPORT_SLOTS && int32_t(kept.size()) < kKeptSlots; ++slot)
    if (const vport_tbl* viewport = context->vport_slot[slot]; viewport && viewport->status == 1)
      kept.push_back({slot, *viewport});

  context->max_x = paper.width;
  context->max_y = paper.height;
  const pnt_3d low = context->extents_min, high = context->extents_max;
  const pnt_2d centre{low.x + (high.x - low.x) * (2 * column + 1) / (2.0 * n),
                      low.y + (high.y - low.y) * (2 * row + 1) / (2.0 * n)};
  const bool scaled =
      (context->map_mode >= KV_MAP_LOMETRIC && context->map_mode <= KV_MAP_HIENGLISH) ||
      std::fabs(scale - 1.0) > 2e-7;
  for (const KeptViewport& each : kept) {
    vport_tbl* viewport = context->vport_slot[each.slot];
    viewport->origin_x = viewport->origin_y = 0;
    kv_zoom_vport_center(context, each.slot, centre, viewport->view_height / n);
    if (scaled) viewport->scale = scale * viewport->view_distance * 100.0;
  }
  drawInto(context);

  for (const KeptViewport& each : kept)
    if (vport_tbl* viewport = context->vport_slot[each.slot])
      kvview::restoreViewValues(*viewport, each.record);
  ValidateRect(context->hwnd, nullptr);
  context->max_x = max_x;
  context->max_y = max_y;
  for (const KeptViewport& each : kept) kv_reset_vport(context, each.slot);
  return 0;
}

}  // extern "C"
