// Lines and figures of the raster device. Figures are paths through pixel positions: a
// box from left to right - 1 and top to bottom - 1, so that the pen's outline covers the
// box without its right and bottom edge and the fill alone stops one pixel earlier.

#include "platform/gdi/raster_device.h"

#include <cmath>
#include <numbers>

namespace gdi {
namespace {

QRectF pixelBox(const QRect& box) {
  return QRectF(box.left(), box.top(), box.width() - 1, box.height() - 1);
}

// The angle, in degrees, of the point of the ellipse in `box` on the radial through p.
double ellipseAngle(const QRectF& box, QPointF p) {
  QPointF centre = box.center();
  double radians = std::atan2(-(p.y() - centre.y()) / (box.height() / 2),
                              (p.x() - centre.x()) / (box.width() / 2));
  return radians * 180 / std::numbers::pi;
}

}  // namespace

void RasterDevice::polyline(DcState& state, std::span<const POINT> points) {
  outline(state, toDevice(state, points));
}

void RasterDevice::polyPolygon(DcState& state, std::span<const POINT> points,
                               std::span<const int> counts) {
  QPainterPath path;
  path.setFillRule(state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  std::size_t first = 0;
  for (int count : counts) {
    path.addPolygon(QPolygonF(toDevice(state, points.subspan(first, count))));
    path.closeSubpath();
    first += count;
  }
  figure(state, path);
}

void RasterDevice::rectangle(DcState& state, const RECT& box) {
  QRect device = toDevice(state, box);
  if (device.isEmpty()) return;
  QPainterPath path;
  path.addRect(pixelBox(device));
  figure(state, path);
}

void RasterDevice::ellipse(DcState& state, const RECT& box) {
  QRect device = toDevice(state, box);
  if (device.width() < 2 || device.height() < 2) return;
  QPainterPath path;
  path.addEllipse(pixelBox(device));
  figure(state, path);
}

void RasterDevice::arc(DcState& state, ArcKind kind, const RECT& box, POINT start, POINT end) {
  QRect device = toDevice(state, box);
  if (device.width() < 2 || device.height() < 2) return;
  const QRectF ellipse = pixelBox(device);
  const double from = ellipseAngle(ellipse, state.mapping.toDeviceF(start));
  double sweep = std::fmod(ellipseAngle(ellipse, state.mapping.toDeviceF(end)) - from + 720, 360);
  if (sweep == 0) sweep = 360;

  QPainterPath path;
  if (kind == ArcKind::Pie)
    path.moveTo(ellipse.center());
  else
    path.arcMoveTo(ellipse, from);
  path.arcTo(ellipse, from, sweep);
  if (kind == ArcKind::Arc) {
    state.stylePhase = 0;
    outline(state, path.toSubpathPolygons().front().toPolygon());
    return;
  }
  path.closeSubpath();
  figure(state, path);
}

}  // namespace gdi
