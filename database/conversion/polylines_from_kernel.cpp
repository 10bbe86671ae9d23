// POLYLINE records and entities from kernel geometry: curves and point lists
// as outlines, solids as polyface meshes, point grids as meshes. The vertices
// take the drawing's current colour, layer and line type.

#include "database/kvconvert.h"
#include "database/kvdata.h"
#include "database/entities/list_walk.h"
#include "database/geometry/polyline_building.h"
#include "kernel/kvanalytic.h"
#include "kernel/support/list_walk.h"

#include <algorithm>

namespace {

bool isPointDatatype(int32_t datatype) {
  return datatype == LL_PNT_2D || datatype == LL_PNT_3D || datatype == LL_POLY_2D ||
         datatype == LL_POLY_3D;
}

// Vertex flags: 32 (a 3D polyline vertex) for points in space.
int32_t vertexFlagsOf(int32_t datatype) {
  return datatype == LL_PNT_3D || datatype == LL_POLY_3D ? 32 : 0;
}

bool hasItems(const list_hdr* list) { return list && list->head; }

bool usable(const data_area* database) { return database && database->header; }

// A vertex for each point among the first limit items of the list; items that
// hold no point add nothing. False when memory runs out.
bool appendPoints(const data_area& database, const list_hdr& points, int32_t limit,
                  int32_t vertex_flags, polyline_ent& polyline) {
  int32_t walked = 0;
  for (const list_item* item = points.head; item && walked < limit;
       item = vorn::nextItem(&points, item), ++walked) {
    vertex_ent vertex{};
    if (!kv::pointOfItem(*item, vertex.pnt)) continue;
    vertex.flags = vertex_flags;
    if (!kv::appendCurrentVertex(database, polyline, vertex)) return false;
  }
  return true;
}

// A new polyline with the flags and the vertices that fill adds; null, with
// nothing kept, when fill fails or memory runs out.
template <class Fill>
polyline_ent* buildPolyline(int32_t flags, Fill fill) {
  polyline_ent* polyline = kv::createPolylineWithList();
  if (!polyline) return nullptr;
  polyline->flags = flags;
  if (fill(*polyline)) return polyline;
  kv_purge_polyline_ent(polyline);
  return nullptr;
}

// A corner of a polyface face record: 1-based, negative before an invisible edge.
int32_t cornerIndex(int32_t vertex, bool invisible) {
  return invisible ? -(vertex + 1) : vertex + 1;
}

// The face's vertices in order with the visibility of the edge that starts at
// each; vertices after the fourth have no edge flags and count as visible.
template <class Visit>
void forEachCorner(const polyface_3d& face, Visit visit) {
  const int32_t count = face.vertex_count;
  for (int32_t k = 0; k < std::min(count, 4); ++k)
    visit(face.vertex_index[k], face.edge_flag[k] == 1);
  if (count <= 4 || !face.extra_indices) return;
  int32_t k = 4;
  const list_hdr& extra = *face.extra_indices;
  for (const list_item* item = extra.head; item && k < count; item = vorn::nextItem(&extra, item)) {
    if (!item->data) continue;
    visit(*static_cast<const int32_t*>(item->data), false);
    ++k;
  }
}

bool appendFaceRecord(const data_area& database, polyline_ent& polyline,
                      const int32_t (&corners)[4]) {
  vertex_ent record{};
  record.flags = 128;
  record.index1 = corners[0];
  record.index2 = corners[1];
  record.index3 = corners[2];
  record.index4 = corners[3];
  return kv::appendCurrentVertex(database, polyline, record);
}

// A face record holds four corners, so a face of more vertices becomes a fan
// of triangles about its first vertex whose edges inside the face are
// invisible.
bool appendFace(const data_area& database, polyline_ent& polyline, const polyface_3d& face) {
  const int32_t count = face.vertex_count;
  if (count <= 0) return true;
  if (count <= 4) {
    int32_t corners[4] = {};
    int32_t k = 0;
    forEachCorner(face, [&](int32_t vertex, bool invisible) {
      corners[k++] = cornerIndex(vertex, invisible);
    });
    return appendFaceRecord(database, polyline, corners);
  }
  bool appended = true;
  int32_t k = 0;
  int32_t apex = 0;
  bool apex_invisible = false;
  int32_t previous = 0;
  bool previous_invisible = false;
  forEachCorner(face, [&](int32_t vertex, bool invisible) {
    if (k == 0) {
      apex = vertex;
      apex_invisible = invisible;
    } else if (k >= 2 && appended) {
      const int32_t triangle[4] = {cornerIndex(apex, k == 2 ? apex_invisible : true),
                                   cornerIndex(previous, previous_invisible),
                                   cornerIndex(vertex, k == count - 1 ? invisible : true), 0};
      appended = appendFaceRecord(database, polyline, triangle);
    }
    previous = vertex;
    previous_invisible = invisible;
    ++k;
  });
  return appended;
}

// A default entity of the drawing carrying the polyline; null, with nothing
// kept, when either is missing.
entity* entityOf(const data_area* database, polyline_ent* polyline) {
  if (!polyline) return nullptr;
  entity* made = kv_create_default_entity(database);
  if (!made) {
    kv_purge_polyline_ent(polyline);
    return nullptr;
  }
  kv_set_entity_geometry(made, ENTITY_POLYLINE, polyline);
  return made;
}

}  // namespace

