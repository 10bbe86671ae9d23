// A site plan's survey calls edited, put in and taken out on its outline. Call n runs
// from vertex n-1 to vertex n (vertex 0 the point of beginning); the part of the outline
// behind a changed call moves as a whole, so that every other call keeps its bearing and
// distance.

#include "app/model/drawable_text.h"
#include "app/model/entity_geometry.h"
#include "app/model/entity_records.h"
#include "app/model/entity_transforms.h"
#include "app/model/environment.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/dialogs/survey_input_dialog.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/polyline_command.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "app/dialogs/top_most_windows.h"
#include "database/kvdata.h"
#include "kernel/kvlist.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// The list keeps a link from its first vertex back to its last.
void relinkHead(list_hdr* vertices) {
  if (vertices->head) vertices->head->prev = vertices->tail;
}

list_item* nodeAt(const list_hdr* vertices, std::int16_t index) {
  list_item* node = index >= 0 ? FirstItem(vertices) : nullptr;
  for (std::int16_t i = 0; node && i < index; ++i)
    node = node == vertices->tail ? nullptr : node->next;
  return node;
}

// The vertex a call from `start` runs to: the next one, or on a closed outline the
// first after the last.
list_item* callEnd(const list_hdr* vertices, const list_item* start, bool closed) {
  if (start != vertices->tail) return start->next;
  return closed && vertices->head != start ? vertices->head : nullptr;
}

// Every vertex from `from` to the last, moved by `vector`.
void moveFrom(const list_hdr* vertices, list_item* from, const pnt_2d& vector) {
  const pnt_2d offset{-vector.x, -vector.y};
  for (list_item* node = from; node; node = node == vertices->tail ? nullptr : node->next)
    OffsetEntity(ItemEntity(node), offset);
}

void setPoint(entity* vertex, const pnt_2d& point) {
  vertex_ent* geometry = GeometryOf<vertex_ent>(vertex);
  geometry->pnt.x = point.x;
  geometry->pnt.y = point.y;
}

// A straight call's side has no bulge; a curve's turns left for a positive one.
double callBulge(const SurveyCall& solved) {
  if (solved.IsLine) return 0;
  const double bulge =
      AngleToBulge(DmsToDegrees(solved.DeltaDegrees, solved.DeltaMinutes, solved.DeltaSeconds));
  return solved.CurveDir == kCurveRight ? -bulge : bulge;
}

pnt_2d difference(const pnt_2d& a, const pnt_2d& b) { return {a.x - b.x, a.y - b.y}; }

}  // namespace

TDrawableArea* TPolylineCommand::callArea(const char* verb, const char* caption) {
  Step = 0;
  TDrawableArea* area = nullptr;
  if (AskReopenClosedArea(area) && EntityType(area->Outline) == ENTITY_POLYLINE) return area;
  const std::string text = std::string("Re-open site plan to ") + verb + " calls.";
  const TopMostWindowsLowered lowered;
  MessageBoxA(nullptr, text.c_str(), caption, MB_OK);
  return nullptr;
}

bool TPolylineCommand::placeCall(list_hdr* vertices, list_item* start, SurveyCall& call,
                                 std::uint8_t tangentMode, pnt_2d& end) {
  TSketchPanel* panel = Panel();
  if (!panel) return false;
  struct TangentMode {
    TSketchPanel& panel;
    ~TangentMode() { panel.CurveTangentMode = 0; }
  } reset{*panel};
  panel->CurveTangentMode = tangentMode;
  // A curve is placed with its central angle, which also gives its side's bulge.
  if (!call.IsLine && SolveArc(call).CentralAngle == 0) return false;
  vertices->current = start;
  const pnt_2d from = VertexPoint(ItemEntity(start));
  panel->PlaceCall(from, call, end, false);
  return end.x != from.x || end.y != from.y;
}

bool TPolylineCommand::changeCall(const char* verb, const char* caption, std::int16_t n,
                                  SurveyCall& call, bool editing, const CallChange& change) {
  TDrawableArea* area = callArea(verb, caption);
  if (!area) return false;
  if (!Frame::Dialogs().SurveyInput().AskSurveyCall(editing ? area : nullptr, n, call)) {
    afterCallChange(*area, nullptr);
    return true;
  }
  RubberPolyline.Clear();
  EraseEntity(area->Outline);
  list_hdr* vertices = PolylineVertices(area->Outline);
  list_item* start = nodeAt(vertices, n - 1);
  list_item* next = start ? callEnd(vertices, start, area->Closed) : nullptr;
  pnt_2d end{};
  SurveyCall placed = call;
  list_item* changed = nullptr;
  if (next && placeCall(vertices, start, placed, editing ? 2 : 3, end))
    changed = change(vertices, start, next, placed, end);
  afterCallChange(*area, changed);
  return true;
}

