// Placing icons from the library and moving or turning those on the page, with the
// block's outline as rubber lines.

#include "app/sketch/symbol_command.h"

#include <QCoreApplication>

#include <cstring>

#include "app/model/entity_extents.h"
#include "app/model/entity_records.h"
#include "app/model/entity_tables.h"
#include "app/model/environment.h"
#include "app/model/icon_files.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/sketch/area_pen.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/geo_snap.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "platform/win/cp1252.h"
#include "platform/win/input_state.h"

namespace vorn {
namespace {

// Drives an icon from its first outline to its final record, with Step telling which of three
// drags is under way. PlaceSymbol starts a new icon, while MoveSymbol and RotateSymbol share
// startEdit; both ways activate the rubber outline, which MouseMove then carries along or turns.
// Pick takes the outline down and either adds a new INSERT or writes the result into the existing
// one. Both endings go through Terminate, which restores the prompt, redraws an edited icon and
// forgets the block. Scales and angle live in the command and its rubber until then.
constexpr std::int32_t kSymbolIdle = 0;
constexpr std::int32_t kPlacing = 1;
constexpr std::int32_t kMoving = 2;
constexpr std::int32_t kSymbolTurning = 3;

// One less than the record's name array, which leaves room for the terminating zero.
constexpr std::size_t kMaxBlockName = sizeof(insert_ent{}.name) - 1;

}  // namespace

TSymbolCommand::TSymbolCommand(TCommandSet* owner)
    : TDCCommandProcessor(owner), Rubber(owner ? owner->Panel() : nullptr) {
  Rubber.SetOption(true);
}

// Snapping is armed against the current page's area list, and only when both a panel and a page
// exist.
void TSymbolCommand::armAlignment() {
  GetSketchDC();
  TSketchPanel* panel = Panel();
  TSketchPage* page = CurrentPage();
  if (panel && page) panel->GeoSnap().Activate(SketchDC(), &page->AreaList);
}

void TSymbolCommand::PlaceSymbol(const std::string& blockName, QWidget* focus, double rotation) {
  Traced("CmdSymb.TSymbolCommand.PlaceSymbol", [&] {
    // The name is cut before the lookup, so that the block searched for and the name later stored
    // in the INSERT are the same.
    BlockName = blockName.substr(0, kMaxBlockName);
    block_ent* block = FindBlockByName(BlockName.c_str());
    if (!block) {
      Terminate();
      return;
    }
    Started = 1;
    Step = kPlacing;
    // The old prompt has to be read before the next line replaces it; Terminate puts it back.
    SavedPrompt = win::utf8ToCp1252(Frame::Status().Prompt().toStdString());
    SetStatusLine("Pick the symbol insertion point:  ('R' to rotate)");
    armAlignment();
    Block = block;
    XScale = State().IconScaleX;
    YScale = State().IconScaleY;
    // The outline starts with its base point on itself, unshifted; the MouseMove at the end brings
    // it to the pointer.
    const pnt_2d base{block->basepnt.x, block->basepnt.y};
    Rubber.Activate(SketchDC(), block->entities, base, base.x, base.y, rotation, XScale, YScale);
    FocusWindow = focus;
    TSketchPanel* panel = Panel();
    if (!panel) return;
    // Run and rise of a new icon count from the last press position.
    BasePoint = panel->Input.PressCursor.WorldRaw;
    panel->setFocus();
    if (State().VornwinRegistry->Boolean(setting::always_show::IconSelectionDialog)) Invalidate();
    MouseMove(panel->Input.CurrentCursor);
  });
}

void TSymbolCommand::PlaceSymbolEx(const std::string& blockName, const pnt_2d& point,
                                   double rotation, double xScale, double yScale) {
  Traced("CmdSymb.TSymbolCommand.PlaceSymbolEx", [&] {
    if (const TDDA* definition = Frame::Status().PaletteDefinition())
      SetPenFromDefinition(*definition);
    insert_ent* insert = kv_create_insert_ent();
    entity* record = insert ? kv_create_default_entity(CurrentDataArea()) : nullptr;
    if (!record) {
      // No entity has taken over the geometry yet, so it must be released here.
      if (insert) kv_purge_insert_ent(insert);
      Step = kSymbolIdle;
      return;
    }
    std::strncpy(insert->name, blockName.c_str(), kMaxBlockName);
    insert->insertpnt = {point.x, point.y, 0};
    insert->xscale = xScale;
    insert->yscale = yScale;
    insert->zscale = 1;
    insert->rotangle = rotation;
    // From here the geometry belongs to the entity, which then goes into the data area's list
    // before it is drawn.
    kv_set_entity_geometry(record, ENTITY_INSERT, insert);
    kv_update_entity_list(CurrentDataArea(), 0, record);
    DrawEntity(record);
    Step = kSymbolIdle;
  });
}

// The INSERT itself stays unchanged during the drag; only the copies of its scales and the rubber
// change. That is why a cancelled edit can show the icon as it was.
void TSymbolCommand::startEdit(entity* insert, std::int32_t step, const char* prompt) {
  // Anything but an INSERT, or one whose block cannot be found, ends the command before a drag
  // begins.
  const auto* geometry =
      EntityType(insert) == ENTITY_INSERT ? GeometryOf<insert_ent>(insert) : nullptr;
  block_ent* block = geometry ? FindBlockByName(geometry->name) : nullptr;
  if (!block) {
    Terminate();
    return;
  }
  Started = 1;
  Step = step;
  SavedPrompt = win::utf8ToCp1252(Frame::Status().Prompt().toStdString());
  SetStatusLine(prompt);
  armAlignment();
  Icon = insert;
  Block = block;
  BlockName = geometry->name;
  if (TCommandSet* set = CommandSet()) {
    THandleList& grips = set->Selection().Grips();
    if (step == kMoving) {
      grips.Clear();
    } else {
      grips.ToggleAll();
    }
  }
  // The drawn icon gives way to the rubber outline; Terminate draws it again through Icon.
  EraseEntity(insert);
  XScale = geometry->xscale;
  YScale = geometry->yscale;
  const pnt_2d at{geometry->insertpnt.x, geometry->insertpnt.y};
  Rubber.Activate(SketchDC(), block->entities, at, block->basepnt.x, block->basepnt.y,
                  geometry->rotangle, XScale, YScale);
  if (TSketchPanel* panel = Panel()) MouseMove(panel->Input.CurrentCursor);
  BasePoint = at;
}

void TSymbolCommand::MoveSymbol(entity* insert) {
  Traced("CmdSymb.TSymbolCommand.MoveSymbol", [&] {
    startEdit(insert, kMoving, "Pick the new symbol insertion point:  ('R' to rotate)");
  });
}

void TSymbolCommand::RotateSymbol(entity* insert, const pnt_2d&) {
  Traced("CmdSymb.TSymbolCommand.RotateSymbol",
         [&] { startEdit(insert, kSymbolTurning, "Drag the rotation of the symbol:"); });
}

void TSymbolCommand::Resize(const SketchCursor* cursor) {
  if (!Block || Rubber.Items.empty()) return;
  Extents extents = EmptyExtents;
  GetEntityListExtents(extents, Block->entities);
  // Angle and position are read before Deactivate, since the outline is built anew from them after
  // the dialog.
  const double angle = Rubber.ListAngle;
  // Where the outline stands now, so that it comes back there at its new size.
  const pnt_2d at = Step == kSymbolTurning ? Rubber.Anchor : Rubber.Current;
  Rubber.Deactivate();
  if (!Frame::Dialogs().AskIconSize(XScale, YScale, extents)) {
    Cancel();
    return;
  }
  if (TSketchPanel* panel = Panel()) panel->update();
  // Lets the repaint just requested run before the outline is drawn again.
  QCoreApplication::processEvents();
  Rubber.Activate(SketchDC(), Block->entities, at, Block->basepnt.x, Block->basepnt.y, angle,
                  XScale, YScale);
  if (cursor) MouseMove(*cursor);
}

void TSymbolCommand::MouseMove(const SketchCursor& cursor) {
  Traced("CmdSymb.TSymbolCommand.MouseMove", [&] {
    if (!Rubber.Active()) return;
    // Placing and moving carry the outline along with the pointer, while turning keeps the
    // position and changes the angle.
    if (Step == kPlacing || Step == kMoving) Rubber.Move(cursor.WorldRaw, cursor.WorldRaw);
    if (Step == kSymbolTurning) Rubber.Rotate(cursor.WorldRaw);
    ShowRubberStatus(Rubber);
  });
}

void TSymbolCommand::ShowRubberStatus(const TRubberPrimative&) {
  if (Step < kPlacing || Step > kSymbolTurning) return;
  const double angle = Rubber.ListAngle;
  // Run and rise are signed offsets from BasePoint, not lengths.
  ShowRunRiseAngle(Rubber.Anchor.x - BasePoint.x, Rubber.Anchor.y - BasePoint.y, angle);
  // With length 0 an unturned icon shows both double arrows, while one at 90 degrees points up.
  ShowDirection(0, angle);
}

void TSymbolCommand::turnAt(const SketchCursor& cursor, double angle) {
  Rubber.Anchor = cursor.WorldRaw;
  Rubber.SetAngle(angle);
}

void TSymbolCommand::finishPlacement(const SketchCursor& cursor, double angle) {
  // Runs after success and after a failure alike, so that the command never stays open with its
  // outline gone.
  auto ending = [&] {
    if (State().EnvironmentObject) {
      State().EnvironmentObject->LastIconScaleX = XScale;
      State().EnvironmentObject->LastIconScaleY = YScale;
      State().EnvironmentObject->LastIconAngle = angle;
    }
    // The local copy outlives the reset of FocusWindow, and as a QPointer it turns null if the
    // widget is destroyed meanwhile.
    QPointer<QWidget> focus = FocusWindow;
    FocusWindow = nullptr;
    Terminate();
    if (!focus) return;
    focus->activateWindow();
    focus->setFocus();
  };
  try {
    // The INSERT is added before Terminate runs, so the block is already in use when Terminate
    // looks for unused ones.
    PlaceSymbolEx(BlockName, cursor.WorldRaw, angle, XScale, YScale);
  } catch (...) {
    ending();
    throw;
  }
  ending();
}

void TSymbolCommand::finishEdit(const SketchCursor& cursor, double angle) {
  try {
    auto* geometry = GeometryOf<insert_ent>(Icon);
    // Only a move sets a new insertion point; after a turn the icon stays where it was.
    if (Step == kMoving) geometry->insertpnt = {cursor.WorldRaw.x, cursor.WorldRaw.y, 0};
    geometry->rotangle = angle;
    geometry->xscale = XScale;
    geometry->yscale = YScale;
    // The stored boundary belongs to the old position, angle and size, so it is reset.
    kv_init_entity_bdry(Icon->bdry);
  } catch (...) {
    Terminate();
    throw;
  }
  Terminate();
}

void TSymbolCommand::Pick(const SketchCursor& cursor) {
  Traced("CmdSymb.TSymbolCommand.Pick", [&] {
    TDCCommandProcessor::Pick(cursor);
    if (TSketchPanel* panel = Panel()) panel->Input.PressCursor = cursor;
    if (Step < kPlacing || Step > kSymbolTurning) return;
    // The angle is taken while the outline is still active, then passed on to either ending.
    const double angle = Rubber.ListAngle;
    Rubber.Deactivate();
    if (Step == kPlacing) {
      finishPlacement(cursor, angle);
    } else {
      finishEdit(cursor, angle);
    }
  });
}

std::int16_t TSymbolCommand::ProcessMessage(const SketchMessage& message,
                                            const SketchCursor& cursor) {
  return Traced("CmdSymb.TSymbolCommand.ProcessMessage", [&]() -> std::int16_t {
    // A nonzero result from the base class means the message is already dealt with. The cases
    // below follow the same rule, with -1 for handled and 0 for not handled.
    if (std::int16_t result = TDCCommandProcessor::ProcessMessage(message, cursor)) return result;
    // The panel's records carry the modifiers of their moment: a key's in its position
    // word, a button's in its flags.
    const DWORD modifiers = message.message == WM_KEYDOWN ? message.lParam : message.wParam;
    const bool shift = KeyDown(VK_SHIFT) || (modifiers & MK_SHIFT);
    const bool ctrl = KeyDown(VK_CONTROL) || (modifiers & MK_CONTROL);
    switch (message.message) {
      case WM_KEYDOWN:
        switch (message.wParam) {
          case VK_SPACE: Cancel(); return -1;
          case VK_DELETE:
            // During a move or a turn the key is swallowed without effect.
            if (Step == kPlacing) Cancel();
            return -1;
          case 'H':
            turnAt(cursor, 0);
            ShowRubberStatus(Rubber);
            return -1;
          case 'R':
            // Turns by 45 degrees, by 5 with Shift and by 1 with Shift and Ctrl: from 30 to 75, 35
            // or 31. Ctrl alone still gives 45.
            turnAt(cursor, Rubber.ListAngle + (shift ? (ctrl ? 1 : 5) : 45));
            ShowRubberStatus(Rubber);
            return -1;
          case 'V':
            turnAt(cursor, 90);
            ShowRubberStatus(Rubber);
            return -1;
          case VK_ADD:
          case VK_SUBTRACT:
          case VK_OEM_PLUS:
          case VK_OEM_MINUS: Resize(&cursor); return -1;
          default: return 0;
        }
      case WM_LBUTTONUP:
        // Dropping a dragged icon fixes it.
        if (State().VornwinRegistry->Boolean(setting::cad::DragOn) &&
            (Step == kMoving || Step == kSymbolTurning))
          Pick(cursor);
        return -1;
      case WM_RBUTTONDOWN: Cancel(); return -1;
      case WM_MBUTTONDOWN: turnAt(cursor, Rubber.ListAngle + (shift ? 5 : 45)); return -1;
      default: return 0;
    }
  });
}

// Also serves starts that failed early, so each step checks whether there is anything to undo. The
// block is checked for use before its pointer is cleared.
bool TSymbolCommand::Terminate() {
  return Traced("CmdSymb.TSymbolCommand.Terminate", [&] {
    if (Rubber.Active()) Rubber.Deactivate();
    // Without a started command SavedPrompt may be stale, so the status line is left alone.
    if (Started) SetStatusLine(SavedPrompt);
    Started = 0;
    // A moved or turned icon shows where it now is, or where it was when cancelled.
    if (Icon) {
      DrawEntity(Icon);
      if (TCommandSet* set = CommandSet()) set->Selection().ShowHandles();
    }
    // A block the icon dialog brought in for a placement that never happened goes.
    if (Block) PurgeBlockIfUnused(Block);
    Block = nullptr;
    Icon = nullptr;
    if (TSketchPanel* panel = Panel()) panel->GeoSnap().Deactivate();
    return TDCCommandProcessor::Terminate();
  });
}

// Puts the outline back on the panel, and does nothing when no drag is active.
void TSymbolCommand::Invalidate() {
  Traced("CmdSymb.TSymbolCommand.Invalidate", [&] {
    if (Rubber.Active()) Rubber.Draw();
  });
}

}  // namespace vorn
