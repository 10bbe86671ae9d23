// The vertices of shaded pictures and the pointer tables through which the
// display library reaches faces and vertices by number. None of these report
// a failed allocation: the display library has its own message for it.

#include "kernel/kvsolid.h"
#include "kernel/support/record_alloc.h"

#include <cstdlib>

namespace {

// n + 1 pointer slots, cleared or not.
template <class T>
T** pointerTable(int32_t n, bool cleared) {
  if (n < 0) return nullptr;
  const std::size_t slots = static_cast<std::size_t>(n) + 1;
  return static_cast<T**>(cleared ? std::calloc(slots, sizeof(T*))
                                  : std::malloc(slots * sizeof(T*)));
}

}  // namespace

extern "C" {

vertex_pnt* kv_create_vertex_pnt(void) { return kv::newRecord<vertex_pnt>(); }

// The face numbers in face_refs belong to whoever added them.
void kv_purge_vertex_pnt(vertex_pnt* vertex) {
  if (!vertex) return;
  if (list_hdr* refs = vertex->face_refs) {
    while (refs->head) ll_delete_list_item(refs, LL_HEAD, LL_HEAD);
    ll_purge_list(refs);
  }
  kv::freeRecord(vertex);
}

vertex_pnt** kv_create_vertexpnt_pntrarray(int32_t n) { return pointerTable<vertex_pnt>(n, true); }

polyface_3d** kv_create_polyface3d_pntrarray(int32_t n) {
  return pointerTable<polyface_3d>(n, false);
}

}  // extern "C"
