// Inserts: for each cell of the array, row by row, the block's entities
// through the insert's transform composed with those of the enclosing
// inserts. The block state of the context belongs to the innermost insert
// while its block is walked and is handed back to the enclosing one after.

#include "display/kvinsert.h"

#include "display/kvattrib.h"
#include "display/kvpick.h"

#include "display/inserts/attribute_texts.h"
#include "display/inserts/block_members.h"
#include "display/render/renderer_frame.h"

#include "database/kvdata.h"
#include "database/kventplaces.h"
#include "database/kventtypes.h"
#include "kernel/kvanalytic.h"
#include "database/support/extrusion.h"
#include "kernel/support/list_walk.h"
#include "support/member_budget.h"
#include "support/open_chain.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using namespace kvview;

constexpr FrameRules kInsert{2, 2, false, true, false, false};
constexpr int32_t kAllPlaces = 9000;
// Returned when the insert was drawn only up to the bound below.
constexpr int32_t kDrawnInPart = 4;

// One top-level insert draws at most its budget of members, and says so when
// the bound cut it short.
using vorn::MemberBudget;

// The blocks being drawn on the way from the top-level insert, innermost
// first. A file can hold a block that inserts itself, directly or through
// others: it is not entered again.
using OpenBlock = vorn::OpenChain<block_ent>;

// The first block of the name that holds an entity list; names compare byte
// for byte.
const block_ent* blockNamed(const list_hdr* blocks, const char* name) {
  for (const list_item* item : vorn::items(blocks)) {
    const auto* block = static_cast<const block_ent*>(item->data);
    if (block && block->entities && std::strncmp(block->name, name, sizeof block->name) == 0)
      return block;
  }
  return nullptr;
}

bool mirrored(const insert_ent& reference) {
  return reference.xscale < -KV_TOLERANCE || reference.yscale < -KV_TOLERANCE ||
         reference.zscale < -KV_TOLERANCE;
}

// An entity on layer "0" is drawn on the insert's layer and named "0" again
// afterwards.
class LayerOfInsert {
 public:
  LayerOfInsert(entity& member, const entity& insert)
      : member_(member), on_zero_(std::strcmp(member.layer, "0") == 0) {
    if (on_zero_) std::memcpy(member.layer, insert.layer, sizeof member.layer);
  }
  ~LayerOfInsert() {
    if (on_zero_) std::strcpy(member_.layer, "0");
  }
  LayerOfInsert(const LayerOfInsert&) = delete;
  LayerOfInsert& operator=(const LayerOfInsert&) = delete;

 private:
  entity& member_;
  bool on_zero_;
};

class BlockWalk {
 public:
  BlockWalk(scrn_glb* context, entity& insert, const block_ent& block, const OpenBlock* open,
            MemberBudget& budget)
      : context_(context),
        insert_(insert),
        block_(block),
        open_{&block, open},
        budget_(budget),
        nested_(context->blk_nested) {
    std::copy_n(context->blk_matrix, 16, enclosing_);
  }

  void run(const insert_ent& reference) {
    context_->blk_active = 1;
    context_->block_owner = &insert_;
    kv_clear_pick_blk(context_, kAllPlaces, &insert_);
    makeBlockAttributesCurrent(block_.layer);
    for (int32_t row = 0; row < reference.rows && !budget_.cutShort(); ++row)
      for (int32_t column = 0; column < reference.columns && !budget_.cutShort(); ++column) {
        const pnt_3d& at = reference.insertpnt;
        context_->blk_insert_pnt = {at.x + column * reference.column_spacing,
                                    at.y + row * reference.row_spacing, at.z};
        placeCell();
        drawMembers();
      }
    // Attributes lie at their own world points, outside the block transform.
    context_->blk_active = 0;
    if (reference.attribs) drawAttributeTexts(context_, reference.attribs);
  }

 private:
  // The block's layer (or, after a nested insert, that insert's) and the
  // insert's colour and line type stay current between the block's entities.
  void makeBlockAttributesCurrent(const char* layer) {
    kv_set_current_layer(context_, layer);
    kv_set_current_color(context_, insert_.color);
    kv_set_current_linestyle(context_, insert_.line_style);
    context_->blk_base = block_.basepnt;
  }

