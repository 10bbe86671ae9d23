// Where a line meets a three- or four-cornered face, and where a segment
// meets the faces of a polyface mesh, nearest first.

#include "database/conversion/polyline_vertices.h"
#include "database/kvspatial.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvpolygon.h"
#include "kernel/kvrecord.h"
#include "support/guarded.h"
#include "kernel/support/record_alloc.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {
// kv_planeeq_3p's answer for points of which two coincide.
constexpr int32_t kNoPlane = 24;

struct Hit {
  pnt_3d point;
  double squared_distance;
};

// The face's corners mapped into its own plane as a polygon of poly_2d
// items; null when memory runs out.
list_hdr* flatOutline(const double to_plane[16], const pnt_3d* corners, int n) {
  list_hdr* polygon = ll_create_list();
  for (int k = 0; polygon && k < n; ++k) {
    poly_2d* vertex = kv_create_poly_2d();
    pnt_3d flat;
    kv_transformpnt3d(to_plane, &corners[k], &flat);
    if (vertex) kv_set_poly_2d(flat.x, flat.y, k, vertex);
    if (!vertex || !ll_add_list_item(polygon, LL_TAIL, vertex, LL_POLY_2D)) {
      kv::freeRecord(vertex);
      kv_purge_polygon(polygon);
      return nullptr;
    }
  }
  return polygon;
}

// The corners named by a face record's 1-based indices; none when an index
// names no vertex with a point, as imported data may hold.
std::optional<face_3d_ent> faceOf(const kv::PolylineVertex& record,
                                  const std::vector<kv::PolylineVertex>& vertices) {
  const int corners = record.index[3] != 0 ? 4 : 3;
  pnt_3d points[4];
  for (int k = 0; k < corners; ++k) {
    const std::size_t number = static_cast<std::size_t>(std::abs(record.index[k]));
    if (number < 1 || number > vertices.size() || !vertices[number - 1].location)
      return std::nullopt;
    points[k] = *vertices[number - 1].location;
  }
  if (corners == 3) points[3] = points[2];
  face_3d_ent face{};
  face.corner1 = points[0];
  face.corner2 = points[1];
  face.corner3 = points[2];
  face.corner4 = points[3];
  return face;
}

// Nearest first; of hits at one distance (a shared edge) only the first stays.
std::vector<Hit> nearestFirst(std::vector<Hit> hits) {
  std::ranges::stable_sort(hits, {}, &Hit::squared_distance);
  std::vector<Hit> kept;
  for (const Hit& hit : hits) {
    if (!kept.empty()) {
      const double last = kept.back().squared_distance;
      if (std::fabs(hit.squared_distance - last) <= vorn::kEngineTolerance.allowance(last))
        continue;
    }
    kept.push_back(hit);
  }
  return kept;
}

std::vector<Hit> hitsOf(const line_3d& segment, const polyline_ent& record) {
  // A segment without length keeps a zero direction, which meets no face.
  ple_3d line{};
  kv_lineeqspace(&segment.start, &segment.end, &line);
  std::vector<kv::PolylineVertex> vertices;
  kv::forEachVertex(record, [&](const kv::PolylineVertex& v) { vertices.push_back(v); });
  std::vector<Hit> hits;
  for (const kv::PolylineVertex& v : vertices) {
    if (!v.face) continue;
    const std::optional<face_3d_ent> face = faceOf(v, vertices);
    pnt_3d point;
    if (face && kv_int_line_face(&line, &*face, &point) == 1 && kv_point_on_line(&line, &point)) {
      pnt_3d from_start;
      kv_vector_sub(&point, &segment.start, &from_start);
      hits.push_back({point, kv_vector_sqlen(&from_start)});
    }
  }
  return hits;
}

// A point that cannot be allocated is left out.
void appendHits(const std::vector<Hit>& hits, list_hdr& out) {
  for (const Hit& hit : hits) {
    pnt_3d* point = kv_create_pnt_3d();
    if (!point) continue;
    *point = hit.point;
    if (!ll_add_list_item(&out, LL_TAIL, point, LL_PNT_3D)) kv::freeRecord(point);
  }
}

}  // namespace

extern "C" {

// A face whose first three corners span no plane is never hit.
int32_t kv_int_line_face(const ple_3d* line, const face_3d_ent* face, pnt_3d* point) {
  if (!line || !face || !point) return 0;
  const int n = kv_samepnt3d(&face->corner3, &face->corner4) ? 3 : 4;
  const pnt_3d corners[4] = {face->corner1, face->corner2, face->corner3, face->corner4};
  planeeq plane;
  if (kv_planeeq_3p(&corners[0], &corners[1], &corners[2], &plane) == kNoPlane) return 0;
  double to_plane[16], back[16];
  kv_plane_to_xy(corners, 3, to_plane, back);
  if (!kv_intlineplane_ple(line, &plane, point)) return 0;

  list_hdr* polygon = flatOutline(to_plane, corners, n);
  if (!polygon) return 0;
  pnt_3d flat;
  kv_transformpnt3d(to_plane, point, &flat);
  const pnt_2d inside{flat.x, flat.y};
  const int32_t hit = kv_inonpolygonl(&inside, polygon) ? 1 : 0;
  kv_purge_polygon(polygon);
  return hit;
}

int32_t kv_int_line_polyface(const line_3d* segment, const polyline_ent* record,
                             list_hdr* hits_out) {
  if (!segment || !record || !hits_out) return 0;
  if (!kv_check_polyline_type(record, POLYLINE_POLYFACE)) return 0;
  // The caller's list is touched only once every hit is known.
  return vorn::guarded<int32_t>(0, [&] {
    appendHits(nearestFirst(hitsOf(*segment, *record)), *hits_out);
    return 1;
  });
}

}  // extern "C"
