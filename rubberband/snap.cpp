/*
 * Adjusts points by two separate steps: rounding to a grid, and turning a segment onto a multiple
 * of 45 degrees. Both read the file-wide `settings` that the extern "C" functions fill. Ortho
 * measures the segment's angle, finds the two table angles around it and rebuilds the end point
 * from the base, a length and the nearer angle. It runs after the grid snap, so its result need
 * not lie on the grid.
 */
#include "rubberband/snap.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "rubberband/coordinates.h"
#include "rubberband/vndraw.h"
#include "kernel/support/angles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace vndraw {
namespace {

struct Grid {
  double width = 1.0;
  double height = 1.0;
};

struct SnapSettings {
  bool snap = false;
  Grid snapGrid;
  Grid stepGrid;
  bool ortho = false;
  // Stored only: ortho works with the fixed table of angles.
  double previousAngle = 0.0;
};

SnapSettings settings;

constexpr double kTolerance = 1e-4;
constexpr std::array<double, 9> kOrthoAngles{0, 45, 90, 135, 180, 225, 270, 315, 360};

// The nearest grid line, halves toward zero; a coordinate beyond the range of whole
// numbers of steps stays as it is.
int32_t snapCoordinate(int32_t value, double step) {
  if (step == 0.0) return value;
  const double q = value / step;
  // Written as a negation so that a NaN quotient also returns the value unchanged.
  if (!(std::abs(q) < 2147483647.0)) return value;
  const double whole = std::trunc(q);
  // Only the fraction is rounded, and in the default mode nearbyint takes 0.5 to the even 0: with
  // a step of 10, 15 becomes 10 and 16 becomes 20.
  const double steps = whole + std::nearbyint(q - whole);
  return roundToInt(steps * step);
}

bool equal(double a, double b) { return kv_parmeq(a, b, kTolerance); }

// Direction from base to current in degrees in [0, 360), y down as the numbers run.
double directionAngle(const Point& base, const Point& current) {
  const double bx = base.x, by = base.y, cx = current.x, cy = current.y;
  if (equal(bx, cx) && equal(by, cy)) return 0;
  if (equal(bx, cx)) return kv_parmlt(by, cy, kTolerance) ? 90 : 270;
  if (equal(by, cy)) return kv_parmlt(bx, cx, kTolerance) ? 0 : 180;
  // An acute angle without signs; the quadrant tests below place it. From (0, 0) to (-10, 10) it
  // is 45, and the result is 135.
  const double a = std::atan(std::abs(cy - by) / std::abs(cx - bx)) * 180 / vorn::kPi;
  const bool right = kv_parmgt(cx, bx, kTolerance), below = kv_parmgt(cy, by, kTolerance);
  if (right && below) return a;
  if (!right && below) return 180 - a;
  if (!right && kv_parmlt(cy, by, kTolerance)) return 180 + a;
  return 360 - a;
}

bool isOneOf(double angle, std::initializer_list<double> angles) {
  return std::any_of(angles.begin(), angles.end(), [&](double a) { return equal(angle, a); });
}

}  // namespace

void gridSnap(Point& point) {
  const Grid& grid = settings.snap ? settings.snapGrid : settings.stepGrid;
  point.x = snapCoordinate(point.x, grid.width);
  point.y = snapCoordinate(point.y, grid.height);
}

bool ortho(const Point& base, Point& current) {
  if (!settings.ortho) return false;
  const double a = directionAngle(base, current);
  // Finds the first interval that holds the angle: 100 gives i = 2, from 90 to 135. An exact 90 is
  // found earlier, as the upper end of i = 1.
  std::size_t i = 0;
  while (i < 8 && !(kOrthoAngles[i] <= a && a <= kOrthoAngles[i + 1])) ++i;
  if (i == 8) return false;

  const double dx = std::abs(double(current.x) - base.x);
  const double dy = std::abs(double(current.y) - base.y);
  double distance = 0;
  if (!equal(base.x, current.x) || !equal(base.y, current.y)) distance = std::hypot(dx, dy);
  // A segment that already lies on a table angle takes its longer leg as its length.
  double target;
  // A tie goes to the upper angle, so 22.5 turns to 45.
  if (kOrthoAngles[i + 1] - a <= a - kOrthoAngles[i]) {
    target = kOrthoAngles[i + 1];
    // Legs of 30 and 30 give a length of 30 here, not 42.4.
    if (isOneOf(a, {45, 135, 225, 315})) distance = std::max(dx, dy);
  } else {
    target = kOrthoAngles[i];
    if (isOneOf(a, {0, 90, 180, 270, 360})) distance = std::max(dx, dy);
  }
  const pnt_2d from{double(base.x), double(base.y)};
  pnt_2d to;
  // From (0, 0), the point (30, 40) lies at 53.1 degrees and distance 50; turned to 45 degrees it
  // lands on (35, 35).
  kv_pntangledist(0, &from, distance, target, &to);
  current = {roundToInt(to.x), roundToInt(to.y)};
  return true;
}

}  // namespace vndraw

using namespace vndraw;

extern "C" {

void SetSnap(int32_t on) { settings.snap = on != 0; }
void SetSnapWidthHeight(double width, double height) { settings.snapGrid = {width, height}; }
void SetStepWidthHeight(double width, double height) { settings.stepGrid = {width, height}; }
void SetOrtho(int32_t on) { settings.ortho = on != 0; }
void SetPreviousAngle(double angle) { settings.previousAngle = angle; }

}  // extern "C"
