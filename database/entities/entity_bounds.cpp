// Bounding boxes and per-viewport view rectangles of entities.

#include "database/kventity.h"
#include "database/kventplaces.h"
#include "database/support/bound_growth.h"
#include "kernel/support/tolerance.h"
#include "support/local_origin.h"

namespace {

// A bound moves only for a point clearly outside it, so that points within the
// tolerance of a bound do not nudge it. The tolerance is taken from a point near the
// bound: far from the origin, where a survey drawing keeps its coordinates, it would
// otherwise grow to feet. Every drawn point passes here. Taking the origin off both
// keeps their order, and the allowance only widens the bound: a coordinate on the
// inner side of a bound, or on it, is settled by one plain comparison, and one clearly
// beyond it, or a hair beyond it, by another.
void grow(double* box, const pnt_3d& p) {
  const auto beyond = [](double coordinate, double bound, bool below) {
    if (below ? !(coordinate < bound) : !(coordinate > bound)) return false;
    if (vorn::clearlyBeyond(coordinate, bound, !below)) return true;
    if (vorn::surelyWithin(coordinate, bound, !below)) return false;
    const double origin = vorn::LocalOrigin(bound);
    const double a = vorn::LocalCoordinate(coordinate, origin);
    const double b = vorn::LocalCoordinate(bound, origin);
    return below ? vorn::kEngineTolerance.lt(a, b) : vorn::kEngineTolerance.gt(a, b);
  };
  const double coordinates[3] = {p.x, p.y, p.z};
  for (int axis = 0; axis < 3; ++axis)
    if (beyond(coordinates[axis], box[axis], true)) box[axis] = coordinates[axis];
  for (int axis = 0; axis < 3; ++axis)
    if (beyond(coordinates[axis], box[3 + axis], false)) box[3 + axis] = coordinates[axis];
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
