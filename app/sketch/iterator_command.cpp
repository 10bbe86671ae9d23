// The iterator's walks over the page's items, the pick that hands an item to its
// editing command, and what happens when that command gives control back.

#include "app/sketch/iterator_command.h"
#include "app/model/bulge_geometry.h"

#include <cstring>
#include <filesystem>

#include "app/model/drawable_text.h"
#include "app/model/entity_lists.h"
#include "app/model/entity_records.h"
#include "app/model/entity_tables.h"
#include "app/model/environment.h"
#include "app/model/font.h"
#include "app/model/list_walk.h"
#include "app/model/play_wave_file.h"
#include "app/model/call_template.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_set.h"
#include "app/sketch/polyline_command.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/text_command.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/traced.h"
#include "database/kvdata.h"
#include "database/kventtypes.h"
#include "kernel/kvlist.h"
#include "kernel/kvmath.h"
#include "platform/win/input_state.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Walks one kind of item on the page, moves the mouse cursor to each in turn and hands the chosen
// one to another command. The start methods check the page, and start sets Step, which selects the
// walk that Next takes; a null position begins at the head, and a walk that finds nothing more
// ends the command. Pick keeps the mode in ReturnMode and sets Step to kEditing while the other
// command works. Resume restores the mode, brings the page in line with the finished edit and goes
// on to the next item.
constexpr std::int16_t kIterateCursor = 5;
// Tolerance for the two ends of an edited segment: when they match within it, followEditedSegment
// removes the segment.
constexpr double kSameLength = 1e-4;

bool isDimension(const TStListNode* node) {
  return dynamic_cast<const TWindowsDimension*>(static_cast<const TWindowsText*>(node->Data)) !=
         nullptr;
}

// An icon, not the hatch block of an area's fill.
bool isIcon(const list_item* item) {
  if (item->datatype == kBlockItem || EntityType(ItemEntity(item)) != ENTITY_INSERT) return false;
  constexpr const char* kFillPrefix = "kvFILL";
  return std::strncmp(GeometryOf<insert_ent>(ItemEntity(item))->name, kFillPrefix,
                      std::strlen(kFillPrefix)) != 0;
}

// A null node asks for the first one, so a walk starts and goes on through the same call. The tail
// gives null, which ends the walk.
TStListNode* following(const TStList& list, const TStListNode* node) {
  if (!node) return list.Head;
  return node == list.Tail ? nullptr : node->FNext;
}

// The entity list has no link from its first node back to its last.
list_item* before(const list_hdr* list, const list_item* item) {
  return item == list->head ? nullptr : item->prev;
}

pnt_2d midpoint(const pnt_2d& p, const pnt_2d& q) { return {(p.x + q.x) / 2, (p.y + q.y) / 2}; }

}  // namespace

// Never returns: the callers go on to use the page and its area without a further check. Terminate
// comes first, so the command is already over when the exception reaches its handler.
void TIteratorCommand::fail(const char* message) {
  Terminate();
  throw ENoItemsToIterate(message);
}

// The old prompt is saved before the new one replaces it, for Terminate to put back. Step must be
// set before Next, which does nothing without a walking mode; Next may end the command at once if
// the walk finds no item.
void TIteratorCommand::start(std::int32_t mode, const char* prompt) {
  if (CommandSet()) CommandSet()->Selection().Clear();
  SavedPrompt = StatusText;
  SetStatusLine(prompt);
  Step = mode;
  Cursor = kIterateCursor;
  if (CommandSet()) CommandSet()->UpdateCursor();
  GetSketchDC();
  Next();
}

void TIteratorCommand::StartIconEdit() {
  TSketchPage* page = CurrentPage();
  if (!page || CountInsertEntities(EntitiesOf(page->DataArea)) == 0)
    fail("No available icons to edit.");
  start(kIcons,
        "[TAB] or [Shift-Tab] to move to desired icon.  Press [Enter] to select, [ESC] to cancel.");
}

