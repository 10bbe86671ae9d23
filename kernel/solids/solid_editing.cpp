// Adding and deleting the faces and vertices of a solid, its counts and box
// following each change.

#include "kernel/curves/curve_support.h"
#include "kernel/kvmath.h"
#include "kernel/kvsolid.h"
#include "kernel/support/record_alloc.h"
#include "kernel/solids/solid_lists.h"

extern "C" {

// The normal comes from the first three indices. With fewer than three vertices, no indices or a
// failed normal, the face is still added, with a zero normal.
int32_t kv_add_face(int32_t face_number, const int32_t* indices, const int32_t* flags,
                    int32_t vertex_count, solid* body) {
  if (!body || !kv::ensureList(body->face_list)) return 0;
  vector_3d normal{};
  if (vertex_count >= 3 && indices &&
      kv_get_face_normal(indices[0], indices[1], indices[2], body->vertex_list, &normal) != 0)
    normal = vector_3d{};
  polyface_3d* face = kv_create_polyface_3d();
  if (!face) return 0;
  // Until the list takes the record, this function owns it, so either failure purges it here and
  // leaves face_count alone.
  if (kv_set_polyface_3d(face_number, vertex_count, indices, flags, &normal, face) != 0 ||
      !ll_add_list_item(body->face_list, LL_TAIL, face, LL_POLYFACE_3D)) {
    kv_purge_polyface_3d(face);
    return 0;
  }
  ++body->face_count;
  return 1;
}

int32_t kv_delete_face(solid* body, int32_t position) {
  if (!body || !body->face_list) return 0;
  ll_set_list_currpntr(body->face_list, position);
  // LL_NEXT makes the following face current, which kv_delete_face_list counts on.
  void* face = ll_delete_list_item(body->face_list, position, LL_NEXT);
  if (!face) return 0;
  kv_purge_polyface_3d(static_cast<polyface_3d*>(face));
  --body->face_count;
  return 1;
}

int32_t kv_delete_face_list(solid* body) {
  if (!body || !body->face_list) return 0;
  // Deletion starts at the head; each round takes the face that the round before left current. The
  // emptied header stays with the solid.
  ll_set_list_currpntr(body->face_list, LL_HEAD);
  int32_t deleted = 0;
  while (kv_delete_face(body, LL_CURRENT)) ++deleted;
  return deleted;
}

// Any position other than LL_HEAD appends. faceCorners reads face indices as positions in this
// list, so inserting at the head shifts the vertices that existing faces refer to.
int32_t kv_add_vertex(solid* body, int32_t seqnr, const pnt_3d* point, int32_t position) {
  if (!body || !point || !kv::ensureList(body->vertex_list)) return 0;
  poly_3d* vertex = kv_create_poly_3d();
  if (!vertex) return 0;
  *vertex = {seqnr, point->x, point->y, point->z};
  if (!ll_add_list_item(body->vertex_list, position == LL_HEAD ? LL_HEAD : LL_TAIL, vertex,
                        LL_POLY_3D)) {
    kv::freeRecord(vertex);
    return 0;
  }
  ++body->vertex_count;
  pnt_3d& low = body->box_min;
  pnt_3d& high = body->box_max;
  // Each coordinate widens by itself: a box from x 0 to 4 given a point at x -2 becomes -2 to 4.
  low = {kv_rmin(low.x, point->x), kv_rmin(low.y, point->y), kv_rmin(low.z, point->z)};
  high = {kv_rmax(high.x, point->x), kv_rmax(high.y, point->y), kv_rmax(high.z, point->z)};
  return 1;
}

int32_t kv_delete_vertex(solid* body, int32_t position) {
  if (!body || !body->vertex_list || position < LL_HEAD || position > LL_CURRENT) return 0;
  // An answer other than the requested position means it could not be made current, so nothing is
  // deleted.
  if (ll_set_list_currpntr(body->vertex_list, position) != position) return 0;
  void* vertex = ll_delete_list_item(body->vertex_list, LL_CURRENT, LL_NEXT);
  if (!vertex) return 0;
  kv::freeRecord(vertex);
  --body->vertex_count;
  return 1;
}

int32_t kv_delete_vertex_list(solid* body) {
  if (!body || !body->vertex_list) return 0;
  int32_t removed = 0;
  // The count falls with each item, so it stays in step with the list.
  while (body->vertex_list->head) {
    kv::freeRecord(ll_delete_list_item(body->vertex_list, LL_HEAD, LL_HEAD));
    --body->vertex_count;
    ++removed;
  }
  return removed;
}

}  // extern "C"
