// kv_pick_tool: selection by single pick, rectangle, fence, polygon and
// multiple pick, and the pick list's show and undo steps.

#include "kernel/support/list_walk.h"
#include "tools/pick_tool.h"

#include "support/guarded.h"
#include "tools/kvtools.h"
#include "tools/pick_feedback.h"

#include "display/kvpick.h"

#include <algorithm>
#include <iterator>

using namespace kvtools;

namespace {

// Turns mouse events into a selection, one event for each call. What a gesture needs between calls
// lives in select_state and in the context's pick_defpnts, pick_list and pick_entity. A rectangle
// or fence starts with kind 2 and follows the mouse with kind 5; kind 1 commits a corner or point,
// and kind 3 finishes a fence. The steps return 1 when something was selected, and run then
// highlights it. Bands are inverted, so current_x and current_y must hold the end of the band on
// screen until it has been erased.
constexpr int32_t kStart = 2, kMove = 5, kCommit = 1, kFinish = 3, kRemove = 14;
constexpr int32_t kShowColour = 3;
// A fence keeps 19 points; a polygon 18 and its first again.
constexpr int32_t kFencePoints = 19;
constexpr int32_t kPolygonPoints = 18;

bool listed(const list_hdr& list, const entity& record) {
  // Entities are compared by handle, not by address, so two records with one handle count as the
  // same entity.
  for (const list_item* item : vorn::items(&list))
    if (static_cast<const entity*>(item->data)->handle == record.handle) return true;
  return false;
}

}  // namespace

int32_t kv_pick_tool_object::run(int32_t type, int32_t kind, int32_t x, int32_t y) {
  // Clearing comes before the type is stored and active is set, since those assignments would
  // bring back part of what clear resets.
  if (type == 1) return clear();
  state_.type = type;
  state_.active = 1;
  kv_set_pick_style(context_, type);
  (type == 4 ? state_.point_pick : state_.area_pick) = 1;
  int32_t result = 0;
  switch (type) {
    case 2:
    case 3: result = rectangle(kind, x, y); break;
    case 4: result = single(kind, x, y); break;
    // The show, undo and deselect types return from the switch directly: they draw their own
    // feedback and must not reach the highlighting below.
    case 5: return show(true);
    case 6:
    case 7: result = fence(type, kind, x, y); break;
    case 8: result = multiple(kind, x, y); break;
    case 9: return show(false);
    case 10: return undo_last();
    case 11: return deselect(kind, x, y);
    default: return 0;
  }
  // A single pick leaves its result in pick_entity, while the other gathering types leave theirs
  // in pick_list, so the two are highlighted from different places.
  if (result == 1) {
    if (type == 4)
      highlightEntity(context_, pickedEntity(context_));
    else
      highlight_list();
  }
  return result;
}

// Resets the gesture and the fence points but leaves pick_list and pick_entity alone, so a
// selection already made survives.
int32_t kv_pick_tool_object::clear() {
  state_.point_pick = state_.area_pick = state_.active = state_.rubber_band = 0;
  state_.fence_started = 0;
  state_.anchor_x = state_.anchor_y = state_.current_x = state_.current_y = 0;
  std::fill(std::begin(context_->pick_defpnts), std::end(context_->pick_defpnts), pnt_2d{0, 0});
  // A positive box size set by the caller is kept; zero or a negative one becomes 10.
  if (context_->pick_box <= 0) context_->pick_box = 10;
  context_->pick_style = -1;
  context_->pick_defpnt_count = 0;
  return 1;
}

int32_t kv_pick_tool_object::rectangle(int32_t kind, int32_t x, int32_t y) {
  if (kind == kStart) {
    state_.anchor_x = state_.current_x = x;
    state_.anchor_y = state_.current_y = y;
    // An empty rectangle is inverted at once, so that the first move, which begins by erasing, has
    // a matching drawing to cancel.
    invertRectangle(context_, x, y, x, y);
    state_.last_x = x;
    state_.last_y = y;
    state_.rubber_band = 1;
    return 0;
  }
  // A move or commit without a start is ignored, as there is no band to erase and no anchor to
  // measure from.
  if (!state_.rubber_band || (kind != kMove && kind != kCommit)) return 0;
  // The old band is erased with its old corner, so this has to come before current_x and current_y
  // change.
  invertRectangle(context_, state_.anchor_x, state_.anchor_y, state_.current_x, state_.current_y);
  state_.current_x = x;
  state_.current_y = y;
  if (kind == kMove) {
    invertRectangle(context_, state_.anchor_x, state_.anchor_y, x, y);
    state_.last_x = x;
    state_.last_y = y;
    return 0;
  }
  state_.rubber_band = 0;
  context_->pick_defpnts[0] = {double(state_.anchor_x), double(state_.anchor_y)};
  context_->pick_defpnts[1] = {double(x), double(y)};
  context_->pick_defpnt_count = 2;
  kv_find_pick_entities(context_);
  return context_->pick_list.count > 0 ? 1 : 0;
}

