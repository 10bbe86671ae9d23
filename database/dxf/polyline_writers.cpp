// POLYLINE and VERTEX written, whatever form the engine keeps the vertices
// in, and plain polylines from points.

#include "database/dxf/entity_fields.h"
#include "database/dxf/vertex_forms.h"
#include "kernel/kvmath.h"
#include "kernel/support/list_walk.h"

namespace {

using kv::dxf::k3dPolyline;
using kv::dxf::notZero;
using kv::dxf::Writer;

// Bits that mark the engine's own vertex forms; a file knows nothing of them.
constexpr int32_t kEngineOnlyBits = 256 | 512;

// The common groups of the vertex entity, or of the polyline for the points
// of a point-vertex array; compact forms are written without a handle, which
// they share with their polyline.
void putVertex(FILE* file, const entity& common, bool keep_handle, const vertex_ent& vertex) {
  // Works on a copy because the type and perhaps the handle are changed, and common may be the
  // polyline's own record, which must keep both.
  entity groups = common;
  groups.entity_type = ENTITY_VERTEX;
  if (!keep_handle) groups.handle = 0;
  Writer out(file);
  out.start("VERTEX");
  kv_dxfo_put_bentity(file, &groups);
  kv::dxf::putVertexFields(out, vertex, 0);
}

// Group 66 with 1 announces vertices, so whoever calls this must go on with the VERTEX entities
// and close them with SEQEND.
void putPlainHeader(FILE* file, const char* layer, int32_t flags) {
  Writer out(file);
  out.start("POLYLINE");
  out.text(8, layer);
  out.integer(70, flags, 3);
  out.integer(66, 1, 3);
  out.integer(40, 0, 3);
  out.integer(41, 0, 3);
}

// With dimensions 0 the vertex has a name and a layer but no coordinates; with 2 it has no group
// 30.
void putPlainVertex(FILE* file, const char* layer, const pnt_3d& point, int dimensions) {
  Writer out(file);
  out.start("VERTEX");
  out.text(8, layer);
  if (dimensions == 0) return;
  out.real(10, point.x);
  out.real(20, point.y);
  if (dimensions == 3) out.real(30, point.z);
}

template <class Point>
int32_t putPlain(FILE* file, const char* layer, const Point* points, int32_t n, int dimensions) {
  // Both tests come before any output, so a refused call leaves the file as it was: 1 for no file,
  // 2 for no points.
  if (!file) return 1;
  if (n <= 0 || !points) return 2;
  const char* name = layer ? layer : "";
  putPlainHeader(file, name, dimensions == 3 ? k3dPolyline : 1);
  for (int32_t i = 0; i < n; ++i) {
    pnt_3d point{points[i].x, points[i].y, 0.0};
    // Decided at compile time, so that one template serves both point types: pnt_2d has no z to
    // read and keeps the 0.0 set above.
    if constexpr (requires { points[i].z; }) point.z = points[i].z;
    putPlainVertex(file, name, point, dimensions);
  }
  Writer(file).text(0, "SEQEND");
  return 0;
}

}  // namespace

void kv::dxf::putVertexFields(Writer& out, const vertex_ent& vertex, int32_t unwritten_flags) {
  out.point(10, vertex.pnt);
  if (vertex.flags != 0) out.integer(70, vertex.flags & ~unwritten_flags, 3);
  // Both widths are written even when zero. On reading, a vertex without them would inherit those
  // of the vertices before it.
  out.real(40, vertex.start_width);
  out.real(41, vertex.end_width);
  if (notZero(vertex.bulge)) out.real(42, vertex.bulge);
  if (notZero(vertex.tangent)) out.real(50, vertex.tangent);
  const int32_t indices[] = {vertex.index1, vertex.index2, vertex.index3, vertex.index4};
  // The group code follows the position, not the number of indices written: with index1 5, index2
  // 0 and index3 7, groups 71 and 73 come out and 72 is left out.
  for (int i = 0; i < 4; ++i)
    if (indices[i] != 0) out.integer(71 + i, indices[i], 3);
}

