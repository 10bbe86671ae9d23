// Delete: the selected items go from the page (whole entities, an outline's side by its
// start vertex, texts and labels); with nothing selected the newest free-form segment
// goes, or an area is reopened.

#include "app/model/drawable_area.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_lists.h"
#include "app/model/entity_records.h"
#include "app/model/entity_tables.h"
#include "app/model/environment.h"
#include "app/model/list_walk.h"
#include "app/model/call_template.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/model/undo_manager.h"
#include "app/model/undo_records.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/selection.h"
#include "app/sketch/selector_command.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "database/kvdata.h"

namespace vorn {
namespace {

TWindowsDimension* dimensionOf(const entity* vertex) {
  TStListNode* node = VertexLabelNode(vertex);
  return node ? dynamic_cast<TWindowsDimension*>(static_cast<TDrawableWindowsText*>(node->Data))
              : nullptr;
}

// Unlinks the node from an outline's vertex list, keeping the list's link from its first
// vertex back to its last; the list's current node becomes the one before it.
void unlinkVertex(list_hdr* vertices, list_item* node) {
  if (vertices->head) vertices->head->prev = nullptr;
  vertices->current = node;
  ll_delete_list_item(vertices, LL_CURRENT, LL_PREV);
  if (vertices->tail) vertices->tail->next = nullptr;
  if (vertices->head) vertices->head->prev = vertices->tail;
}

}  // namespace

bool TSelectorCommand::DeleteSelection() {
  bool deleted = false;
  bool endSelector = false;
  try {
    Traced("CmdSeltr.TSelectorCommand.DeleteSelection", [&] {
      TSketchPage* current = CurrentPage();
      if (Selection->Count() > 0) {
        endSelector = true;
        bool confirmed = true;
        if (State().VornwinRegistry->Boolean(setting::always_show::DeleteItemsDialog)) {
          bool ask = true;
          confirmed = Frame::Dialogs().AskYesNo("Delete selected items?", ask);
          if (!ask)
            State().VornwinRegistry->SetBoolean(setting::always_show::DeleteItemsDialog, false);
        }
        if (!confirmed || !current) return;
        if (Instance && Instance->Block) ++Instance->Block->ChangeCount;
        current->AreaList.ClearAllCalculations();
        {
          // Everything the selection held goes as one step of the page's history.
          const HistoryStep step(current->DataArea);
          while (Selection->Count() > 0) DeleteItem(0);
        }
        current->AreaList.DropAreasWithoutOutline();
        Selection->Clear();
        if (Instance && Instance->Block) Instance->Block->RepaintPending = 1;
        InvalidateOwner();
        deleted = true;
      } else if (State().EnvironmentObject && State().EnvironmentObject->FreeFormMode) {
        endSelector = DeleteEndsCommand;
        if (DeleteRemovesSegment)
          DeleteLastSegment();
        else
          DeleteRemovesSegment = true;
      } else if (TSketchPanel* panel = Panel(); panel && panel->Form) {
        panel->Form->ReopenClosedArea1Click();
      }
    });
  } catch (...) {
    if (endSelector) Terminate();
    throw;
  }
  if (endSelector) Terminate();
  return deleted;
}

void TSelectorCommand::DeleteItem(int index) {
  TSelectionNode* item = Selection->Item(index);
  TSketchPage* current = CurrentPage();
  if (!item || !current) return;
  if (item->Kind == TSelectionNode::kText) {
    TStListNode* node = item->TextNode;
    Selection->Remove(item);
    Selection->UnlinkLabel(node);
    current->TextList.Delete(node);
    return;
  }
  entity* record = item->Entity;
  if (item->IsSide()) {
    entity* vertex = item->FirstVertex;
    Selection->Remove(item);
    deleteSide(record, vertex);
    return;
  }
  Selection->Remove(item);
  if (const std::vector<TDrawableArea*> outlined = areasOutlinedBy(record); !outlined.empty()) {
    deleteOutline(record, outlined);
    return;
  }
  if (EntityType(record) != ENTITY_INSERT) {
    // Lines, circles, arcs, and whatever else Select All or a Shift range took.
    DeleteEntity(record);
    return;
  }
  block_ent* block = FindBlockByName(current->DataArea, GeometryOf<insert_ent>(record)->name);
  DeleteEntity(record);
  if (block) PurgeBlockIfUnused(block);
}

std::vector<TDrawableArea*> TSelectorCommand::areasOutlinedBy(const entity* record) {
  std::vector<TDrawableArea*> outlined;
  if (TSketchPage* current = CurrentPage(); current && record)
    for (TDrawableArea* area : current->AreaList.Areas())
      if (area->Outline == record) outlined.push_back(area);
  return outlined;
}

void TSelectorCommand::deleteSide(entity* polyline, entity* vertex) {
  list_hdr* vertices = PolylineVertices(polyline);
  if (!vertices || !vertices->head) return;
  const std::vector<TDrawableArea*> outlined = areasOutlinedBy(polyline);
  // An outline that would keep fewer than three vertices goes whole, as it stands, so that
  // an undo brings it back so.
  if (ItemCount(vertices) <= 3) {
    deleteOutline(polyline, outlined);
    return;
  }
  OutlineEdit edit(outlined);
  if (list_item* node = vertex ? FindVertexNode(polyline, vertex) : nullptr) {
    list_item* after = node == vertices->tail ? vertices->head : node->next;
    DeleteDimension(vertex);
    unlinkVertex(vertices, node);
    Selection->ForgetVertex(vertex);
    kv_purge_entity(vertex);
    list_item* before = vertices->current;
    UpdateLineDim(ItemEntity(before), ItemEntity(ItemBefore(vertices, before)));
    // The vertex after the gone one now ends the side from the one before it.
    if (after != before) UpdateLineDim(ItemEntity(after), ItemEntity(before));
    for (list_item* item : ListItems(vertices))
      if (TWindowsDimension* label = dimensionOf(ItemEntity(item));
          label && label->Kind == dtEnumerated)
        label->SetKind(dtEnumerated, ActiveSketchTerms(State()));
  }
  if (TSketchPage* current = CurrentPage()) current->AreaList.MeasureReshapedAreas(outlined);
  edit.Record();
}

void TSelectorCommand::deleteOutline(entity* polyline,
                                     const std::vector<TDrawableArea*>& outlined) {
  TSketchPage* current = CurrentPage();
  Selection->RemoveAllOf(polyline);
  for (list_item* item : ListItems(PolylineVertices(polyline))) {
    Selection->ForgetVertex(ItemEntity(item));
    // An area's labels wait with it for an undo; a loose polyline's go now.
    if (!outlined.empty())
      forgetText(VertexLabelNode(ItemEntity(item)));
    else
      DeleteDimension(ItemEntity(item));
  }
  if (outlined.empty() || !current) {
    DeleteEntity(polyline);
    return;
  }
  for (TDrawableArea* area : outlined) {
    forgetText(area->NameLabel);
    forgetText(area->SizeLabel);
    DeleteAreaForUndo(*current, area);
  }
}

void TSelectorCommand::forgetText(const TStListNode* node) {
  if (TSelectionNode* item = node ? Selection->FindText(node) : nullptr) Selection->Remove(item);
}

void TSelectorCommand::DeleteEntity(entity* record) {
  Traced("CmdSeltr.TSelectorCommand.DeleteEntity", [&] {
    TSketchPage* current = CurrentPage();
    if (!current || !HasEntities(current->DataArea)) return;
    const list_hdr* entities = EntitiesOf(current->DataArea);
    if (EntityAtIndex(entities, EntityIndex(entities, record, true), true) != record) return;
    kv_update_entity_list(current->DataArea, 2, record);
  });
}

void TSelectorCommand::DeleteDimension(entity* vertex) {
  Traced("CmdSeltr.TSelectorCommand.DeleteDimension", [&] {
    TSketchPage* current = CurrentPage();
    TStListNode* label = VertexLabelNode(vertex);
    TStListNode* node = label && current ? current->TextList.Find(label->Data) : nullptr;
    if (node) {
      if (TSelectionNode* item = Selection->FindText(node)) Selection->Remove(item);
      current->TextList.Delete(node);
    }
    SetVertexLabelNode(vertex, nullptr);
  });
}

bool TSelectorCommand::FindLastSegment() {
  TSketchPage* current = CurrentPage();
  list_hdr* entities = current ? EntitiesOf(current->DataArea) : nullptr;
  if (!entities || !entities->head) return false;
  // An area's outline of two vertices (a circle's) is no free-form segment: the area
  // would be left holding it freed.
  const AreaOutlineIndex outlines(current->AreaList);
  // Back to the first entity too: a drawing's first segment is deleted as any other.
  for (list_item* item = entities->tail; item;
       item = item == entities->head ? nullptr : item->prev) {
    entity* record = ItemEntity(item);
    if (EntityType(record) == ENTITY_POLYLINE && ItemCount(PolylineVertices(record)) == 2 &&
        !outlines.Find(record)) {
      entities->current = item;
      return true;
    }
  }
  return false;
}

void TSelectorCommand::DeleteLastSegment() {
  TSketchPage* current = CurrentPage();
  list_hdr* entities = current ? EntitiesOf(current->DataArea) : nullptr;
  if (!entities) return;
  list_item* remembered = entities->current;
  if (FindLastSegment()) {
    list_item* found = entities->current;
    entity* segment = ItemEntity(found);
    const pnt_2d first = VertexPoint(ItemEntity(FirstItem(PolylineVertices(segment))));
    // Its side label goes too, or the page would keep it naming a freed vertex.
    for (list_item* item : ListItems(PolylineVertices(segment))) DeleteDimension(ItemEntity(item));
    EraseEntity(segment);
    kv_update_entity_list(current->DataArea, 2, segment);
    if (remembered == found) remembered = nullptr;
    if (TSketchPanel* panel = Panel()) panel->MoveCursorEx(first);
    InvalidateOwner();
  }
  entities->current = remembered && entities->head ? remembered : entities->tail;
}

}  // namespace vorn
