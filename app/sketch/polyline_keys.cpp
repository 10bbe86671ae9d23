// What the polyline command does with keys and buttons beyond the plain pick, how it
// follows the pointer and notices the point of beginning, how it switches between
// straight and arc segments, is suspended and resumed, and keeps the drawing in view.

#include <QCoreApplication>

#include <cmath>

#include "app/model/area_code_table.h"
#include "app/model/bulge_geometry.h"
#include "app/model/entity_extents.h"
#include "app/model/entity_records.h"
#include "app/model/environment.h"
#include "app/model/exceptions.h"
#include "app/model/play_wave_file.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/model/settings.h"
#include "app/model/sketch_form_layout.h"
#include "app/model/sketch_page.h"
#include "app/dialogs/survey_test_close_dialog.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/geo_snap.h"
#include "app/sketch/polyline_command.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "database/kvdata.h"
#include "database/kventtypes.h"
#include "kernel/kvlist.h"
#include "kernel/kvmath.h"
#include "platform/ui/window_api.h"
#include "platform/win/input_state.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Handles the keys, the right button and the pointer for the polyline command. ProcessMessage
// offers most messages to TLineCommand first and acts on what is left; MouseMove sizes the rubber
// band and watches for the point of beginning. Step steers much of it: 4 draws straight segments,
// 5 arcs, 8 moves a vertex, and Resume turns 9, 10 and 12 back into 4. The band is drawn by XOR,
// so Rescale, Offset and Resume erase it before they change it.
constexpr std::int16_t kPobCursor = 1;
constexpr DWORD kCtrlPosition = 8;
constexpr double kZeroOffset = 1e-4;
constexpr LONG kLargestLabel = -200;
constexpr LONG kSmallestLabel = -6;
constexpr double kPointsPerInch = 72;
constexpr double kScreenPixelsPerInch = 96;
// Paper of a page without a form, inches.
constexpr double kPlainPaperWidth = 7.5;
constexpr double kPlainPaperHeight = 6.0;

// "Survey Test Close" for the open tract: IDOK, IDYES (close with the error) or IDCANCEL.
int testClose(ProgramState& state, TArea& area) {
  TSurveyTestCloseDialog dialog(state);
  dialog.ShowForArea(area);
  return dialog.exec();
}

}  // namespace

// Returns -1 for a message dealt with here and 0 for one left to others; a nonzero result of the
// base class is passed on as it is.
std::int16_t TPolylineCommand::ProcessMessage(const SketchMessage& message,
                                              const SketchCursor& cursor) {
  return Traced("CmdLines.TPolylineCommand.ProcessMessage", [&]() -> std::int16_t {
    // A pending finish goes first: the next message of whatever kind completes the command and is
    // itself used up.
    if (FinishPending) {
      FinishCommand();
      return -1;
    }
    const bool key = message.message == WM_KEYDOWN;
    // The right button, F7 and Escape bypass TLineCommand, so its own response to them cannot come
    // first. The rest get past this point only when the base returns 0.
    const bool ownHandling = message.message == WM_RBUTTONDOWN ||
                             (key && (message.wParam == VK_F7 || message.wParam == VK_ESCAPE));
    if (!ownHandling)
      if (std::int16_t result = TLineCommand::ProcessMessage(message, cursor)) return result;
    if (message.message == WM_LBUTTONUP) {
      if (!SettingOn(State(), setting::cad::DragOn) || Step != 8) return 0;
      Pick(cursor);
      return -1;
    }
    if (message.message == WM_RBUTTONDOWN) {
      takeBackPoint(false);
      return -1;
    }
    if (!key) return 0;
    switch (message.wParam) {
      case VK_TAB: TogglePolylineMode(cursor); return -1;
      case VK_ESCAPE:
        if (DrawingArea && Step != 7 && Step != 8)
          abandonArea();
        else
          Cancel();
        return -1;
      case VK_INSERT:
        // After a reopening, Insert closes the outline again. Otherwise it brings back the last
        // line, if it can, and puts press point and cursor on the band's anchor so that they
        // agree.
        if (Reopened)
          ClosePolyline(true, false);
        else if (RestoreLastLine())
          if (TSketchPanel* panel = Panel()) {
            panel->Input.PressCursor.World = RubberPolyline.DrawingLine.Anchor;
            moveCursorWithoutSnap(RubberPolyline.DrawingLine.Anchor);
          }
        return -1;
      // GetKeyState is negative while the key is down, so Ctrl+Delete takes back all lines and
      // Delete alone one point.
      case VK_DELETE: takeBackPoint(GetKeyState(VK_CONTROL) < 0); return -1;
      case 'A':
        ClosePolyline(true, false);
        if (State().VornwinRegistry->Integer(setting::cad::SaveStatus) == 1) AnnounceBackupPoint();
        return -1;
      // Label heights are negative, so plus passes -1 to enlarge.
      case VK_ADD:
      case VK_OEM_PLUS: changeLabelSize(-1); return -1;
      case VK_SUBTRACT:
      case VK_OEM_MINUS: changeLabelSize(1); return -1;
      case VK_F7: showCurveProperties(cursor); return -1;
      case VK_F9:
        // F9 has three meanings, tried in this order: with the Ctrl bit it switches ClosingToggle,
        // on a site outline being drawn it runs the closing test, otherwise it switches ToPob. The
        // first and last go on to MouseMove to refresh the band.
        if (message.lParam & kCtrlPosition) {
          State().EnvironmentObject->ClosingToggle = !State().EnvironmentObject->ClosingToggle;
        } else if (DrawingArea && isSiteOutline()) {
          // Closing ends the command: nothing follows the pointer after it.
          switch (testClose(State(), *CurrentArea())) {
            case IDOK: ClosePolyline(true, false); break;
            case IDYES: ClosePolyline(true, true); break;
            default: break;
          }
          return -1;
        } else {
          ToPob = !ToPob;
          ShowRubberStatus(RubberPolyline.DrawingLine);
        }
        MouseMove(cursor);
        return -1;
      default: return 0;
    }
  });
}

