// The kernel geometry of polylines: planar outlines with their arcs expanded
// into points, 3D point lists, meshes and polyface meshes as surfaces, and the
// length of an outline.

#include "database/conversion/polyline_conversion.h"
#include "database/conversion/point_list_builder.h"
#include "database/conversion/polyline_vertices.h"
#include "database/conversion/world_mapping.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvcircle.h"
#include "kernel/kvsolid.h"
#include "kernel/support/angles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

constexpr int32_t kMeshSurface = 311;

// One segment for every whole 7.5 degrees of the arc's included angle.
int32_t arcSegments(double bulge) {
  return static_cast<int32_t>(std::atan(std::fabs(bulge)) * 4 * vorn::kDegreesPerRadian *
                              0.13333333333333333);
}

// The outline of a planar polyline in world x and y.
class PlanarOutline {
 public:
  explicit PlanarOutline(const pnt_3d& extrusion) : to_world_(extrusion) {}

  void addPoint(const pnt_3d& p) { points_.add2d(to_world_(p), 0); }

  // The segment that begins at the vertex: its point, or the points of its
  // arc from the vertex up to the next one.
  void addSegment(const kv::PolylineVertex& from, const pnt_3d& to) {
    if (std::fabs(from.bulge) > KV_TOLERANCE)
      addArc(*from.location, to, from.bulge);
    else
      addPoint(*from.location);
  }

  list_hdr* release() { return points_.release(); }

 private:
  // The arc's points lie at the height of its first vertex. Two vertices at
  // one place have no arc between them.
  void addArc(const pnt_3d& from, const pnt_3d& to, double bulge) {
    const pnt_2d start{from.x, from.y};
    const pnt_2d end{to.x, to.y};
    arc_2d arc;
    const int32_t stored = kv_arc_seb(&start, &end, bulge, &arc);
    if (stored == 0) return addPoint(from);
    list_hdr* arc_points = ll_create_list();
    int32_t count = 0;
    kv_arcpnts(&arc, arcSegments(bulge), arc_points, &count);
    if (count == 0) {
      points_.spoil();
    } else {
      // An arc stored from the second vertex to the first is read backwards.
      const bool forwards = stored == 1;
      const list_item* last = forwards ? arc_points->tail : arc_points->head;
      for (const list_item* item = forwards ? arc_points->head : arc_points->tail;;
           item = forwards ? item->next : item->prev) {
        const auto& p = *static_cast<const poly_2d*>(item->data);
        addPoint({p.x, p.y, from.z});
        if (item == last) break;
      }
    }
    kv_purge_polygon(arc_points);
  }

  kv::WorldMapping to_world_;
  kv::PointListBuilder points_;
};

list_hdr* planarOutline(const polyline_ent& polyline, const pnt_3d& extrusion) {
  PlanarOutline outline(extrusion);
  std::optional<kv::PolylineVertex> first;
  std::optional<kv::PolylineVertex> previous;
  kv::forEachVertex(polyline, [&](const kv::PolylineVertex& vertex) {
    if (!vertex.location) return;
    if (previous)
      outline.addSegment(*previous, *vertex.location);
    else
      first = vertex;
    previous = vertex;
  });
  if (!previous) return nullptr;
  if (polyline.flags & POLYLINE_CLOSED) {
    outline.addSegment(*previous, *first->location);
    outline.addPoint(*first->location);
  } else {
    // An open outline ends at its last vertex, whatever bulge that carries.
    outline.addPoint(*previous->location);
  }
  return outline.release();
}

list_hdr* spaceOutline(const polyline_ent& polyline) {
  kv::PointListBuilder points;
  const pnt_3d* first = nullptr;
  kv::forEachVertex(polyline, [&](const kv::PolylineVertex& vertex) {
    if (!vertex.location) return;
    if (!first) first = vertex.location;
    points.add3d(*vertex.location, 0);
  });
  if (!first) return nullptr;
  if (polyline.flags & POLYLINE_CLOSED) points.add3d(*first, 0);
  return points.release();
}

// Owns a new list of faces until the list is handed out; a face that cannot be
// made spoils the whole list.
class FaceListBuilder {
 public:
  FaceListBuilder() : list_(ll_create_list()), failed_(!list_) {}
  ~FaceListBuilder() {
    if (!list_) return;
    while (list_->head) kv_purge_polyface_3d(static_cast<polyface_3d*>(ll_pop_list(list_)));
    ll_purge_list(list_);
  }
  FaceListBuilder(const FaceListBuilder&) = delete;
  FaceListBuilder& operator=(const FaceListBuilder&) = delete;

