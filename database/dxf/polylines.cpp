// POLYLINE with its VERTEX sequence, and a VERTEX met on its own, read.

#include "database/dxf/entity_fields.h"
#include "database/dxf/entity_reading.h"

namespace {

using kv::dxf::readInt;
using kv::dxf::readReal;
using kv::dxf::startsWith;

// The flag bits a DXF file may set; the engine's own bits above them mark
// vertex lists of its compact forms.
constexpr int32_t kDxfPolylineBits = 255;

// Tells a width that was given as 0 from one that was not given at all, which the number alone
// cannot show and the inheritance of widths depends on.
struct VertexWidths {
  bool start_given = false;
  bool end_given = false;
};

void readVertexGroup(vertex_ent& vertex, VertexWidths& given, int32_t code, const char* value) {
  // The point's groups are tried first, and a group taken there goes no further.
  if (kv::dxf::readPoint(vertex.pnt, 10, code, value)) return;
  switch (code) {
    case 40:
      readReal(vertex.start_width, value);
      given.start_given = true;
      break;
    case 41:
      readReal(vertex.end_width, value);
      given.end_given = true;
      break;
    case 42: readReal(vertex.bulge, value); break;
    case 50: readReal(vertex.tangent, value); break;
    case 70: readInt(vertex.flags, value); break;
    case 71: readInt(vertex.index1, value); break;
    case 72: readInt(vertex.index2, value); break;
    case 73: readInt(vertex.index3, value); break;
    case 74: readInt(vertex.index4, value); break;
    default: break;
  }
}

// The widths the next vertex starts with: what a vertex does not give it
// inherits from the vertices before it.
struct RunningWidths {
  // Set from the polyline's widths at first, then moved on by each vertex that another one
  // follows.
  double start;
  double end;

  // A vertex followed by another one.
  void pass(vertex_ent& vertex, const VertexWidths& given) {
    // From widths 0 and 0, a vertex giving only start 2 gets end 2 itself, and the next one begins
    // with 2 and 2. If that one gives only end 5, it keeps its start of 2, but the vertex after it
    // begins with 5 and 5. A vertex giving both, say 1 and 3, hands on 1 and 3, and one giving
    // neither changes nothing.
    if (given.start_given) start = vertex.start_width;
    if (given.end_given) end = vertex.end_width;
    if (given.start_given && !given.end_given) vertex.end_width = end = start;
    if (given.end_given && !given.start_given) start = end;
  }
};

// From the group 0 "VERTEX" to the group 0 after the last vertex, which stays
// current: SEQEND, or the next entity when a file leaves SEQEND out.
int32_t readVertices(FILE* file, polyline_ent& polyline, int32_t* code, char* value) {
  RunningWidths running{polyline.start_width, polyline.end_width};
  while (*code == 0 && startsWith(value, "VERTEX")) {
    entity* record = kv_create_entity();
    vertex_ent* vertex = kv_create_vertex_ent();
    if (!record || !vertex) {
      kv_purge_entity(record);
      kv_purge_vertex_ent(vertex);
      return -2;
    }
    // Has to come before the groups are read: groups 40 and 41 then overwrite the inherited
    // widths, and where they are missing the inherited ones remain.
    vertex->start_width = running.start;
    vertex->end_width = running.end;
    VertexWidths given;
    if (kv::dxf::readEntityGroups(file, record, code, value, [&](int32_t c, const char* v) {
          readVertexGroup(*vertex, given, c, v);
        }) != 0) {
      // The vertex is not yet attached to its record, so each is purged on its own. Vertices read
      // earlier are already in the polyline's list, and the polyline is purged by
      // kv_dxfi_get_polyline.
      kv_purge_entity(record);
      kv_purge_vertex_ent(vertex);
      return -2;
    }
    // By now value holds the name after this vertex. The last vertex skips the step, so if it
    // gives only a start width it keeps the end width it inherited.
    if (startsWith(value, "VERTEX")) running.pass(*vertex, given);
    kv_set_entity_geometry(record, ENTITY_VERTEX, vertex);
    ll_add_list_item(polyline.vertices, LL_TAIL, record, ENTITY_VERTEX);
  }
  return 0;
}

// Reads the polyline's own groups, those before its first VERTEX. The point in group 10 goes to
// the elevation, and groups 71 to 75 describe the mesh here, whereas in a vertex 71 to 74 are
// indices.
void readPolylineGroup(polyline_ent& polyline, VertexWidths& given, int32_t code,
                       const char* value) {
  if (kv::dxf::readPoint(polyline.elevation, 10, code, value)) return;
  switch (code) {
    case 40:
      readReal(polyline.start_width, value);
      given.start_given = true;
      break;
    case 41:
      readReal(polyline.end_width, value);
      given.end_given = true;
      break;
    case 66: readInt(polyline.vertices_follow, value); break;
    case 70:
      readInt(polyline.flags, value);
      // A group 70 of 257 is kept as 1, so a file cannot make the ordinary vertex list built here
      // pass for a compact form.
      polyline.flags &= kDxfPolylineBits;
      break;
    case 71: readInt(polyline.m_count, value); break;
    case 72: readInt(polyline.n_count, value); break;
    case 73: readInt(polyline.m_density, value); break;
    case 74: readInt(polyline.n_density, value); break;
    case 75: readInt(polyline.surface_type, value); break;
    default: break;
  }
}

int32_t readPolyline(FILE* file, entity* record, polyline_ent& polyline, int32_t* code,
                     char* value) {
  VertexWidths given;
  if (kv::dxf::readEntityGroups(file, record, code, value, [&](int32_t c, const char* v) {
        readPolylineGroup(polyline, given, c, v);
      }) != 0)
    return -2;
  // A polyline with no VERTEX after it is a valid result; no list is created for it.
  if (!startsWith(value, "VERTEX")) return 0;
  // Must precede readVertices, which takes both widths as the first vertex's defaults: group 40
  // with 0.5 and no 41 gives 0.5 at both ends.
  if (given.start_given && !given.end_given) polyline.end_width = polyline.start_width;
  if (!(polyline.vertices = ll_create_list())) return -2;
  return readVertices(file, polyline, code, value);
}

}  // namespace

extern "C" {

int32_t kv_dxfi_get_polyline(FILE* file, entity* record, int32_t* code, char* value) {
  if (!record) return -1;
  polyline_ent* polyline = kv_create_polyline_ent();
  if (!polyline) return -2;
  // The polyline belongs to this function until it is stored in the record below, so a failure
  // purges it here and leaves the record's type and geometry unset by this call.
  if (readPolyline(file, record, *polyline, code, value) != 0) {
    kv_purge_polyline_ent(polyline);
    return -2;
  }
  record->entity_type = ENTITY_POLYLINE;
  record->geometry = polyline;
  return 0;
}

int32_t kv_dxfi_get_vertex(FILE* file, entity* record, int32_t* code, char* value) {
  return kv::dxf::readEntity(file, record, code, value, ENTITY_VERTEX, kv_create_vertex_ent,
                             kv_purge_vertex_ent, [](vertex_ent& vertex, int32_t c, const char* v) {
                               // A single vertex has no neighbours to inherit from, so what was
                               // given is noted and then dropped.
                               VertexWidths unused;
                               readVertexGroup(vertex, unused, c, v);
                             });
}

}  // extern "C"