void TPolylineCommand::takeBackPoint(bool all) {
  // A vertex being moved belongs to a finished outline, which loses nothing here.
  if (Step == 8) return;
  if (TSketchPanel* panel = Panel()) panel->GeoSnap().HideMarkers();
  if (all)
    DeleteAllLines();
  else
    UndoLastPoint();
  // With this cleared, a following Insert tries to restore the last line instead of closing the
  // outline.
  Reopened = false;
}

// Lets the user set rise and run, then turns the segment into an arc. With anchor (10, 20), run 30
// and rise 40 the cursor is sent to (40, 60). Cancelling changes nothing, and during a vertex move
// only an outline of two vertices qualifies.
void TPolylineCommand::showCurveProperties(const SketchCursor& cursor) {
  if (Step == 8 && ItemCount(PolylineVertices(EditedPolyline)) != 2) return;
  const TRubberLine& line = RubberPolyline.DrawingLine;
  auto shown = [](double value) { return kv_parmzero(value, kZeroOffset) ? 0.0 : value; };
  const double shownRise = shown(line.Current.y - line.Anchor.y);
  const double shownRun = shown(line.Current.x - line.Anchor.x);
  double rise = shownRise;
  double run = shownRun;
  if (!Frame::Dialogs().ShowCurvePropertyDialog(rise, run,
                                                PointDistance(line.Anchor, line.Current)))
    return;
  TSketchPanel* panel = Panel();
  // Compared with the values as shown, not the raw ones: a raw rise of 0.00003 appears as 0, and
  // accepting that 0 must not count as an edit.
  if ((rise == shownRise && run == shownRun) || !panel) {
    SetActionToArc(cursor);
    return;
  }
  panel->MoveCursorEx({line.Anchor.x + run, line.Anchor.y + rise});
  const SketchCursor moved = panel->Input.CurrentCursor;
  SetActionToArc(moved);
  // SetActionToArc sizes the band with snapping; this plain Size puts its end back on the cursor
  // point.
  RubberPolyline.Size(moved.World);
}

void TPolylineCommand::abandonArea() {
  TSketchPanel* panel = Panel();
  if (MessageBoxA(panel ? panel->hwnd() : nullptr, "Abandon drawing this area?", "Delete Area",
                  MB_YESNO) != IDYES)
    return;
  // Set before dropCurrentArea so that Terminate already finds it true.
  AbandonConfirmed = true;
  dropCurrentArea();
}

// Deletes nothing unless Terminate returns true. The area is fetched before that call, so the one
// deleted is the one that was current beforehand; afterwards the page is made to forget it.
void TPolylineCommand::dropCurrentArea() {
  TDrawableArea* area = CurrentArea();
  if (Terminate()) {
    if (CommandSet()) CommandSet()->Invalidate();
    if (area) DeleteArea(area);
    if (TSketchPage* page = CurrentPage()) page->AreaList.SetCurrentArea(nullptr);
    if (Instance && Instance->Block) Instance->Block->RepaintPending = 1;
    InvalidateOwner();
  }
}

