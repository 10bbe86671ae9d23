// Moving, turning and mirroring areas and the whole sketch.

#include "app/sketch/area_command.h"

#include <cmath>
#include <utility>

#include "app/model/area.h"
#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/model/entity_copies.h"
#include "app/model/entity_lists.h"
#include "app/model/label_helpers.h"
#include "app/model/list_walk.h"
#include "app/model/number_text.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/model/settings.h"
#include "app/model/bulge_geometry.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_extents.h"
#include "app/model/entity_records.h"
#include "app/model/exceptions.h"
#include "app/model/entity_transforms.h"
#include "app/model/label_transforms.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/undo_manager.h"
#include "app/model/undo_records.h"
#include "app/model/windows_text.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "database/kventtypes.h"
#include "kernel/kvmath.h"
#include "platform/gdi/text.h"
#include "platform/win/cp1252.h"
#include "platform/win/input_state.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Shows areas being dragged, turned or mirrored as rubber lines and writes the result into the
// page on one pick. The move, rotate and clone entries go through start, which fills RubberPoly
// and sets Step; MouseMove and the keys in ProcessMessage then work on that feedback. Pick
// switches it off, lets apply choose the saving routine by Step, and ends with Terminate and
// finish. The rubber lines and areas_ have to last until finish, because the saving routines read
// them. GotoCorner stands apart and does all its work in one call.
constexpr std::int32_t kMoveArea = 1;
constexpr std::int32_t kMoveSketch = 2;
constexpr std::int32_t kMoveAreas = 3;
constexpr std::int32_t kClone = 4;
constexpr std::int32_t kRotateAreas = 6;
constexpr std::int32_t kRotateSketch = 7;
constexpr std::int32_t kGotoCorner = 8;
constexpr std::int16_t kMoveCursor = 10;  // "CR_MOVE"

// A range test, so the numbers of the steps matter: 1 to 4 are drags, and a clone (4) follows the
// cursor like a move. A new step numbered inside that range would be dragged too.
bool moving(std::int32_t step) { return step >= kMoveArea && step <= kClone; }
bool turning(std::int32_t step) { return step == kRotateAreas || step == kRotateSketch; }

const list_hdr* verticesOf(const TArea* area) {
  return area ? PolylineVertices(area->Outline) : nullptr;
}

pnt_2d minus(const pnt_2d& a, const pnt_2d& b) { return {a.x - b.x, a.y - b.y}; }

// Opposite sides of the box lie three places apart, and places 2 and 5 play no part in a flat
// sketch. A box with 0 and 10 in x and 0 and 4 in y gives (5, 2).
pnt_2d middle(const Extents& box) { return {(box[0] + box[3]) / 2, (box[1] + box[4]) / 2}; }

// The cast is unchecked, so a node passed here must carry a TDrawableWindowsText or nothing. A
// null node gives null, which lets callers pass labels that an area does not have.
TDrawableWindowsText* textOf(TStListNode* node) {
  return node ? static_cast<TDrawableWindowsText*>(node->Data) : nullptr;
}

// The areas' own labels: name and size.
template <typename Action>
void forLabels(TArea& area, Action&& action) {
  for (TStListNode* node : {area.NameLabel, area.SizeLabel.get()})
    if (TDrawableWindowsText* text = textOf(node)) action(*text);
}

// The result keeps the length and order of the input; an area that is not a TDrawableArea leaves a
// null in its place.
std::vector<TDrawableArea*> drawable(const std::vector<TArea*>& areas) {
  std::vector<TDrawableArea*> drawn;
  for (TArea* area : areas) drawn.push_back(dynamic_cast<TDrawableArea*>(area));
  return drawn;
}

// A circle by its bounding square, a polyline by its vertices.
void extendByOutline(Extents& box, entity* outline) {
  if (outline) ExtendBoundaryByEntity(box, outline);
}

}  // namespace

TAreaCommand::TAreaCommand(TCommandSet* owner)
    : TEffectDCCommandProcessor(owner), RubberPoly(owner ? owner->Panel() : nullptr) {}

// The move entries ask this before start, so a refusal leaves the prompt, the step and the
// feedback as they were.
bool TAreaCommand::editing() const {
  TCommandSet* set = CommandSet();
  if (!set || !set->ActiveCommand() || !set->Holds(set->IteratorCommand.get())) return false;
  TSketchPanel* panel = Panel();
  MessageBoxA(panel ? panel->hwnd() : nullptr, "Cannot move while in Edit mode.", "Editing Error",
              MB_OK | MB_ICONINFORMATION);
  return true;
}

