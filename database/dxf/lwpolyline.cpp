// LWPOLYLINE, read into the engine's polyline: one point-vertex array for a
// plain outline, compact vertices where widths or bulges ask for more.

#include "database/dxf/dxf_internal.h"
#include "database/dxf/entity_fields.h"
#include "database/dxf/entity_reading.h"
#include "database/kventcopy.h"
#include "kernel/kvmath.h"

#include <cmath>
#include <new>
#include <numbers>
#include <vector>

namespace {

using kv::dxf::readReal;

constexpr int32_t kPointVertexArray = 256;

struct LwVertex {
  pnt_3d point{};
  double start_width = 0.0;
  double end_width = 0.0;
  double bulge = 0.0;
};

// The vertices grow as their groups come, never beyond the announced count,
// so a false count costs nothing.
struct LwPolyline {
  int32_t announced = 0;
  // Groups 10 met since the count, also those beyond it.
  int32_t started = 0;
  std::vector<LwVertex> vertices;
  bool width_seen = false;
  bool bulge_seen = false;

  // Groups 20 to 42 before the first 10 or after the last counted one belong to no vertex.
  LwVertex* current() { return started > 0 && started <= announced ? &vertices.back() : nullptr; }

  void read(polyline_ent& polyline, int32_t code, const char* value) {
    if (code == 90) {
      // A second count starts the vertices over.
      kv::dxf::readInt(announced, value);
      vertices.clear();
      started = 0;
      return;
    }
    if (code == 43) {
      readReal(polyline.constant_width, value);
      width_seen |= polyline.constant_width > KV_TOLERANCE;
      return;
    }
    if (code == 70) {
      kv::dxf::readInt(polyline.flags, value);
      polyline.flags &= 255;
      return;
    }
    if (code == 10 && started <= announced && ++started <= announced) vertices.emplace_back();
    LwVertex* vertex = current();
    if (!vertex) return;
    switch (code) {
      case 10: readReal(vertex->point.x, value); break;
      case 20: readReal(vertex->point.y, value); break;
      case 40:
        readReal(vertex->start_width, value);
        width_seen |= vertex->start_width > KV_TOLERANCE;
        break;
      case 41:
        readReal(vertex->end_width, value);
        width_seen |= vertex->end_width > KV_TOLERANCE;
        break;
      case 42:
        readReal(vertex->bulge, value);
        bulge_seen = true;
        break;
      default: break;
    }
  }
};

double includedAngleInDegrees(double bulge) {
  return 4.0 * std::atan(bulge) * 180.0 / std::numbers::pi;
}

// The geometry of one vertex in the kind the polyline's groups ask for. A
// wide vertex is one band filled whole in the vertex's colour, as the band
// of a VERTEX with the same widths is.
void* vertexGeometry(int32_t kind, const LwVertex& vertex, const polyline_ent& polyline,
                     int32_t color) {
  const bool constant = polyline.constant_width > KV_TOLERANCE;
  const double start = constant ? polyline.constant_width : vertex.start_width;
  const double end = constant ? polyline.constant_width : vertex.end_width;
  void* geometry = kv_create_vertex_geom(kind);
  if (!geometry) return nullptr;
  if (kind == ENTITY_VERTEX)
    kv_set_vertex_ent(&vertex.point, start, end, vertex.bulge, 0, 0.0, 0, 0, 0, 0,
                      static_cast<vertex_ent*>(geometry));
  else if (kind == ENTITY_WIDE_VERTEX)
    kv_set_wide_vertex_geom(&vertex.point, start, end, 1, 1, 1.0, 1.0, color, color, 0.0, 0.0,
                            static_cast<wide_vertex_geom*>(geometry));
  else
    kv_set_polyarc_geom(&vertex.point, includedAngleInDegrees(vertex.bulge), 0.0,
                        static_cast<polyarc_geom*>(geometry));
  return geometry;
}

// Each vertex an entity of its own, sharing the polyline's common groups.
void addVertexEntities(const entity& source, polyline_ent& polyline, int32_t kind,
                       const std::vector<LwVertex>& vertices) {
  for (const LwVertex& vertex : vertices) {
    entity* record = kv_copy_base_ent(&source);
    void* geometry = record ? vertexGeometry(kind, vertex, polyline, record->color) : nullptr;
    if (!geometry) {
      kv_purge_entity(record);
      return;
    }
    kv_set_entity_geometry(record, kind, geometry);
    ll_add_list_item(polyline.vertices, LL_TAIL, record, kind);
  }
}

void addPointArray(polyline_ent& polyline, const std::vector<LwVertex>& vertices) {
  const auto count = static_cast<int32_t>(vertices.size());
  pvertex_ent* array = kv_create_pvertex_ent(count);
  if (!array) return;
  std::vector<pnt_3d> points;
  points.reserve(vertices.size());
  for (const LwVertex& vertex : vertices) points.push_back(vertex.point);
  if (polyline.flags & 1) polyline.flags = 1;
  kv_set_pvertex_ent(polyline.flags, points.data(), count, array);
  ll_add_list_item(polyline.vertices, LL_TAIL, array, DATATYPE_PVERTEX);
  polyline.flags |= kPointVertexArray;
}

void buildVertices(const entity& source, polyline_ent& polyline, const LwPolyline& read) {
  if (read.width_seen)
    addVertexEntities(source, polyline,
                      read.bulge_seen ? int32_t{ENTITY_VERTEX} : int32_t{ENTITY_WIDE_VERTEX},
                      read.vertices);
  else if (read.bulge_seen && !read.vertices.empty())
    addVertexEntities(source, polyline, ENTITY_POLYARC, read.vertices);
  else
    addPointArray(polyline, read.vertices);
}

int32_t readLwPolyline(FILE* file, entity* record, polyline_ent& polyline, int32_t* code,
                       char* value) {
  LwPolyline read;
  // The elevation group 38 goes to the entity's elevation with the other common groups.
  if (kv::dxf::readEntityGroups(file, record, code, value,
                                [&](int32_t c, const char* v) { read.read(polyline, c, v); }) != 0)
    return -2;
  if (!(polyline.vertices = ll_create_list())) return -2;
  buildVertices(*record, polyline, read);
  return 0;
}

}  // namespace

int32_t kv_dxfi_get_lwpolyline(data_area*, FILE* file, entity* record, int32_t* code, char* value) {
  if (!record) return -1;
  polyline_ent* polyline = kv_create_polyline_ent();
  if (!polyline) return -2;
  int32_t result = -2;
  try {
    result = readLwPolyline(file, record, *polyline, code, value);
  } catch (const std::bad_alloc&) {
    result = -2;
  }
  if (result != 0) {
    kv_purge_polyline_ent(polyline);
    return result;
  }
  record->entity_type = ENTITY_POLYLINE;
  record->geometry = polyline;
  return 0;
}
