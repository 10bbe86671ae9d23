// Taking back the points of an outline while it is drawn, putting them back, clearing
// it to its first point, and reopening a finished area to draw on from its last vertex.

#include "app/model/bulge_geometry.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "app/model/environment.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/sketch/area_pen.h"
#include "app/sketch/command_set.h"
#include "app/sketch/geo_snap.h"
#include "app/sketch/polyline_command.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "database/kventtypes.h"
#include "kernel/kvlist.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// The link of either of an area's own labels.
template <typename Link>
void dropAreaLabel(Link& label) {
  // The link is taken by reference, so the area's own pointer is cleared along with the label it
  // led to. An empty link is left alone.
  if (!label) return;
  FreeLabelNode(label);
  label = nullptr;
}

// The last vertex goes for good, with its label; the list keeps its link from the
// first vertex back to the last.
void purgeLastVertex(list_hdr* vertices) {
  // The entity is fetched before its list node is deleted and purged only after, while nothing in
  // the list refers to it any more.
  entity* vertex = ItemEntity(LastItem(vertices));
  DropVertexLabel(vertex);
  // The head's back link points at the tail, the very node about to go. It is cut for the delete
  // and then set to the new tail; a list left empty has no head to set it on.
  if (vertices->head) vertices->head->prev = nullptr;
  ll_delete_list_item(vertices, LL_TAIL, LL_TAIL);
  if (vertices->head) vertices->head->prev = vertices->tail;
  kv_purge_entity(vertex);
}

}  // namespace

void TPolylineCommand::repaintAfterEdit() {
  if (Instance && Instance->Block) Instance->Block->RepaintPending = 1;
  InvalidateOwner();
}

void TPolylineCommand::moveCursorWithoutSnap(const pnt_2d& point) {
  // NoSnapOnce has to be set before the move, as it applies to that move. Without a command set or
  // a panel nothing happens.
  if (!CommandSet()) return;
  if (TSketchPanel* panel = Panel()) {
    panel->Input.NoSnapOnce = true;
    panel->MoveCursorEx(point);
  }
}

// Back to the state with one point down: SubStep 2 waits for the second point. RestoreLastLine
// looks for this same value to know that it must bring the outline back to SubStep 3.
void TPolylineCommand::restartAtFirstPoint(const pnt_2d& first) {
  TRubberLine& line = RubberPolyline.DrawingLine;
  if (RubberPolyline.PolyLineMode) RubberPolyline.SetPolyLineMode(false);
  line.SetAnchor(first);
  line.Current = first;
  SubStep = 2;
  SetStatusLine(kNextPointPrompt);
}

// Sets the pen's next action, line or arc, to match the side last touched. With putBack the bulge
// is read from the last vertex, otherwise from the one before it. A lone vertex has none before
// it, so after a removal it gives angle 0 and a straight line.
void TPolylineCommand::continueFromLastVertex(list_hdr* vertices, bool putBack) {
  TSketchPanel* panel = Panel();
  if (!panel) return;
  const SketchCursor& cursor = panel->Input.CurrentCursor;
  entity* last = ItemEntity(LastItem(vertices));
  entity* before =
      ItemCount(vertices) >= 2 ? ItemEntity(ItemBefore(vertices, LastItem(vertices))) : nullptr;
  const double bulge = putBack ? VertexBulge(last) : before ? VertexBulge(before) : 0;
  panel->Input.LastLineAngle = before ? GetLineAngle(VertexPoint(before), VertexPoint(last)) : 0;
  if (bulge != 0) {
    State().EnvironmentObject->ArcAngle = BulgeToIncludedAngle(bulge);
    // The sign of the bulge carries the arc's direction and its size the included angle, so the
    // two settings are taken from it separately.
    State().EnvironmentObject->ArcDirection = bulge > 0;
    SetActionToArc(cursor);
  } else {
    SetActionToLine(cursor);
  }
}

