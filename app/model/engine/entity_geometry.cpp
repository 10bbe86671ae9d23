// Small geometry of engine records: bulges, arc lengths, segment and point records.

#include "app/model/entity_geometry.h"

#include <cmath>

#include "app/model/bulge_geometry.h"
#include "kernel/kvmath.h"

namespace vorn {
namespace {

constexpr double kAngleTolerance = 1e-4;
constexpr int kDegrees = 1;
constexpr int kPseudoAngle = 2;

// A box whose diagonal rises at 45 degrees or more takes its first axis along x.
bool alongX(const line_2d& corners) { return GetLineAngle(corners.start, corners.end) >= 45; }

}  // namespace

double AngleToBulge(double angle) { return angle == 0 ? 0 : std::tan(DegreesToRadians(angle) / 4); }

double ArcRecordLength(const arc_2d& arc) {
  if (arc.angle_unit == kPseudoAngle) return 0;
  double start = arc.angle_unit == kDegrees ? DegreesToRadians(arc.start_angle) : arc.start_angle;
  double end = arc.angle_unit == kDegrees ? DegreesToRadians(arc.end_angle) : arc.end_angle;
  if (kv_parmgt(start, end, kAngleTolerance)) return arc.radius * (end + kTwoPi - start);
  return arc.radius * (end - start);
}

void ArcToArcRecord(const arc_ent& arc, arc_2d& out) {
  out.cx = arc.centre.x;
  out.cy = arc.centre.y;
  out.radius = arc.radius;
  out.angle_unit = kDegrees;
  out.start_angle = arc.start_angle;
  out.end_angle = arc.end_angle;
}

void EllipseAxisLine1(const line_2d& corners, line_2d& out) {
  const pnt_2d& a = corners.start;
  const pnt_2d& b = corners.end;
  out = {a, alongX(corners) ? pnt_2d{b.x, a.y} : pnt_2d{a.x, b.y}};
}

void EllipseAxisLine2(const line_2d& corners, line_2d& out) {
  const pnt_2d& a = corners.start;
  const pnt_2d& b = corners.end;
  out = {a, alongX(corners) ? pnt_2d{a.x, b.y} : pnt_2d{b.x, a.y}};
}

}  // namespace vorn