bool TPolylineCommand::EditCall(std::int16_t n, SurveyCall& call) {
  return Traced("CmdLines.TPolylineCommand.EditCall", [&] {
    return changeCall("edit", "Edit Call", n, call, true,
                      [](list_hdr* vertices, list_item* start, list_item* next,
                         const SurveyCall& placed, const pnt_2d& end) {
                        if (start != vertices->tail)
                          moveFrom(vertices, next, difference(end, VertexPoint(ItemEntity(next))));
                        SetVertexBulge(ItemEntity(start), callBulge(placed));
                        setPoint(ItemEntity(next), end);
                        // The closing call of a closed outline ends at its first vertex,
                        // which moves alone.
                        return start == vertices->tail ? vertices->head : start;
                      });
  });
}

bool TPolylineCommand::InsertCall(std::int16_t n, SurveyCall& call) {
  return Traced("CmdLines.TPolylineCommand.InsertCall", [&] {
    return changeCall(
        "insert", "Insert Call", n, call, false,
        [this](list_hdr* vertices, list_item* start, list_item*, const SurveyCall& placed,
               const pnt_2d& end) -> list_item* {
          entity* before = ItemEntity(start);
          const pnt_3d at{end.x, end.y, 0};
          const vertex_ent* geometry = GeometryOf<vertex_ent>(before);
          // The call that was call n keeps its curve, now from the new vertex.
          entity* inserted =
              kv_construct_vertex(CurrentDataArea(), &at, geometry->start_width,
                                  geometry->end_width, VertexBulge(before), 0, 0, 0, 0, 0, 0);
          if (!inserted) return nullptr;
          SetVertexBulge(before, callBulge(placed));
          vertices->head->prev = nullptr;
          vertices->current = start;
          ll_add_list_item(vertices, LL_NEXT, inserted, ENTITY_VERTEX);
          relinkHead(vertices);
          list_item* node = vertices->current;
          if (node != vertices->tail)
            moveFrom(vertices, node->next, difference(end, VertexPoint(before)));
          if (State().VornwinRegistry->Integer(setting::cad::DimensionPlacement) != 2) {
            TSketchPage* page = CurrentPage();
            addSideLabel(
                node, page ? page->DimensionFont : State().EnvironmentObject->DefaultDimensionFont,
                true);
          }
          return start;
        });
  });
}

bool TPolylineCommand::DeleteCall(std::int16_t n) {
  return Traced("CmdLines.TPolylineCommand.DeleteCall", [&] {
    TDrawableArea* area = callArea("delete", "Delete Call");
    if (!area) return false;
    {
      const TopMostWindowsLowered lowered;
      TSketchPanel* panel = Panel();
      if (MessageBoxA(panel ? panel->hwnd() : nullptr, "Delete call?", "Delete Call", MB_YESNO) !=
          IDYES) {
        afterCallChange(*area, nullptr);
        return false;
      }
    }
    GetSketchDC();
    RubberPolyline.Clear();
    list_hdr* vertices = PolylineVertices(area->Outline);
    list_item* start = nodeAt(vertices, n - 1);
    list_item* changed = nullptr;
    if (start) {
      EraseEntity(area->Outline);
      entity* removed = ItemEntity(start);
      const pnt_2d from = VertexPoint(removed);
      // The calls behind the removed one keep their vectors: the next vertex takes its
      // place and the rest follow.
      list_item* following = start == vertices->tail ? nullptr : start->next;
      if (following)
        moveFrom(vertices, following, difference(from, VertexPoint(ItemEntity(following))));
      DropVertexLabel(removed);
      if (LastVertex == start) LastVertex = nullptr;
      vertices->head->prev = nullptr;
      vertices->current = start;
      ll_delete_list_item(vertices, LL_CURRENT, LL_PREV);
      relinkHead(vertices);
      kv_purge_entity(removed);
      // The labels change from the vertex before the removed one; from the first when the
      // removed one was the first, since all of them moved.
      changed = following && following == vertices->head ? following : vertices->current;
    }
    afterCallChange(*area, changed);
    return true;
  });
}

void TPolylineCommand::afterCallChange(TDrawableArea& area, list_item* changed) {
  list_hdr* vertices = PolylineVertices(area.Outline);
  if (changed) {
    for (list_item* node = changed; node != vertices->tail; node = node->next)
      UpdateLineDim(ItemEntity(node->next), ItemEntity(node));
    // The first vertex's label measures the closing side; an open outline's has none.
    list_item* first = FirstItem(vertices);
    if (!area.Closed)
      DropVertexLabel(ItemEntity(first));
    else if (first != vertices->tail)
      UpdateLineDim(ItemEntity(first), ItemEntity(vertices->tail));
  }
  DrawEntity(area.Outline);
  updateAreaSize(area);
  const bool drawing = Started && DrawingArea && CurrentArea() == &area && ItemCount(vertices) > 0;
  if (drawing) {
    // Drawing goes on from the outline's last vertex with the next move.
    Step = 4;
    TRubberLine& line = RubberPolyline.DrawingLine;
    line.Angle = 0;
    line.Anchor = VertexPoint(ItemEntity(LastItem(vertices)));
    line.Origin = RubberPolyline.ClosingLine.Anchor = VertexPoint(ItemEntity(FirstItem(vertices)));
    RubberPolyline.SetActive(true);
    if (TSketchPanel* panel = Panel()) panel->Input.PressCursor.World = line.Anchor;
  } else {
    Step = 0;
  }
  repaintAfterEdit();
}

}  // namespace vorn
