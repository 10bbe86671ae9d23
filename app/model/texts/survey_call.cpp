// One call of a metes-and-bounds survey, and the angle conversions under it.

#include "app/model/survey_call.h"

#include <cmath>
#include <numbers>

#include "app/model/advise.h"
#include "app/model/bulge_geometry.h"
#include "kernel/kvmath.h"

namespace vorn {
namespace {

// Turns a stretch of a parcel outline, given by its corner records, into the parts of a survey
// call, and a call back into an angle or an arc. ComputeCall reads two corners and their bulge,
// and passes the direction through AngleToBearing and DegreesToDms. CallBearingAngle goes the
// other way, from bearing to direction. SolveArc completes a curve from its radius and one other
// measure, writing what it finds back into the call. Directions are degrees counterclockwise from
// east, so 90 is north.
constexpr double kEps = 1e-5;

// The cast is unchecked, so the record must be one whose geometry is a vertex.
const vertex_ent& vertexOf(const entity* record) {
  return *static_cast<const vertex_ent*>(record->geometry);
}

pnt_2d pointOf(const entity* record) { return {vertexOf(record).pnt.x, vertexOf(record).pnt.y}; }

}  // namespace

// For example 12, 30, 36 gives 12 + 0.5 + 0.01 = 12.51. Minutes and seconds are not range-checked.
double DmsToDegrees(std::int32_t degrees, std::int32_t minutes, std::int32_t seconds) {
  return static_cast<double>(static_cast<long double>(degrees) + minutes / 60.0L +
                             seconds / 3600.0L);
}

double DmsAngleToDegrees(const DmsAngle& angle) {
  return DmsToDegrees(angle.Degrees, angle.Minutes, angle.Seconds);
}

// Degrees and minutes are cut off and only the seconds are rounded, so a carry may be needed.
// 29.99999 splits into 29, 59 and 59.96; the seconds round to 60, which makes the minutes 60 and
// in turn the result 30, 0, 0.
DmsAngle DegreesToDms(double x) {
  DmsAngle dms;
  dms.Degrees = static_cast<std::int32_t>(std::trunc(x));
  double m = (x - std::trunc(x)) * 60;
  dms.Minutes = static_cast<std::int32_t>(std::trunc(m));
  dms.Seconds = static_cast<std::int32_t>(std::nearbyint((m - std::trunc(m)) * 60));
  if (dms.Seconds == 60) {
    dms.Seconds = 0;
    ++dms.Minutes;
  }
  // This must follow the carry from the seconds, which can itself bring the minutes to 60.
  if (dms.Minutes == 60) {
    dms.Minutes = 0;
    ++dms.Degrees;
  }
  return dms;
}

// Quadrant angles are counted from north or south towards east or west: 120 becomes N 30 W and 300
// becomes S 30 E. On an exact axis one of the two letters stays 0 and the angle is left unset. A
// direction of 360 falls to the last branch as S 90 E, which the rounding below turns into due
// east.
QuadrantBearing AngleToBearing(double a) {
  QuadrantBearing bearing;
  double angle = a;
  if (kv_parmeq(a, 0, kEps)) {
    bearing.EastWest = kEast;
  } else if (kv_parmeq(a, 180, kEps)) {
    bearing.EastWest = kWest;
    angle = a - 180;
  } else if (kv_parmgt(a, 0, kEps) && kv_parmlt(a, 180, kEps)) {
    bearing.NorthSouth = kNorth;
    bearing.EastWest = kv_parmlt(a, 90, kEps) ? kEast : kv_parmgt(a, 90, kEps) ? kWest : 0;
    angle = bearing.EastWest == kWest ? a - 90 : 90 - a;
  } else {
    bearing.NorthSouth = kSouth;
    bearing.EastWest = kv_parmlt(a, 270, kEps) ? kWest : kv_parmgt(a, 270, kEps) ? kEast : 0;
    angle = bearing.EastWest == kWest ? 270 - a : a - 270;
  }
  // A direction that is cardinal to the bearing's precision is written as that direction,
  // without the angle left over: to the whole second a quadrant angle of 0 is due north or
  // south, one of 90 due east or west.
  if (bearing.NorthSouth == 0 || bearing.EastWest == 0) return bearing;
  // The test is on the rounded angle, since the tolerance above is finer than a second: 89.99995
  // rounds up to 90 degrees and reads as due east or west.
  const DmsAngle rounded = DegreesToDms(angle);
  if (rounded.Degrees == 0 && rounded.Minutes == 0 && rounded.Seconds == 0)
    bearing.EastWest = 0;
  else if (rounded.Degrees == 90)
    bearing.NorthSouth = 0;
  else
    bearing.Angle = rounded;
  return bearing;
}

// Gives the roundest distance the corners allow. The tolerance is the diagonal of half a
// ten-thousandth in both x and y, about 0.00007. Whole units are tried first, then tenths,
// hundredths and thousandths, and the first fit wins: 12.34004 fails as 12 and 12.3 and returns
// 12.34. With no fit the measured distance is returned unrounded.
double CornerDistance(const pnt_2d& from, const pnt_2d& to) {
  constexpr double kCornerError = 0.5e-4 * std::numbers::sqrt2;
  const double measured = PointDistance(from, to);
  for (double scale : {1.0, 10.0, 100.0, 1000.0}) {
    const double typed = std::nearbyint(measured * scale) / scale;
    if (std::fabs(typed - measured) <= kCornerError) return typed;
  }
  return measured;
}

// The side runs from current to next, and its bulge is the one stored on current. Only previous
// may be null; tangency is then not worked out.
SurveyCall ComputeCall(const entity* previous, const entity* current, const entity* next) {
  SurveyCall call;
  pnt_2d p = pointOf(current);
  pnt_2d q = pointOf(next);
  double bulge = vertexOf(current).bulge;
  double direction = GetLineAngle(p, q);
  call.Distance = CornerDistance(p, q);
  double whole = std::trunc(call.Distance) + 1;
  if (kv_parmeq(whole, call.Distance, kEps)) call.Distance = whole;
  QuadrantBearing bearing = AngleToBearing(direction);
  call.NorthSouth = bearing.NorthSouth;
  call.EastWest = bearing.EastWest;
  // A straight side returns here with its bearing in Degrees, Minutes and Seconds. A curve puts
  // the bearing of its chord in the Chord fields instead, and CallBearingAngle picks between the
  // two by IsLine.
  if (kv_parmzero(bulge, kEps)) {
    call.IsLine = 1;
    call.Degrees = bearing.Angle.Degrees;
    call.Minutes = bearing.Angle.Minutes;
    call.Seconds = bearing.Angle.Seconds;
    return call;
  }
  double included = BulgeToIncludedAngle(bulge);
  call.CurveDir = bulge > 0 ? kCurveLeft : kCurveRight;
  call.BearingKind = 1;
  // Kind 1 is how SolveArc recognises an arc length, which is what Length receives below.
  call.LengthKind = 1;
  SegmentDirections side;
  ArcFromSegment(vertexOf(current), vertexOf(next), side);
  if (previous) {
    // A direction the geometry could not give stays -1 and is tangent to nothing.
    SegmentDirections before{-1, -1, 0};
    ArcFromSegment(vertexOf(previous), vertexOf(current), before);
    call.Tangency =
        before.EndDirection != -1 && kv_parmeq(before.EndDirection, side.StartDirection, kEps) ? 1
                                                                                               : 0;
  }
  call.Radius = side.Radius;
  // The arc's share of the full circle: 90 degrees at radius 100 gives 157.08.
  call.Length = included / 360 * (side.Radius * kTwoPi);
  call.ChordDegrees = bearing.Angle.Degrees;
  call.ChordMinutes = bearing.Angle.Minutes;
  call.ChordSeconds = bearing.Angle.Seconds;
  if (kv_parmgtzero(included, kEps)) {
    DmsAngle delta = DegreesToDms(included);
    call.DeltaDegrees = delta.Degrees;
    call.DeltaMinutes = delta.Minutes;
    call.DeltaSeconds = delta.Seconds;
  }
  return call;
}

// Undoes AngleToBearing. From north, west adds to 90 and east subtracts; from south the signs turn
// over. N 30 W gives 90 + 30 = 120 and S 30 E gives 270 + 30 = 300. Due west alone starts from
// 180, and a call with neither letter starts from 0.
double CallBearingAngle(const SurveyCall& call) {
  double base = 0, sign = 1;
  if (call.NorthSouth == kNorth) {
    base = 90;
  } else if (call.NorthSouth == kSouth) {
    base = 270;
    sign = -1;
  } else if (call.NorthSouth == 0 && call.EastWest != 0 && call.EastWest != kEast) {
    base = 180;
  }
  const double angle = call.IsLine
                           ? DmsToDegrees(call.Degrees, call.Minutes, call.Seconds)
                           : DmsToDegrees(call.ChordDegrees, call.ChordMinutes, call.ChordSeconds);
  return call.EastWest == kWest ? base + sign * angle : base - sign * angle;
}

// The central angle comes from the first source that yields one: the delta fields, then Length
// read by its kind, then the chord in Distance. On either message the default solution is returned
// and the call is left as it was.
ArcSolution SolveArc(SurveyCall& call) {
  ArcSolution solution;
  const double radius = call.Radius;
  if (kv_parmzero(radius, kEps)) {
    AdviseMessage("Insufficient data to calculate arc.");
    return solution;
  }
  double delta = 0;  // radians
  if (call.DeltaDegrees + call.DeltaMinutes + call.DeltaSeconds != 0) {
    solution.CentralAngle = DmsToDegrees(call.DeltaDegrees, call.DeltaMinutes, call.DeltaSeconds);
    delta = kPi * solution.CentralAngle / 180;
  } else {
    const double length = call.Length;
    if (!kv_parmzero(length, kEps)) {
      if (call.LengthKind == 1) {
        if (!kv_parmle(length, kTwoPi * radius, kEps)) {
          AdviseMessage("Inavalid Arc length entered.");
          return solution;
        }
        delta = length / (kTwoPi * radius) * kTwoPi;
      } else if (call.LengthKind == 2 && kv_parmle(length, 2 * radius, kEps)) {
        // Height is the distance from the centre to the chord: radius 5 and chord 6 give 4, and an
        // angle of 2 atan(3/4), about 73.74 degrees. The clamp to 0 matters because the tolerance
        // admits a chord slightly over the diameter, whose root would not be a number.
        const double height = std::sqrt(std::max(0.0, radius * radius - length * length / 4));
        delta = kv_parmzero(height, kEps) ? kPi : 2 * std::atan(length / 2 / height);
      } else if (call.LengthKind == 3) {
        // Kind 3 is a tangent length, radius times the tangent of half the angle; one equal to the
        // radius gives 90 degrees.
        delta = 2 * std::atan(length / radius);
      }
    }
    if (delta == 0 && call.Distance != 0) {
      const double half = call.Distance / 2;
      // A chord longer than the diameter leaves the curve straight.
      if (half == radius)
        delta = kPi;
      else if (half < radius)
        delta = 2 * std::atan(half / std::sqrt(radius * radius - half * half));
    }
    solution.CentralAngle = delta / kPi * 180;
    if (kv_parmgtzero(solution.CentralAngle, kEps)) {
      const DmsAngle dms = DegreesToDms(solution.CentralAngle);
      call.DeltaDegrees = dms.Degrees;
      call.DeltaMinutes = dms.Minutes;
      call.DeltaSeconds = dms.Seconds;
    }
  }
  // The bulge is the tangent of a quarter of the central angle, so a half circle gives 1.
  solution.Bulge = std::sin(delta / 4) / std::cos(delta / 4);
  if (call.CurveDir == kCurveLeft) solution.Bulge = -solution.Bulge;
  // A chord already present is kept; only a Distance of 0 is filled in. Length, by contrast, is
  // replaced by the arc length in every case that gets this far.
  if (call.Distance == 0) call.Distance = 2 * radius * std::sin(delta / 2);
  call.Length = 2 * radius * kPi * (delta / kTwoPi);
  return solution;
}

}  // namespace vorn
