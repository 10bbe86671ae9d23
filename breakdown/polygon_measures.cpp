/*
 * Measures a polygon by its chords. The shoelace sum gives both area and orientation, a pass over
 * the sides finds the longest, and the vertex count gives the kind. The kind then decides the
 * second measure, which builds on the longest side and so has to come last.
 */
#include "breakdown/polygon_measures.h"

#include "breakdown/areasplit.h"
#include "breakdown/slope.h"
#include "kernel/kvanalytic.h"

#include <cmath>

namespace areasplit {
namespace {

double shoelaceSum(std::span<const RingVertex> vertices) {
  double sum = 0.0;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const pnt_2d& v = vertices[i].point;
    const pnt_2d& w = vertices[i + 1 == vertices.size() ? 0 : i + 1].point;
    // The unit square (0,0), (1,0), (1,1), (0,1) adds 0, 1, 1 and 0: the sum 2 means orientation
    // -1 and area 1.
    sum += w.y * v.x - w.x * v.y;
  }
  return sum;
}

// The comparison is exact, without a tolerance; a sum that is not a number fails both tests and
// gives 0.
int32_t orientationOfSum(double sum) {
  if (sum > 0.0) return -1;
  if (sum < 0.0) return 1;
  return 0;
}

int32_t kindOf(std::size_t vertexCount) {
  switch (vertexCount) {
    case 0:
    case 1:
    case 2: return static_cast<int32_t>(vertexCount);
    case 3: return BREAKDOWN_TRIANGLE;
    case 4: return BREAKDOWN_FOUR_CORNER;
    default: return BREAKDOWN_POLYGON;
  }
}

// The foot of the perpendicular from the opposite corner onto the longest
// side, found from the side's slope; the height is 0 when the foot lies off
// the side.
double triangleHeight(const Ring& ring, std::size_t baseStart, const vorn::Tolerance& tol) {
  const pnt_2d& v = ring.point(baseStart);
  const pnt_2d& w = ring.point(ring.next(baseStart));
  const pnt_2d& opposite = ring.point(ring.prev(baseStart));
  const Slope base = slopeOf(v, w, tol);
  pnt_2d foot;
  if (base.vertical) {
    foot = {w.x, opposite.y};
  } else if (tol.eq(base.value, 0.0)) {
    foot = {opposite.x, w.y};
  } else {
    const ple_2d baseLine{w.x, w.y, 1.0, base.value};
    // Perpendicular slopes multiply to -1. A level base was handled above, so the division does
    // not meet a slope within tolerance of 0.
    const ple_2d perpendicular{opposite.x, opposite.y, 1.0, -1.0 / base.value};
    if (kv_intersect_ple(&baseLine, &perpendicular, &foot) == 0) return 0.0;
  }
  // For (0,0), (4,0), (1,2) the base is the first side, the foot (1,0) lies on it, and the height
  // is 2.
  if (!tol.within(foot.x, v.x, w.x) || !tol.within(foot.y, v.y, w.y)) return 0.0;
  return kv_distance(&opposite, &foot);
}

}  // namespace

int32_t orientationOf(std::span<const RingVertex> vertices) {
  return orientationOfSum(shoelaceSum(vertices));
}

ChordArea chordArea(std::span<const RingVertex> vertices) {
  const double sum = shoelaceSum(vertices);
  return {orientationOfSum(sum), vertices.size() < 3 ? 0.0 : std::fabs(sum) / 2.0};
}

Measures measure(const Ring& ring, const vorn::Tolerance& tol) {
  Measures m;
  const std::size_t n = ring.size();
  for (std::size_t i = 0; i < n; ++i) {
    const double side = kv_distance(&ring.point(i), &ring.point(ring.next(i)));
    // Strictly greater, so the first of equally long sides wins; an empty ring leaves the length
    // and start at 0.
    if (side > m.longest_side) {
      m.longest_side = side;
      m.longest_start = i;
    }
  }
  const ChordArea chords = chordArea(ring.vertices());
  m.orientation = chords.orientation;
  m.area = chords.area;
  m.kind = kindOf(n);
  if (m.kind == BREAKDOWN_TRIANGLE) {
    m.second_measure = triangleHeight(ring, m.longest_start, tol);
  } else if (m.kind == BREAKDOWN_FOUR_CORNER) {
    const std::size_t before = ring.prev(m.longest_start);
    m.second_measure = kv_distance(&ring.point(before), &ring.point(m.longest_start));
  }
  return m;
}

}  // namespace areasplit
