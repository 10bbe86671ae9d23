// UCS records built from an origin, a z direction, three points, a viewport's
// view or a turn of the screen context's current UCS.

#include "database/kvscreen.h"
#include "database/kvviews.h"
#include "database/views/ucs_frame.h"
#include "kernel/kvanalytic.h"

namespace {

// Builds a frame of origin, x axis and y axis from different inputs and hands it to kv::storeUcs,
// which writes name, flags and frame together. Each function works out its whole frame before that
// call, so an early return leaves the record as it was. A null name gets a default: *UNNAMED from
// the origin, z axis and view functions, NONAME from the other two.
constexpr const char* kUnnamed = "*UNNAMED";
constexpr const char* kNoName = "NONAME";

enum { kAboutX = 0, kAboutY = 1 };
// The kernel's rotation about a given axis line.
constexpr int32_t kAxisLine = 3;

pnt_3d plus(const pnt_3d& a, const pnt_3d& b) {
  pnt_3d sum;
  kv_vector_add(&a, &b, &sum);
  return sum;
}

}  // namespace

extern "C" {

void kv_set_ucs_origin(const scrn_glb* context, const char* name, int32_t flags,
                       const pnt_3d* point, ucs_tbl* record) {
  if (!record) return;
  kv::UcsFrame frame = kv::kWorldAxes;
  frame.origin = *point;
  if (context) frame = {plus(context->ucs_origin, *point), context->ucs_xaxis, context->ucs_yaxis};
  kv::storeUcs(*record, name, kUnnamed, flags, frame);
}

void kv_set_ucs_zaxis(const char* name, int32_t flags, const pnt_3d* origin, const pnt_3d* z_axis,
                      ucs_tbl* record) {
  if (!record) return;
  kv::storeUcs(*record, name, kUnnamed, flags, kv::arbitraryAxes(*origin, *z_axis));
}

// Returns 0 when the context or record is missing and 1 otherwise, whether or not a frame was
// stored, so the result does not tell a caller that the points were usable.
int32_t kv_set_ucs_3p(const scrn_glb* context, const char* name, int32_t flags, const pnt_3d* first,
                      const pnt_3d* second, const pnt_3d* third, ucs_tbl* record) {
  if (!context || !record) return 0;
  ple_3d line;
  if (kv_lineeqspace(first, second, &line) != 0) return 1;
  if (kv_point_on_vector(&line, third)) return 1;
  const pnt_3d x_direction{line.dx, line.dy, line.dz};
  pnt_3d towards_third, square;
  kv_vector_sub(third, first, &towards_third);
  if (kv_projectednormal_3d(&towards_third, &x_direction, &square) != 0) return 1;
  // A third point behind the first, on the same line, leaves nothing square.
  pnt_3d y_axis;
  kv_unitvector_3d(&square, &y_axis);
  // A unit vector has squared length 1, so a zero here means there was no direction to normalise.
  if (kv_vector_sqlen(&y_axis) == 0.0) return 1;
  pnt_3d x_axis;
  kv_unitvector_3d(&x_direction, &x_axis);
  kv::storeUcs(*record, name, kNoName, flags, {*first, x_axis, y_axis});
  return 1;
}

void kv_set_ucs_view(const scrn_glb* context, const char* name, int32_t flags,
                     const vport_tbl* viewport, ucs_tbl* record) {
  if (!context || !viewport || !record) return;
  kv::storeUcs(*record, name, kUnnamed, flags,
               kv::arbitraryAxes(context->ucs_origin, viewport->view_direction));
}

void kv_set_ucs_xyz(const scrn_glb* context, const char* name, int32_t flags, int32_t axis,
                    double angle, ucs_tbl* record) {
  if (!context || !record) return;
  const pnt_3d& origin = context->ucs_origin;
  const pnt_3d direction = axis == kAboutX   ? context->ucs_xaxis
                           : axis == kAboutY ? context->ucs_yaxis
                                             : kv::cross(context->ucs_yaxis, context->ucs_xaxis);
  const line_3d turn_axis{origin, plus(origin, direction)};
  double turn[16];
  kv_getidmatrix3d(turn);
  kv_rotationmatrix3d(kAxisLine, angle, &turn_axis, turn);
  // The turn axis need not pass through the world origin, so a direction is turned as the point at
  // its tip and the origin is taken off again. With origin 10, 0, 0 and y 0, 1, 0, a turn of 90
  // about x moves the tip 10, 1, 0 to 10, 0, 1, which gives 0, 0, 1.
  auto turned = [&](const pnt_3d& axis_direction) {
    pnt_3d end = plus(origin, axis_direction);
    kv_transformpnt3d(turn, &end, &end);
    return kv::unitVector(origin, end);
  };
  kv::storeUcs(*record, name, kNoName, flags,
               {origin, turned(context->ucs_xaxis), turned(context->ucs_yaxis)});
}

}  // extern "C"
