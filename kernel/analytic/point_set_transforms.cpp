// Transformed copies of point and vertex lists. A list's first item decides the
// kind of record copied; items of any other kind, or without data, are skipped
// rather than read as a record they are not.

#include "kernel/kvanalytic.h"
#include "kernel/lists/list_links.h"
#include "kernel/support/list_walk.h"
#include "kernel/support/record_alloc.h"

namespace {

// Appends the record at the tail, or frees it when the item cannot be made.
bool append(list_hdr* list, void* record, int32_t datatype) {
  if (ll_add_list_item(list, LL_TAIL, record, datatype)) return true;
  kv::freeRecord(record);
  return false;
}

// A transformed copy of a 2D point or vertex item; null when it cannot be made.
void* transformedCopy2d(const double* matrix, const list_item& item) {
  if (item.datatype == LL_PNT_2D) {
    auto* copy = kv::newRecord<pnt_2d>();
    if (copy) kv_transformpnt2d(matrix, static_cast<const pnt_2d*>(item.data), copy);
    return copy;
  }
  const auto* vertex = static_cast<const poly_2d*>(item.data);
  auto* copy = kv::newRecord<poly_2d>();
  if (!copy) return nullptr;
  pnt_2d point{vertex->x, vertex->y};
  kv_transformpnt2d(matrix, &point, &point);
  *copy = {vertex->seqnr, point.x, point.y};
  return copy;
}

// A transformed copy of a 3D point or vertex item; null when it cannot be made.
void* transformedCopy3d(const double* matrix, const list_item& item) {
  if (item.datatype == LL_PNT_3D) {
    auto* copy = kv::newRecord<pnt_3d>();
    if (copy) kv_transformpnt3d(matrix, static_cast<const pnt_3d*>(item.data), copy);
    return copy;
  }
  const auto* vertex = static_cast<const poly_3d*>(item.data);
  auto* copy = kv::newRecord<poly_3d>();
  if (!copy) return nullptr;
  pnt_3d point{vertex->x, vertex->y, vertex->z};
  kv_transformpnt3d(matrix, &point, &point);
  *copy = {vertex->seqnr, point.x, point.y, point.z};
  return copy;
}

}  // namespace

extern "C" {

list_hdr* kv_transfpolygon(const double matrix[9], const list_hdr* list) {
  if (!list || !list->head) return nullptr;
  list_hdr* result = ll_create_list();
  const int32_t kind = list->head->datatype;
  if (!result || (kind != LL_PNT_2D && kind != LL_POLY_2D)) return result;

  vorn::forEachItem(list, [&](const list_item& item) {
    if (item.datatype != kind || !item.data) return;
    void* copy = transformedCopy2d(matrix, item);
    if (!copy)
      kv_memerr("transfpolygon");
    else if (!append(result, copy, kind))
      kv_memerr(kind == LL_PNT_2D ? "kv_transfpolygon - 3" : "kv_transfpolygon - 2");
  });
  return result;
}

list_hdr* kv_transform_polyline_3d(const double matrix[16], const list_hdr* list) {
  if (!list) return nullptr;
  list_hdr* result = ll_create_list();
  if (!result) return nullptr;
  const int32_t kind = list->head ? list->head->datatype : LL_UNTYPED;
  if (kind == LL_PNT_3D || kind == LL_POLY_3D) {
    vorn::forEachItem(list, [&](const list_item& item) {
      if (item.datatype != kind || !item.data) return;
      if (void* copy = transformedCopy3d(matrix, item)) append(result, copy, kind);
    });
  }
  if (result->head) return result;
  ll_purge_list(result);
  return nullptr;
}

void kv_transform_pnt_set(const double matrix[16], const list_hdr* input, list_hdr* output) {
  if (!output) return;
  vorn::forEachItem(input, [&](const list_item& item) {
    if (item.datatype != LL_POLY_3D || !item.data) return;
    if (void* copy = transformedCopy3d(matrix, item)) append(output, copy, LL_POLY_3D);
  });
}

}  // extern "C"
