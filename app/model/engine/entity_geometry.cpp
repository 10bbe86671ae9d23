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

}  // namespace vorn
