// Commands drawing through the window's device context, and their edits of the page's drawing:
// outline vertices, free-form lines, circles, ellipses, texts and side labels.

#include "app/sketch/dc_command_processor.h"

#include <cmath>
#include <utility>

#include "app/model/area_code_table.h"
#include "app/model/bulge_geometry.h"
#include "app/model/drawable_text.h"
#include "app/model/drawing_record.h"
#include "app/model/entity_drawing.h"
#include "app/model/entity_geometry.h"
#include "app/model/entity_records.h"
#include "app/model/call_template.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/model/undo_records.h"
#include "app/sketch/area_pen.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "database/kvdata.h"
#include "database/kventity.h"
#include "database/kventtypes.h"
#include "display/kvattrib.h"
#include "display/kvdevice.h"
#include "kernel/kvlist.h"
#include "kernel/kvmath.h"
#include "platform/ui/window_api.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// One tolerance serves three uses here: the distance at which a pick meets the first vertex of an
// outline, the test for a label lying at the origin, and the comparison of angles in degrees.
constexpr double kCloseTolerance = 1e-4;

// Read anew at each call, so a width changed between two picks applies from the next vertex on.
// freeVertex passes it as both start and end width, so that a segment does not taper.
double currentWidth() { return kv_get_sys_tracewid(CurrentDataArea()); }

// The vertex belongs to no list yet. The caller has to link it into a polyline or purge it, and
// has to check for null first.
entity* freeVertex(const pnt_2d& point, double bulge) {
  pnt_3d at{point.x, point.y, 0};
  return kv_construct_vertex(CurrentDataArea(), &at, currentWidth(), currentWidth(), bulge, 0, 0, 0,
                             0, 0, 0);
}

// New free-form entities take the pen of the definition chosen in the palette.
void setDefinitionStyle() {
  // With no definition chosen in the palette the pen stays as it was.
  if (const TDDA* definition = Frame::Status().PaletteDefinition())
    SetPenFromDefinition(*definition);
}

// Null both for a missing node and for a text that is not a dimension, so the label updates below
// leave ordinary texts alone.
TWindowsDimension* labelOf(TStListNode* node) {
  return node ? dynamic_cast<TWindowsDimension*>(static_cast<TDrawableWindowsText*>(node->Data))
              : nullptr;
}

}  // namespace

// The base class ends the command last, after the DC is released and the addition records are
// brought up to date. An area's outline grows through AddVertex rather than through grown_, so its
// record is renewed separately. The list check skips an outline that has left the drawing in the
// meantime.
bool TDCCommandProcessor::Terminate() {
  PutSketchDC();
  recordGrown();
  if (TDrawableArea* area = CurrentArea(); area && InEntityList(CurrentDataArea(), area->Outline))
    RenewAdditionRecord(CurrentDataArea(), area->Outline);
  return TCommandProcessor::Terminate();
}

// A polyline is added empty and grows in place: its addition record is brought up to the
// polyline as the command leaves it, so that a redo brings back what was drawn.
void TDCCommandProcessor::recordGrown() {
  // The polyline may have been discarded since it was begun, so grown_ is looked up in the entity
  // list before it is used. It is cleared in either case, which makes a second call do nothing.
  if (grown_ && InEntityList(CurrentDataArea(), grown_))
    RenewAdditionRecord(CurrentDataArea(), grown_);
  grown_ = nullptr;
}

// Calls are not counted: a second call keeps the DC already held, and a single PutSketchDC
// releases it however often this ran. Without a panel dc_ stays null and the next call tries
// again.
void TDCCommandProcessor::GetSketchDC() {
  Traced("CmdProc.TDCCommandProcessor.GetSketchDC", [&] {
    if (dc_) return;
    TSketchPanel* panel = Panel();
    // The window is remembered because ReleaseDC must be given the same window as GetDC, even if
    // the panel has changed by then.
    dcWindow_ = panel ? panel->hwnd() : nullptr;
    dc_ = dcWindow_ ? GetDC(dcWindow_) : nullptr;
  });
}

void TDCCommandProcessor::PutSketchDC() {
  Traced("CmdProc.TDCCommandProcessor.PutSketchDC", [&] {
    if (!dc_) return;
    ReleaseDC(dcWindow_, dc_);
    dc_ = nullptr;
    dcWindow_ = nullptr;
  });
}

void TDCCommandProcessor::DrawEntity(entity* record) {
  Traced("CmdProc.TDCCommandProcessor.DrawEntity", [&] { DrawEntityDC(record); });
}