// The label's height is a negative pixel height; a larger magnitude is a larger label.
void TPolylineCommand::changeLabelSize(int step) {
  TFont& font = State().EnvironmentObject->DefaultDimensionFont;
  if (LabelHeight == 0) LabelHeight = font.Height();
  LabelHeight = std::clamp<LONG>(LabelHeight + step, kLargestLabel, kSmallestLabel);
  // Pixels at 96 per inch become points at 72, cut toward zero: height -16 gives size 12, and -17
  // gives 12.75, so again 12. One key press may leave the point size unchanged.
  font.Size =
      -static_cast<std::int32_t>(std::trunc(LabelHeight * kPointsPerInch / kScreenPixelsPerInch));
}

void TPolylineCommand::MouseMove(const SketchCursor& cursor) {
  Traced("CmdLines.TPolylineCommand.MouseMove", [&] {
    // Copied at every move, before the band is sized, so that a change of the environment's arc
    // settings shows in the band.
    if (Step == 5) {
      RubberPolyline.DrawingLine.Angle = State().EnvironmentObject->ArcAngle;
      RubberPolyline.DrawingLine.Direction = State().EnvironmentObject->ArcDirection != 0;
    }
    if (Step == 4 || Step == 5 || Step == 8) DefaultMouseBehavior(cursor);
    if (DrawingArea && CurrentArea() && !isSiteOutline()) showPobNotice(cursor);
  });
}

void TPolylineCommand::showPobNotice(const SketchCursor& cursor) {
  TSketchPanel* panel = Panel();
  // After a keyboard move the tolerance is 0, and only a cursor exactly on the closing side's
  // anchor counts as being there.
  const double tolerance = panel && panel->Input.KeyboardMoved ? 0 : pobTolerance();
  const bool pointerShown = !panel || !panel->CrossHairCursor() ||
                            SettingOn(State(), setting::cad::ShowMouseCursorWithCrosshairs);
  if (PointDistance(cursor.World, RubberPolyline.ClosingLine.Anchor) <= tolerance) {
    // The cursor number doubles as a flag: text and sound come once, not at every move within the
    // tolerance. It is set before processEvents, so a move handled in there does not announce
    // again.
    if (pointerShown && panel && panel->CursorNumber() != kPobCursor) {
      panel->SetCursorNumber(kPobCursor);
      Frame::Status().SetCommandLine(QStringLiteral(" At POB! "), true);
      if (SettingOn(State(), setting::cad::BeepWhenAtPob))
        PlayWaveFile(nullptr, State().VornwinRegistry->Text(setting::sound::AtPobSound));
      QCoreApplication::processEvents();
    }
    // Saved on entry only; saving again at the next move would replace the user's values with the
    // false written below. GeometricsOn is saved but not switched.
    if (!AtPOB) {
      SavedSnapOn = SettingOn(State(), setting::cad::SnapOn);
      SavedGeometricsOn = SettingOn(State(), setting::cad::GeometricsOn);
      SavedOrthoOn = SettingOn(State(), setting::cad::OrthoOn);
      State().VornwinRegistry->SetBoolean(setting::cad::SnapOn, false);
      State().VornwinRegistry->SetBoolean(setting::cad::OrthoOn, false);
      AtPOB = true;
    }
    return;
  }
  if (AtPOB) leavePob();
  if (pointerShown && panel && panel->CursorNumber() == kPobCursor) panel->SetCursorNumber(Cursor);
}

void TPolylineCommand::DefaultMouseBehavior(const SketchCursor& cursor) {
  if (RubberPolyline.Active())
    RubberPolyline.SnapSize(cursor.World, cursor.WorldRaw);
  else if (TSketchPanel* panel = Panel())
    panel->GeoSnap().TrackPoint(cursor.World);
  ShowRubberStatus(RubberPolyline.DrawingLine);
}

// Before the command has Started only the step is recorded. A vertex move keeps step 8, so the arc
// applies to that move.
void TPolylineCommand::SetActionToArc(const SketchCursor& cursor) {
  Traced("CmdLines.TPolylineCommand.SetActionToArc", [&] {
    if (Step != 8) Step = 5;
    if (!Started) return;
    TRubberLine& line = RubberPolyline.DrawingLine;
    RubberPolyline.Activate(SketchDC());
    const double previous = line.Angle;
    line.Angle = State().EnvironmentObject->ArcAngle;
    line.Direction = State().EnvironmentObject->ArcDirection != 0;
    line.SetShowLength(true);
    RubberPolyline.ClosingLine.SetShowLength(true);
    RubberPolyline.SnapSize(cursor.World, cursor.WorldRaw);
    // Only a different angle counts as an edit: going from 0 to 90 raises the change count and
    // clears the area's calculations, while 90 again stops here.
    if (line.Angle == previous) return;
    if (Instance && Instance->Block) ++Instance->Block->ChangeCount;
    if (DrawingArea)
      if (TDrawableArea* area = CurrentArea()) area->ClearCalculations();
  });
}

