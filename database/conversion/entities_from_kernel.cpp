// CIRCLE, ARC, LINE and ELLIPSE entities from the kernel's records. Plane
// records lie at the drawing's current elevation.

#include "database/kvconvert.h"
#include "database/kvdata.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvangle.h"
#include "kernel/support/angles.h"

#include <cmath>
#include <optional>

namespace {

// Each converter turns one kernel record into a drawing entity: it rejects null input, works out
// the entity's values and hands them to the matching kv_construct call, whose result it returns
// unchanged. Plane records get their missing z from the drawing's system elevation, read at the
// time of the call. Arc angles are brought to degrees first, and an ellipse's size and rotation
// become a major axis vector.
enum { kRadians = 0, kDegrees = 1, kPseudoAngle = 2 };

pnt_3d atElevation(const data_area* database, double x, double y) {
  return {x, y, kv_get_sys_elevation(database)};
}

// An unknown unit gives no value instead of a guessed angle, and the arc converter then returns
// null.
std::optional<double> inDegrees(int32_t unit, double angle) {
  switch (unit) {
    case kRadians: return angle * vorn::kDegreesPerRadian;
    case kDegrees: return angle;
    case kPseudoAngle: return kv_angleparmtan(0, angle);
    default: return std::nullopt;
  }
}

// (a, 0) turned counter-clockwise by the rotation in degrees. Whole turns are
// taken off first, which keeps the angle's precision.
pnt_3d majorAxis(double a, double rotation) {
  if (std::fabs(rotation) <= KV_TOLERANCE) return {a, 0.0, 0.0};
  rotation = std::fmod(rotation, 360.0);
  // fmod keeps the sign of its input, so -450 leaves -90 and becomes 270, turning (2, 0) into (0,
  // -2). A remainder within the tolerance below zero stays as it is.
  if (rotation < -KV_TOLERANCE) rotation += 360.0;
  const pnt_2d origin{0.0, 0.0};
  const pnt_2d axis{a, 0.0};
  double turn[9];
  kv_getidmatrix2d(turn);
  kv_rotationmatrix2d(rotation, &origin, turn);
  pnt_2d turned;
  kv_transformpnt2d(turn, &axis, &turned);
  return {turned.x, turned.y, 0.0};
}

}  // namespace

extern "C" {

entity* kv_convert_circle_to_entity(const data_area* database, const circle_2d* circle) {
  if (!database || !circle) return nullptr;
  const pnt_3d centre = atElevation(database, circle->cx, circle->cy);
  return kv_construct_circle(database, &centre, circle->radius);
}

entity* kv_convert_arc_to_entity(const data_area* database, const arc_2d* arc) {
  if (!database || !arc) return nullptr;
  const std::optional<double> start = inDegrees(arc->angle_unit, arc->start_angle);
  const std::optional<double> end = inDegrees(arc->angle_unit, arc->end_angle);
  if (!start || !end) return nullptr;
  const pnt_3d centre = atElevation(database, arc->cx, arc->cy);
  return kv_construct_arc(database, &centre, arc->radius, *start, *end);
}

entity* kv_convert_line2d_to_entity(const data_area* database, const line_2d* line) {
  if (!database || !line) return nullptr;
  const pnt_3d start = atElevation(database, line->start.x, line->start.y);
  const pnt_3d end = atElevation(database, line->end.x, line->end.y);
  return kv_construct_line(database, &start, &end);
}

// The end points carry their own z, so the elevation plays no part here.
entity* kv_convert_line3d_to_entity(const data_area* database, const line_3d* line) {
  if (!database || !line) return nullptr;
  return kv_construct_line(database, &line->start, &line->end);
}

entity* kv_convert_ellipse_to_entity(const data_area* database, const ellipse_2d* ellipse,
                                     double rotation) {
  // Written as negated comparisons so that a NaN size is refused along with a zero one; negative
  // sizes pass.
  if (!database || !ellipse || !(std::fabs(ellipse->major) > KV_TOLERANCE) ||
      !(std::fabs(ellipse->minor) > KV_TOLERANCE))
    return nullptr;
  const pnt_3d centre = atElevation(database, ellipse->cx, ellipse->cy);
  const pnt_3d axis = majorAxis(ellipse->major, rotation);
  // The kernel record holds no arc limits, so the entity spans the full 0 to 360.
  return kv_construct_ellipse(database, &centre, &axis, ellipse->minor, 0.0, 360.0);
}

}  // extern "C"
