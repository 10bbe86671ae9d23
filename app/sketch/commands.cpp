// The behaviour the line command adds to its base classes.

#include "app/sketch/commands.h"

#include "app/model/bulge_geometry.h"
#include "app/model/entity_geometry.h"
#include "app/model/environment.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/model/entity_lists.h"
#include "app/model/entity_records.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/geo_snap.h"
#include "app/sketch/polyline_command.h"
#include "app/sketch/selector_command.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "kernel/kvmath.h"
#include "platform/win/beep.h"
#include "platform/win/cp1252.h"
#include "platform/win/message_box.h"

namespace vorn {

namespace {

// What the pick ending a line does, by the way the line was started.
constexpr TLineCommand::LineEnd kLineByTwoPicks{.beepsAtZeroLength = true,
                                                .appendsLine = true,
                                                .keepsArc = true,
                                                .modifiesOnGripEdit = true,
                                                .releasesAlignment = true,
                                                .endsCurrentArea = true};
// Appends no line here; finishLine sets SegmentEnded instead, to show that the segment was
// completed.
constexpr TLineCommand::LineEnd kSegmentFromVertex{.beepsAtZeroLength = true,
                                                   .appendsLine = false,
                                                   .keepsArc = false,
                                                   .modifiesOnGripEdit = true,
                                                   .releasesAlignment = true,
                                                   .endsCurrentArea = true};
// Accepts two equal picks without a beep. Its start does not arm the alignment, so there is none
// to release.
constexpr TLineCommand::LineEnd kLineByMidpoint{.beepsAtZeroLength = false,
                                                .appendsLine = true,
                                                .keepsArc = false,
                                                .modifiesOnGripEdit = true,
                                                .releasesAlignment = false,
                                                .endsCurrentArea = false};
// Both ends were fixed at the start, so there is no zero length to refuse.
constexpr TLineCommand::LineEnd kLinePlacement{.beepsAtZeroLength = false,
                                               .appendsLine = true,
                                               .keepsArc = false,
                                               .modifiesOnGripEdit = false,
                                               .releasesAlignment = true,
                                               .endsCurrentArea = false};

}  // namespace

TLineCommand::TLineCommand(TCommandSet* owner)
    : TEffectDCCommandProcessor(owner), RubberLine(owner ? owner->Panel() : nullptr) {}

// Hands on the device context, so the start methods call GetSketchDC first. Without a panel or
// page nothing is armed.
void TLineCommand::armAlignment() {
  TSketchPanel* panel = Panel();
  TSketchPage* page = CurrentPage();
  if (panel && page) panel->GeoSnap().Activate(SketchDC(), &page->AreaList);
}

// Kept in code page 1252, the form SetStatusLine expects when the prompt is put back. Must run
// before the new prompt is set, or that one would be saved.
void TLineCommand::keepPrompt() {
  SavedPrompt = win::utf8ToCp1252(Frame::Status().Prompt().toStdString());
}

void TLineCommand::Cancel() {
  // The prompt of the pick left undone goes with it.
  if (Step != 0) SetStatusLine(SavedPrompt);
  TEffectDCCommandProcessor::Cancel();
}

void TLineCommand::beginPicks(const char* prompt, std::int32_t step) {
  // A free line is no outline: an area still waiting for its first point is given up,
  // or the line's points would go to it.
  if (TSketchPage* page = CurrentPage())
    if (TDrawableArea* waiting = page->AreaList.CurrentArea;
        waiting && !(waiting->Outline && waiting->Outline->geometry)) {
      // The page lets go of the area before it is deleted, so its current area does not point at a
      // deleted one.
      FinishAreaIfNeeded();
      page->AreaList.DeleteArea(waiting);
    }
  keepPrompt();
  SubStep = 1;
  SetStatusLine(prompt);
  Step = step;
  GetSketchDC();
}

void TLineCommand::StartLine() {
  beginPicks("Pick first point on line:", 1);
  armAlignment();
  BeginPolyline();
}

void TLineCommand::StartLineByMidpoint() {
  beginPicks("Pick first point on line defining midpoint:", 3);
  BeginPolyline();
}

// Saves its own prompt as the one to return to, so takeLine shows the first-point prompt between
// chained lines. The click that starts the line is picked at once as its first point.
void TLineCommand::StartFreeFormLine(const SketchCursor& cursor) {
  SubStep = 1;
  SetStatusLine("Pick first point on line:");
  SavedPrompt = StatusText;
  Step = 2;
  GetSketchDC();
  Pick(cursor);
}

void TLineCommand::StartLineFromPoint(const pnt_2d& point) {
  keepPrompt();
  GetSketchDC();
  Step = 1;
  armAlignment();
  RubberLine.Activate(SketchDC());
  RubberLine.SetAnchor(point);
  // The anchor is already known, so the next pick is the second one and ends the line.
  SubStep = 2;
  SetStatusLine("Pick the second point on line:");
}

void TLineCommand::StartSegmentFromVertex(const pnt_2d& vertex) {
  keepPrompt();
  GetSketchDC();
  Step = 11;
  SegmentEnded = false;
  armAlignment();
  RubberLine.Activate(SketchDC());
  RubberLine.SetAnchor(vertex);
  // Sized to its own anchor, the segment starts at zero length.
  RubberLine.Size(vertex);
  SubStep = 2;
  SetStatusLine("Pick the second point on line:");
}

// The line is already complete: MouseMove carries it along with the pointer and a single pick
// places it.
void TLineCommand::StartLinePlacement(const pnt_2d& start, const pnt_2d& end) {
  keepPrompt();
  GetSketchDC();
  Step = 7;
  RubberLine.Activate(SketchDC());
  RubberLine.SetAnchor(start);
  RubberLine.Size(end);
  SubStep = 1;
  armAlignment();
  SetStatusLine("Pick the placement point:");
}

// Step tells how the line was started: 1 by two picks, 2 as a free-form chain, 3 by midpoint, 7 as
// a placement and 11 from a vertex. SubStep is 1 before the first point and 2 once the anchor is
// set; a placement ends at its first pick whatever SubStep says.
void TLineCommand::Pick(const SketchCursor& cursor) {
  TEffectDCCommandProcessor::Pick(cursor);
  if (Step == 7) {
    finishLine(kLinePlacement);
    return;
  }
  if (SubStep == 2 && (Step == 1 || Step == 11)) {
    finishLine(Step == 1 ? kLineByTwoPicks : kSegmentFromVertex);
    return;
  }
  if (SubStep == 2 && Step == 2) {
    chainLine(cursor);
    return;
  }
  if (SubStep == 2 && Step == 3) {
    finishLine(kLineByMidpoint);
    return;
  }
  if (SubStep != 1 || Step < 1 || (Step > 3 && Step != 11)) return;
  RubberLine.Activate(SketchDC());
  RubberLine.Anchor = RubberLine.Current = cursor.World;
  // An Origin of (0, 0) counts as not yet set; one that is set stays when a further line starts.
  if (RubberLine.Origin.x == 0 && RubberLine.Origin.y == 0) RubberLine.Origin = cursor.World;
  RubberLine.SetShowLength(true);
  SubStep = 2;
  if (Step == 3) {
    SetStatusLine("Pick second point on line defining midpoint:");
    return;
  }
  SetStatusLine("Pick the second point on line:");
  Cursor = 6;
  if (CommandSet()) CommandSet()->UpdateCursor();
}

// Reads the line out of the rubber before deactivating it, and makes the command ready for another
// first pick with the saved prompt showing.
TLineCommand::PickedLine TLineCommand::takeLine() {
  SubStep = 1;
  SetStatusLine(SavedPrompt);
  const PickedLine line{RubberLine.Anchor, RubberLine.Current, RubberLine.Angle,
                        RubberLine.Direction};
  RubberLine.Deactivate();
  return line;
}

void TLineCommand::finishLine(const LineEnd& end) {
  // Returns before anything is changed, so the line stays on the pointer and the user can pick
  // again.
  if (end.beepsAtZeroLength && PointDistance(RubberLine.Anchor, RubberLine.Current) == 0) {
    MessageBeep(MB_ICONWARNING);
    return;
  }
  const PickedLine line = takeLine();
  // Noted before Terminate, which can set Step back to 0.
  SegmentEnded = Step == 11;
  TCommandSet* set = CommandSet();
  // Read before Terminate, because popping the command clears the flag.
  if (set && set->Selection().GripEdit) {
    if (end.modifiesOnGripEdit) ModifyFreeFormLine();
  } else if (end.appendsLine) {
    AppendVertex(line.from);
    // The bulge goes to the last vertex, so it must be set after the start point is appended and
    // before the end point is.
    if (end.keepsArc && line.angle != 0)
      SetLastVertexBulge(State().EnvironmentObject->ArcDirection,
                         State().EnvironmentObject->ArcAngle);
    AppendVertex(line.to);
    DrawLastEntity();
  }
  if (TSketchPanel* panel = Panel(); panel && end.releasesAlignment) panel->GeoSnap().Deactivate();
  if (end.endsCurrentArea) FinishAreaIfNeeded();
  Terminate();
  // After the pop, so it redraws the command that resumed.
  if (set) set->Invalidate();
}

// Ends one free-form line and starts the next from the same click, until two picks in the same
// place end the chain. The cursor is taken by value because ortho mode changes it for the next
// line.
void TLineCommand::chainLine(SketchCursor cursor) {
  if (PointDistance(RubberLine.Anchor, RubberLine.Current) == 0) {
    SetStatusLine("Click first point of free form line");
    Terminate();
    return;
  }
  const PickedLine line = takeLine();
  const double bulge = AngleToBulge(line.angle);
  TCommandSet* set = CommandSet();
  TSketchPanel* panel = Panel();
  if (set && set->Selection().GripEdit) {
    ModifyFreeFormLine();
  } else {
    // The direction gives the bulge its sign: 0.5 stays 0.5 when it is true and becomes -0.5 when
    // it is false.
    AddFreeFormLine(line.from, line.to, line.direction ? bulge : -bulge);
    DrawLastEntity();
    if (panel) panel->Input.LastLineAngle = GetLineAngle(line.from, line.to);
  }
  if (panel) panel->GeoSnap().Deactivate();
  FinishAreaIfNeeded();
  // Under ortho the line's end can differ from the clicked point. Both the panel's cursor and this
  // copy move there, or the next line would not start where this one ended.
  if (panel && State().VornwinRegistry->Boolean(setting::cad::OrthoOn)) {
    panel->MoveCursorEx(line.to);
    cursor.World = line.to;
  }
  if (set) set->Invalidate();
  StartFreeFormLine(cursor);
}

void TLineCommand::MouseMove(const SketchCursor& cursor) {
  if (Step == 7) {
    // The shift works on copies; the rubber line itself takes the new ends in SnapMove, after its
    // old image is cleared.
    pnt_2d start = RubberLine.Anchor;
    pnt_2d end = RubberLine.Current;
    MoveSegmentToMidpoint(start, end, cursor.World);
    if (!RubberLine.Erased) {
      RubberLine.Clear();
      RubberLine.Erased = true;
    }
    RubberLine.SnapMove(start, end, cursor.WorldRaw);
  } else if (Step < 1 || (Step > 3 && Step != 11)) {
    return;
  } else if (RubberLine.Active()) {
    RubberLine.SnapSize(cursor.World, cursor.WorldRaw);
  } else if (TSketchPanel* panel = Panel()) {
    // Before the first pick there is no line to size, so only the alignment follows the pointer.
    panel->GeoSnap().TrackPoint(cursor.World);
  }
  ShowRubberStatus(RubberLine);
}

bool TLineCommand::Terminate() {
  if (TSketchPanel* panel = Panel()) panel->GeoSnap().Deactivate();
  if (RubberLine.Active()) RubberLine.Deactivate();
  // Starting a line also begins a polyline, so ending before a vertex is added would leave an
  // empty one in the sketch.
  PurgeEmptyPolyline();
  Cursor = crDefault;
  if (CommandSet()) CommandSet()->UpdateCursor();
  return TEffectDCCommandProcessor::Terminate();
}

void TLineCommand::Invalidate() {
  if (RubberLine.Active() && !RubberLine.Erased) RubberLine.Repaint();
}

// Looks at the newest entity only and takes it back only if it is a polyline with no vertices, so
// finished lines stay.
void TLineCommand::PurgeEmptyPolyline() {
  const entity* newest = CurrentDataArea() ? LastEntity(CurrentDataArea()) : nullptr;
  if (EntityType(newest) == ENTITY_POLYLINE && ItemCount(PolylineVertices(newest)) == 0)
    DiscardNewestEmptyPolyline();
}

std::int16_t TLineCommand::ProcessMessage(const SketchMessage& message,
                                          const SketchCursor& cursor) {
  return Traced("CmdLines.TLineCommand.ProcessMessage", [&]() -> std::int16_t {
    // The base has first say; only what it returns 0 for is tried here.
    if (std::int16_t result = TEffectDCCommandProcessor::ProcessMessage(message, cursor))
      return result;
    if (message.message == WM_RBUTTONDOWN) {
      Cancel();
      return -1;
    }
    if (message.message != WM_KEYDOWN) return 0;
    switch (message.wParam) {
      case VK_DELETE: return prepareSegmentDelete();
      case VK_F7: showCurveProperties(cursor); return -1;
      case VK_F8: toggleAlignment(cursor); return -1;
      default: return 0;
    }
  });
}

// Readies the selector for the Delete key. Returning 0 passes the key on to the command set, whose
// default runs the selector; -1 uses it up, as a plain line does in steps other than 2.
std::int16_t TLineCommand::prepareSegmentDelete() {
  const bool outline = CommandSet() && this == CommandSet()->PolylineCommand.get();
  if (Step != 2) return outline ? 0 : -1;
  const bool drawing = RubberLine.Active();
  if (drawing)
    if (TSketchPanel* panel = Panel()) {
      // Snapping is off for this move, so the cursor lands exactly on the anchor.
      panel->Input.NoSnapOnce = true;
      panel->MoveCursorEx(RubberLine.Anchor);
    }
  if (TCommandSet* set = CommandSet()) {
    // With a line on the pointer Delete ends the command; without one it removes a segment. Both
    // flags are set each time, so no old value remains.
    set->SelectorCommand->DeleteRemovesSegment = !drawing;
    set->SelectorCommand->DeleteEndsCommand = drawing;
  }
  return 0;
}

void TLineCommand::showCurveProperties(const SketchCursor& cursor) {
  // Before the first point there is no line to bend.
  if (!RubberLine.Active()) return;
  // Values within 0.0001 of zero are shown as 0, so the dialog does not display rounding noise.
  auto shown = [](double value) { return kv_parmzero(value, 1e-4) ? 0.0 : value; };
  const pnt_2d anchor = RubberLine.Anchor;
  const double shownRise = shown(RubberLine.Current.y - anchor.y);
  const double shownRun = shown(RubberLine.Current.x - anchor.x);
  double rise = shownRise;
  double run = shownRun;
  if (!Frame::Dialogs().ShowCurvePropertyDialog(rise, run,
                                                PointDistance(anchor, RubberLine.Current)))
    return;
  TSketchPanel* panel = Panel();
  // Compared with the values shown, not the raw ones: a rise of 0.00003 is shown as 0, and an
  // unedited 0 must not count as a change and move the cursor.
  if ((rise == shownRise && run == shownRun) || !panel) {
    SetActionToArc(cursor);
    return;
  }
  panel->MoveCursorEx({anchor.x + run, anchor.y + rise});
  // Read back after the move, so the arc is sized to where the cursor really ended up.
  const SketchCursor moved = panel->Input.CurrentCursor;
  SetActionToArc(moved);
  RubberLine.Size(moved.World);
}

void TLineCommand::toggleAlignment(const SketchCursor& cursor) {
  TSketchPanel* panel = Panel();
  if (!panel) return;
  if (panel->GeoSnap().Active()) {
    panel->GeoSnap().Deactivate();
    return;
  }
  armAlignment();
  // Runs a move at the current position, so the alignment takes effect without waiting for the
  // mouse.
  MouseMove(cursor);
}

// Angle and direction come from the environment and are set before SnapSize, so the line is
// resized with its new bend.
void TLineCommand::SetActionToArc(const SketchCursor& cursor) {
  Traced("CmdLines.TLineCommand.SetActionToArc", [&] {
    RubberLine.Activate(SketchDC());
    RubberLine.Angle = State().EnvironmentObject->ArcAngle;
    RubberLine.Direction = State().EnvironmentObject->ArcDirection != 0;
    RubberLine.SetShowLength(true);
    RubberLine.SnapSize(cursor.World, cursor.WorldRaw);
  });
}

// The try covers the base constructor as well. A constructor's handler rethrows when it ends, so
// the failure is reported and still reaches the creator.
TClipBoardCommand::TClipBoardCommand(TCommandSet* owner) try : TCommandProcessor(owner) {
} catch (...) {
  DebugMessage("Exception in CmdClip.TClipBoardCommand.Create: " +
               ExceptionText(std::current_exception()));
}

}  // namespace vorn
