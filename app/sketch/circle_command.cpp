// Circles by centre and radius, arcs by their ends, and the grip edits of circles and arcs.

#include "app/sketch/circle_command.h"

#include <cmath>

#include "app/model/bulge_geometry.h"
#include "app/model/entity_records.h"
#include "app/model/environment.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/sketch/alignment.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/geo_snap.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "database/kventtypes.h"
#include "kernel/kvanalytic.h"
#include "platform/win/input_state.h"

namespace vorn {
namespace {

constexpr std::int16_t kCircleCursor = 8;
constexpr std::int16_t kDrawCursor = 6;
constexpr std::int32_t kCircleStep = 2;
constexpr std::int32_t kArcStep = 3;
constexpr std::int32_t kMoveArcStep = 4;
constexpr std::int32_t kMoveCircleStep = 5;

// The cast is made only when the record's type matches, so callers test the result for null
// instead of checking the type. EditArc handed a circle gets null and returns before it has
// started anything.
template <typename Geometry>
Geometry* geometryOf(entity* record, std::int32_t type) {
  return EntityType(record) == type ? static_cast<Geometry*>(record->geometry) : nullptr;
}

// The included angle of an ARC, within (0, 360].
double sweepOf(const arc_ent& arc) {
  pnt_2d start{};
  pnt_2d end{};
  double sweep = 0;
  ArcSweep(arc, start, end, sweep);
  // A sweep of zero or less gains a full turn: -90 becomes 270, and 0 becomes 360, so that an arc
  // whose ends meet counts as a whole circle and not as nothing.
  return sweep > 0 ? sweep : sweep + 360;
}

// Checked by reshapeArc on its working copy, so that a NaN or an infinity from the arc calculation
// cannot reach the drawing's record.
bool finite(const arc_ent& arc) {
  return std::isfinite(arc.centre.x) && std::isfinite(arc.centre.y) && std::isfinite(arc.radius) &&
         std::isfinite(arc.start_angle) && std::isfinite(arc.end_angle);
}

// The high bit of the key state means the key is down, which makes the signed result negative.
bool shiftHeld() { return GetKeyState(VK_SHIFT) < 0; }

}  // namespace

TCircleCommand::TCircleCommand(TCommandSet* owner)
    : TEffectDCCommandProcessor(owner),
      RubberCircle(owner ? owner->Panel() : nullptr),
      RubberLine(owner ? owner->Panel() : nullptr) {
  Cursor = kCircleCursor;
}

// The common opening of every entry method. It has to run before the entry sets its own prompt,
// since the prompt saved here is the one put back at the end, and before RubberLine is activated
// with the sketch DC obtained here.
void TCircleCommand::start(std::int32_t step, std::int32_t subStep) {
  GetSketchDC();
  Step = step;
  SubStep = subStep;
  SavedPrompt = StatusText;
  ArmAlignment(*this);
}

void TCircleCommand::Circle() {
  Traced("CmdCirc.TCircleCommand.Circle", [&] {
    start(kCircleStep, 1);
    SetStatusLine("Pick center point for circle:");
  });
}

// Starts at the second substep, as if the centre had been picked already, so the next pick gives
// the radius.
void TCircleCommand::CircleRadius(const pnt_2d& centre, entity* circle) {
  Traced("CmdCirc.TCircleCommand.CircleRadius", [&] {
    start(kCircleStep, 2);
    RubberCircle.Activate();
    RubberCircle.ByRadius = true;
    RubberCircle.Anchor = RubberCircle.Current = centre;
    SetStatusLine("Pick a point on radius of circle:");
    // A set entity is what makes pickCircle resize this circle instead of adding a new one.
    EditedEntity = circle;
  });
}

void TCircleCommand::MoveCircle(const pnt_2d& centre, entity* circle, double radius) {
  Traced("CmdCirc.TCircleCommand.MoveCircle", [&] {
    start(kMoveCircleStep, 2);
    // The circle is off the screen for the whole move; placeMovedCircle draws it again at the new
    // centre.
    EraseEntity(circle);
    RubberCircle.Activate();
    RubberCircle.ByRadius = true;
    RubberCircle.Anchor = RubberCircle.Current = centre;
    // The radius is held only as the distance from Anchor to Current. A centre of (10, 20) and a
    // radius of 5 put Current at (15, 20), and MouseMove measures the 5 back from there.
    RubberCircle.Size({centre.x + radius, centre.y});
    EditedEntity = circle;
    SetStatusLine("Pick the placement point:");
  });
}

void TCircleCommand::Arc() {
  Traced("CmdCirc.TCircleCommand.Arc", [&] {
    start(kArcStep, 1);
    SetStatusLine("Pick the start point for the arc:");
    // The default cursor stays until the first end is picked, when pickArc changes to the drawing
    // cursor. Cursor is only a field, so the command set is told to apply it.
    Cursor = crDefault;
    if (CommandSet()) CommandSet()->UpdateCursor();
  });
}

// The rubber line bends counter-clockwise from its anchor with Direction on. The kept
// end is the anchor; the arc keeps its own sense whichever end is dragged.
void TCircleCommand::EditArc(const pnt_2d& kept, std::uint8_t startMoves, entity* arc) {
  Traced("CmdCirc.TCircleCommand.EditArc", [&] {
    const arc_ent* record = geometryOf<arc_ent>(arc, ENTITY_ARC);
    if (!record) return;
    start(kArcStep, 2);
    RubberLine.Activate(SketchDC());
    RubberLine.SetBulge(sweepOf(*record));
    // When the end point is dragged, the kept anchor is the arc's start and the bend is
    // counter-clockwise from it. When the start is dragged, the anchor is the arc's end, so the
    // same bend is clockwise seen from there and Direction is off.
    RubberLine.Direction = startMoves == 0;
    RubberLine.Anchor = RubberLine.Current = kept;
    SetStatusLine("Pick the second point on arc:");
    EditedEntity = arc;
  });
}

// The rubber line is laid over the whole chord from start to end, with Direction on because the
// anchor is the start. MouseMove then carries both ends along, and the pick writes the result
// through reshapeArc.
void TCircleCommand::MoveArc(const pnt_2d& startPoint, const pnt_2d& end, entity* arc) {
  Traced("CmdCirc.TCircleCommand.MoveArc", [&] {
    const arc_ent* record = geometryOf<arc_ent>(arc, ENTITY_ARC);
    if (!record) return;
    start(kMoveArcStep, 1);
    RubberLine.Activate(SketchDC());
    RubberLine.Direction = true;
    RubberLine.SetBulge(sweepOf(*record));
    RubberLine.Anchor = RubberLine.Current = startPoint;
    RubberLine.Size(end);
    SetStatusLine("Pick the placement point:");
    EditedEntity = arc;
  });
}

// Steps for circles and new or edited arcs may need two picks and keep count in SubStep; the two
// move steps finish with one.
void TCircleCommand::Pick(const SketchCursor& cursor) {
  Traced("CmdCirc.TCircleCommand.Pick", [&] {
    TEffectDCCommandProcessor::Pick(cursor);
    try {
      switch (Step) {
        case kCircleStep: pickCircle(cursor); break;
        case kArcStep: pickArc(cursor); break;
        case kMoveArcStep:
          reshapeArc();
          ending();
          break;
        case kMoveCircleStep:
          placeMovedCircle();
          ending();
          break;
        default: break;
      }
    } catch (...) {
      // After a failure the command ends only if it is still the active one and no rubber figure
      // is left to go on with. With a rubber still up, the user can pick again. The exception is
      // passed on in both cases.
      if (CommandSet() && CommandSet()->ActiveCommand() == this && !RubberCircle.Active() &&
          !RubberLine.Active())
        Terminate();
      throw;
    }
  });
}

// The first pick fixes the centre and the second the radius. CircleRadius enters at the second.
void TCircleCommand::pickCircle(const SketchCursor& cursor) {
  if (SubStep == 1) {
    RubberCircle.Activate();
    RubberCircle.ByRadius = true;
    RubberCircle.Anchor = RubberCircle.Current = cursor.World;
    SubStep = 2;
    SetStatusLine("Pick a point on radius of circle:");
    return;
  }
  SubStep = 1;
  RubberCircle.Deactivate();
  const pnt_2d centre = RubberCircle.Anchor;
  // Measured to the rubber's Current and not to the cursor of this pick, so the circle gets the
  // size last shown, including what SnapSize did to it. Anchor and Current are still readable
  // after Deactivate.
  const double radius = PointDistance(centre, RubberCircle.Current);
  RubberCircle.SetRadius(radius);
  if (auto* circle = geometryOf<circle_ent>(EditedEntity, ENTITY_CIRCLE)) {
    // Erased while the record still holds the old radius, so that the old outline is the one
    // removed.
    EraseEntity(EditedEntity);
    circle->radius = radius;
    DrawEntity(EditedEntity);
  } else {
    AddFreeFormCircle(centre, radius);
  }
  DrawLastEntity();
  RubberCircle.Anchor = RubberCircle.Current = {0, 0};
  SetStatusLine(SavedPrompt);
  EndAlignment(*this);
  FinishAreaIfNeeded();
  // Circle does not clear this itself; an entity left here would be resized by the next circle
  // drawn.
  EditedEntity = nullptr;
  Terminate();
}

// The first pick anchors a new arc. EditArc enters at the second pick with an entity set, which is
// then reshaped in place; without one, a new polyline is made from the rubber's two ends.
void TCircleCommand::pickArc(const SketchCursor& cursor) {
  if (SubStep == 1) {
    RubberLine.Activate(SketchDC());
    RubberLine.Anchor = RubberLine.Current = cursor.World;
    SubStep = 2;
    Cursor = kDrawCursor;
    if (CommandSet()) CommandSet()->UpdateCursor();
    return;
  }
  if (EditedEntity) {
    reshapeArc();
  } else {
    RubberLine.Deactivate();
    BeginPolyline();
    AppendVertex(RubberLine.Anchor);
    // The bulge goes to the last vertex appended so far, so this has to stand between the two
    // appends to land on the first vertex.
    SetLastVertexBulge(State().EnvironmentObject->ArcDirection != 0,
                       State().EnvironmentObject->ArcAngle);
    AppendVertex(RubberLine.Current);
    DrawLastEntity();
  }
  ending();
}

// The chord is ordered so that the arc runs counter-clockwise from its first end, as the
// rubber line draws it.
void TCircleCommand::reshapeArc() {
  // The angle is read before the rubber is taken down. With Direction off, an anchor A and a
  // current point B give the chord from B to A.
  const double angle = RubberLine.Angle;
  const pnt_2d& from = RubberLine.Direction ? RubberLine.Anchor : RubberLine.Current;
  const pnt_2d& to = RubberLine.Direction ? RubberLine.Current : RubberLine.Anchor;
  RubberLine.Deactivate();
  auto* record = geometryOf<arc_ent>(EditedEntity, ENTITY_ARC);
  if (!record || angle == 0) return;
  // Worked out on a copy: an angle of zero, a wrong entity type or a result that is not finite
  // leaves the record and its picture untouched. Only a good result gets as far as the erase, the
  // overwrite and the redraw, in that order.
  arc_ent reshaped = *record;
  ArcFromChord(from, to, angle, reshaped);
  if (!finite(reshaped)) return;
  EraseEntity(EditedEntity);
  *record = reshaped;
  DrawEntity(EditedEntity);
}

void TCircleCommand::placeMovedCircle() {
  RubberCircle.Deactivate();
  RubberCircle.SetRadius(PointDistance(RubberCircle.Anchor, RubberCircle.Current));
  if (auto* circle = geometryOf<circle_ent>(EditedEntity, ENTITY_CIRCLE)) {
    // Only the centre is written; the radius of the entity is not touched by a move.
    circle->centre.x = RubberCircle.Anchor.x;
    circle->centre.y = RubberCircle.Anchor.y;
  }
  // Puts back the circle that MoveCircle erased, so it is drawn even when its geometry was not
  // changed here.
  if (EditedEntity) DrawEntity(EditedEntity);
  if (CommandSet()) CommandSet()->Selection().RedrawHandles();
}

// The shared end of arc picks and of both moves. EditedEntity is dropped so that the next new arc
// is not taken for an edit.
void TCircleCommand::ending() {
  SetStatusLine(SavedPrompt);
  EndAlignment(*this);
  EditedEntity = nullptr;
  Terminate();
}

void TCircleCommand::MouseMove(const SketchCursor& cursor) {
  Traced("CmdCirc.TCircleCommand.MouseMove", [&] {
    if (Step == kMoveArcStep) {
      if (!RubberLine.Active()) return;
      // The new ends are worked out on copies and handed over in one Move, so the rubber is never
      // left with one end shifted and the other not.
      pnt_2d anchor = RubberLine.Anchor;
      pnt_2d current = RubberLine.Current;
      MoveSegmentToMidpoint(anchor, current, cursor.World);
      RubberLine.Move(anchor, current);
      return;
    }
    if (Step == kMoveCircleStep) {
      if (!RubberCircle.Active()) return;
      // The radius has to be measured before the anchor changes, because it is stored nowhere else
      // in the command. The circle is then taken down, anchored at the cursor and sized to a point
      // at that same radius.
      const double radius = PointDistance(RubberCircle.Anchor, RubberCircle.Current);
      pnt_2d onRadius{};
      kv_pntangledist(0, &cursor.World, radius, 0, &onRadius);
      RubberCircle.Deactivate();
      RubberCircle.Activate();
      RubberCircle.ByRadius = true;
      RubberCircle.Anchor = RubberCircle.Current = cursor.World;
      RubberCircle.Size(onRadius);
      return;
    }
    const bool raw = shiftHeld();
    TRubberPrimative* rubber = nullptr;
    if (RubberCircle.Active()) {
      rubber = &RubberCircle;
    } else if (RubberLine.Active()) {
      // Read on every move, so a change of the arc angle shows at the next one. The side is left
      // alone in a grip edit, where EditArc chose it from the end being dragged.
      RubberLine.SetBulge(State().EnvironmentObject->ArcAngle);
      if (!CommandSet() || !CommandSet()->Selection().GripEdit)
        RubberLine.Direction = State().EnvironmentObject->ArcDirection != 0;
      rubber = &RubberLine;
    }
    if (!rubber) {
      // Nothing is being stretched before the first pick, so the cursor is only followed for
      // snapping.
      if (TSketchPanel* panel = Panel()) panel->GeoSnap().TrackPoint(cursor.World);
      return;
    }
    // Shift passes by the snapping and stretches to the raw cursor position.
    if (raw)
      rubber->Size(cursor.WorldRaw);
    else
      rubber->SnapSize(cursor.World, cursor.WorldRaw);
    ShowRubberStatus(*rubber);
  });
}

// A command that is resumed ends instead of going on with a half-drawn figure.
void TCircleCommand::Resume() { Terminate(); }

// The edited entity is one of the drawing's and moves with them; moving it here too
// would move it twice.
void TCircleCommand::Offset(const pnt_2d& vector) {
  TEffectDCCommandProcessor::Offset(vector);
  if (RubberCircle.Active()) RubberCircle.Offset(vector);
  if (RubberLine.Active()) RubberLine.Offset(vector);
}

bool TCircleCommand::Terminate() {
  return Traced("CmdCirc.TCircleCommand.Terminate", [&] {
    // The tests for an active rubber let this follow a pick that has already taken it down.
    if (RubberCircle.Active()) RubberCircle.Deactivate();
    if (RubberLine.Active()) RubberLine.Deactivate();
    const bool ended = TEffectDCCommandProcessor::Terminate();
    // Arc and pickArc change the cursor, so it is set back for the next use of the same object.
    Cursor = kCircleCursor;
    return ended;
  });
}

void TCircleCommand::Invalidate() {
  if (RubberCircle.Active()) RubberCircle.Repaint();
  if (RubberLine.Active()) RubberLine.Repaint();
}

void TCircleCommand::showCurveProperties() {
  double rise = 0;
  double run = 0;
  // Cancelling leaves the rubber as it is. Otherwise the new angle and side are read from the
  // environment, not from rise and run. The line is cleared with its old shape before they change
  // and drawn again after.
  if (!Frame::Dialogs().ShowCurvePropertyDialog(
          rise, run, PointDistance(RubberLine.Anchor, RubberLine.Current)))
    return;
  RubberLine.Clear();
  RubberLine.SetBulge(State().EnvironmentObject->ArcAngle);
  RubberLine.Direction = State().EnvironmentObject->ArcDirection != 0;
  RubberLine.Draw();
}

std::int16_t TCircleCommand::ProcessMessage(const SketchMessage& message,
                                            const SketchCursor& cursor) {
  return Traced("CmdCirc.TCircleCommand.ProcessMessage", [&]() -> std::int16_t {
    // A result other than zero means the message is dealt with, so what the base class takes never
    // reaches the cases below.
    if (const std::int16_t result = TEffectDCCommandProcessor::ProcessMessage(message, cursor))
      return result;
    switch (message.message) {
      case WM_KEYDOWN:
        if (message.wParam == VK_F7 && Step == kArcStep && RubberLine.Active())
          showCurveProperties();
        return -1;
      case WM_LBUTTONUP:
        // A release where the centre was pressed is the end of a click, not a radius: the
        // next click gives the radius.
        if (Step == kCircleStep && RubberCircle.Active() &&
            cursor.World.x == RubberCircle.Anchor.x && cursor.World.y == RubberCircle.Anchor.y)
          return -1;
        // With dragging on, letting go of the button counts as the pick. The arc step is not in
        // the list, so a release does not set an arc's end.
        if (State().VornwinRegistry->Boolean(setting::cad::DragOn) &&
            (Step == kCircleStep || Step == kMoveArcStep || Step == kMoveCircleStep))
          Pick(cursor);
        return -1;
      default: return 0;
    }
  });
}

}  // namespace vorn
