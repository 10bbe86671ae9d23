// Polygon meshes and polyface meshes, drawn edge by edge. Counts and indexes
// that name points the mesh does not have leave those edges out; the rest is
// drawn.

#include "display/polylines/polyline_parts.h"

#include "display/render/segments.h"
#include "display/render/viewport_walk.h"

#include "database/kvdata.h"
#include "kernel/kvanalytic.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace kvview {

namespace {

std::vector<pnt_3d> meshPoints(const polyline_ent& polyline) {
  std::vector<pnt_3d> points;
  for (const entity* item : vertexEntities(polyline)) {
    pnt_3d p;
    if (kv_get_vertex_pnt(item, &p)) points.push_back(p);
  }
  return points;
}

// Draws the edges of every viewport, each edge a pair of point indexes.
template <typename Edges>
void drawEdges(scrn_glb* context, const std::vector<pnt_3d>& points, Edges&& edges) {
  context->recording = 1;
  context->first_vport = 1;
  walkViewports(context, WalkEnd::atOnlyViewport, [&](int32_t, vport_tbl& viewport) {
    edges([&](std::size_t a, std::size_t b) {
      drawSegment(context, viewport, {points[a], points[b]}, 1);
    });
  });
  context->recording = 0;
}

struct Face {
  std::array<int32_t, 4> index;
  std::size_t corners;
};

// A face record's four indexes, as a VERTEX or a polyface record holds them.
std::optional<std::array<int32_t, 4>> faceIndexes(const entity& item) {
  if (!item.geometry) return std::nullopt;
  if (item.entity_type == kPolyfaceFace) {
    const auto& face = *static_cast<const polyface_geom*>(item.geometry);
    return std::array{face.index1, face.index2, face.index3, face.index4};
  }
  if (item.entity_type != ENTITY_VERTEX) return std::nullopt;
  const auto& v = *static_cast<const vertex_ent*>(item.geometry);
  if (!(v.flags & kFaceRecord) || (v.flags & kMeshVertex)) return std::nullopt;
  return std::array{v.index1, v.index2, v.index3, v.index4};
}

// Three corners when the fourth index is 0 or repeats the third; nothing when
// a corner names no collected point.
std::optional<Face> faceOf(const std::array<int32_t, 4>& stored, std::size_t point_count) {
  Face face{stored, 4};
  const auto corner = [&](std::size_t k) { return std::llabs(stored[k]); };
  if (corner(3) == 0 || corner(3) == corner(2)) face.corners = 3;
  for (std::size_t k = 0; k < face.corners; ++k)
    if (corner(k) == 0 || static_cast<std::size_t>(corner(k)) > point_count) return std::nullopt;
  return face;
}

std::size_t pointOf(const Face& face, std::size_t k) {
  return static_cast<std::size_t>(std::llabs(face.index[k])) - 1;
}

// While the entity walk is suppressed, faces are collected for shading
// instead of drawn, in world coordinates.
void collectFace(scrn_glb* context, const entity& record, const Face& face,
                 const std::vector<pnt_3d>& points) {
  std::array<pnt_3d, 4> corners{};
  // A face of three corners repeats its third.
  for (std::size_t k = 0; k < 4; ++k)
    corners[k] = points[pointOf(face, std::min(k, face.corners - 1))];
  if (context->blk_active == 1)
    for (pnt_3d& corner : corners) {
      pnt_3d mapped;
      kv_transformpnt3d(context->blk_matrix, &corner, &mapped);
      corner = mapped;
    }
  if (context->mirrored_insert == 1) std::ranges::reverse(corners);
  entity* made = kv_construct_3dface(context->drawing, &corners[0], &corners[1], &corners[2],
                                     &corners[3], nullptr);
  if (!made) return;
  made->color = context->color;
  made->reserved = record.reserved;
  if (!ll_add_list_item(context->face_list, LL_TAIL, made, ENTITY_3DFACE)) kv_purge_entity(made);
}

}  // namespace

// M rows of N points in row order: the lines along the columns, then along
// the rows, each closed when the mesh is closed that way.
void drawPolygonMesh(scrn_glb* context, const polyline_ent& polyline) {
  const std::vector<pnt_3d> points = meshPoints(polyline);
  const int64_t m = polyline.m_count, n = polyline.n_count;
  const auto count = static_cast<int64_t>(points.size());
  if (m <= 0 || n <= 0 || count == 0) return;
  // Only rows and columns with points can have lines.
  const int64_t rows = std::min(m, (count + n - 1) / n), columns = std::min(n, count);
  const bool closed_m = polyline.flags & POLYLINE_CLOSED, closed_n = polyline.flags & kClosedInN;
  const auto at = [n](int64_t i, int64_t j) { return i * n + j; };
  drawEdges(context, points, [&](auto&& edge) {
    const auto line = [&](int64_t a, int64_t b) {
      if (a < count && b < count) edge(static_cast<std::size_t>(a), static_cast<std::size_t>(b));
    };
    for (int64_t j = 0; j < columns; ++j) {
      for (int64_t i = 1; i < rows; ++i) line(at(i - 1, j), at(i, j));
      if (closed_m && m - 1 < rows) line(at(m - 1, j), at(0, j));
    }
    for (int64_t i = 0; i < rows; ++i) {
      for (int64_t j = 1; j < columns; ++j) line(at(i, j - 1), at(i, j));
      if (closed_n && n - 1 < columns) line(at(i, n - 1), at(i, 0));
    }
  });
}

// Face records index the points from 1; an edge whose starting index is
// stored negative (or 0) is invisible.
void drawPolyfaceMesh(scrn_glb* context, const entity& record, const polyline_ent& polyline) {
  std::vector<pnt_3d> points;
  std::vector<std::array<int32_t, 4>> stored;
  for (const entity* item : vertexEntities(polyline)) {
    if (const auto indexes = faceIndexes(*item)) {
      stored.push_back(*indexes);
      continue;
    }
    pnt_3d p;
    if (kv_get_vertex_pnt(item, &p)) points.push_back(p);
  }
  std::vector<Face> faces;
  for (const auto& indexes : stored)
    if (const auto face = faceOf(indexes, points.size())) faces.push_back(*face);

  if (context->walk_suppressed == 1 && context->face_list) {
    for (const Face& face : faces) collectFace(context, record, face, points);
    return;
  }
  drawEdges(context, points, [&](auto&& edge) {
    for (const Face& face : faces)
      for (std::size_t k = 0; k < face.corners; ++k)
        if (face.index[k] > 0) edge(pointOf(face, k), pointOf(face, (k + 1) % face.corners));
  });
}

}  // namespace kvview
