// The UCS icon inserts of a drawing, found by the block they name.

#include "database/entities/list_walk.h"
#include "database/kvdata.h"
#include "database/kvucsicon.h"
#include "kernel/kvmath.h"

#include <utility>

namespace {

// The first INSERT of the context's UCS-icon list naming the block, made the
// list's current item.
entity* iconInsert(scrn_glb* context, const char* block) {
  if (!context || !block || !context->drawing) return nullptr;
  list_hdr* icons = context->drawing->ucsicon_list;
  list_item* item = kv::findItem<entity>(icons, [block](const entity& e) {
    // The entity type is tested before the cast, because geometry points to a different record for
    // each type.
    return e.entity_type == ENTITY_INSERT && e.geometry &&
           kv::sameName(static_cast<const insert_ent*>(e.geometry)->name, block);
  });
  if (!item) return nullptr;
  // The cursor moves only on a hit. The scale and insertion point setters search through here, so
  // they move it too.
  icons->current = item;
  return static_cast<entity*>(item->data);
}

insert_ent* iconRecord(scrn_glb* context, const char* block) {
  entity* found = iconInsert(context, block);
  return found ? static_cast<insert_ent*>(found->geometry) : nullptr;
}

}  // namespace

extern "C" {

entity* kv_set_ucsicon(scrn_glb* context, entity* insert) {
  if (!context || !insert) return nullptr;
  const auto* record = static_cast<const insert_ent*>(insert->geometry);
  // An insert without a record leaves the block name empty but still becomes the current icon.
  kv_strcpy(context->ucsicon_block, sizeof context->ucsicon_block, record ? record->name : "");
  // The context only points at the insert; the one replaced is returned, not freed.
  return std::exchange(context->ucsicon_insert, insert);
}

entity* kv_get_ucsicon(scrn_glb* context, const char* block) { return iconInsert(context, block); }

double kv_set_ucsicon_scale(scrn_glb* context, const char* block, double scale) {
  // Rejected before the search, so a scale of zero or less leaves the list's cursor where it was.
  if (scale <= KV_TOLERANCE) return 0.0;
  insert_ent* record = iconRecord(context, block);
  if (!record) return 0.0;
  record->xscale = record->yscale = record->zscale = scale;
  return 1.0;
}

pnt_3d* kv_set_ucsicon_insert_pnt(pnt_3d* previous, scrn_glb* context, const char* block,
                                  const pnt_3d* point) {
  // A null point skips the search, and previous then receives the origin, just as for an unknown
  // block. previous itself must not be null.
  insert_ent* record = point ? iconRecord(context, block) : nullptr;
  *previous = record ? std::exchange(record->insertpnt, *point) : pnt_3d{};
  return previous;
}

}  // extern "C"
