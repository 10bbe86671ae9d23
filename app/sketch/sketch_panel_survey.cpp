// Survey calls placed on the drawing: the end point of a line or curve call from the
// outline's last vertex, the cursor moved there, and the side drawn or the tract closed.

#include <cmath>

#include "app/model/advise.h"
#include "app/model/bulge_geometry.h"
#include "app/model/entity_records.h"
#include "app/model/environment.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_set.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "kernel/kvmath.h"

namespace vorn {
namespace {

// One tolerance serves bulges, angles in degrees and radii alike.
constexpr double kEps = 1e-5;

pnt_2d polar(const pnt_2d& from, double direction, double length) {
  pnt_2d to{};
  kv_pntangledist(0, &from, length, direction, &to);
  return to;
}

// Zero counts as positive, so a straight result still gets a turn of 1.
double signOf(double value) { return value < 0 ? -1 : 1; }

}  // namespace

// Null when there is no current area or its outline is not a polyline.
list_hdr* TSketchPanel::outlineVertices() const {
  const TDrawableArea* area = currentArea();
  return area && EntityType(area->Outline) == ENTITY_POLYLINE ? PolylineVertices(area->Outline)
                                                              : nullptr;
}

// Without a vertex this gives (0, 0), which looks like a real point. PlaceSurveyCall therefore
// checks the count for a line, and for a curve CurveStartDirection refuses an empty outline.
pnt_2d TSketchPanel::LastOutlineVertex() const {
  const list_item* last = LastItem(outlineVertices());
  return last && ItemEntity(last) ? VertexPoint(ItemEntity(last)) : pnt_2d{};
}

// Derives the direction a curve sets out from by looking at the side that ends at start. False
// means no such side exists, and the outputs are then not set.
bool TSketchPanel::CurveStartDirection(const pnt_2d& start, pnt_2d& reference, double& direction) {
  list_hdr* vertices = outlineVertices();
  if (ItemCount(vertices) == 0) {
    AdviseMessage("Pen must be down to draw curve.");
    return false;
  }
  // Mode 0 continues the outline's last side; the call editing leaves the list on the
  // vertex a re-placed call starts from.
  if (CurveTangentMode == 0) ll_set_list_currpntr(vertices, LL_TAIL);
  // The list's own position is shared with the call editing, so after the look at the previous
  // vertex it is moved forward again.
  ll_set_list_currpntr(vertices, LL_PREV);
  const entity* vertex = vertices->current ? ItemEntity(vertices->current) : nullptr;
  ll_set_list_currpntr(vertices, LL_NEXT);
  if (!vertex) return false;
  const pnt_2d point = VertexPoint(vertex);
  const double bulge = VertexBulge(vertex);
  if (kv_parmzero(bulge, kEps)) {
    reference = point;
    direction = GetLineAngle(point, start);
    return true;
  }
  // The bulge is the tangent of a quarter of the included angle: a bulge of 1 gives 4 times 45, or
  // 180 degrees. Its sign is dropped here and applied again through signOf.
  const double included = 4 * std::atan(std::fabs(bulge)) * 180 / kPi;
  const pnt_2d middle{(point.x + start.x) / 2, (point.y + start.y) / 2};
  // Half the chord times the cotangent of half the included angle is the distance from the chord's
  // middle to the arc's centre. A chord of 10 under 90 degrees gives 5, and a half circle gives 0.
  const double k =
      std::fabs(std::cos(included / 2 * kPi / 180) / std::sin(included / 2 * kPi / 180)) *
      PointDistance(point, start) / 2;
  const double chord = GetLineAngle(point, start);
  if (kv_parmle(included, 180, kEps)) {
    reference = polar(middle, chord - 90 * signOf(bulge), k);
    direction = GetLineAngle(reference, start);
  } else {
    reference = polar(middle, chord + 90 * signOf(bulge), k);
    direction = GetLineAngle(start, reference);
  }
  return true;
}

// Tangency chooses the method: 1 goes by way of the arc's centre, 2 ends on the outline's first
// vertex, and the rest lay off the chord from the call's bearing and distance.
pnt_2d TSketchPanel::CurveEndPoint(const SurveyCall& call, const pnt_2d& start, const pnt_2d&,
                                   double startDirection, double bulge, double centralAngle) {
  const double turn = signOf(bulge);
  switch (call.Tangency) {
    case 1: {
      const double toCentre = bulge != 0 ? startDirection - 90 * turn : startDirection;
      const pnt_2d centre = polar(start, toCentre, call.Radius);
      // Seen from the centre, start lies at toCentre plus 180, and the end is the central angle
      // further on for a left curve or back for a right one. With toCentre 90 and a central angle
      // of 90, left gives 0 and right gives 180.
      double end = call.CurveDir == kCurveLeft ? centralAngle - (180 - toCentre)
                                               : 180 - centralAngle + toCentre;
      if (kv_parmlt(end, 0, kEps)) end += 360;
      return polar(centre, end, call.Radius);
    }
    case 2: {
      // With no first vertex to close on, the curve ends where it starts.
      const list_item* first = FirstItem(outlineVertices());
      return first && ItemEntity(first) ? VertexPoint(ItemEntity(first)) : start;
    }
    default: {
      // A chord makes half the central angle with the tangent at its end and 90 less that half
      // with the radius. For bearing 90, turn 1 and central angle 60, kind 2 gives 150 and kind 4
      // gives 60. Kinds other than 2, 3 and 4 take the bearing as the chord's own.
      const double bearing = CallBearingAngle(call);
      double chord = bearing;
      if (call.BearingKind == 2) chord = bearing + turn * (90 - centralAngle / 2);
      if (call.BearingKind == 3) chord = bearing + centralAngle + turn * (90 - centralAngle / 2);
      if (call.BearingKind == 4) chord = bearing - turn * centralAngle / 2;
      return polar(start, chord, call.Distance);
    }
  }
}

// SolveArc gets the caller's call by a reference that is not const, so both callers hand in a copy
// of their record.
bool TSketchPanel::curveEnd(SurveyCall& call, const pnt_2d& start, pnt_2d& end, ArcSolution& arc) {
  arc = SolveArc(call);
  pnt_2d reference{};
  double direction = 0;
  if (!CurveStartDirection(start, reference, direction)) return false;
  end = CurveEndPoint(call, start, reference, direction, arc.Bulge, arc.CentralAngle);
  return true;
}

// Computes the end point and, when move is set, takes the cursor there. A curve that cannot be
// placed leaves end and the cursor as they were.
void TSketchPanel::PlaceCall(const pnt_2d& start, const SurveyCall& record, pnt_2d& end,
                             bool move) {
  SurveyCall call = record;
  ArcSolution arc;
  if (call.IsLine)
    end = polar(start, CallBearingAngle(call), call.Distance);
  else if (!curveEnd(call, start, end, arc))
    return;
  if (!move) return;
  Input.NoSnapOnce = true;
  MoveCursorEx(end);
}

void TSketchPanel::PlaceSurveyCall(const SurveyCall& record) {
  TPolylineCommand* polyline = commandSet_->PolylineCommand.get();
  const bool drawing = commandSet_->ActiveCommand() == polyline && polyline->Started;
  const bool hasVertices = ItemCount(outlineVertices()) > 0;
  if (record.IsLine) {
    // The first line of an outline has no vertex to start from and begins at the cursor.
    const pnt_2d start = hasVertices ? LastOutlineVertex() : Input.CurrentCursor.World;
    // Switched before the cursor moves, so the command receives the position from before the move.
    if (drawing) polyline->SetActionToLine(Input.CurrentCursor);
    pnt_2d end{};
    PlaceCall(start, record, end, true);
    return;
  }
  // Refused before SolveArc is called, so a radius of zero or less never reaches the arc
  // calculation.
  if (!kv_parmgtzero(record.Radius, kEps)) {
    AdviseMessage("Arc radius can not be equal to zero.");
    return;
  }
  SurveyCall call = record;
  ArcSolution arc;
  pnt_2d end{};
  if (!curveEnd(call, LastOutlineVertex(), end, arc)) return;
  // The angle and direction are stored before the command is switched to an arc. A zero bulge
  // leaves the command's action as it was.
  if (drawing && arc.Bulge != 0 && State().EnvironmentObject) {
    State().EnvironmentObject->ArcAngle = BulgeToIncludedAngle(arc.Bulge);
    State().EnvironmentObject->ArcDirection = arc.Bulge < 0;
    polyline->SetActionToArc(Input.CurrentCursor);
  }
  MoveCursorEx(end);
}

void TSketchPanel::ApplySurveyCall(const SurveyCall& record, bool closesTract) {
  PlaceSurveyCall(record);
  if (!Form) return;
  // The side is drawn or the tract closed by passing the form a key, as if it had been typed.
  // Enter is sent only while a polyline is started; the closing key goes out in either case.
  WORD key = closesTract ? 'A' : VK_RETURN;
  if (!closesTract && !commandSet_->PolylineCommand->Started) return;
  Form->FormKeyDown(key, Qt::NoModifier);
  if (!closesTract && !(State().VornwinRegistry &&
                        State().VornwinRegistry->Integer(setting::cad::DimensionPlacement) == 1))
    commandSet_->Invalidate();
}

}  // namespace vorn