extern "C" {

// The curve's computed points when it has them, else its control points.
polyline_ent* kv_convert_curve_to_polyline(const data_area* database, const curve* source) {
  if (!usable(database) || !source) return nullptr;
  const list_hdr* points = hasItems(source->curve_pnts) ? source->curve_pnts : source->ctrl_pnts;
  if (!hasItems(points)) return nullptr;
  return buildPolyline(0, [&](polyline_ent& polyline) {
    return appendPoints(*database, *points, points->count, vertexFlagsOf(points->head->datatype),
                        polyline);
  });
}

polyline_ent* kv_convert_polygon_to_polyline(const data_area* database, const list_hdr* points) {
  if (!usable(database) || !hasItems(points)) return nullptr;
  const int32_t datatype = points->head->datatype;
  if (!isPointDatatype(datatype)) return nullptr;
  return buildPolyline(0, [&](polyline_ent& polyline) {
    return appendPoints(*database, *points, points->count, vertexFlagsOf(datatype), polyline);
  });
}

// The solid's vertices first, then one face record for each face, its
// 0-based indices made 1-based.
polyline_ent* kv_convert_solid_to_polyline(const data_area* database, const solid* source) {
  if (!usable(database) || !source || !hasItems(source->face_list) ||
      !hasItems(source->vertex_list))
    return nullptr;
  return buildPolyline(POLYLINE_POLYFACE, [&](polyline_ent& polyline) {
    const list_hdr& vertices = *source->vertex_list;
    if (!appendPoints(*database, vertices, vertices.count, 192, polyline)) return false;
    const list_hdr& faces = *source->face_list;
    for (const list_item* item : vorn::items(&faces))
      if (item->data &&
          !appendFace(*database, polyline, *static_cast<const polyface_3d*>(item->data)))
        return false;
    return true;
  });
}

polyline_ent* kv_convert_surface_to_polyline(const data_area* database, const list_hdr* points,
                                             int32_t m, int32_t n) {
  if (!usable(database) || !hasItems(points)) return nullptr;
  const int32_t datatype = points->head->datatype;
  if (datatype != LL_POLY_3D && datatype != LL_PNT_3D) return nullptr;
  return buildPolyline(POLYLINE_MESH, [&](polyline_ent& polyline) {
    polyline.m_count = m;
    polyline.n_count = n;
    return appendPoints(*database, *points, points->count, 64, polyline);
  });
}

entity* kv_convert_solid_to_entity(const data_area* database, const solid* source) {
  return entityOf(database, kv_convert_solid_to_polyline(database, source));
}

entity* kv_convert_surface_to_entity(const data_area* database, const list_hdr* points, int32_t m,
                                     int32_t n) {
  return entityOf(database, kv_convert_surface_to_polyline(database, points, m, n));
}

// A closed ring that repeats its first point at its end leaves the repetition
// out; the closed flag joins the ends.
entity* kv_convert_poly_to_entity(const data_area* database, int32_t flags,
                                  const list_hdr* points) {
  if (!usable(database) || !hasItems(points)) return nullptr;
  const int32_t datatype = points->head->datatype;
  if (!isPointDatatype(datatype)) return nullptr;
  int32_t count = points->count;
  pnt_3d first;
  pnt_3d last;
  if ((flags & POLYLINE_CLOSED) && kv::pointOfItem(*points->head, first) &&
      kv::pointOfItem(*points->tail, last) && kv_samepnt3d(&first, &last))
    --count;
  return entityOf(database, buildPolyline(flags, [&](polyline_ent& polyline) {
                    return appendPoints(*database, *points, count, vertexFlagsOf(datatype),
                                        polyline);
                  }));
}

}  // extern "C"