void TIteratorCommand::StartTextEdit() {
  TSketchPage* page = CurrentPage();
  bool any = false;
  if (page)
    for (TStListNode* node = page->TextList.Head; node && !any;
         node = following(page->TextList, node))
      any = !isDimension(node);
  if (!any) fail("No available text items to edit.");
  start(kTexts,
        "[TAB] or [Shift-Tab] to move to desired text.  Press [Enter] to select, [ESC] to cancel.");
}

void TIteratorCommand::StartLineEdit() {
  TSketchPage* page = CurrentPage();
  // Free-form mode walks the separate lines of the page, so it needs no area. Nothing is checked
  // beforehand: with no such line, Next finds none and the command ends without an error.
  if (freeForm()) {
    Area = nullptr;
    Segment = nullptr;
    start(kLines, "[TAB] to move to desired line.  Press [Enter] to select, [ESC] to cancel.");
    return;
  }
  if (!page || page->AreaList.Count == 0) fail("No available areas to line edit.");
  if (!page->AreaList.CurrentArea) fail("No open area to line edit.");
  Area = page->AreaList.CurrentArea;
  start(kLines, "[TAB] to move to desired line.  Press [Enter] to select, [ESC] to cancel.");
}

void TIteratorCommand::StartReopenAt() {
  TSketchPage* page = CurrentPage();
  if (!page || page->AreaList.Count == 0) fail("No available areas to reopen @.");
  // Areas with none of them current end the command quietly; only a page without areas raises the
  // error.
  if (!page->AreaList.CurrentArea) {
    Terminate();
    return;
  }
  Area = page->AreaList.CurrentArea;
  start(kReopen, "[TAB] to move to desired line.  Press [Enter] to select, [ESC] to cancel.");
}

void TIteratorCommand::StartDimensionEdit() {
  TSketchPage* page = CurrentPage();
  bool any = false;
  if (page)
    for (TStListNode* node = page->TextList.Head; node && !any;
         node = following(page->TextList, node))
      any = isDimension(node);
  if (!any) fail("No available dimensions to dimension edit.");
  // With no area set, nextDimension starts at the first vertex of the first area.
  Area = nullptr;
  start(kDimensions,
        "[TAB] or [Shift-Tab] to move to desired dimension.  Press [Enter] to select, [ESC] to "
        "cancel.");
}

std::int16_t TIteratorCommand::ProcessMessage(const SketchMessage& message,
                                              const SketchCursor& cursor) {
  return Traced("Cmditer.TIteratorCommand.ProcessMessage", [&]() -> std::int16_t {
    if (message.message == WM_LBUTTONDOWN) {
      Pick(cursor);
      return -1;
    }
    if (message.message != WM_KEYDOWN) return 0;
    switch (message.wParam) {
      case VK_TAB:
        // Here lParam is read as key flags, not as the usual WM_KEYDOWN data: Shift steps back,
        // zero steps on, and other flags alone move nothing, though the key still returns -1.
        if (message.lParam & MK_SHIFT)
          Previous();
        else if (message.lParam == 0)
          Next();
        return -1;
      case VK_RETURN: Pick(cursor); return -1;
      case VK_ESCAPE: Cancel(); return -1;
      case VK_DELETE: DeleteCurrent(); return -1;
      default: return 0;
    }
  });
}

list_hdr* TIteratorCommand::outlineVertices() const {
  return Area ? PolylineVertices(Area->Outline) : nullptr;
}

bool TIteratorCommand::freeForm() const {
  return State().EnvironmentObject && State().EnvironmentObject->FreeFormMode;
}

// The vertex where the current side ends. In an outline of V1 to V4, V2 gives V3 and V4 wraps
// round to V1; a free-form segment gives its last vertex. Without a current vertex or an outline
// the result is null, which callers have to rule out.
list_item* TIteratorCommand::endOfSide() const {
  if (Segment) return LastItem(PolylineVertices(ItemEntity(Segment)));
  list_hdr* vertices = outlineVertices();
  if (!CurrentItem || !vertices) return nullptr;
  return CurrentItem == vertices->tail ? vertices->head : CurrentItem->next;
}

