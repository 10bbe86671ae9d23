// The steps every construction machine and builder shares.

#include "display/constructions/construction_steps.h"

#include "display/kvdriver.h"
#include "display/kvtransform.h"
#include "display/kvpick.h"

#include "database/kventity.h"
#include "kernel/kvangle.h"
#include "kernel/kvanalytic.h"

#include "kernel/kvmath.h"
#include "platform/gdi/device_contexts.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/objects.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

namespace kvview::construct {

namespace {

// Supplies the steps the arc, circle and line machines have in common: sorting event codes into
// groups, taking a point, drawing bands by inversion and adding the finished entity. A point is
// held as a Taken, its world and device positions side by side, so that building and drawing start
// from the same place. Bands rely on InvertingPen, which puts a device context into the scrn_glb
// for its lifetime and takes a borrowed one out again.
bool oneOf(int32_t event, std::initializer_list<int32_t> codes) {
  return std::ranges::find(codes, event) != codes.end();
}

constexpr int kCrossArm = 10;

}  // namespace

// The arm, place, move and disarm groups share no code, so the order in which a machine tests them
// does not matter.
bool isArm(int32_t event) { return oneOf(event, {2, 10, 11}); }
bool isPlace(int32_t event) { return oneOf(event, {1, 14, 15}); }
bool isMove(int32_t event) { return oneOf(event, {5, 8, 9}); }
bool isFinish(int32_t event) { return oneOf(event, {3, 16, 17}); }
bool isDisarm(int32_t event) { return oneOf(event, {3, 4, 12, 13, 16, 17}); }
// Exactly the place and move codes together.
bool showsBand(int32_t event) { return oneOf(event, {1, 5, 8, 9, 14, 15}); }

// A result that is not null guarantees a header, so callers may read it without another test.
data_area* drawingOf(const scrn_glb* context) {
  return context && context->drawing && context->drawing->header ? context->drawing : nullptr;
}

double elevationOf(const scrn_glb* context) {
  const data_area* drawing = drawingOf(context);
  return drawing ? drawing->header->elevation : 0.0;
}

device_pnt deviceOf(scrn_glb* context, const pnt_3d& world, Clip clip) {
  // Starting from unset lets a conversion that writes nothing be recognised afterwards.
  device_pnt device = kUnset;
  (clip == Clip::kClipped ? kv_get_device_pnt : kv_get_device_pnt_nc)(
      context, world.x, world.y, world.z, &device.x, &device.y);
  return device;
}

std::optional<Taken> fromDevice(scrn_glb* context, int32_t x, int32_t y, bool snap, Clip clip) {
  pnt_2d at{};
  if (kv_get_world_pnt(context, x, y, &at.x, &at.y) != 0) return std::nullopt;
  Taken taken{{at.x, at.y, elevationOf(context)}, {x, y}};
  if (!snap) return taken;
  // The viewport the point lies in decides the grid.
  const int32_t slot = kv_which_vport(context, x, y);
  const vport_tbl* viewport =
      slot >= 0 && slot < KV_VPORT_SLOTS ? context->vport_slot[slot] : nullptr;
  // Without a viewport or a usable grid the plain point stands; taken holds its own copy, so
  // whatever was done to `at` is dropped.
  if (!viewport || kv_adjust_to_snap_grid(viewport, &at) != 0) return taken;
  taken.world.x = at.x;
  taken.world.y = at.y;
  // The device point follows the snapped world point, so that crosses and bands sit on the grid.
  // When it falls outside the viewport, the pointer position is kept.
  const device_pnt snapped = deviceOf(context, taken.world, clip);
  if (!isUnset(snapped)) taken.device = snapped;
  return taken;
}

std::optional<Taken> takeSnapPoint(scrn_glb* context, Clip clip) {
  if (!context->snap_point_pending) return std::nullopt;
  // Cleared at once, so one snap serves one point only.
  context->snap_point_pending = 0;
  return typed(context, context->snap_point, clip);
}

// The z given is kept, whereas fromDevice sets the drawing's elevation.
Taken typed(scrn_glb* context, const pnt_3d& world, Clip clip) {
  return {world, deviceOf(context, world, clip)};
}

void drawCross(scrn_glb* context, device_pnt at) {
  // Only a device context obtained here is released at the end; the context's own is left alone.
  const bool borrowed = !context->hdc && context->hwnd;
  HDC dc = borrowed ? GetDC(context->hwnd) : context->hdc;
  if (!dc) return;
  HGDIOBJ old_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  MoveToEx(dc, at.x, at.y - kCrossArm, nullptr);
  LineTo(dc, at.x, at.y + kCrossArm);
  MoveToEx(dc, at.x - kCrossArm, at.y, nullptr);
  LineTo(dc, at.x + kCrossArm, at.y);
  SelectObject(dc, old_pen);
  if (borrowed) ReleaseDC(context->hwnd, dc);
}

// Whether to borrow is decided before hdc is filled, as afterwards the two cases look the same.
InvertingPen::InvertingPen(scrn_glb* context)
    : context_(context), borrowed_(!context->hdc && context->hwnd) {
  if (borrowed_) context_->hdc = GetDC(context_->hwnd);
  if (!context_->hdc) return;
  // R2_NOT inverts the pixels below, so drawing a band a second time removes it.
  SetROP2(context_->hdc, R2_NOT);
  old_pen_ = SelectObject(context_->hdc, GetStockObject(BLACK_PEN));
}

InvertingPen::~InvertingPen() {
  if (!context_->hdc) return;
  SetROP2(context_->hdc, R2_COPYPEN);
  if (old_pen_) SelectObject(context_->hdc, old_pen_);
  if (borrowed_) {
    ReleaseDC(context_->hwnd, context_->hdc);
    // The handle is no longer valid after the release; clearing it makes the next user borrow
    // again.
    context_->hdc = nullptr;
  }
}

bool isShown(const int32_t* band, int count) {
  return std::any_of(band, band + count, [](int32_t v) { return v != 0; });
}

void invertLine(scrn_glb* context, const int32_t band[4]) {
  if (!isShown(band, 4)) return;
  // Not used by name: its lifetime puts the context into inverting mode for the call below.
  InvertingPen pen(context);
  g_drawline(context, band[0], band[1], band[2], band[3], 1);
}

// Overwrites the band without erasing it, so a caller showing a line must invert the old one
// first.
void showLine(scrn_glb* context, int32_t band[4], const pnt_3d& from, const pnt_3d& to) {
  const device_pnt start = deviceOf(context, from), end = deviceOf(context, to);
  band[0] = start.x;
  band[1] = start.y;
  band[2] = end.x;
  band[3] = end.y;
  invertLine(context, band);
}

void orthogonalize(const pnt_2d& p1, pnt_2d& p2) {
  const double angle = kv_arcangle(1, &p1, &p2);
  // A point already on an axis returns unchanged, which makes a second call harmless.
  for (const double axis : {0.0, 90.0, 180.0, 270.0})
    if (vorn::kEngineTolerance.eq(angle, axis)) return;
  static constexpr double kOctantAxis[] = {0, 90, 90, 180, 180, 270, 270, 360};
  // The clamp keeps the table index between 0 and 7.
  const int32_t octant = std::clamp(kv_octant_deg(angle), 1, 8);
  double matrix[9];
  kv_getidmatrix2d(matrix);
  // Turns by the difference to the axis. For p1 (0, 0) and p2 (10, 3) the angle is about 16.7
  // degrees and the axis 0, so p2 becomes about (10.44, 0).
  kv_rotationmatrix2d(kOctantAxis[octant - 1] - angle, &p1, matrix);
  kv_transformpnt2d(matrix, &p2, &p2);
}

int32_t addToDrawing(scrn_glb* context, int32_t* tool, entity* built) {
  // Without an entity the tool code stays as it is, so the machine remains active.
  if (!built) return 0;
  kv_update_entity_list(context->drawing, 0, built);
  *tool = KV_TOOL_NONE;
  kv_set_draw_last_entity(context->drawing, 1);
  return 1;
}

}  // namespace kvview::construct
