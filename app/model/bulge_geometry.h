#pragma once
// Plane geometry of the sketch model: angles, bulged sides, arcs over chords, circular
// segments and small point utilities. Angles are degrees counter-clockwise unless a
// name says radians; π is the model's constant 3.1415926536.

#include <cmath>
#include <cstdint>

#include "database/kventtypes.h"
#include "kernel/kvanalytic.h"
#include "kernel/support/tolerance.h"
#include "platform/win/types.h"
#include "support/local_origin.h"

namespace vorn {

inline constexpr double kPi = 3.1415926536;
inline constexpr double kTwoPi = 6.2831853072;
// Within it a side is straight and two points are one.
inline constexpr double kSideTolerance = 1e-5;

struct SegmentDirections {
  double StartDirection = 0;  // leaving the start point
  double EndDirection = 0;    // arriving at the end point
  double Radius = 0;          // 0 for a straight side
};

double RadiansToDegrees(double x);
double DegreesToRadians(double x);
double TwoPiTimes(double x);
double BulgeToAngle(double bulge);
double BulgeToAngleDegrees(double bulge);
double BulgeToIncludedAngle(double bulge);
// Whether the bulge bends its side: one whose included angle is 0 within the side
// tolerance leaves the side straight, measured as its chord and enclosing no segment. A
// bulge far below that (a damaged file's) would put the arc's centre so far off that its
// radius overflows.
bool BendsSide(double bulge);

// World coordinates equal under a tolerance taken from a point near the second, as the
// breakdown takes it: a survey drawing's coordinates, a million feet and more from the
// origin, would otherwise stretch a tolerance of 1e-4 to a hundred feet.
inline bool SameWorldCoordinate(double a, double b, const Tolerance& tolerance) {
  const double origin = LocalOrigin(b);
  return tolerance.eq(LocalCoordinate(a, origin), LocalCoordinate(b, origin));
}
inline bool SameWorldPoint(const pnt_2d& p, const pnt_2d& q, const Tolerance& tolerance) {
  return SameWorldCoordinate(p.x, q.x, tolerance) && SameWorldCoordinate(p.y, q.y, tolerance);
}

// Points within the side tolerance of each other are 0 apart. Inline: every side of
// every area measured goes through here.
inline double PointDistance(const pnt_2d& p, const pnt_2d& q) {
  if (SameWorldPoint(p, q, Tolerance{kSideTolerance})) return 0;
  return std::sqrt((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y));
}
double GetLineAngle(const pnt_2d& p, const pnt_2d& q);
void CopyPoint2D(const pnt_2d& source, pnt_2d& destination);
void MoveSegmentToMidpoint(pnt_2d& p, pnt_2d& q, const pnt_2d& target);
void OrderBoxCorners(pnt_2d& a, pnt_2d& b);
void OrderRectCorners(POINT& a, POINT& b);
// Raises EIntOverflow when the power leaves the 32-bit signed range.
std::int32_t IntPower(std::uint8_t base, std::uint8_t exponent);

void ArcFromChord(const pnt_2d& p, const pnt_2d& q, double angle, arc_ent& arc);
void ArcSweep(const arc_ent& arc, pnt_2d& start, pnt_2d& end, double& sweep);
void ArcEndTangents(const arc_ent& arc, pnt_2d& s, pnt_2d& e, pnt_2d& s2, pnt_2d& e2);
void ArcFromBulge(const pnt_2d& p, const pnt_2d& q, double bulge, SegmentDirections& directions);
void ArcFromSegment(const vertex_ent& start, const vertex_ent& end, SegmentDirections& directions);
double TriangleAreaHeron(double a, double b, double c);
double SegmentArea(const pnt_2d& p, const pnt_2d& q, double bulge);
double SolveArcByLength(const pnt_2d& p, const pnt_2d& q, double length);

}  // namespace vorn
