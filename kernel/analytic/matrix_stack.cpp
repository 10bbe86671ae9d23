// Saved matrices under caller-chosen identifiers, kept in a list the caller
// owns. Only records of the stack's own datatype are matched, so a 3x3 record
// is never read or written as a 4x4 one.

#include "kernel/kvanalytic.h"
#include "kernel/lists/list_links.h"
#include "kernel/support/list_walk.h"
#include "kernel/support/record_alloc.h"

#include <algorithm>
#include <iterator>

namespace {

// The pointer returned is the record the list still holds, not a copy, so store can overwrite a
// saved matrix in place. It must not be freed by the caller.
template <class Record>
Record* savedMatrix(const list_hdr* list, int32_t datatype, uint32_t matrix_id) {
  const list_item* item = vorn::findItem(list, [&](const list_item& candidate) {
    // The datatype and the data pointer are tested before the cast, so a record of another type is
    // never read as a Record.
    return candidate.datatype == datatype && candidate.data &&
           static_cast<const Record*>(candidate.data)->matrix_id == matrix_id;
  });
  return item ? static_cast<Record*>(item->data) : nullptr;
}

// Overwrites a record saved under the identifier, or appends a new one.
template <class Record>
int32_t store(list_hdr* list, int32_t datatype, uint32_t matrix_id, const double* matrix,
              Record* (*create)(), const char* location) {
  if (!list) return 1;
  Record* record = savedMatrix<Record>(list, datatype, matrix_id);
  if (!record) {
    record = create();
    if (!record) {
      kv_memerr(location);
      return 80;
    }
    // The record belongs to the list only once this call succeeds; until then a failure has to
    // free it here.
    if (!ll_add_list_item(list, LL_TAIL, record, datatype)) {
      kv::freeRecord(record);
      return 80;
    }
    record->matrix_id = matrix_id;
  }
  // The element count comes from the record's own array, so the caller's matrix must hold at least
  // that many doubles.
  std::copy(matrix, matrix + std::size(record->matrix), record->matrix);
  return 0;
}

template <class Record>
int32_t restore(const list_hdr* list, int32_t datatype, uint32_t matrix_id, double* matrix) {
  const Record* record = savedMatrix<Record>(list, datatype, matrix_id);
  // A miss returns 1 and leaves the caller's matrix untouched.
  if (!record) return 1;
  std::copy(std::begin(record->matrix), std::end(record->matrix), matrix);
  return 0;
}

}  // namespace

extern "C" {

matrixrec2d* kv_create_matrixrec2d(void) { return kv::newRecord<matrixrec2d>(); }

matrixrec3d* kv_create_matrixrec3d(void) { return kv::newRecord<matrixrec3d>(); }

int32_t kv_storematrix2d(list_hdr* list, uint32_t matrix_id, const double matrix[9]) {
  return store(list, LL_MATRIXREC_2D, matrix_id, matrix, kv_create_matrixrec2d, "kv_storematrix2d");
}

int32_t kv_storematrix3d(list_hdr* list, uint32_t matrix_id, const double matrix[16]) {
  return store(list, LL_MATRIXREC_3D, matrix_id, matrix, kv_create_matrixrec3d, "storematrix3d");
}

int32_t kv_restorematrix2d(const list_hdr* list, uint32_t matrix_id, double matrix[9]) {
  return restore<matrixrec2d>(list, LL_MATRIXREC_2D, matrix_id, matrix);
}

int32_t kv_restorematrix3d(const list_hdr* list, uint32_t matrix_id, double matrix[16]) {
  return restore<matrixrec3d>(list, LL_MATRIXREC_3D, matrix_id, matrix);
}

int32_t kv_disposematrix2d(list_hdr* list) {
  // An empty list is refused like a null one and is not purged, so its header stays with the
  // caller.
  if (!list || !list->head) return 6;
  while (list->head) kv::freeRecord(ll_delete_list_item(list, LL_HEAD, LL_HEAD));
  return ll_purge_list(list);
}

// One body serves both names because disposal never looks at the datatype: it frees whatever
// records the list holds, 2D and 3D alike.
int32_t kv_disposematrix3d(list_hdr*) __attribute__((alias("kv_disposematrix2d")));

}  // extern "C"