// The entity goes to the DC held in dc_, so GetSketchDC comes first.
void TDCCommandProcessor::DrawEntityDC(entity* record) {
  Traced("CmdProc.TDCCommandProcessor.DrawEntityDC", [&] {
    BeginDrawPass(CurrentDrawing(), dc_);
    DrawEngineEntity(CurrentDrawing(), record);
    EndDrawPass(CurrentDrawing());
  });
}

void TDCCommandProcessor::DrawLastEntity() {
  entity* newest = LastEntity(CurrentDataArea());
  if (!newest) return;
  // A polyline with fewer than two vertices has no segment to show yet.
  if (EntityType(newest) == ENTITY_POLYLINE && ItemCount(PolylineVertices(newest)) < 2) return;
  DrawEntity(newest);
}

void TDCCommandProcessor::DrawText(TStListNode* node) {
  Traced("CmdProc.TDCCommandProcessor.DrawText", [&] { DrawTextDC(node); });
}

void TDCCommandProcessor::DrawTextDC(TStListNode* node) {
  Traced("CmdProc.TDCCommandProcessor.DrawTextDC", [&] {
    if (!node) return;
    BeginDrawPass(CurrentDrawing(), dc_);
    static_cast<TDrawableWindowsText*>(node->Data)->DrawOnScreen();
    EndDrawPass(CurrentDrawing());
  });
}

// Erasing means drawing the entity once more in the background colour, so whatever it crossed
// loses those pixels too until the next repaint.
void TDCCommandProcessor::EraseEntity(entity* record) {
  Traced("CmdProc.TDCCommandProcessor.EraseEntity", [&] {
    kv_set_temp_color(CurrentDrawing(), DrawingBackground(CurrentDrawing()));
    try {
      if (EntityType(record) == ENTITY_INSERT) {
        const std::int32_t color = SetEntityColor(record, 7);
        DrawEntityDC(record);
        SetEntityColor(record, color);
      } else {
        DrawEntityDC(record);
      }
    } catch (const std::exception&) {
      // The entity stays on the screen until the next repaint.
    }
    // Also reached after a caught exception. If the temporary colour stayed set, the entities
    // drawn next would come out in the background colour.
    kv_set_temp_color(CurrentDrawing(), 256);
  });
}

// Works on the vertex appended last, in the current area's outline or else in the newest entity,
// so the vertex has to be added before its bulge is set. The angle is in degrees and the side
// becomes the sign: left positive, right negative.
void TDCCommandProcessor::SetLastVertexBulge(bool left, double angle) {
  TDrawableArea* area = CurrentArea();
  entity* last =
      ItemEntity(LastItem(PolylineVertices(area ? area->Outline : LastEntity(CurrentDataArea()))));
  double bulge = AngleToBulge(angle);
  SetVertexBulge(last, left ? bulge : -bulge);
}

void TDCCommandProcessor::AppendVertex(const pnt_2d& point) {
  Traced("CmdProc.TDCCommandProcessor.AppendVertex", [&] {
    // A current area takes the vertex itself, and LastVertex becomes null when it refuses the
    // point. Without an area the vertex goes to the newest entity, which has to be the polyline
    // made by BeginPolyline.
    if (TDrawableArea* area = CurrentArea()) {
      LastVertex = area->AddVertex(point) ? LastItem(PolylineVertices(area->Outline)) : nullptr;
      return;
    }
    entity* polyline = LastEntity(CurrentDataArea());
    if (EntityType(polyline) != ENTITY_POLYLINE || !HasTypeRecord(polyline)) return;
    entity* vertex = freeVertex(point, 0);
    if (!vertex) return;
    LastVertex = AppendPolylineVertex(polyline, vertex);
    // A vertex that was not linked still belongs to this method and would leak.
    if (!LastVertex) kv_purge_entity(vertex);
  });
}

bool TDCCommandProcessor::AppendOrCloseVertex(const pnt_2d& point) {
  return Traced("CmdProc.TDCCommandProcessor.AppendOrCloseVertex", [&] {
    TDrawableArea* area = CurrentArea();
    // Only an outline of a current area can be closed this way; a free polyline has its point
    // appended even where it began. True means that the point met the first vertex and nothing was
    // added, so LastVertex is unchanged.
    if (const entity* first =
            ItemEntity(FirstItem(area ? PolylineVertices(area->Outline) : nullptr))) {
      const pnt_2d start = VertexPoint(first);
      if (SameWorldPoint(point, start, Tolerance{kCloseTolerance})) return true;
    }
    AppendVertex(point);
    return false;
  });
}

