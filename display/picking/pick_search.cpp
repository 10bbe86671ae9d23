// Single and multiple picks: the candidates are the entities whose pick cells
// cover the picked area, drawn again in pick mode so that the primitives test
// their device geometry.

#include "display/kvpick.h"
#include "display/picking/pick_candidates.h"

#include "database/kvdata.h"
#include "database/kventplaces.h"
#include "display/draw/entity_drawing.h"
#include "display/kvtransform.h"
#include "display/transforms/view_rules.h"
#include "kernel/support/list_walk.h"
#include <unordered_set>
#include <vector>

namespace {

// The starting pick_distance, large enough that any real hit is nearer.
constexpr double kFarAway = 1.7e200;
constexpr int32_t kNearest = 4;
constexpr int32_t kCandidate = 100;

// The types a pick draws again; the others cannot be picked.
bool pickable(int32_t type) {
  switch (type) {
    case ENTITY_POINT:
    case ENTITY_LINE:
    case ENTITY_CIRCLE:
    case ENTITY_ARC:
    case ENTITY_TRACE:
    case ENTITY_SOLID:
    case ENTITY_TEXT:
    case ENTITY_SHAPE:
    case ENTITY_POLYLINE:
    case ENTITY_3DLINE:
    case ENTITY_3DFACE:
    case ENTITY_DIMENSION:
    case ENTITY_INSERT:
    case ENTITY_ELLIPSE: return true;
    default: return false;
  }
}

// A candidate of a type that cannot be picked is passed over without a word. In a multiple pick it
// has already been popped from the list, so it drops out of the result.
void drawForPick(scrn_glb* context, entity* record) {
  if (pickable(record->entity_type))
    kvview::render(context, record, kvview::DrawCall::singleEntity);
}

// Pick cells are kept by a viewport's place on the screen, not by its slot, so the slot must be
// translated first. -1 means that the slot is not on the screen.
int32_t placeOf(const scrn_glb* context, int32_t slot) {
  for (int32_t place = 0; place < KV_SCREEN_VIEWPORTS; ++place)
    if (context->onscreen_vport[place] == slot) return place;
  return -1;
}

template <typename Visit>
void forEachEntity(const scrn_glb* context, Visit&& visit) {
  const list_hdr* entities = context->drawing ? context->drawing->entities : nullptr;
  if (!entities) return;
  for (const list_item* item : vorn::items(entities))
    if (auto* record = static_cast<entity*>(item->data)) visit(*record);
}

// The only-viewport restriction for the length of a pick.
class OnlyViewport {
 public:
  // Just remembers the current restriction; findNearest sets the new one itself. The destructor
  // puts the old one back on each way out, the early return included.
  explicit OnlyViewport(scrn_glb* context)
      : context_(context), previous_(context->selected_viewport) {}
  ~OnlyViewport() { context_->selected_viewport = previous_; }
  OnlyViewport(const OnlyViewport&) = delete;
  OnlyViewport& operator=(const OnlyViewport&) = delete;

