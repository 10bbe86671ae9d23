#include "platform/gdi/curve_segments.h"

#include <array>
#include <cmath>

namespace gdi {
namespace {

constexpr double kTolerance = 0.25;  // pixels, under a transform of scale 1
constexpr int kMostHalvings = 9;

struct Cubic {
  double x1, y1, x2, y2, x3, y3, x4, y4;
};

// Splits `curve` at its middle; every value is formed as the painter forms it.
void halve(const Cubic& curve, Cubic& first, Cubic& second) {
  const double cx = (curve.x2 + curve.x3) * .5, cy = (curve.y2 + curve.y3) * .5;
  first.x1 = curve.x1;
  first.y1 = curve.y1;
  first.x2 = (curve.x1 + curve.x2) * .5;
  first.y2 = (curve.y1 + curve.y2) * .5;
  second.x3 = (curve.x3 + curve.x4) * .5;
  second.y3 = (curve.y3 + curve.y4) * .5;
  second.x4 = curve.x4;
  second.y4 = curve.y4;
  first.x3 = (first.x2 + cx) * .5;
  first.y3 = (first.y2 + cy) * .5;
  second.x2 = (second.x3 + cx) * .5;
  second.y2 = (second.y3 + cy) * .5;
  first.x4 = second.x1 = (first.x3 + second.x2) * .5;
  first.y4 = second.y1 = (first.y3 + second.y2) * .5;
}

// How far the control points stand off the chord, against the tolerance scaled by the
// chord's length: the painter's own measure, term by term.
bool flatEnough(const Cubic& b) {
  const double y4y1 = b.y4 - b.y1, x4x1 = b.x4 - b.x1;
  double length = std::abs(x4x1) + std::abs(y4y1);
  double distance;
  if (length > 1.) {
    distance = std::abs(x4x1 * (b.y1 - b.y2) - y4y1 * (b.x1 - b.x2)) +
               std::abs(x4x1 * (b.y1 - b.y3) - y4y1 * (b.x1 - b.x3));
  } else {
    distance = std::abs(b.x1 - b.x2) + std::abs(b.y1 - b.y2) + std::abs(b.x1 - b.x3) +
               std::abs(b.y1 - b.y3);
    length = 1.;
  }
  return distance < kTolerance * length;
}

// Appends the segments' end points to `cut` in order along the curve; false where the
// painter would stop halving before the curve is flat enough.
bool appendSegments(const Cubic& curve, QPainterPath& cut, qsizetype& points) {
  std::array<Cubic, kMostHalvings + 1> stack;
  std::array<int, kMostHalvings + 1> halvings;
  stack[0] = curve;
  halvings[0] = 0;
  for (int top = 0; top >= 0;) {
    const Cubic& piece = stack[top];
    if (flatEnough(piece)) {
      cut.lineTo(piece.x4, piece.y4);
      ++points;
      --top;
    } else if (halvings[top] == kMostHalvings) {
      return false;
    } else {
      // The first half goes on top, so that it is cut first.
      const Cubic whole = piece;
      halve(whole, stack[top + 1], stack[top]);
      halvings[top + 1] = ++halvings[top];
      ++top;
    }
  }
  return true;
}

}  // namespace

std::optional<QPainterPath> cutCurves(const QPainterPath& path) {
  QPainterPath cut;
  qsizetype points = 0;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element& element = path.elementAt(i);
    if (element.isMoveTo()) {
      cut.moveTo(element);
      ++points;
    } else if (element.isLineTo()) {
      cut.lineTo(element);
      ++points;
    } else {
      // A curve runs from the point before it through two control points to its end.
      const QPainterPath::Element &start = path.elementAt(i - 1), &control = path.elementAt(i + 1),
                                  &end = path.elementAt(i + 2);
      const Cubic curve{start.x, start.y, element.x, element.y, control.x, control.y, end.x, end.y};
      if (!appendSegments(curve, cut, points)) return std::nullopt;
      i += 2;
    }
  }
  if (cut.elementCount() != points) return std::nullopt;
  cut.setFillRule(path.fillRule());
  return cut;
}

}  // namespace gdi
