// Viewport slots switched on and off screen, the current viewport, and the
// world window, window placement and device rectangle of a slot.

#include "database/kvscreen.h"
#include "database/screen/viewport_slot.h"
#include "database/screen/world_window.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// A slot argument with this value addresses the whole table. It equals kFreePlace, but the two
// mean different things: this one is a request, the other a mark inside onscreen_vport.
constexpr int32_t kAllSlots = -1;
constexpr int32_t kFreePlace = -1;

// Frees all on-screen places and clears the status of all records. The second loop also reaches
// records whose status is set although they hold no place. The result is -1, not a previous
// status.
int32_t allOff(scrn_glb* context) {
  for (int32_t& place : context->onscreen_vport) {
    if (vport_tbl* record = kv::slotViewport(context, place)) record->status = 0;
    place = kFreePlace;
  }
  for (vport_tbl* record : context->vport_slot)
    if (record) record->status = 0;
  return -1;
}

}  // namespace

extern "C" {

// Switches one slot on or off and returns its previous status. The result is -1 for a null
// context, an empty slot, an on value other than 0 and 1, or when no place is free.
int32_t kv_set_vport_status(scrn_glb* context, int32_t on, int32_t slot) {
  if (!context) return -1;
  // Handled before the lookup, since -1 names no slot and would be refused there. It also ensures
  // that the search for the slot below cannot match a free place.
  if (slot == kAllSlots) return allOff(context);
  vport_tbl* record = kv::slotViewport(context, slot);
  if (!record || (on != 0 && on != 1)) return -1;
  auto& places = context->onscreen_vport;
  int32_t* place = std::ranges::find(places, slot);
  if (on == 0) {
    if (place != std::end(places)) *place = kFreePlace;
    return std::exchange(record->status, 0);
  }
  // A slot that already has a place keeps it, so switching it on twice does not list it twice. The
  // status changes only after a place is found; with a full table the record stays as it was.
  if (place == std::end(places)) {
    place = std::ranges::find(places, kFreePlace);
    if (place == std::end(places)) return -1;
    *place = slot;
  }
  return std::exchange(record->status, 1);
}

int32_t kv_get_vport_status(const scrn_glb* context, int32_t slot) {
  const vport_tbl* record = kv::slotViewport(context, slot);
  return record ? record->status : 0;
}

// Returns the slot that was current before. An empty slot is refused with 0 and the current
// viewport does not change.
int32_t kv_set_current_viewport(scrn_glb* context, int32_t slot) {
  if (!kv::slotViewport(context, slot)) return 0;
  return std::exchange(context->current_viewport, slot);
}

int32_t kv_get_current_viewport(const scrn_glb* context) {
  return context ? context->current_viewport : 0;
}

int32_t kv_set_vport_world(scrn_glb* context, int32_t slot, const double* rect) {
  vport_tbl* record = kv::slotViewport(context, slot);
  if (!record || !rect || !kv::showWorld(record, rect)) return 0;
  return slot;
}

int32_t kv_get_vport_world(const scrn_glb* context, int32_t slot, double* rect) {
  const vport_tbl* record = kv::slotViewport(context, slot);
  if (!record || !rect) return 0;
  // The reverse of kv::showWorld: centre (5, 2), height 4 and aspect 2.5 give half sizes 5 and 2,
  // so the rectangle is 0, 0, 10, 4. The corners come out in ascending order even if the window
  // was set from swapped ones.
  const double half_width = record->aspect_ratio * record->view_height / 2.0;
  const double half_height = record->view_height / 2.0;
  rect[0] = record->view_center.x - half_width;
  rect[1] = record->view_center.y - half_height;
  rect[2] = record->view_center.x + half_width;
  rect[3] = record->view_center.y + half_height;
  return slot;
}

// The corners are stored as given, without being ordered or compared.
int32_t kv_set_vport_loc(scrn_glb* context, int32_t slot, const pnt_2d* lower_left,
                         const pnt_2d* upper_right) {
  vport_tbl* record = kv::slotViewport(context, slot);
  if (!record) return 0;
  record->lower_left = *lower_left;
  record->upper_right = *upper_right;
  return 1;
}

int32_t kv_get_vport_device_boundary(const scrn_glb* context, int32_t slot, int32_t* left,
                                     int32_t* top, int32_t* right, int32_t* bottom) {
  const vport_tbl* record = kv::slotViewport(context, slot);
  if (!record) return 0;
  *left = record->device_left;
  *top = record->device_top;
  *right = record->device_right;
  *bottom = record->device_bottom;
  return 1;
}

double kv_set_vport_scalefactor(scrn_glb* context, int32_t slot, double value) {
  vport_tbl* record = kv::slotViewport(context, slot);
  return record ? std::exchange(record->scale_factor, value) : 0.0;
}

// An empty slot reads as 1.0 here, a neutral factor, while the setter returns 0.0 for it.
double kv_get_vport_scalefactor(const scrn_glb* context, int32_t slot) {
  const vport_tbl* record = kv::slotViewport(context, slot);
  return record ? record->scale_factor : 1.0;
}

}  // extern "C"
