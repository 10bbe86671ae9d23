#pragma once
// Small geometry of the engine records: bulges, arc lengths, segment and point
// records, and the two sides of a box from which the ellipse command takes its axes.

#include "database/kventtypes.h"
#include "kernel/kvrecord.h"

namespace vorn {

double AngleToBulge(double angle);
// 0 for pseudo-angles (unit 2).
double ArcRecordLength(const arc_2d& arc);
// Angles in degrees (unit 1).
void ArcToArcRecord(const arc_ent& arc, arc_2d& out);
void LineToSegment(const line_ent& line, line_2d& out);
void SetSegment(double x1, double y1, double x2, double y2, line_2d& out);
void SetPoint2(double x, double y, pnt_2d& out);
// `corners` holds two opposite corners of a box; the two axes of the ellipse inscribed in
// it lie along the box's sides from the first corner.
void EllipseAxisLine1(const line_2d& corners, line_2d& out);
void EllipseAxisLine2(const line_2d& corners, line_2d& out);

}  // namespace vorn
