// Whole-record fields of multi-lines and their vertex records.

#include "database/entities/owned_text.h"
#include "database/imported/embedded_lists.h"
#include "database/kvimported.h"
#include "database/tables/record_memory.h"

#include <algorithm>

namespace {

// Both the parameters and the fill values of a vertex are limited to this many.
constexpr int32_t kMaxValues = 16;

// Brings a count into the range of the arrays: -1 becomes 0, 3 stays 3 and 20 becomes 16.
int32_t valueCount(int32_t count) { return std::clamp(count, 0, kMaxValues); }

}  // namespace

extern "C" {

void kv_set_mline_ent(const char* style, double scale, int32_t justification, int32_t flags,
                      int32_t nverts, int32_t nelems, const pnt_3d* start, const list_hdr* vertices,
                      mline_ent* record) {
  if (!record) return;
  // A null style resets the name to the default, where the leader setter would keep the old one.
  kv_strcpy(record->style, sizeof record->style, style ? style : "DEFAULT");
  record->scale = scale;
  record->justification = justification;
  record->flags = flags;
  record->nverts = nverts;
  record->nelems = nelems;
  record->start = *start;
  // The vertices held before are freed unless the given list shares them; a null list keeps them,
  // while nverts above changes all the same.
  kv::adoptEmbeddedList(record->vertices, vertices, kv::freeOwnedItems);
}

void kv_get_mline_ent(char* style, double* scale, int32_t* justification, int32_t* flags,
                      int32_t* nverts, int32_t* nelems, pnt_3d* start, list_hdr* vertices,
                      const mline_ent* record) {
  if (!record) return;
  // An empty stored style leaves the caller's buffer as it was, so the caller should fill it
  // beforehand.
  if (record->style[0]) kv::copyOut(style, record->style);
  *scale = record->scale;
  *justification = record->justification;
  *flags = record->flags;
  *nverts = record->nverts;
  *nelems = record->nelems;
  *start = record->start;
  *vertices = record->vertices;
}

void kv_set_mlvert(const pnt_3d* pnt, const pnt_3d* direction, const pnt_3d* miter, int32_t nparams,
                   const double* params, int32_t nfill, const double* fill, mlvert* record) {
  if (!record) return;
  // Clearing first leaves zeros after the last copied value when the new counts are smaller. It
  // also means the arguments must not point into this record, or they would be wiped before being
  // read.
  kv::clearRecord(record);
  record->pnt = *pnt;
  record->direction = *direction;
  record->miter = *miter;
  record->nparams = valueCount(nparams);
  // The length is the limited count just stored, so a caller that passes 20 values has the first
  // 16 kept.
  std::copy_n(params, record->nparams, record->params);
  record->nfill = valueCount(nfill);
  std::copy_n(fill, record->nfill, record->fill);
}

void kv_get_mlvert(pnt_3d* pnt, pnt_3d* direction, pnt_3d* miter, int32_t* nparams, double* params,
                   int32_t* nfill, double* fill, const mlvert* record) {
  if (!record) return;
  *pnt = record->pnt;
  *direction = record->direction;
  *miter = record->miter;
  *nparams = valueCount(record->nparams);
  // The count is limited again on reading, so a record whose count was set by other means cannot
  // run past its array. The caller's arrays need room for up to 16 values.
  std::copy_n(record->params, *nparams, params);
  *nfill = valueCount(record->nfill);
  std::copy_n(record->fill, *nfill, fill);
}

}  // extern "C"
