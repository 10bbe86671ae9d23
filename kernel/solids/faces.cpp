// Face records: making, filling, reading, copying and freeing them, and the
// face lists that solids, surfaces and pictures own. A face owns its extra
// index list and the polygon list a caller attached as aux_list.

#include "kernel/kvpolygon.h"
#include "kernel/kvsolid.h"
#include "kernel/lists/list_links.h"
#include "kernel/support/list_walk.h"
#include "kernel/support/record_alloc.h"
#include "kernel/solids/solid_lists.h"
#include "kernel/lists/vertex_records.h"

#include <algorithm>

namespace {

// Index items are single inumber blocks whatever datatype they were added
// with, so they are freed without asking the datatype.
void clearIndexList(list_hdr* list) {
  if (!list) return;
  while (list->head) kv::freeRecord(ll_delete_list_item(list, LL_HEAD, LL_HEAD));
}

// Index items are freed before the header through which they are reached. Both pointers end up
// null, so a face that lives on, as in kv_set_polyface_3d, can be released again.
void releaseLists(polyface_3d& face) {
  clearIndexList(face.extra_indices);
  ll_purge_list(face.extra_indices);
  face.extra_indices = nullptr;
  if (face.aux_list) kv_purge_polygon(face.aux_list);
  face.aux_list = nullptr;
}

// A new list holding copies of the index items, their datatypes kept.
list_hdr* copyIndexList(const list_hdr* from) {
  list_hdr* copy = ll_create_list();
  if (!copy) return nullptr;
  bool failed = false;
  vorn::forEachItem(from, [&](const list_item& item) {
    // The walk is not broken off after a failure; the flag turns the remaining visits into no-ops.
    if (failed || !item.data) return;
    int32_t* index = kv_create_inumber();
    if (index) *index = *static_cast<const int32_t*>(item.data);
    failed = !kv::addRecord(copy, LL_TAIL, index, item.datatype);
  });
  if (!failed) return copy;
  // The caller gets a complete list or null, so the copies made so far are freed here.
  clearIndexList(copy);
  ll_purge_list(copy);
  return nullptr;
}

}  // namespace

namespace kv {

// Empties the list but keeps its header. The datatype is not looked at, so the list must hold only
// faces; an item without data is removed and counted too.
int32_t purgeFaces(list_hdr* faces) {
  int32_t freed = 0;
  for (; faces && faces->head; ++freed)
    kv_purge_polyface_3d(static_cast<polyface_3d*>(ll_delete_list_item(faces, LL_HEAD, LL_HEAD)));
  return freed;
}

void purgeFaceList(list_hdr* faces) {
  purgeFaces(faces);
  ll_purge_list(faces);
}

// Copies are added at the tail of what the target already holds. After a failure the copies added
// earlier stay there, and the caller learns of it only from the false result.
bool appendFaceCopies(const list_hdr* from, list_hdr* to) {
  bool failed = false;
  vorn::forEachItem(from, [&](const list_item& item) {
    if (failed || !item.data) return;
    polyface_3d* copy = kv_copy_polyface_3d(static_cast<const polyface_3d*>(item.data));
    failed = !copy || !ll_add_list_item(to, LL_TAIL, copy, LL_POLYFACE_3D);
    // This copy did not get into the list and has no other owner. It may be null here, which the
    // purge accepts.
    if (failed) kv_purge_polyface_3d(copy);
  });
  return !failed;
}

// record_slots limits only the part taken from the record; extra indices start at indices[4] in
// any case. With vertex_count 6 and one extra item, next stops at 5 and the result is false; with
// two it reaches 6 and the result is true. A triangle is complete at once, as next starts at 4.
bool copyFaceIndices(const polyface_3d& face, int32_t record_slots, int32_t* indices) {
  std::copy_n(face.vertex_index, std::clamp(record_slots, 0, 4), indices);
  int32_t next = 4;
  vorn::forEachItem(face.extra_indices, [&](const list_item& item) {
    if (next < face.vertex_count && item.data) indices[next++] = *static_cast<int32_t*>(item.data);
  });
  return next >= face.vertex_count;
}

}  // namespace kv

extern "C" {

polyface_3d* kv_create_polyface_3d(void) {
  return kv::createRecord<polyface_3d>("kv_create_polyface_3d");
}

int32_t kv_set_polyface_3d(int32_t face_number, int32_t vertex_count, const int32_t* indices,
                           const int32_t* flags, const vector_3d* normal, polyface_3d* face) {
  if (!face) return 1;
  // The face must hold valid or null list pointers on entry. They are released first because the
  // reset below overwrites them.
  releaseLists(*face);
  *face = polyface_3d{};
  face->face_number = face_number;
  face->vertex_count = vertex_count;
  if (normal) face->normal = *normal;
  for (int32_t k = 0; k < std::min(vertex_count, 4); ++k) {
    if (indices) face->vertex_index[k] = indices[k];
    if (flags) face->edge_flag[k] = flags[k];
  }
  // Without indices a larger face keeps its vertex_count but gets no extra list, so
  // kv_get_polyface_3d returns 2 for it.
  if (vertex_count <= 4 || !indices) return 0;
  face->extra_indices = ll_create_list();
  if (!face->extra_indices) return 80;
  for (int32_t k = 4; k < vertex_count; ++k) {
    int32_t* index = kv_create_inumber();
    if (index) *index = indices[k];
    // Indices added before a failure stay with the face and go when its lists are next released.
    if (!kv::addRecord(face->extra_indices, LL_TAIL, index, LL_FACE_INDEX)) return 80;
  }
  return 0;
}

int32_t kv_get_polyface_3d(int32_t* face_number, int32_t* vertex_count, int32_t* indices,
                           int32_t* flags, vector_3d* normal, const polyface_3d* face) {
  if (!face) return 1;
  *face_number = face->face_number;
  *vertex_count = face->vertex_count;
  *normal = face->normal;
  std::copy_n(face->edge_flag, 4, flags);
  // All four record slots are copied even for a triangle, so indices needs room for at least four
  // entries, unlike in kv_get_face. The result 2 means that the extra list ran out before
  // vertex_count was reached.
  return kv::copyFaceIndices(*face, 4, indices) ? 0 : 2;
}

polyface_3d* kv_copy_polyface_3d(const polyface_3d* face) {
  if (!face) return nullptr;
  polyface_3d* copy = kv_create_polyface_3d();
  if (!copy) return nullptr;
  *copy = *face;
  // The assignment above left the copy pointing at the original's lists. Both pointers are
  // replaced before the check below, so that purging a failed copy cannot free what the original
  // owns.
  copy->extra_indices = face->extra_indices ? copyIndexList(face->extra_indices) : nullptr;
  copy->aux_list = face->aux_list ? kv::copyPointList(face->aux_list) : nullptr;
  if ((face->extra_indices && !copy->extra_indices) || (face->aux_list && !copy->aux_list)) {
    kv_purge_polyface_3d(copy);
    return nullptr;
  }
  return copy;
}

// Drops the extra index items only: the list header, vertex_count, the first four indices and
// aux_list remain.
void kv_clear_polyface_3d(polyface_3d* face) {
  if (face) clearIndexList(face->extra_indices);
}

void kv_purge_polyface_3d(polyface_3d* face) {
  if (!face) return;
  releaseLists(*face);
  kv::freeRecord(face);
}

}  // extern "C"
