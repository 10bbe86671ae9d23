// Plane geometry of the sketch model: angles, bulged sides, arcs over chords, circular
// segments and small point utilities.

#include "app/model/bulge_geometry.h"

#include <cmath>
#include <limits>
#include <utility>

#include "app/model/exceptions.h"
#include "kernel/kvmath.h"
#include "kernel/support/tolerance.h"

namespace vorn {
namespace {

// Converts between the forms in which a curved side is held: two end points with a bulge, and a
// centre with radius and angles. Directions are in degrees, counter-clockwise from the positive x
// axis, and GetLineAngle gives them to the arc functions. ArcFromBulge turns chord and bulge into
// end directions and radius, and SolveArcByLength runs it repeatedly to find the radius for a
// wanted length. No state is kept between calls.
constexpr long double kExtendedPi = 3.1415926536L;
constexpr double kAngleTolerance = 1e-6;
constexpr double kLengthTolerance = 1e-13;
constexpr int kArcSearchIterations = 10001;

pnt_2d pointAt(const pnt_2d& base, double distance, double degrees) {
  pnt_2d out{};
  kv_pntangledist(0, &base, distance, degrees, &out);
  return out;
}

pnt_2d midpoint(const pnt_2d& p, const pnt_2d& q) {
  pnt_2d out{};
  kv_midpoint(&p, &q, &out);
  return out;
}

}  // namespace

// The rounded pi makes a half circle, 4 atan(1), come out a hair under 180 degrees, so comparisons
// with 180 need a tolerance.
double RadiansToDegrees(double x) { return static_cast<double>(x / kExtendedPi * 180.0L); }
double DegreesToRadians(double x) { return static_cast<double>(x * kExtendedPi / 180.0L); }
double TwoPiTimes(double x) { return static_cast<double>(x * 6.2831853072L); }
// A bulge is the tangent of a quarter of the included angle: 1 gives pi, a half circle. The sign,
// which holds the direction, is dropped.
double BulgeToAngle(double bulge) { return 4.0 * std::atan(std::fabs(bulge)); }
double BulgeToAngleDegrees(double bulge) { return RadiansToDegrees(BulgeToAngle(bulge)); }
double BulgeToIncludedAngle(double bulge) { return bulge == 0 ? 0 : BulgeToAngleDegrees(bulge); }
bool BendsSide(double bulge) { return !kv_parmzero(BulgeToAngle(bulge), kSideTolerance); }

double GetLineAngle(const pnt_2d& p, const pnt_2d& q) {
  // Equal coordinates are handled first, which also keeps the division below from a zero
  // denominator; coincident points give 0.
  bool sameX = SameWorldCoordinate(p.x, q.x, Tolerance{kAngleTolerance});
  bool sameY = SameWorldCoordinate(p.y, q.y, Tolerance{kAngleTolerance});
  if (sameX && sameY) return 0;
  if (sameX) return p.y < q.y ? 90 : 270;
  if (sameY) return p.x < q.x ? 0 : 180;
  // The absolute slopes give an angle within 0 to 90, which the quadrant then places: from (0,0)
  // to (-1,1) 45 becomes 135.
  double r = RadiansToDegrees(std::atan(std::fabs(q.y - p.y) / std::fabs(q.x - p.x)));
  if (q.x > p.x && q.y > p.y) return r;
  if (q.x < p.x && q.y > p.y) return 180 - r;
  if (q.x < p.x && q.y < p.y) return 180 + r;
  return 360 - r;
}

void CopyPoint2D(const pnt_2d& source, pnt_2d& destination) {
  destination.x = source.x;
  destination.y = source.y;
}

void MoveSegmentToMidpoint(pnt_2d& p, pnt_2d& q, const pnt_2d& target) {
  pnt_2d m = midpoint(p, q);
  double dx = target.x - m.x;
  double dy = target.y - m.y;
  p = {p.x + dx, p.y + dy};
  q = {q.x + dx, q.y + dy};
}

void OrderBoxCorners(pnt_2d& a, pnt_2d& b) {
  // Each axis is swapped by itself, so either diagonal works: (5,1) and (2,8) become (2,1) and
  // (5,8).
  if (a.x > b.x) std::swap(a.x, b.x);
  if (a.y > b.y) std::swap(a.y, b.y);
}

void OrderRectCorners(POINT& a, POINT& b) {
  if (b.x < a.x) std::swap(a.x, b.x);
  if (b.y < a.y) std::swap(a.y, b.y);
}

std::int32_t IntPower(std::uint8_t base, std::uint8_t exponent) {
  std::int64_t result = base;
  for (int i = 1; i < exponent; ++i) {
    // The 64-bit product of a checked 32-bit value and a byte cannot overflow, so testing after
    // each step is enough.
    result *= base;
    if (result > std::numeric_limits<std::int32_t>::max()) throw EIntOverflow();
  }
  return static_cast<std::int32_t>(result);
}

void ArcFromChord(const pnt_2d& p, const pnt_2d& q, double angle, arc_ent& arc) {
  double d = PointDistance(p, q);
  // Above 180 degrees the tangent is negative, which moves the centre across the chord. For (0,0),
  // (2,0) and 90 degrees, h is 1, the centre (1,1), and the arc runs from 225 to 315. The angle
  // must not be 0, where the tangent vanishes.
  double h = (d / 2) / std::tan(DegreesToRadians(angle / 2));
  pnt_2d m{(p.x + q.x) / 2, (p.y + q.y) / 2};
  pnt_2d centre = pointAt(m, h, GetLineAngle(p, q) + 90);
  arc.centre = {centre.x, centre.y, 0};
  arc.radius = PointDistance(centre, p);
  arc.start_angle = GetLineAngle(centre, p);
  arc.end_angle = GetLineAngle(centre, q);
}

void ArcSweep(const arc_ent& arc, pnt_2d& start, pnt_2d& end, double& sweep) {
  pnt_2d centre{arc.centre.x, arc.centre.y};
  start = pointAt(centre, arc.radius, arc.start_angle);
  end = pointAt(centre, arc.radius, arc.end_angle);
  sweep = arc.end_angle - arc.start_angle;
}

void ArcEndTangents(const arc_ent& arc, pnt_2d& s, pnt_2d& e, pnt_2d& s2, pnt_2d& e2) {
  double sweep = 0;
  ArcSweep(arc, s, e, sweep);
  // The arc's point farthest from its chord, to the right of the chord as the arc runs
  // counter-clockwise. Shifting both ends by the vector from the chord's midpoint to it gives a
  // line touching the arc there.
  pnt_2d x = pointAt({arc.centre.x, arc.centre.y}, arc.radius, GetLineAngle(s, e) - 90);
  pnt_2d m{(s.x + e.x) / 2, (s.y + e.y) / 2};
  s2 = {s.x + (x.x - m.x), s.y + (x.y - m.y)};
  e2 = {e.x + (x.x - m.x), e.y + (x.y - m.y)};
}

void ArcFromBulge(const pnt_2d& p, const pnt_2d& q, double bulge, SegmentDirections& directions) {
  directions.Radius = 0;
  if (kv_parmzero(bulge, kSideTolerance)) {
    directions.StartDirection = directions.EndDirection = GetLineAngle(p, q);
    return;
  }
  double theta = BulgeToAngle(bulge);
  double degrees = RadiansToDegrees(theta);
  double d = PointDistance(p, q);
  pnt_2d m = midpoint(p, q);
  double alpha = GetLineAngle(p, q);
  double h = std::fabs(std::tan(theta / 2) * d / 2);
  // A positive bulge runs counter-clockwise and so bends to the right of the chord.
  double s = bulge > 0 ? 90 : -90;
  if (kv_parmlt(degrees, 180, kSideTolerance)) {
    // The end tangents meet at t. For (0,0), (2,0) and a 90-degree arc, t is (1,-1), giving
    // directions 315 and 45.
    pnt_2d t = pointAt(m, h, alpha - s);
    directions.StartDirection = GetLineAngle(p, t);
    directions.EndDirection = GetLineAngle(t, q);
  } else if (kv_parmeq(degrees, 180, kSideTolerance)) {
    // The tangents of a half circle are parallel and never meet, so t only marks a point square to
    // the chord at p.
    pnt_2d t = pointAt(p, d, alpha - s);
    directions.StartDirection = GetLineAngle(p, t);
    directions.EndDirection = GetLineAngle(t, p);
    directions.Radius = d / 2;
  } else {
    // Past a half circle the tangents meet on the other side of the chord, so both directions are
    // read the opposite way.
    pnt_2d t = pointAt(m, h, alpha + s);
    directions.StartDirection = GetLineAngle(t, p);
    directions.EndDirection = GetLineAngle(q, t);
  }
  if (kv_parmzero(directions.Radius, kSideTolerance))
    directions.Radius = (d / 2) / std::sin(theta / 2);
}

void ArcFromSegment(const vertex_ent& start, const vertex_ent& end, SegmentDirections& directions) {
  ArcFromBulge({start.pnt.x, start.pnt.y}, {end.pnt.x, end.pnt.y}, start.bulge, directions);
}

double TriangleAreaHeron(double a, double b, double c) {
  constexpr double kShortest = 1e-4;
  // Written as a negation so that a NaN side gives 0 too.
  if (!(a > kShortest && b > kShortest && c > kShortest)) return 0;
  double s = (a + b + c) / 2;
  return std::sqrt(s * (s - a) * (s - b) * (s - c));
}

double SegmentArea(const pnt_2d& p, const pnt_2d& q, double bulge) {
  double d = PointDistance(p, q);
  if (kv_parmzero(d, kSideTolerance) || !BendsSide(bulge)) return 0;
  double theta = BulgeToAngle(bulge);
  double r = (d / 2) / std::sin(theta / 2);
  double triangle = TriangleAreaHeron(r, r, d);
  // Sector less the triangle of chord and radii, or plus it past a half circle. A chord of 2 with
  // 90 degrees gives 1.571 - 1 = 0.571, whatever the bulge's sign.
  double sector = r * r * kPi * theta / kTwoPi;
  if (theta > kPi) return sector + triangle;
  if (theta < kPi) return sector - triangle;
  return sector;
}

double SolveArcByLength(const pnt_2d& p, const pnt_2d& q, double length) {
  // An arc must be longer than its chord; otherwise the result is 0.
  if (!kv_parmlt(PointDistance(p, q), length, kLengthTolerance)) return 0;
  double bulge = 1.0;
  double step = 0.5;
  double radius = 0;
  // Over a fixed chord the length grows with the bulge, so the bulge is searched by halving steps.
  // For chord 2 and length 3, bulge 1 gives 3.142, then 0.5 gives 2.318, then 0.75 is tried.
  for (int i = 0; i < kArcSearchIterations; ++i) {
    SegmentDirections directions;
    ArcFromBulge(p, q, bulge, directions);
    radius = directions.Radius;
    double arcLength = BulgeToIncludedAngle(bulge) / 360 * (radius * 2 * kPi);
    if (kv_parmlt(arcLength, length, kLengthTolerance))
      bulge += step;
    else if (kv_parmgt(arcLength, length, kLengthTolerance))
      bulge -= step;
    else
      break;
    step /= 2;
  }
  return radius;
}

}  // namespace vorn
