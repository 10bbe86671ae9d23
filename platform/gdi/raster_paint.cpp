// How pens and brushes reach the pixels of a raster device.

#include "platform/gdi/colors.h"
#include "platform/gdi/figure_geometry.h"
#include "platform/gdi/line_walk.h"
#include "platform/gdi/pixel_rows.h"
#include "platform/gdi/polygon_spans.h"
#include "platform/gdi/raster_device.h"
#include "platform/gdi/styles.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

namespace gdi {
namespace {

// Mixes a colour into the pixels of a row from `from` up to `to`.
void mixRow(QRgb* pixels, int from, int to, const Rop2& mix, QRgb color) {
  if (mix.copiesPen())
    std::fill(pixels + from, pixels + to, opaque(color));
  else
    for (int x = from; x < to; ++x) pixels[x] = mix(color, pixels[x]);
}

// Calls paint(y, from, to) for the parts of the spans, given in rising rows, inside the
// region. The region's rectangles lie in bands of rising rows, so one walk meets them all.
template <class Paint>
void eachRowInside(std::span<const PixelSpan> spans, const QRegion& region, Paint paint) {
  const QRect *band = region.begin(), *end = region.end();
  for (const PixelSpan& span : spans) {
    while (band != end && band->bottom() < span.y) ++band;
    for (const QRect* rect = band; rect != end && rect->top() <= span.y; ++rect) {
      const int from = std::max(span.from, rect->left()), to = std::min(span.to, rect->right() + 1);
      if (from < to) paint(span.y, from, to);
    }
  }
}

// The part of a closed polygon on one side of a line x = limit (axis 0) or y = limit
// (axis 1): the side of larger values for sign 1, of smaller ones for sign -1.
QPolygonF cut(const QPolygonF& polygon, int axis, double limit, int sign) {
  auto value = [axis](QPointF p) { return axis == 0 ? p.x() : p.y(); };
  auto inside = [&](QPointF p) { return sign * (value(p) - limit) >= 0; };
  QPolygonF kept;
  kept.reserve(polygon.size());
  for (qsizetype i = 0; i < polygon.size(); ++i) {
    const QPointF from = polygon[i];
    const QPointF to = polygon[(i + 1) % polygon.size()];
    if (inside(from)) kept.append(from);
    if (inside(from) != inside(to))
      kept.append(from + (to - from) * ((limit - value(from)) / (value(to) - value(from))));
  }
  return kept;
}

// The part of a closed polygon inside a rectangle; there every point keeps its winding
// number.
QPolygonF clipped(QPolygonF polygon, const QRectF& rect) {
  // Wholly inside, the cuts would keep every point as it is.
  if (std::ranges::all_of(polygon, [&](QPointF p) {
        return p.x() >= rect.left() && p.x() <= rect.right() && p.y() >= rect.top() &&
               p.y() <= rect.bottom();
      }))
    return polygon;
  polygon = cut(polygon, 0, rect.left(), 1);
  polygon = cut(polygon, 0, rect.right(), -1);
  polygon = cut(polygon, 1, rect.top(), 1);
  return cut(polygon, 1, rect.bottom(), -1);
}

// A polygon whose inside pixels within `bounds` are those a figure covers: its outline is
// given in pixel positions, and pixel (x, y) counts as inside when the point (x, y) lies
// inside the outline (edges on the right and bottom stay outside). Only the part of the
// outline near the bounds is kept, since a figure may reach far beyond the surface.
QPolygon outlineNear(const QList<QPolygonF>& outline, const QRect& bounds) {
  const QRectF near = QRectF(bounds).adjusted(-2, -2, 2, 2);
  // The parts as one polygon, joined as a path joins its subpaths for filling: each
  // closed, and every part after the first led back to the first point.
  QPolygonF joined;
  for (const QPolygonF& polygon : outline) {
    const QPolygonF part = clipped(polygon, near);
    if (part.size() <= 2) continue;
    const bool firstPart = joined.isEmpty();
    // The first part is shared, not copied.
    if (firstPart)
      joined = part;
    else
      joined += part;
    if (!part.isClosed()) joined += part.first();
    if (!firstPart) joined += joined.first();
  }
  return joined.toPolygon();
}

// The pixel position a point rounds to.
QPoint pixelOf(const QPointF& point) { return point.toPoint(); }
QPoint pixelOf(const QPoint& point) { return point; }

// Whether every point of the outline lies near `bounds`, where outlineNear cuts nothing
// away, and lands on one line as outlineNear rounds it. The sides of such a polygon that
// run down and those that run up cross each row at the same place, so its inside holds
// no pixel: a band thinner than a pixel comes to the fill so, its corners rounded onto
// one line.
template <class Outlines>
bool flatNear(const Outlines& outline, const QRect& bounds) {
  const QRectF near = QRectF(bounds).adjusted(-2, -2, 2, 2);
  std::optional<QPoint> first, second;
  for (const auto& polygon : outline)
    for (const auto& point : polygon) {
      if (point.x() < near.left() || point.x() > near.right() || point.y() < near.top() ||
          point.y() > near.bottom())
        return false;
      const QPoint p = pixelOf(point);
      if (!first) {
        first = p;
      } else if (!second) {
        if (p != *first) second = p;
      } else {
        const QPoint a = *second - *first, b = p - *first;
        if (std::int64_t(a.x()) * b.y() != std::int64_t(a.y()) * b.x()) return false;
      }
    }
  return true;
}

// A round pen wider than twice the distance from any of its points to the farthest corner
// of `bounds` covers all of them whatever its width; narrowed to that, its work stays in
// proportion to the surface rather than to the width.
int coveringWidth(const QPolygon& points, const QRect& bounds, int width) {
  double reach = std::numeric_limits<double>::max();
  for (const QPoint& point : points) {
    double farthest = 0;
    for (const QPoint& corner :
         {bounds.topLeft(), bounds.topRight(), bounds.bottomLeft(), bounds.bottomRight()})
      farthest = std::max(
          farthest, std::hypot(double(corner.x() - point.x()), double(corner.y() - point.y())));
    reach = std::min(reach, farthest);
  }
  return int(std::min<double>(width, 2 * std::ceil(reach) + 4));
}

// The path a wide pen strokes: the outline whole, or, where some of its sides lie out
// of the pen's reach of `bounds`, the runs of sides within reach. A wide pen on a figure
// far larger than the surface would otherwise be stroked along all of it, its round
// joins and all, for nothing the surface shows.
QPainterPath strokedPath(const QPolygon& points, const QRect& bounds, int width) {
  const QRect reach = bounds.adjusted(-width / 2 - 2, -width / 2 - 2, width / 2 + 2, width / 2 + 2);
  const auto near = [&](qsizetype i) {
    return QRect(points[i], points[i + 1]).normalized().intersects(reach);
  };
  QPainterPath path;
  qsizetype sides = 0;
  for (qsizetype i = 0; i + 1 < points.size(); ++i) {
    if (!near(i)) continue;
    ++sides;
    if (i == 0 || !near(i - 1)) path.moveTo(points[i]);
    path.lineTo(points[i + 1]);
  }
  if (sides + 1 == points.size() && points.size() > 2 && points.first() == points.last())
    path.closeSubpath();
  return path;
}

}  // namespace

void RasterDevice::outline(DcState& state, const QPolygon& points) {
  if (state.pen->style == PS_NULL || points.size() < 2) return;
  const int width = devicePenWidth(state);
  if (width == 1)
    strokeThin(state, points);
  else
    strokeWide(state, points, coveringWidth(points, clip(state).boundingRect(), width));
}

namespace {

// A thin pen on a surface through its clip, found once for a run of lines and pixels.
class ThinPen {
 public:
  ThinPen(const DcState& state, QImage& pixels, const QRegion& region)
      : rows_(pixels),
        bounds_(region.begin(), region.end()),
        mix_(state.rop2),
        pen_(toRgb(state.pen->color, state.palette->entries)),
        penPixel_(opaque(pen_)),
        dashes_(DashPattern::forStyle(state.pen->style)),
        background_(toRgb(state.bkColor, state.palette->entries)),
        opaque_(state.bkMode == OPAQUE) {}