// A free-form line is stored as a polyline of two vertices, both carrying the same bulge;
// placeLineLabel reads the bulge from the end vertex.
void TDCCommandProcessor::AddFreeFormLine(const pnt_2d& from, const pnt_2d& to, double bulge) {
  entity* start = freeVertex(from, bulge);
  entity* end = freeVertex(to, bulge);
  entity* line = kv_create_default_entity(CurrentDataArea());
  polyline_ent* polyline = kv_create_polyline_ent();
  list_hdr* vertices = ll_create_list();
  // All five records are made before any is linked to another, so on failure each can be purged by
  // itself without being freed twice.
  if (!start || !end || !line || !polyline || !vertices) {
    for (entity* record : {start, end, line}) kv_purge_entity(record);
    if (polyline) kv_purge_polyline_ent(polyline);
    if (vertices) ll_purge_list(vertices);
    return;
  }
  // Linking runs from the inside out: vertices into the list, the list into the polyline, the
  // polyline into the entity. The entity joins the drawing last, when it is complete.
  ll_add_list_item(vertices, 1, start, ENTITY_VERTEX);
  ll_add_list_item(vertices, 1, end, ENTITY_VERTEX);
  SetPolylineVertexList(polyline, vertices);
  // Each vertex gets only its own point as boundary, while the line is given both.
  for (const auto& [vertex, point] : {std::pair{start, from}, std::pair{end, to}}) {
    const pnt_3d at{point.x, point.y, 0};
    kv_set_entity_boundary(vertex, &at);
    kv_set_entity_boundary(line, &at);
  }
  kv_set_entity_geometry(line, ENTITY_POLYLINE, polyline);
  kv_update_entity_list(CurrentDataArea(), 0, line);
}

void TDCCommandProcessor::BeginPolyline() {
  setDefinitionStyle();
  entity* record = kv_create_default_entity(CurrentDataArea());
  polyline_ent* polyline = record ? kv_create_polyline_ent() : nullptr;
  if (!polyline) {
    kv_purge_entity(record);
    return;
  }
  pnt_3d elevation{0, 0, kv_get_sys_elevation(CurrentDataArea())};
  list_hdr empty{};
  kv_set_polyline_ent(1, &elevation, 0, currentWidth(), currentWidth(), 0, 0, 0, 0, 0, &empty,
                      polyline);
  kv_set_entity_geometry(record, ENTITY_POLYLINE, polyline);
  // Must run before grown_ takes the new record: it renews the addition record of the polyline
  // drawn before this one and then clears the pointer.
  recordGrown();
  kv_update_entity_list(CurrentDataArea(), 0, record);
  grown_ = record;
}

void TDCCommandProcessor::DiscardNewestEmptyPolyline() {
  if (!CurrentDataArea()) return;
  entity* newest = LastEntity(CurrentDataArea());
  // A polyline with a single vertex goes as well, since it has no segment either.
  if (EntityType(newest) != ENTITY_POLYLINE || ItemCount(PolylineVertices(newest)) >= 2) return;
  // An area keeping the freed outline would free it a second time.
  if (TSketchPage* page = CurrentPage())
    if (TDrawableArea* area = FindAreaByOutline(page->AreaList, newest)) area->Outline = nullptr;
  // Operation 2 removes the entity and frees it, where 0 adds one. grown_ can still hold this
  // pointer afterwards, which is why recordGrown checks the entity list.
  kv_update_entity_list(CurrentDataArea(), 2, newest);
}

void TDCCommandProcessor::AddFreeFormCircle(const pnt_2d& centre, double radius) {
  Traced("CmdProc.TDCCommandProcessor.AddFreeFormCircle", [&] {
    if (radius == 0) {
      MessageBoxA(nullptr, "Cannot add a zero-size circle.", "Error", MB_OK);
      return;
    }
    setDefinitionStyle();
    TDrawableArea* area = CurrentArea();
    // The question may supply an area, so the pointer is tested again below. If it is still null,
    // a plain circle entity is added instead of an outline.
    if (!area) AskDefineArea(area);
    // An outline takes its code's pen, as every outline does.
    if (area) SetPenFromArea(*area);
    // An outline holds only vertices, so the circle becomes two half circles. Centre (5, 5) with
    // radius 2 gives the vertices (3, 5) and (7, 5), each with an arc of 180 degrees, and closing
    // the area joins the second back to the first. Each bulge is set right after its vertex
    // because SetLastVertexBulge reaches only the last one.
    if (area) {
      AppendVertex({centre.x - radius, centre.y});
      SetLastVertexBulge(true, 180);
      AppendVertex({centre.x + radius, centre.y});
      SetLastVertexBulge(true, 180);
      area->CloseArea(*CurrentPage());
      return;
    }
    pnt_3d at{centre.x, centre.y, 0};
    if (entity* circle = kv_construct_circle(CurrentDataArea(), &at, radius))
      kv_update_entity_list(CurrentDataArea(), 0, circle);
  });
}

