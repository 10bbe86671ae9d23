// Whole-record fields of leaders.

#include "database/entities/owned_text.h"
#include "database/kvimported.h"
#include "kernel/kvrecord.h"
#include "kernel/support/record_alloc.h"

#include <algorithm>

namespace {

// A new array of the given vertices, so that the leader never depends on the
// size of the array it held. Memory running out leaves the vertices as they were.
void replaceVertices(leader_ent* record, int32_t nverts, const pnt_3d* vertices) {
  // A count of zero or less keeps this null, which leaves the leader with no array and a count of
  // 0.
  pnt_3d* copy = nullptr;
  if (nverts > 0) {
    copy = kv_create_pnt_3d_array(nverts);
    // Returning before anything is freed keeps the old array and its count together.
    if (!copy) return;
    std::copy_n(vertices, nverts, copy);
  }
  // The old array goes only after the copy is made, so the given vertices may be the leader's own
  // array.
  kv::freeRecord(record->verts);
  record->verts = copy;
  // A negative count is stored as 0, which agrees with the null array.
  record->nverts = std::max(nverts, 0);
}

}  // namespace

extern "C" {

void kv_set_leader_ent(const char* dimstyle, int32_t arrowhead, int32_t creation, int32_t pathtype,
                       int32_t hookline, int32_t hookdir, int32_t textheight, int32_t textwidth,
                       int32_t nverts, const pnt_3d* vertices, const pnt_3d* hdir,
                       const pnt_3d* annoffset, const pnt_3d* blockoffset, const mtext_ent* mtext,
                       leader_ent* record) {
  if (!record) return;
  // A null style keeps the name the leader already has.
  if (dimstyle) kv_strcpy(record->dimstyle, sizeof record->dimstyle, dimstyle);
  record->arrowhead = arrowhead;
  record->creation = creation;
  record->pathtype = pathtype;
  record->hookline = hookline;
  record->hookdir = hookdir;
  record->textheight = textheight;
  record->textwidth = textwidth;
  // If memory runs out here the old vertices stay, but the fields around them still take their new
  // values, and the caller is not told.
  replaceVertices(record, nverts, vertices);
  record->hdir = *hdir;
  record->annoffset = *annoffset;
  record->blockoffset = *blockoffset;
  // A null text keeps the one the leader holds.
  if (!mtext) return;
  // An existing text record is reused; one is made only for a leader without any, and the
  // assignment is skipped if that fails.
  if (!record->mtext) record->mtext = kv_create_mtext_ent();
  // The whole record, its list header too: the pieces are shared.
  if (record->mtext) *record->mtext = *mtext;
}

void kv_get_leader_ent(char* dimstyle, int32_t* arrowhead, int32_t* creation, int32_t* pathtype,
                       int32_t* hookline, int32_t* hookdir, int32_t* textheight, int32_t* textwidth,
                       int32_t* nverts, pnt_3d* vertices, pnt_3d* hdir, pnt_3d* annoffset,
                       pnt_3d* blockoffset, mtext_ent* mtext, const leader_ent* record) {
  if (!record) return;
  if (dimstyle) kv::copyOut(dimstyle, record->dimstyle);
  *arrowhead = record->arrowhead;
  *creation = record->creation;
  *pathtype = record->pathtype;
  *hookline = record->hookline;
  *hookdir = record->hookdir;
  *textheight = record->textheight;
  *textwidth = record->textwidth;
  *nverts = record->nverts;
  // The caller's array must already have room for all the leader's vertices, as the count is
  // delivered only by this same call. With no array, the output points stay as they were.
  if (record->verts) std::copy_n(record->verts, record->nverts, vertices);
  *hdir = record->hdir;
  *annoffset = record->annoffset;
  *blockoffset = record->blockoffset;
  // A leader without text leaves the caller's record unwritten. Otherwise the copy shares its
  // pieces with the leader, which still owns them.
  if (mtext && record->mtext) *mtext = *record->mtext;
}

}  // extern "C"
