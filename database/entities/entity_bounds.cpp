// Bounding boxes and per-viewport view rectangles of entities.

#include "database/kventity.h"
#include "database/kventplaces.h"
#include "kernel/kvmath.h"
#include "kernel/support/tolerance.h"

namespace {

// A bound moves only for a point clearly outside it, so that points within the
// tolerance of a bound do not nudge it. Every drawn point passes here.
void grow(double* box, const pnt_3d& p) {
  const double coordinates[3] = {p.x, p.y, p.z};
  for (int axis = 0; axis < 3; ++axis)
    if (vorn::kEngineTolerance.lt(coordinates[axis], box[axis])) box[axis] = coordinates[axis];
  for (int axis = 0; axis < 3; ++axis)
    if (vorn::kEngineTolerance.gt(coordinates[axis], box[3 + axis]))
      box[3 + axis] = coordinates[axis];
}

}  // namespace

extern "C" {

void kv_init_entity_bdry(double* box) {
  for (int axis = 0; axis < 3; ++axis) {
    box[axis] = KV_EMPTY_MIN;
    box[3 + axis] = KV_EMPTY_MAX;
  }
}

void kv_update_bdry(double* box, const pnt_3d* point) { grow(box, *point); }

void kv_set_entity_boundary(entity* record, const pnt_3d* point) {
  if (record) grow(record->bdry, *point);
}

void kv_init_entity_view_rects(entity* record) {
  entity_places* places = record ? kv::placesOf(*record) : nullptr;
  if (!places) return;
  for (auto& rect : places->view_rect)
    rect = {KV_EMPTY_MIN, KV_EMPTY_MIN, KV_EMPTY_MAX, KV_EMPTY_MAX};
}

}  // extern "C"
