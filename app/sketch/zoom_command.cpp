// The zoom command: extents, limits, percentages, windows, centring, panning and the previous
// view of the current page.

#include "app/sketch/zoom_command.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/model/bulge_geometry.h"
#include "app/model/drawing_record.h"
#include "app/model/entity_extents.h"
#include "app/model/entity_records.h"
#include "app/model/entity_transforms.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/model/undo_manager.h"
#include "app/model/viewport_records.h"
#include "app/model/windows_text.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/selection.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "database/kvdata.h"
#include "display/kvzoom.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "platform/win/cp1252.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// Changes what viewport 0 of the current drawing shows, or moves the sketch to the middle of that
// view. Extents, limits, percentage, previous view and centring the sketch do their work in one
// call, wrapped so that a failure still ends the command. Window, centre and pan set Step and a
// prompt and then wait; Pick and MouseMove choose their action by Step and SubStep. The view is
// copied before it is changed, which gives ZoomPrevious something to return to. Terminate removes
// the rubber shapes and gives back the prompt.
constexpr std::int16_t kZoomCursor = 4;
constexpr std::int32_t kPickCentre = 1;
constexpr std::int32_t kPickWindow = 3;
constexpr std::int32_t kPickPan = 5;

vport_tbl* viewportZero() {
  return CurrentDrawing() ? DrawingViewport(CurrentDrawing(), 0) : nullptr;
}

// A box that any point widens: the model's empty box keeps (0, 0) as its maximum, which
// would pull the box of a sketch at negative coordinates out to the origin.
constexpr double kUnbounded = 2147483647.0;
constexpr Extents kNoExtents{kUnbounded, kUnbounded, 0, -kUnbounded, -kUnbounded, 0};

// The box of the current drawing's entities; kNoExtents when there are none.
Extents entityExtents() {
  Extents box = kNoExtents;
  GetEntityListExtents(box, EntitiesOf(CurrentDataArea()));
  return box;
}

// The engine shows a zoom window by its height; a window wider than the panel's shape
// grows up and down about its middle, so that all of it is shown.
rect_2d shownWhole(const rect_2d& window, const vport_tbl* viewport) {
  if (!viewport || viewport->device_width <= 0 || viewport->device_height <= 0) return window;
  const double height = window.y2 - window.y1;
  // A window 40 wide and 10 high on an 800 by 600 panel needs a height of 40 * 600 / 800 = 30, so
  // it grows by 10 at the top and 10 at the bottom. A window already high enough is kept.
  const double needed = (window.x2 - window.x1) * viewport->device_height / viewport->device_width;
  if (needed <= height) return window;
  const double grow = (needed - height) / 2;
  return {window.x1, window.y1 - grow, window.x2, window.y2 + grow};
}

pnt_2d middle(const rect_2d& window) {
  return {(window.x1 + window.x2) / 2, (window.y1 + window.y2) / 2};
}

// The prompt the status line shows, which a pick gives back when it ends.
std::string shownPrompt() { return win::utf8ToCp1252(Frame::Status().Prompt().toStdString()); }

}  // namespace

TZoomCommand::TZoomCommand(TCommandSet* owner)
    : TDCCommandProcessor(owner),
      PanLine(owner ? owner->Panel() : nullptr),
      ZoomBox(owner ? owner->Panel() : nullptr) {
  Cursor = kZoomCursor;
  // The copy is filled in without setting ViewSaved, so it does not yet count as a view to return
  // to.
  if (const vport_tbl* viewport = viewportZero()) SavedViewport = *viewport;
}

// Has to run before the view changes. It also sets CurrentViewport, which viewCentre and CenterAt
// read. Nested calls, as from PanBy into CenterAt, do no harm, because the view is still unchanged
// at the second one.
void TZoomCommand::saveView() {
  CurrentViewport = viewportZero();
  if (!CurrentViewport) return;
  ViewSaved = true;
  SavedViewport = *CurrentViewport;
}

// The common end of a zoom or pan: handles shown, repaint requested, command terminated. Callers
// that use it must not terminate again.
void TZoomCommand::finish() {
  if (CommandSet()) CommandSet()->Selection().ShowHandles();
  if (Instance && Instance->Block) Instance->Block->RepaintPending = 1;
  InvalidateOwner();
  Terminate();
}

