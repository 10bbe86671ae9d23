// Per-viewport settings read and written through a screen context and a slot
// number. An empty slot changes nothing and reads as zero.

#include "database/kvscreen.h"
#include "database/screen/viewport_slot.h"
#include "kernel/kvmath.h"

#include <cmath>
#include <utility>

namespace {

// Passed as the status, not as the slot. The setter then writes to the record of each occupied
// slot and ignores the slot number it was given.
constexpr int32_t kIconEverywhere = 9000;

// The member pointer picks the field, so one lookup serves numbers and points alike. Field{} is
// zero for a number and all zeros for a point, which means a caller cannot tell an empty slot from
// a stored zero.
template <class Field>
Field read(const scrn_glb* context, int32_t slot, Field vport_tbl::*field) {
  const vport_tbl* record = kv::slotViewport(context, slot);
  return record ? record->*field : Field{};
}

// Stores the value and returns the one it replaced. Field is deduced from both the member pointer
// and the value, so the two types must match exactly. That is why setSpacing builds a pnt_2d
// before calling.
template <class Field>
Field write(scrn_glb* context, int32_t slot, Field vport_tbl::*field, Field value) {
  vport_tbl* record = kv::slotViewport(context, slot);
  return record ? std::exchange(record->*field, value) : Field{};
}

// The vector getters hand the value to both outputs; zeros for an empty slot.
pnt_3d* readVector(pnt_3d* out, const scrn_glb* context, int32_t slot, pnt_3d vport_tbl::*field,
                   pnt_3d* scratch) {
  *out = read(context, slot, field);
  // The second output is optional; out is written in every case and must not be null.
  if (scratch) *scratch = *out;
  return out;
}

// The old vector goes to previous, or zeros for an empty slot. write takes its value by copy
// before previous is assigned, so previous and value may be the same object.
pnt_3d* writeVector(pnt_3d* previous, scrn_glb* context, int32_t slot, pnt_3d vport_tbl::*field,
                    const pnt_3d& value) {
  *previous = kv::slotViewport(context, slot) ? write(context, slot, field, value) : pnt_3d{};
  return previous;
}

// Scales a vector to length 1: (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8).
pnt_3d unitVector(const pnt_3d& v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  // A vector this short has no usable direction. It is returned unchanged, which also keeps a zero
  // length out of the divisions below.
  if (length <= KV_TOLERANCE) return v;
  return {v.x / length, v.y / length, v.z / length};
}

// Anything from -KV_TOLERANCE upwards is kept exactly as given, so rounding noise just below zero
// is not altered. Lower values become 0, and so does NaN, because its comparison is false.
double keptSpacing(double value) { return value >= -KV_TOLERANCE ? value : 0.0; }

// Each axis is limited on its own: x = 5 and y = -2 store (5, 0). The result tells whether the
// slot held a record, not whether a value was changed, and the old spacing is not reported.
int32_t setSpacing(scrn_glb* context, int32_t slot, pnt_2d vport_tbl::*field, double x, double y) {
  if (!kv::slotViewport(context, slot)) return 0;
  write(context, slot, field, pnt_2d{keptSpacing(x), keptSpacing(y)});
  return 1;
}

// Returns 0 for an empty slot and leaves x and y untouched, unlike the vector getters, which write
// zeros. Callers must check the result before using the outputs.
int32_t getSpacing(const scrn_glb* context, int32_t slot, pnt_2d vport_tbl::*field, double* x,
                   double* y) {
  if (!kv::slotViewport(context, slot)) return 0;
  const pnt_2d spacing = read(context, slot, field);
  *x = spacing.x;
  *y = spacing.y;
  return 1;
}

}  // namespace