bool TAreaCommand::start(std::int32_t step, const char* prompt, TArea* area,
                         std::vector<TArea*> areas) {
  // The leading area is the single one if given, otherwise the front of the list. With neither,
  // first stays null and the vertex count below turns the call away before any state changes.
  TArea* first = area ? area : areas.empty() ? nullptr : areas.front();
  // An outline without a vertex (a circle from an older file) has no point to lead by.
  if (ItemCount(verticesOf(first)) == 0) return false;
  // Kept so that Terminate can put the earlier prompt back once the step ends.
  SavedPrompt = win::utf8ToCp1252(Frame::Status().Prompt().toStdString());
  SetStatusLine(prompt);
  Step = step;
  RotationChanged = Flipped = false;
  GetSketchDC();
  RubberPoly.Activate(SketchDC());
  RubberPoly.TurnAngle = 0;
  RubberPoly.ShowPivot = false;
  // For a single area the list arrives empty, so areas_ also drops whatever an earlier step held.
  // It has to be filled before SetAreaList, which is given the address of this member and not a
  // list of its own.
  areas_ = std::move(areas);
  if (area) {
    RubberPoly.SetAreaList(nullptr);
    RubberPoly.SetArea(area);
    // R turns the outline on from its own direction.
    RubberPoly.Rotation = RubberPoly.TurnAngle;
  } else {
    RubberPoly.SetArea(nullptr);
    RubberPoly.SetAreaList(&areas_);
    // Offset puts the cursor back to this point when the whole sketch is being moved.
    if (TSketchPanel* panel = Panel()) StartPoint = panel->Input.CurrentCursor.World;
  }
  return true;
}

void TAreaCommand::startMove(const pnt_2d& reference) {
  // Terminate restores this shape, so it must be saved before the move cursor replaces it.
  SavedCursor = Cursor;
  Cursor = kMoveCursor;
  if (CommandSet()) CommandSet()->UpdateCursor();
  // Anchor and Current begin at the same point, so the drag starts with a run and rise of zero.
  RubberPoly.SetAnchor(reference);
  RubberPoly.Current = reference;
  if (TSketchPanel* panel = Panel()) {
    // Raised before MoveCursorEx, since the jump it is meant for happens inside that call.
    panel->Input.NoSnapOnce = true;
    panel->MoveCursorEx(reference);
  }
}

void TAreaCommand::startRotation(const pnt_2d& reference) {
  SavedCursor = Cursor;
  RubberPoly.SetAnchor(reference);
  RubberPoly.ShowPivot = true;
  if (TSketchPanel* panel = Panel()) {
    panel->Input.PressCursor.World = reference;
    RubberPoly.Current = panel->Input.CurrentCursor.WorldRaw;
    // Taking the first side's angle off the cursor's direction makes turn angles read as the
    // direction of that side. With the side at 30 and the cursor at 80 the base is 50, and a
    // cursor still at 80 stands for 30, the outline as drawn.
    RubberPoly.BaseAngle =
        GetLineAngle(RubberPoly.Centre, panel->Input.CurrentCursor.WorldRaw) - firstSideAngle();
  }
}

// Read from the outline itself, not from the feedback, so the answer changes as soon as the area
// is rotated. The saving routines therefore take it before they turn anything.
double TAreaCommand::firstSideAngle() const {
  const list_hdr* vertices = verticesOf(RubberPoly.Area  ? RubberPoly.Area
                                        : areas_.empty() ? nullptr
                                                         : areas_.front());
  if (ItemCount(vertices) < 2) return 0;
  const list_item* first = FirstItem(vertices);
  return GetLineAngle(VertexPoint(ItemEntity(first)), VertexPoint(ItemEntity(first->next)));
}

void TAreaCommand::MoveArea(TArea* area) {
  Traced("AreaCmd.TAreaCommand.MoveArea", [&] {
    if (editing() || !start(kMoveArea, "Move the selected area.", area, {})) return;
    // Taking the first vertex needs no check here: start has already refused an area without one.
    startMove(VertexPoint(ItemEntity(FirstItem(verticesOf(area)))));
  });
}

