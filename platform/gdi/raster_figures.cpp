// Lines and figures of the raster device: the outline of a figure covers its box without
// the right and bottom edge, and the fill alone stops one pixel earlier.

#include "platform/gdi/colors.h"
#include "platform/gdi/figure_geometry.h"
#include "platform/gdi/raster_device.h"

namespace gdi {
namespace {

// Closes the polygon back to its first corner, as a path closes a subpath.
void close(QPolygon& corners) {
  if (corners.size() > 1 && corners.first() != corners.last()) corners << corners.first();
}

}  // namespace

void RasterDevice::polyline(DcState& state, std::span<const POINT> points) {
  toDevice(state, points, polyline_);
  outline(state, polyline_);
}

void RasterDevice::lineTo(DcState& state, POINT to) {
  const POINT from = state.mapping.toDevice(state.position), end = state.mapping.toDevice(to);
  line_[0] = QPoint(from.x, from.y);
  line_[1] = QPoint(end.x, end.y);
  outline(state, line_);
}

bool RasterDevice::lineSegments(DcState& state, std::span<const POINT> ends, const bool* moves,
                                COLORREF pointColor) {
  if (state.pen->style == PS_NULL || devicePenWidth(state) != 1) return false;
  strokePairs(state, ends, moves, pointColor);
  return true;
}

void RasterDevice::polyPolygon(DcState& state, std::span<const POINT> points,
                               std::span<const int> counts) {
  std::size_t used = 0, first = 0;
  for (int count : counts) {
    if (used == outlines_.size()) outlines_.emplace_back();
    QPolygon& outline = outlines_[used];
    outline.clear();  // keeps its room
    for (POINT point : points.subspan(first, count)) {
      const POINT mapped = state.mapping.toDevice(point);
      outline.append(QPoint(mapped.x, mapped.y));
    }
    close(outline);
    // A polygon of fewer than two corners is no outline.
    if (outline.size() > 1) ++used;
    first += count;
  }
  figure(state, std::span<const QPolygon>(outlines_).first(used),
         state.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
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
  const QPainterPath path =
      arcPath(kind, pixelBox(device), state.mapping.toDeviceF(start), state.mapping.toDeviceF(end));
  if (kind == ArcKind::Arc) {
    state.stylePhase = 0;
    outline(state, path.toSubpathPolygons().front().toPolygon());
    return;
  }
  figure(state, path);
}

}  // namespace gdi