// Only the opposite corners p1 and p4 define the box; the other two are ignored. Corners (0, 0)
// and (10, 4) put the centre at (5, 2).
void TDCCommandProcessor::AddFreeFormEllipse(const pnt_2d& p1, const pnt_2d&, const pnt_2d&,
                                             const pnt_2d& p4) {
  setDefinitionStyle();
  line_2d box{p1, p4};
  line_2d first{};
  line_2d second{};
  EllipseAxisLine1(box, first);
  EllipseAxisLine2(box, second);
  entity* record = kv_create_default_entity(CurrentDataArea());
  ellipse_ent* ellipse = record ? kv_create_ellipse_ent() : nullptr;
  if (!ellipse) {
    kv_purge_entity(record);
    return;
  }
  pnt_2d centre{(p1.x + p4.x) / 2, (p1.y + p4.y) / 2};
  pnt_2d axisMiddle{(first.start.x + first.end.x) / 2, (first.start.y + first.end.y) / 2};
  ellipse->centre = {centre.x, centre.y, 0};
  // The axis is a vector relative to the centre, not a point: it has the length and direction of
  // the way from the middle of the first axis line to the centre.
  ellipse->major_axis = {centre.x - axisMiddle.x, centre.y - axisMiddle.y, 0};
  double secondLength = PointDistance(second.start, second.end);
  // A box without extent along the second line gets ratio 0 instead of a division by zero.
  ellipse->ratio = secondLength != 0 ? PointDistance(first.start, first.end) / secondLength : 0;
  // Ellipse parameters are kept in degrees.
  ellipse->start_param = 0;
  ellipse->end_param = 360;
  kv_set_entity_geometry(record, ENTITY_ELLIPSE, ellipse);
  kv_update_entity_list(CurrentDataArea(), 0, record);
}

void TDCCommandProcessor::AddFreeFormText(const std::string& text, const pnt_2d& point,
                                          double angle, std::uint8_t justification, COLORREF color,
                                          HFONT font) {
  Traced("CmdProc.TDCCommandProcessor.AddFreeFormText", [&] {
    BeginDrawPass(CurrentDrawing(), dc_);
    auto* node = new TStListNode(new TDrawableWindowsText());
    EndDrawPass(CurrentDrawing());
    PutNewText(point, text, angle, node, justification, font, color);
    // The text list holds the node from here on. No vertex refers to it, unlike a label added by
    // AppendFreeFormText.
    CurrentTextList()->AppendNode(node);
  });
}

void TDCCommandProcessor::AppendFreeFormText(const std::string& text, const pnt_2d& point,
                                             TStListNode* node, double angle,
                                             std::uint8_t justification, COLORREF color,
                                             HFONT font) {
  Traced("CmdProc.TDCCommandProcessor.AppendFreeFormText", [&] {
    PutNewText(point, text, angle, node, justification, font, color);
    TDrawableArea* area = CurrentArea();
    list_hdr* vertices = area ? PolylineVertices(area->Outline) : nullptr;
    // A side's label hangs on the vertex where the side ends. For the closing segment that is the
    // first vertex of the outline, otherwise the last. A vertex that already has a label keeps it,
    // and the new node then stands in the text list only.
    entity* vertex = ItemEntity(ClosingSegment ? FirstItem(vertices) : LastItem(vertices));
    if (vertex && !VertexLabelNode(vertex)) SetVertexLabelNode(vertex, node);
    CurrentTextList()->AppendNode(node);
    InvalidateOwner();
  });
}

void TDCCommandProcessor::PutNewText(const pnt_2d& point, const std::string& text, double angle,
                                     TStListNode* node, std::uint8_t justification, HFONT font,
                                     COLORREF color) {
  Traced("CmdProc.TDCCommandProcessor.PutNewText", [&] {
    // GetSketchDC has to run before this: without a DC the label gets no position, font or text.
    if (!node || !dc_) return;
    auto* label = static_cast<TDrawableWindowsText*>(node->Data);
    label->SetPosition(point);
    label->SetHandle(font);
    label->SetColor(color);
    label->Justification = static_cast<JustificationType>(justification);
    // The drawing borrows the DC while the text is set, turned and drawn. Afterwards it is left
    // with none, whereas placeLineLabel puts the previous one back.
    kv_set_window_DC(CurrentDrawing(), dc_);
    label->SetText(text);
    label->SetRot_Ang(angle);
    label->DrawOnScreen();
    kv_set_window_DC(CurrentDrawing(), nullptr);
  });
}