  // The line's pixels without its last, its style pattern at `phase` at the first; the
  // phase moves on by the line's steps.
  void line(QPoint from, QPoint to, int& phase) const {
    for (const QRect& rect : bounds_) {
      if (!dashes_ && mix_.copiesPen()) {
        walkLine(from, to, rect, [&](int x, int y, int) { rows_[y][x] = penPixel_; });
        continue;
      }
      if (!dashes_) {
        walkLine(from, to, rect, [&](int x, int y, int) {
          QRgb& pixel = rows_[y][x];
          pixel = mix_(pen_, pixel);
        });
        continue;
      }
      walkLine(from, to, rect, [&](int x, int y, int step) {
        QRgb& pixel = rows_[y][x];
        if (dashes_->on(phase + step))
          pixel = mix_(pen_, pixel);
        else if (opaque_)
          pixel = mix_(background_, pixel);
      });
    }
    if (dashes_) phase = (phase + lineSteps(from, to)) % dashes_->period();
  }

  // Whether a line's pixels take the pen's pixel whatever was there: a pixel set so, set
  // again so, is left as it was.
  bool setsPenPixel() const { return !dashes_ && mix_.copiesPen(); }
  QRgb penPixel() const { return penPixel_; }

  // As SetPixel sets it: exactly, whatever the mix. A region's rectangles are never turned
  // round: the edges bound them.
  void pixel(QPoint at, QRgb color) const {
    if (std::any_of(bounds_.begin(), bounds_.end(), [&](const QRect& r) {
          return at.x() >= r.left() && at.x() <= r.right() && at.y() >= r.top() &&
                 at.y() <= r.bottom();
        }))
      rows_[at.y()][at.x()] = color;
  }

