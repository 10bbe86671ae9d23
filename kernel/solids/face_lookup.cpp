// Reading faces and vertices out of their lists.

#include "kernel/kvsolid.h"
#include "kernel/lists/list_links.h"
#include "kernel/solids/solid_lists.h"
#include "kernel/lists/vertex_records.h"
#include "kernel/support/list_walk.h"

#include <algorithm>

namespace {

// Looks up faces and vertices in linked lists and copies what it finds into storage the caller
// provides. kv_get_face searches by number and kv_get_next_face_loc steps by position; both set
// the list's cursor, so a walk can continue from a face that was searched for. An item of another
// datatype, or one without data, counts as no face.
const polyface_3d* faceOf(const list_item* item) {
  return item && item->datatype == LL_POLYFACE_3D ? static_cast<const polyface_3d*>(item->data)
                                                  : nullptr;
}

}  // namespace

extern "C" {

// The cursor stays on the face found, or on the last face.
int32_t kv_get_face(list_hdr* faces, int32_t face_number, pnt_3d* normal_dir, int32_t* flags,
                    int32_t* indices) {
  // A null or empty list is turned away before the cursor or an output is touched.
  if (!faces || !faces->head) return 0;
  list_item* found = vorn::findItem(faces, [&](const list_item& item) {
    const polyface_3d* face = faceOf(&item);
    return face && face->face_number == face_number;
  });
  faces->current = found ? found : faces->tail;
  if (!found) return 0;
  const polyface_3d& face = *faceOf(found);
  *normal_dir = {face.normal.dx, face.normal.dy, face.normal.dz};
  std::copy_n(face.edge_flag, 4, flags);
  // Passing vertex_count limits the copy to the slots in use: a triangle writes three entries, a
  // face with six vertices four from the record and two from its extra list.
  kv::copyFaceIndices(face, face.vertex_count, indices);
  return face.vertex_count;
}

int32_t kv_get_next_face_loc(list_hdr* faces, int32_t* face_number, int32_t* vertex_count,
                             int32_t* indices, int32_t* flags, vector_3d* normal,
                             int32_t position) {
  if (!faces) return 0;
  // A position outside the range LL_HEAD to LL_CURRENT is taken as LL_HEAD.
  ll_set_list_currpntr(faces, position >= LL_HEAD && position <= LL_CURRENT ? position : LL_HEAD);
  const polyface_3d* face = faceOf(faces->current);
  // By now the cursor has moved, but the outputs keep their old values.
  if (!face) return 0;
  *face_number = face->face_number;
  *vertex_count = face->vertex_count;
  *normal = face->normal;
  std::copy_n(face->edge_flag, 4, flags);
  kv::copyFaceIndices(*face, face->vertex_count, indices);
  return 1;
}

int32_t kv_get_facevertex(const list_hdr* vertices, int32_t seqnr, pnt_3d* point) {
  // The match is on the stored seqnr, not on the place in the list. The datatype is tested before
  // the cast.
  const list_item* found = vorn::findItem(vertices, [&](const list_item& item) {
    return item.datatype == LL_POLY_3D && item.data &&
           static_cast<const poly_3d*>(item.data)->seqnr == seqnr;
  });
  if (!found) return 0;
  *point = kv::pointOf(found->data, found->datatype);
  return 1;
}

// Hands out the data pointers themselves, null ones included, so array needs a slot for each item.
int32_t kv_get_vertex_list(const list_hdr* list, void** array) {
  if (!array) return 0;
  int32_t written = 0;
  vorn::forEachItem(list, [&](const list_item& item) { array[written++] = item.data; });
  return written;
}

}  // extern "C"
