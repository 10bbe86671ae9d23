// Areas of polygons given as point arrays, and of polygons whose vertices may
// carry arcs.

#include "kernel/kvanalytic.h"
#include "kernel/kvlist.h"
#include "kernel/kvmath.h"
#include "kernel/kvtriangle.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <span>
#include <vector>

namespace {

using kv::eps;

// The arc polygon's own degree-to-radian factor, kept as it has always been.
constexpr double arcRadiansPerDegree = 0.01745;

// The shoelace area of the polygon closed from its last point to its first.
// The coordinates are taken relative to the smallest x and y, so that far
// from the origin the products lose no digits.
double shoelaceArea(std::span<const pnt_2d> points) {
  double minX = points[0].x, minY = points[0].y;
  for (const pnt_2d& p : points) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
  }
  double sum = 0.0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const pnt_2d& p = points[i];
    const pnt_2d& q = points[(i + 1) % points.size()];
    sum += ((p.x - minX) + (q.x - minX)) * ((p.y - minY) - (q.y - minY));
  }
  return std::fabs(sum) / 2.0;
}

// The circular segment between an arc and its chord, signed: added for an arc
// whose start angle is not beyond its end angle, subtracted otherwise. The
// sweep is taken in degrees for the sector.
double signedSegmentArea(const arc_2d& arc) {
  const double r = arc.radius, start = arc.start_angle, end = arc.end_angle;
  const double sweep = kv_parmgt(start, end, eps) ? start - end : end - start;
  const double height = (1.0 - std::cos(sweep / 2.0)) * r;
  const double halfChord = std::sqrt((2.0 * r - height) * height);
  const double area =
      (kv_degrees(sweep) * r * arcRadiansPerDegree * r - 2.0 * halfChord * (r - height)) / 2.0;
  return kv_parmle(start, end, eps) ? area : -area;
}

}  // namespace

extern "C" {

// An array that does not end where it starts is not a closed polygon: 0.
double kv_areapoly(const pnt_2d* points, int32_t count) {
  if (count < 3 || !kv_samepnt(&points[0], &points[count - 1])) return 0.0;
  return shoelaceArea({points, static_cast<std::size_t>(count)});
}

// An arc stands in the polygon by its two end points, start first, and adds or
// takes away the segment between it and its chord.
double kv_areapolyf(const arc_2d* vertices, int32_t count) {
  if (count < 3) return 0.0;
  const std::span<const arc_2d> records{vertices, static_cast<std::size_t>(count)};
  std::vector<pnt_2d> points;
  try {
    points.reserve(2 * records.size());
  } catch (const std::bad_alloc&) {
    kv_memerr("areapolyf - 1");
    return 0.0;
  }
  double segments = 0.0;
  for (const arc_2d& record : records) {
    const pnt_2d centre{record.cx, record.cy};
    if (record.radius <= 0.0) {
      points.push_back(centre);
      continue;
    }
    pnt_2d start, end;
    kv_pntangledist(1, &centre, record.radius, record.start_angle, &start);
    kv_pntangledist(1, &centre, record.radius, record.end_angle, &end);
    points.push_back(start);
    points.push_back(end);
    segments += signedSegmentArea(record);
  }
  return shoelaceArea(points) + segments;
}

}  // extern "C"
