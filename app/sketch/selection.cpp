// The selection set: its items, their grips and the areas they outline.

#include "app/sketch/selection.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "app/model/bulge_geometry.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_lists.h"
#include "app/model/entity_records.h"
#include "app/model/exceptions.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/pick_points.h"
#include "app/sketch/sketch_panel.h"
#include "platform/ui/window_api.h"

namespace vorn {
namespace {

// Keeps the picked things as a list of items, each an entity, a polyline side or a text, and
// mirrors them in a list of grips. The Toggle methods fill in an item, look for an equal one and
// pass both to one routine that removes or adds. Grip positions are not stored with an item but
// worked out from its geometry and the current view at each adding and removing, so ShowHandles
// has to follow a change of either. Items hold bare pointers, so a deleted entity, vertex or text
// must also leave the set.
constexpr LONG kDeviceLimit = 32767;

bool sameSide(const TSelectionNode& item, const entity* first, const entity* second,
              const entity* polyline) {
  // The order of the vertices does not matter: a side held as A to B is also found as B to A, so
  // toggling it from the other end takes it out instead of adding it twice.
  return item.IsSide() && item.Entity == polyline &&
         ((item.FirstVertex == first && item.SecondVertex == second) ||
          (item.FirstVertex == second && item.SecondVertex == first));
}

// The cast is unchecked, so the node's Data must really be a TDrawableWindowsText.
TDrawableWindowsText* textOf(const TStListNode* node) {
  return static_cast<TDrawableWindowsText*>(node->Data);
}

}  // namespace

// Kind is tested first because a text item has no Entity whose type could be asked.
bool TSelectionNode::IsSide() const {
  return Kind == kEntity && EntityType(Entity) == ENTITY_POLYLINE;
}

// Items are held by unique_ptr, so the pointer stays good while others are added, but not after
// the item itself is removed. A removal also shifts the indices behind it.
TSelectionNode* TSelection::Item(int index) const {
  return index >= 0 && index < Count() ? items_[static_cast<std::size_t>(index)].get() : nullptr;
}

// Texts give device points at once; entities give drawing points that are converted together at
// the end. A type without a case, such as an ellipse, can be selected but shows no grips.
std::vector<TSelection::Grip> TSelection::gripsOf(const TSelectionNode& item) const {
  std::vector<std::pair<std::uint8_t, pnt_2d>> world;
  std::vector<Grip> grips;
  if (item.Kind == TSelectionNode::kText) {
    std::array<POINT, 4> corners{};
    POINT anchor{};
    HWND window = panel_ ? panel_->hwnd() : nullptr;
    HDC dc = window ? GetDC(window) : nullptr;
    const bool placed = item.TextNode && textOf(item.TextNode)->ScreenBox(dc, corners, anchor);
    if (dc) ReleaseDC(window, dc);
    if (!placed) return grips;
    for (const POINT& corner : corners) grips.emplace_back(gsSquare, corner);
    grips.emplace_back(gsTriangle, anchor);
    return grips;
  }
  const entity* record = item.Entity;
  switch (EntityType(record)) {
    case ENTITY_LINE: {
      const auto* line = GeometryOf<line_ent>(record);
      const pnt_2d s = Flat(line->start);
      const pnt_2d e = Flat(line->end);
      world = {{gsSquare, s}, {gsTriangle, Midpoint(s, e)}, {gsSquare, e}};
      break;
    }
    case ENTITY_ARC: {
      pnt_2d s{}, e{};
      double sweep = 0;
      // The sweep goes unused: the triangle sits at the middle of the chord between the ends, not
      // on the curve.
      ArcSweep(*GeometryOf<arc_ent>(record), s, e, sweep);
      world = {{gsSquare, s}, {gsTriangle, Midpoint(s, e)}, {gsSquare, e}};
      break;
    }
    case ENTITY_CIRCLE: {
      const auto* circle = GeometryOf<circle_ent>(record);
      const pnt_2d c = Flat(circle->centre);
      // With centre (10, 20) and radius 5 the triangle is at (10, 20) and the squares are at (15,
      // 20), (10, 25), (5, 20) and (10, 15).
      const double r = circle->radius;
      world = {{gsTriangle, c},
               {gsSquare, {c.x + r, c.y}},
               {gsSquare, {c.x, c.y + r}},
               {gsSquare, {c.x - r, c.y}},
               {gsSquare, {c.x, c.y - r}}};
      break;
    }
    case ENTITY_POLYLINE: {
      // A side whose end was dropped by ForgetVertex stays in the set but has nothing to place.
      if (!item.FirstVertex || !item.SecondVertex) return grips;
      const pnt_2d s = VertexPoint(item.FirstVertex);
      const pnt_2d e = VertexPoint(item.SecondVertex);
      world = {{gsSquare, s}, {gsTriangle, Midpoint(s, e)}, {gsSquare, e}};
      break;
    }
    case ENTITY_INSERT: {
      // b[0], b[1] and b[3], b[4] are opposite corners of the box; b[2] and b[5] are not needed in
      // the plane.
      const double* b = record->bdry;
      world = {{gsTriangle, Flat(GeometryOf<insert_ent>(record)->insertpnt)},
               {gsSquare, {b[0], b[1]}},
               {gsSquare, {b[0], b[4]}},
               {gsSquare, {b[3], b[4]}},
               {gsSquare, {b[3], b[1]}}};
      break;
    }
    default: return grips;
  }
  // All or nothing: one point that cannot be placed leaves the item without any grips, even if its
  // other points are on the panel.
  try {
    for (const auto& [shape, point] : world) {
      POINT device{};
      ConvertFromPnt2D(CurrentDrawing(), point, device);
      // Beyond the device's coordinates (an icon without a box) as if not converted.
      if (std::abs(device.x) > kDeviceLimit || std::abs(device.y) > kDeviceLimit) return {};
      grips.emplace_back(shape, device);
    }
  } catch (const ECoordOutOfRange&) {
    grips.clear();
  }
  return grips;
}

void TSelection::addGrips(const TSelectionNode& item) {
  for (const auto& [shape, at] : gripsOf(item)) grips_.AddGrip(shape, at);
}

void TSelection::removeGrips(const TSelectionNode& item) {
  for (const auto& [shape, at] : gripsOf(item)) grips_.RemoveGrip(shape, at);
}

// `found` must be the result of looking up the same thing that `item` describes. The set keeps its
// own copy of `item`, so callers can build it on the stack.
std::int16_t TSelection::toggle(TSelectionNode* found, const TSelectionNode& item) {
  if (found) {
    Remove(found);
  } else {
    items_.push_back(std::make_unique<TSelectionNode>(item));
    addGrips(*items_.back());
  }
  return Count();
}

std::int16_t TSelection::ToggleEntity(entity* record) {
  TSelectionNode item;
  item.Entity = record;
  return toggle(FindEntity(record), item);
}

std::int16_t TSelection::ToggleSide(entity* first, entity* second, entity* polyline) {
  TSelectionNode item;
  item.Entity = polyline;
  item.FirstVertex = first;
  item.SecondVertex = second;
  return toggle(FindSide(first, second, polyline), item);
}

std::int16_t TSelection::ToggleText(TStListNode* node) {
  TSelectionNode item;
  item.Kind = TSelectionNode::kText;
  item.TextNode = node;
  return toggle(FindText(node), item);
}

void TSelection::ToggleByVertexIndex(std::int32_t index) {
  const TSketchPage* current = page();
  if (!current) return;
  entity* polyline = nullptr;
  entity* following = nullptr;
  entity* found = EntityAtVertexIndex(EntitiesOf(current->DataArea), index, polyline, following);
  if (!found) return;
  // `polyline` and `following` are used only for a vertex, where they complete the side that
  // starts at it.
  if (EntityType(found) == ENTITY_VERTEX)
    ToggleSide(found, following, polyline);
  else
    ToggleEntity(found);
}

// Polyline items are skipped because they count as sides whatever their vertices; look those up
// with FindSide.
TSelectionNode* TSelection::FindEntity(const entity* record) const {
  for (const auto& item : items_)
    if (item->Kind == TSelectionNode::kEntity && !item->IsSide() && item->Entity == record)
      return item.get();
  return nullptr;
}

TSelectionNode* TSelection::FindSide(const entity* first, const entity* second,
                                     const entity* polyline) const {
  for (const auto& item : items_)
    if (sameSide(*item, first, second, polyline)) return item.get();
  return nullptr;
}

TSelectionNode* TSelection::FindText(const TStListNode* node) const {
  for (const auto& item : items_)
    if (item->Kind == TSelectionNode::kText && item->TextNode == node) return item.get();
  return nullptr;
}

void TSelection::Remove(TSelectionNode* item) {
  auto found = std::find_if(items_.begin(), items_.end(),
                            [&](const auto& held) { return held.get() == item; });
  if (found == items_.end()) return;
  // The grips go first, since they are computed from the item and erasing destroys it.
  removeGrips(*item);
  items_.erase(found);
}

// Pass a real entity: text items have a null Entity and whole entities have null vertices, so a
// null record would match them as well.
void TSelection::RemoveAllOf(const entity* record) {
  std::erase_if(items_, [&](const auto& item) {
    return item->Entity == record || item->FirstVertex == record || item->SecondVertex == record;
  });
}

// Only the end is cleared; sides starting at the vertex are left as they are. Grips already shown
// remain until ShowHandles rebuilds them.
void TSelection::ForgetVertex(const entity* vertex) {
  for (auto& item : items_)
    if (item->SecondVertex == vertex) item->SecondVertex = nullptr;
}

void TSelection::Clear() {
  items_.clear();
  grips_.Clear();
}

// Starting from an empty list also drops grips left behind by RemoveAllOf or placed for an earlier
// view.
void TSelection::ShowHandles() {
  grips_.Clear();
  for (const auto& item : items_) addGrips(*item);
}

void TSelection::RedrawHandles() { grips_.RedrawAll(); }

TSelectionNode* TSelection::FirstText() const {
  for (const auto& item : items_)
    if (item->Kind == TSelectionNode::kText) return item.get();
  return nullptr;
}

std::vector<TDrawableArea*> TSelection::AreasOfSelection(const TDrawableAreaList& areas) const {
  std::vector<TDrawableArea*> result;
  if (items_.empty()) return result;
  const auto atSelectedSide = [&](const entity* vertex) {
    return std::any_of(items_.begin(), items_.end(), [&](const auto& item) {
      return item->IsSide() && (item->FirstVertex == vertex || item->SecondVertex == vertex);
    });
  };
  for (TDrawableArea* area : areas.Areas()) {
    const entity* outline = area->Outline;
    if (EntityType(outline) == ENTITY_CIRCLE) {
      if (FindEntity(outline)) result.push_back(area);
    } else if (EntityType(outline) == ENTITY_POLYLINE) {
      // Vertices are tested, not sides. In a square A, B, C, D the selected sides AB and CD reach
      // all four vertices, so the area counts; AB and BC miss D, so it does not.
      bool whole = true;
      for (list_item* node : ListItems(PolylineVertices(outline)))
        whole = whole && atSelectedSide(ItemEntity(node));
      if (whole) result.push_back(area);
    }
  }
  return result;
}

// Null when the panel, its instance block or the sketch file is absent, so callers must check.
TSketchPage* TSelection::page() const {
  const InstanceBlock* block = panel_ ? panel_->Instance.Block.get() : nullptr;
  return block && block->SketchFile ? block->SketchFile->CurrentPage : nullptr;
}

}  // namespace vorn