 private:
  const PixelRows rows_;
  const std::span<const QRect> bounds_;  // found once, not per line
  const Rop2 mix_;
  const QRgb pen_;
  const QRgb penPixel_;  // what the copy mix leaves
  const DashPattern* const dashes_;
  const QRgb background_;
  const bool opaque_;
};

}  // namespace

void RasterDevice::strokeThin(DcState& state, const QPolygon& points) {
  RasterSurface& surface = target(state);
  const ThinPen pen(state, surface.pixels(), clip(state));
  int phase = state.stylePhase;
  for (qsizetype i = 0; i + 1 < points.size(); ++i) pen.line(points[i], points[i + 1], phase);
  state.stylePhase = phase;
  surface.changed();
}

void RasterDevice::strokePairs(DcState& state, std::span<const POINT> ends, const bool* moves,
                               COLORREF pointColor) {
  RasterSurface& surface = target(state);
  const ThinPen pen(state, surface.pixels(), clip(state));
  const QRgb point = toRgb(pointColor, state.palette->entries);
  const Mapping& mapping = state.mapping;
  // A point mapped again, as a pair mostly starts where the pair before it set its pixel or
  // ended, is mapped once.
  struct Mapped {
    bool set = false;
    POINT logical{};
    QPoint at;
  } mapped;
  const auto device = [&](POINT logical) {
    if (!mapped.set || logical.x != mapped.logical.x || logical.y != mapped.logical.y) {
      const POINT to = mapping.toDevice(logical);
      mapped = {true, logical, QPoint(to.x, to.y)};
    }
    return mapped.at;
  };
  int phase = state.stylePhase;
  // The one pixel the pair drawn last set, by a pixel or by a line one step long whose
  // pixel the pen sets whatever was there, and to what: setting it to that again changes
  // nothing. The chords of a small curve and the strokes of a small text fall on one
  // pixel many times.
  struct Single {
    bool set = false;
    QPoint at;
    QRgb value = 0;
    bool holds(QPoint pixel, QRgb color) const { return set && pixel == at && color == value; }
  } single;
  const bool linesSetPenPixel = pen.setsPenPixel();
  for (std::size_t i = 0; i < ends.size() / 2; ++i) {
    if (moves && moves[i]) continue;
    const POINT start = ends[2 * i], end = ends[2 * i + 1];
    if (start.x == end.x && start.y == end.y) {
      const QPoint at = device(start);
      if (!single.holds(at, point)) pen.pixel(at, point);
      single = {true, at, point};
      continue;
    }
    phase = 0;
    const QPoint from = device(start), to = device(end);
    const int dx = to.x() - from.x(), dy = to.y() - from.y();
    const bool oneStep = (dx != 0 || dy != 0) && dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
    if (!oneStep || !linesSetPenPixel) {
      pen.line(from, to, phase);
      single.set = false;
      continue;
    }
    if (!single.holds(from, pen.penPixel())) pen.line(from, to, phase);
    single = {true, from, pen.penPixel()};
  }
  state.stylePhase = phase;
  surface.changed();
}

// Wide pens are solid with round ends and joins, as GDI's wide pens are.
void RasterDevice::strokeWide(DcState& state, const QPolygon& points, int width) {
  const QPainterPath path = strokedPath(points, clip(state).boundingRect(), width);
  if (path.isEmpty()) return;
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(Qt::RoundCap);
  stroker.setJoinStyle(Qt::RoundJoin);
  QPainterPath stroke = stroker.createStroke(path);
  stroke.setFillRule(Qt::WindingFill);
  RasterSurface& surface = target(state);
  const QRegion& region = clip(state);
  const PixelRows rows(surface.pixels());
  const Rop2 mix(state.rop2);
  const QRgb pen = toRgb(state.pen->color, state.palette->entries);
  const QPolygon inside = outlineNear(stroke.toSubpathPolygons(), region.boundingRect());
  eachRowInside(polygonSpans(inside, stroke.fillRule()), region,
                [&](int y, int from, int to) { mixRow(rows[y], from, to, mix, pen); });
  surface.changed();
}

void RasterDevice::fill(DcState& state, std::span<const PixelSpan> spans) {
  const Brush& brush = *state.brush;
  RasterSurface& surface = target(state);
  const PixelRows rows(surface.pixels());
  const Rop2 mix(state.rop2);
  const QRgb color = toRgb(brush.color, state.palette->entries);
  const QRgb background = toRgb(state.bkColor, state.palette->entries);
  const bool opaque = state.bkMode == OPAQUE;
  eachRowInside(spans, clip(state), [&](int y, int from, int to) {
    QRgb* pixels = rows[y];
    if (brush.style == BS_SOLID) {
      mixRow(pixels, from, to, mix, color);
      return;
    }
    for (int x = from; x < to; ++x) {
      if (hatchCovers(brush.hatch, x, y))
        pixels[x] = mix(color, pixels[x]);
      else if (opaque)
        pixels[x] = mix(background, pixels[x]);
    }
  });
  surface.changed();
}

void RasterDevice::figure(DcState& state, const QPainterPath& path) {
  figure(state, path.toSubpathPolygons(), path.fillRule());
}

void RasterDevice::figure(DcState& state, const QList<QPolygonF>& outlines, Qt::FillRule rule) {
  const QRect bounds = clip(state).boundingRect();
  if (state.brush->style != BS_NULL && flatNear(outlines, bounds))
    target(state).changed();
  else if (state.brush->style != BS_NULL)
    fill(state, polygonSpans(outlineNear(outlines, bounds), rule));
  for (const QPolygonF& outlinePoints : outlines) {
    state.stylePhase = 0;
    outline(state, outlinePoints.toPolygon());
  }
}

// Outlines along one line, as most bands of a repaint come, are outlined as they are;
// others go the way of any figure.
void RasterDevice::figure(DcState& state, std::span<const QPolygon> outlines, Qt::FillRule rule) {
  if (state.brush->style == BS_NULL || !flatNear(outlines, clip(state).boundingRect())) {
    QList<QPolygonF> points;
    points.reserve(qsizetype(outlines.size()));
    for (const QPolygon& outline : outlines) points.append(QPolygonF(outline));
    return figure(state, points, rule);
  }
  target(state).changed();
  for (const QPolygon& outlinePoints : outlines) {
    state.stylePhase = 0;
    outline(state, outlinePoints);
  }
}

}  // namespace gdi