 private:
  scrn_glb* context_;
  int32_t previous_;
};

// Finds the viewport and the cell under the point, then draws the entities whose mask covers that
// cell in pick mode. The answer is whatever those draws leave in pick_entity.
entity* findNearest(scrn_glb* context, int32_t x, int32_t y) {
  const OnlyViewport restriction(context);
  const int32_t slot = kv_which_vport(context, x, y);
  const vport_tbl* viewport = kvview::viewportAt(context, slot);
  // Leaves before any pick field is touched, so outside the viewports the result of the previous
  // pick stays in the context although null is returned.
  if (!viewport) return nullptr;
  context->selected_viewport = slot;
  const int32_t width = viewport->device_width, height = viewport->device_height;
  const int32_t px = x + viewport->origin_x, py = y + viewport->origin_y;
  // The same numbering as the bits of selectedCells: column plus four times row. In a 400 x 300
  // viewport at the device origin, (120, 100) is column 1 of row 1, cell 5.
  const int32_t cell = kv_get_pick_rowcol(px - viewport->device_left, width / 4, width) +
                       4 * kv_get_pick_rowcol(py - viewport->device_top, height / 4, height);
  const int32_t place = placeOf(context, slot);
  // These fields must be reset before the first draw, because the draws compare with them and
  // write to them. pick_style is not restored afterwards, so a host has to set its style again
  // before the next multiple pick.
  context->pick_distance = kFarAway;
  context->pick_mode = 1;
  context->pick_entity = nullptr;
  context->pick_style = kNearest;
  context->pick_point = {double(px), double(py)};
  if (place >= 0)
    forEachEntity(context, [&](entity& record) {
      const uint16_t cells = kv::pickCells(record, place);
      if (kv_cell_active(cell, &cells)) drawForPick(context, &record);
    });
  // Ends pick mode, so that later drawing is ordinary drawing again.
  context->pick_mode = 0;
  return context->pick_entity;
}

// Moves every entity whose mask for the place shares a cell with the
// selection into the pick list, each handle once.
void listCandidates(scrn_glb* context, int32_t place, uint16_t cells) {
  list_hdr* list = &context->pick_list;
  std::unordered_set<uint32_t> listed;
  // The list is not cleared first: entities left from an earlier pick count as listed and are
  // tested again with the new ones. A host that wants a fresh result calls kv_clear_pick_list
  // beforehand.
  for (const list_item* item : vorn::items(list))
    listed.insert(static_cast<const entity*>(item->data)->handle);
  forEachEntity(context, [&](entity& record) {
    // The mask is tested first, so that a handle enters the set only when its entity is really
    // listed.
    if ((kv::pickCells(record, place) & cells) && listed.insert(record.handle).second)
      ll_add_list_item(list, LL_TAIL, &record, kCandidate);
  });
}

// Draws each candidate in turn; the primitives' tests list again exactly
// those whose geometry meets the window, fence or polygon.
void testCandidates(scrn_glb* context) {
  list_hdr* list = &context->pick_list;
  // The candidates move to a vector because the drawing below adds hits to this same list. Walking
  // the list while it grows would mix candidates with results.
  std::vector<entity*> candidates;
  candidates.reserve(static_cast<std::size_t>(list->count));
  while (list->count > 0) candidates.push_back(static_cast<entity*>(ll_pop_list(list)));
  context->pick_distance = kFarAway;
  context->pick_mode = 1;
  context->pick_entity = nullptr;
  for (entity* record : candidates) {
    const int32_t type = record->entity_type;
    // Set anew for each candidate, to null for plain entities, so that an insert or dimension is
    // not taken as the owner of what is drawn after it.
    context->pick_owner = type == ENTITY_DIMENSION || type == ENTITY_INSERT ? record : nullptr;
    drawForPick(context, record);
  }
  context->pick_owner = nullptr;
}

}  // namespace

extern "C" {

int32_t kv_which_vport(const scrn_glb* context, int32_t x, int32_t y) {
  if (!context) return -1;
  // The first match in screen order wins where viewports overlap. A viewport whose status is not 1
  // is passed over.
  for (const int32_t slot : context->onscreen_vport) {
    const vport_tbl* viewport = kvview::viewportAt(context, slot);
    if (viewport && viewport->status == 1 && kv_point_in_vport(context, slot, x, y)) return slot;
  }
  return -1;
}

entity* kv_find_pick_entity(scrn_glb* context, int32_t x, int32_t y) {
  return context ? findNearest(context, x, y) : nullptr;
}

list_hdr* kv_find_pick_entities(scrn_glb* context) {
  // Null means that the pick could not be made. A pick that finds nothing returns the list, empty.
  if (!context || context->pick_defpnt_count < 1) return nullptr;
  const pnt_2d first = context->pick_defpnts[0];
  // The first definition point alone decides the viewport, with its fractions cut off: 140.9
  // becomes 140.
  const int32_t slot = kv_which_vport(context, int32_t(first.x), int32_t(first.y));
  const vport_tbl* viewport = kvview::viewportAt(context, slot);
  const int32_t place = placeOf(context, slot);
  const uint16_t cells = viewport && place >= 0 ? kvview::selectedCells(context, *viewport) : 0;
  if (cells) listCandidates(context, place, cells);
  // Runs even when no cell was selected, because items from an earlier pick may still be in the
  // list.
  if (context->pick_list.count > 0) testCandidates(context);
  context->pick_mode = 0;
  return &context->pick_list;
}

}  // extern "C"