void TAreaCommand::MoveSketch(std::vector<TArea*> areas, TDrawableTextList* texts) {
  Traced("AreaCmd.TAreaCommand.MoveSketch", [&] {
    if (editing() || !start(kMoveSketch, "Move the selected area.", nullptr, std::move(areas)))
      return;
    TextList = texts;
    // The whole sketch is led by the feedback's own reference point, where MoveArea and MoveAreas
    // lead by the first vertex of the first area.
    startMove(RubberPoly.ReferencePoint);
  });
}

void TAreaCommand::MoveAreas(std::vector<TArea*> areas, TDrawableTextList* texts) {
  Traced("AreaCmd.TAreaCommand.MoveAreas", [&] {
    if (editing() || !start(kMoveAreas, "Move the selected area(s).", nullptr, std::move(areas)))
      return;
    TextList = texts;
    // Reads areas_ because the parameter was moved into start and no longer holds the areas.
    startMove(VertexPoint(ItemEntity(FirstItem(verticesOf(areas_.front())))));
  });
}

void TAreaCommand::RotateAreas(std::vector<TArea*> areas, TDrawableTextList* texts) {
  Traced("AreaCmd.TAreaCommand.RotateAreas", [&] {
    if (!start(kRotateAreas, "Rotate the sketch.", nullptr, std::move(areas))) return;
    TextList = texts;
    // An outline in progress must not take an earlier move's displacement.
    MoveDisplacement = {};
    startRotation(VertexPoint(ItemEntity(FirstItem(verticesOf(areas_.front())))));
  });
}

void TAreaCommand::RotateSketch(std::vector<TArea*> areas, TDrawableTextList* texts) {
  Traced("AreaCmd.TAreaCommand.RotateSketch", [&] {
    if (!start(kRotateSketch, "Rotate the sketch.", nullptr, std::move(areas))) return;
    TextList = texts;
    MoveDisplacement = {};
    startRotation(VertexPoint(ItemEntity(FirstItem(verticesOf(areas_.front())))));
  });
}

// The shape is taken from source, but the area that receives it must already be the last one in
// the page's list when the pick comes; CloneValues looks for it there. The cursor is not sent to
// the reference point as it is for a move, and the base angle is set up so that the turning keys
// work from the first side.
void TAreaCommand::CloneArea(TArea* source) {
  Traced("AreaCmd.TAreaCommand.CloneArea", [&] {
    if (!start(kClone, "Clone the selected area.", source, {})) return;
    const pnt_2d reference = VertexPoint(ItemEntity(FirstItem(verticesOf(source))));
    RubberPoly.SetAnchor(reference);
    RubberPoly.Current = reference;
    if (TSketchPanel* panel = Panel()) {
      panel->Input.PressCursor.World = reference;
      RubberPoly.BaseAngle =
          GetLineAngle(RubberPoly.Centre, panel->Input.CurrentCursor.WorldRaw) - firstSideAngle();
    }
  });
}

void TAreaCommand::MouseMove(const SketchCursor& cursor) {
  if (!RubberPoly.Active()) return;
  if (moving(Step))
    RubberPoly.Size(cursor.World);
  else if (turning(Step))
    RubberPoly.Rotate(cursor.World);
  else
    return;
  ShowRubberStatus(RubberPoly);
}

void TAreaCommand::ShowRubberStatus(const TRubberPrimative&) {
  if (!moving(Step) && !turning(Step)) return;
  // A drag is measured from where it was taken hold of, a turn from its centre. Dragging from (10,
  // 5) to (14, 8) shows a run of 4 and a rise of 3.
  const pnt_2d& from = moving(Step) ? RubberPoly.Anchor : RubberPoly.Centre;
  const double angle = RubberPoly.TurnAngle;
  ShowRunRiseAngle(RubberPoly.Current.x - from.x, RubberPoly.Current.y - from.y, angle);
  ShowDirection(0, angle);
}

// RotateTo is given a full direction, base angle included, so a key can ask for a fixed one by
// cancelling the present turn. H passes minus the turn and lands on the base angle; V at a turn of
// 30 passes 60 and lands on the base plus 90.
void TAreaCommand::turnBy(double step) {
  // Mouse turning does not set this flag, so in a move or clone it tells the saving routines that
  // a key has turned the shape.
  RotationChanged = true;
  // The turn goes about the feedback's centre; the point the areas follow stays.
  const pnt_2d current = RubberPoly.Current;
  // Current is set to the anchor just for the turn and put back afterwards, otherwise the drag
  // made so far would be lost.
  RubberPoly.Current = RubberPoly.Anchor;
  RubberPoly.RotateTo(RubberPoly.BaseAngle + RubberPoly.TurnAngle + step);
  RubberPoly.Current = current;
}

