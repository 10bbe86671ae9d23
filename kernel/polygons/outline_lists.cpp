// Building and freeing lists of vertex lists.

#include "kernel/polygons/outline_lists.h"

#include "kernel/kvpolygon.h"

namespace kv {

// Turns points into a vertex list numbered from `first` and appends it to an outer list, whose
// purge later frees the outlines before the list itself.
bool appendOutline(list_hdr* lists, std::span<const pnt_2d> points, int32_t datatype,
                   int32_t first) {
  list_hdr* outline =
      kv_pnt2d_array_to_list(points.data(), static_cast<int32_t>(points.size()), datatype, 0.0);
  if (!outline) return false;
  kv_renum_polygon(outline, LL_HEAD, first, 1);
  if (ll_add_list_item(lists, LL_TAIL, outline, LL_LIST)) return true;
  // Not linked in, so purging `lists` would never reach it.
  kv_purge_polygon(outline);
  return false;
}

void purgeOutlineLists(list_hdr* lists) {
  if (!lists) return;
  // Taking the head off each time is what ends the loop.
  while (lists->head)
    kv_purge_polygon(static_cast<list_hdr*>(ll_delete_list_item(lists, LL_HEAD, LL_HEAD)));
  ll_purge_list(lists);
}

}  // namespace kv
