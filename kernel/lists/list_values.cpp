// Items holding the kernel's own point, vertex, number and string records.
// An add makes a record of the kind that the list's current item holds; a read
// answers only when the item it reads holds the kind it serves, so that a list
// mixing kinds never hands one record out as another.

#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"
#include "kernel/support/record_alloc.h"

#include <cstdint>
#include <cstring>

namespace {

// Adds the new record, or frees it when the item cannot be made.
int32_t addRecord(list_hdr* list, int32_t position, void* record, int32_t datatype) {
  if (!record) return 0;
  if (ll_add_list_item(list, position, record, datatype)) return 1;
  kv::freeRecord(record);
  return 0;
}

// Vertices are numbered on from the tail vertex; a list whose tail holds no
// vertex starts the numbering at 0.
int32_t nextSeqnr(const list_item* tail) {
  int32_t last = -1;
  if (tail->data && tail->datatype == LL_POLY_2D)
    last = static_cast<const poly_2d*>(tail->data)->seqnr;
  else if (tail->data && tail->datatype == LL_POLY_3D)
    last = static_cast<const poly_3d*>(tail->data)->seqnr;
  return static_cast<int32_t>(static_cast<uint32_t>(last) + 1u);
}

void* newVertex(int32_t datatype, const pnt_3d& point, int32_t seqnr) {
  if (datatype == LL_POLY_2D) {
    poly_2d* vertex = kv_create_poly_2d();
    if (vertex) *vertex = {seqnr, point.x, point.y};
    return vertex;
  }
  poly_3d* vertex = kv_create_poly_3d();
  if (vertex) *vertex = {seqnr, point.x, point.y, point.z};
  return vertex;
}

// A new vertex is numbered after the tail and placed by a position counted
// from the tail.
int32_t addVertex(list_hdr* list, int32_t position, int32_t datatype, const pnt_3d& point) {
  void* vertex = newVertex(datatype, point, nextSeqnr(list->tail));
  if (!vertex) return 0;
  list_item* cursor = list->current;
  list->current = list->tail;
  if (addRecord(list, position, vertex, datatype)) return 1;
  list->current = cursor;
  return 0;
}

int32_t addPoint(list_hdr* list, int32_t position, const pnt_3d& point) {
  const int32_t datatype = ll_get_datatype(list);
  switch (datatype) {
    case LL_PNT_2D: {
      pnt_2d* record = kv_create_pnt_2d();
      if (record) *record = {point.x, point.y};
      return addRecord(list, position, record, datatype);
    }
    case LL_PNT_3D: {
      pnt_3d* record = kv_create_pnt_3d();
      if (record) *record = point;
      return addRecord(list, position, record, datatype);
    }
    case LL_POLY_2D:
    case LL_POLY_3D: return addVertex(list, position, datatype, point);
    default: return 0;
  }
}

// The item a read at this position sees, found on a copy of the header so
// that the list's own cursor stays where it is.
const list_item* itemToRead(const list_hdr* list, int32_t position) {
  if (!list) return nullptr;
  list_hdr copy = *list;
  ll_set_list_currpntr(&copy, position);
  return copy.current;
}

// The record of the item read when it holds the given datatype, else null.
template <class Record>
const Record* recordToRead(const list_hdr* list, int32_t position, int32_t datatype) {
  const list_item* item = itemToRead(list, position);
  return item && item->datatype == datatype ? static_cast<const Record*>(item->data) : nullptr;
}

pnt_3d pointToRead(const list_hdr* list, int32_t position) {
  const list_item* item = itemToRead(list, position);
  if (!item || !item->data) return {};
  switch (item->datatype) {
    case LL_PNT_2D: {
      const auto* point = static_cast<const pnt_2d*>(item->data);
      return {point->x, point->y, 0.0};
    }
    case LL_PNT_3D: return *static_cast<const pnt_3d*>(item->data);
    case LL_POLY_2D: {
      const auto* vertex = static_cast<const poly_2d*>(item->data);
      return {vertex->x, vertex->y, 0.0};
    }
    case LL_POLY_3D: {
      const auto* vertex = static_cast<const poly_3d*>(item->data);
      return {vertex->x, vertex->y, vertex->z};
    }
    default: return {};
  }
}

}  // namespace

extern "C" {

int32_t ll_add_pnt2d(list_hdr* list, int32_t position, const pnt_2d* point) {
  if (!point) return 0;
  return addPoint(list, position, {point->x, point->y, 0.0});
}

int32_t ll_add_pnt3d(list_hdr* list, int32_t position, const pnt_3d* point) {
  if (!point) return 0;
  return addPoint(list, position, *point);
}

int32_t ll_add_rnumber(list_hdr* list, int32_t position, double value) {
  if (ll_get_datatype(list) != LL_RNUMBER) return 0;
  double* record = kv_create_rnumber();
  if (record) *record = value;
  return addRecord(list, position, record, LL_RNUMBER);
}

int32_t ll_add_inumber(list_hdr* list, int32_t position, int32_t value) {
  if (ll_get_datatype(list) != LL_INUMBER) return 0;
  int32_t* record = kv_create_inumber();
  if (record) *record = value;
  return addRecord(list, position, record, LL_INUMBER);
}

int32_t ll_add_string(list_hdr* list, int32_t position, const char* text) {
  if (!text || ll_get_datatype(list) != LL_STRING) return 0;
  const std::size_t length = std::strlen(text);
  char* copy = kv_create_char_array(static_cast<int32_t>(length));
  if (copy) std::memcpy(copy, text, length + 1);
  return addRecord(list, position, copy, LL_STRING);
}

pnt_2d ll_get_pnt2d(const list_hdr* list, int32_t position) {
  const pnt_3d point = pointToRead(list, position);
  return {point.x, point.y};
}

pnt_3d ll_get_pnt3d(const list_hdr* list, int32_t position) { return pointToRead(list, position); }

double ll_get_rnumber(const list_hdr* list, int32_t position) {
  const auto* value = recordToRead<double>(list, position, LL_RNUMBER);
  return value ? *value : 0.0;
}

int32_t ll_get_inumber(const list_hdr* list, int32_t position) {
  const auto* value = recordToRead<int32_t>(list, position, LL_INUMBER);
  return value ? *value : 0;
}

int32_t ll_get_string_len(const list_hdr* list, int32_t position) {
  const auto* text = recordToRead<char>(list, position, LL_STRING);
  return text ? static_cast<int32_t>(std::strlen(text)) : 0;
}

int32_t ll_get_string(const list_hdr* list, int32_t position, char* buffer) {
  const auto* text = recordToRead<char>(list, position, LL_STRING);
  if (!text || !buffer) return 0;
  const std::size_t length = std::strlen(text);
  std::memcpy(buffer, text, length + 1);
  return static_cast<int32_t>(length);
}

}  // extern "C"