// Runs the body and passes a failure on after ending the command. Calls can nest, as when
// ZoomExtents falls back to ZoomLimits; the test for the active command keeps the outer call from
// ending a command that the inner one has already ended.
template <typename Body>
void TZoomCommand::immediate(Body&& body) {
  try {
    body();
  } catch (...) {
    // A failure before the end still ends the command, once.
    if (CommandSet() && CommandSet()->ActiveCommand() == this) Terminate();
    throw;
  }
}

// A plan view is drawn from the panel's left edge, so the middle of the panel is not
// the middle of the view: zooms and pans go about the view's own centre.
pnt_2d TZoomCommand::viewCentre() const {
  return CurrentViewport ? ViewportCentre(*CurrentViewport) : pnt_2d{};
}

// Entities without extents (rays and construction lines, which run without end) leave
// the empty box: the drawing zooms as an empty one.
void TZoomCommand::ZoomExtents() {
  immediate([&] {
    const Extents box = entityExtents();
    // An exact comparison works because a list without extents leaves the starting box untouched.
    // ZoomLimits ends the command itself, hence the return.
    if (box == kNoExtents) {
      ZoomLimits();
      return;
    }
    saveView();
    // The margin of one unit on each side also gives a flat drawing a usable window: a single
    // point at (5, 5) is shown in a window from 4 to 6 both ways.
    const rect_2d window{box[0] - 1, box[1] - 1, box[3] + 1, box[4] + 1};
    kv_zoom_window(CurrentDrawing(), 0, shownWhole(window, CurrentViewport));
    finish();
  });
}

void TZoomCommand::ZoomLimits() {
  immediate([&] {
    saveView();
    kv_zoom_vport_limits(CurrentDrawing(), 0);
    finish();
  });
}

void TZoomCommand::ZoomPercent(double percent) {
  immediate([&] {
    saveView();
    if (CurrentViewport) {
      const pnt_2d centre = viewCentre();
      // The shown window is scaled about its centre by the inverse of the percentage: 200 gives
      // 0.5, so a view 40 wide becomes 20 wide and the drawing looks twice as large.
      const double factor = 100 / percent;
      const rect_2d shown = ViewportShownWindow(*CurrentViewport);
      const pnt_2d lower{shown.x1, shown.y1};
      const pnt_2d upper{shown.x2, shown.y2};
      pnt_2d p1{}, p2{};
      kv_scalepnt2d(factor, factor, &centre, &lower, &p1);
      kv_scalepnt2d(factor, factor, &centre, &upper, &p2);
      ZoomToWindow(p1, p2);
    }
    finish();
  });
}

void TZoomCommand::ZoomPrevious() {
  immediate([&] {
    if (!ViewSaved || !viewportZero()) {
      Terminate();
      // The message comes after Terminate, which can set the status line itself and would replace
      // it.
      SetStatusLine("No previous view to return to.");
      return;
    }
    CurrentViewport = viewportZero();
    const vport_tbl saved = SavedViewport;
    RestoreViewport(saved, *CurrentViewport);
    ViewSaved = false;
    // A zoomed view is centred on the window that was asked for, any other on what the restored
    // viewport shows.
    const pnt_2d centre = ViewportZoomed(saved) ? middle(ViewportRequestedWindow(saved))
                                                : middle(ViewportShownWindow(*CurrentViewport));
    CenterAt(centre);
    if (CommandSet()) CommandSet()->Selection().ShowHandles();
    if (Instance && Instance->Block) Instance->Block->RepaintPending = 1;
    InvalidateOwner();
    Terminate();
  });
}

