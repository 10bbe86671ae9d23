// Starting an outline, its picks in line and arc mode, the closing test, closing,
// finishing and termination.

#include "app/sketch/polyline_command.h"

#include "app/model/area_code_table.h"
#include "app/model/bulge_geometry.h"
#include "app/model/entity_lists.h"
#include "app/model/entity_records.h"
#include "app/model/environment.h"
#include "app/model/sketch_file.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/dialogs/deed_call_dialog.h"
#include "app/sketch/area_pen.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/geo_snap.h"
#include "app/sketch/grid_snap.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "database/kvdata.h"
#include "database/kventity.h"
#include "kernel/kvmath.h"
#include "platform/win/beep.h"
#include "platform/win/message_box.h"

namespace vorn {

namespace {

// Distance below which kv_parmzero treats a picked side as having no length. The second pick in
// either mode and later line picks use it; later arc picks compare with exactly 0.
constexpr double kZeroLength = 1e-4;
constexpr const char* kBeginPrompt = "Press ENTER or Left-Click the mouse to begin drawing.";
constexpr const char* kSurveyPrompt =
    "Press N)orth, S)outh, E)ast, W)est, C)urve or F11 to enter call data.";
constexpr const char* kIdlePrompt = "Press Alt+first letter to select menu or select w/ mouse.";

list_hdr* outlineVertices(const TDrawableArea* area) {
  return area ? PolylineVertices(area->Outline) : nullptr;
}

std::int32_t dimensionPlacement(const TVornwinRegistry& settings) {
  return settings.Integer(setting::cad::DimensionPlacement);
}

}  // namespace

// The type is looked up in the table held by the area's own State, so the answer doesn't depend on
// which area or command is current.
bool AreaInCategory(const TDrawableArea* area, int category) {
  if (!area || !area->State.DDAList) return false;
  const TDDA* definition = FindAreaType(*area->State.DDAList, area->AreaType);
  return definition && area->State.DDAList->IsInCategory(category, *definition);
}

TPolylineCommand::TPolylineCommand(TCommandSet* owner)
    : TLineCommand(owner), RubberPolyline(owner ? owner->Panel() : nullptr) {
  SavedCommandLineText = Frame::Status().CommandLineText().toStdString();
}

bool TPolylineCommand::isSiteOutline() const {
  return AreaInCategory(CurrentArea(), kSiteCategory);
}

// The tolerance follows the zoom: a setting of 10 gives half the world size of 10 pixels. At 0 the
// closing tests still accept a cursor exactly on the closing anchor, because a distance of 0 is
// not greater than 0.
double TPolylineCommand::pobTolerance() const {
  const std::int32_t pixels = State().VornwinRegistry->Integer(setting::cad::POBTolerance);
  return pixels >= 1 ? PixelSizeInWorld(CurrentDrawing(), pixels) / 2 : 0;
}

// Both conditions are needed for the survey prompt: a site outline and bearing type 1. The deed
// call table is refreshed only then, so this has to run after the state it shows has changed.
void TPolylineCommand::promptAfterPoint() {
  const bool survey =
      SurveyArea && State().VornwinRegistry->Integer(setting::survey::SurveyBearingType) == 1;
  SetStatusLine(survey ? kSurveyPrompt : kNextPointPrompt);
  if (survey) Frame::Dialogs().DeedCalls().RefreshDeedCallTable();
}

// Resets the pick sequence to Step 4, SubStep 1. With a current area the outline takes its pen and
// DrawingArea turns on; without one a free polyline is begun, and ClosePolyline may still turn it
// into an area.
void TPolylineCommand::StartPolyline() {
  Traced("CmdLines.TPolylineCommand.StartPolyline", [&] {
    DrawingArea = false;
    SubStep = 1;
    SavedPrompt = StatusText;
    Step = 4;
    // The read-outs still show the last side of the outline drawn before.
    ClearStatus();
    GetSketchDC();
    TSketchPanel* panel = Panel();
    TSketchPage* page = CurrentPage();
    if (panel && page && State().VornwinRegistry->Boolean(setting::cad::GeometricsOn))
      panel->GeoSnap().Activate(SketchDC(), &page->AreaList);
    if (TDrawableArea* area = CurrentArea()) {
      SetPenFromArea(*area);
      DrawingArea = true;
      SurveyArea = isSiteOutline();
    } else {
      BeginPolyline();
    }
    SetStatusLine(kBeginPrompt);
  });
}

// Step picks the mode (4 line, 5 arc, 8 moving a vertex) and SubStep the point: 1 first, 2 second,
// 3 every later one. Picks in other steps go no further than the base class and the stored press
// cursor.
void TPolylineCommand::Pick(const SketchCursor& cursor) {
  Traced("CmdLines.TPolylineCommand.Pick", [&] {
    TDCCommandProcessor::Pick(cursor);
    // Each outline pick can change the area's shape, so results calculated earlier are dropped
    // before the vertex goes in.
    if (Step != 8 && DrawingArea)
      if (TDrawableArea* area = CurrentArea()) area->ClearCalculations();
    if (TSketchPanel* panel = Panel()) panel->Input.PressCursor = cursor;
    if (Step == 8) {
      placeMovedVertex();
      return;
    }
    if (Step != 4 && Step != 5) return;
    const bool arc = Step == 5;
    switch (SubStep) {
      case 1: firstPoint(cursor, true, arc); break;
      case 2: secondPoint(true, arc); break;
      case 3:
        if (arc)
          nextArcPoint(cursor);
        else
          nextLinePoint(cursor);
        break;
      default: break;
    }
  });
}

// With `append` false only the rubber band is set up and no vertex is stored. In arc mode the
// line's Current, Angle and Direction are left as they stand.
void TPolylineCommand::firstPoint(const SketchCursor& cursor, bool append, bool arc) {
  TRubberLine& line = RubberPolyline.DrawingLine;
  if (!arc) Started = true;
  RubberPolyline.Activate(SketchDC());
  // Stays off until secondPoint, which is where ClosingLine gets its anchor.
  RubberPolyline.SetPolyLineMode(false);
  line.SetAnchor(cursor.World);
  line.SetShowLength(true);
  if (!arc) {
    line.Current = cursor.World;
    line.Angle = 0;
    line.Direction = State().EnvironmentObject->ArcDirection != 0;
  }
  SubStep = 2;
  promptAfterPoint();
  Cursor = 6;
  if (CommandSet()) CommandSet()->UpdateCursor();
  if (append) AppendVertex(line.Anchor);
}

// The new vertex is the rubber line's current end, not the raw cursor position. A second point on
// top of the first is refused with a beep and SubStep stays 2, so the next pick tries again.
void TPolylineCommand::secondPoint(bool append, bool arc) {
  TRubberLine& line = RubberPolyline.DrawingLine;
  if (kv_parmzero(PointDistance(line.Anchor, line.Current), kZeroLength)) {
    MessageBeep(MB_ICONWARNING);
    return;
  }
  RubberPolyline.Clear();
  RubberPolyline.SetPolyLineMode(State().EnvironmentObject->ClosePolylines != 0);
  // line.Anchor is still the first point here; continueAfterVertex moves it on. Later picks
  // measure their distance to this closing anchor to decide whether the outline closes.
  RubberPolyline.ClosingLine.SetAnchor(line.Anchor);
  if (append) {
    SetShowCrossHairs(false);
    // A polyline's bulge belongs to the vertex where the segment starts, so it must be set before
    // the new vertex is appended and becomes the last one.
    if (arc)
      SetLastVertexBulge(State().EnvironmentObject->ArcDirection != 0,
                         State().EnvironmentObject->ArcAngle);
    AppendVertex(line.Current);
    SetShowCrossHairs(true);
  }
  continueAfterVertex(arc);
}

void TPolylineCommand::continueAfterVertex(bool arc) {
  TRubberLine& line = RubberPolyline.DrawingLine;
  TSketchPanel* panel = Panel();
  // The angle and the length text both measure the finished side from its old anchor, so they come
  // before SetAnchor, which moves the anchor to the side's end.
  if (panel) panel->Input.LastLineAngle = GetLineAngle(line.Anchor, line.Current);
  line.UpdateLengthText(false, LastLengthText);
  line.SetAnchor(line.Current);
  line.SetShowLength(false);
  if (panel) panel->Input.PressCursor.World = line.Anchor;
  CheckSketchFits();
  SubStep = 3;
  promptAfterPoint();
  // Arc mode lasts for one segment: an arc pick drops back to Step 4 with a straight band.
  if (arc) {
    Step = 4;
    line.Angle = 0;
  }
  RubberPolyline.SetActive(true);
  TDrawableArea* area = CurrentArea();
  // An outline that isn't the newest entity is drawn by itself, since DrawLastEntity would draw
  // something else. A current area without an outline draws nothing.
  if (!area || (area->Outline && area->Outline == LastEntity(CurrentDataArea())))
    DrawLastEntity();
  else if (area->Outline)
    DrawEntity(area->Outline);
  if (DrawingArea && !FinishPending) {
    ClosingSegment = false;
    PlaceDim();
  }
}

void TPolylineCommand::nextLinePoint(const SketchCursor& cursor) {
  TRubberLine& line = RubberPolyline.DrawingLine;
  // Picking the last point again ends a free polyline, leaving it open. An area's outline can't
  // end that way, so there the pick only beeps.
  if (kv_parmzero(PointDistance(line.Anchor, line.Current), kZeroLength)) {
    if (DrawingArea) {
      MessageBeep(MB_ICONWARNING);
      return;
    }
    RubberPolyline.Deactivate();
    Terminate();
    return;
  }
  const double tolerance = pobTolerance();
  RubberPolyline.Clear();
  if (dimensionPlacement(*State().VornwinRegistry) == 0 && RubberPolyline.ClosingLine.Active())
    RubberPolyline.ClosingLine.Deactivate();
  line.SetShowLength(false);
  if (isSiteOutline()) {
    addSiteVertex(false);
    return;
  }
  // Order matters: a cursor within tolerance closes without adding a vertex, and only otherwise
  // does AppendOrCloseVertex run. With the closing anchor at (0,0) and a tolerance of 0.5, a pick
  // at (0.3,0.4) is 0.5 away and closes.
  if (PointDistance(cursor.World, RubberPolyline.ClosingLine.Anchor) <= tolerance ||
      AppendOrCloseVertex(line.Current)) {
    ClosePolyline(true, false);
    return;
  }
  continueAfterVertex(false);
}

// A site outline closes only on its POB; ends that meet finish it open.
void TPolylineCommand::addSiteVertex(bool arc) {
  // IsClosable is asked only once the vertex has been dealt with, so it judges the outline
  // including the new side. CurrentArea can't be null here, because isSiteOutline is false without
  // an area.
  if (AppendOrCloseVertex(RubberPolyline.DrawingLine.Current))
    ClosePolyline(true, false);
  else if (CurrentArea()->IsClosable())
    ClosePolyline(true, true);
  else
    continueAfterVertex(arc);
}

void TPolylineCommand::nextArcPoint(const SketchCursor& cursor) {
  TRubberLine& line = RubberPolyline.DrawingLine;
  if (PointDistance(line.Anchor, line.Current) == 0) {
    MessageBeep(MB_ICONWARNING);
    return;
  }
  const double tolerance = pobTolerance();
  RubberPolyline.Clear();
  RubberPolyline.SetPolyLineMode(State().EnvironmentObject->ClosePolylines != 0);
  // Set before the closing test, so the side is an arc whether it ends at a new vertex or closes
  // the outline.
  SetLastVertexBulge(State().EnvironmentObject->ArcDirection != 0,
                     State().EnvironmentObject->ArcAngle);
  if (isSiteOutline()) {
    addSiteVertex(true);
    return;
  }
  if (PointDistance(cursor.World, RubberPolyline.ClosingLine.Anchor) > tolerance) {
    AppendVertex(line.Current);
    continueAfterVertex(true);
  } else {
    ClosePolyline(true, false);
  }
}

// Handles three cases: an area's outline, a free polyline the user turns into an area, and one
// that stays free. `leaveOpen` skips CloseArea and the closing side's label, but the outline is
// still drawn and the command finished.
void TPolylineCommand::ClosePolyline(bool close, bool leaveOpen) {
  Traced("CmdLines.TPolylineCommand.ClosePolyline", [&] {
    if (TSketchPanel* panel = Panel()) panel->GeoSnap().Deactivate();
    const TDDA* pen = FreeFormDefinition(State());
    TDrawableArea* area = CurrentArea();
    if (!area) {
      // If the user declines, DrawingArea stays false and the polyline is finished as a free one.
      if (AskDefineArea(area) && area) {
        pen = State().DDAList ? FindAreaType(*State().DDAList, area->AreaType) : nullptr;
        DrawingArea = true;
        close = true;
        // The polyline just drawn becomes the new area's outline.
        if (area->Outline) kv_purge_entity(area->Outline);
        area->Outline = LastEntity(CurrentDataArea());
        if (pen) SetPolylineWidths(area->Outline, pen->GetWidth(ActiveSketchUnit()));
      }
    } else {
      list_hdr* vertices = outlineVertices(area);
      // With fewer than two vertices there is no side to close, so the command keeps running.
      if (ItemCount(vertices) < 2) {
        MessageBeep(MB_SIMPLE_BEEP);
        return;
      }
    }
    if (pen) SetPenFromDefinition(*pen);

    TRubberLine& line = RubberPolyline.DrawingLine;
    TRubberLine& closing = RubberPolyline.ClosingLine;
    list_hdr* vertices = outlineVertices(area);
    // The closing anchor is read again from the stored first vertex and the cursor is moved there.
    // NoSnapOnce has to be set before that move to apply to it.
    if (DrawingArea && vertices && close) {
      closing.Anchor = VertexPoint(ItemEntity(FirstItem(vertices)));
      if (TSketchPanel* panel = Panel()) {
        panel->Input.NoSnapOnce = true;
        panel->MoveCursorEx(closing.Anchor);
        panel->Input.SyntheticMovePending = false;
      }
      ResumeAtStart = true;
    }
    line.UpdateLengthText(true, LastLengthText);
    RubberPolyline.Deactivate();
    line.Previous = line.Anchor;
    line.Anchor = closing.Anchor;
    SetShowCrossHairs(false);
    if (DrawingArea && vertices) {
      // The closing side starts at the last vertex, so that vertex carries its bulge.
      if (Step == 5)
        SetLastVertexBulge(State().EnvironmentObject->ArcDirection != 0,
                           State().EnvironmentObject->ArcAngle);
      if (ItemCount(vertices) >= 2)
        SetVertexEndWidth(ItemEntity(FirstItem(vertices)),
                          VertexStartWidth(ItemEntity(LastItem(vertices))));
      if (!leaveOpen) area->CloseArea(*CurrentPage());
      // Any pattern other than 0xFFFF needs the owner repainted; with 0xFFFF drawing the outline
      // alone is enough.
      if (area->FillPattern != 0xFFFF) {
        if (Instance && Instance->Block) Instance->Block->RepaintPending = 1;
        InvalidateOwner();
      } else {
        DrawEntity(area->Outline);
      }
      LastVertex = FirstItem(vertices);
    } else if (!DrawingArea && (RubberPolyline.PolyLineMode || close)) {
      // The newest entity need not be a polyline, so its type is checked before it is flagged
      // closed.
      if (entity* polyline = LastEntity(CurrentDataArea());
          EntityType(polyline) == ENTITY_POLYLINE) {
        if (close) SetPolylineClosed(polyline);
        DrawEntity(polyline);
      }
    }
    SetShowCrossHairs(true);
    if (!DrawingArea) {
      FinishCommand();
      return;
    }
    if (!leaveOpen) {
      ClosingSegment = true;
      PlaceDim();
    }
    // FinishPending keeps continueAfterVertex from labelling another side, and AbandonConfirmed
    // lets Terminate past its message about an unclosed area.
    FinishPending = true;
    AbandonConfirmed = true;
    // Unless the closing side's label is being placed by hand, the outline is done now.
    if (!CommandSet() || CommandSet()->ActiveCommand() == this) FinishCommand();
  });
}

void TPolylineCommand::FinishCommand() {
  // Shared by the normal and the exception path, so the command also terminates when finishing the
  // area throws; the exception is then logged and passed on.
  auto finish = [&] {
    if (ToPob) {
      ToPob = false;
      ShowRubberStatus(RubberPolyline.DrawingLine);
    }
    Terminate();
    if (CommandSet()) CommandSet()->Invalidate();
  };
  try {
    // Terminate drops areas without an outline only when SubStep isn't 1, so this reset keeps a
    // normal finish from doing so.
    SubStep = 1;
    FinishPending = false;
    FinishAreaIfNeeded();
  } catch (...) {
    finish();
    DebugMessage("Exception in CmdLines.TPolylineCommand.FinishCommand: " +
                 ExceptionText(std::current_exception()));
    throw;
  }
  finish();
}

// Returns false, with the command still active, while an area's outline is being drawn and giving
// it up hasn't been confirmed. Steps 7 and 8 are exempt.
bool TPolylineCommand::Terminate() {
  return Traced("CmdLines.TPolylineCommand.Terminate", [&] {
    SetStatusLine(kIdlePrompt);
    if (Step != 7 && Step != 8 && DrawingArea && !AbandonConfirmed && RubberPolyline.Active()) {
      TSketchPanel* panel = Panel();
      MessageBoxA(panel ? panel->hwnd() : nullptr, "Close current area before continuing.",
                  "Invalid Operation", MB_OK | MB_ICONERROR);
      return false;
    }
    Started = false;
    SurveyArea = false;
    if (ToPob) {
      ToPob = false;
      ShowRubberStatus(RubberPolyline.DrawingLine);
    }
    State().EnvironmentObject->ClosingToggle = 0;
    AbandonConfirmed = false;
    if (DrawingArea && RubberPolyline.Active()) {
      if (SubStep != 1)
        if (TSketchPage* page = CurrentPage()) page->AreaList.DropAreasWithoutOutline();
      DrawingArea = false;
    }
    if (RubberPolyline.Active()) RubberPolyline.Deactivate();
    RubberPolyline.DrawingLine.Origin = RubberPolyline.ClosingLine.Origin = {};
    RubberPolyline.ClosingLine.Anchor = {};
    Cursor = crDefault;
    if (CommandSet()) CommandSet()->UpdateCursor();
    if (AtPOB) leavePob();
    if (TSketchPanel* panel = Panel()) {
      panel->Input.LastLineAngle = 0;
      panel->GeoSnap().Deactivate();
    }
    return TDCCommandProcessor::Terminate();
  });
}

void TPolylineCommand::Invalidate() {
  TLineCommand::Invalidate();
  if (RubberPolyline.Active()) RubberPolyline.RepaintSegments();
}

void TPolylineCommand::DiscardEmptyPolyline() { DiscardNewestEmptyPolyline(); }

// Valid only while AtPOB is set, when the saved settings are the ones to put back. Clearing the
// flag keeps a later Terminate from writing them over newer choices.
void TPolylineCommand::leavePob() {
  State().VornwinRegistry->SetBoolean(setting::cad::SnapOn, SavedSnapOn);
  State().VornwinRegistry->SetBoolean(setting::cad::GeometricsOn, SavedGeometricsOn);
  State().VornwinRegistry->SetBoolean(setting::cad::OrthoOn, SavedOrthoOn);
  Frame::Status().SetCommandLine(QString::fromStdString(SavedCommandLineText), false);
  AtPOB = false;
}

}  // namespace vorn