void TIteratorCommand::Next() {
  Traced("Cmditer.TIteratorCommand.Next", [&] {
    switch (Step) {
      case kIcons: nextIcon(); break;
      case kTexts: nextText(); break;
      case kLines:
      case kReopen: nextSide(); break;
      case kDimensions: nextDimension(); break;
      default: return;
    }
    // The cleanup reads Step and Area, and Terminate clears Area, so the cleanup must run first.
    if (!hasCurrent()) {
      lineModeCleanup();
      Terminate();
      return;
    }
    ShowCurrent();
    playSound(false);
  });
}

void TIteratorCommand::nextIcon() {
  TSketchPage* page = CurrentPage();
  list_hdr* entities = page ? EntitiesOf(page->DataArea) : nullptr;
  list_item* item = !entities ? nullptr : CurrentItem ? CurrentItem->next : entities->head;
  while (item && !isIcon(item)) item = item->next;
  CurrentItem = item;
}

void TIteratorCommand::nextText() {
  TSketchPage* page = CurrentPage();
  if (!page) {
    CurrentText = nullptr;
    return;
  }
  TStListNode* node = following(page->TextList, CurrentText);
  while (node && isDimension(node)) node = following(page->TextList, node);
  CurrentText = node;
}

// The last vertex never becomes current: the closing side is not offered.
void TIteratorCommand::nextSide() {
  if (freeForm()) {
    nextSegment();
    return;
  }
  list_hdr* vertices = outlineVertices();
  list_item* item = !vertices ? nullptr : CurrentItem ? CurrentItem->next : vertices->head;
  // Vertices V1 to V4 offer the sides V1-V2, V2-V3 and V3-V4, then null ends the walk. In an
  // outline of one vertex the head is also the tail, so nothing is offered.
  CurrentItem = item && item != vertices->tail ? item : nullptr;
}

// Free-form mode: the next line of two vertices in the page's entity list.
void TIteratorCommand::nextSegment() {
  TSketchPage* page = CurrentPage();
  list_hdr* entities = page ? EntitiesOf(page->DataArea) : nullptr;
  list_item* item = !entities ? nullptr : Segment ? Segment->next : entities->head;
  while (item &&
         !(item->datatype != kBlockItem && EntityType(ItemEntity(item)) == ENTITY_POLYLINE &&
           ItemCount(PolylineVertices(ItemEntity(item))) == 2))
    item = item->next;
  // The segment's first vertex becomes the current item, so that currentPoint and pickSide can
  // treat the segment like a side of an outline.
  Segment = item;
  CurrentItem = item ? FirstItem(PolylineVertices(ItemEntity(item))) : nullptr;
}

// The walk goes on from the entity that followed the segment, which is gone.
void TIteratorCommand::removeSegment() {
  TSketchPage* page = CurrentPage();
  entity* segment = ItemEntity(Segment);
  // Segment steps back while its links are still valid. If it was the first entity it becomes
  // null, and nextSegment then starts at the new head.
  Segment = before(EntitiesOf(page->DataArea), Segment);
  CurrentItem = nullptr;
  EraseEntity(segment);
  kv_update_entity_list(page->DataArea, 2, segment);
  if (Instance && Instance->Block) Instance->Block->RepaintPending = 1;
  InvalidateOwner();
}

void TIteratorCommand::nextDimension() {
  TSketchPage* page = CurrentPage();
  if (!page) {
    CurrentItem = nullptr;
    return;
  }
  const std::vector<TDrawableArea*> areas = page->AreaList.Areas();
  auto area = Area ? std::find(areas.begin(), areas.end(), Area) : areas.begin();
  list_item* item = CurrentItem ? CurrentItem->next : nullptr;
  for (; area != areas.end(); ++area) {
    list_hdr* vertices = PolylineVertices((*area)->Outline);
    // Area still names the area where the walk left off, as it is set only afterwards. If that
    // area's last vertex was current, item is null here and the area is passed over; the next one
    // differs from Area and starts at its head. Without the comparison the same area would be
    // walked again from its head.
    if (!item && *area != Area) item = vertices ? vertices->head : nullptr;
    Area = *area;
    for (; item; item = item->next)
      if (VertexLabelNode(ItemEntity(item))) {
        CurrentItem = item;
        return;
      }
  }
  CurrentItem = nullptr;
}