// Moves the sketch and leaves the view where it is. The displacement is the middle of the
// entities' box less the centre of the view: (30, 20) against (10, 5) gives (20, 15). The caller's
// offset stays (0, 0) when centring is refused or there is nothing to measure.
void TZoomCommand::CenterSketch(bool repaint, pnt_2d& offset) {
  immediate([&] {
    offset = {0, 0};
    TCommandSet* set = CommandSet();
    TSketchPanel* panel = Panel();
    if (set && set->Holds(set->IteratorCommand.get())) {
      MessageBoxA(panel ? panel->hwnd() : nullptr, "Cannot center while in Edit mode.",
                  "Editing Error", MB_ICONINFORMATION);
      Terminate();
      return;
    }
    const Extents box = entityExtents();
    if (box == kNoExtents) {
      ZoomLimits();
      return;
    }
    CurrentViewport = viewportZero();
    const pnt_2d view = viewCentre();
    pnt_2d shift{(box[0] + box[3]) / 2 - view.x, (box[1] + box[4]) / 2 - view.y};
    // The caller receives the displacement as measured, before the panel's snap correction is
    // applied.
    offset = shift;
    if (panel) panel->CorrectWorldPointForSnap(shift);
    // Entities, texts and the commands' own points must all be given the same shift, or they would
    // come apart.
    OffsetEntityList(EntitiesOf(CurrentDataArea()), shift);
    if (CurrentTextList()) AlignTextList(*CurrentTextList(), shift);
    // A sketch that is already centred keeps its page history; a real displacement ends it.
    if (TSketchPage* page = CurrentPage(); page && (shift.x != 0 || shift.y != 0))
      EndPageHistory(*page);
    if (set) set->OffsetAll(shift);
    Terminate();
    if (set) set->Selection().RedrawHandles();
    // The command has ended by now either way; a caller that passes false has to see to the
    // repaint itself.
    if (!repaint) return;
    if (Instance && Instance->Block) Instance->Block->RepaintPending = 1;
    InvalidateOwner();
  });
}

void TZoomCommand::StartZoomWindow() {
  SubStep = 1;
  // The prompt must be read before the next line replaces it, as Terminate and Pick put this text
  // back.
  SavedPrompt = shownPrompt();
  SetStatusLine("Pick the first corner of the window:");
  Step = kPickWindow;
  GetSketchDC();
  CurrentViewport = viewportZero();
}

void TZoomCommand::StartZoomCenter() {
  SavedPrompt = shownPrompt();
  SetStatusLine("Pick the views new center point:");
  Step = kPickCentre;
  GetSketchDC();
  CurrentViewport = viewportZero();
}

void TZoomCommand::StartPan() {
  SubStep = 1;
  SavedPrompt = shownPrompt();
  SetStatusLine("Pick first displacement point:");
  Step = kPickPan;
  GetSketchDC();
}

// Expects p1 as the lower left corner and p2 as the upper right, since they go into the rectangle
// unsorted; Pick sorts its corners first. It does not end the command, not even after refusing a
// window, so the caller does that.
void TZoomCommand::ZoomToWindow(const pnt_2d& p1, const pnt_2d& p2) {
  saveView();
  if (SameWorldCoordinate(p1.x, p2.x, Tolerance{1e-5}) ||
      SameWorldCoordinate(p1.y, p2.y, Tolerance{1e-5})) {
    MessageBoxA(nullptr, "Zoom window too small to display.", "Zoom Error", MB_ICONINFORMATION);
    return;
  }
  const double width = std::fabs(p2.x - p1.x);
  const double height = std::fabs(p2.y - p1.y);
  // Both sides must measure at least one foot: a window of 0.5 by 20 is refused for its width
  // alone.
  if (width < 1 || height < 1) {
    MessageBoxA(nullptr, "Cannot zoom to less than one foot.", "Zoom Error", MB_OK);
    return;
  }
  const rect_2d window{p1.x, p1.y, p2.x, p2.y};
  // kv_zoom_window fits by height, which suits a window taller than it is wide. One 40 wide and 10
  // high, or a square one, goes through ZoomViewportToRect.
  if (width >= height)
    ZoomViewportToRect(CurrentDrawing(), 0, window);
  else
    kv_zoom_window(CurrentDrawing(), 0, window);
}

void TZoomCommand::CenterAt(const pnt_2d& centre) {
  saveView();
  if (!CurrentViewport) return;
  const rect_2d requested = ViewportRequestedWindow(*CurrentViewport);
  // Passing the present height back to the engine keeps the scale while the centre moves. A zoomed
  // viewport takes it from the window requested, any other from its view height.
  const double height = ViewportZoomed(*CurrentViewport) ? std::fabs(requested.y2 - requested.y1)
                                                         : ViewportViewHeight(*CurrentViewport);
  kv_zoom_vport_center(CurrentDrawing(), 0, centre, height);
}

void TZoomCommand::PanBy(const pnt_2d& a, const pnt_2d& b) {
  saveView();
  // The centre moves against the drag so that the drawing follows it: from (10, 10) to (15, 10)
  // the centre goes 5 to the left and the drawing appears 5 further right. saveView has to come
  // first, because viewCentre returns (0, 0) without a viewport.
  const pnt_2d centre = viewCentre();
  CenterAt({centre.x - (b.x - a.x), centre.y - (b.y - a.y)});
  finish();
}