int32_t kv_pick_tool_object::single(int32_t kind, int32_t x, int32_t y) {
  if (kind != kCommit) return 0;
  kv_find_pick_entity(context_, x, y);
  return pickedEntity(context_) ? 1 : 0;
}

// The first commit stores two points, the anchor and the new one, and later commits store one.
// Clicks at A, B and C after a start at S thus give S, A, B, C. Points beyond the array are
// dropped.
void kv_pick_tool_object::add_fence_point(int32_t x, int32_t y) {
  int32_t& count = context_->pick_defpnt_count;
  if (count == 0) {
    context_->pick_defpnts[0] = {double(state_.anchor_x), double(state_.anchor_y)};
    context_->pick_defpnts[1] = {double(x), double(y)};
    count = 2;
  } else if (count < KV_PICK_DEFPNTS) {
    context_->pick_defpnts[count++] = {double(x), double(y)};
  }
}

int32_t kv_pick_tool_object::collect() {
  kv_find_pick_entities(context_);
  return context_->pick_list.count > 0 ? 1 : 0;
}

int32_t kv_pick_tool_object::fence(int32_t type, int32_t kind, int32_t x, int32_t y) {
  if (kind == kStart) {
    // fence_started is reset in clear alone, so after a fence has ended a new start is ignored
    // until type 1 has been run.
    if (state_.fence_started) return 0;
    state_.anchor_x = state_.current_x = x;
    state_.anchor_y = state_.current_y = y;
    state_.fence_started = 1;
    invertLine(context_, x, y, x, y);
    state_.last_x = x;
    state_.last_y = y;
    state_.rubber_band = 1;
    return 0;
  }
  if (!state_.rubber_band) return 0;
  // A reference to the context's own count, so the change made by add_fence_point is seen by the
  // tests further down.
  int32_t& count = context_->pick_defpnt_count;
  if (kind == kMove) {
    invertLine(context_, state_.anchor_x, state_.anchor_y, state_.current_x, state_.current_y);
    state_.current_x = state_.last_x = x;
    state_.current_y = state_.last_y = y;
    invertLine(context_, state_.anchor_x, state_.anchor_y, x, y);
    return 0;
  }
  if (kind == kCommit) {
    invertLine(context_, state_.anchor_x, state_.anchor_y, state_.current_x, state_.current_y);
    state_.current_x = x;
    state_.current_y = y;
    // The segment to the committed point stays on screen as a fixed side of the fence.
    invertLine(context_, state_.anchor_x, state_.anchor_y, x, y);
    add_fence_point(x, y);
    bool ended = false;
    // As the first commit stores two points, a fence reaches 19 and ends by itself on its 18th
    // commit. A polygon reaches 18 on its 17th commit, and its first point is then repeated at
    // index 18, making 19.
    if (type == 6 && count >= kFencePoints) {
      count = kFencePoints;
      ended = true;
    } else if (type == 7 && count >= kPolygonPoints) {
      count = kPolygonPoints + 1;
      context_->pick_defpnts[kPolygonPoints] = context_->pick_defpnts[0];
      ended = true;
    }
    if (!ended) {
      // The next band starts where this side ended. current_x and current_y are already there, so
      // the next move erases a line of no length.
      state_.anchor_x = x;
      state_.anchor_y = y;
      return 0;
    }
    state_.rubber_band = 0;
    invertLine(context_, state_.anchor_x, state_.anchor_y, x, y);
    invertFence(context_);
    state_.anchor_x = x;
    state_.anchor_y = y;
    return collect();
  }
  if (kind != kFinish) return 0;
  // A fence of one segment gets its end repeated: after the commit the anchor is the second point,
  // so A, B becomes A, B, B.
  if (type == 6 && count == 2) {
    context_->pick_defpnts[2] = {double(state_.anchor_x), double(state_.anchor_y)};
    count = 3;
  }
  if (type == 7 && count > 0 && count < KV_PICK_DEFPNTS) {
    const pnt_2d last = context_->pick_defpnts[count - 1], first = context_->pick_defpnts[0];
    // The closing side has not been drawn yet. It is inverted here once because invertFence runs
    // over it again, and the two cancel.
    invertLine(context_, int32_t(last.x), int32_t(last.y), int32_t(first.x), int32_t(first.y));
    context_->pick_defpnts[count++] = first;
  }
  state_.rubber_band = 0;
  state_.current_x = x;
  state_.current_y = y;
  invertLine(context_, state_.anchor_x, state_.anchor_y, x, y);
  invertFence(context_);
  return collect();
}

