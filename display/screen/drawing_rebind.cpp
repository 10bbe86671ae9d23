// Binding a screen context to another drawing.

#include "display/kvattrib.h"
#include "display/kvview.h"
#include "display/screen/name_slots.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace kvview;

// Layer "0" in slot 0, the others after it in list order.
void rebuildLayers(scrn_glb* context) {
  // The table refers to the context's own slots and count, so what is written through it changes
  // the context directly.
  SlotTable<layer_tbl> table = layerSlots(context);
  clearSlots(table);
  // Slot 0 is kept for layer "0" wherever it stands in the list: WALLS, 0, DOORS becomes 0, WALLS,
  // DOORS.
  int32_t next = 1, position = 0;
  walk<layer_tbl>(table.list, [&](layer_tbl* record) {
    if (hasName(record, "0"))
      table.slots[0] = record;
    else if (next < table.capacity)
      table.slots[next++] = record;
    return ++position < table.capacity;
  });
  table.count = std::min(ll_get_list_count(table.list), table.capacity);
}

void rebuildLineStyles(scrn_glb* context) {
  SlotTable<ltype_tbl> table = lineStyleSlots(context);
  clearSlots(table);
  walk<ltype_tbl>(table.list, [&](ltype_tbl* record) {
    // The count doubles as the write index, and the walk stops when it reaches the capacity, so no
    // write passes the last slot.
    table.slots[table.count++] = record;
    return table.count < table.capacity;
  });
  table.count = std::min(ll_get_list_count(table.list), table.capacity);
}

// Viewports beyond those already in the table join it; only "*ACTIVE" is
// switched on.
void rebuildViewports(scrn_glb* context) {
  SlotTable<vport_tbl> table = viewportSlots(context);
  const int32_t old_count = table.count;
  if (ll_get_list_count(table.list) <= old_count) return;
  int32_t was_on[KV_VPORT_SLOTS] = {};
  for (int32_t slot = 0; slot < old_count; ++slot) {
    if (!table.slots[slot]) continue;
    // The status is noted before the viewport is switched off, as the last loop needs it.
    was_on[slot] = kv_get_vport_status(context, slot);
    kv_set_vport_status(context, 0, slot);
  }
  int32_t position = 0;
  walk<vport_tbl>(table.list, [&](vport_tbl* record) {
    if (position++ >= old_count) {
      int32_t slot = 0;
      while (slot < table.capacity && table.slots[slot]) ++slot;
      if (slot < table.capacity) {
        table.slots[slot] = record;
        if (hasName(record, "*ACTIVE")) kv_set_vport_status(context, 1, slot);
      }
    }
    return position < table.capacity;
  });
  table.count = std::min(ll_get_list_count(table.list), table.capacity);
  // The list is longer than old_count here, so an unchanged count means the table was already
  // full. Nothing joined in that case, and the viewports switched off above come back on.
  if (table.count != old_count) return;
  for (int32_t slot = 0; slot < old_count; ++slot)
    if (was_on[slot] == 1) kv_set_vport_status(context, 1, slot);
}

// A coordinate is replaced only when it lies beyond the stored one by more
// than the tolerance.
void grow(pnt_3d& minimum, pnt_3d& maximum, const pnt_3d& low, const pnt_3d& high) {
  // The direction lets one test serve both ends: a low of -5 against a stored 0 gives (-5 - 0) *
  // -1 = 5, which is then held against the allowance. A NaN compares false and so replaces
  // nothing.
  auto beyond = [](double value, double stored, double direction) {
    return (value - stored) * direction > vorn::kEngineTolerance.allowance(stored);
  };
  double* mins[3] = {&minimum.x, &minimum.y, &minimum.z};
  double* maxs[3] = {&maximum.x, &maximum.y, &maximum.z};
  const double lows[3] = {low.x, low.y, low.z}, highs[3] = {high.x, high.y, high.z};
  for (int axis = 0; axis < 3; ++axis) {
    if (beyond(lows[axis], *mins[axis], -1.0)) *mins[axis] = lows[axis];
    if (beyond(highs[axis], *maxs[axis], 1.0)) *maxs[axis] = highs[axis];
  }
}

}  // namespace

extern "C" {

// Exchanges the pointer alone; the slots and settings stay as they were. The previous drawing is
// handed back, not freed.
data_area* kv_swap_data(scrn_glb* context, data_area* drawing) {
  if (!context) return nullptr;
  data_area* previous = context->drawing;
  context->drawing = drawing;
  return previous;
}

// Returns 0 on every path, so the result does not tell success from a null argument. A null
// drawing is still stored, but the slots are then left alone.
int32_t kv_assign_data_area(scrn_glb* context, data_area* drawing) {
  if (!context) return 0;
  context->drawing = drawing;
  if (!drawing) return 0;
  rebuildLayers(context);
  rebuildLineStyles(context);
  rebuildViewports(context);
  if (const header* values = drawing->header) {
    context->fill_mode = values->fillmode;
    kv_set_current_layer(context, values->layer);
    kv_set_current_color(context, values->color);
    kv_set_current_linestyle(context, values->ltype);
    // The context's extents can only widen here, so the area they covered before stays covered.
    grow(context->extents_min, context->extents_max, values->extmin, values->extmax);
  }
  return 0;
}

}  // extern "C"
