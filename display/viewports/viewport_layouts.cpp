// Standard layouts, draw flags, lookups by device point, clearing and frames.

#include "display/kvattrib.h"
#include "display/kvdriver.h"
#include "display/kvtransform.h"
#include "display/kvview.h"
#include "display/kvviewport.h"
#include "display/device/borrowed_dc.h"
#include "display/pens/colour_pen.h"
#include "display/transforms/view_rules.h"

#include "platform/gdi/device_contexts.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using kvview::viewportAt;

// Viewport names of each standard layout; any other number shows one viewport.
std::vector<const char*> layout(int32_t config) {
  // The number of names matters as well as the names: kv_set_vport_config switches only when each
  // of them is found. Numbers without a case, 5 among them, give the single viewport.
  switch (config) {
    case 1: return {"KV_TOPHALF_VPORT", "KV_LLQUAD_VPORT", "KV_LRQUAD_VPORT"};
    case 2: return {"KV_BOTTOMHALF_VPORT", "KV_ULQUAD_VPORT", "KV_URQUAD_VPORT"};
    case 3: return {"KV_ULQUAD_VPORT", "KV_URQUAD_VPORT", "KV_LLQUAD_VPORT", "KV_LRQUAD_VPORT"};
    case 4: return {"KV_TOPHALF_VPORT", "KV_BOTTOMHALF_VPORT"};
    case 6: return {"KV_LEFTHALF_VPORT", "KV_URQUAD_VPORT", "KV_LRQUAD_VPORT"};
    case 7: return {"KV_RIGHTHALF_VPORT", "KV_ULQUAD_VPORT", "KV_LLQUAD_VPORT"};
    case 8: return {"KV_LEFTHALF_VPORT", "KV_RIGHTHALF_VPORT"};
    default: return {"KV_ONE_VPORT"};
  }
}

bool active(const scrn_glb* context, int32_t slot) {
  const vport_tbl* viewport = viewportAt(context, slot);
  return viewport && kvview::shownNow(context, viewport);
}

}  // namespace

extern "C" {

// Entries past the copied ones are -1, so a shorter order leaves nothing of a longer one behind. A
// null order or a negative count just empties the list, and a count above KV_VPORT_SLOTS is cut to
// it. The order must not point into the context's own list, which is overwritten first.
int32_t kv_set_vport_draw_order(scrn_glb* context, const int32_t* order, int32_t count) {
  if (!context) return 0;
  std::fill(std::begin(context->vport_order), std::end(context->vport_order), -1);
  const int32_t copied = order ? std::clamp(count, 0, KV_VPORT_SLOTS) : 0;
  std::copy(order, order + copied, context->vport_order);
  return copied;
}

void kv_clear_viewport(scrn_glb* context, int32_t slot) {
  const vport_tbl* viewport = viewportAt(context, slot);
  if (!viewport) return;
  // The caller's fill style and colour are read before they are replaced, and put back after the
  // rectangle is filled.
  const int32_t style = kv_get_fillstyle(context), color = kv_get_fillcolor(context);
  kv_set_fillstyle(context, 1);
  kv_set_fillcolor(context, context->background);
  kv_fill_rectangle(context, viewport->device_left, viewport->device_top, viewport->device_right,
                    viewport->device_bottom);
  kv_set_fillstyle(context, style);
  kv_set_fillcolor(context, color);
}

// Slots are tried in rising order, so where active viewports overlap, or share an edge, the lowest
// slot wins. The answer is -1 when none holds the point.
int32_t kv_pick_vport(const scrn_glb* context, int32_t x, int32_t y) {
  for (int32_t slot = 0; slot < KV_VPORT_SLOTS; ++slot)
    if (active(context, slot) && kv_point_in_vport(context, slot, x, y)) return slot;
  return -1;
}

// With null slots it only counts. Otherwise the array needs room for KV_VPORT_SLOTS entries,
// filled from the front in rising slot order.
int32_t kv_active_vport_count(const scrn_glb* context, int32_t* slots) {
  int32_t count = 0;
  for (int32_t slot = 0; slot < KV_VPORT_SLOTS; ++slot) {
    if (!active(context, slot)) continue;
    if (slots) slots[count] = slot;
    ++count;
  }
  return count;
}

vport_tbl* kv_get_viewport(const scrn_glb* context, int32_t slot) {
  return slot >= 1 ? viewportAt(context, slot) : nullptr;
}

// Changes the layout wholly or not at all. A caller sees failure only by comparing the result with
// the layout's size: layout 3 with one quadrant assigned returns 1 and leaves the statuses alone.
int32_t kv_set_vport_config(scrn_glb* context, int32_t config) {
  if (!context) return -1;
  std::vector<int32_t> slots;
  for (const char* name : layout(config)) {
    const int32_t slot = kv_get_vport_id(context, name);
    if (slot >= 0) slots.push_back(slot);
  }
  const auto count = static_cast<int32_t>(slots.size());
  if (count < static_cast<int32_t>(layout(config).size())) return count;
  // Switching off has to come first, as done afterwards it would undo the statuses set by the
  // loop.
  kv_set_vport_status(context, 0, -1);
  for (const int32_t slot : slots) kv_set_vport_status(context, 1, slot);
  return count;
}

void kv_draw_vport_border(scrn_glb* context, int32_t slot) {
  const vport_tbl* viewport = viewportAt(context, slot);
  if (!viewport || context->border_width <= 0) return;
  const kvview::BorrowedDc borrowed(context);
  if (!borrowed.get()) return;
  // The lines are drawn through the context, so its own device context is set aside while the
  // borrowed one stands in, and must be put back before this function returns.
  HDC own = context->hdc;
  context->hdc = borrowed.get();
  HPEN pen = CreatePen(PS_SOLID, std::min(context->border_width, 3), kvview::slotColor(context, 0));
  HGDIOBJ previous = SelectObject(context->hdc, pen);
  // The frame lies one pixel inside the device edges: a 400 x 300 viewport at the origin gets
  // lines from (1, 1) to (399, 299).
  const int32_t left = viewport->device_left + 1, top = viewport->device_top + 1;
  const int32_t right = viewport->device_right - 1, bottom = viewport->device_bottom - 1;
  g_drawline(context, left, top, right, top, 1);
  g_drawline(context, right, top, right, bottom, 1);
  g_drawline(context, right, bottom, left, bottom, 1);
  g_drawline(context, left, bottom, left, top, 1);
  // GDI does not delete a pen that is still selected, so the previous one goes back in first.
  SelectObject(context->hdc, previous);
  DeleteObject(pen);
  context->hdc = own;
}

// Compares the viewing direction with the first three entries of the matrix's last row, each
// within an allowance taken from the matrix entry. One difference beyond it, or a null argument,
// gives 0.
int32_t kv_plan_view(const vport_tbl* viewport, const double* matrix) {
  if (!viewport || !matrix) return 0;
  const double direction[3] = {viewport->view_direction.x, viewport->view_direction.y,
                               viewport->view_direction.z};
  for (int i = 0; i < 3; ++i) {
    const double b = matrix[12 + i];
    if (std::fabs(direction[i] - b) > vorn::kEngineTolerance.allowance(b)) return 0;
  }
  return 1;
}

}  // extern "C"