// Steps back among icons and texts only. In the other walks, and at the first icon or text, the
// current item stays and the cursor is put on it again.
void TIteratorCommand::Previous() {
  Traced("Cmditer.TIteratorCommand.Previous", [&] {
    TSketchPage* page = CurrentPage();
    if (Step == kIcons && CurrentItem && page) {
      const list_hdr* entities = EntitiesOf(page->DataArea);
      list_item* item = before(entities, CurrentItem);
      while (item && !isIcon(item)) item = before(entities, item);
      if (item) CurrentItem = item;
    } else if (Step == kTexts && CurrentText && page && CurrentText != page->TextList.Head) {
      CurrentText = CurrentText->FPrev;
    }
    if (hasCurrent())
      ShowCurrent();
    else
      Terminate();
  });
}

pnt_2d TIteratorCommand::currentPoint() const {
  switch (Step) {
    case kIcons: {
      const pnt_3d at = GeometryOf<insert_ent>(ItemEntity(CurrentItem))->insertpnt;
      return {at.x, at.y};
    }
    case kTexts: return static_cast<TWindowsText*>(CurrentText->Data)->TextPosition;
    case kDimensions:
      return static_cast<TWindowsText*>(VertexLabelNode(ItemEntity(CurrentItem))->Data)
          ->TextPosition;
    default:
      // A side is shown at its middle: from (0, 0) to (10, 4) the cursor goes to (5, 2).
      return midpoint(VertexPoint(ItemEntity(CurrentItem)), VertexPoint(ItemEntity(endOfSide())));
  }
}

void TIteratorCommand::ShowCurrent() {
  TSketchPanel* panel = Panel();
  if (!panel || !hasCurrent()) return;
  POINT at{};
  try {
    ConvertFromPnt2D(CurrentDrawing(), currentPoint(), at);
  } catch (const ECoordOutOfRange&) {
    // The item stays current although its point has no screen position, so it can still be picked
    // or passed over; only the cursor does not move.
    return;
  }
  ClientToScreen(panel->hwnd(), &at);
  SetCursorPos(at.x, at.y);
}

void TIteratorCommand::Pick(const SketchCursor& cursor) {
  Traced("Cmditer.TIteratorCommand.Pick", [&] {
    TEffectDCCommandProcessor::Pick(cursor);
    if (Instance && Instance->Block) ++Instance->Block->ChangeCount;
    TCommandSet* set = CommandSet();
    if ((Step == kLines || Step == kReopen) && Area) Area->ClearCalculations();
    switch (Step) {
      case kIcons:
        if (!CurrentItem || !set) break;
        // The list's position is kept for Resume to restore. ReturnMode and Step are set before
        // the symbol command starts, because Resume relies on both when control comes back.
        SavedPosition = EntitiesOf(CurrentPage()->DataArea)->current;
        ReturnMode = kIcons;
        Step = kEditing;
        if (TSymbolCommand* symbol = set->GetPushSymbol())
          symbol->MoveSymbol(ItemEntity(CurrentItem));
        break;
      case kTexts:
      case kDimensions: {
        TStListNode* node = Step == kTexts ? CurrentText
                            : CurrentItem  ? VertexLabelNode(ItemEntity(CurrentItem))
                                           : nullptr;
        if (!node || !set) break;
        // A text first goes through the entry dialog and then to the text command; a dimension
        // goes straight to the text command.
        if (Step == kTexts) TextEntryEdit(node);
        ReturnMode = Step;
        Step = kEditing;
        if (TTextCommand* text = set->GetText()) text->MoveText(node);
        break;
      }
      case kLines: pickSide(); break;
      case kEditing:
        if (TSketchPanel* panel = Panel(); panel && panel->Form)
          panel->Form->ReopenClosedArea1Click();
        break;
      case kReopen: pickReopen(); break;
      default: break;
    }
    // Step still holds a walking mode when no item was handed over, so the walk goes on at once.
    // After a hand-over it is kEditing, and Resume calls Next instead.
    if (Step != 0 && Step != kEditing) Next();
  });
}