// Works in two stages. While the rubber line has a length, the cursor only goes back to the
// anchor; once it has none, the last vertex itself is removed. With no area being drawn, the
// second stage ends the command instead.
void TPolylineCommand::UndoLastPoint() {
  Traced("CmdLines.TPolylineCommand.UndoLastPoint", [&] {
    TRubberLine& line = RubberPolyline.DrawingLine;
    if (!line.HasExtent()) {
      if (!DrawingArea) {
        RubberPolyline.Deactivate();
        if (TSketchPanel* panel = Panel()) panel->GeoSnap().Deactivate();
        Terminate();
        return;
      }
      DeleteLastLine();
      // DeleteLastLine may have given up the whole area, so Started is tested before the cursor is
      // touched. Otherwise the anchor, held by reference, is already the new last vertex.
      if (!Started) return;
      if (TSketchPanel* panel = Panel()) panel->Input.PressCursor.World = line.Anchor;
    }
    moveCursorWithoutSnap(line.Anchor);
  });
}

// With an area the vertex goes through RemoveLastVertex, which RestoreLastLine can take back; a
// free-form outline loses it for good through purgeLastVertex. An outline with fewer than two
// vertices has no side to delete and is abandoned.
void TPolylineCommand::DeleteLastLine() {
  Traced("CmdLines.TPolylineCommand.DeleteLastLine", [&] {
    TDrawableArea* area = CurrentArea();
    entity* outline = area ? area->Outline : LastEntity(CurrentDataArea());
    const std::int32_t type = EntityType(outline);
    if (type != ENTITY_POLYLINE && type != 0) {
      dropCurrentArea();
      return;
    }
    list_hdr* vertices = PolylineVertices(outline);
    if (ItemCount(vertices) < 2) {
      abandonArea();
      return;
    }
    RubberPolyline.Clear();
    if (area) {
      area->RemoveLastVertex();
      repaintAfterEdit();
      continueFromLastVertex(vertices, false);
    } else {
      purgeLastVertex(vertices);
      repaintAfterEdit();
    }
    DrawEntity(outline);
    const pnt_2d last = VertexPoint(ItemEntity(LastItem(vertices)));
    if (ItemCount(vertices) == 1) {
      restartAtFirstPoint(last);
    } else {
      // Anchor and current point are made equal, so the rubber line has no extent and the next
      // UndoLastPoint removes another vertex at once.
      RubberPolyline.DrawingLine.Anchor = last;
      RubberPolyline.DrawingLine.Current = last;
    }
  });
}

// Ends with exactly the first vertex. If five were drawn and two taken back, three are in the
// list: two are purged, then each of the two taken back is restored and purged in turn.
void TPolylineCommand::DeleteAllLines() {
  Traced("CmdLines.TPolylineCommand.DeleteAllLines", [&] {
    TDrawableArea* area = CurrentArea();
    list_hdr* vertices = area ? PolylineVertices(area->Outline) : nullptr;
    if (!vertices || !vertices->head) return;
    TSketchPanel* panel = Panel();
    if (MessageBoxA(panel ? panel->hwnd() : nullptr, "Delete all lines?", "Delete Area",
                    MB_YESNO) != IDYES)
      return;
    RubberPolyline.Clear();
    EraseEntity(area->Outline);
    // The first point is copied before the vertices are purged; the pen and the cursor restart
    // from it below.
    const pnt_2d first = VertexPoint(ItemEntity(FirstItem(vertices)));
    while (ItemCount(vertices) > 1) purgeLastVertex(vertices);
    // What was cleared cannot be put back.
    while (area->RestoreLastVertex()) purgeLastVertex(vertices);
    DrawEntity(area->Outline);
    repaintAfterEdit();
    if (panel) panel->Input.LastLineAngle = 0;
    SetActionToLine(panel ? panel->Input.CurrentCursor : SketchCursor{});
    restartAtFirstPoint(first);
    moveCursorWithoutSnap(first);
  });
}

