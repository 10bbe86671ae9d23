#pragma once
// What the arc, circle and intersection functions share: the arc's turn, its
// angles in one unit, the point at an angle, and the circle through three
// points.

#include "kernel/kvrecord.h"

namespace kv {

// Subtracts whole periods while the value is greater than the bound; a value
// equal to the bound stays.
double loweredToAtMost(double value, double bound, double period);

// An angle in radians brought down into one turn: 2 pi is subtracted while
// it is greater than 2 pi + (2 pi + 1) * 1e-7.
double intoArcTurn(double radians);

// The start and end angles of the record in radians; a unit the record does
// not know counts as radians.
void arcAnglesInRadians(const arc_2d& arc, double& start, double& end);

// The start and end angles of the record in degrees; a unit the record does
// not know counts as degrees.
void arcAnglesInDegrees(const arc_2d& arc, double& start, double& end);

// The point of the circle at an angle in radians; the four axis points are
// exact.
pnt_2d arcPointAtAngle(double cx, double cy, double radius, double radians);

// Whether a direction lies on the counter-clockwise sweep from start to end,
// each bound widened by its tolerance. All three in the same unit.
bool directionOnSweep(double direction, double start, double end);

// The circle through three points; false when they are collinear (the cross
// product of p2 - p1 and p3 - p1 within 1e-7 of 0).
bool circleThroughPoints(const pnt_2d& p1, const pnt_2d& p2, const pnt_2d& p3, pnt_2d& centre,
                         double& radius);

}  // namespace kv
