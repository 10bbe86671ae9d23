// Small geometry of engine records: bulges, arc lengths, segment and point records.

#include "app/model/entity_geometry.h"

#include <cmath>

#include "app/model/bulge_geometry.h"
#include "kernel/kvmath.h"

namespace vorn {
namespace {

// Turns angles into bulges, measures arc records and fills flat segment and arc records from
// engine entities. What writes a segment goes through SetSegment and SetPoint2, so z is dropped.
// The two ellipse axis functions ask the same alongX test and take opposite branches, which keeps
// their lines perpendicular.
constexpr double kAngleTolerance = 1e-4;
constexpr int kDegrees = 1;
constexpr int kPseudoAngle = 2;

// A box whose diagonal rises at 45 degrees or more takes its first axis along x.
bool alongX(const line_2d& corners) { return GetLineAngle(corners.start, corners.end) >= 45; }

}  // namespace

// The angle is in degrees: 180 gives tan(45°) = 1, a half circle, and a negative angle gives a
// negative bulge.
double AngleToBulge(double angle) { return angle == 0 ? 0 : std::tan(DegreesToRadians(angle) / 4); }

double ArcRecordLength(const arc_2d& arc) {
  if (arc.angle_unit == kPseudoAngle) return 0;
  double start = arc.angle_unit == kDegrees ? DegreesToRadians(arc.start_angle) : arc.start_angle;
  double end = arc.angle_unit == kDegrees ? DegreesToRadians(arc.end_angle) : arc.end_angle;
  // An arc running through zero has its end below its start: from 350 to 10 degrees the sweep is
  // 10 + 360 - 350 = 20 degrees.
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

void LineToSegment(const line_ent& line, line_2d& out) {
  SetSegment(line.start.x, line.start.y, line.end.x, line.end.y, out);
}

void SetSegment(double x1, double y1, double x2, double y2, line_2d& out) {
  SetPoint2(x1, y1, out.start);
  SetPoint2(x2, y2, out.end);
}

void SetPoint2(double x, double y, pnt_2d& out) {
  out.x = x;
  out.y = y;
}

// Both axes start at corners.start, not at the box's centre: corners (0,0) and (2,4) give
// (0,0)-(2,0) here and (0,0)-(0,4) from EllipseAxisLine2.
void EllipseAxisLine1(const line_2d& corners, line_2d& out) {
  const pnt_2d& a = corners.start;
  const pnt_2d& b = corners.end;
  alongX(corners) ? SetSegment(a.x, a.y, b.x, a.y, out) : SetSegment(a.x, a.y, a.x, b.y, out);
}

void EllipseAxisLine2(const line_2d& corners, line_2d& out) {
  const pnt_2d& a = corners.start;
  const pnt_2d& b = corners.end;
  alongX(corners) ? SetSegment(a.x, a.y, a.x, b.y, out) : SetSegment(a.x, a.y, b.x, a.y, out);
}

}  // namespace vorn
