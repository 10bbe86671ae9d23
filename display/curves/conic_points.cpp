// Chord points of the conics. The ellipse is computed with its major axis
// along x and turned back into place.

#include "display/curves/conic_points.h"

#include "display/curves/extrusion_frame.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvangle.h"
#include "kernel/kvcircle.h"
#include "kernel/kvlist.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/support/angles.h"
#include "kernel/support/list_walk.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace kvview {
namespace {

constexpr double kTurnsPerRadian = 0.15915494309137826;

// The points of a kernel vertex list, which is freed.
std::vector<pnt_3d> takePoints(list_hdr* list) {
  std::vector<pnt_3d> points;
  points.reserve(static_cast<std::size_t>(list->count));
  for (const list_item* item : vorn::items(list)) {
    const auto* vertex = static_cast<const poly_3d*>(item->data);
    points.push_back({vertex->x, vertex->y, vertex->z});
  }
  kv_purge_polygon(list);
  return points;
}

// The major axis's direction in degrees, its length and the minor one.
struct EllipseAxes {
  double angle;
  double major;
  double minor;
};

EllipseAxes axesOf(const ellipse_ent& ellipse) {
  const pnt_2d centre{ellipse.centre.x, ellipse.centre.y};
  const pnt_2d end{centre.x + ellipse.major_axis.x, centre.y + ellipse.major_axis.y};
  const pnt_3d origin{0.0, 0.0, 0.0};
  const double major = kv_distancespace(&origin, &ellipse.major_axis);
  return {kv_arcangle(1, &centre, &end), major, major * ellipse.ratio};
}

pnt_3d turned(const pnt_3d& point, const pnt_3d& centre, double angle) {
  if (angle <= KV_TOLERANCE) return point;
  const pnt_2d pivot{centre.x, centre.y}, flat{point.x, point.y};
  pnt_2d out;
  kv_rotatepnt2d(angle, &pivot, &flat, &out);
  return {out.x, out.y, point.z};
}

// What kv_settozero makes of a coordinate.
double snappedToZero(double value) { return std::fabs(value) <= KV_TOLERANCE ? 0.0 : value; }

// The cosine and sine of each of n equal steps round from 0, the angle of step i
// found as the kernel's regular polygons find it.
const std::vector<pnt_2d>& unitTurns(int32_t n) {
  thread_local struct {
    int32_t count = 0;
    std::vector<pnt_2d> turns;
  } kept;
  if (kept.count != n) {
    kept.count = 0;
    kept.turns.resize(static_cast<std::size_t>(n));
    const double step = (360.0 / n) * KV_RADIANS_PER_DEGREE;
    for (int32_t i = 0; i < n; ++i) {
      const double angle = 0.0 + i * step;
      kept.turns[static_cast<std::size_t>(i)] = {std::cos(angle), std::sin(angle)};
    }
    kept.count = n;
  }
  return kept.turns;
}

}  // namespace

int32_t arcChordCount(double start, double end, int32_t conic_chords) {
  // An end below the start, by however little, goes on round through the next turn: a
  // file may close a circle with an end a hair short of its start.
  double sweep = end >= start ? end - start : end + vorn::kTwoPi - start;
  // Angles beyond one turn wrap in the kernel: no sweep covers more than a turn.
  sweep = std::clamp(sweep, 0.0, vorn::kTwoPi);
  return std::max(1, static_cast<int32_t>(sweep * kTurnsPerRadian * conic_chords));
}

std::vector<pnt_3d> arcPoints(const arc_ent& arc, int32_t conic_chords) {
  const double start = arc.start_angle * vorn::kRadiansPerDegree;
  const double end = arc.end_angle * vorn::kRadiansPerDegree;
  const int32_t chords = arcChordCount(start, end, conic_chords);
  std::vector<pnt_3d> points(static_cast<std::size_t>(chords) + 1);
  const auto walk = [&](double from, double to, int32_t count, pnt_3d* out) {
    kv_arcpnts_3dA(arc.centre.x, arc.centre.y, arc.centre.z, arc.radius, from, to, count, out);
  };
  if (end < start && end + vorn::kEngineTolerance.allowance(end) >= start) {
    // The kernel takes angles that close to each other for no sweep at all: the turn
    // goes in two halves, the second starting where the first ends.
    const int32_t first = chords / 2;
    const double middle = start + (end + vorn::kTwoPi - start) * first / chords;
    walk(start, middle, first, points.data());
    walk(middle, end, chords - first, points.data() + first);
  } else {
    walk(start, end, chords, points.data());
  }
  return points;
}