int32_t kv_pick_tool_object::multiple(int32_t kind, int32_t x, int32_t y) {
  switch (kind) {
    case kCommit: {
      // run has set the pick style to 8 for this type; the search needs 4, and the former style
      // comes back afterwards.
      const int32_t previous = kv_set_pick_style(context_, 4);
      entity* found = kv_find_pick_entity(context_, x, y);
      // An entity already in the list is neither added nor highlighted a second time.
      if (found && !listed(context_->pick_list, *found)) {
        ll_add_list_item(&context_->pick_list, LL_TAIL, found, found->entity_type);
        highlightEntity(context_, found);
      }
      kv_set_pick_style(context_, previous);
      return 0;
    }
    case kStart: state_.rubber_band = 1; return 0;
    // Finishing returns 1 even with an empty list, unlike a rectangle or fence, which return 0
    // then.
    case kFinish: state_.rubber_band = 0; return 1;
    case kRemove:
      if (kv_remove_ent_in_picklist(context_, x, y, 4, &context_->pick_list) == 1)
        drawNormally(context_, pickedEntity(context_));
      return 0;
    default: return 0;
  }
}

// Falls back to the last single pick when the list is empty. Otherwise pick_entity is moved to the
// tail or head of the list and stays there after the drawing.
int32_t kv_pick_tool_object::show(bool last) {
  const list_hdr& list = context_->pick_list;
  if (list.count == 0) {
    if (!pickedEntity(context_)) return 0;
    drawInColour(context_, pickedEntity(context_), kShowColour);
    return 1;
  }
  pickedEntity(context_) = static_cast<entity*>((last ? list.tail : list.head)->data);
  drawInColour(context_, pickedEntity(context_), kShowColour);
  return 1;
}

int32_t kv_pick_tool_object::undo_last() {
  list_hdr& list = context_->pick_list;
  if (list.count == 0) {
    if (!pickedEntity(context_)) return 0;
    drawNormally(context_, pickedEntity(context_));
    pickedEntity(context_) = nullptr;
    return 1;
  }
  // The tail is the entity added last, so repeated calls undo a multiple pick in reverse order.
  pickedEntity(context_) = static_cast<entity*>(ll_delete_list_item(&list, LL_TAIL, 0));
  drawNormally(context_, pickedEntity(context_));
  pickedEntity(context_) = nullptr;
  return 1;
}

int32_t kv_pick_tool_object::deselect(int32_t kind, int32_t x, int32_t y) {
  if (kind != kCommit) return 0;
  const int32_t removed = kv_remove_ent_in_picklist(context_, x, y, 4, &context_->pick_list);
  if (removed == 1) drawNormally(context_, pickedEntity(context_));
  return removed;
}

void kv_pick_tool_object::highlight_list() {
  // pick_entity points at each list entry while that entry is drawn, so the caller's value is kept
  // here and put back after the loop.
  entity* kept = pickedEntity(context_);
  const list_hdr& list = context_->pick_list;
  for (const list_item* item : vorn::items(&list)) {
    pickedEntity(context_) = static_cast<entity*>(item->data);
    highlightEntity(context_, pickedEntity(context_));
  }
  pickedEntity(context_) = kept;
}

extern "C" int32_t kv_pick_tool(scrn_glb* context, int32_t type, int32_t kind, int32_t x,
                                int32_t y) {
  return vorn::guarded(0, [&]() -> int32_t {
    // These cases return before the object exists, so select_state is not written back.
    if (!context || type == 0 || type == -1) return 0;
    kv_pick_tool_object object(context);
    return object.run(type, kind, x, y);
  });
}
