// Polygons between their two forms: arrays of points and lists of vertices.

#include "kernel/kvpolygon.h"
#include "kernel/lists/vertex_records.h"

namespace {

// Appends a vertex of the datatype per point, numbered by its index; the number
// of points appended, which is below count when a vertex could not be made.
template <class PointAt>
int32_t appendVertices(list_hdr* list, int32_t count, int32_t datatype, PointAt pointAt) {
  for (int32_t i = 0; i < count; ++i) {
    void* vertex = kv::newPointRecord(datatype, pointAt(i), i);
    if (!kv::addRecord(list, LL_TAIL, vertex, datatype)) return i;
  }
  return count;
}

// Copies the points of the list from the head while the capacity allows.
template <class Store>
int32_t copyPoints(list_hdr* list, int32_t* count, Store store) {
  if (!list || !list->head || !count || *count < list->count) return 0;
  const int32_t datatype = ll_get_datatype(list);
  int32_t copied = 0;
  if (kv::holdsPoint(datatype)) {
    kv::forEachItemFrom(list, list->head, [&](const list_item& item) {
      if (item.data && copied < *count) store(copied++, kv::pointOf(item.data, datatype));
    });
  }
  *count = copied;
  return copied;
}

// A new list of the points as records of the datatype; null when it holds none
// or a record could not be made.
template <class PointAt>
list_hdr* pointsToList(int32_t count, int32_t datatype, PointAt pointAt) {
  if (count <= 0 || !kv::holdsPoint(datatype)) return nullptr;
  list_hdr* list = ll_create_list();
  if (!list) return nullptr;
  if (appendVertices(list, count, datatype, pointAt) == count) return list;
  kv_purge_polygon(list);
  return nullptr;
}

}  // namespace

extern "C" {

// A failed vertex takes back this call's vertices only: the caller's earlier
// vertices are not this function's to free.
int32_t kv_put_xypolyheap(const pnt_2d* points, int32_t count, list_hdr* list) {
  if (!list || !points || count == 0) return 0;
  if (count < 0) return list->count;
  list_item* cursor = list->current;
  const int32_t added = appendVertices(list, count, LL_POLY_2D, [&](int32_t i) {
    return pnt_3d{points[i].x, points[i].y, 0.0};
  });
  if (added == count) return list->count;
  for (int32_t i = 0; i < added; ++i) ll_delete_item(list, LL_TAIL, LL_TAIL);
  list->current = cursor;
  return 0;
}

int32_t kv_put_xyzpolyheap(const pnt_3d* points, int32_t count, list_hdr* list) {
  if (!list || !points || count == 0) return 0;
  if (count < 0) return list->count;
  if (appendVertices(list, count, LL_POLY_3D, [&](int32_t i) { return points[i]; }) == count)
    return list->count;
  kv_memerr("kv_put_xyzpolyheap - polyrec");
  return 0;
}

int32_t kv_get_xypolyheap(list_hdr* list, pnt_2d* points, int32_t* count) {
  if (!points) return 0;
  return copyPoints(list, count, [&](int32_t i, const pnt_3d& p) { points[i] = {p.x, p.y}; });
}

int32_t kv_get_xypolyheapvb(list_hdr* list, pnt_2d* points, int32_t* count) {
  return kv_get_xypolyheap(list, points, count);
}

int32_t kv_get_xyzpolyheap(list_hdr* list, pnt_3d* points, int32_t* count) {
  if (!points) return 0;
  return copyPoints(list, count, [&](int32_t i, const pnt_3d& p) { points[i] = p; });
}

list_hdr* kv_pnt2d_array_to_list(const pnt_2d* points, int32_t count, int32_t datatype, double z) {
  if (!points) return nullptr;
  return pointsToList(count, datatype, [&](int32_t i) {
    return pnt_3d{points[i].x, points[i].y, z};
  });
}

list_hdr* kv_pnt3d_array_to_list(const pnt_3d* points, int32_t count, int32_t datatype) {
  if (!points) return nullptr;
  return pointsToList(count, datatype, [&](int32_t i) { return points[i]; });
}

}  // extern "C"
