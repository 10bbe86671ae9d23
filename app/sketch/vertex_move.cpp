// A vertex grip drags one vertex of an outline or a free-form polyline: both sides at
// it follow the cursor as rubber segments until the pick places it.

#include "app/model/bulge_geometry.h"
#include "app/model/entity_lists.h"
#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "app/model/label_helpers.h"
#include "app/model/number_text.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/model/undo_manager.h"
#include "app/sketch/command_set.h"
#include "app/sketch/geo_snap.h"
#include "app/sketch/polyline_command.h"
#include "app/sketch/selection.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "database/kvdata.h"

namespace vorn {
namespace {

// The area's size as its label shows it.
std::string sizeLabelText(const TDrawableArea& area) {
  std::string suffix;
  const TVornwinRegistry& settings = *area.State.VornwinRegistry;
  PrefixBlankIfLetter(settings.Text(setting::cad::AreaSqftSuffix), suffix);
  // The size shown includes the area's multiplier: 200 square feet with a multiplier of 0.5 are
  // labelled as 100, with the number of decimals taken from the settings.
  return FormatFixed(area.SqFt * area.Multiplier,
                     settings.Integer(setting::survey::SurveyUnitOfPrecision)) +
         suffix;
}

}  // namespace

// Brings size, label and fill into line with a changed outline. The old results are cleared before
// the size is calculated again, and the label is rewritten after that from the new size; it stays
// as it is when CalcSize does not return 1.
void TPolylineCommand::updateAreaSize(TDrawableArea& area) {
  area.ClearCalculations();
  if (area.CalcSize() == 1 && area.SizeLabel)
    static_cast<TWindowsText*>(area.SizeLabel->Data)->SetText(sizeLabelText(area));
  // The fill is set again with its own pattern and colour so that it follows the new outline;
  // without a current page there is no print scale to set it by.
  if (TSketchPage* page = CurrentPage(); page && area.FillPattern != kNoFill)
    area.SetFill(area.FillPattern, area.FillColor, page->PrintScale / 12);
}

// Starts the drag and leaves the command waiting in Step 8; placeMovedVertex finishes it with the
// vertex and neighbours stored here. If the polyline belongs to an area, that area is made
// current, which is how the placing step finds it again. A vertex that is not in the polyline
// starts no drag.
void TPolylineCommand::MoveVertex(entity* vertex, entity* polyline) {
  Traced("CmdLines.TPolylineCommand.MoveVertex", [&] {
    DrawingArea = false;
    TSketchPage* page = CurrentPage();
    if (page)
      if (TDrawableArea* area = FindAreaByOutline(page->AreaList, polyline)) {
        page->AreaList.SetCurrentArea(area);
        DrawingArea = true;
      }
    list_hdr* vertices = PolylineVertices(polyline);
    list_item* node = FindVertexNode(polyline, vertex);
    if (!node) return;
    SubStep = 1;
    SavedPrompt = StatusText;
    SetStatusLine("Pick new placement point:");
    Step = 8;
    GetSketchDC();
    TSketchPanel* panel = Panel();
    if (panel && page) panel->GeoSnap().Activate(SketchDC(), &page->AreaList);
    RubberPolyline.Activate(SketchDC());
    MovedVertex = vertex;
    EditedPolyline = polyline;
    // The neighbours wrap around the ends of the list: in an outline A, B, C, D, dragging A takes
    // D as the previous vertex and B as the next.
    PreviousVertex =
        ItemEntity(node == vertices->head ? vertices->tail : ItemBefore(vertices, node));
    NextVertex = ItemEntity(node == vertices->tail ? vertices->head : node->next);

    TRubberLine& line = RubberPolyline.DrawingLine;
    TRubberLine& closing = RubberPolyline.ClosingLine;
    // A side's bulge is stored on the vertex it starts from, so the side into the dragged vertex
    // takes the previous vertex's bulge and the side out of it takes its own.
    const double previousBulge = VertexBulge(PreviousVertex);
    const double bulge = VertexBulge(vertex);
    closing.Angle = BulgeToIncludedAngle(previousBulge);
    closing.Direction = previousBulge >= 0;
    // The side from the vertex is drawn from its far end.
    line.Angle = BulgeToIncludedAngle(bulge);
    // Drawn from the far end, an arc runs the other way round, so its direction is the opposite of
    // what the bulge's sign gives.
    line.Direction = !(bulge >= 0);
    const pnt_2d next = VertexPoint(NextVertex);
    const pnt_2d previous = VertexPoint(PreviousVertex);
    if (panel) panel->Input.PressCursor.World = next;
    line.SetAnchor(next);
    line.SetShowLength(true);
    // With two vertices, previous and next are the same point and one rubber segment is enough. If
    // its own side is straight and the other is curved, it takes over the curve.
    if (previous.x != next.x || previous.y != next.y) {
      closing.SetAnchor(previous);
      closing.SetShowLength(true);
      RubberPolyline.SetPolyLineMode(true);
    } else if (line.Angle == 0 && closing.Angle != 0) {
      line.Angle = closing.Angle;
      line.Direction = closing.Direction;
    }
    // Passes the present cursor on at once, so the segments need not wait for the next mouse
    // movement.
    if (panel) MouseMove(panel->Input.CurrentCursor);
  });
}

// Writes the rubber line's end into the vertex and updates everything that depends on it. Bulges
// are left alone, so a curved side keeps its included angle at its new length.
void TPolylineCommand::placeMovedVertex() {
  RubberPolyline.Deactivate();
  if (TSketchPanel* panel = Panel()) panel->GeoSnap().Deactivate();
  TSketchPage* page = CurrentPage();
  TDrawableArea* area = DrawingArea && page ? CurrentArea() : nullptr;
  // An area's outline dragged is one step of the page's history.
  OutlineEdit edit(area ? std::vector<TDrawableArea*>{area} : std::vector<TDrawableArea*>{});
  vertex_ent* geometry = GeometryOf<vertex_ent>(MovedVertex);
  geometry->pnt.x = RubberPolyline.DrawingLine.Current.x;
  geometry->pnt.y = RubberPolyline.DrawingLine.Current.y;
  // Both sides that meet at the vertex have changed length, so both dimensions are updated.
  UpdateLineDim(NextVertex, MovedVertex);
  UpdateLineDim(MovedVertex, PreviousVertex);
  if (area) {
    updateAreaSize(*area);
    page->AreaList.SetCurrentArea(nullptr);
  }
  // The edit is opened before the point changes and recorded after size, label and fill are
  // updated, so the step covers them all. Without an area it is opened with an empty list.
  edit.Record();
  // The repaint shows the labels and the fill as they are now.
  repaintAfterEdit();
  Terminate();
  if (CommandSet()) CommandSet()->Selection().ShowHandles();
}

}  // namespace vorn
