// Chamfers: a corner replaced by the segment between a point on each of its
// two sides.

#include "kernel/kvangle.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/polygons/polygon_points.h"
#include "kernel/lists/tail_appends.h"
#include "kernel/lists/vertex_records.h"

#include <vector>

namespace {

using kv::eps;

// The point at the distance from `from` towards `towards`.
pnt_2d pointToward(const pnt_2d& from, const pnt_2d& towards, double distance) {
  pnt_2d p;
  kv_pntangledist(1, &from, distance, kv_arcangle(2, &from, &towards), &p);
  return p;
}

// The chamfer points of a corner without the two segment ends: those the
// chamfer leaves, in order along the polyline.
std::vector<pnt_2d> chamferPoints(const line_2d& in, const line_2d& out, double d1, double d2) {
  pnt_2d points[4];
  int32_t count = 0;
  kv_chamfer_two_lines(&in, &out, points, d1, d2, &count);
  if (count < 2) return {};
  return {points + 1, points + count - 1};
}

// A vertex that cannot be made is left out after the memory-error box.
void appendVertex(kv::TailAppends& out, const pnt_2d& p) {
  out.add(kv::newPointRecord(LL_POLY_2D, {p.x, p.y, 0.0}, out.added()), LL_POLY_2D);
}

// The chamfered polyline. The sides of each corner run from the last point
// the corner before it left (or the first vertex) to the corner and on to the
// next vertex. A closed polygon has its first vertex chamfered as well and
// ends with the first point again.
std::vector<pnt_2d> chamfered(const std::vector<pnt_2d>& vertices, double d1, double d2) {
  const bool closed = kv_samepnt(&vertices.front(), &vertices.back());
  const std::size_t last = vertices.size() - 1;
  std::vector<pnt_2d> result;
  if (!closed) result.push_back(vertices.front());
  pnt_2d from = vertices.front();
  const std::size_t corners = closed ? last : last - 1;
  for (std::size_t k = 1; k <= corners; ++k) {
    const pnt_2d& corner = vertices[k % last];
    const pnt_2d& next = vertices[k % last + 1];
    const std::vector<pnt_2d> points = chamferPoints({from, corner}, {corner, next}, d1, d2);
    result.insert(result.end(), points.begin(), points.end());
    if (!points.empty()) from = points.back();
  }
  if (closed && !result.empty())
    result.push_back(result.front());
  else if (!closed)
    result.push_back(vertices.back());
  return result;
}

}  // namespace

extern "C" {

int32_t kv_chamfer_two_lines(const line_2d* first, const line_2d* second, pnt_2d* out,
                             double distance1, double distance2, int32_t* count) {
  if (count) *count = 0;
  if (!first || !second || !out) return 4;
  pnt_2d corner = first->end;
  if (!kv_samepnt(&first->end, &second->start) && !kv_intersect_ls(first, second, &corner))
    return 4;
  const pnt_2d& s1 = first->start;
  const pnt_2d& e2 = second->end;
  const double r1 = kv_distance(&s1, &corner) - distance1;
  const double r2 = kv_distance(&e2, &corner) - distance2;
  const bool long1 = r1 > eps, long2 = r2 > eps;
  int32_t n = 0;
  out[n++] = s1;
  if (long1) out[n++] = pointToward(s1, first->end, r1);
  if (long2) out[n++] = pointToward(e2, second->start, r2);
  out[n++] = e2;
  if (count) *count = n;
  return long1 ? (long2 ? 0 : 1) : (long2 ? 2 : 3);
}

int32_t kv_chamferpolygon(double distance1, double distance2, const list_hdr* polygon,
                          list_hdr* out) {
  if (!polygon || !out) return 2;
  if (!polygon->head) return 1;
  return kv::orMemoryFailure("kv_chamferpolygon", 0, [&] {
    const std::vector<pnt_2d> vertices = kv::polygonOf(polygon);
    const std::vector<pnt_2d> result =
        vertices.size() < 3 ? vertices : chamfered(vertices, distance1, distance2);
    kv::TailAppends appended(out);
    for (const pnt_2d& p : result) appendVertex(appended, p);
    return 0;
  });
}

// Works on a poly_2d copy of the list and hands back a list of the input's
// datatype; the 3D kinds take the z of the list's last point.
list_hdr* kv_chamfer_polyline(double distance1, double distance2, list_hdr* polyline) {
  if (!polyline || polyline->count < 3) return nullptr;
  const int32_t datatype = ll_get_datatype(polyline);
  if (!kv::holdsPoint(datatype)) return nullptr;
  double z = 0.0;
  list_hdr* flat = kv_morph_polyline(LL_POLY_2D, polyline, &z);
  list_hdr* chamfered = ll_create_list();
  list_hdr* result = nullptr;
  if (flat && chamfered && kv_chamferpolygon(distance1, distance2, flat, chamfered) == 0)
    result = kv_morph_polyline(datatype, chamfered, &z);
  if (flat != polyline) kv_purge_polygon(flat);
  if (result != chamfered) kv_purge_polygon(chamfered);
  return result;
}

}  // extern "C"
