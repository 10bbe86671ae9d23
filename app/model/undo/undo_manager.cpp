// Undo and redo through the engine, and the page's areas brought back in line with the
// outlines after each: parked when theirs went, restored when it came back.

#include "app/model/undo_manager.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/model/address_set.h"
#include "app/model/area.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_copies.h"
#include "app/model/entity_lists.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/sketch_page.h"
#include "app/model/undo_records.h"
#include "database/kventity.h"

namespace vorn {
namespace {

bool isPolyline(const entity* record) {
  return record && record->entity_type == ENTITY_POLYLINE && record->geometry;
}

bool isClosedPolyline(const list_item* item) {
  if (item->datatype == kBlockItem || !item->data) return false;
  const auto* record = static_cast<const entity*>(item->data);
  return record->entity_type == ENTITY_POLYLINE && record->geometry &&
         (GeometryOf<polyline_ent>(record)->flags & 1);
}

TStListNode* nodeOf(const TStList& list, const void* data) {
  for (TStListNode* node = list.Head; node; node = node == list.Tail ? nullptr : node->FNext)
    if (node->Data == data) return node;
  return nullptr;
}

// The vertex entities of the list, alone or in its polylines.
std::vector<const void*> verticesOf(const list_hdr* entities) {
  std::vector<const void*> vertices;
  for (list_item* item : ListItems(entities)) {
    const auto* record = static_cast<const entity*>(item->data);
    if (!record) continue;
    if (record->entity_type == ENTITY_VERTEX) vertices.push_back(record);
    if (record->entity_type != ENTITY_POLYLINE || !record->geometry) continue;
    for (list_item* vertex : ListItems(GeometryOf<polyline_ent>(record)->vertices))
      if (vertex->data) vertices.push_back(vertex->data);
  }
  return vertices;
}

// Moves the element from one list to the end of the other, without freeing it.
void moveArea(TStList& from, TDrawableArea* area, TStList& to) {
  TStListNode* node = nodeOf(from, area);
  from.Unlink(node);
  delete node;
  to.Append(area);
}

// The labels of the outline's vertices in order, null where a vertex has none.
std::vector<TStListNode*> sideLabelsOf(const TTextList& texts, const entity* outline) {
  std::vector<TStListNode*> labels;
  for (list_item* item : ListItems(GeometryOf<polyline_ent>(outline)->vertices))
    labels.push_back(texts.VertexLabel(static_cast<const entity*>(item->data)));
  return labels;
}

// The labels parked with the outline the area took go to its vertices, place by place,
// and join the page's texts; the outline's vertex list becomes a ring again.
void giveBackSideLabels(TTextList& texts, TDrawableArea& area) {
  list_hdr* vertices = GeometryOf<polyline_ent>(area.Outline)->vertices;
  if (vertices && vertices->count > 1) vertices->head->prev = vertices->tail;
  if (!area.ParkedSideLabels) return;
  const auto parked = area.ParkedSideLabels->find(area.Outline->handle);
  if (parked == area.ParkedSideLabels->end()) return;
  std::vector<TStListNode*> labels = std::move(parked->second);
  area.ParkedSideLabels->erase(parked);
  std::size_t place = 0;
  for (list_item* item : ListItems(vertices)) {
    if (place == labels.size()) break;
    TStListNode* label = std::exchange(labels[place++], nullptr);
    if (!label) continue;
    static_cast<TWindowsDimension*>(label->Data)->SetOwner(item);
    texts.SetVertexLabel(static_cast<const entity*>(item->data), label);
    texts.AppendNode(label);
  }
  for (TStListNode* left : labels)
    if (left) FreeLabelNode(left);
}

// The areas that were listed before the step and are listed now keep their order; an
// area that came back goes to the place it was taken from, or after them when it has
// none.
void keepPlaces(TDrawableAreaList& list, const std::vector<TDrawableArea*>& before) {
  const std::vector<TDrawableArea*> now = list.Areas();
  const AddressSet listed(std::vector<const void*>(now.begin(), now.end()));
  const AddressSet listedBefore(std::vector<const void*>(before.begin(), before.end()));
  std::vector<TDrawableArea*> order;
  for (TDrawableArea* area : before)
    if (listed.contains(area)) order.push_back(area);
  std::vector<TDrawableArea*> placed, unplaced;
  for (TDrawableArea* area : now)
    if (!listedBefore.contains(area)) (area->Parked ? placed : unplaced).push_back(area);
  std::stable_sort(placed.begin(), placed.end(),
                   [](const TDrawableArea* a, const TDrawableArea* b) {
                     return a->Parked->Place < b->Parked->Place;
                   });
  std::vector<TDrawableArea*> merged;
  merged.reserve(now.size());
  std::size_t kept = 0;
  for (TDrawableArea* area : placed) {
    while (kept < order.size() && merged.size() < area->Parked->Place)
      merged.push_back(order[kept++]);
    merged.push_back(area);
  }
  merged.insert(merged.end(), order.begin() + static_cast<std::ptrdiff_t>(kept), order.end());
  merged.insert(merged.end(), unplaced.begin(), unplaced.end());
  while (TStListNode* node = list.Head) {
    list.Unlink(node);
    delete node;
  }
  for (TDrawableArea* area : merged) list.Append(area);
}

// The entity of the handle when the data area's entity list holds it, else none.
entity* onPage(data_area* area, const AddressSet& entities, std::uint32_t handle) {
  if (handle == 0) return nullptr;
  std::int32_t type = 0;
  auto* found =
      static_cast<entity*>(kv_update_object_list(area, HANDLE_LOOK_UP, handle, nullptr, &type));
  return entities.contains(found) ? found : nullptr;
}

std::uint32_t handleOf(const entity* record) { return record ? record->handle : 0; }

// The area leaves the page's texts with its name and size labels and lets go of its fill
// and aux entities, which the engine frees; it keeps their handles and its place.
void parkArea(TTextList& texts, TDrawableArea& area, std::size_t place, std::uint32_t fill,
              std::uint32_t aux) {
  area.Parked =
      std::make_unique<TDrawableArea::Parking>(TDrawableArea::Parking{place, fill, aux, {}});
  for (TStListNode* label : {area.NameLabel, area.SizeLabel.get()})
    if (label) texts.Unlink(label);
  area.FillEntity = nullptr;
  area.AuxEntity = nullptr;
}

void unparkArea(TSketchPage& page, const AddressSet& entities, TDrawableArea& area) {
  if (!area.Parked) return;
  for (TStListNode* label : {area.NameLabel, area.SizeLabel.get()})
    if (label) page.TextList.AppendNode(label);
  area.FillEntity = onPage(page.DataArea, entities, area.Parked->FillHandle);
  area.AuxEntity = onPage(page.DataArea, entities, area.Parked->AuxHandle);
  const std::vector<TDrawableArea::Subtracting>& subtracting = area.Parked->SubtractedBy;
  if (!subtracting.empty())
    for (TDrawableArea* other : page.AreaList.Areas())
      if (!other->SubtractFromPtr &&
          std::ranges::any_of(subtracting, [other](const TDrawableArea::Subtracting& one) {
            return one.Area == other && one.Serial == other->AreaSerial;
          }))
        other->SubtractFromPtr = &area;
  area.Parked.reset();
}

void parkSideLabels(TDrawableArea& area, std::uint32_t handle, std::vector<TStListNode*> labels) {
  if (!area.ParkedSideLabels)
    area.ParkedSideLabels = std::make_unique<TDrawableArea::SideLabelParking>();
  std::vector<TStListNode*>& place = (*area.ParkedSideLabels)[handle];
  for (TStListNode* old : place)
    if (old) FreeLabelNode(old);
  place = std::move(labels);
}

}  // namespace

void RelinkAreasAfterUndo(data_area* area, TDrawableAreaList* list, TDrawableAreaList& pool) {
  if (!list || !area) return;
  const list_hdr* entities = area->entities;
  std::vector<const void*> records;
  for (list_item* item : ListItems(entities)) records.push_back(item->data);
  const AddressSet present(std::move(records));
  for (TDrawableArea* drawn : list->Areas()) {
    if (drawn->Outline && present.contains(drawn->Outline)) continue;
    drawn->Outline = nullptr;
    moveArea(*list, drawn, pool);
  }
  if (!entities || !entities->head) return;
  // An outline that comes back goes to the area that had it, known by its handle: one
  // step may bring back the outlines of several areas at once, in any order. Only an area
  // parked without any such record takes an outline no area had, the last parked first.
  std::unordered_map<std::uint32_t, TDrawableArea*> hadIt;
  std::vector<TDrawableArea*> unrecorded;
  for (TDrawableArea* parked : pool.Areas()) {
    if (!parked->ParkedSideLabels || parked->ParkedSideLabels->empty()) {
      unrecorded.push_back(parked);
      continue;
    }
    for (const auto& [handle, labels] : *parked->ParkedSideLabels) hadIt[handle] = parked;
  }
  std::unordered_set<const TDrawableArea*> taken;
  const AreaOutlineIndex outlined(*list);
  for (list_item* item : ListItems(entities)) {
    if (!pool.Tail) return;
    auto* polyline = static_cast<entity*>(item->data);
    if (!isClosedPolyline(item) || outlined.Find(polyline)) continue;
    const auto owner = hadIt.find(polyline->handle);
    TDrawableArea* parked = nullptr;
    if (owner != hadIt.end()) {
      if (taken.contains(owner->second)) continue;
      parked = owner->second;
    } else if (!unrecorded.empty()) {
      parked = unrecorded.back();
      unrecorded.pop_back();
    } else {
      continue;
    }
    taken.insert(parked);
    moveArea(pool, parked, *list);
    parked->Outline = polyline;
  }
}

void StepPageHistory(TSketchPage& page, EngineHistoryStep step) {
  if (!page.DataArea) return;
  TTextList& texts = page.TextList;
  std::vector<std::pair<const entity*, TStListNode*>> labelled;
  for (const void* vertex : verticesOf(page.DataArea->entities))
    if (TStListNode* label = texts.VertexLabel(static_cast<const entity*>(vertex)))
      labelled.emplace_back(static_cast<const entity*>(vertex), label);
  struct Outlined {
    TDrawableArea* area;
    const entity* outline;
    std::uint32_t handle;
    std::vector<TStListNode*> labels;
  };
  std::vector<Outlined> outlined;
  for (TDrawableArea* area : page.AreaList.Areas())
    if (area->Outline)
      outlined.push_back(
          {area, area->Outline, area->Outline->handle, sideLabelsOf(texts, area->Outline)});
  // The step may free any entity of the page: the areas' other entities are found again
  // by their handles.
  struct Others {
    std::uint32_t fill, aux;
  };
  const std::vector<TDrawableArea*> listed = page.AreaList.Areas();
  std::vector<Others> others;
  for (const TDrawableArea* area : listed)
    others.push_back({handleOf(area->FillEntity), handleOf(area->AuxEntity)});
  step(page.DataArea);
  // The step may have changed any outline in place.
  CountAreaLinkChange();
  RelinkAreasAfterUndo(page.DataArea, &page.AreaList, page.DetachedAreas);

  std::vector<const void*> records;
  for (list_item* item : ListItems(page.DataArea->entities)) records.push_back(item->data);
  const AddressSet entities(std::move(records));
  const std::vector<TDrawableArea*> now = page.AreaList.Areas();
  const AddressSet listedNow(std::vector<const void*>(now.begin(), now.end()));
  for (std::size_t place = 0; place < listed.size(); ++place) {
    TDrawableArea& area = *listed[place];
    if (!listedNow.contains(&area)) {
      parkArea(texts, area, place, others[place].fill, others[place].aux);
      continue;
    }
    area.FillEntity = onPage(page.DataArea, entities, others[place].fill);
    area.AuxEntity = onPage(page.DataArea, entities, others[place].aux);
  }
  keepPlaces(page.AreaList, listed);
  const AddressSet listedBefore(std::vector<const void*>(listed.begin(), listed.end()));
  for (TDrawableArea* area : now)
    if (!listedBefore.contains(area)) unparkArea(page, entities, *area);

  std::vector<const void*> before;
  for (const Outlined& had : outlined) before.push_back(had.outline);
  const AddressSet hadOutline(std::move(before));
  for (TDrawableArea* area : page.AreaList.Areas()) {
    if (!area->Outline || hadOutline.contains(area->Outline)) continue;
    // The outline came back as it was, with its labels; its size is measured again.
    giveBackSideLabels(texts, *area);
    if (area->Closed) area->CalcSize();
  }
  std::vector<const void*> setAside;
  for (Outlined& had : outlined) {
    if (had.area->Outline == had.outline) continue;
    for (TStListNode* label : had.labels) {
      if (!label) continue;
      texts.Unlink(label);
      setAside.push_back(label);
    }
    parkSideLabels(*had.area, had.handle, std::move(had.labels));
  }
  // A step brings back only entities made before it, so no vertex on the list now
  // shares an address with one it freed.
  const AddressSet kept(verticesOf(page.DataArea->entities));
  const AddressSet parked(std::move(setAside));
  for (const auto& [vertex, label] : labelled) {
    if (kept.contains(vertex)) continue;
    texts.SetVertexLabel(vertex, nullptr);
    if (!parked.contains(label)) FreeLabelNode(label);
  }
  AnnounceAreasChanged(page);
}

void DeleteAreaForUndo(TSketchPage& page, TDrawableArea* area) {
  data_area* data = page.DataArea;
  const bool recorded = data && data->header && data->header->undoflag == 1 && area->Outline &&
                        InEntityList(data, area->Outline) &&
                        area->Outline->entity_type == ENTITY_POLYLINE;
  if (!recorded) {
    page.AreaList.DeleteArea(area);
    return;
  }
  // The area's entities leave its own page, whichever page is current.
  const CurrentPageScope records(nullptr);
  CurrentPageScope::MakeRecordsCurrent(page);
  const std::vector<TDrawableArea*> listed = page.AreaList.Areas();
  const std::size_t place =
      static_cast<std::size_t>(std::find(listed.begin(), listed.end(), area) - listed.begin());
  TTextList& texts = page.TextList;
  std::vector<TStListNode*> labels = sideLabelsOf(texts, area->Outline);
  for (list_item* item : ListItems(GeometryOf<polyline_ent>(area->Outline)->vertices))
    texts.SetVertexLabel(static_cast<const entity*>(item->data), nullptr);
  for (TStListNode* label : labels)
    if (label) texts.Unlink(label);
  parkSideLabels(*area, area->Outline->handle, std::move(labels));
  std::vector<entity*> gone{area->Outline, area->FillEntity, area->AuxEntity};
  parkArea(texts, *area, place, handleOf(area->FillEntity), handleOf(area->AuxEntity));
  area->Outline = nullptr;
  // The areas that subtract from it stop doing so while it is gone.
  for (TDrawableArea* other : listed) {
    if (other->SubtractFromPtr != area) continue;
    other->SubtractFromPtr = nullptr;
    area->Parked->SubtractedBy.push_back({other, other->AreaSerial});
  }
  {
    const HistoryStep one(data);
    for (entity* record : gone)
      if (record && InEntityList(data, record)) kv_update_entity_list(data, 2, record);
  }
  if (page.AreaList.CurrentArea == area) page.AreaList.CurrentArea = nullptr;
  moveArea(page.AreaList, area, page.DetachedAreas);
  AnnounceAreasChanged(page);
}

void EndPageHistory(TSketchPage& page) {
  if (page.DataArea) kv_clear_undo_list(page.DataArea);
}

OutlineEdit::OutlineEdit(const std::vector<TDrawableArea*>& areas) : page_(CurrentDataArea()) {
  if (!page_ || !page_->header || page_->header->undoflag != 1) return;
  for (TDrawableArea* area : areas) {
    if (!area || !isPolyline(area->Outline) || !InEntityList(page_, area->Outline)) continue;
    std::vector<TStListNode*> labels;
    for (list_item* item : ListItems(GeometryOf<polyline_ent>(area->Outline)->vertices)) {
      const TStListNode* label = VertexLabelNode(static_cast<const entity*>(item->data));
      labels.push_back(label ? CopyLabelNode(label) : nullptr);
    }
    before_.push_back({area, DuplicateEntity(area->Outline), std::move(labels)});
  }
}

OutlineEdit::~OutlineEdit() {
  for (Before& taken : before_) {
    kv_purge_entity(taken.outline);
    for (TStListNode* label : taken.labels)
      if (label) FreeLabelNode(label);
  }
}

void OutlineEdit::Record() {
  std::vector<std::pair<entity*, entity*>> edits;
  for (Before& taken : before_) {
    entity* edited = taken.area->Outline;
    if (!edited || !InEntityList(page_, edited)) continue;
    edits.emplace_back(edited, std::exchange(taken.outline, nullptr));
    parkSideLabels(*taken.area, edits.back().second->handle, std::move(taken.labels));
    taken.labels.clear();
  }
  RecordReplacements(page_, edits);
}

void TUndoManager::Clear() {
  if (SnapshotAreas && CurrentDataArea()) {
    // The areas take their labels and entities out of the snapshot's own lists.
    std::swap(CurrentDataArea()->entities, SnapshotEntities);
    std::swap(CurrentDataArea()->blocks, SnapshotBlocks);
    {
      const CurrentPageScope snapshot(CurrentDataArea(), CurrentDrawing(), SnapshotTexts);
      delete SnapshotAreas;
    }
    std::swap(CurrentDataArea()->entities, SnapshotEntities);
    std::swap(CurrentDataArea()->blocks, SnapshotBlocks);
  }
  SnapshotAreas = nullptr;
  delete SnapshotTexts;
  SnapshotTexts = nullptr;
  if (SnapshotEntities) ClearEntityList(SnapshotEntities, false);
  if (SnapshotBlocks) ClearEntityList(SnapshotBlocks, false);
  SnapshotEntities = nullptr;
  SnapshotBlocks = nullptr;
}

}  // namespace vorn