std::int16_t TAreaCommand::ProcessMessage(const SketchMessage& message,
                                          const SketchCursor& cursor) {
  if (const std::int16_t handled = TEffectDCCommandProcessor::ProcessMessage(message, cursor))
    return handled;
  // Keys count only while the feedback is up. A key used here returns -1; any other returns 0 and
  // stays free for further handling.
  if (message.message != WM_KEYDOWN || !RubberPoly.Active()) return 0;
  switch (message.wParam) {
    case 'F':
      RubberPoly.FlipHorizontal();
      Flipped = true;
      break;
    case 'H': turnBy(-RubberPoly.TurnAngle); break;
    case 'J':
      if (TSketchForm* form = GetActiveSketchForm()) form->JumptoCursor1Click();
      break;
    // Plain R turns by 45 degrees, with Shift by 5, with Shift and Ctrl by 1. Ctrl without Shift
    // still gives 45.
    case 'R': turnBy(KeyDown(VK_SHIFT) ? (KeyDown(VK_CONTROL) ? 1 : 5) : 45); break;
    case 'V': turnBy(90 - RubberPoly.TurnAngle); break;
    default: return 0;
  }
  ShowRubberStatus(RubberPoly);
  return -1;
}

void TAreaCommand::Pick(const SketchCursor& cursor) {
  Traced("AreaCmd.TAreaCommand.Pick", [&] {
    if (!RubberPoly.Active()) return;
    TEffectDCCommandProcessor::Pick(cursor);
    RotationAngle = RubberPoly.TurnAngle;
    // The feedback goes off before the page changes, but its Lines must outlast this call, because
    // apply takes the new positions from them.
    RubberPoly.Deactivate();
    try {
      apply();
    } catch (...) {
      // A failed save ends the command the same way as a good one, so the prompt, cursor and
      // shortcuts come back before the error travels on.
      Terminate();
      finish();
      throw;
    }
    Terminate();
    finish();
  });
}

// Runs before Terminate and finish, while Step, areas_ and the rubber lines still describe the
// pick. Where a step can both turn and move, the turn is written first: the displacement is
// measured from the first corner, and turning about the middle of the box shifts that corner.
void TAreaCommand::apply() {
  switch (Step) {
    case kMoveArea: {
      // The edit is built before the outline changes and recorded after, so the saving call has to
      // stay between the two.
      OutlineEdit edit({dynamic_cast<TDrawableArea*>(RubberPoly.Area)});
      SaveValues();
      edit.Record();
      break;
    }
    case kMoveSketch:
      SaveRotatedValues();
      SaveAllValues();
      if (TSketchPage* page = CurrentPage()) EndPageHistory(*page);
      break;
    case kMoveAreas: {
      OutlineEdit edit(drawable(areas_));
      SaveSomeRotatedValues();
      SaveSomeValues();
      edit.Record();
      break;
    }
    case kRotateAreas: {
      OutlineEdit edit(drawable(areas_));
      SaveSomeRotatedValues();
      edit.Record();
      break;
    }
    case kClone:
      if (TSketchPage* page = CurrentPage()) {
        // Lives to the end of this block, so all that CloneValues does falls within it.
        const HistoryStep step(page->DataArea);
        CloneValues(page->AreaList, page->TextList);
      }
      break;
    case kRotateSketch:
      SaveRotatedValues();
      if (TSketchPage* page = CurrentPage()) EndPageHistory(*page);
      break;
    default: break;
  }
}

void TAreaCommand::release() {
  DisposeRubberPolyData(RubberPoly.Lines);
  // RubberPoly holds the address of areas_, so it lets go of the list before the list is emptied.
  RubberPoly.SetAreaList(nullptr);
  RubberPoly.SetArea(nullptr);
  areas_.clear();
  TextList = nullptr;
}

void TAreaCommand::finish() {
  TCommandSet* set = CommandSet();
  if (set) set->Selection().ShowHandles();
  release();
  if (TSketchPage* page = CurrentPage())
    if (!set || !set->PolylineCommand || !set->PolylineCommand->Started)
      page->AreaList.SetCurrentArea(nullptr);
  restoreShortCutsAndRepaint();
}

