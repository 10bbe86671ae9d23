// The ENTITIES section: each entity recognised by its name and handed to the
// reader of its type, then adopted into the database.

#include "database/dxf/dxf_internal.h"
#include "database/dxf/dxf_io.h"
#include "database/dxf/file_handles.h"

#include <cstring>

namespace {

using Reader = int32_t (*)(FILE*, entity*, int32_t*, char*);

// The translator needs no database, so blocks and referenced files read it too.
int32_t readLwPolyline(FILE* file, entity* record, int32_t* code, char* value) {
  return kv_dxfi_get_lwpolyline(nullptr, file, record, code, value);
}

struct EntityName {
  const char* name;
  // Characters compared; "HATCH" compares more than it has, so only the
  // whole word matches.
  size_t compared;
  int32_t type;
  Reader reader;
};

// Tried in this order; the first match decides.
constexpr EntityName kNames[] = {
    {"LINE", 4, ENTITY_LINE, kv_dxfi_get_line},
    {"POINT", 5, ENTITY_POINT, kv_dxfi_get_point},
    {"CIRCLE", 6, ENTITY_CIRCLE, kv_dxfi_get_circle},
    {"ELLIPSE", 7, ENTITY_ELLIPSE, kv_dxfi_get_ellipse},
    {"LEADER", 6, ENTITY_LEADER, kv_dxfi_get_leader},
    {"TOLERANCE", 9, ENTITY_TOLERANCE, kv_dxfi_get_tolerance},
    {"MLINE", 5, ENTITY_MLINE, kv_dxfi_get_mline},
    {"XLINE", 5, ENTITY_XLINE, kv_dxfi_get_xline},
    {"SPLINE", 6, ENTITY_SPLINE, kv_dxfi_get_spline},
    {"RAY", 3, ENTITY_RAY, kv_dxfi_get_ray},
    {"MTEXT", 5, ENTITY_MTEXT, kv_dxfi_get_mtext},
    {"ARC", 3, ENTITY_ARC, kv_dxfi_get_arc},
    {"TRACE", 5, ENTITY_TRACE, kv_dxfi_get_trace},
    {"SOLID", 5, ENTITY_SOLID, kv_dxfi_get_solid},
    {"TEXT", 4, ENTITY_TEXT, kv_dxfi_get_text},
    {"SHAPE", 5, ENTITY_SHAPE, kv_dxfi_get_shape},
    {"INSERT", 6, ENTITY_INSERT, kv_dxfi_get_insert},
    {"ATTDEF", 6, ENTITY_ATTDEF, kv_dxfi_get_attdef},
    {"ATTRIB", 6, ENTITY_ATTRIB, kv_dxfi_get_attrib},
    {"POLYLINE", 8, ENTITY_POLYLINE, kv_dxfi_get_polyline},
    {"VERTEX", 6, ENTITY_VERTEX, kv_dxfi_get_vertex},
    {"3DLINE", 6, ENTITY_LINE, kv_dxfi_get_3dline},
    {"3DFACE", 6, ENTITY_3DFACE, kv_dxfi_get_3dface},
    {"DIMENSION", 9, ENTITY_DIMENSION, kv_dxfi_get_dim},
    {"LWPOLYLINE", 9, ENTITY_POLYLINE, readLwPolyline},
    {"HATCH", 9, ENTITY_HATCH, kv_dxfi_get_hatch},
    {"VIEWPORT", 8, ENTITY_VIEWPORT, kv_dxfi_get_viewport},
};

const EntityName* recognise(int32_t code, const char* value) {
  if (code != 0) return nullptr;
  for (const auto& name : kNames)
    if (std::strncmp(value, name.name, name.compared) == 0) return &name;
  return nullptr;
}

bool endsSection(const char* value) {
  return kv::dxf::startsWith(value, "ENDSEC") || kv::dxf::startsWith(value, "EOF");
}

thread_local uint64_t refused_entities = 0;

// With step_over_end set, an unknown "ENDSEC" is stepped over like any other
// unknown pair; the readers of blocks and referenced files stop before it.
// An entity holding a real that is no finite number is read to its end and
// refused with 0, as an unknown pair is, its record read into.
int32_t dispatch(FILE* file, entity* record, int32_t* code, char* value, bool step_over_end) {
  if (!file) return -1;
  if (*code < 0 && kv_dxfi_read_grpval(file, code, value) != 0) return -2;
  const EntityName* name = recognise(*code, value);
  if (!name) {
    if (!step_over_end && kv::dxf::startsWith(value, "ENDSEC")) return -3;
    return kv_dxfi_read_grpval(file, code, value) == 0 ? 0 : -3;
  }
  const uint64_t refused = kv::dxf::refusedReals();
  if (name->reader(file, record, code, value) != 0) return -3;
  if (kv::dxf::refusedReals() == refused) return name->type;
  ++refused_entities;
  return 0;
}

void adopt(data_area& database, entity* record, int32_t type) {
  if (kv::dxf::keepFileHandle(database, record->handle, record, type))
    ll_add_list_item(database.entities, LL_TAIL, record, type);
  else
    kv_update_entity_list(&database, UPDATE_ADD, record);
}

}  // namespace

