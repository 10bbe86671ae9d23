// Building polylines: whole polylines and vertices from points, point
// polylines, and vertices appended one point at a time.

#include "database/geometry/entity_construction.h"
#include "database/kvdata.h"
#include "database/geometry/polyline_building.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvrecord.h"

#include <algorithm>
#include <cstring>

namespace {

// A polyline through the points is closed when it ends where it begins.
int32_t closedFlags(int32_t flags, const pnt_3d* points, int32_t count) {
  // The count is tested first, so neither a null array nor index -1 is ever read. A single point
  // is compared with itself and so counts as closed. The bit is only added: a caller who passes it
  // keeps it even when the ends differ.
  if (count >= 1 && kv_samepnt3d(&points[0], &points[count - 1])) flags |= POLYLINE_CLOSED;
  return flags;
}

// The fields every constructed polyline takes from the drawing.
void setDrawingDefaults(const header& drawing, int32_t flags, polyline_ent& polyline) {
  // Set even when there are no points, so an empty polyline also announces vertices.
  polyline.vertices_follow = 1;
  polyline.elevation = {0.0, 0.0, drawing.elevation};
  polyline.flags = flags;
  polyline.start_width = drawing.plinewid;
  polyline.end_width = drawing.plinewid;
}

}  // namespace

namespace kv {

polyline_ent* createPolylineWithList() {
  polyline_ent* polyline = kv_create_polyline_ent();
  if (!polyline) return nullptr;
  polyline->vertices = ll_create_list();
  if (!polyline->vertices) {
    // The record is not yet known to anyone else, so it has to be released here when its list
    // cannot be made.
    kv_purge_polyline_ent(polyline);
    return nullptr;
  }
  return polyline;
}

// The datatype decides how the untyped data pointer is cast, so an item must be tagged with the
// type it really holds. On false the output point is left unwritten.
bool pointOfItem(const list_item& item, pnt_3d& point) {
  if (!item.data) return false;
  switch (item.datatype) {
    case LL_PNT_2D: {
      const auto& p = *static_cast<const pnt_2d*>(item.data);
      point = {p.x, p.y, 0.0};
      return true;
    }
    case LL_POLY_2D: {
      const auto& p = *static_cast<const poly_2d*>(item.data);
      point = {p.x, p.y, 0.0};
      return true;
    }
    case LL_PNT_3D: point = *static_cast<const pnt_3d*>(item.data); return true;
    case LL_POLY_3D: {
      const auto& p = *static_cast<const poly_3d*>(item.data);
      point = {p.x, p.y, p.z};
      return true;
    }
    default: return false;
  }
}

bool appendCurrentVertex(const data_area& database, polyline_ent& polyline,
                         const vertex_ent& geometry) {
  // Checked before anything is allocated, so this exit has nothing to release.
  if (!polyline.vertices) return false;
  entity* vertex = kv_create_entity();
  if (!vertex) return false;
  vertex->color = kv_get_sys_color(&database);
  kv_get_sys_layer(&database, vertex->layer);
  kv_get_sys_ltype(&database, vertex->line_style);
  vertex_ent* record = kv_create_vertex_ent();
  if (!record) {
    kv_purge_entity(vertex);
    return false;
  }
  *record = geometry;
  // From here on the record travels with the vertex, which is why the failure branch below purges
  // only the entity.
  kv_set_entity_geometry(vertex, ENTITY_VERTEX, record);
  if (!ll_add_list_item(polyline.vertices, LL_TAIL, vertex, ENTITY_VERTEX)) {
    kv_purge_entity(vertex);
    return false;
  }
  // Set only after the list has accepted the vertex; set earlier, a failed append would leave the
  // polyline changed.
  polyline.vertices_follow = 1;
  return true;
}

}  // namespace kv

