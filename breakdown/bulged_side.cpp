#include "breakdown/bulged_side.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvcircle.h"

#include <cmath>
#include <numbers>

namespace areasplit {

BulgedSide bulgedSide(const pnt_2d& start, const pnt_2d& end, double bulge,
                      const vorn::Tolerance& tol) {
  if (bulge != 0.0)
    return bulgedSide(start, end, bulge, circleOfBulge(start, end, bulge, tol), tol);
  BulgedSide side;
  side.start = start;
  side.end = end;
  return side;
}

// A point whose direction lies on the arc's angles widened by an angle lies
// on the arc's side of the chord, or within the radius times that angle and
// the end slip of an end. The chord runs to the end, not to the end's point
// on the circle, which turns it by the end's distance off the circle over
// its length; the rest is rounding.
BulgedSide bulgedSide(const pnt_2d& start, const pnt_2d& end, double bulge,
                      const BulgeCircle& circle, const vorn::Tolerance& tol) {
  BulgedSide side;
  side.start = start;
  side.end = end;
  side.bulge = bulge;
  side.circle = circle;
  if (const std::optional<ArcEnds> ends = arcEnds(circle, start, end, bulge, tol)) {
    side.endSlip = ends->slip;
    side.leastTurn = ends->leastTurn - 4.0 * ends->slip * 180.0 / std::numbers::pi;
  }
  const double r = circle.radius;
  const double offCircle = std::fabs(distance(end, circle.centre) - r);
  side.endOffCircle = offCircle;
  const double cx = end.x - start.x, cy = end.y - start.y;
  const double length = circle.chord;
  // The arc lies right of the chord for a positive bulge, left for a negative one.
  const double away = bulge > 0.0 ? 1.0 / length : -1.0 / length;
  side.awayX = -cy * away;
  side.awayY = cx * away;
  if (!side.endSlip || !(length > 4.0 * offCircle)) return side;
  const double turn = 2.0 * offCircle / (length - offCircle);
  const double scale = std::fabs(start.x) + std::fabs(start.y) + std::fabs(circle.centre.x) +
                       std::fabs(circle.centre.y) + 2.0 * r;
  side.reachBase = r * *side.endSlip * 1.01 + 2.0 * r * turn + 1e-13 * scale;
  side.reachPerRadial = 1.0 + turn + 1e-13;
  return side;
}

bool BulgedSide::clearlyBeyondChord(const pnt_2d& p, double angle) const {
  const double dx = p.x - circle.centre.x, dy = p.y - circle.centre.y;
  const double radial = std::fabs(std::sqrt(dx * dx + dy * dy) - circle.radius);
  return beyondChord(p) > reachBeyondChord(angle, radial);
}

namespace {

// The kernel keeps a point of a circle for one of the arc's only where its
// direction lies on the arc's angles within its allowances, which a
// thousandth of a degree covers, as it covers them for the joints.
bool clearlyOffArc(const BulgedSide& side, const pnt_2d& p) {
  constexpr double kAllowance = 1e-3 * std::numbers::pi / 180.0;
  return side.clearlyBeyondChord(p, kAllowance);
}

// Sides whose arcs the kernel may take for their whole circles are left to it.
bool followsItsEnds(const BulgedSide& side) { return side.endSlip && side.leastTurn > 0.01; }

circle_2d circleOf(const BulgedSide& side) {
  return {side.circle.centre.x, side.circle.centre.y, side.circle.radius};
}

}  // namespace

bool arcsClearlyApart(const BulgedSide& first, const BulgedSide& second) {
  if (!followsItsEnds(first) || !followsItsEnds(second)) return false;
  const circle_2d circles[] = {circleOf(first), circleOf(second)};
  pnt_2d points[2]{};
  int32_t count = 0;
  kv_intcircles(&circles[0], &circles[1], &points[0], &points[1], &count);
  for (int32_t i = 0; i < count; ++i) {
    pnt_2d& p = points[i];
    kv_set_zeropnt_2d(&p);  // as the kernel takes the points
    if (!clearlyOffArc(first, p) && !clearlyOffArc(second, p)) return false;
  }
  return true;
}

bool arcClearlyApart(const BulgedSide& side, const line_2d& segment) {
  if (!followsItsEnds(side)) return false;
  const circle_2d circle = circleOf(side);
  pnt_2d points[2]{};
  int32_t count = 0;
  kv_intcircleln_ls(&circle, &segment, &points[0], &points[1], &count);
  for (int32_t i = 0; i < count; ++i)
    if (!clearlyOffArc(side, points[i])) return false;
  return true;
}

}  // namespace areasplit
