/*
 * Works out figures for Qt's painter paths, turning the points that bound an arc into a start
 * angle and a sweep.
 */
#include "platform/gdi/figure_geometry.h"

#include "platform/gdi/coordinates.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gdi {
namespace {

// The angle, in degrees, of the point of the ellipse in `box` on the radial through p.
double ellipseAngle(const QRectF& box, QPointF p) {
  QPointF centre = box.center();
  // Dividing by the half axes gives the angle Qt's arcs count in, and negating y makes it
  // counter-clockwise although y grows downwards.
  double radians = std::atan2(-(p.y() - centre.y()) / (box.height() / 2),
                              (p.x() - centre.x()) / (box.width() / 2));
  return radians * 180 / std::numbers::pi;
}

}  // namespace

QRectF pixelBox(const QRect& box) {
  return QRectF(box.left(), box.top(), box.width() - 1, box.height() - 1);
}

QPainterPath arcPath(ArcKind kind, const QRectF& ellipse, QPointF start, QPointF end) {
  const double from = ellipseAngle(ellipse, start);
  // Adding 720 keeps the remainder from going negative: from 170 to -170 gives 380, so 20.
  double sweep = std::fmod(ellipseAngle(ellipse, end) - from + 720, 360);
  if (sweep == 0) sweep = 360;

  QPainterPath path;
  if (kind == ArcKind::Pie)
    path.moveTo(ellipse.center());
  else
    path.arcMoveTo(ellipse, from);
  // For a Pie this also draws the first radial, from the centre.
  path.arcTo(ellipse, from, sweep);
  if (kind != ArcKind::Arc) path.closeSubpath();
  return path;
}

int devicePenWidth(const DcState& state) {
  if (state.pen->width == 0) return 1;
  // Only the horizontal scale counts, unsigned: 3 units at -2 make 6 pixels.
  return std::max(1, toCoordinate(state.pen->width * std::abs(state.mapping.scaleX())));
}

}  // namespace gdi
