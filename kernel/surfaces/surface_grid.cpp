// The faces of a regular point grid and the lookup of one face with its points.

#include "kernel/kvsurface.h"
#include "kernel/lists/vertex_records.h"

namespace {

// Walks from the head, so the cost grows with the index. An index past the end gives null.
const list_item* itemAt(const list_hdr* list, int32_t index) {
  const list_item* item = list->head;
  for (int32_t k = 0; item && k < index; ++k) item = item->next;
  return item;
}

}  // namespace

extern "C" int32_t kv_build_surface_face_list(int32_t rows, int32_t row_length, list_hdr* faces,
                                              list_hdr* vertices) {
  if (rows < 2 || row_length < 2 || !faces) return 0;
  int32_t added = 0;
  for (int32_t r = 0; r + 1 < rows; ++r) {
    for (int32_t c = 0; c + 1 < row_length; ++c) {
      const int32_t i = r * row_length + c;
      // The corners go round the cell: 2 rows of 3 points give the faces 0, 1, 4, 3 and 1, 2, 5,
      // 4.
      const int32_t indices[4] = {i, i + 1, i + 1 + row_length, i + row_length};
      vector_3d normal{};
      // Only three of the corners define the normal; the fourth has no say even when the cell is
      // not flat.
      kv_get_face_normal(indices[0], indices[1], indices[2], vertices, &normal);
      polyface_3d* face = kv_create_polyface_3d();
      // A skipped face uses up no number, because added moves on only when a face is stored. It
      // serves as both the next number and the final count.
      if (!face) continue;
      kv_set_polyface_3d(added, 4, indices, nullptr, &normal, face);
      if (kv::addRecord(faces, LL_TAIL, face, LL_POLYFACE_3D)) ++added;
    }
  }
  return added;
}

extern "C" int32_t kv_get_surface_face(const surface* patch, int32_t face_number, pnt_3d* points,
                                       double* normal) {
  if (!patch || !patch->faces || !patch->vertices || face_number < 0 ||
      face_number > patch->faces->count)
    return 0;
  // Looks for the number stored in the face, not its place in the list, so a list numbered from 1
  // works too.
  for (const list_item* item = patch->faces->head; item; item = item->next) {
    const auto* face = static_cast<const polyface_3d*>(item->data);
    if (item->datatype != LL_POLYFACE_3D || face->face_number != face_number) continue;
    // At most four corners are copied, so points needs room for four. An index beyond the vertex
    // list gives a point at the origin.
    const int32_t count = face->vertex_count < 4 ? face->vertex_count : 4;
    for (int32_t k = 0; k < count; ++k) {
      const list_item* vertex = itemAt(patch->vertices, face->vertex_index[k]);
      points[k] = vertex ? kv::pointOf(vertex->data, vertex->datatype) : pnt_3d{};
    }
    normal[0] = face->normal.dx;
    normal[1] = face->normal.dy;
    normal[2] = face->normal.dz;
    return count;
  }
  return 0;
}
