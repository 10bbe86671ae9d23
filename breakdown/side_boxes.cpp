#include "breakdown/side_boxes.h"
#include "kernel/kvmath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace areasplit {
namespace {

// The kernel finds meeting points within 1e-7 of the coordinates (plus one);
// ten times that covers them and the rounding of the boxes. Two segments whose
// solve it still takes as crossing may be so nearly parallel that the crossing
// moves by up to about 1e-16 * extent * length^2 / 1e-7 through rounding.
constexpr double kRelativeReach = 1e-6;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// std::fmod(degrees, 360.0) for degrees from 360 to under 1080, where one
// subtraction gives the same, exact, result; the library call elsewhere.
double withinOneTurn(double degrees) {
  if (degrees >= 720.0 && degrees < 1080.0) return degrees - 720.0;
  if (degrees >= 360.0 && degrees < 720.0) return degrees - 360.0;
  return std::fmod(degrees, 360.0);
}

constexpr double kAngleSlack = 1e-4;  // degrees, against 3.6e-5 at most
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
constexpr double kAxisX[] = {1.0, 0.0, -1.0, 0.0}, kAxisY[] = {0.0, 1.0, 0.0, -1.0};

// How far off its circle, and past its ends' box, the kernel may find a point
// of an arc of the radius.
double acrossArc(double r, double margin) {
  return std::min(1e-6 / r, 1e-3) + (r + 1.0) * 1e-6 + margin;
}

// The least box of the points taken.
struct BoxBuilder {
  Box box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
  void take(double x, double y) {
    box = {std::min(box.x1, x), std::min(box.y1, y), std::max(box.x2, x), std::max(box.y2, y)};
  }
  Box widened(double by) const {
    return comparable({box.x1 - by, box.y1 - by, box.x2 + by, box.y2 + by});
  }
};

}  // namespace

double sideMargin(const RingExtent& ring, std::span<const BulgedSide> sides) {
  // Along x and along y apart, so that neither maximum waits on the other.
  double extentX = ring.x, extentY = ring.y;
  for (const BulgedSide& side : sides) {
    const BulgeCircle& circle = side.circle;
    extentX = std::max(extentX, std::fabs(circle.centre.x) + circle.radius);
    extentY = std::max(extentY, std::fabs(circle.centre.y) + circle.radius);
  }
  const double extent = std::max(extentX, extentY);
  const double margin =
      kRelativeReach * (extent + 1.0) + KV_TOLERANCE * extent * ring.longestSquared;
  return std::isfinite(margin) ? margin : kInfinity;
}

// The kernel takes a point for one of the arc's when its direction from the
// centre lies within a tolerance of the end angles (directions within 1e-7 of
// an axis snapped onto it) and its distance within a tolerance of the radius;
// a circle of almost no radius meets what passes within the square root of
// that tolerance of its centre. An arc whose ends meet is its whole circle.
Box arcBox(const arc_2d& arc, double margin) {
  const double r = arc.radius;
  if (!std::isfinite(arc.cx + arc.cy + r)) return kWholePlane;
  const double across = acrossArc(r, margin);
  const double start = arc.start_angle - kAngleSlack;
  const double sweep = withinOneTurn(arc.end_angle - arc.start_angle + 720.0) + 2 * kAngleSlack;
  if (!(sweep >= 1e-3 && sweep <= 360.0 - 1e-3)) {
    const double reach = r + across;
    return comparable({arc.cx - reach, arc.cy - reach, arc.cx + reach, arc.cy + reach});
  }
  BoxBuilder box;
  for (const double degrees : {start, start + sweep})
    box.take(arc.cx + r * std::cos(degrees * kRadiansPerDegree),
             arc.cy + r * std::sin(degrees * kRadiansPerDegree));
  // The points of the circle furthest along each axis, where the sweep holds them.
  for (int k = 0; k < 4; ++k)
    if (withinOneTurn(90.0 * k - start + 720.0) <= sweep)
      box.take(arc.cx + r * kAxisX[k], arc.cy + r * kAxisY[k]);
  return box.widened(across);
}

// The box above holds the points of the circle at the end angles widened by
// the slack, which lie within the radius times the slack and the end slip of
// the side's ends, or the end's distance off the circle further; and the
// points furthest along the axes whose directions lie on those angles, which
// lie on the arc's side of the chord or near enough to an end.
Box arcBox(const BulgedSide& side, double margin) {
  const BulgeCircle& circle = side.circle;
  const double r = circle.radius;
  const double slack = kAngleSlack * kRadiansPerDegree;
  BoxBuilder box;
  box.take(side.start.x, side.start.y);
  box.take(side.end.x, side.end.y);
  const double reach = side.reachBeyondChord(slack, 0.0);
  for (int k = 0; k < 4; ++k) {
    const pnt_2d furthest{circle.centre.x + r * kAxisX[k], circle.centre.y + r * kAxisY[k]};
    if (!(side.beyondChord(furthest) > reach)) box.take(furthest.x, furthest.y);
  }
  const double rounding = 1e-13 * (std::fabs(circle.centre.x) + std::fabs(circle.centre.y) + r);
  return box.widened(acrossArc(r, margin) + r * (slack + side.endSlip.value_or(HUGE_VAL)) * 1.01 +
                     side.endOffCircle + rounding);
}

// The sides of a ring mostly run in long stretches whose left edges rise or
// fall, as along a plan's front and back: those stretches are turned to rise
// and merged, which takes linear time. Where they are short, as where bulged
// sides' boxes reach past their neighbours', the boxes are sorted.
void sortByLeftEdge(std::span<SideBox> boxes) {
  constexpr std::size_t kMergingRun = 16;  // merging beats sorting while runs are this long
  const auto before = [](const SideBox& a, const SideBox& b) { return a.box.x1 < b.box.x1; };
  const auto at = [](std::span<SideBox> in, std::size_t k) {
    return in.begin() + static_cast<std::ptrdiff_t>(k);
  };
  std::vector<std::size_t> ends;  // of the runs
  for (std::size_t start = 0, end; start < boxes.size(); start = end) {
    // A run's way is that of its first step that changes the left edge.
    end = start + 1;
    while (end < boxes.size() && boxes[end].box.x1 == boxes[start].box.x1) ++end;
    const bool falling = end < boxes.size() && before(boxes[end], boxes[start]);
    while (end < boxes.size() &&
           !(falling ? before(boxes[end - 1], boxes[end]) : before(boxes[end], boxes[end - 1])))
      ++end;
    if (falling) std::reverse(at(boxes, start), at(boxes, end));
    // Too many runs, as always for a few boxes, are sorted before they are listed.
    if ((ends.size() + 1) * kMergingRun > boxes.size()) {
      std::sort(boxes.begin(), boxes.end(), before);
      return;
    }
    ends.push_back(end);
  }
  // Each pass merges pairs of runs from one buffer into the other.
  std::vector<SideBox> spare(boxes.size());
  std::span<SideBox> from = boxes, to = spare;
  while (ends.size() > 1) {
    std::size_t start = 0, kept = 0;
    for (std::size_t run = 0; run < ends.size(); run += 2) {
      const std::size_t middle = ends[run], end = run + 1 < ends.size() ? ends[run + 1] : middle;
      std::merge(at(from, start), at(from, middle), at(from, middle), at(from, end), at(to, start),
                 before);
      ends[kept++] = start = end;
    }
    ends.resize(kept);
    std::swap(from, to);
  }
  if (from.data() != boxes.data()) std::ranges::copy(from, boxes.begin());
}

}  // namespace areasplit