  // A face record's indices up to the first unused one become 0-based
  // indices, a negative one marking the edge that starts there invisible.
  void add(const int32_t (&index)[4]) {
    int32_t indices[4] = {};
    int32_t invisible[4] = {};
    int32_t count = 0;
    for (; count < 4 && index[count] != 0; ++count) {
      const int64_t stored = index[count];
      indices[count] = static_cast<int32_t>(std::llabs(stored) - 1);
      invisible[count] = stored < 0 ? 1 : 0;
    }
    if (count == 0 || failed_) return;
    polyface_3d* face = kv_create_polyface_3d();
    if (face) kv_set_polyface_3d(list_->count, count, indices, invisible, nullptr, face);
    if (face && ll_add_list_item(list_, LL_TAIL, face, LL_POLYFACE_3D)) return;
    kv_purge_polyface_3d(face);
    failed_ = true;
  }

  list_hdr* release() { return failed_ ? nullptr : std::exchange(list_, nullptr); }

 private:
  list_hdr* list_;
  bool failed_;
};

// An empty surface of the mesh kind with the polyline's counts.
surface* newMesh(const polyline_ent& polyline) {
  surface* mesh = kv_create_surface();
  if (!mesh) return nullptr;
  mesh->surf_type = kMeshSurface;
  mesh->count_v = polyline.m_count;
  mesh->count_u = polyline.n_count;
  return mesh;
}

// The mesh when its lists could be made; otherwise nothing is kept.
surface* completed(surface* mesh, bool complete) {
  if (complete) return mesh;
  kv_purge_surface(mesh);
  return nullptr;
}

// M rows of N vertices. A mesh with fewer vertices gives those it has, one
// with more the first M times N.
surface* meshSurface(const polyline_ent& polyline) {
  const int64_t wanted = std::max<int64_t>(0, int64_t{polyline.m_count} * polyline.n_count);
  kv::PointListBuilder points;
  int64_t taken = 0;
  bool any = false;
  kv::forEachVertex(polyline, [&](const kv::PolylineVertex& vertex) {
    if (!vertex.location) return;
    any = true;
    if (taken == wanted) return;
    points.add3d(*vertex.location, 0);
    ++taken;
  });
  surface* mesh = any ? newMesh(polyline) : nullptr;
  if (!mesh) return nullptr;
  mesh->vertices = points.release();
  return completed(mesh, mesh->vertices != nullptr);
}

// The vertices are numbered in list order, so that the faces index them as
// the kernel's surfaces do.
surface* polyfaceSurface(const polyline_ent& polyline) {
  kv::PointListBuilder points;
  FaceListBuilder faces;
  int32_t numbered = 0;
  bool any = false;
  kv::forEachVertex(polyline, [&](const kv::PolylineVertex& vertex) {
    any = true;
    if (vertex.face)
      faces.add(vertex.index);
    else if (vertex.location)
      points.add3d(*vertex.location, numbered++);
  });
  surface* mesh = any ? newMesh(polyline) : nullptr;
  if (!mesh) return nullptr;
  mesh->vertices = points.release();
  mesh->faces = faces.release();
  return completed(mesh, mesh->vertices && mesh->faces);
}

}  // namespace

namespace kv {

void* convertPolyline(polyline_ent& polyline, const pnt_3d& extrusion) {
  void* result;
  if (polyline.flags & POLYLINE_MESH)
    result = meshSurface(polyline);
  else if (polyline.flags & POLYLINE_3D)
    result = spaceOutline(polyline);
  else if (polyline.flags & POLYLINE_POLYFACE)
    result = polyfaceSurface(polyline);
  else
    result = planarOutline(polyline, extrusion);
  if (polyline.vertices) polyline.vertices->current = polyline.vertices->head;
  return result;
}

}  // namespace kv

extern "C" {

// Meshes have no outline to measure.
double kv_get_polyline_length(const entity* record) {
  if (!record || record->entity_type != ENTITY_POLYLINE || !record->geometry) return 0.0;
  auto& polyline = *static_cast<polyline_ent*>(record->geometry);
  if ((polyline.flags & POLYLINE_MESH) ||
      ((polyline.flags & POLYLINE_POLYFACE) && !(polyline.flags & POLYLINE_3D)))
    return 0.0;
  auto* points = static_cast<list_hdr*>(kv::convertPolyline(polyline, record->coordsys));
  if (!points) return 0.0;
  double length = 0.0;
  for (const list_item* item = points->head; item != points->tail; item = item->next) {
    const list_item* next = item->next;
    if (item->datatype == LL_POLY_2D) {
      const auto& a = *static_cast<const poly_2d*>(item->data);
      const auto& b = *static_cast<const poly_2d*>(next->data);
      const pnt_2d from{a.x, a.y};
      const pnt_2d to{b.x, b.y};
      length += kv_distance(&from, &to);
    } else {
      const auto& a = *static_cast<const poly_3d*>(item->data);
      const auto& b = *static_cast<const poly_3d*>(next->data);
      const pnt_3d from{a.x, a.y, a.z};
      const pnt_3d to{b.x, b.y, b.z};
      length += kv_distance_3d(&from, &to);
    }
  }
  kv_purge_polygon(points);
  return length;
}

}  // extern "C"
