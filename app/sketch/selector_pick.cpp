// The selector's picks: the hit tests of entities, polyline sides and texts, a click, a
// window, the Shift range and the Alt click on an area.

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

#include "app/model/bulge_geometry.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_extents.h"
#include "app/model/entity_lists.h"
#include "app/model/entity_records.h"
#include "app/model/environment.h"
#include "app/model/exceptions.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/pick_points.h"
#include "app/sketch/selection.h"
#include "app/sketch/selector_command.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "platform/win/cp1252.h"
#include "platform/ui/window_api.h"

namespace vorn {
namespace {

// Finds what lies under a click or inside a window and toggles it in the selection. PickEntities
// and PickTexts scan the page and share Found and TakeAll, which PickEntity sets up before the
// scans; AddEnabled decides whether a hit also changes the selection. A window runs from
// StartWindow through MouseMove to the button's release, where Pick hands the corners to
// SelectWindowEx2. The Shift range and the Alt click have their own walks. The picks run inside
// terminating, so one may call another and ask for the selector's end more than once; Terminate
// allows for that.
constexpr double kSameEnd = 1e-4;

// Just the low byte of the setting counts, so 260 gives 4; without settings the size is 8.
std::int32_t handleSize(const ProgramState& state) {
  return state.VornwinRegistry ? state.VornwinRegistry->Integer(setting::cad::HandleSize) & 0xFF
                               : 8;
}

// Takes any two opposite corners: (5,1) and (2,7) give the box from (2,1) to (5,7).
rect_2d ordered(pnt_2d a, pnt_2d b) {
  OrderBoxCorners(a, b);
  return {a.x, a.y, b.x, b.y};
}

// The band of the tolerance as half-width along the segment, not past its ends. Its
// edges count (a vertex rounded to 1/10000 by as much): a click on a vertex takes both
// sides meeting there.
bool PointOnLine(const pnt_2d& start, const pnt_2d& end, const pnt_2d& point, double tolerance) {
  // A segment of no length is never hit, which also keeps the divisions by the length below from
  // dividing by zero.
  if (SameWorldPoint(start, end, Tolerance{kSameEnd})) return false;
  if (tolerance <= 0) {
    const line_2d segment{start, end};
    return kv_pointonline(&segment, &point) != 0;
  }
  const double dx = end.x - start.x;
  const double dy = end.y - start.y;
  const double length = std::hypot(dx, dy);
  // The dot and cross products over the length give the distance along the segment and away from
  // it. From (0,0) to (10,0), the point (4,3) has along 40/10 = 4 and across 30/10 = 3, so a
  // tolerance of 3 takes it.
  const double along = ((point.x - start.x) * dx + (point.y - start.y) * dy) / length;
  const double across = std::fabs((point.y - start.y) * dx - (point.x - start.x) * dy) / length;
  // The tolerance widens the band only sideways. On a segment 10 long, a point 0.5 past the end
  // misses even with a tolerance of 1.
  return across <= tolerance && along >= -kSameEnd && along <= length + kSameEnd;
}

// Every corner of the box inside or on the window.
bool BoundryInBoundry(const rect_2d& box, const rect_2d& window) {
  // Both boxes are put in order first, so callers may pass corners in any order, as from a window
  // dragged down or to the left.
  const rect_2d frame = ordered({window.x1, window.y1}, {window.x2, window.y2});
  const rect_2d b = ordered({box.x1, box.y1}, {box.x2, box.y2});
  for (const pnt_2d& corner :
       {pnt_2d{b.x1, b.y1}, pnt_2d{b.x1, b.y2}, pnt_2d{b.x2, b.y2}, pnt_2d{b.x2, b.y1}})
    if (!kv_in_rectangle(&frame, &corner)) return false;
  return true;
}

// Only the ring near the circumference counts, not the inside: with radius 10 and tolerance 2, the
// distance from the centre must lie between 8 and 12, both excluded.
bool PointOnCircle(const circle_ent& circle, const pnt_2d& point, double tolerance) {
  return std::fabs(PointDistance(Flat(circle.centre), point) - circle.radius) < tolerance;
}

// The text's box, not turned with it, inside the window.
bool TextInBoundry(const TDrawableWindowsText& text, const rect_2d& window) {
  const rect_2d box{text.TextPosition.x, text.TextPosition.y, text.TextPosition.x + text.Width + 1,
                    text.TextPosition.y + text.Height};
  return BoundryInBoundry(box, window);
}

// The text list's position of the node, from 0; -1 when it is not there.
int textIndex(const TStList& list, const TStListNode* wanted) {
  // The walk ends at Tail, whatever Tail's own link holds; textAt walks the same way, so the two
  // agree on positions.
  int index = 0;
  for (TStListNode* node = list.Head; node;
       node = node == list.Tail ? nullptr : node->FNext, ++index)
    if (node == wanted) return index;
  return -1;
}

// Index 0 is the head; a negative index or one past the tail gives null.
TStListNode* textAt(const TStList& list, int index) {
  for (TStListNode* node = list.Head; node; node = node == list.Tail ? nullptr : node->FNext)
    if (index-- == 0) return node;
  return nullptr;
}

}  // namespace

TSelectorCommand::TSelectorCommand(TCommandSet* owner)
    : TDCCommandProcessor(owner), RubberBox(owner ? owner->Panel() : nullptr) {}

double TSelectorCommand::pickTolerance() const {
  // The halving is done on whole pixels before the conversion: a size of 9 gives 4 pixels.
  return PixelsToWorld(CurrentDrawing(), handleSize(State()) / 2);
}

double TSelectorCommand::boxMargin() const { return handleSize(State()) / 2; }

bool TSelectorCommand::SelectKvEntity(entity* record, const pnt_2d* point, const rect_2d* window) {
  Extents box = EmptyExtents;
  ExtendBoundaryByEntity(box, record);
  // The fresh box is stored in the record even when the test then misses. The corner grips of an
  // insert are read from there.
  std::copy(box.begin(), box.end(), record->bdry);
  // An insert is tested by its exact box, other kinds by one grown on all sides. With a window,
  // the grown box is the one that has to fit.
  const double margin = EntityType(record) == ENTITY_INSERT ? 0 : boxMargin();
  const rect_2d grown =
      ordered({box[0] - margin, box[1] - margin}, {box[3] + margin, box[4] + margin});
  return point ? kv_in_rectangle(&grown, point) != 0 : BoundryInBoundry(grown, *window);
}

// Toggles each side hit, regardless of TakeAll, and returns the first vertex of the last one. A
// click on a shared vertex therefore takes both sides that meet there.
entity* TSelectorCommand::pickPolylineSides(entity* polyline, const pnt_2d* point,
                                            const rect_2d* window) {
  list_hdr* vertices = PolylineVertices(polyline);
  if (!vertices || !vertices->head) return nullptr;
  const bool closed = IsClosedPolyline(polyline);
  // Two bulged sides between the same two vertices, as in a circle drawn as a polyline, have one
  // and the same chord. Any hit on one is a hit on the other, so the loop stops after the first
  // and only that side is toggled.
  const bool twoArcs = ItemCount(vertices) == 2 && VertexBulge(ItemEntity(vertices->head)) != 0 &&
                       VertexBulge(ItemEntity(vertices->tail)) != 0;
  const double tolerance = pickTolerance();
  entity* hit = nullptr;
  for (list_item* item : ListItems(vertices)) {
    const bool last = item == vertices->tail;
    // The side from the last vertex back to the first exists only when the polyline is closed:
    // four open vertices have three sides, four closed ones have four.
    if (last && !closed) break;
    entity* first = ItemEntity(item);
    entity* second = ItemEntity(last ? vertices->head : item->next);
    const pnt_2d a = VertexPoint(first);
    const pnt_2d b = VertexPoint(second);
    // The bulge of the vertex where a side begins tells whether that side is an arc.
    const bool sideHit = VertexBulge(first) != 0 ? SelectArc2(a, b, point, window, tolerance)
                                                 : SelectLine2(a, b, point, window, tolerance);
    if (!sideHit) continue;
    if (AddEnabled) Selection->ToggleSide(first, second, polyline);
    hit = first;
    if (twoArcs) break;
  }
  return hit;
}

bool TSelectorCommand::SelectLine2(const pnt_2d& start, const pnt_2d& end, const pnt_2d* point,
                                   const rect_2d* window, double tolerance) {
  return point ? PointOnLine(start, end, *point, tolerance)
               : BoundryInBoundry(ordered(start, end), *window);
}

// An arc side is picked by its chord.
bool TSelectorCommand::SelectArc2(const pnt_2d& start, const pnt_2d& end, const pnt_2d* point,
                                  const rect_2d* window, double tolerance) {
  return SelectLine2(start, end, point, window, tolerance);
}

// A click must fall near the circumference, while a window is tested against the circle's box.
bool TSelectorCommand::SelectCircle(entity* circle, const pnt_2d* point, const rect_2d* window) {
  return point ? PointOnCircle(*GeometryOf<circle_ent>(circle), *point, pickTolerance())
               : SelectKvEntity(circle, nullptr, window);
}

// Unlike a circle, an arc is hit by a click anywhere in its grown box, even away from the curve.
bool TSelectorCommand::SelectArc1(entity* arc, const pnt_2d* point, const rect_2d* window) {
  return SelectKvEntity(arc, point, window);
}

bool TSelectorCommand::SelectInsert(entity* insert, const pnt_2d* point, const rect_2d* window) {
  return !IsFillInsert(insert) && SelectKvEntity(insert, point, window);
}

entity* TSelectorCommand::TestKvEntityForPick(entity* record, const pnt_2d* point,
                                              const rect_2d* window) {
  return Traced("CmdSeltr.TSelectorCommand.TestKvEntityForPick", [&]() -> entity* {
    // Has to come first, because the cases below read the record's geometry by its type.
    if (!HasTypeRecord(record)) return nullptr;
    bool hit = false;
    switch (EntityType(record)) {
      case ENTITY_LINE: {
        const auto* line = GeometryOf<line_ent>(record);
        const pnt_2d s = Flat(line->start);
        const pnt_2d e = Flat(line->end);
        hit = point ? PointOnLine(s, e, *point, pickTolerance())
                    : BoundryInBoundry(ordered(s, e), *window);
        break;
      }
      case ENTITY_CIRCLE: hit = SelectCircle(record, point, window); break;
      case ENTITY_ARC: hit = SelectArc1(record, point, window); break;
      // Returns directly, since the sides have been toggled one by one; going on to ToggleEntity
      // would toggle the polyline as a whole too.
      case ENTITY_POLYLINE: return pickPolylineSides(record, point, window);
      case ENTITY_INSERT: hit = SelectInsert(record, point, window); break;
      default: return nullptr;
    }
    if (!hit) return nullptr;
    if (AddEnabled) Selection->ToggleEntity(record);
    return record;
  });
}

bool TSelectorCommand::textOnScreen(TStListNode* node, const pnt_2d& point,
                                    std::array<POINT, 4>& corners, POINT& anchor, POINT& at) {
  TSketchPanel* panel = Panel();
  HWND window = panel ? panel->hwnd() : nullptr;
  HDC dc = window ? GetDC(window) : nullptr;
  const bool placed =
      static_cast<TDrawableWindowsText*>(node->Data)->ScreenBox(dc, corners, anchor);
  // Only the box needs the device context, so it is given back before any of the returns below.
  if (dc) ReleaseDC(window, dc);
  if (!placed) return false;
  try {
    ConvertFromPnt2D(CurrentDrawing(), point, at);
  } catch (const ECoordOutOfRange&) {
    return false;
  }
  return true;
}

bool TSelectorCommand::PointOnText(const pnt_2d& point, TStListNode* node) {
  std::array<POINT, 4> corners{};
  POINT anchor{}, at{};
  if (!textOnScreen(node, point, corners, anchor, at)) return false;
  // The test runs in pixels on the four corners as they stand on the screen, so a turned text is
  // hit within its turned box. A window pick uses the unturned box in world units instead.
  pnt_2d box[4]{};
  for (int i = 0; i < 4; ++i) box[i] = {double(corners[i].x), double(corners[i].y)};
  const pnt_2d pixel{double(at.x), double(at.y)};
  const std::int32_t count = 4;
  std::int32_t start = 0;
  return kv_inpolygon(&pixel, box, &count, &start) != 0;
}

bool TSelectorCommand::SelectText(const pnt_2d* point, const rect_2d* window, TStListNode* node) {
  const auto& text = *static_cast<const TDrawableWindowsText*>(node->Data);
  if (point ? !PointOnText(*point, node) : !TextInBoundry(text, *window)) return false;
  if (!AddEnabled) return true;
  // With the setting on, a text already selected leaves the selection; with it off, it stays.
  // Either way the text is reported as hit.
  if (State().VornwinRegistry->Boolean(setting::cad::InvertAreaOnSelection) ||
      !Selection->FindText(node))
    Selection->ToggleText(node);
  return true;
}

// Does nothing while Found is still set, so a caller has to clear it before the scan.
entity* TSelectorCommand::PickEntities(const pnt_2d* point, const rect_2d* window) {
  TSketchPage* current = CurrentPage();
  if (Found || !current) return nullptr;
  entity* hit = nullptr;
  for (list_item* item : ListItems(EntitiesOf(current->DataArea))) {
    entity* found = TestKvEntityForPick(ItemEntity(item), point, window);
    if (!found) continue;
    Found = true;
    hit = found;
    if (!TakeAll) break;
  }
  return hit;
}

TStListNode* TSelectorCommand::PickTexts(const pnt_2d* point, const rect_2d* window) {
  TSketchPage* current = CurrentPage();
  // Texts are scanned after entities: an entity already hit hides the texts beneath the click,
  // unless every item is taken.
  if ((Found && !TakeAll) || !current) return nullptr;
  TStListNode* hit = nullptr;
  const TStList& texts = current->TextList;
  for (TStListNode* node = texts.Head; node; node = node == texts.Tail ? nullptr : node->FNext) {
    if (!SelectText(point, window, node)) continue;
    Found = true;
    hit = node;
    if (!TakeAll) break;
  }
  return hit;
}

// The body's result is held by value while Terminate runs, so it must not depend on state that
// Terminate clears. If the body throws, the selector ends first and the exception then goes on to
// the caller.
template <typename Body>
decltype(auto) TSelectorCommand::terminating(const char* where, Body&& body) {
  return Traced(where, [&] {
    try {
      if constexpr (std::is_void_v<decltype(body())>) {
        body();
        Terminate();
      } else {
        auto result = body();
        Terminate();
        return result;
      }
    } catch (...) {
      Terminate();
      throw;
    }
  });
}

bool TSelectorCommand::PickEntity(const pnt_2d* point, const rect_2d* window) {
  return terminating("CmdSeltr.TSelectorCommand.PickEntity", [&] {
    Found = false;
    // When this setting is on, both scans run to their ends and take every hit; when it is off,
    // the first hit stops the search.
    TakeAll = State().VornwinRegistry->Boolean(setting::cad::SelectTopItemOnly);
    PickEntities(point, window);
    PickTexts(point, window);
    return Found;
  });
}

bool TSelectorCommand::PickEntityByPoint(const pnt_2d& point) {
  // This return comes before PickEntity, so in free-form mode the call does not end the selector.
  if (State().EnvironmentObject && State().EnvironmentObject->FreeFormMode) return false;
  return PickEntity(&point, nullptr);
}

// Pick needs both Step 1 and WindowState 2, set here. The prompt is saved before the new status
// line replaces it, and Pick puts it back.
void TSelectorCommand::StartWindow(const pnt_2d& corner) {
  Traced("CmdSeltr.TSelectorCommand.StartWindow", [&] {
    WindowState = 2;
    SavedPrompt = win::utf8ToCp1252(Frame::Status().Prompt().toStdString());
    Step = 1;
    GetSketchDC();
    RubberBox.Activate();
    RubberBox.SetOption(true);
    // Both corners start at the press, so releasing the button without moving gives a window of no
    // size.
    RubberBox.Anchor = RubberBox.Current = corner;
    SetStatusLine("Pick the upper right corner of the window:");
  });
}

void TSelectorCommand::SelectWindowEx2(const pnt_2d& first, const pnt_2d& second) {
  terminating("CmdSeltr.TSelectorCommand.SelectWindowEx2", [&] {
    // The user's setting comes back however the pick ends.
    struct Restore {
      TVornwinRegistry& settings;
      bool value;
      ~Restore() { settings.SetBoolean(setting::cad::SelectTopItemOnly, value); }
    } restore{*State().VornwinRegistry,
              State().VornwinRegistry->Boolean(setting::cad::SelectTopItemOnly)};
    // PickEntity reads the setting again and overwrites TakeAll, so setting TakeAll here would
    // have no effect. The old value is already held in restore at this point.
    restore.settings.SetBoolean(setting::cad::SelectTopItemOnly, true);
    const rect_2d window{first.x, first.y, second.x, second.y};
    PickEntity(nullptr, &window);
  });
}

void TSelectorCommand::ExtendSelection(const pnt_2d& point) {
  terminating("CmdSeltr.TSelectorCommand.ExtendSelection", [&] {
    // AddEnabled goes back to true on every way out, including the early returns and an exception.
    struct Enable {
      bool& flag;
      ~Enable() { flag = true; }
    } enable{AddEnabled};
    TSketchPage* current = CurrentPage();
    // With nothing selected there is no item to extend from, so Shift acts as a plain click.
    if (Selection->Count() == 0) {
      PickEntity(&point, nullptr);
      return;
    }
    if (!current) return;
    // A copy, since the toggles below may change the selection it came from.
    const TSelectionNode last = *Selection->Item(Selection->Count() - 1);
    // The hit test must only find the far end; were it to toggle it too, the range loop would
    // switch it back.
    AddEnabled = false;
    Found = false;
    if (last.Kind == TSelectionNode::kEntity) {
      entity* hit = PickEntities(&point, nullptr);
      if (!hit) return;
      const list_hdr* entities = EntitiesOf(current->DataArea);
      // A side is placed by its first vertex, which is also what the hit test returns for a
      // polyline, so both ends of the range are counted alike.
      const int b = VertexIndexOfEntity(entities, last.IsSide() ? last.FirstVertex : last.Entity);
      const int c = VertexIndexOfEntity(entities, hit);
      // At most one of the two loops runs. From 3 to 6 it toggles 4, 5 and 6; from 6 to 3 it
      // toggles 5, 4 and 3. The starting item is left as it is.
      for (int i = b + 1; i <= c; ++i) Selection->ToggleByVertexIndex(i);
      for (int i = b - 1; i >= c; --i) Selection->ToggleByVertexIndex(i);
      return;
    }
    TStListNode* hit = PickTexts(&point, nullptr);
    if (!hit) return;
    const int n = textIndex(current->TextList, last.TextNode);
    const int k = textIndex(current->TextList, hit);
    if (std::abs(k - n) < 2) return;
    AddEnabled = true;
    // The end test with k + step serves both directions and includes the text that was hit: from 1
    // to 4 the positions are 2, 3 and 4.
    const int step = k > n ? 1 : -1;
    for (int i = n + step; i != k + step; i += step)
      Selection->ToggleText(textAt(current->TextList, i));
  });
}

void TSelectorCommand::SelectAreaSides(TDrawableArea* area) {
  if (!AddEnabled) return;
  const bool invert = State().VornwinRegistry->Boolean(setting::cad::InvertAreaOnSelection);
  list_hdr* vertices = PolylineVertices(area->Outline);
  for (list_item* item : ListItems(vertices)) {
    entity* first = ItemEntity(item);
    entity* second = ItemEntity(item == vertices->tail ? vertices->head : item->next);
    // With the setting on, each side is toggled, so a selected one leaves; with it off, sides are
    // only added. The outline is always walked as closed, its last side leading back to the head.
    if (invert || !Selection->FindSide(first, second, area->Outline))
      Selection->ToggleSide(first, second, area->Outline);
  }
}

void TSelectorCommand::PickArea(const pnt_2d& point) {
  terminating("CmdSeltr.TSelectorCommand.PickArea", [&] {
    TSketchPage* current = CurrentPage();
    if (!current) return;
    const double tolerance = pickTolerance();
    for (TDrawableArea* area : current->AreaList.Areas()) {
      list_hdr* vertices =
          EntityType(area->Outline) == ENTITY_POLYLINE ? PolylineVertices(area->Outline) : nullptr;
      for (list_item* item : ListItems(vertices)) {
        const pnt_2d a = VertexPoint(ItemEntity(item));
        const pnt_2d b =
            VertexPoint(ItemEntity(item == vertices->tail ? vertices->head : item->next));
        // Sides are measured along their chords, bulged or not, just as a click on an arc side is.
        if (!PointOnLine(a, b, point, tolerance)) continue;
        SelectAreaSides(area);
        // One side is enough for an area; going on could toggle all its sides a second time at a
        // vertex. The outer loop continues, so areas that share the side are all taken.
        break;
      }
    }
  });
}

void TSelectorCommand::Pick(const SketchCursor&) {
  if (Step != 1 || WindowState != 2) return;
  Traced("CmdSeltr.TSelectorCommand.Pick", [&] {
    try {
      SetStatusLine(SavedPrompt);
      // The corners come from the rubber box, not from the release's cursor, and are copied before
      // the box is taken down.
      pnt_2d first = RubberBox.Anchor;
      pnt_2d second = RubberBox.Current;
      OrderBoxCorners(first, second);
      RubberBox.Deactivate();
      SelectWindowEx2(first, second);
    } catch (...) {
      WindowState = 1;
      Terminate();
      throw;
    }
    WindowState = 1;
    Terminate();
  });
}

void TSelectorCommand::MouseMove(const SketchCursor& cursor) {
  if (Step != 1 || !RubberBox.Active()) return;
  RubberBox.Size(cursor.WorldRaw);
  ShowRubberStatus(RubberBox);
}

// The base class sees the message first, and the release of the left button completes the window
// only if the base returned 0. Without a dragged window Pick returns at once.
std::int16_t TSelectorCommand::ProcessMessage(const SketchMessage& message,
                                              const SketchCursor& cursor) {
  const std::int16_t result = TDCCommandProcessor::ProcessMessage(message, cursor);
  if (result != 0 || message.message != WM_LBUTTONUP) return result;
  Pick(cursor);
  return 0;
}

void TSelectorCommand::Invalidate() {
  if (RubberBox.Active()) RubberBox.Repaint();
}

bool TSelectorCommand::Terminate() {
  if (RubberBox.Active()) {
    RubberBox.Deactivate();
    RubberBox.Anchor = RubberBox.Current = {};
  }
  // Each pick ends the selector once, however many of its steps ask.
  const bool active = !CommandSet() || CommandSet()->ActiveCommand() == this;
  const bool ended = active ? TDCCommandProcessor::Terminate() : true;
  if (!active) PutSketchDC();
  // Cleared on both paths, so later mouse moves and releases find no window to act on.
  WindowState = 0;
  Step = 0;
  return ended;
}

}  // namespace vorn