// Angle 0 is what makes the band straight. Unlike SetActionToArc, this replaces step 8 too and
// leaves the change count alone.
void TPolylineCommand::SetActionToLine(const SketchCursor& cursor) {
  Traced("CmdLines.TPolylineCommand.SetActionToLine", [&] {
    Step = 4;
    if (!Started) return;
    RubberPolyline.DrawingLine.Angle = 0;
    RubberPolyline.Activate(SketchDC());
    RubberPolyline.DrawingLine.SetShowLength(true);
    RubberPolyline.ClosingLine.SetShowLength(true);
    RubberPolyline.SnapSize(cursor.World, cursor.WorldRaw);
  });
}

void TPolylineCommand::TogglePolylineMode(const SketchCursor& cursor) {
  Traced("CmdLines.TPolylineCommand.TogglePolylineMode", [&] {
    if (RubberPolyline.Active()) RubberPolyline.Deactivate();
    if (Step == 4)
      SetActionToArc(cursor);
    else if (Step == 5)
      SetActionToLine(cursor);
  });
}

void TPolylineCommand::Rescale() {
  if (!RubberPolyline.Active()) return;
  // Erasing means drawing the same image again, so it must happen under the old mode; only then
  // may the closing side be switched on or off.
  RubberPolyline.Clear();
  const bool closed = SettingOn(State(), setting::cad::DrawPolylinesClosed) ||
                      State().EnvironmentObject->ClosingToggle;
  RubberPolyline.SetPolyLineMode(closed);
  State().EnvironmentObject->ClosePolylines = closed;
  RubberPolyline.DrawSegments();
  if (State().EnvironmentObject->ClosingToggle) RubberPolyline.ClosingLine.SetShowLength(true);
}

// Keeps the press point and prompt, which another command may overwrite before Resume puts them
// back.
void TPolylineCommand::Suspend() {
  PutSketchDC();
  if (TSketchPanel* panel = Panel()) SuspendedCursor = panel->Input.PressCursor;
  SuspendedPrompt = StatusText;
}

void TPolylineCommand::Resume() {
  SetStatusLine(SuspendedPrompt);
  TSketchPanel* panel = Panel();
  if (panel) panel->Input.PressCursor = SuspendedCursor;
  GetSketchDC();
  TRubberLine& line = RubberPolyline.DrawingLine;
  // Both steps return to straight drawing, but 12 invalidates the command set first. With a finish
  // pending the whole band is not activated again.
  if (Step == 9 || Step == 12) {
    if (Step == 12 && CommandSet()) CommandSet()->Invalidate();
    if (!FinishPending) RubberPolyline.Activate(SketchDC());
    if (State().EnvironmentObject->ClosingToggle) {
      RubberPolyline.ClosingLine.Activate(SketchDC());
      RubberPolyline.ClosingLine.SetShowLength(true);
    }
    line.SetShowLength(true);
    if (!FinishPending && SnapWasActive && panel && CurrentPage())
      panel->GeoSnap().Activate(SketchDC(), &CurrentPage()->AreaList);
    Step = 4;
    if (panel) {
      panel->Input.NoSnapOnce = true;
      panel->MoveCursorEx(ResumeAtStart ? line.Anchor : line.Current);
    }
    ResumeAtStart = false;
  } else if (Step == 10) {
    Step = 4;
    if (CommandSet()) CommandSet()->OffsetAll(CommandSet()->AreaCommand->MoveDisplacement);
    if (panel) panel->MoveCursorEx(line.Current);
    if (!FinishPending) RubberPolyline.Activate(SketchDC());
    line.SetShowLength(true);
  }
  // Applies however step 4 was reached, so the band starts at the outline's last vertex even if
  // that has moved. Without a last vertex the anchor stays.
  if (Step == 4 && DrawingArea)
    if (TDrawableArea* area = CurrentArea()) {
      if (const entity* last = ItemEntity(LastItem(PolylineVertices(area->Outline)))) {
        // The band on the screen was drawn from the old anchor: erase it before the
        // anchor moves, or the next erase would draw a band that is not there.
        const bool shown = RubberPolyline.Active() && !RubberPolyline.IsErased();
        if (shown) RubberPolyline.Clear();
        line.Anchor = VertexPoint(last);
        if (shown) {
          RubberPolyline.DrawSegments();
          line.UpdateLengthLabel();
        }
      }
    }
}