void TIteratorCommand::pickSide() {
  TCommandSet* set = CommandSet();
  if (!CurrentItem || !set) return;
  ReturnMode = kLines;
  Step = kEditing;
  const pnt_2d from = VertexPoint(ItemEntity(CurrentItem));
  if (TSketchPanel* panel = Panel()) {
    panel->Input.NoSnapOnce = true;
    panel->MoveCursorEx(from);
  }
  TSketchPage* page = CurrentPage();
  SavedPosition = EntitiesOf(page->DataArea)->current;
  // The segment is erased from the drawing but stays in the entity list; followEditedSegment draws
  // it again or removes it when the edit is over. A side of an outline needs its area made current
  // instead.
  if (Segment)
    EraseEntity(ItemEntity(Segment));
  else
    page->AreaList.SetCurrentArea(Area);
  if (TLineCommand* line = set->GetPushLine()) line->StartSegmentFromVertex(from);
}

void TIteratorCommand::pickReopen() {
  TSketchPanel* panel = Panel();
  const std::string question = "Do you wish to reopen area " + Area->AreaName + "?";
  if (MessageBoxA(panel ? panel->hwnd() : nullptr, question.c_str(), "Reopen Closed Area",
                  MB_YESNO) != IDYES) {
    Cancel();
    if (panel && panel->Form) panel->Form->GotoLastValidPoint();
    return;
  }
  TCommandSet* set = CommandSet();
  list_item* end = endOfSide();
  if (!end) {
    if (set) set->Terminate();
    return;
  }
  // The side's end becomes the first vertex, so the side becomes the closing side.
  list_hdr* vertices = outlineVertices();
  const entity* first = ItemEntity(end);
  // The head's link to the tail is cut while vertices move from the front to the back, and joined
  // again once the order is final. With V1 to V4 and the side V2-V3 picked, V1 and V2 move behind
  // V4, giving V3, V4, V1, V2, so that V2-V3 closes the outline.
  vertices->head->prev = nullptr;
  while (ItemEntity(vertices->head) != first)
    ll_add_list_item(vertices, LL_TAIL, ll_delete_list_item(vertices, LL_HEAD, LL_HEAD),
                     ENTITY_VERTEX);
  vertices->head->prev = vertices->tail;
  // Kept in a local because Terminate clears Area, and the area is still needed for the polyline
  // command.
  TDrawableArea* area = Area;
  Terminate();
  if (AreaInCategory(area, kSiteCategory))
    if (panel && panel->Form) panel->Form->EnableSurveyMenus();
  if (set)
    if (TPolylineCommand* polyline = set->GetPushPolyline()) polyline->ReopenClosedPolygon(area);
}

void TIteratorCommand::TextEntryEdit(TStListNode* node) {
  auto* text = static_cast<TWindowsText*>(node->Data);
  std::string words = text->Text;
  TFont font;
  text->AssignTo(font);
  if (Frame::Dialogs().EditTextEntry(words, font)) {
    // An emptied entry keeps the old words, while the chosen font is still applied. If the dialog
    // returns false, the text is left as it was.
    if (words.empty()) words = text->Text;
    text->Assign(font);
    text->SetText(words);
    if (Instance && Instance->Block) Instance->Block->RepaintPending = 1;
    InvalidateOwner();
  }
  if (CommandSet()) CommandSet()->Selection().RedrawHandles();
}

void TIteratorCommand::EditTextProperties(TStListNode* node) {
  Traced("Cmditer.TIteratorCommand.EditTextProperties", [&] {
    TCommandSet* set = CommandSet();
    if (set) set->Selection().Clear();
    // Runs after success and failure alike, so that an exception from the dialog still ends the
    // command and shows the handles again.
    const auto finish = [&] {
      Terminate();
      if (set) set->Selection().ShowHandles();
      if (Instance && Instance->Block) Instance->Block->RepaintPending = 1;
      InvalidateOwner();
    };
    try {
      GetSketchDC();
      TextEntryEdit(node);
    } catch (...) {
      finish();
      throw;
    }
    finish();
  });
}

