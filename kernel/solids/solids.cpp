// Solid records as wholes: making, filling, reading, copying, clearing and
// freeing them with the lists and parameter record they own.

#include "kernel/kvpolygon.h"
#include "kernel/solids/primitive_kinds.h"
#include "kernel/support/record_alloc.h"
#include "kernel/solids/solid_lists.h"

namespace {

// Returns a new list that the caller owns, or null when it can't be made or filled. After a failed
// fill the list goes through kv::purgeFaceList together with the faces already copied into it.
list_hdr* copyFaces(const list_hdr* faces) {
  list_hdr* copy = ll_create_list();
  if (copy && !kv::appendFaceCopies(faces, copy)) {
    kv::purgeFaceList(copy);
    return nullptr;
  }
  return copy;
}

}  // namespace

extern "C" {

solid* kv_create_solid(void) { return kv::createRecord<solid>("kv_create_solid"); }

// Overwrites the whole record with defaults and frees nothing, so a solid that still owns lists or
// a parameter record must go through kv_clear_solid first. A null body also gives 0.
int32_t kv_init_solid(solid* body) {
  if (body) *body = solid{};
  return 0;
}

void kv_set_solid(int32_t solid_type, int32_t face_count, int32_t vertex_count, double min_x,
                  double min_y, double min_z, double max_x, double max_y, double max_z,
                  list_hdr* faces, list_hdr* vertices, void* prim_data, solid* body) {
  if (!body) return;
  // The old record has to go before solid_type is overwritten, because the old type selects how it
  // is freed. A caller that passes the body's own record back keeps it, as for a change of counts
  // or box only.
  if (body->prim_data && body->prim_data != prim_data)
    kv::freePrimitiveRecord(kv::primitiveKind(body->solid_type), body->prim_data);
  body->solid_type = solid_type;
  body->face_count = face_count;
  body->vertex_count = vertex_count;
  body->box_min = {min_x, min_y, min_z};
  body->box_max = {max_x, max_y, max_z};
  body->prim_data = prim_data;
  // Faces and vertices need different release functions, since a face owns lists of its own.
  kv::adoptItems(body->face_list, faces, kv::purgeFaces);
  kv::adoptItems(body->vertex_list, vertices, kv_clear_polygon);
}

// With a null body no output is written and the result is null. Otherwise the scalar outputs are
// written through their pointers without a check, so each must be given.
list_hdr* kv_get_solid(int32_t* solid_type, int32_t* face_count, int32_t* vertex_count,
                       double* min_x, double* min_y, double* min_z, double* max_x, double* max_y,
                       double* max_z, list_hdr* faces_out, list_hdr* vertices_out,
                       const solid* body) {
  if (!body) return nullptr;
  *solid_type = body->solid_type;
  *face_count = body->face_count;
  *vertex_count = body->vertex_count;
  *min_x = body->box_min.x;
  *min_y = body->box_min.y;
  *min_z = body->box_min.z;
  *max_x = body->box_max.x;
  *max_y = body->box_max.y;
  *max_z = body->box_max.z;
  kv::viewItems(faces_out, body->face_list);
  kv::viewItems(vertices_out, body->vertex_list);
  return faces_out;
}

// The result is the body's own record, not a copy. It ends when kv_clear_solid runs or
// kv_set_solid puts another record in its place.
void* kv_get_solid_data(const solid* body) { return body ? body->prim_data : nullptr; }

int32_t kv_clear_solid(solid* body) {
  if (!body) return 0;
  kv::purgeFaceList(body->face_list);
  if (body->vertex_list) kv_purge_polygon(body->vertex_list);
  // Needs the type the record was made under, so solid_type must not change between setting and
  // clearing. Type, counts and box keep their values afterwards.
  kv::freePrimitiveRecord(kv::primitiveKind(body->solid_type), body->prim_data);
  // Nulling the three pointers keeps a later clear, purge or kv_set_solid from releasing the same
  // memory twice.
  body->face_list = nullptr;
  body->vertex_list = nullptr;
  body->prim_data = nullptr;
  return 0;
}

// Ends the life of the body itself as well as what it owns; the pointer must not be used
// afterwards.
int32_t kv_purge_solid(solid* body) {
  const int32_t result = kv_clear_solid(body);
  kv::freeRecord(body);
  return result;
}

solid* kv_copy_solid(const solid* body) {
  if (!body) return nullptr;
  solid* copy = kv_create_solid();
  if (!copy) return nullptr;
  // The type is set before the record is copied, so that the purge after a failure frees that
  // record under the right kind.
  copy->solid_type = body->solid_type;
  copy->face_count = body->face_count;
  copy->vertex_count = body->vertex_count;
  copy->box_min = body->box_min;
  copy->box_max = body->box_max;
  // A record on a type without a record kind is not the kernel's to copy.
  const bool copiesRecord =
      body->prim_data && kv::primitiveKind(body->solid_type) != kv::PrimitiveKind::kNone;
  // The chain stops at the first part that fails, and kv_purge_solid then releases the parts made
  // before it. A record of kind kNone doesn't count as a failure: the copy succeeds without it.
  const bool complete =
      (copy->face_list = copyFaces(body->face_list)) &&
      (copy->vertex_list = kv::copyPointList(body->vertex_list)) &&
      (!copiesRecord || (copy->prim_data = kv_copy_solid_data(body->solid_type, body->prim_data)));
  if (complete) return copy;
  kv_purge_solid(copy);
  return nullptr;
}

// The type alone decides how the record is read, so it must be the one the record belongs to.
void* kv_copy_solid_data(int32_t solid_type, const void* record) {
  return kv::copyPrimitiveRecord(kv::primitiveKind(solid_type), record);
}

}  // extern "C"
