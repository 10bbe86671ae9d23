// Headers whose items change owner, and faces read against their vertices.

#include "kernel/curves/curve_support.h"
#include "kernel/kvpolygon.h"
#include "kernel/solids/solid_lists.h"

#include <algorithm>

namespace kv {

bool adoptItems(list_hdr*& owned, list_hdr* given, int32_t (*empty)(list_hdr*)) {
  // An equal head means that the given header is a view of the owner's own items; emptying the
  // owner first would free the very items being handed over.
  if (given && owned && given->head && given->head == owned->head) {
    *owned = *given;
    ll_init_list_hdr(given);
    return true;
  }
  empty(owned);
  if (!ensureList(owned)) return false;
  moveItems(given, owned);
  return true;
}

// The old contents of the header are overwritten, not freed, so it should own no items on entry.
void viewItems(list_hdr* out, const list_hdr* list) {
  if (!out) return;
  if (list)
    *out = *list;
  else
    ll_init_list_hdr(out);
}

list_hdr* copyPointList(const list_hdr* from) {
  list_hdr* copy = ll_create_list();
  if (copy && kv_copy_polygon(from, copy) < 0) {
    kv_purge_polygon(copy);
    return nullptr;
  }
  return copy;
}

bool faceCorners(const polyface_3d& face, const std::vector<pnt_3d>& points,
                 std::vector<pnt_3d>& corners) {
  if (face.vertex_count < 0) return false;
  std::vector<int32_t> indices(static_cast<std::size_t>(std::max(face.vertex_count, 4)));
  if (!copyFaceIndices(face, face.vertex_count, indices.data())) return false;
  corners.clear();
  for (int32_t k = 0; k < face.vertex_count; ++k) {
    const int32_t index = indices[static_cast<std::size_t>(k)];
    // Indices count from 0: with 8 points, 7 is the last one accepted. On false, corners may hold
    // the vertices read so far and must not be used.
    if (index < 0 || static_cast<std::size_t>(index) >= points.size()) return false;
    corners.push_back(points[static_cast<std::size_t>(index)]);
  }
  return true;
}

}  // namespace kv
