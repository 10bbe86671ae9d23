#pragma once
// One call of a metes-and-bounds survey and the angle conversions under it.

#include <cstdint>

#include "database/kventity.h"

namespace vorn {

enum : std::uint8_t { kNorth = 1, kSouth = 2, kEast = 3, kWest = 4 };
enum : std::uint8_t { kCurveLeft = 1, kCurveRight = 2 };

struct SurveyCall {
  std::uint8_t IsLine = 0;
  std::uint8_t NorthSouth = 0;
  std::uint8_t EastWest = 0;
  std::int32_t Degrees = 0, Minutes = 0, Seconds = 0;
  double Distance = 0;  // a line's length or a curve's chord, feet
  std::uint8_t CurveDir = 0;
  std::uint8_t Deflection = 0;
  double Radius = 0;
  std::int32_t DeltaDegrees = 0, DeltaMinutes = 0, DeltaSeconds = 0;
  double Length = 0;
  std::uint8_t LengthKind = 0;
  std::uint8_t Tangency = 0;
  std::int32_t ChordDegrees = 0, ChordMinutes = 0, ChordSeconds = 0;
  std::uint8_t BearingKind = 0;
};

struct DmsAngle {
  std::int32_t Degrees = 0, Minutes = 0, Seconds = 0;
};

struct QuadrantBearing {
  std::uint8_t NorthSouth = 0;
  std::uint8_t EastWest = 0;
  DmsAngle Angle;
};

double DmsToDegrees(std::int32_t degrees, std::int32_t minutes, std::int32_t seconds);
double DmsAngleToDegrees(const DmsAngle& angle);
// Seconds to the nearest (ties to even), 60 carried on.
DmsAngle DegreesToDms(double x);
// A direction (degrees counter-clockwise from east) as a quadrant bearing.
QuadrantBearing AngleToBearing(double direction);
// The direction of a line's bearing, or of a curve's chord bearing; not normalised
// into 0 .. 360.
double CallBearingAngle(const SurveyCall& call);

struct ArcSolution {
  double CentralAngle = 0;  // degrees
  double Bulge = 0;         // negative for a curve to the left
};
// Completes a curve call from its delta angle, a length of its kind or its chord:
// delta fields, chord and arc length. Insufficient or impossible data is advised and
// leaves the call as it was, with a central angle and a bulge of 0.
ArcSolution SolveArc(SurveyCall& call);

// The length of the straight side between two outline corners as the call that drew it
// was typed. Corners are kept to a ten-thousandth, so the length they give can be off by
// up to half of that along each axis: the value of fewest decimals (at most three) within
// that of it is the one typed; a length with no such value is the corners' own.
double CornerDistance(const pnt_2d& from, const pnt_2d& to);

// The call of the side from `current` to `next` (vertex entities); previous, the
// vertex before, or null, tells whether a curve is tangent.
SurveyCall ComputeCall(const entity* previous, const entity* current, const entity* next);

}  // namespace vorn
