// Angles as text: degrees, minutes and seconds, grads, radians, surveyor's
// bearings and decimal degrees.

#include "kernel/kvangle.h"
#include "kernel/kvformat.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/numbers/measure_text.h"
#include "kernel/numbers/turns.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using kv::eps;

// "%3dd%2d'" with the whole degrees and minutes, then the seconds with the
// precision's decimals. Seconds that round to 60 carry into the minutes, and
// the minutes into the degrees. An angle a hair below 0 (just past a quadrant's
// bound, or a hair below a full turn) is written as 0.
std::string degreesMinutesSeconds(double angle, int precision) {
  angle = std::max(angle, 0.0);
  int degrees = static_cast<int>(angle);
  const double minutesAndRest = (angle - degrees) * 60.0;
  int minutes = static_cast<int>(minutesAndRest);
  std::string seconds = kv::fixedText((minutesAndRest - minutes) * 60.0, precision);
  if (seconds == kv::fixedText(60.0, precision)) {
    seconds = kv::fixedText(0.0, precision);
    if (++minutes == 60) {
      minutes = 0;
      degrees = (degrees + 1) % 360;
    }
  }
  return kv::rightAligned(std::to_string(degrees), 3) + "d" +
         kv::rightAligned(std::to_string(minutes), 2) + "'" + seconds;
}

// The angle from north or south towards east or west; a direction along an
// axis is the one letter of that axis.
std::string bearing(double angle, int precision) {
  const int quadrant = kv_quadrant_deg(angle);
  const double fromNorthOrSouth = quadrant == 1   ? 90.0 - angle
                                  : quadrant == 2 ? angle - 90.0
                                  : quadrant == 3 ? 270.0 - angle
                                                  : angle - 270.0;
  const char northOrSouth = quadrant <= 2 ? 'N' : 'S';
  const char eastOrWest = quadrant == 1 || quadrant == 4 ? 'E' : 'W';
  if (kv_parmzero(fromNorthOrSouth, eps)) return std::string(1, northOrSouth);
  if (kv_parmeq(fromNorthOrSouth, 90.0, eps)) return std::string(1, eastOrWest);
  return northOrSouth + degreesMinutesSeconds(fromNorthOrSouth, precision) + eastOrWest;
}

// "%3.*f"
std::string inFieldOfThree(double value, int precision) {
  return kv::rightAligned(kv::fixedText(value, precision), 3);
}

// A value that is not a finite number is written as a decimal in every style.
std::string angleText(int style, int precision, double angle) {
  precision = std::max(precision, 0);
  if (!std::isfinite(angle)) return kv::fixedText(angle, precision);
  // Turns come off before any are added, so an angle a hair below a full turn
  // stays there instead of becoming a hair below 0.
  angle = kv::raisedAboveZero(kv::loweredBelowTurn(angle, 360.0), 360.0);
  switch (style) {
    case 1: return degreesMinutesSeconds(angle, precision);
    case 2: return inFieldOfThree(angle * 0.002777777777777778 * 400.0, precision) + "g";
    case 3: return inFieldOfThree(angle * KV_RADIANS_PER_DEGREE, precision) + "r";
    case 4: return bearing(angle, precision);
    default: return kv::fixedText(angle, precision);
  }
}

}  // namespace

extern "C" int32_t kv_format_angle_measure(int32_t style, int32_t precision, double angle,
                                           char* buffer) {
  return kv::writeMeasure(buffer, "kv_format_angle_measure",
                          [&] { return angleText(style, precision, angle); });
}
