// Mesh surfaces given by boundaries: ruled, extruded and Coons surfaces.

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "kernel/kvanalytic.h"
#include "kernel/kvpolygon.h"
#include "kernel/kvsurface.h"
#include "kernel/surfaces/surface_points.h"

namespace {

// The shortest direction that kv_extrude_surface accepts; below it the division by the length
// would blow up.
constexpr double kEps = 1e-7;

// The weights need not add up to 1: weights 1 and -1 subtract b from a, and weights 1 and s move a
// by s times the vector b.
pnt_3d blend(const pnt_3d& a, double wa, const pnt_3d& b, double wb) {
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb};
}

pnt_3d plus(const pnt_3d& a, const pnt_3d& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// The Coons grid: parameters run from 0 at the first row or column to 1 at
// the last, so all four borders are reproduced.
std::optional<std::vector<pnt_3d>> coonsGrid(list_hdr* c0, list_hdr* c1, list_hdr* c2, list_hdr* c3,
                                             int32_t rows, int32_t rowLength) {
  // Both counts must be at least 2 because u and v divide by rows - 1 and rowLength - 1. Negative
  // counts stop here too, before the casts to an unsigned type.
  if (rows < 2 || rowLength < 2) return std::nullopt;
  const auto left = kv::listPoints(c0);
  const auto right = kv::listPoints(c1);
  const auto top = kv::listPoints(c2);
  const auto bottom = kv::listPoints(c3);
  const auto r = static_cast<std::size_t>(rows);
  const auto l = static_cast<std::size_t>(rowLength);
  // Longer borders are accepted, and only their first r or l points are used. That is why the far
  // corners below are taken at l - 1 and not at the last point.
  if (!left || !right || !top || !bottom || left->size() < r || right->size() < r ||
      top->size() < l || bottom->size() < l)
    return std::nullopt;
  // The corners come from top and bottom alone. The first and last rows follow these two borders
  // only if left and right start and end at the same corner points.
  const pnt_3d& p00 = (*top)[0];
  const pnt_3d& p0l = (*top)[l - 1];
  const pnt_3d& pr0 = (*bottom)[0];
  const pnt_3d& prl = (*bottom)[l - 1];
  std::vector<pnt_3d> grid;
  grid.reserve(r * l);
  for (std::size_t i = 0; i < r; ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(r - 1);
    for (std::size_t j = 0; j < l; ++j) {
      const double v = static_cast<double>(j) / static_cast<double>(l - 1);
      // Each of the two ruled surfaces contains the bilinear patch of the corners, so their sum
      // holds it twice and one copy is subtracted. On z = x*y with u = 1/2 and v = 1/3 both ruled
      // parts give 1/6 and the corners give 1/6, leaving 1/6.
      const pnt_3d ruled =
          plus(blend((*left)[i], 1 - v, (*right)[i], v), blend((*top)[j], 1 - u, (*bottom)[j], u));
      const pnt_3d corners = blend(blend(p00, 1 - u, pr0, u), 1 - v, blend(p0l, 1 - u, prl, u), v);
      grid.push_back(blend(ruled, 1, corners, -1));
    }
  }
  return grid;
}

}  // namespace

extern "C" {

surface* kv_ruled_surface(list_hdr* first, list_hdr* second) {
  return kv::guarded("kv_ruled_surface", static_cast<surface*>(nullptr), [&]() -> surface* {
    auto a = kv::listPoints(first);
    auto b = kv::listPoints(second);
    if (!a || !b) return nullptr;
    // The shorter row is continued with its last point, so that both rows
    // have the same length and every face joins two real rows.
    const std::size_t n = std::max(a->size(), b->size());
    // A list with a zero count has already been turned away, so there is a last point to repeat.
    // Rows of 3 and 1 points become two rows of 3.
    a->resize(n, a->back());
    b->resize(n, b->back());
    a->insert(a->end(), b->begin(), b->end());
    return kv::gridSurface(KV_SURF_RULED, *a, 2, static_cast<int32_t>(n));
  });
}

surface* kv_extrude_surface(list_hdr* points, double length, const pnt_3d* direction) {
  return kv::guarded("kv_extrude_surface", static_cast<surface*>(nullptr), [&]() -> surface* {
    auto grid = kv::listPoints(points);
    if (!grid || !direction) return nullptr;
    const pnt_3d origin{0, 0, 0};
    const double distance = kv_distance_3d(&origin, direction);
    // The negated comparison also turns away a NaN length.
    if (!(distance > kEps)) return nullptr;
    // Only the orientation of the direction counts: direction (0, 0, 5) with length 2 gives scale
    // 0.4 and an offset of (0, 0, 2).
    const double scale = length / distance;
    // Taken before the loop, which reads the first n points while it appends the second row behind
    // them.
    const std::size_t n = grid->size();
    grid->reserve(2 * n);
    for (std::size_t k = 0; k < n; ++k) grid->push_back(blend((*grid)[k], 1, *direction, scale));
    return kv::gridSurface(KV_SURF_EXTRUDED, *grid, 2, static_cast<int32_t>(n));
  });
}

// Gives the grid points without faces, as a list that the caller has to purge.
list_hdr* kv_coonssurface(list_hdr* c0, list_hdr* c1, list_hdr* c2, list_hdr* c3, int32_t rows,
                          int32_t row_length) {
  return kv::guarded("kv_coonssurface", static_cast<list_hdr*>(nullptr), [&]() -> list_hdr* {
    const auto grid = coonsGrid(c0, c1, c2, c3, rows, row_length);
    if (!grid) return nullptr;
    list_hdr* vertices = ll_create_list();
    // A failed append leaves its earlier records in the list, so the list is purged here.
    if (vertices && !kv::appendGrid(vertices, *grid)) {
      kv_purge_polygon(vertices);
      return nullptr;
    }
    return vertices;
  });
}

surface* kv_coons_surface(list_hdr* c0, list_hdr* c1, list_hdr* c2, list_hdr* c3, int32_t rows,
                          int32_t row_length) {
  return kv::guarded("kv_coons_surface", static_cast<surface*>(nullptr), [&]() -> surface* {
    const auto grid = coonsGrid(c0, c1, c2, c3, rows, row_length);
    return grid ? kv::gridSurface(KV_SURF_COONS, *grid, rows, row_length) : nullptr;
  });
}

}  // extern "C"