extern "C" {

// The point is dereferenced while the record is filled, so it must not be null. Colour, layer and
// the like come from the default entity, unlike in appendCurrentVertex, which sets them itself.
entity* kv_construct_vertex(const data_area* database, const pnt_3d* pnt, double start_width,
                            double end_width, double bulge, int32_t flags, double tangent,
                            int32_t index1, int32_t index2, int32_t index3, int32_t index4) {
  return kv::constructEntity(database, ENTITY_VERTEX, kv_create_vertex_ent,
                             [&](vertex_ent& vertex) {
                               kv_set_vertex_ent(pnt, start_width, end_width, bulge, flags, tangent,
                                                 index1, index2, index3, index4, &vertex);
                             });
}

// Every vertex gets the drawing's polyline width; a vertex that cannot be made
// is left out.
entity* kv_construct_polyline(const data_area* database, int32_t flags, const pnt_3d* points,
                              int32_t count) {
  // The header is read before constructEntity gets a chance to reject the database, so both
  // pointers are tested here.
  if (!database || !database->header) return nullptr;
  const header& drawing = *database->header;
  const double width = drawing.plinewid;
  // A null array or a negative count such as -3 becomes 0 points, which yields a polyline with an
  // empty list rather than a failure.
  count = points ? std::max(count, 0) : 0;
  return kv::constructEntity(
      database, ENTITY_POLYLINE, kv::createPolylineWithList, [&](polyline_ent& polyline) {
        for (int32_t i = 0; i < count; ++i) {
          // Each vertex is a full entity made through constructEntity in turn, nested inside the
          // filling of the polyline.
          entity* vertex =
              kv_construct_vertex(database, &points[i], width, width, 0.0, 0, 0.0, 0, 0, 0, 0);
          // A vertex the list refuses has no owner and is purged at once; the loop then goes on
          // with the next point.
          if (vertex && !ll_add_list_item(polyline.vertices, LL_TAIL, vertex, ENTITY_VERTEX))
            kv_purge_entity(vertex);
        }
        // Closure is judged from the caller's points, not from the list, so a vertex left out does
        // not alter it.
        setDrawingDefaults(drawing, closedFlags(flags, points, count), polyline);
        // These pen settings are not part of setDrawingDefaults because kv_construct_pvertex does
        // not take them from the drawing.
        polyline.penshape = drawing.penshape;
        polyline.joinstyle = drawing.joinstyle;
        polyline.pencap = drawing.pencap;
        polyline.linecap = drawing.linecap;
        polyline.miterlimit = drawing.miterlimit;
      });
}

// The caller's flags go to the point-vertex array; the polyline's own flags
// say that its list holds one.
entity* kv_construct_pvertex(const data_area* database, int32_t flags, const pnt_3d* points,
                             int32_t count) {
  if (!database || !database->header) return nullptr;
  const header& drawing = *database->header;
  count = points ? std::max(count, 0) : 0;
  // Makes the record, its list and the array as one step, so that constructEntity sees either a
  // complete record or null and needs no knowledge of the array.
  auto createWithArray = [count]() -> polyline_ent* {
    polyline_ent* polyline = kv::createPolylineWithList();
    pvertex_ent* array = polyline ? kv_create_pvertex_ent(count) : nullptr;
    if (array && ll_add_list_item(polyline->vertices, LL_TAIL, array, DATATYPE_PVERTEX))
      return polyline;
    // The array is purged separately because it never got into the list. Either pointer can be
    // null here, depending on which step failed.
    kv_purge_pvertex_ent(array);
    kv_purge_polyline_ent(polyline);
    return nullptr;
  };
  return kv::constructEntity(
      database, ENTITY_POLYLINE, createWithArray, [&](polyline_ent& polyline) {
        // The array is the only item in the new list, so the head is sure to be it. It was created
        // for the same count that is copied now.
        kv_set_pvertex_ent(flags, points, count,
                           static_cast<pvertex_ent*>(polyline.vertices->head->data));
        setDrawingDefaults(drawing, closedFlags(flags | POLYLINE_POINT_ARRAY, points, count),
                           polyline);
      });
}

// Adds one point per call, the list's current item, and does not move that position; the caller
// steps through the list. The result is 1 when a vertex was appended and 0 otherwise.
int32_t kv_add_pnts_polyline(const data_area* database, list_hdr* points, polyline_ent* record,
                             int32_t vertex_flags) {
  if (!database || !database->header || !record || !points || !points->current) return 0;
  // Widths, bulge, tangent and indices stay zero, so these vertices do not take the drawing's
  // polyline width.
  vertex_ent vertex{};
  if (!kv::pointOfItem(*points->current, vertex.pnt)) return 0;
  vertex.flags = vertex_flags;
  return kv::appendCurrentVertex(*database, *record, vertex) ? 1 : 0;
}

void kv_set_pvertex_ent(int32_t flags, const pnt_3d* points, int32_t n, pvertex_ent* record) {
  if (!record) return;
  n = std::max(n, 0);
  // The test keeps memcpy from being called with a null source when there are no points. The array
  // must have been created with room for n points, as no capacity is checked.
  if (n > 0) std::memcpy(record->points, points, sizeof(pnt_3d) * static_cast<std::size_t>(n));
  record->count = n;
  record->flags = flags;
}

// Hands out only the first point; the others are reached through the record. A null record gives 0
// and leaves both outputs unwritten, the same result as an empty array.
int32_t kv_get_pvertex_ent(int32_t* flags, pnt_3d* first, const pvertex_ent* record) {
  if (!record) return 0;
  *flags = record->flags;
  *first = record->points[0];
  return record->count;
}

}  // extern "C"