bool TPolylineCommand::RestoreLastLine() {
  return Traced("CmdLines.TPolylineCommand.RestoreLastLine", [&] {
    TDrawableArea* area = CurrentArea();
    list_hdr* vertices = area ? PolylineVertices(area->Outline) : nullptr;
    if (!vertices) return false;
    // The rubber feedback is cleared whether or not a vertex came back, but false is returned when
    // there was none to restore.
    const bool restored = area->RestoreLastVertex();
    RubberPolyline.Clear();
    if (!restored) return false;
    DrawEntity(area->Outline);
    entity* last = ItemEntity(LastItem(vertices));
    // A side's label hangs on the vertex where the side ends, so the restored vertex is measured
    // from the one before it. A first vertex has no such side.
    if (list_item* before = ItemBefore(vertices, LastItem(vertices)))
      UpdateLineDim(last, ItemEntity(before));
    continueFromLastVertex(vertices, true);
    if (ItemCount(vertices) != 1) {
      TRubberLine& line = RubberPolyline.DrawingLine;
      line.Anchor = VertexPoint(last);
      line.Current = line.Anchor;
      // SubStep is still 2 if the undo had gone back to the first point. Restoring the second one
      // then sets up the closing line and SubStep 3; at a higher SubStep that is already in place.
      if (SubStep == 2) {
        // The second point is down again: the outline goes on from it.
        RubberPolyline.ClosingLine.Anchor = VertexPoint(ItemEntity(FirstItem(vertices)));
        RubberPolyline.SetPolyLineMode(State().EnvironmentObject->ClosePolylines != 0);
        SubStep = 3;
      }
    }
    repaintAfterEdit();
    return true;
  });
}

// Anything but a polyline cannot be continued, so a new one is started instead. Otherwise the area
// loses its labels, becomes current again and is drawn on from its last vertex.
void TPolylineCommand::ReopenClosedPolygon(TDrawableArea* area) {
  Traced("CmdLines.TPolylineCommand.ReopenClosedPolygon", [&] {
    if (!area || EntityType(area->Outline) != ENTITY_POLYLINE) {
      StartPolyline();
      return;
    }
    DrawingArea = true;
    Reopened = true;
    GetSketchDC();
    TSketchPage* page = CurrentPage();
    entity* outline = area->Outline;
    list_hdr* vertices = PolylineVertices(outline);
    // Read before ReopenArea gets the area. In a closed outline the closing side ends at the first
    // vertex, so its label hangs there and goes with that side.
    const bool closed = IsClosedPolyline(outline);
    if (list_item* labelled = closed ? FirstItem(vertices) : LastItem(vertices))
      DropVertexLabel(ItemEntity(labelled));
    EraseEntity(outline);
    dropAreaLabel(area->NameLabel);
    dropAreaLabel(area->SizeLabel);
    if (page) page->AreaList.ReopenArea(*area);
    try {
      DrawEntity(outline);
    } catch (...) {
      // The outline shows again with the next repaint.
    }
    if (!vertices || !vertices->head) {
      StartPolyline();
      return;
    }
    SavedPrompt = StatusText;
    Step = 4;
    const pnt_2d last = VertexPoint(ItemEntity(LastItem(vertices)));
    const pnt_2d first = VertexPoint(ItemEntity(FirstItem(vertices)));
    SetPenFromArea(*area);
    TSketchPanel* panel = Panel();
    if (page) page->AreaList.SetCurrentArea(area);
    if (panel && page) panel->GeoSnap().Activate(SketchDC(), &page->AreaList);
    SketchCursor at = panel ? panel->Input.CurrentCursor : SketchCursor{};
    // The pointer may be anywhere, so its world point is replaced by the last vertex before
    // firstPoint starts the pen there.
    at.World = last;
    firstPoint(at, false, false);
    if (panel)
      panel->Input.LastLineAngle =
          ItemCount(vertices) < 2
              ? 0
              : GetLineAngle(VertexPoint(ItemEntity(ItemBefore(vertices, LastItem(vertices)))),
                             last);
    // Set after firstPoint, because the outline already has its points and must go on as one past
    // its second point.
    SubStep = 3;
    const bool closedMode = State().VornwinRegistry->Boolean(setting::cad::DrawPolylinesClosed);
    // The origin and the closing line belong to the first vertex, though firstPoint was given the
    // last one.
    RubberPolyline.DrawingLine.Origin = first;
    RubberPolyline.SetPolyLineMode(closedMode);
    RubberPolyline.SetActive(true);
    if (closedMode)
      RubberPolyline.ClosingLine.SetAnchor(first);
    else
      RubberPolyline.ClosingLine.Anchor = first;
    repaintAfterEdit();
    moveCursorWithoutSnap(last);
  });
}

}  // namespace vorn
