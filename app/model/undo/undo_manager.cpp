// Undo and redo through the engine, and the page's areas brought back in line with the
// outlines after each: parked when theirs went, restored when it came back.

#include "app/model/undo_manager.h"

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

// The areas that had an outline before the step and have one now keep their places in
// the list, whether or not it is the same outline; the areas that came back follow them.
void keepPlaces(TDrawableAreaList& list, const std::vector<TDrawableArea*>& before) {
  const std::vector<TDrawableArea*> now = list.Areas();
  const AddressSet listed(std::vector<const void*>(now.begin(), now.end()));
  const AddressSet listedBefore(std::vector<const void*>(before.begin(), before.end()));
  std::vector<TDrawableArea*> order;
  for (TDrawableArea* area : before)
    if (listed.contains(area)) order.push_back(area);
  for (TDrawableArea* area : now)
    if (!listedBefore.contains(area)) order.push_back(area);
  while (TStListNode* node = list.Head) {
    list.Unlink(node);
    delete node;
  }
  for (TDrawableArea* area : order) list.Append(area);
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
  // Steps back and forth undo one another in reverse order: an outline that comes back
  // is the one that went last, so the area parked last takes it. An area moved back gets
  // the outline at hand, which no later item is.
  // An outline that an area had before, and whose labels it keeps, goes back to that
  // area first: one step may bring back the outlines of several areas at once.
  std::unordered_map<std::uint32_t, TDrawableArea*> hadIt;
  for (TDrawableArea* parked : pool.Areas())
    if (parked->ParkedSideLabels)
      for (const auto& [handle, labels] : *parked->ParkedSideLabels) hadIt[handle] = parked;
  std::unordered_set<const TDrawableArea*> taken;
  const AreaOutlineIndex outlined(*list);
  for (list_item* item : ListItems(entities)) {
    if (!pool.Tail) return;
    auto* polyline = static_cast<entity*>(item->data);
    if (!isClosedPolyline(item) || outlined.Find(polyline)) continue;
    const auto owner = hadIt.find(polyline->handle);
    auto* parked = owner != hadIt.end() && !taken.contains(owner->second)
                       ? owner->second
                       : static_cast<TDrawableArea*>(pool.Tail->Data);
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
  const std::vector<TDrawableArea*> listed = page.AreaList.Areas();
  step(page.DataArea);
  RelinkAreasAfterUndo(page.DataArea, &page.AreaList, page.DetachedAreas);
  keepPlaces(page.AreaList, listed);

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
