/*
 * Works out directions, arcs and rectangles in the plane without keeping any state. The arc
 * functions build on one another: NearAngle folds the included angle to at most pi, ArcRadius
 * combines it with the chord, and ArcCentre steps from the start point by that radius. Length,
 * midpoint and sampling then work from the centre. An arc of angle 0 gets its own branch, since it
 * has no circle.
 */
#include "handheld/geometry/plane_geometry.h"

#include <algorithm>
#include <cmath>

#include "handheld/geometry/handheld_numbers.h"

namespace pvfiles {

namespace {

constexpr double kDegree = kPi / 180;

bool SamePoint(const HandheldPoint& p, const HandheldPoint& q) { return p.x == q.x && p.y == q.y; }

// The angle the arc spans on the chord's near side: the angle itself up to pi,
// beyond it what is left of the full turn.
double NearAngle(const HandheldArc& arc) {
  return arc.Angle <= kPi ? arc.Angle : 2 * kPi - arc.Angle;
}

int32_t IntOf(double value) {
  // The negated test also catches NaN, which becomes 0. Values out of range are clamped because
  // casting them would be undefined; the rest lose their fraction, so -2.9 becomes -2.
  if (!(value > -2147483648.0)) return value != value ? 0 : INT32_MIN;
  if (value >= 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(value);
}

}  // namespace

double Distance(const HandheldPoint& p, const HandheldPoint& q) {
  return std::hypot(q.x - p.x, q.y - p.y);
}

int32_t Quadrant(const HandheldPoint& p, const HandheldPoint& q) {
  const double dx = q.x - p.x, dy = q.y - p.y;
  // 1 to 4 run clockwise from the upper right, 5 to 8 are up, down, right and left, and 0 means
  // the points coincide or a difference is NaN.
  if (dx > 0 && dy > 0) return 1;
  if (dx > 0 && dy < 0) return 2;
  if (dx < 0 && dy < 0) return 3;
  if (dx < 0 && dy > 0) return 4;
  if (dx == 0 && dy > 0) return 5;
  if (dx == 0 && dy < 0) return 6;
  if (dx > 0 && dy == 0) return 7;
  if (dx < 0 && dy == 0) return 8;
  return 0;
}

double LineAngle(const HandheldPoint& p, const HandheldPoint& q) {
  const double dx = q.x - p.x, dy = q.y - p.y;
  switch (Quadrant(p, q)) {
    case 1: return std::atan2(dy, dx);
    // Swapping the arguments measures from the quadrant's first axis and keeps the angle positive:
    // (0,0) to (1,-1) is 270 + 45 = 315 degrees, not -45.
    case 2: return 270 * kDegree + std::atan2(dx, -dy);
    case 3: return 180 * kDegree + std::atan2(-dy, -dx);
    case 4: return 90 * kDegree + std::atan2(-dx, dy);
    case 5: return 90 * kDegree;
    case 6: return 270 * kDegree;
    case 7: return 0;
    case 8: return 180 * kDegree;
    default: return 0;
  }
}

HandheldPoint PointOnCircle(const HandheldPoint& centre, double angle, double radius) {
  if (std::isfinite(angle) && angle > 2 * kPi) angle = std::fmod(angle, 2 * kPi);
  return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

HandheldPoint ArcCentre(const HandheldArc& arc) {
  // Coinciding ends give the chord no direction, so the midpoint stands in.
  if (arc.Angle == 0 || SamePoint(arc.Start, arc.End))
    return {(arc.Start.x + arc.End.x) / 2, (arc.Start.y + arc.End.y) / 2};
  const double phi = LineAngle(arc.Start, arc.End);
  const double h = (kPi - NearAngle(arc)) / 2;
  // The line from the start to the centre leaves the chord at angle h, and changes sides once the
  // angle passes pi. From (1,0) to (0,1) with angle pi/2 and direction 1, the chord points at 135
  // degrees and h is 45, so going 180 degrees by radius 1 lands on (0,0).
  const double turn = arc.Angle <= kPi ? phi + arc.Direction * h : phi - arc.Direction * h;
  return PointOnCircle(arc.Start, turn, ArcRadius(arc));
}

double ArcRadius(const HandheldArc& arc) {
  const double c = Distance(arc.Start, arc.End);
  const double a = NearAngle(arc);
  // At pi the chord is the diameter, and the sine below would be practically 0.
  if (arc.Angle == 0 || a == kPi) return c / 2;
  return std::sin((kPi - a) / 2) * c / std::sin(a);
}

double ArcLength(const HandheldArc& arc) {
  if (arc.Angle == 0) return Distance(arc.Start, arc.End);
  return arc.Angle * Distance(ArcCentre(arc), arc.Start);
}

double ArcSegmentArea(const HandheldArc& arc) {
  if (arc.Angle == 0) return 0;
  const double r = ArcRadius(arc);
  // Sector less triangle: radius 1 and angle pi/2 give (1.5708 - 1) / 2 = 0.2854. Beyond pi the
  // small segment is taken off the full circle instead.
  if (arc.Angle <= kPi) return (arc.Angle - std::sin(arc.Angle)) * r * r / 2;
  const double b = 2 * kPi - arc.Angle;
  return kPi * r * r - (b - std::sin(b)) * r * r / 2;
}

HandheldPoint ArcMidpoint(const HandheldArc& arc) {
  if (arc.Angle == 0) return {(arc.Start.x + arc.End.x) / 2, (arc.Start.y + arc.End.y) / 2};
  const HandheldPoint centre = ArcCentre(arc);
  const double start = LineAngle(centre, arc.Start);
  const double mean = start + arc.Direction * arc.Angle / 2;
  return PointOnCircle(centre, mean, ArcRadius(arc));
}

std::vector<HandheldPoint> ArcToPoints(const HandheldArc& arc, int32_t n) {
  if (arc.Angle == 0) return {arc.Start, arc.End};
  // At least two points keep n - 1 from being 0 in the step below.
  n = std::max(n, 2);
  const HandheldPoint centre = ArcCentre(arc);
  const double radius = Distance(centre, arc.Start);
  const double first = LineAngle(centre, arc.Start);
  // The n points span n - 1 gaps, so both ends are included; the last is computed and meets
  // arc.End within rounding.
  const double step = arc.Direction * arc.Angle / (n - 1);
  std::vector<HandheldPoint> points;
  points.reserve(static_cast<std::size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    const double a = first + i * step;
    points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  return points;
}

std::vector<HandheldIntPoint> ArcToIntPoints(double x1, double y1, double x2, double y2,
                                             double angle, int32_t direction, int32_t n) {
  std::vector<HandheldIntPoint> out;
  for (const HandheldPoint& p : ArcToPoints({{x1, y1}, {x2, y2}, angle, direction, 0}, n))
    out.push_back({IntOf(p.x), IntOf(p.y)});
  return out;
}

void ArcQuarterPoints(const HandheldArc& arc, HandheldPoint* first, HandheldPoint* second) {
  if (arc.Angle == 0) {
    if (first) *first = arc.Start;
    if (second) *second = arc.End;
    return;
  }
  const HandheldPoint centre = ArcCentre(arc);
  // The results lie a right angle to either side of the arc's midpoint, whatever the included
  // angle. A counter-clockwise half circle from (1,0) to (-1,0) has its midpoint at 90 degrees, so
  // first is (-1,0) and second (1,0).
  const double mid = LineAngle(centre, ArcMidpoint(arc));
  const double radius = ArcRadius(arc);
  if (first) *first = PointOnCircle(centre, mid + kPi / 2, radius);
  if (second) *second = PointOnCircle(centre, mid - kPi / 2, radius);
}

HandheldPoint MaxPoint(const HandheldPoint& p, const HandheldPoint& q) {
  return {std::max(p.x, q.x), std::max(p.y, q.y)};
}

HandheldPoint MinPoint(const HandheldPoint& p, const HandheldPoint& q) {
  return {std::min(p.x, q.x), std::min(p.y, q.y)};
}

HandheldRect NormalRect(const HandheldPoint& p, const HandheldPoint& q) {
  return {std::max(p.y, q.y), std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x)};
}

HandheldRect RectOfPoints(const HandheldPoint& p, const HandheldPoint& q) {
  // Taken as given, p as top left and q as bottom right; swapped corners stay swapped.
  return {p.y, p.x, q.y, q.x};
}

HandheldRect RectOfEdges(const HandheldLine& first, const HandheldLine& second) {
  // The edges must be horizontal and run in opposite directions over the same x values, compared
  // exactly; otherwise the result is all zeros.
  const bool horizontal = first.Start.y == first.End.y && second.Start.y == second.End.y;
  if (horizontal && second.Start.x == first.End.x && second.End.x == first.Start.x)
    return NormalRect(first.Start, second.Start);
  return {};
}

HandheldRect RectOfFourPoints(const HandheldPoint& p1, const HandheldPoint& p2,
                              const HandheldPoint& p3, const HandheldPoint& p4) {
  return NormalRect(MinPoint(MinPoint(p1, p2), MinPoint(p3, p4)),
                    MaxPoint(MaxPoint(p1, p2), MaxPoint(p3, p4)));
}

int32_t PointInRect(double x, double y, const HandheldRect& r) {
  // Points on the edges count as inside; a rectangle with swapped edges contains nothing.
  return r.Left <= x && x <= r.Right && r.Bottom <= y && y <= r.Top ? 1 : 0;
}

int32_t PointInRectInt(int32_t x, int32_t y, int32_t top, int32_t left, int32_t bottom,
                       int32_t right) {
  return left <= x && x <= right && bottom <= y && y <= top ? 1 : 0;
}

int32_t PointsEqualTo(const HandheldPoint& p, const HandheldPoint& q, int32_t decimals) {
  // Rounds the differences, not the coordinates: 1 and 1.004 match at two decimals, 1 and 1.006 do
  // not.
  return RoundTo(std::fabs(p.x - q.x), decimals) == 0 &&
                 RoundTo(std::fabs(p.y - q.y), decimals) == 0
             ? 1
             : 0;
}

void ExpandRectToPoint(HandheldRect& rect, const HandheldPoint& point, double margin) {
  rect.Top = std::max(rect.Top, point.y + margin);
  rect.Bottom = std::min(rect.Bottom, point.y - margin);
  rect.Left = std::min(rect.Left, point.x - margin);
  rect.Right = std::max(rect.Right, point.x + margin);
}

void ExpandRectToRect(HandheldRect& rect, const HandheldRect& other, double margin) {
  ExpandRectToPoint(rect, {other.Left, other.Top}, margin);
  ExpandRectToPoint(rect, {other.Right, other.Bottom}, margin);
}

namespace {

double Height(const HandheldRect& r) { return r.Top - r.Bottom; }
double Width(const HandheldRect& r) { return r.Right - r.Left; }

void SetHeight(HandheldRect& rect, double height) {
  const double middle = (rect.Top + rect.Bottom) / 2;
  rect.Top = middle + height / 2;
  rect.Bottom = middle - height / 2;
}

void SetWidth(HandheldRect& rect, double width) {
  const double middle = (rect.Left + rect.Right) / 2;
  rect.Left = middle - width / 2;
  rect.Right = middle + width / 2;
}

}  // namespace

void MatchAspect(HandheldRect& rect, const HandheldRect& model) {
  if (Width(model) == 0 || Height(model) == 0) return;
  const double ratio = Height(model) / Width(model);
  // Grows the side that is too short and never shrinks the other: a 4 by 1 rectangle against a
  // square model becomes 4 by 4 about its middle.
  if (Width(rect) * ratio > Height(rect)) {
    SetHeight(rect, Width(rect) * ratio);
  } else if (Height(rect) / ratio > Width(rect)) {
    SetWidth(rect, Height(rect) / ratio);
  }
}

void MatchAspectWidth(HandheldRect& rect, const HandheldRect& model) {
  if (Height(model) == 0) return;
  // The height is kept and the width may shrink as well as grow: height 10 with a model 4 wide and
  // 2 high gives 10 * 4 / 2 = 20.
  SetWidth(rect, Height(rect) * Width(model) / Height(model));
}

void MatchAspectHeight(HandheldRect& rect, const HandheldRect& model) {
  if (Width(model) == 0) return;
  SetHeight(rect, Width(rect) * Height(model) / Width(model));
}

}  // namespace pvfiles