extern "C" {

// The previous target is handed back through previous, which is also the return value. The target
// is dereferenced before the slot is looked up, so it must not be null even when the slot is
// empty.
pnt_3d* kv_set_viewport_target(pnt_3d* previous, scrn_glb* context, int32_t slot,
                               const pnt_3d* target) {
  return writeVector(previous, context, slot, &vport_tbl::target, *target);
}

pnt_3d* kv_get_viewport_target(pnt_3d* out, const scrn_glb* context, int32_t slot,
                               pnt_3d* scratch) {
  return readVector(out, context, slot, &vport_tbl::target, scratch);
}

// The direction is reduced to unit length before it is stored, so the length passed in is lost;
// the distance is a separate field with its own setter. A direction of nearly zero length is
// stored as given.
pnt_3d* kv_set_viewport_viewdir(pnt_3d* previous, scrn_glb* context, int32_t slot,
                                const pnt_3d* direction) {
  return writeVector(previous, context, slot, &vport_tbl::view_direction, unitVector(*direction));
}

pnt_3d* kv_get_viewport_viewdir(pnt_3d* out, const scrn_glb* context, int32_t slot,
                                pnt_3d* scratch) {
  return readVector(out, context, slot, &vport_tbl::view_direction, scratch);
}

double kv_set_viewport_viewdist(scrn_glb* context, int32_t slot, double value) {
  return write(context, slot, &vport_tbl::view_distance, value);
}

double kv_get_viewport_viewdist(const scrn_glb* context, int32_t slot) {
  return read(context, slot, &vport_tbl::view_distance);
}

// Goes through the setter that works on a record instead of writing the field here, so both ways
// of setting the angle share one path. The slot is resolved first because that setter takes the
// record.
double kv_set_viewport_twistangle(scrn_glb* context, int32_t slot, double angle) {
  vport_tbl* record = kv::slotViewport(context, slot);
  return record ? kv_set_vport_twist_angle(angle, record) : 0.0;
}

double kv_get_viewport_twistangle(const scrn_glb* context, int32_t slot) {
  return read(context, slot, &vport_tbl::twist_angle);
}

// Only 1 switches the status on; 2 or -1 is stored as 0. The previous status is returned.
int32_t kv_set_vport_twist_angle_status(scrn_glb* context, int32_t slot, int32_t on) {
  return write(context, slot, &vport_tbl::twist_status, on == 1 ? 1 : 0);
}

int32_t kv_get_vport_twist_angle_status(const scrn_glb* context, int32_t slot) {
  return read(context, slot, &vport_tbl::twist_status);
}

void kv_set_vport_ucsicon_status(scrn_glb* context, int32_t slot, int32_t status) {
  // The slot helpers check the context themselves, but the loop over all slots below reads it
  // directly and needs this test.
  if (!context) return;
  if (status != kIconEverywhere) {
    write(context, slot, &vport_tbl::ucsicon, status);
    return;
  }
  // Slots without a record are null and are skipped.
  for (vport_tbl* record : context->vport_slot)
    if (record) record->ucsicon = status;
}

// Like the twist angle, the snap angle is handed to the setter that works on a record; an empty
// slot gives 0.0 without calling it.
double kv_set_viewport_snapangle(scrn_glb* context, int32_t slot, double angle) {
  vport_tbl* record = kv::slotViewport(context, slot);
  return record ? kv_set_snap_angle(angle, record) : 0.0;
}

double kv_get_viewport_snapangle(const scrn_glb* context, int32_t slot) {
  return read(context, slot, &vport_tbl::snap_angle);
}

int32_t kv_set_viewport_snap_status(scrn_glb* context, int32_t slot, int32_t on) {
  vport_tbl* record = kv::slotViewport(context, slot);
  return record ? kv_set_snap_status(on, record) : 0;
}

int32_t kv_get_viewport_snap_status(const scrn_glb* context, int32_t slot) {
  return read(context, slot, &vport_tbl::snap_on);
}

int32_t kv_set_viewport_grid_status(scrn_glb* context, int32_t slot, int32_t on) {
  vport_tbl* record = kv::slotViewport(context, slot);
  return record ? kv_set_grid_status(on, record) : 0;
}

int32_t kv_get_viewport_grid_status(const scrn_glb* context, int32_t slot) {
  return read(context, slot, &vport_tbl::grid_on);
}

// The number is stored as it comes, with no range check, and the style it replaces is returned.
int32_t kv_set_viewport_grid_style(scrn_glb* context, int32_t slot, int32_t style) {
  return write(context, slot, &vport_tbl::grid_style, style);
}

int32_t kv_get_viewport_grid_style(const scrn_glb* context, int32_t slot) {
  return read(context, slot, &vport_tbl::grid_style);
}

int32_t kv_set_viewport_snap_style(scrn_glb* context, int32_t slot, int32_t style) {
  return write(context, slot, &vport_tbl::snap_style, style);
}

int32_t kv_get_viewport_snap_style(const scrn_glb* context, int32_t slot) {
  return read(context, slot, &vport_tbl::snap_style);
}

int32_t kv_set_viewport_grid_spacing(scrn_glb* context, int32_t slot, double x, double y) {
  return setSpacing(context, slot, &vport_tbl::grid_spacing, x, y);
}

int32_t kv_get_viewport_grid_spacing(const scrn_glb* context, int32_t slot, double* x, double* y) {
  return getSpacing(context, slot, &vport_tbl::grid_spacing, x, y);
}

int32_t kv_set_viewport_snap_spacing(scrn_glb* context, int32_t slot, double x, double y) {
  return setSpacing(context, slot, &vport_tbl::snap_spacing, x, y);
}

int32_t kv_get_viewport_snap_spacing(const scrn_glb* context, int32_t slot, double* x, double* y) {
  return getSpacing(context, slot, &vport_tbl::snap_spacing, x, y);
}

}  // extern "C"
