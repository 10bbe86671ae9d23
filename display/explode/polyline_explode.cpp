// Polylines as their sides: lines and arcs of a 2D polyline, lines of a 3D
// polyline, 3D faces of the cells of a polygon mesh and of the face records
// of a polyface mesh.

#include "display/kvexplode.h"

#include "display/explode/pieces.h"
#include "display/polylines/polyline_parts.h"

#include "database/kventtypes.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using namespace kvview;

constexpr int32_t kClosed = 1;
constexpr int32_t k3dPolyline = 8;
constexpr int32_t kPolygonMesh = 16;
constexpr int32_t kPolyfaceMesh = 64;

// The vertices of the path: the polyface face records and other kinds left
// out.
std::vector<PolylineVertex> pathVertices(const polyline_ent& polyline) {
  std::vector<PolylineVertex> vertices;
  for (const entity* item : vertexEntities(polyline))
    if (const std::optional<PolylineVertex> vertex = readVertex(*item)) vertices.push_back(*vertex);
  return vertices;
}

// The number of sides: a last vertex on the first closes the path by itself.
size_t sideCount(const std::vector<PolylineVertex>& vertices, int32_t flags) {
  const size_t n = vertices.size();
  if (n < 2) return 0;
  if (kv_samepnt3d(&vertices.front().point, &vertices.back().point)) return n - 1;
  return (flags & kClosed) ? n : n - 1;
}

void explodePath(Pieces& pieces, const polyline_ent& polyline, bool with_arcs) {
  const std::vector<PolylineVertex> vertices = pathVertices(polyline);
  const size_t sides = sideCount(vertices, polyline.flags);
  for (size_t k = 0; k < sides; ++k) {
    const PolylineVertex& from = vertices[k];
    const pnt_3d& to = vertices[(k + 1) % vertices.size()].point;
    if (!with_arcs || std::fabs(from.bulge) <= KV_TOLERANCE) {
      pieces.addLine(pieces.placed(from.point), pieces.placed(to));
      continue;
    }
    const pnt_2d p1{from.point.x, from.point.y}, p2{to.x, to.y};
    arc_2d arc{};
    kv_arc_seb(&p1, &p2, from.bulge, &arc);
    const pnt_3d centre = pieces.placed({arc.cx, arc.cy, from.point.z});
    pieces.addArc(centre, arc.radius, arc.start_angle, arc.end_angle);
  }
}

void explodePolygonMesh(Pieces& pieces, const polyline_ent& polyline) {
  const std::vector<PolylineVertex> vertices = pathVertices(polyline);
  const int64_t m = polyline.m_count, n = polyline.n_count;
  if (m < 2 || n < 2 || static_cast<int64_t>(vertices.size()) < m * n) return;
  auto at = [&](int64_t i, int64_t j) { return pieces.placed(vertices[i * n + j].point); };
  for (int64_t i = 0; i + 1 < m; ++i)
    for (int64_t j = 0; j + 1 < n; ++j)
      pieces.addFace(at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
}

// Face records name vertices from 1, negative before an invisible edge; a
// fourth number 0 makes a triangle. A face naming no vertex among its first
// three is dropped.
void explodePolyfaceMesh(Pieces& pieces, const polyline_ent& polyline) {
  std::vector<pnt_3d> points;
  std::vector<const vertex_ent*> faces;
  for (const entity* item : vertexEntities(polyline)) {
    const auto* vertex = static_cast<const vertex_ent*>(item->geometry);
    if (item->entity_type != ENTITY_VERTEX || !vertex) continue;
    if ((vertex->flags & kFaceRecord) && !(vertex->flags & kMeshVertex))
      faces.push_back(vertex);
    else
      points.push_back(vertex->pnt);
  }
  const auto corner = [&](int32_t number) -> std::optional<pnt_3d> {
    const int64_t index = std::llabs(static_cast<int64_t>(number));
    if (index < 1 || index > static_cast<int64_t>(points.size())) return std::nullopt;
    return pieces.placed(points[index - 1]);
  };
  for (const vertex_ent* face : faces) {
    const auto a = corner(face->index1), b = corner(face->index2), c = corner(face->index3);
    if (!a || !b || !c) continue;
    const auto d = corner(face->index4);
    pieces.addFace(*a, *b, *c, d ? *d : *c);
  }
}

}  // namespace

extern "C" {

list_hdr* kv_explode_polyline_entity(scrn_glb* context, entity* record) {
  if (!context || !record || record->entity_type != ENTITY_POLYLINE || !record->geometry)
    return nullptr;
  const auto& polyline = *static_cast<const polyline_ent*>(record->geometry);
  Pieces pieces(*context, *record);
  if (!pieces.made()) return nullptr;
  if (polyline.flags & kPolygonMesh) {
    explodePolygonMesh(pieces, polyline);
    return pieces.release(false);
  }
  if (polyline.flags & k3dPolyline) {
    explodePath(pieces, polyline, false);
    return pieces.release(true);
  }
  if (polyline.flags & kPolyfaceMesh) {
    explodePolyfaceMesh(pieces, polyline);
    return pieces.release(false);
  }
  explodePath(pieces, polyline, true);
  return pieces.release(true);
}

}  // extern "C"
