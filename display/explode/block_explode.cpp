// Inserts dissolved into copies of their block's entities, one set per cell
// of the insert's array. The context's block state is the explode's only for
// the call.

#include "display/kvexplode.h"

#include "display/explode/block_copies.h"
#include "display/kvattrib.h"

#include "database/kvdata.h"
#include "database/kventcopy.h"
#include "database/kventtypes.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using namespace kvview;

// Turns an insert into a list of placed copies that the caller owns, or returns null when there is
// nothing to give. kv_explode_block checks the insert, finds its block and loads the context's
// block fields; for each cell it then sets the matrix before copyMember duplicates the members and
// hands them to placeCopy. The context carries the matrix and colour between these steps, and
// SavedBlockState restores them when the call ends.
bool sameMagnitude(double a, double b) {
  return std::fabs(std::fabs(a) - std::fabs(b)) <= vorn::kEngineTolerance.allowance(b);
}

// A block without an entity list is passed over even if its name matches, which lets the explode
// use block->entities unchecked. Names compare with case, up to the size of the field.
const block_ent* blockNamed(const data_area* drawing, const char* name) {
  const list_hdr* blocks = drawing ? drawing->blocks : nullptr;
  if (!blocks) return nullptr;
  const list_item* item = blocks->head;
  for (int32_t i = 0; item && i < blocks->count; ++i, item = item->next) {
    const auto* block = static_cast<const block_ent*>(item->data);
    if (block && block->entities && std::strncmp(block->name, name, sizeof block->name) == 0)
      return block;
  }
  return nullptr;
}

// The block fields of the context as the caller had them.
class SavedBlockState {
 public:
  explicit SavedBlockState(scrn_glb& context)
      : context_(context),
        color_(context.color),
        active_(context.blk_active),
        nested_(context.blk_nested),
        mirrored_(context.mirrored_insert),
        base_(context.blk_base),
        insert_point_(context.blk_insert_pnt) {
    std::copy_n(context.blk_matrix, 16, matrix_);
  }
  ~SavedBlockState() {
    kv_set_current_color(&context_, color_);
    context_.blk_active = active_;
    context_.blk_nested = nested_;
    context_.mirrored_insert = mirrored_;
    context_.blk_base = base_;
    context_.blk_insert_pnt = insert_point_;
    std::copy_n(matrix_, 16, context_.blk_matrix);
  }
  SavedBlockState(const SavedBlockState&) = delete;
  SavedBlockState& operator=(const SavedBlockState&) = delete;

 private:
  scrn_glb& context_;
  const int32_t color_, active_, nested_, mirrored_;
  const pnt_3d base_, insert_point_;
  double matrix_[16];
};

void copyMember(scrn_glb& context, const InsertPlacement& placement, const entity& member,
                list_hdr& result) {
  entity* copy = kv_copy_ent(&member);
  if (!copy) return;
  // Settled before placeCopy, which resolves the colour with copy->layer current, so a member on
  // layer 0 is coloured by the insert's layer.
  if (std::strcmp(member.layer, "0") == 0)
    std::memcpy(copy->layer, placement.insert.layer, sizeof copy->layer);
  const bool nested = copy->entity_type == ENTITY_INSERT;
  // placeCopy hands the matrix itself to the transform, so the cleared flag can reach only the
  // layer and colour setters it calls.
  if (nested) context.blk_active = 0;
  const bool placed = placeCopy(context, placement, *copy);
  context.blk_active = 1;
  // The copy belongs to the list only once it is added; until then it has to be freed here.
  if (!placed || !ll_add_list_item(&result, LL_TAIL, copy, copy->entity_type))
    kv_purge_entity(copy);
}

}  // namespace

extern "C" {

list_hdr* kv_explode_block(scrn_glb* context, entity* record) {
  if (!context || !record || record->entity_type != ENTITY_INSERT || !record->geometry)
    return nullptr;
  const auto& reference = *static_cast<const insert_ent*>(record->geometry);
  // Radii are scaled by one factor, which could not describe a circle stretched 2 by 1. Signs may
  // differ: 2, -2, 2 passes.
  if (!sameMagnitude(reference.yscale, reference.xscale) ||
      !sameMagnitude(reference.zscale, reference.xscale))
    return nullptr;
  const block_ent* block = blockNamed(context->drawing, reference.name);
  if (!block || reference.rows < 1 || reference.columns < 1) return nullptr;

  list_hdr* result = ll_create_list();
  if (!result) return nullptr;
  // Must stand before the first change to the context; its destructor then restores the fields on
  // each return below.
  const SavedBlockState saved(*context);
  context->mirrored_insert = reference.xscale < -KV_TOLERANCE || reference.yscale < -KV_TOLERANCE ||
                             reference.zscale < -KV_TOLERANCE;
  context->blk_active = 1;
  context->blk_nested = 0;
  context->blk_base = block->basepnt;
  kv_set_current_color(context, record->color);
  const InsertPlacement placement{*record, reference};
  for (int32_t row = 0; row < reference.rows; ++row)
    for (int32_t column = 0; column < reference.columns; ++column) {
      const pnt_3d& at = reference.insertpnt;
      // Row 1, column 2 of an insert at (10, 5) with column spacing 4 and row spacing 3 gives (18,
      // 8). It is set before the matrix call, which runs once for each cell.
      context->blk_insert_pnt = {at.x + column * reference.column_spacing,
                                 at.y + row * reference.row_spacing, at.z};
      kv_set_block_matrix(context, record);
      const list_hdr* members = block->entities;
      const list_item* item = members->head;
      for (int32_t i = 0; item && i < members->count; ++i, item = item->next)
        if (item->data)
          copyMember(*context, placement, *static_cast<const entity*>(item->data), *result);
    }
  if (result->count == 0) {
    ll_purge_list(result);
    return nullptr;
  }
  return result;
}

}  // extern "C"