void TAreaCommand::restoreShortCutsAndRepaint() {
  if (TSketchForm* form = GetActiveSketchForm()) form->RestoreShortCuts();
  if (Instance && Instance->Block) Instance->Block->RepaintPending = 1;
  InvalidateOwner();
}

void TAreaCommand::SaveValues() {
  Traced("Rubber.TRubberPoly.SaveValues", [&] {
    TArea* area = RubberPoly.Area;
    if (!area || RubberPoly.Lines.empty()) return;
    MoveOffset = {};
    if (RotationChanged) {
      RotationChanged = false;
      Extents box = EmptyExtents;
      extendByOutline(box, area->Outline);
      RotationCentre = middle(box);
      // Only the difference is applied: a first side lying at 30 and shown at 75 turns the area by
      // 45. It must be worked out before RotateEntity changes that side.
      RotationAngle = RubberPoly.TurnAngle - firstSideAngle();
      forLabels(*area,
                [&](TDrawableWindowsText& text) { text.Rotate(RotationCentre, RotationAngle); });
      RotateEntity(area->Outline, RotationCentre, RotationAngle);
      RotatePolylineLabels(area->Outline, RotationCentre, RotationAngle);
    }
    if (Flipped) {
      Flipped = false;
      // Measured anew because a turn changes the box: an outline 4 wide and 2 high is 2 wide and 4
      // high after 90 degrees.
      Extents box = EmptyExtents;
      extendByOutline(box, area->Outline);
      FlipEntity(area->Outline, box, false);
      if (area->FillEntity) FlipEntity(area->FillEntity, box, false);
      forLabels(*area, [&](TDrawableWindowsText& text) { text.Flip(box, false); });
      for (const list_item* item = FirstItem(verticesOf(area)); item; item = item->next) {
        if (TDrawableWindowsText* label = textOf(VertexLabelNode(ItemEntity(item))))
          label->Flip(box, false);
        // The walk stops at the last item by comparison, so it does not depend on that item's next
        // being null.
        if (item == LastItem(verticesOf(area))) break;
      }
    }
    // Taken after the turn and the mirror, so the outline lands where the feedback showed it.
    MoveOffset = minus(VertexPoint(ItemEntity(FirstItem(verticesOf(area)))),
                       RubberPoly.Lines.front()->Anchor);
    forLabels(*area, [&](TDrawableWindowsText& text) { text.Align(MoveOffset); });
    if (area->FillEntity) {
      const auto* fill = area->FillEntity->entity_type == ENTITY_INSERT
                             ? static_cast<const insert_ent*>(area->FillEntity->geometry)
                             : nullptr;
      TSketchPage* page = CurrentPage();
      // A fill inserted at another angle than the one shown is made again from its pattern and
      // colour. This happens while the outline is still at its old place; both then take the same
      // offset.
      if (fill && page && fill->rotangle != RubberPoly.TurnAngle)
        area->SetFill(area->FillPattern, static_cast<std::uint32_t>(area->FillEntity->color),
                      page->PrintScale / 12);
      // Asked again because SetFill may have changed FillEntity.
      if (area->FillEntity) OffsetEntity(area->FillEntity, MoveOffset);
    }
    OffsetEntity(area->Outline, MoveOffset);
    OffsetPolylineLabels(area->Outline, MoveOffset);
  });
}

