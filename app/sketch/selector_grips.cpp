// Grips as edit handles: a press on a grip of a selected item hands the item to the
// command that edits it.

#include <array>
#include <cmath>

#include "app/model/bulge_geometry.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/model/settings.h"
#include "app/sketch/circle_command.h"
#include "app/sketch/command_set.h"
#include "app/sketch/pick_points.h"
#include "app/sketch/selection.h"
#include "app/sketch/selector_command.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "platform/ui/window_api.h"

namespace vorn {
namespace {

// Turns a press on a grip of a selected item into the start of the command that edits it.
// PickHandle goes through the selection in order, and a method for the item's kind compares the
// press with that kind's grips. On the first match takeGrip ends the selector and raises the
// grip-edit flag, and only then is the editing command fetched and started. Distances are compared
// in world units, except for texts, which are compared in pixels. A distance equal to the
// tolerance still counts.
bool near(const pnt_2d& point, const pnt_2d& grip, double tolerance) {
  return PointDistance(point, grip) <= tolerance;
}

// Half the world length of "POB Tolerance" pixels; 0 below one pixel.
double gripTolerance(const TVornwinRegistry& settings) {
  // If 8 pixels measure 4 world units, the tolerance is 2. At 0 the press has to fall exactly on
  // the grip.
  const std::int32_t pixels = settings.Integer(setting::cad::POBTolerance);
  return pixels < 1 ? 0 : PixelSizeInWorld(CurrentDrawing(), pixels) / 2;
}

}  // namespace

void TSelectorCommand::takeGrip() {
  // The selector's pop clears the flag, so it goes up once the selector has ended.
  Terminate();
  Selection->GripEdit = true;
}

// An end grip restarts the line from the opposite end: on a line from (0,0) to (10,0), a press at
// (10,0) starts from (0,0). The tests run start, middle, end, so on a line short enough for the
// grips to overlap the start wins. The press counts as taken even when no command is returned.
bool TSelectorCommand::PickdHandleOnLine(entity* record, const pnt_2d& point, double tolerance) {
  const auto* line = GeometryOf<line_ent>(record);
  const pnt_2d start = Flat(line->start);
  const pnt_2d end = Flat(line->end);
  TCommandSet* set = CommandSet();
  if (near(point, start, tolerance)) {
    takeGrip();
    if (TLineCommand* command = set->GetLine()) command->StartLineFromPoint(end);
  } else if (near(point, Midpoint(start, end), tolerance)) {
    takeGrip();
    if (TLineCommand* command = set->GetLine()) command->StartLinePlacement(start, end);
  } else if (near(point, end, tolerance)) {
    takeGrip();
    if (TLineCommand* command = set->GetLine()) command->StartLineFromPoint(start);
  } else {
    return false;
  }
  return true;
}

bool TSelectorCommand::PickHandleOnCircle(entity* record, const pnt_2d& point, double tolerance) {
  const auto* circle = GeometryOf<circle_ent>(record);
  const pnt_2d c = Flat(circle->centre);
  const double r = circle->radius;
  TCommandSet* set = CommandSet();
  // The centre is tested before the quadrants, so a circle with a radius within the tolerance is
  // moved when pressed at its centre, not resized.
  if (near(point, c, tolerance)) {
    takeGrip();
    if (TCircleCommand* command = set->GetCircle()) command->MoveCircle(c, record, r);
    return true;
  }
  // For centre (5,5) and radius 2 these are (7,5), (5,7), (3,5) and (5,3).
  const pnt_2d quadrants[] = {{c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y}, {c.x, c.y - r}};
  for (const pnt_2d& quadrant : quadrants) {
    if (!near(point, quadrant, tolerance)) continue;
    takeGrip();
    if (TCircleCommand* command = set->GetCircle()) command->CircleRadius(c, record);
    return true;
  }
  return false;
}

bool TSelectorCommand::PickHandleOnArc(entity* record, const pnt_2d& point, double tolerance) {
  pnt_2d start{}, end{};
  double sweep = 0;
  ArcSweep(*GeometryOf<arc_ent>(record), start, end, sweep);
  TCommandSet* set = CommandSet();
  if (near(point, start, tolerance)) {
    takeGrip();
    // The point handed over is the end that was not pressed; the number is 1 for a press on the
    // start and 0 for one on the end.
    if (TCircleCommand* command = set->GetCircle()) command->EditArc(end, 1, record);
  } else if (near(point, Midpoint(start, end), tolerance)) {
    takeGrip();
    if (TCircleCommand* command = set->GetCircle()) command->MoveArc(start, end, record);
  } else if (near(point, end, tolerance)) {
    takeGrip();
    if (TCircleCommand* command = set->GetCircle()) command->EditArc(start, 0, record);
  } else {
    return false;
  }
  return true;
}

bool TSelectorCommand::PickHandleOnPLine(const TSelectionNode& side, const pnt_2d& point,
                                         double tolerance) {
  // Where both vertices are within the tolerance the side's first one is moved. An item without
  // vertices has no grip here.
  for (entity* vertex : {side.FirstVertex, side.SecondVertex}) {
    if (!vertex || !near(point, VertexPoint(vertex), tolerance)) continue;
    entity* polyline = side.Entity;
    TCommandSet* set = CommandSet();
    takeGrip();
    if (TPolylineCommand* command = set->GetPolyline()) command->MoveVertex(vertex, polyline);
    return true;
  }
  return false;
}

bool TSelectorCommand::PickHandleOnInsert(entity* record, const pnt_2d& point, double tolerance) {
  TCommandSet* set = CommandSet();
  if (near(point, Flat(GeometryOf<insert_ent>(record)->insertpnt), tolerance)) {
    takeGrip();
    if (TSymbolCommand* command = set->GetSymbol()) command->MoveSymbol(record);
    return true;
  }
  // Entries 0 and 1 are one corner of the stored box, 3 and 4 the opposite one. The box is read as
  // the last hit test left it in the record, not computed anew.
  const double* b = record->bdry;
  for (const pnt_2d& corner :
       {pnt_2d{b[0], b[1]}, pnt_2d{b[0], b[4]}, pnt_2d{b[3], b[4]}, pnt_2d{b[3], b[1]}}) {
    if (!near(point, corner, tolerance)) continue;
    takeGrip();
    if (TSymbolCommand* command = set->GetSymbol()) command->RotateSymbol(record, point);
    return true;
  }
  return false;
}

bool TSelectorCommand::PickHandleOnText(TStListNode* node, const pnt_2d& point, double tolerance) {
  std::array<POINT, 4> corners{};
  POINT anchor{}, at{};
  if (!textOnScreen(node, point, corners, anchor, at)) return false;
  // The text's corners and anchor are known in pixels, so the world tolerance is converted to
  // match them.
  const double pixels = ConvertDistanceToScreen(CurrentDrawing(), tolerance);
  const auto close = [&](const POINT& grip) {
    return std::hypot(double(grip.x - at.x), double(grip.y - at.y)) <= pixels;
  };
  TCommandSet* set = CommandSet();
  // The anchor goes first: where it coincides with a corner, the press moves the text instead of
  // rotating it.
  if (close(anchor)) {
    takeGrip();
    if (TTextCommand* command = set->GetText()) command->MoveText(node);
    return true;
  }
  for (const POINT& corner : corners) {
    if (!close(corner)) continue;
    takeGrip();
    if (TTextCommand* command = set->GetText()) command->RotateText(node);
    return true;
  }
  return false;
}

bool TSelectorCommand::PickHandleOnEntity(const TSelectionNode& item, const pnt_2d& point,
                                          double tolerance) {
  if (!HasTypeRecord(item.Entity)) return false;
  switch (EntityType(item.Entity)) {
    case ENTITY_LINE: return PickdHandleOnLine(item.Entity, point, tolerance);
    case ENTITY_CIRCLE: return PickHandleOnCircle(item.Entity, point, tolerance);
    case ENTITY_ARC: return PickHandleOnArc(item.Entity, point, tolerance);
    case ENTITY_POLYLINE: return PickHandleOnPLine(item, point, tolerance);
    case ENTITY_INSERT: return PickHandleOnInsert(item.Entity, point, tolerance);
    default: return false;
  }
}

bool TSelectorCommand::PickHandle(const pnt_2d& point) {
  return Traced("CmdSeltr.TSelectorCommand.PickHandle", [&] {
    const double tolerance = gripTolerance(*State().VornwinRegistry);
    for (int index = 0; index < Selection->Count(); ++index) {
      // A copy, because ending the selector and starting a command may change the selection while
      // the item is still in use.
      const TSelectionNode item = *Selection->Item(index);
      const bool taken = item.Kind == TSelectionNode::kText
                             ? PickHandleOnText(item.TextNode, point, tolerance)
                             : PickHandleOnEntity(item, point, tolerance);
      if (taken) return true;
    }
    // A taken grip has already ended the selector through takeGrip; a press that met none ends it
    // here.
    Terminate();
    return false;
  });
}

}  // namespace vorn