uint64_t kv::dxf::refusedEntities() { return refused_entities; }

int32_t kv_dxfi_get_entity_by_name(data_area*, FILE* file, entity* record, int32_t* code,
                                   char* value) {
  return dispatch(file, record, code, value, false);
}

extern "C" {

int32_t kv_dxfi_find_entity_section(FILE* file, int32_t from_here) {
  return kv::dxf::findSection(file, from_here, "ENTITIES", false);
}

int32_t kv_dxfi_getnxt_entity(FILE* file, entity* record, int32_t* code, char* value) {
  return dispatch(file, record, code, value, true);
}

int32_t kv_dxfi_read_entities_section(FILE* file, data_area* database) {
  if (!database || !database->entities) return 1;
  int32_t code = -1;
  char value[kv::dxf::kValueSize] = "";
  if (kv_dxfi_find_entity_section(file, 0) != 0) {
    kv_display_msg("NOENTITIES", 0, "kv_dxfi_read_entities_section");
    return 1;
  }
  // An unknown pair leaves the record untouched, so it serves the next one.
  entity* record = nullptr;
  for (;;) {
    if (!record && !(record = kv_create_entity())) return 1;
    const int32_t type = kv_dxfi_get_entity_by_name(database, file, record, &code, value);
    if (type > 0 || (type == 0 && record->geometry)) {
      // A refused entity takes its record with it.
      if (type > 0)
        adopt(*database, record, type);
      else
        kv_purge_entity(record);
      record = nullptr;
    } else if (type < 0) {
      // Only the end of the file or of the section fails a dispatch; a section that
      // ends before its first entity is an empty one.
      if (!endsSection(value)) kv_display_msg("UNKENTITY", 0, "kv_dxfi_read_entities_section");
      break;
    }
    if (endsSection(value)) break;
  }
  kv_purge_entity(record);
  return 0;
}

int32_t kv_dxfi_read_entity(FILE* file, data_area* database, int32_t type) {
  if (!database || !database->entities || kv_dxfi_find_entity_section(file, 0) != 0) return -1;
  int32_t code = -1;
  char value[kv::dxf::kValueSize] = "";
  int32_t count = 0;
  for (bool first = true;; first = false) {
    entity* record = kv_create_entity();
    if (!record) break;
    const int32_t read = first ? kv_dxfi_get_entity_by_name(database, file, record, &code, value)
                               : kv_dxfi_getnxt_entity(file, record, &code, value);
    if (read == type && read > 0) {
      ll_add_list_item(database->entities, LL_TAIL, record, type);
      ++count;
    } else {
      kv_purge_entity(record);
      if (read < 0) break;
    }
    if (endsSection(value)) break;
  }
  return count;
}

}  // extern "C"