extern "C" {

int32_t kv_dxfo_put_vertex_entity(FILE* file, const entity* record) {
  const auto* vertex = kv::dxf::typeRecord<vertex_ent>(file, record, ENTITY_VERTEX);
  if (!vertex) return 1;
  // The vertex is an entity in its own right here, so its handle is kept.
  putVertex(file, *record, true, *vertex);
  return 0;
}

int32_t kv_dxfo_put_polyline_entity(FILE* file, const entity* record) {
  const auto* polyline = kv::dxf::typeRecord<polyline_ent>(file, record, ENTITY_POLYLINE);
  if (!polyline) return 1;
  Writer out(file);
  out.start("POLYLINE");
  kv_dxfo_put_bentity(file, record);
  out.integer(66, kv::dxf::verticesFollow(*polyline), 2);
  if (polyline->elevation.z > KV_TOLERANCE) out.point(10, pnt_3d{0.0, 0.0, polyline->elevation.z});
  // Flags of 257 are written as 1, while 256 alone leaves 0 and so no group 70.
  if (const int32_t flags = polyline->flags & ~kEngineOnlyBits; flags != 0)
    out.integer(70, flags, 3);
  out.real(40, polyline->start_width);
  out.real(41, polyline->end_width);
  const int32_t mesh[] = {polyline->m_count, polyline->n_count, polyline->m_density,
                          polyline->n_density, polyline->surface_type};
  // Groups 71 to 75 in the order readPolylineGroup takes them; a zero is left out without moving
  // the others.
  for (int i = 0; i < 5; ++i)
    if (mesh[i] != 0) out.integer(71 + i, mesh[i], 3);
  // Without a vertex list the entity ends here and gets no SEQEND. A list that exists but is empty
  // still gets one.
  if (!polyline->vertices) return 0;
  // The callback receives each vertex as a vertex_ent whatever its stored form, and is_entity
  // decides whether putVertex keeps the handle.
  kv::dxf::forEachVertex(*record, *polyline,
                         [file](const entity& groups, const vertex_ent& vertex, bool is_entity) {
                           putVertex(file, groups, is_entity, vertex);
                         });
  out.text(0, "SEQEND");
  return 0;
}

int32_t kv_dxfo_put_poly2d(FILE* file, const char* layer, const pnt_2d* points, int32_t n) {
  return putPlain(file, layer, points, n, 2);
}

int32_t kv_dxfo_put_poly3d(FILE* file, const char* layer, const pnt_3d* points, int32_t n) {
  return putPlain(file, layer, points, n, 3);
}

int32_t kv_dxfo_put_llpoly(FILE* file, const char* layer, list_hdr* list) {
  if (!file) return 1;
  if (!list) return 2;
  const char* name = layer ? layer : "";
  // The head's datatype speaks for the whole list: 62 casts each item to poly_2d and 63 to
  // poly_3d, so a list must not mix them. For another datatype the vertices are written without
  // coordinates, and an empty list gives just the header and SEQEND.
  const int32_t datatype = list->head ? list->head->datatype : 0;
  putPlainHeader(file, name, datatype == 63 ? k3dPolyline : 1);
  const int dimensions = datatype == 62 ? 2 : datatype == 63 ? 3 : 0;
  for (const list_item* item : vorn::items(list)) {
    pnt_3d point{};
    if (dimensions == 2) {
      const auto* p = static_cast<const poly_2d*>(item->data);
      point = {p->x, p->y, 0.0};
    } else if (dimensions == 3) {
      const auto* p = static_cast<const poly_3d*>(item->data);
      point = {p->x, p->y, p->z};
    }
    putPlainVertex(file, name, point, dimensions);
  }
  // The caller's position in the list is not kept; current stands on the head afterwards.
  list->current = list->head;
  Writer(file).text(0, "SEQEND");
  return 0;
}

}  // extern "C"