// The kernel finds each point of an arc as its centre plus an offset that depends on the
// radius and the angle alone (never -0: it snaps to +0), or, at a quarter turn, as the
// centre moved by the radius along one axis. Those are the offsets from a centre at the
// origin, and the centre plus them is the very point, but for a centre coordinate of
// -0, which an offset of +0 would turn into +0.
void keptArcPoints(const arc_ent& arc, int32_t conic_chords, std::vector<pnt_3d>& points) {
  const pnt_3d& c = arc.centre;
  const auto minusZero = [](double value) { return value == 0.0 && std::signbit(value); };
  if (minusZero(c.x) || minusZero(c.y)) {
    points = arcPoints(arc, conic_chords);
    return;
  }
  struct Offsets {
    std::array<uint64_t, 4> key;
    std::vector<pnt_3d> offsets;
  };
  thread_local std::array<Offsets, 8> kept{};
  thread_local std::size_t next = 0;
  const std::array<uint64_t, 4> key{
      std::bit_cast<uint64_t>(arc.radius), std::bit_cast<uint64_t>(arc.start_angle),
      std::bit_cast<uint64_t>(arc.end_angle), static_cast<uint64_t>(conic_chords)};
  const Offsets* found = nullptr;
  for (const Offsets& entry : kept)
    if (!entry.offsets.empty() && entry.key == key) {
      found = &entry;
      break;
    }
  if (!found) {
    Offsets& entry = kept[next];
    next = (next + 1) % kept.size();
    entry.offsets =
        arcPoints({{0.0, 0.0, 0.0}, arc.radius, arc.start_angle, arc.end_angle}, conic_chords);
    entry.key = key;
    found = &entry;
  }
  points.resize(found->offsets.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const pnt_3d& offset = found->offsets[i];
    points[i] = {c.x + offset.x, c.y + offset.y, c.z};
  }
}

int32_t circleChordCount(const vport_tbl& viewport, int32_t conic_chords) {
  if (viewport.circle_zoom <= 0) return conic_chords;
  // Both factors come from the drawing file: their product may pass any integer.
  const double chords = viewport.circle_zoom * 0.01 * conic_chords;
  return static_cast<int32_t>(std::clamp(chords, 8.0, double{kMostCircleChords}));
}

// The kernel's regular polygon (kv_polygonpnts) written straight into an array: the
// points its list form gives, without a list node for each. Corner i lies i steps of
// 360 / n degrees round, at the cosine and sine of that angle, which are kept from one
// circle to the next: the circles of a drawing mostly have the chords of the one drawn
// before, and only the centre and the radius change.
void circlePoints(const circle_ent& circle, int32_t chords, std::vector<pnt_3d>& points) {
  const int32_t count = std::max(chords, 3);
  // A radius of nothing gives the centre alone.
  if (std::fabs(circle.radius) <= KV_TOLERANCE) {
    points.assign(1, circle.centre);
    return;
  }
  const std::vector<pnt_2d>& turns = unitTurns(count);
  const pnt_3d& c = circle.centre;
  points.resize(turns.size());
  for (std::size_t i = 0; i < turns.size(); ++i) {
    points[i] = {snappedToZero(c.x + circle.radius * turns[i].x),
                 snappedToZero(c.y + circle.radius * turns[i].y), c.z};
  }
}

// The frame turns about the origin, so the axis maps as a point does.
ellipse_ent ellipseInPlane(const ellipse_ent& ellipse, const pnt_3d& extrusion) {
  const ExtrusionFrame frame(extrusion);
  ellipse_ent local = ellipse;
  local.centre = frame.toEntity(ellipse.centre);
  local.major_axis = frame.toEntity(ellipse.major_axis);
  return local;
}

bool degenerateEllipse(const ellipse_ent& ellipse) {
  const EllipseAxes axes = axesOf(ellipse);
  return axes.major <= KV_TOLERANCE || std::fabs(axes.minor) <= KV_TOLERANCE;
}

bool wholeEllipse(const ellipse_ent& ellipse) {
  return std::fabs(ellipse.start_param) <= KV_TOLERANCE &&
         vorn::kEngineTolerance.eq(ellipse.end_param, vorn::kTwoPi);
}

std::vector<pnt_3d> ellipsePoints(const ellipse_ent& ellipse, int32_t conic_chords) {
  // The kernel reports a degenerate rectangle in a message box: such an
  // ellipse is simply not drawn.
  if (degenerateEllipse(ellipse)) return {};
  const EllipseAxes axes = axesOf(ellipse);
  const pnt_3d& c = ellipse.centre;
  const double minor = std::fabs(axes.minor);
  const pnt_3d low{c.x - axes.major, c.y - minor, c.z}, high{c.x + axes.major, c.y + minor, c.z};
  list_hdr* list = ll_create_list();
  if (!list) return {};
  int32_t chords = conic_chords;
  int32_t count = 0;
  const int32_t failed =
      wholeEllipse(ellipse)
          ? kv_ellipsepnts_3d(&low, &high, &chords, &count, list)
          : kv_elliptic_arc_3d(&low, &high, &chords, ellipse.start_param, ellipse.end_param, list);
  std::vector<pnt_3d> points = takePoints(list);
  if (failed) return {};
  // The kernel closes the whole ellipse itself; the callers close rings.
  if (wholeEllipse(ellipse) && points.size() > 1) points.pop_back();
  for (pnt_3d& point : points) point = turned(point, c, axes.angle);
  return points;
}

std::array<pnt_3d, 4> ellipseCorners(const ellipse_ent& ellipse) {
  const EllipseAxes axes = axesOf(ellipse);
  const pnt_3d& c = ellipse.centre;
  const double m = axes.minor;
  const std::array<pnt_3d, 4> square{
      pnt_3d{c.x - axes.major, c.y - m, c.z}, pnt_3d{c.x + axes.major, c.y - m, c.z},
      pnt_3d{c.x + axes.major, c.y + m, c.z}, pnt_3d{c.x - axes.major, c.y + m, c.z}};
  std::array<pnt_3d, 4> corners{};
  std::ranges::transform(square, corners.begin(),
                         [&](const pnt_3d& p) { return turned(p, c, axes.angle); });
  return corners;
}

}  // namespace kvview