// Changes nothing at this level; a call that ends up here leaves only a debug message.
void TDCCommandProcessor::ModifyFreeFormLine() {
  DebugMessage("CmdProc.TDCCommandProcessor.ModifyFreeFormLine is DISABLED.............");
}

void TDCCommandProcessor::ModifyFreeFormText() {
  DebugMessage("CmdProc.TDCCommandProcessor.ModifyFreeFormText is DISABLED.............");
}

// For a label held by the start vertex of the side; UpdateLineDimFromEnd does the same for one
// held by the end vertex.
void TDCCommandProcessor::UpdateLineDim(entity* start, entity* end) {
  Traced("CmdProc.TDCCommandProcessor.UpdateLineDim",
         [&] { placeLineLabel(VertexLabelNode(start), start, end, true); });
}

void TDCCommandProcessor::UpdateLineDimFromEnd(entity* start, entity* end) {
  Traced("CmdProc.TDCCommandProcessor.UpdateLineDimFromEnd",
         [&] { placeLineLabel(VertexLabelNode(end), start, end, true); });
}

// The light variant: the label is moved and reworded but keeps its rotation, is not drawn at its
// old place first, and goes to whatever DC the drawing already has.
void TDCCommandProcessor::MoveLineDim(entity* start, entity* end) {
  Traced("CmdProc.TDCCommandProcessor.MoveLineDim",
         [&] { placeLineLabel(VertexLabelNode(start), start, end, false); });
}

void TDCCommandProcessor::placeLineLabel(TStListNode* node, entity* start, entity* end, bool full) {
  TWindowsDimension* label = labelOf(node);
  if (!label) return;
  const pnt_2d s = VertexPoint(start);
  const pnt_2d e = VertexPoint(end);
  pnt_2d at{};
  LineLengthLabelPoint(e, s, at, VertexBulge(end), false, State());
  label->Justification = jtTopLeft;
  bool ownContext = full && !dc_;
  // A DC is taken only when the command holds none, and only then released at the end, so a DC
  // that the caller holds outlives this call.
  if (ownContext) GetSketchDC();
  HDC previous = DrawingDc(CurrentDrawing());
  if (full) {
    kv_set_window_DC(CurrentDrawing(), dc_);
    // The label is drawn at its old place before it moves, so this has to come before SetPosition.
    // A label at (0, 0) counts as not placed yet and is skipped.
    if (!kv_parmzero(label->TextPosition.x, kCloseTolerance) ||
        !kv_parmzero(label->TextPosition.y, kCloseTolerance))
      label->DrawOnScreen();
  }
  label->SetPosition(at);
  // Worded in the unit of the label's own sketch, which need not be the active one.
  const TSketchPage* page = CurrentPage();
  label->FormatDimension(page ? TermsOf(*page->Owner) : ActiveSketchTerms(State()));
  if (full) {
    double angle = 0;
    if (State().VornwinRegistry && State().VornwinRegistry->Boolean(setting::cad::AutoRotate)) {
      angle = GetLineAngle(e, s);
      // Keeps the text from standing upside down: between 90 and 270 degrees the side is measured
      // from its other end. An angle of 180 becomes 0 and 270 becomes 90, while 90 itself stays.
      if (kv_parmgt(angle, 90, kCloseTolerance) && kv_parmle(angle, 270, kCloseTolerance))
        angle = GetLineAngle(s, e);
    }
    label->SetRot_Ang(angle);
  }
  label->DrawOnScreen();
  // The drawing gets its former DC back before the borrowed one is released, so it never keeps a
  // handle that is no longer valid.
  kv_set_window_DC(CurrentDrawing(), previous);
  if (ownContext) PutSketchDC();
}

// Every pick drops the calculations of all areas on the page, even a pick that adds nothing, and
// does so before the base class handles it. Results worked out from the old geometry therefore do
// not outlast an edit.
void TEffectDCCommandProcessor::Pick(const SketchCursor& cursor) {
  if (TSketchPage* page = CurrentPage()) page->AreaList.ClearAllCalculations();
  TDCCommandProcessor::Pick(cursor);
}

}  // namespace vorn