void TIteratorCommand::DeleteCurrent() {
  Traced("Cmditer.TIteratorCommand.DeleteCurrent", [&] {
    if (Instance && Instance->Block) ++Instance->Block->ChangeCount;
    TSketchPage* page = CurrentPage();
    if (!hasCurrent() || !page || Step == kEditing) return;
    switch (Step) {
      case kIcons: {
        entity* insert = ItemEntity(CurrentItem);
        // The walk goes on from the item that followed the icon.
        CurrentItem = before(EntitiesOf(page->DataArea), CurrentItem);
        EraseEntity(insert);
        // The block is looked up by the name the insert holds, before the insert is taken out of
        // the list. The purge has to come after that, when this insert no longer counts as a use
        // of the block.
        block_ent* block = FindBlockByName(page->DataArea, GeometryOf<insert_ent>(insert)->name);
        kv_update_entity_list(page->DataArea, 2, insert);
        if (block) PurgeBlockIfUnused(block);
        break;
      }
      case kTexts:
      case kDimensions: {
        TStListNode* node = Step == kTexts ? CurrentText : VertexLabelNode(ItemEntity(CurrentItem));
        // The same step back as for icons: deleting the first text leaves null, and nextText
        // starts at the new head. For a dimension the vertex itself remains, so the walk can go on
        // from it.
        if (Step == kTexts)
          CurrentText = CurrentText == page->TextList.Head ? nullptr : CurrentText->FPrev;
        if (TStListNode* held = page->TextList.Find(node->Data)) {
          // No vertex or area may keep a link to a label that is gone.
          if (CommandSet()) CommandSet()->Selection().UnlinkLabel(held);
          if (Step == kDimensions) SetVertexLabelNode(ItemEntity(CurrentItem), nullptr);
          page->TextList.Delete(held);
        }
        break;
      }
      case kLines:
        // Outside free-form mode the sides of an outline are not deleted one by one.
        if (!Segment) return;
        removeSegment();
        break;
      default: return;
    }
    if (Instance && Instance->Block) Instance->Block->RepaintPending = 1;
    InvalidateOwner();
    Next();
  });
}

void TIteratorCommand::Resume() {
  Traced("Cmditer.TIteratorCommand.Resume", [&] {
    if (Step == kEditing) {
      Step = ReturnMode;
      ReturnMode = 0;
    }
    TSketchPage* page = CurrentPage();
    if (page && (Step == kIcons || Step == kLines || Step == kReopen))
      EntitiesOf(page->DataArea)->current = SavedPosition;
    // The result of the edit is taken over before Next, since both follow-up methods need the
    // picked segment or side to be still current. Icons, texts and dimensions need no such step.
    if (Step == kLines && Segment)
      followEditedSegment();
    else if ((Step == kLines || Step == kReopen) && page) {
      page->AreaList.SetCurrentArea(Area);
      followEditedSide();
    }
    Next();
    TEffectDCCommandProcessor::Resume();
  });
}

void TIteratorCommand::followEditedSegment() {
  TCommandSet* set = CommandSet();
  entity* segment = ItemEntity(Segment);
  list_hdr* vertices = PolylineVertices(segment);
  // Only an ended segment moves the last vertex to the rubber line's end. Otherwise the old end
  // stays, and the segment that pickSide erased is drawn again as it was.
  if (set && set->LineCommand->SegmentEnded) {
    vertex_ent* end = GeometryOf<vertex_ent>(ItemEntity(LastItem(vertices)));
    end->pnt.x = set->LineCommand->RubberLine.Current.x;
    end->pnt.y = set->LineCommand->RubberLine.Current.y;
  }
  const pnt_2d from = VertexPoint(ItemEntity(FirstItem(vertices)));
  const pnt_2d to = VertexPoint(ItemEntity(LastItem(vertices)));
  if (SameWorldPoint(from, to, Tolerance{kSameLength}))
    removeSegment();
  else
    DrawEntity(segment);
}

