// The grid and snap of a viewport, and points pulled onto its snap lattice.

#include "database/kvtable.h"
#include "kernel/kvanalytic.h"
#include "kernel/support/tolerance.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kRightAngle = 90.0;

double clampedSnapAngle(double angle) {
  if (vorn::kEngineTolerance.gt(angle, kRightAngle)) return kRightAngle;
  if (vorn::kEngineTolerance.lt(angle, -kRightAngle)) return -kRightAngle;
  return angle;
}

// The nearer of the two lattice values around p, the greater one when both
// are equally near. The lattice index is computed rather than stepped to, so
// a fine spacing far from the base costs nothing.
double snapCoordinate(double p, double base, double spacing) {
  if (spacing <= KV_TOLERANCE || std::fabs(p - base) <= vorn::kEngineTolerance.allowance(base))
    return p;
  const double lower = base + std::floor((p - base) / spacing) * spacing;
  const double upper = lower + spacing;
  const double to_upper = std::fabs(p - upper);
  return to_upper <= std::fabs(p - lower) + vorn::kEngineTolerance.allowance(to_upper) ? upper
                                                                                       : lower;
}

void rotateAbout(const pnt_2d& centre, double angle, pnt_2d* point) {
  double matrix[9];
  kv_getidmatrix2d(matrix);
  kv_rotationmatrix2d(angle, &centre, matrix);
  kv_transformpnt2d(matrix, point, point);
}

}  // namespace

extern "C" {

void kv_set_grid_style(int32_t style, int32_t kind, double x_spacing, double y_spacing,
                       vport_tbl* record) {
  if (!record) return;
  record->grid_style = style;
  record->grid_kind = kind;
  record->grid_spacing = {x_spacing >= -KV_TOLERANCE ? x_spacing : 0.0,
                          y_spacing >= -KV_TOLERANCE ? y_spacing : 0.0};
}

int32_t kv_set_grid_status(int32_t on, vport_tbl* record) {
  return std::exchange(record->grid_on, on == 1 ? 1 : 0);
}

void kv_set_snap_style(int32_t style, double base_x, double base_y, double x_spacing,
                       double y_spacing, int32_t isopair, vport_tbl* record) {
  record->snap_style = style;
  record->snap_base = {base_x, base_y};
  record->snap_spacing = {x_spacing > KV_TOLERANCE ? x_spacing : 1.0,
                          y_spacing > KV_TOLERANCE ? y_spacing : 1.0};
  record->snap_isopair = isopair;
}

int32_t kv_set_snap_status(int32_t on, vport_tbl* record) {
  return std::exchange(record->snap_on, on == 1 ? 1 : 0);
}

double kv_set_snap_angle(double angle, vport_tbl* record) {
  if (!record) return 0.0;
  return std::exchange(record->snap_angle, clampedSnapAngle(angle));
}

// The lattice is turned by the size of the snap angle, whatever its sign.
int32_t kv_adjust_to_snap_grid(const vport_tbl* record, pnt_2d* point) {
  if (!record || !point || record->snap_on == 0) return 1;
  const pnt_2d& base = record->snap_base;
  const double turn = std::fabs(clampedSnapAngle(record->snap_angle));
  const bool turned = std::fabs(record->snap_angle) > KV_TOLERANCE;
  if (turned) rotateAbout(base, -turn, point);
  point->x = snapCoordinate(point->x, base.x, record->snap_spacing.x);
  point->y = snapCoordinate(point->y, base.y, record->snap_spacing.y);
  if (turned) rotateAbout(base, turn, point);
  return 0;
}

}  // extern "C"