  // Every cell starts from the enclosing transform, so that neither cells
  // nor nested inserts compound into the next cell.
  void placeCell() {
    std::copy_n(enclosing_, 16, context_->blk_matrix);
    context_->blk_nested = nested_;
    kv_set_block_matrix(context_, &insert_);
  }

  void drawMembers() {
    const list_hdr* members = block_.entities;
    for (const list_item* item : vorn::items(members)) {
      auto* member = static_cast<entity*>(item->data);
      if (!member) continue;
      if (!budget_.take()) return;
      {
        const LayerOfInsert layer(*member, insert_);
        if (member->entity_type == ENTITY_INSERT)
          drawNested(*member);
        else if (const MemberRenderer renderer = blockMemberRenderer(member->entity_type))
          renderer(context_, member);
      }
      for (int32_t place = 0; place < KV_SCREEN_VIEWPORTS; ++place)
        if (const uint16_t cells = kv::pickCells(*member, place))
          if (entity_places* places = kv::placesOf(insert_)) places->pick_cells[place] |= cells;
    }
  }

  void drawNested(entity& nested);

  scrn_glb* context_;
  entity& insert_;
  const block_ent& block_;
  const OpenBlock open_;
  MemberBudget& budget_;
  const int32_t nested_;
  double enclosing_[16];
};

// A single pick that came nearer while the block was walked hit an entity of
// the block: the insert becomes the pick and that entity its block pick.
void claimBlockPick(scrn_glb* context, entity* insert, double before) {
  const double now = context->pick_distance;
  if (before - now <= vorn::kEngineTolerance.allowance(now)) return;
  context->pick_blkentity = context->pick_entity;
  context->pick_entity = insert;
}

int32_t drawInsert(scrn_glb* context, entity* record, const OpenBlock* open, MemberBudget& budget) {
  if (!context || !record) return kInsert.missing_argument;
  if (!context->drawing || !context->drawing->blocks) return 3;
  return renderInFrame<insert_ent>(context, record, kInsert, [&](const insert_ent& reference) {
    context->mirrored_insert = mirrored(reference) ? 1 : 0;
    context->blk_insert_pnt = reference.insertpnt;
    // The box starts at the insertion point where the block's entities are
    // booked, in the world: the point lies in the insert's own coordinate
    // system, which a downward extrusion mirrors, and a nested one besides in
    // the enclosing block.
    pnt_3d start = vorn::ExtrusionFrame(record->coordsys).toWorld(reference.insertpnt);
    if (open) kv_transformpnt3d(context->blk_matrix, &start, &start);
    kv_init_entity_bdry(record->bdry);
    kv_set_entity_boundary(record, &start);
    const block_ent* block = blockNamed(context->drawing->blocks, reference.name);
    if (!block || vorn::isOpen(block, open)) return;
    const double distance = context->pick_distance;
    BlockWalk(context, *record, *block, open, budget).run(reference);
    if (context->pick_mode == 1) claimBlockPick(context, record, distance);
  });
}

void BlockWalk::drawNested(entity& nested) {
  const int32_t mirrored_insert = context_->mirrored_insert;
  double placement[16];
  std::copy_n(context_->blk_matrix, 16, placement);
  context_->blk_nested = 1;
  context_->blk_active = 0;
  const bool shown = drawnNow(context_, &nested, kInsert);
  drawInsert(context_, &nested, &open_, budget_);
  // A nested insert that is not shown keeps a box of another time.
  const pnt_3d low{nested.bdry[0], nested.bdry[1], nested.bdry[2]};
  const pnt_3d high{nested.bdry[3], nested.bdry[4], nested.bdry[5]};
  if (shown && low.x <= high.x) {
    kv_set_entity_boundary(&insert_, &low);
    kv_set_entity_boundary(&insert_, &high);
  }
  context_->mirrored_insert = mirrored_insert;
  context_->block_owner = &insert_;
  context_->blk_active = 1;
  std::copy_n(placement, 16, context_->blk_matrix);
  context_->blk_nested = nested_;
  makeBlockAttributesCurrent(nested.layer);
}

}  // namespace

extern "C" {

int32_t kv_draw_block_entity(scrn_glb* context, entity* record) {
  if (!context) return kInsert.missing_argument;
  MemberBudget budget(context->max_x, context->max_y);
  const int32_t result = drawInsert(context, record, nullptr, budget);
  return result == 0 && budget.cutShort() ? kDrawnInPart : result;
}

}  // extern "C"