void TIteratorCommand::followEditedSide() {
  TCommandSet* set = CommandSet();
  list_hdr* vertices = outlineVertices();
  if (!set || !vertices || !CurrentItem || !set->LineCommand->SegmentEnded) return;
  const pnt_2d end = set->LineCommand->RubberLine.Current;
  list_item* next = endOfSide();
  // For the tail, endOfSide wraps round to the head, and the loop below would shift the whole
  // outline.
  if (CurrentItem != vertices->tail) {
    const pnt_2d at = VertexPoint(ItemEntity(next));
    // The old end minus the new one, subtracted from each vertex from the side's end to the tail,
    // so that the later sides keep their length and direction. If the end goes from (10, 0) to
    // (12, 1), d is (-2, -1) and a later vertex (10, 5) goes to (12, 6). The outline is erased
    // before its points change, while it still matches what was drawn.
    const pnt_3d d{at.x - end.x, at.y - end.y, 0};
    EraseEntity(Area->Outline);
    for (list_item* item = next; item; item = item->next) {
      entity* vertex = ItemEntity(item);
      vertex_ent* geometry = GeometryOf<vertex_ent>(vertex);
      geometry->pnt.x -= d.x;
      geometry->pnt.y -= d.y;
      // A vertex holds the label of the side that ends at it. The side ending at next has changed,
      // so its label is left to UpdateLineDim below; the later labels only shift along with their
      // sides.
      if (item == next) continue;
      if (TStListNode* label = VertexLabelNode(vertex)) {
        // The cast is unchecked: the label of a vertex must be a TWindowsDimension.
        auto* dimension = static_cast<TWindowsDimension*>(static_cast<TWindowsText*>(label->Data));
        dimension->SetPosition({dimension->TextPosition.x - d.x, dimension->TextPosition.y - d.y});
        dimension->FormatDimension(ActiveSketchTerms(State()));
      }
    }
    DrawEntity(Area->Outline);
  }
  UpdateLineDim(ItemEntity(next), ItemEntity(CurrentItem));
  // The closing side changed with the moved last vertex.
  if (IsClosedPolyline(Area->Outline) && next != vertices->head)
    UpdateLineDim(ItemEntity(vertices->head), ItemEntity(vertices->tail));
  if (Instance && Instance->Block) Instance->Block->RepaintPending = 1;
  InvalidateOwner();
}

void TIteratorCommand::lineModeCleanup() {
  if (Step != kLines && Step != kReopen) return;
  list_hdr* vertices = outlineVertices();
  TCommandSet* set = CommandSet();
  // Puts the rubber line and the cursor back at the outline's last vertex, where drawing goes on.
  // Free-form mode has no area and so no outline vertices, and skips this.
  if (vertices && vertices->tail && set) {
    const pnt_2d last = VertexPoint(ItemEntity(vertices->tail));
    set->PolylineCommand->RubberPolyline.DrawingLine.Current = last;
    if (TSketchPanel* panel = Panel()) {
      panel->Input.NoSnapOnce = true;
      panel->MoveCursorEx(last);
    }
  }
  // Reopening also leaves no area current, whether the walk ran out or was cancelled.
  if (Step == kReopen) {
    if (TSketchPanel* panel = Panel(); panel && panel->Form) panel->Form->RestoreShortCuts();
    if (TSketchPage* page = CurrentPage()) page->AreaList.SetCurrentArea(nullptr);
  }
}

void TIteratorCommand::playSound(bool ending) const {
  if (!State().VornwinRegistry->Boolean(setting::cad::BeepWhenEditingEntity)) return;
  const std::string pob = State().VornwinRegistry->Text(setting::sound::AtPobSound);
  // The ending sound is taken from the folder of the configured one: sounds/pob.wav gives
  // MULTDINK.WAV in sounds.
  const std::string file =
      ending ? (std::filesystem::path(pob).parent_path() / "MULTDINK.WAV").string() : pob;
  PlayWaveFile(nullptr, file);
}

void TIteratorCommand::Cancel() {
  Traced("Cmditer.TIteratorCommand.Cancel", [&] {
    // Comes before the base class cancels, while Step and Area still tell what was being walked.
    lineModeCleanup();
    playSound(true);
    TEffectDCCommandProcessor::Cancel();
  });
}

bool TIteratorCommand::Terminate() {
  // Puts back the prompt that start saved. The positions are cleared so that the next walk begins
  // at the head and holds no pointer to an item that may be gone by then.
  SetStatusLine(SavedPrompt);
  Area = nullptr;
  Segment = nullptr;
  CurrentItem = nullptr;
  CurrentText = nullptr;
  return TEffectDCCommandProcessor::Terminate();
}

}  // namespace vorn