void TAreaCommand::SaveSomeValues() {
  Traced("Rubber.TRubberPoly.SaveSomeValues", [&] {
    if (areas_.empty() || RubberPoly.Lines.empty()) return;
    if (Flipped) {
      Flipped = false;
      Extents box = EmptyExtents;
      // One box over all the areas, complete before the first flip, so that they mirror as a group
      // and keep their places relative to each other.
      for (TArea* area : areas_) extendByOutline(box, area->Outline);
      for (TArea* area : areas_) {
        FlipEntity(area->Outline, box, false);
        if (area->FillEntity) FlipEntity(area->FillEntity, box, false);
        forLabels(*area, [&](TDrawableWindowsText& text) { text.Flip(box, false); });
        const list_hdr* vertices = verticesOf(area);
        for (const list_item* item = FirstItem(vertices); item;
             item = item == LastItem(vertices) ? nullptr : item->next)
          if (TDrawableWindowsText* label = textOf(VertexLabelNode(ItemEntity(item))))
            label->Flip(box, false);
      }
    }
    // Old position minus new: a first corner at (10, 5) shown at (14, 5) gives (-4, 0). The same
    // offset serves every area, so their spacing holds.
    MoveOffset = minus(VertexPoint(ItemEntity(FirstItem(verticesOf(areas_.front())))),
                       RubberPoly.Lines.front()->Anchor);
    for (TArea* area : areas_) {
      OffsetEntity(area->Outline, MoveOffset);
      if (area->FillEntity) OffsetEntity(area->FillEntity, MoveOffset);
      forLabels(*area, [&](TDrawableWindowsText& text) { text.Align(MoveOffset); });
      OffsetPolylineLabels(area->Outline, MoveOffset);
    }
    MoveDisplacement = MoveOffset;
  });
}

void TAreaCommand::SaveAllValues() {
  Traced("Rubber.TRubberPoly.SaveAllValues", [&] {
    TSketchPage* page = CurrentPage();
    if (!page || areas_.empty() || RubberPoly.Lines.empty()) return;
    const list_hdr* entities = EntitiesOf(page->DataArea);
    if (Flipped) {
      Flipped = false;
      Extents box = EmptyExtents;
      // The mirror box is drawn from the areas alone, while the flip below runs over the page's
      // whole entity list.
      for (TArea* area : areas_) extendByOutline(box, area->Outline);
      FlipEntityList(entities, box, false);
      FlipTextList(page->TextList, box, false);
    }
    MoveOffset = minus(VertexPoint(ItemEntity(FirstItem(verticesOf(areas_.front())))),
                       RubberPoly.Lines.front()->Anchor);
    OffsetEntityList(entities, MoveOffset);
    if (TextList) AlignTextList(*TextList, MoveOffset);
    MoveDisplacement = MoveOffset;
  });
}

void TAreaCommand::SaveSomeRotatedValues() {
  Traced("Rubber.TRubberPoly.SaveSomeRotatedValues", [&] {
    if (areas_.empty()) return;
    // Fixed once before the loop, since turning the front area changes the side this angle is
    // measured from.
    RotationAngle = RubberPoly.TurnAngle - firstSideAngle();
    Extents box = EmptyExtents;
    for (TArea* area : areas_) extendByOutline(box, area->Outline);
    RotationCentre = middle(box);
    // Turning by mouse leaves RotationChanged alone, so the rotate step has to be named here or
    // its turn would be dropped. In a move, nothing turns unless a key asked for it.
    if (RotationChanged || Step == kRotateAreas) {
      for (TArea* area : areas_) {
        forLabels(*area,
                  [&](TDrawableWindowsText& text) { text.Rotate(RotationCentre, RotationAngle); });
        RotateEntity(area->Outline, RotationCentre, RotationAngle);
        if (area->FillEntity) RotateEntity(area->FillEntity, RotationCentre, RotationAngle);
        RotatePolylineLabels(area->Outline, RotationCentre, RotationAngle);
      }
    }
    RotationChanged = false;
  });
}

void TAreaCommand::SaveRotatedValues() {
  Traced("Rubber.TRubberPoly.SaveRotatedValues", [&] {
    TSketchPage* page = CurrentPage();
    if (!page) return;
    const list_hdr* entities = EntitiesOf(page->DataArea);
    Extents box = EmptyExtents;
    // The centre comes from all the entities of the page, not just the areas, so everything turns
    // about one common point.
    GetEntityListExtents(box, entities);
    RotationCentre = middle(box);
    RotationAngle = RubberPoly.TurnAngle - firstSideAngle();
    if (RotationChanged || Step == kRotateSketch) {
      RotationChanged = false;
      RotateEntityList(entities, RotationCentre, RotationAngle);
      if (TextList) TextList->RotateAll(RotationCentre, RotationAngle);
    }
  });
}