void TZoomCommand::Pick(const SketchCursor& cursor) {
  TDCCommandProcessor::Pick(cursor);
  const pnt_2d& p = cursor.WorldRaw;
  if (Step == kPickCentre) {
    CenterAt(p);
    SetStatusLine(SavedPrompt);
    if (CommandSet()) CommandSet()->Selection().ShowHandles();
    Terminate();
  } else if (Step == kPickWindow && SubStep == 1) {
    ZoomBox.Activate();
    ZoomBox.SetOption(true);
    ZoomBox.SetAnchor(p);
    SetStatusLine("Pick the second corner of the window:");
    SubStep = 2;
  } else if (Step == kPickWindow) {
    SetStatusLine(SavedPrompt);
    const pnt_2d& a = ZoomBox.Anchor;
    // The corners may be picked in any order; taking the smaller and larger coordinates gives
    // ZoomToWindow the order it needs.
    const pnt_2d lower{std::min(a.x, p.x), std::min(a.y, p.y)};
    const pnt_2d upper{std::max(a.x, p.x), std::max(a.y, p.y)};
    ZoomBox.Deactivate();
    try {
      ZoomToWindow(lower, upper);
    } catch (const EZoomRange&) {
      throw;
    } catch (...) {
    }
    SubStep = 1;
    // The view changed under the whole panel: it is drawn again, as after any other zoom.
    finish();
  } else if (Step == kPickPan && SubStep == 1) {
    PanLine.Activate(SketchDC());
    PanLine.SetAnchor(p);
    SetStatusLine("Pick second displacement point:");
    SubStep = 2;
  } else if (Step == kPickPan) {
    // Both ends are copied before the line is deactivated, and the second is the line's current
    // end, not the point of this pick.
    const pnt_2d from = PanLine.Anchor;
    const pnt_2d to = PanLine.Current;
    PanLine.Deactivate();
    SubStep = 1;
    try {
      PanBy(from, to);
    } catch (...) {
      // The prompt is given back on failure too, before the error goes on.
      SetStatusLine(SavedPrompt);
      throw;
    }
    SetStatusLine(SavedPrompt);
  }
}

void TZoomCommand::MouseMove(const SketchCursor& cursor) {
  TRubberPrimative* rubber = Step == kPickWindow ? static_cast<TRubberPrimative*>(&ZoomBox)
                             : Step == kPickPan  ? static_cast<TRubberPrimative*>(&PanLine)
                                                 : nullptr;
  if (!rubber) return;
  // Until the first pick the shape is not active, so it is not sized, though its run and rise are
  // still shown.
  if (rubber->Active()) rubber->Size(cursor.WorldRaw);
  ShowRubberStatus(*rubber);
}

void TZoomCommand::ShowRubberStatus(const TRubberPrimative& rubber) {
  if (Step != kPickWindow && Step != kPickPan) return;
  const double angle = GetLineAngle(rubber.Anchor, rubber.Current);
  ShowRunRiseAngle(rubber.Current.x - rubber.Anchor.x, rubber.Current.y - rubber.Anchor.y, angle);
  ShowDirection(0, angle);
}

std::int16_t TZoomCommand::ProcessMessage(const SketchMessage& message,
                                          const SketchCursor& cursor) {
  const std::int16_t result = TDCCommandProcessor::ProcessMessage(message, cursor);
  if (result != 0 || message.message != WM_LBUTTONUP) return result;
  // With dragging switched on, releasing the left button counts as a pick, so a window or pan can
  // be finished by letting go. The release is answered with -1 whether or not it picked.
  if (State().VornwinRegistry && State().VornwinRegistry->Boolean(setting::cad::DragOn))
    Pick(cursor);
  return -1;
}

void TZoomCommand::Invalidate() {
  if (PanLine.Active()) PanLine.Repaint();
  if (ZoomBox.Active()) ZoomBox.Repaint();
}

bool TZoomCommand::Terminate() {
  if (ZoomBox.Active()) ZoomBox.Deactivate();
  if (PanLine.Active()) PanLine.Deactivate();
  // A pick ended early, by Esc or by another command, leaves the prompt it found.
  if (Step == kPickWindow || Step == kPickCentre || Step == kPickPan) SetStatusLine(SavedPrompt);
  return TDCCommandProcessor::Terminate();
}

}  // namespace vorn
