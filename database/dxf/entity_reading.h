#pragma once
// The loop every entity reader runs: pairs up to the next group 0, the groups
// all entities share going to the entity record, the type's own to the reader.

#include "database/dxf/dxf_io.h"

namespace kv::dxf {

inline bool isCommonGroup(int32_t code) {
  switch (code) {
    case 5:
    case 6:
    case 8:
    case 38:
    case 39:
    case 48:
    case 60:
    case 62:
    case 67:
    case 100:
    case 210:
    case 220:
    case 230: return true;
    default: return false;
  }
}

// DIMENSION and SHAPE leave the line-type scale and the visibility at their defaults.
inline bool isCommonGroupButScale(int32_t code) {
  return code != 48 && code != 60 && isCommonGroup(code);
}

// For readers that take every group themselves.
inline bool takesNoCommonGroup(int32_t) { return false; }

// Reads from the pair after the entity's name; 0 at the next group 0, which
// stays current, or -2 when the file ends first. Own groups with an empty
// value are left to the caller.
template <class OwnGroup>
int32_t readEntityGroups(FILE* file, entity* record, int32_t* code, char* value, OwnGroup own,
                         bool (*common)(int32_t) = isCommonGroup) {
  for (;;) {
    if (kv_dxfi_read_grpval(file, code, value) != 0) return -2;
    if (*code == 0) return 0;
    if (common(*code))
      kv_dxfi_get_b_groups(record, *code, value);
    else
      own(*code, value);
  }
}

// Reads an entity into a new type record of the given kind and attaches it;
// the record is freed when the file ends inside the entity.
template <class Record, class OwnGroup>
int32_t readEntity(FILE* file, entity* record, int32_t* code, char* value, int32_t type,
                   Record* (*create)(), void (*purge)(Record*), OwnGroup own,
                   bool (*common)(int32_t) = isCommonGroup) {
  if (!record) return -1;
  Record* geometry = create();
  if (!geometry) return -2;
  if (readEntityGroups(
          file, record, code, value, [&](int32_t c, const char* v) { own(*geometry, c, v); },
          common) != 0) {
    purge(geometry);
    return -2;
  }
  record->entity_type = type;
  record->geometry = geometry;
  return 0;
}

}  // namespace kv::dxf