void TAreaCommand::CloneValues(TDrawableAreaList& areas, TDrawableTextList& texts) {
  Traced("Rubber.TRubberPoly.CloneValues", [&] {
    TArea* source = RubberPoly.Area;
    const std::vector<TDrawableArea*> all = areas.Areas();
    // The receiving area is the newest in the list. If that is the source itself, no area was
    // added for the clone and nothing is done.
    TDrawableArea* clone = all.empty() ? nullptr : all.back();
    if (!source || !clone || clone == source || RubberPoly.Lines.empty()) return;
    const std::int32_t count = ItemCount(verticesOf(source));
    // Vertices and rubber lines are paired by position below, so their numbers have to agree.
    if (count != static_cast<std::int32_t>(RubberPoly.Lines.size())) return;
    areas.ReplaceOutline(*clone, DuplicateEntity(source->Outline));
    OwnOutlineCopy(source->Outline, clone->Outline);
    const TDDA* definition =
        State().DDAList ? FindAreaType(*State().DDAList, clone->AreaType) : nullptr;
    if (definition)
      SetEntityLineType(clone->Outline, definition->Linestyle.c_str(),
                        definition->GetWidth(ActiveSketchUnit()));
    kv_update_entity_list(CurrentDataArea(), 0, clone->Outline);

    const list_hdr* vertices = PolylineVertices(clone->Outline);
    // Taken while the copy still lies on the source; after the loop below the first vertex has
    // arrived and the difference would be zero. The labels need this value later.
    MoveOffset =
        minus(VertexPoint(ItemEntity(FirstItem(vertices))), RubberPoly.Lines.front()->Anchor);
    // The feedback's lines hold the shape as shown: moved, turned or mirrored.
    std::size_t index = 0;
    for (list_item* item = FirstItem(vertices); item && index < RubberPoly.Lines.size();
         item = item == LastItem(vertices) ? nullptr : item->next, ++index) {
      entity* vertex = ItemEntity(item);
      const pnt_2d& at = RubberPoly.Lines[index]->Anchor;
      // Each vertex gets its own offset, which carries over a turned or mirrored shape as well as
      // a moved one. A vertex at (10, 5) with its line at (14, 8) is offset by (-4, -3) and lands
      // on the line's anchor.
      OffsetEntity(vertex, minus(VertexPoint(vertex), at));
      if (TStListNode* label = VertexLabelNode(vertex)) texts.AppendNode(label);
    }
    const bool reshaped = Flipped || RotationChanged;
    // A second pass, because a side's label depends on both of its ends and all vertices must be
    // in place first.
    for (list_item* item = FirstItem(vertices); item;
         item = item == LastItem(vertices) ? nullptr : item->next) {
      entity* vertex = ItemEntity(item);
      TDrawableWindowsText* label = textOf(VertexLabelNode(vertex));
      if (!label) continue;
      // A turned or mirrored side has its label placed anew from the vertex before and its own;
      // the first vertex pairs with the last, which is the closing side. After a plain move the
      // label just shifts along.
      if (reshaped)
        MoveLineDim(ItemEntity(item == FirstItem(vertices) ? LastItem(vertices)
                                                           : ItemBefore(vertices, item)),
                    vertex);
      else
        label->Align(MoveOffset);
    }
    Flipped = RotationChanged = false;
    // The outline was added as a copy of the source's and moved since.
    RenewAdditionRecord(CurrentDataArea(), clone->Outline);

    if (source->NameLabel) {
      // The copied node is held by the clone and also appended to the page's texts. Its wording is
      // then replaced, as the copy still carries the source's.
      clone->NameLabel = CopyLabelNode(source->NameLabel);
      texts.AppendNode(clone->NameLabel);
      TDrawableWindowsText* name = textOf(clone->NameLabel);
      name->SetText(State().VornwinRegistry->Boolean(setting::cad::AutoPostGroup)
                        ? clone->AreaName
                        : clone->AreaType);
      name->Align(MoveOffset);
    }
    if (source->SizeLabel) {
      clone->SizeLabel = CopyLabelNode(source->SizeLabel);
      texts.AppendNode(clone->SizeLabel);
      // Run after the vertices are placed and before NetSize is read, so the label shows the
      // clone's own size.
      clone->CalcSize();
      std::string suffix;
      PrefixBlankIfLetter(State().VornwinRegistry->Text(setting::cad::AreaSqftSuffix), suffix);
      TDrawableWindowsText* size = textOf(clone->SizeLabel);
      size->SetText(FormatFixed(clone->NetSize(), State().VornwinRegistry->Integer(
                                                      setting::survey::SurveyUnitOfPrecision)) +
                    suffix);
      size->Align(MoveOffset);
    }
    if (source->FillPattern != kNoFill) {
      TSketchPage* page = CurrentPage();
      // The fill is made new on the finished outline, not copied. Without a page the scale falls
      // back to 10, the same as a print scale of 120.
      clone->SetFill(source->FillPattern, source->FillColor, page ? page->PrintScale / 12 : 10);
    }
  });
}

