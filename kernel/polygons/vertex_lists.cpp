// Vertex lists as wholes: converting, copying, merging, numbering, finding,
// deleting and freeing their items. These functions free only the records of
// the kinds they make; data of any other kind belongs to whoever put it there.

#include "kernel/kvpolygon.h"
#include "kernel/lists/list_links.h"
#include "kernel/support/list_walk.h"
#include "kernel/support/record_alloc.h"
#include "kernel/lists/vertex_records.h"

#include <malloc.h>

namespace {

// Each vertex is two small heap blocks, which the C heap keeps for reuse
// after they are freed: a large list purged would leave its memory with the
// process. Handing the pages back walks the heap's free blocks, and a list as
// large made again faults every page in anew. Below this many vertices (some
// 20 MB) the blocks are kept for the next lists, as the overlay keeps up to
// 64 MiB of working memory from call to call.
constexpr int32_t kVerticesWorthReturning = 1 << 18;

bool holdsSeqnr(const list_item& item, int32_t seqnr) {
  return item.data && kv::holdsVertex(item.datatype) &&
         kv::seqnrOf(item.data, item.datatype) == seqnr;
}

// Frees the items from the head, each with its record, up to the first
// without data, which is left the head and the current item: what removing
// them one at a time from the head does, without mending the header each
// time. A count that runs out first empties the header, as a removal does.
void freeLeadingRecords(list_hdr* list) {
  list_item* item = list->head;
  if (!item || !item->data) return;
  while (item && item->data) {
    list_item* next = item == list->tail ? nullptr : item->next;
    kv::freeRecord(item->data);
    kv::freeRecord(item);
    item = next;
    if (--list->count <= 0) item = nullptr;
  }
  if (!item) {
    *list = list_hdr{};
    return;
  }
  item->prev = nullptr;
  list->head = list->current = item;
}

}  // namespace

extern "C" {

list_hdr* kv_morph_polyline(int32_t datatype, list_hdr* list, double* z) {
  if (!list || !list->head) return nullptr;
  const int32_t source = ll_get_datatype(list);
  if (source == datatype) return list;
  list_hdr* result = ll_create_list();
  if (!result || !kv::holdsPoint(source) || !kv::holdsPoint(datatype)) return result;

  kv::forEachItemFrom(list, list->head, [&](const list_item& item) {
    if (!item.data) return;
    pnt_3d point = kv::pointOf(item.data, source);
    if (kv::holds3d(source) && !kv::holds3d(datatype) && z) *z = point.z;
    if (!kv::holds3d(source) && kv::holds3d(datatype)) point.z = z ? *z : 0.0;
    kv::addRecord(result, LL_TAIL, kv::newPointRecord(datatype, point, result->count), datatype);
  });
  return result;
}

int32_t kv_copy_polygon(const list_hdr* from, list_hdr* to) {
  if (!from || !to || !from->head) return 0;
  const int32_t datatype = ll_get_datatype(from);
  if (!kv::holdsPolygonRecord(datatype)) return 0;
  int32_t copied = 0;
  bool failed = false;
  kv::forEachItemFrom(from, from->head, [&](const list_item& item) {
    if (failed || !item.data) return;
    if (kv::addRecord(to, LL_TAIL, kv::copyRecord(item.data, datatype), datatype))
      ++copied;
    else
      failed = true;
  });
  return failed ? -1 : copied;
}

int32_t kv_merge_polygon(list_hdr* from, list_hdr* to, int32_t position, int32_t step) {
  if (!from || !to || !from->head) return 0;
  const int32_t datatype = ll_get_datatype(from);
  const int32_t before = to->count;
  if (!to->head) {
    kv_copy_polygon(from, to);
  } else {
    if (ll_get_datatype(to) != datatype || !kv::holdsPolygonRecord(datatype)) return 0;
    kv::forEachItemFrom(from, from->current, [&](const list_item& item) {
      if (item.data) kv::addRecord(to, position, kv::copyRecord(item.data, datatype), datatype);
    });
  }
  if (kv::holdsVertex(datatype)) kv_renum_polygon(to, LL_HEAD, 0, step);
  return to->count - before;
}

int32_t kv_delete_polygon(list_hdr* list, int32_t position) {
  if (!list || !list->head || !kv::holdsPolygonRecord(ll_get_datatype(list))) return 0;
  return ll_delete_item(list, LL_CURRENT, position);
}

int32_t kv_find_polygon_seqnr(list_hdr* list, int32_t seqnr) {
  if (!list || !list->head) return 0;
  if (list->current && holdsSeqnr(*list->current, seqnr)) return 1;
  list_item* found =
      vorn::findItem(list, [&](const list_item& item) { return holdsSeqnr(item, seqnr); });
  list->current = found ? found : list->head;
  return found ? 1 : 0;
}

// An item without data stops the purge, and the header stays with the items
// that are left. The memory of a large list goes back to the system.
int32_t kv_purge_polygon(list_hdr* list) {
  if (!list) return 9;
  if (list->head && !kv::holdsPolygonRecord(ll_get_datatype(list))) return 9;
  const bool large = list->count >= kVerticesWorthReturning;
  freeLeadingRecords(list);
  const bool stopped = list->head != nullptr;
  if (!stopped) ll_purge_list(list);
  if (large) malloc_trim(0);
  return stopped ? 9 : 0;
}

int32_t kv_clear_polygon(list_hdr* list) {
  if (!list) return 0;
  const int32_t count = list->count;
  const bool ownsRecords = kv::holdsPolygonRecord(ll_get_datatype(list));
  while (list->head) {
    void* data = ll_delete_list_item(list, LL_HEAD, LL_HEAD);
    if (ownsRecords) kv::freeRecord(data);
  }
  ll_init_list_hdr(list);
  return count;
}

int32_t kv_renum_polygon(list_hdr* list, int32_t position, int32_t first, int32_t step) {
  if (!list || !list->head) return 0;
  ll_set_list_currpntr(list, position);
  const int32_t datatype = ll_get_datatype(list);
  if (!kv::holdsVertex(datatype)) return 0;
  int32_t numbered = 0;
  kv::forEachItemFrom(list, list->current, [&](const list_item& item) {
    if (item.data) kv::setSeqnr(item.data, datatype, kv::numberAt(first, numbered++, step));
  });
  return numbered;
}

}  // extern "C"
