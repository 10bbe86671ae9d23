// Records of loaded shapes and the release of shape tables.

#include "database/kvshape.h"
#include "database/shapes/shape_records.h"
#include "database/tables/record_memory.h"
#include "kernel/support/record_alloc.h"

#include <cstddef>

static_assert(sizeof(shape_header) <= 28, "a shape header fits the size of its kind");

namespace {

// Bytes of a record of each kind; 0 for a kind that has no record.
std::size_t kindSize(int32_t kind) {
  switch (kind) {
    case 0: return 56;
    case 1:
    case 9:
    case 14: return 4;
    case 2:
    case 3:
    case 6:
    case 8: return 2;
    case 4:
    case 5:
    case 11:
    case 15: return 1;
    case 13: return 8;
    case SHAPE_HEADER_KIND: return 28;
    default: return 0;
  }
}

}  // namespace

namespace kv {

bool shapeOpcode(int32_t opcode, ShapeOpcode& found) {
  switch (opcode) {
    case 1: found = {4, 1}; return true;
    case 2: found = {2, 2}; return true;
    case 3: found = {2, 3}; return true;
    case 4: found = {1, 4}; return true;
    case 5: found = {1, 5}; return true;
    case 6: found = {2, 6}; return true;
    case 8: found = {2, 3}; return true;
    case 9: found = {3, 14}; return true;
    case 11: found = {1, 11}; return true;
    case 12:
    case 15: found = {0, 0}; return true;
    case 13: found = {7, 13}; return true;
    case 14: found = {3, 14}; return true;
    default: return false;
  }
}

bool holdsShapeData(int32_t datatype) {
  return (datatype >= 0 && datatype <= 6) || datatype == 8 || datatype == 9 || datatype == 11 ||
         datatype == 13 || datatype == 14;
}

void purgeShapeList(list_hdr* list) {
  if (!list) return;
  drainList(list, [](void* data, int32_t datatype) {
    if (holdsShapeData(datatype)) freeRecord(data);
  });
  ll_purge_list(list);
}

}  // namespace kv

extern "C" {

void* kv_create_shape_type(int32_t kind) {
  const std::size_t size = kindSize(kind);
  if (size == 0) {
    kv_memerr("kv_create_shape_type");
    return nullptr;
  }
  return kv::createBlock(size, "kv_create_shape_type");
}

int32_t kv_purge_shape(int32_t kind, list_hdr* list) {
  const bool free_data = kv::holdsShapeData(kind);
  kv::drainList(list, [free_data](void* data, int32_t) {
    if (free_data) kv::freeRecord(data);
  });
  return 0;
}

// Each item is freed by its own datatype: the kind of the list's current item
// is that of its last opcode and says nothing about the others.
int32_t kv_purge_shape_tables(list_hdr** shapes, char** names) {
  for (int slot = 0; slot < KV_SHAPE_CODES; ++slot) {
    kv::purgeShapeList(shapes[slot]);
    shapes[slot] = nullptr;
    kv::freeRecord(names[slot]);
    names[slot] = nullptr;
  }
  return 0;
}

}  // extern "C"