void TAreaCommand::Offset(const pnt_2d& vector) {
  MoveOffset = vector;
  if (Step == kMoveSketch)
    if (TSketchPanel* panel = Panel()) panel->Input.CurrentCursor.World = StartPoint;
  TEffectDCCommandProcessor::Offset(vector);
}

void TAreaCommand::GotoCorner(TArea* area) {
  Traced("AreaCmd.TAreaCommand.GotoCorner", [&] {
    SavedPrompt = win::utf8ToCp1252(Frame::Status().Prompt().toStdString());
    SetStatusLine("Select a corner to goto.");
    GetSketchDC();
    Step = kGotoCorner;
    TSketchPanel* panel = Panel();
    const auto error = [panel](const char* text) {
      MessageBoxA(panel ? panel->hwnd() : nullptr, text, "Goto Corner Error",
                  MB_OK | MB_ICONINFORMATION);
    };
    bool moved = false;
    if (area && EntityType(area->Outline) == ENTITY_POLYLINE) {
      // Together with Step this lets Invalidate draw the numbers again if the window repaints
      // while the dialog is open.
      CornerArea = area;
      DrawCornerNumbers(*area);
      const list_hdr* vertices = verticesOf(area);
      // Goes into the dialog as the number of corners and is read afterwards as the chosen one.
      // Corners count from 1 and list positions from 0, so choosing 3 looks up position 2.
      auto corner = static_cast<std::uint16_t>(ItemCount(vertices));
      if (corner == 0) {
        error("No defined points to goto.");
      } else if (Frame::Dialogs().AskCorner(corner)) {
        Terminate();
        if (panel) {
          panel->Input.NoSnapOnce = true;
          panel->MoveCursorEx(VertexPoint(EntityAtIndex(vertices, corner - 1, false)));
          moved = true;
        }
      }
    } else {
      error("Cannot goto corner on circle areas.");
    }
    Step = 0;
    CornerArea = nullptr;
    // The repaint after the move takes the numbers away.
    if (moved)
      InvalidateOwner();
    else
      Terminate();
  });
}

void TAreaCommand::DrawCornerNumbers(const TArea& area) {
  TSketchPanel* panel = Panel();
  if (!panel || !SketchDC() || EntityType(area.Outline) != ENTITY_POLYLINE) return;
  int number = 1;
  for (list_item* vertex : ListItems(verticesOf(&area))) {
    try {
      POINT at{};
      ConvertFromPnt2D(CurrentDrawing(), VertexPoint(ItemEntity(vertex)), at);
      const std::string text = std::to_string(number);
      TextOutA(SketchDC(), at.x, at.y, text.c_str(), static_cast<int>(text.size()));
    } catch (const ECoordOutOfRange&) {
    }
    // Counts on even when a corner cannot be converted to the screen, so each number still matches
    // its place in the outline: with corner 2 out of range, the next is still drawn as 3.
    ++number;
  }
}

void TAreaCommand::Invalidate() {
  if (RubberPoly.Active()) RubberPoly.Draw();
  if (Step == kGotoCorner && CornerArea) DrawCornerNumbers(*CornerArea);
}

// Nothing is applied on this path, so the page's areas keep the shape they had; only the feedback
// and its lists are dropped.
void TAreaCommand::Cancel() {
  Traced("AreaCmd.TAreaCommand.Cancel", [&] {
    TEffectDCCommandProcessor::Cancel();
    release();
    restoreShortCutsAndRepaint();
  });
}

bool TAreaCommand::Terminate() {
  Cursor = SavedCursor;
  // Pick has already switched the feedback off by the time it comes here, while other endings may
  // arrive with it still showing.
  if (RubberPoly.Active()) RubberPoly.Deactivate();
  // The clone's area was begun as an outline would be: ending it, placed or not, gives
  // the frame its line tools back.
  if (Step == kClone) Frame::Status().AreaDone();
  // The step's prompt goes with it: the window shows again what it showed before.
  if (Step != 0) SetStatusLine(SavedPrompt);
  return TEffectDCCommandProcessor::Terminate();
}

}  // namespace vorn