// Shifts an active band between erasing and redrawing, and carries the press point along so that
// it stays on the anchor.
void TPolylineCommand::Offset(const pnt_2d& vector) {
  if (RubberPolyline.Active()) {
    RubberPolyline.Clear();
    RubberPolyline.Offset(vector);
    RubberPolyline.DrawSegments();
    if (TSketchPanel* panel = Panel())
      panel->Input.PressCursor.World = RubberPolyline.DrawingLine.Anchor;
  }
  if (Step == 0) TLineCommand::Offset(vector);
}

void TPolylineCommand::SaveLastSegment() {
  LastSegment[0] = RubberPolyline.DrawingLine.Anchor;
  LastSegment[1] = RubberPolyline.DrawingLine.Current;
}

// Tries remedies until the last pressed point is inside the panel: recentre, then rescale
// automatically or after a question, then recentre again. Each depends on its own setting.
void TPolylineCommand::CheckSketchFits() {
  if (!DrawingArea || !Started) return;
  TSketchPanel* panel = Panel();
  TSketchPage* page = CurrentPage();
  if (!panel || !page) return;
  // Valid pixels run from 0 to width - 1 and height - 1; a point too far off to convert counts as
  // outside.
  auto inView = [&] {
    POINT at{};
    try {
      ConvertFromPnt2D(CurrentDrawing(), panel->Input.PressCursor.World, at);
    } catch (const ECoordOutOfRange&) {
      return false;
    }
    return at.x >= 0 && at.y >= 0 && at.x < panel->width() && at.y < panel->height();
  };
  if (inView()) return;
  const bool site = isSiteOutline();
  bool repaint = false;
  // Site outlines read the plain settings, every other outline the "Survey" ones.
  auto applicable = [&](Setting<bool> plain, Setting<bool> survey) {
    return SettingOn(State(), site ? plain : survey);
  };
  auto recentre = [&] {
    if (!applicable(setting::cad::AutoCenterSketch, setting::survey::SurveyAutoCenterSketch) ||
        !CommandSet())
      return;
    CommandSet()->RescaleAll();
    repaint = true;
    // The zoom command goes over this one and, ending, gives it back the moved sketch.
    if (TZoomCommand* zoom = CommandSet()->GetZoom()) {
      pnt_2d offset{};
      zoom->CenterSketch(false, offset);
    }
  };
  recentre();
  if (!inView() && CurrentArea()) {
    bool automatic =
        applicable(setting::cad::AutoRescaleSketch, setting::survey::SurveyAutoRescaleSketch);
    bool prompted = false;
    if (!automatic &&
        applicable(setting::cad::PromptForRescale, setting::survey::SurveyPromptForRescale))
      prompted =
          MessageBoxA(panel->hwnd(), "Drawing does not fit in draw port.\rDo you wish to rescale?",
                      "Resize", MB_YESNO) == IDYES;
    if (automatic) {
      Extents box = EmptyExtents;
      GetEntityListExtents(box, EntitiesOf(CurrentDataArea()));
      TSketchFormLayout layout;
      const bool form =
          State().CurrentFormId != 0 && LoadSketchFormLayout(State().CurrentFormId, &layout);
      // World units per paper inch, the larger ratio deciding. An outline 375 by 240 on plain
      // paper gives 50 and 40; a tenth more makes 55, and the scale becomes 12 * 55 = 660.
      const double w = (box[3] - box[0]) / (form ? layout.SketchBlock.Width : kPlainPaperWidth);
      const double h = (box[4] - box[1]) / (form ? layout.SketchBlock.Height : kPlainPaperHeight);
      page->RescaleKeepingTextSizes(12 * std::round(1.1 * std::max(w, h)));
      recentre();
    } else if (prompted && panel->RescaleDrawing) {
      panel->RescaleDrawing();
    }
    if (automatic || prompted) recentre();
  }
  if (repaint) {
    RubberPolyline.DrawingLine.SetShowLength(false);
    if (Instance && Instance->Block) Instance->Block->RepaintPending = 1;
    InvalidateOwner();
  }
}

}  // namespace vorn
