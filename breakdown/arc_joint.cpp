#include "breakdown/arc_joint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

namespace areasplit {
namespace {

constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// The kernel's circle-and-line solve loses the tangent apart from a crossing
// when the crossings lie closer than this fraction of the radius; a joint is
// also found less exactly the more the side runs along the circle there.
constexpr double kLeastCrossingSpread = 1.0 / 8.0;

// Degrees that cover the kernel's allowances on directions: the tolerance of
// its sweep test, about 4e-5, and the snap of directions to the axes.
constexpr double kAngleAllowance = 1e-3;

// How far the direction lies outside the arc's counter-clockwise sweep from
// its start to its end angle, in degrees; 0 on the sweep, and for a sweep
// within the margin of none or of the whole circle, which the kernel may take
// for the whole circle.
double degreesOffSweep(double direction, double start, double end, double margin) {
  const auto fromStart = [&](double degrees) {
    const double turned = degrees - start;
    return turned < 0.0 ? turned + 360.0 : turned;
  };
  const double sweep = fromStart(end);
  if (!(sweep >= margin && sweep <= 360.0 - margin)) return 0.0;
  const double along = fromStart(direction);
  if (along <= sweep) return 0.0;
  return std::min(along - sweep, 360.0 - along);
}

// The side's line meets the circle at the joint and at one other point,
// clearly apart, and the margin in degrees by which that point has to lie
// off the arc's angles for the kernel to find it off the arc.
struct OtherCrossing {
  pnt_2d point;
  double margin;
};

// Nothing where the joint is not an end of the side, or the crossings lie so
// close that the kernel's points may not be told apart from the joint.
std::optional<OtherCrossing> otherCrossing(const pnt_2d& centre, double r, const line_2d& side,
                                           const pnt_2d& joint, const vorn::Tolerance& tol) {
  const auto isJoint = [&](const pnt_2d& p) { return p.x == joint.x && p.y == joint.y; };
  if (isJoint(side.start) == isJoint(side.end)) return std::nullopt;
  const pnt_2d& far = isJoint(side.start) ? side.end : side.start;
  const double length =
      std::sqrt((far.x - joint.x) * (far.x - joint.x) + (far.y - joint.y) * (far.y - joint.y));
  if (!(length > 0.0) || !std::isfinite(length) || !(r > 0.0) || !std::isfinite(r))
    return std::nullopt;
  const double perLength = 1.0 / length;
  const double ux = (far.x - joint.x) * perLength, uy = (far.y - joint.y) * perLength;

  // The line meets the circle at the joint and at the other crossing, the
  // joint's mirror across the centre's foot on the line.
  const double jx = joint.x - centre.x, jy = joint.y - centre.y;
  const double toOther = -2.0 * (ux * jx + uy * jy);
  const double spread = std::fabs(toOther);
  if (!(spread >= kLeastCrossingSpread * r) || !(spread * spread >= 1e-5)) return std::nullopt;

  // Bounds on how far the kernel's points may lie from these: the joint sits
  // on the circle only up to the rounding of the arc's centre, and that and
  // the rounding of the solve grow as the side turns along the circle.
  const double scale = std::fabs(joint.x) + std::fabs(joint.y) + std::fabs(far.x) +
                       std::fabs(far.y) + std::fabs(centre.x) + std::fabs(centre.y) + r + length;
  const double offCircle = std::fabs(std::sqrt(jx * jx + jy * jy) - r);
  const double drift = 16.0 * (offCircle + 64.0 * kEpsilon * scale) * (2.0 * r / spread + 1.0);
  const double jointAllowance = (std::min(std::fabs(joint.x), std::fabs(joint.y)) + 1.0) * tol.t;
  if (!(drift <= 0.5 * jointAllowance)) return std::nullopt;

  const double margin = kAngleAllowance + 2.0 * (drift + 1e-6) / r * kDegreesPerRadian;
  if (!(margin < 10.0)) return std::nullopt;
  return OtherCrossing{{joint.x + toOther * ux, joint.y + toOther * uy}, margin};
}

}  // namespace

bool meetOnlyAtJoint(const arc_2d& arc, const line_2d& side, const pnt_2d& joint,
                     const vorn::Tolerance& tol) {
  // The arcs of the outline run in degrees from 0 to under 360.
  if (arc.angle_unit != 1 || !(arc.start_angle >= 0.0 && arc.start_angle < 360.0) ||
      !(arc.end_angle >= 0.0 && arc.end_angle < 360.0))
    return false;
  const std::optional<OtherCrossing> other =
      otherCrossing({arc.cx, arc.cy}, arc.radius, side, joint, tol);
  if (!other) return false;
  double direction =
      std::atan2(other->point.y - arc.cy, other->point.x - arc.cx) * kDegreesPerRadian;
  if (direction < 0.0) direction += 360.0;
  return degreesOffSweep(direction, arc.start_angle, arc.end_angle, other->margin) >= other->margin;
}

// The other crossing lies off the arc's angles by the margin where it lies
// beyond the chord by more than the arc's side of it can reach.
bool meetOnlyAtJoint(const BulgedSide& arc, const line_2d& side, const pnt_2d& joint,
                     const vorn::Tolerance& tol) {
  if (!arc.endSlip) return false;
  const BulgeCircle& circle = arc.circle;
  const std::optional<OtherCrossing> other =
      otherCrossing(circle.centre, circle.radius, side, joint, tol);
  if (!other || !(arc.leastTurn > other->margin)) return false;
  constexpr double kRadiansPerDegree = 1.0 / kDegreesPerRadian;
  return arc.clearlyBeyondChord(other->point, other->margin * kRadiansPerDegree);
}

}  // namespace areasplit
