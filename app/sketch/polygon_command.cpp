// Rectangles and regular polygons: picked, placed with typed sizes, stored closed with the
// labels of their last, right and top sides.

#include "app/sketch/polygon_command.h"

#include <cmath>
#include <utility>

#include "app/model/area_code_table.h"
#include "app/model/bulge_geometry.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_lists.h"
#include "app/model/entity_records.h"
#include "app/model/environment.h"
#include "app/model/sketch_file.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/model/sketch_window.h"
#include "app/model/windows_text.h"
#include "app/model/call_template.h"
#include "app/sketch/alignment.h"
#include "app/sketch/area_pen.h"
#include "app/sketch/command_set.h"
#include "app/sketch/frame_services.h"
#include "app/sketch/geo_snap.h"
#include "app/sketch/polyline_command.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/traced.h"
#include "database/kventity.h"
#include "database/kventtypes.h"
#include "platform/win/cp1252.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

constexpr std::int16_t kPolygonCursor = 6;
constexpr std::int16_t kRectangleCursor = 9;
constexpr std::int16_t kMoveCursor = 10;
// Step tells the figures apart: 5 and 6 are picked with two points, 7 and 8 have typed sizes and
// need one pick to be placed. Pick, MouseMove and ProcessMessage all branch on it.
constexpr std::int32_t kPolygonStep = 5;
constexpr std::int32_t kRectangleStep = 6;
constexpr std::int32_t kPlacedPolygonStep = 7;
constexpr std::int32_t kPlacedRectangleStep = 8;
// The DimensionPlacement value at which a stored figure gets no side labels.
constexpr std::int32_t kNoLabels = 2;

// Exact comparison is enough here: the first pick gives anchor and current point the same value,
// and they stay equal until the feedback moves.
bool same(const pnt_2d& a, const pnt_2d& b) { return a.x == b.x && a.y == b.y; }

// "Dimensions Inside" reads inverted while the rectangle's labels are placed.
class InvertedInside {
 public:
  // The stored setting itself is changed: if on, it reads off while the object lives, and the
  // destructor turns it on again, also when an exception leaves the scope.
  explicit InvertedInside(TVornwinRegistry& settings) : settings_(settings) { flip(); }
  ~InvertedInside() { flip(); }
  // A copy would flip the setting once more on its destruction and leave it inverted.
  InvertedInside(const InvertedInside&) = delete;
  InvertedInside& operator=(const InvertedInside&) = delete;

 private:
  void flip() {
    settings_.SetBoolean(setting::cad::DimensionsInside,
                         !settings_.Boolean(setting::cad::DimensionsInside));
  }
  TVornwinRegistry& settings_;
};

}  // namespace

TPolygonCommand::TPolygonCommand(TCommandSet* owner)
    : TEffectDCCommandProcessor(owner),
      RubberPolygon(owner ? owner->Panel() : nullptr),
      RubberBox(owner ? owner->Panel() : nullptr) {
  Cursor = kPolygonCursor;
}

// Looks at the current area, so the answer is no when there is none.
bool TPolygonCommand::sitePlan() const { return AreaInCategory(CurrentArea(), kSiteCategory); }

// Common start of the four figures. The prompt is saved before the caller writes its own, since
// storeFromFeedback and Terminate put it back. Without a current area a polyline is begun now,
// which prepareFigure or finishFigure later finds as the last entity. With one, AreaAtStart makes
// Terminate drop areas left without outline, except for a placed figure on a site plan.
void TPolygonCommand::begin(bool placed) {
  SubStep = 1;
  SavedPrompt = win::utf8ToCp1252(Frame::Status().Prompt().toStdString());
  GetSketchDC();
  ArmAlignment(*this);
  if (!CurrentArea())
    BeginPolyline();
  else if (!placed || !sitePlan())
    AreaAtStart = true;
}

// The cursor replaced here is the one Terminate puts back.
void TPolygonCommand::takeCursor(std::int16_t cursor) {
  SavedCursor = Cursor;
  Cursor = cursor;
  if (CommandSet()) CommandSet()->UpdateCursor();
}

void TPolygonCommand::Polygon(std::int32_t sides) {
  Traced("Cmdpgon.TPolygonCommand.Polygon", [&] {
    // The base class's Terminate is called because begin has not run yet: there is no saved prompt
    // to restore and the current area must stay.
    if (sides < 3 || sides > kMaxPolygonSides) {
      TEffectDCCommandProcessor::Terminate();
      return;
    }
    begin(false);
    SetStatusLine("Pick first point on line:");
    Step = kPolygonStep;
    takeCursor(kRectangleCursor);
    RubberPolygon.SetSides(sides);
  });
}

void TPolygonCommand::Rectangle() {
  Traced("Cmdpgon.TPolygonCommand.Rectangle", [&] {
    begin(false);
    SetStatusLine("Pick first corner of rectangle:");
    Step = kRectangleStep;
    takeCursor(kRectangleCursor);
  });
}

void TPolygonCommand::RectangleEx(const pnt_2d& point, double width, double height) {
  Traced("Cmdpgon.TPolygonCommand.RectangleEx", [&] {
    begin(true);
    SetStatusLine("Pick first corner of rectangle:");
    Step = kPlacedRectangleStep;
    // On a site plan the typed sizes are in the survey call's unit and are converted to the
    // sketch's; elsewhere they are taken as they are.
    const double factor =
        sitePlan()
            ? SurveyUnitToSketch(ActiveSketchUnit(), SurveyCallUnit(ActiveSketchTerms(State())))
            : 1;
    PlaceWidth = width * factor;
    PlaceHeight = height * factor;
    RubberBox.Activate();
    RubberBox.SetOption(true);
    placeBox(point);
    SetStatusLine("Pick the placement point of the rectangle:");
    SubStep = 2;
  });
}

void TPolygonCommand::EquilateralEx(const pnt_2d& point, double sides, double sideLength) {
  Traced("Cmdpgon.TPolygonCommand.EquilateralEx", [&] {
    // The count is rounded first, so 2.6 gives a triangle while 2.4 is refused. The test is
    // written as a negated range so that a NaN fails it too, before the cast to an integer.
    const double count = std::nearbyint(sides);
    if (!(count >= 3 && count <= kMaxPolygonSides)) {
      TEffectDCCommandProcessor::Terminate();
      return;
    }
    begin(true);
    takeCursor(kMoveCursor);
    SetStatusLine("Pick first point on line:");
    Step = kPlacedPolygonStep;
    const double length =
        sideLength * (sitePlan() ? SurveyUnitToSketch(ActiveSketchUnit(),
                                                      SurveyCallUnit(ActiveSketchTerms(State())))
                                 : 1);
    RubberPolygon.SetSides(static_cast<std::int32_t>(count));
    RubberPolygon.SetFixedLength(length);
    RubberPolygon.Activate();
    // The first side starts at the given point and runs level to the right for the fixed length.
    RubberPolygon.Anchor = point;
    RubberPolygon.Current = {point.x + length, point.y};
    SetStatusLine("Pick the placement point of the polygon:");
    SubStep = 2;
    // Step and SubStep are set by now, so this MouseMove takes the placed polygon's branch and the
    // figure follows the pointer from the start.
    if (TSketchPanel* panel = Panel()) MouseMove(panel->Input.CurrentCursor);
  });
}

// The point is the box's upper left corner.
void TPolygonCommand::placeBox(const pnt_2d& point) {
  // With the point at (10, 20), a width of 6 and a height of 4, the opposite corner is (16, 16): y
  // grows upwards, so the height is subtracted.
  RubberBox.Move({point.x + PlaceWidth, point.y - PlaceHeight}, point);
}

// A picked figure takes two calls, the first setting the anchor and the second storing it. A
// placed one is stored by its first call.
void TPolygonCommand::Pick(const SketchCursor& cursor) {
  Traced("Cmdpgon.TPolygonCommand.Pick", [&] {
    TEffectDCCommandProcessor::Pick(cursor);
    const std::int32_t step = Step;
    const bool picked = step == kPolygonStep || step == kRectangleStep;
    // Runs after success and failure alike, so an exception while storing still ends the command
    // before it is passed on. Only a picked figure resets the pen, and only after Terminate.
    auto endFigure = [&] {
      StoredArea = nullptr;
      if (picked)
        if (TSketchPage* page = CurrentPage()) page->AreaList.SetCurrentArea(nullptr);
      Terminate();
      if (picked) ResetPen();
    };
    try {
      if (picked && SubStep == 1) {
        TRubberPrimative& rubber =
            step == kPolygonStep ? static_cast<TRubberPrimative&>(RubberPolygon) : RubberBox;
        rubber.Activate();
        if (step == kRectangleStep) RubberBox.SetOption(true);
        // Both points start equal, so a second pick without any movement is refused as zero-size.
        rubber.Anchor = rubber.Current = cursor.World;
        SetStatusLine(step == kPolygonStep ? "Pick the upper right corner of the window:"
                                           : "Pick the other corner of the rectangle:");
        SubStep = 2;
        return;
      }
      // In any other step nothing is stored and the command stays as it is.
      if (!picked && step != kPlacedPolygonStep && step != kPlacedRectangleStep) return;
      storeFromFeedback();
      if (TSketchPage* page = CurrentPage();
          step == kPlacedRectangleStep && page && RefreshAreaValueLabels(*page))
        if (SketchWindow* window = ActiveSketchWindow()) window->RefreshScreen2Click();
      endFigure();
    } catch (...) {
      endFigure();
      throw;
    }
  });
}

// The feedback that is active decides what is stored. It is taken off the screen first, but its
// points are cleared only after storing, since the zero-size test and the rectangle still read
// them. The prompt and alignment are restored even when the figure was refused.
void TPolygonCommand::storeFromFeedback() {
  if (RubberPolygon.Active()) {
    RubberPolygon.Deactivate();
    StorePolygon(RubberPolygon.Vertices);
    RubberPolygon.Anchor = RubberPolygon.Current = {0, 0};
  } else if (RubberBox.Active()) {
    RubberBox.Deactivate();
    StoreRectangle(RubberBox.Anchor, RubberBox.Current);
    RubberBox.Anchor = RubberBox.Current = {0, 0};
  }
  SubStep = 1;
  SetStatusLine(SavedPrompt);
  EndAlignment(*this);
  FinishAreaIfNeeded();
}

// Finds the area the figure belongs to, asking for one if none is current, and the definition for
// its pen. A null result means a free-form figure, which keeps the free-form definition.
TDrawableArea* TPolygonCommand::prepareFigure(const TDDA*& definition) {
  definition = FreeFormDefinition(State());
  TDrawableArea* area = CurrentArea();
  // The new area's own outline is purged first, so that it is not left behind when the link moves
  // to the polyline.
  if (!area && AskDefineArea(area) && area) {
    // The polyline begun with the figure becomes the new area's outline.
    if (area->Outline) kv_purge_entity(area->Outline);
    area->Outline = LastEntity(CurrentDataArea());
  }
  // An area's type replaces the free-form definition, and the result may be null. The pen then
  // stays as it is, and the callers fall back on feet for the labels.
  if (area) definition = State().DDAList ? FindAreaType(*State().DDAList, area->AreaType) : nullptr;
  if (definition) SetPenFromDefinition(*definition);
  return area;
}

// The label hangs on the vertex where the side ends; the other vertex is where it begins. It is in
// the text list and linked to its vertex before UpdateLineDim is given the two ends.
void TPolygonCommand::labelSide(list_item* labelled, list_item* other, DimensionTypes kind) {
  auto* label = new TWindowsDimension();
  label->SetOwner(labelled);
  label->SetKind(kind, ActiveSketchTerms(State()));
  const TFont& font = State().EnvironmentObject->DefaultDimensionFont;
  label->SetHandle(font.Handle());
  label->SetColor(font.Color);
  auto* node = new TStListNode(label);
  CurrentTextList()->AppendNode(node);
  SetVertexLabelNode(ItemEntity(labelled), node);
  UpdateLineDim(ItemEntity(labelled), ItemEntity(other));
}

// Expects the vertices to be in place. Style and closing come before DrawEntity, so the figure is
// drawn once in its final look.
void TPolygonCommand::finishFigure(TDrawableArea* area, const TDDA* definition) {
  entity* figure = area ? area->Outline : LastEntity(CurrentDataArea());
  // Without a polyline there is nothing to style or close, and StoredArea stays unset.
  if (EntityType(figure) != ENTITY_POLYLINE) return;
  if (definition) {
    const double width = definition->GetWidth(ActiveSketchUnit());
    SetEntityLineType(figure, definition->Linestyle.c_str(), width);
    SetPolylineWidths(figure, width);
    SetEntityColorDeep(figure, definition->Color);
  }
  if (area)
    area->CloseArea(*CurrentPage());
  else
    SetPolylineClosed(figure);
  DrawEntity(figure);
  // Stays set through FinishAreaIfNeeded in storeFromFeedback, until Pick clears it at the end of
  // the figure. It is null for a free-form figure.
  StoredArea = area;
}

// Called before prepareFigure, so a refused figure does not ask the user to define an area.
bool TPolygonCommand::refusedZeroSize(const TRubberPrimative& rubber, const char* text) {
  if (!same(rubber.Anchor, rubber.Current)) return false;
  TSketchPanel* panel = Panel();
  MessageBoxA(panel ? panel->hwnd() : nullptr, text, "Error", MB_OK);
  return true;
}

void TPolygonCommand::StorePolygon(const std::vector<pnt_2d>& vertices) {
  Traced("Cmdpgon.TPolygonCommand.StorePolygon", [&] {
    if (refusedZeroSize(RubberPolygon, "Cannot add a zero-size polygon.")) return;
    const TDDA* definition = nullptr;
    TDrawableArea* area = prepareFigure(definition);
    // The vertices are appended backwards: A, B, C are stored as C, B, A. The last vertex in the
    // list is therefore A, and the label below goes on the side from B to A.
    for (auto vertex = vertices.rbegin(); vertex != vertices.rend(); ++vertex)
      AppendVertex(*vertex);
    if (area && State().VornwinRegistry->Integer(setting::cad::DimensionPlacement) != kNoLabels) {
      list_hdr* list = PolylineVertices(area->Outline);
      list_item* last = LastItem(list);
      labelSide(last, ItemBefore(list, last), definition ? definition->Dimension : dtFeet);
    }
    finishFigure(area, definition);
  });
}

void TPolygonCommand::StoreRectangle(const pnt_2d& a, const pnt_2d& b) {
  Traced("Cmdpgon.TPolygonCommand.StoreRectangle", [&] {
    if (refusedZeroSize(RubberBox, "Cannot add a zero-size rectangle.")) return;
    const TDDA* definition = nullptr;
    TDrawableArea* area = prepareFigure(definition);
    // Copies are put in order, so the two picks may come in either direction. Picks at (10, 2) and
    // (4, 8) give low (4, 2) and high (10, 8), stored as (4, 2), (10, 2), (10, 8), (4, 8). The
    // closing side is not stored as a fifth point.
    pnt_2d low = a;
    pnt_2d high = b;
    OrderBoxCorners(low, high);
    for (const pnt_2d& corner : {low, pnt_2d{high.x, low.y}, high, pnt_2d{low.x, high.y}})
      AppendVertex(corner);
    if (area && State().VornwinRegistry->Integer(setting::cad::DimensionPlacement) != kNoLabels) {
      list_hdr* list = PolylineVertices(area->Outline);
      list_item* fourth = LastItem(list);
      list_item* third = ItemBefore(list, fourth);
      const DimensionTypes kind = definition ? definition->Dimension : dtFeet;
      // Must live across both labelSide calls; it ends with this block, so the setting is back
      // before finishFigure.
      const InvertedInside inverted(*State().VornwinRegistry);
      // The third corner ends the right side and the fourth the top side, so each label is
      // measured from the corner before it.
      labelSide(third, ItemBefore(list, third), kind);
      labelSide(fourth, third, kind);
    }
    finishFigure(area, definition);
  });
}

// A placed figure follows the pointer without a first pick. A picked one has no feedback until its
// anchor is set, so until then only the snapping tracks the point.
void TPolygonCommand::MouseMove(const SketchCursor& cursor) {
  Traced("Cmdpgon.TPolygonCommand.MouseMove", [&] {
    if (Step == kPlacedPolygonStep) {
      RubberPolygon.SetLength(cursor.World);
      return;
    }
    if (Step == kPlacedRectangleStep) {
      placeBox(cursor.World);
      return;
    }
    TRubberPrimative* rubber = Step == kPolygonStep ? static_cast<TRubberPrimative*>(&RubberPolygon)
                               : Step == kRectangleStep ? static_cast<TRubberPrimative*>(&RubberBox)
                                                        : nullptr;
    if (!rubber) return;
    if (rubber->Active()) {
      rubber->SnapSize(cursor.World, cursor.WorldRaw);
      ShowRubberStatus(*rubber);
    } else if (TSketchPanel* panel = Panel()) {
      panel->GeoSnap().TrackPoint(cursor.World);
    }
  });
}

void TPolygonCommand::turnPlaced(double angle, const SketchCursor& cursor) {
  if (Step == kPlacedRectangleStep) RubberBox.SetAngle(angle);
  if (Step == kPlacedPolygonStep) RubberPolygon.SetAngle(angle);
  std::swap(PlaceWidth, PlaceHeight);
  // Shows the turned figure at the pointer at once, without waiting for the mouse to move.
  MouseMove(cursor);
}

// The base class gets the message first, and anything but 0 from it ends the handling. Here too -1
// means handled and 0 not.
std::int16_t TPolygonCommand::ProcessMessage(const SketchMessage& message,
                                             const SketchCursor& cursor) {
  return Traced("Cmdpgon.TPolygonCommand.ProcessMessage", [&]() -> std::int16_t {
    if (const std::int16_t result = TEffectDCCommandProcessor::ProcessMessage(message, cursor))
      return result;
    switch (message.message) {
      case WM_KEYDOWN: {
        // Read before any turn, as R switches on it: at 0 the figure turns to 90, at any other
        // angle back to 0. H and V set the angle outright.
        const double angle =
            Step == kPlacedPolygonStep ? RubberPolygon.ExtraAngle : RubberBox.BoxAngle;
        if (message.wParam == 'H') turnPlaced(0, cursor);
        if (message.wParam == 'V') turnPlaced(90, cursor);
        if (message.wParam == 'R') turnPlaced(angle != 0 ? 0 : 90, cursor);
        return -1;
      }
      case WM_LBUTTONUP:
        // With DragOn the release of the button counts as a pick, but only for picked figures; a
        // placed one ignores it.
        if (State().VornwinRegistry->Boolean(setting::cad::DragOn) &&
            (Step == kPolygonStep || Step == kRectangleStep))
          Pick(cursor);
        return -1;
      case WM_RBUTTONUP:
        if (RubberPolygon.Active()) RubberPolygon.Deactivate();
        Cancel();
        return -1;
      default: return 0;
    }
  });
}

// Ends both a stored and an abandoned figure, so each step must also work when its part is already
// done, such as feedback that storeFromFeedback has switched off.
bool TPolygonCommand::Terminate() {
  return Traced("Cmdpgon.TPolygonCommand.Terminate", [&] {
    Cursor = SavedCursor;
    TSketchPage* page = CurrentPage();
    // The current area is let go first, as it may be one of those dropped next.
    if (page) page->AreaList.SetCurrentArea(nullptr);
    // A figure given up after Define Area leaves no area without outline behind.
    if (AreaAtStart && page) page->AreaList.DropAreasWithoutOutline();
    AreaAtStart = false;
    if (RubberBox.Active()) RubberBox.Deactivate();
    if (RubberPolygon.Active()) RubberPolygon.Deactivate();
    // A figure given up leaves the prompt it found.
    SetStatusLine(SavedPrompt);
    return TEffectDCCommandProcessor::Terminate();
  });
}

// An interrupted figure is not continued; resuming ends it.
void TPolygonCommand::Resume() { Terminate(); }

void TPolygonCommand::Offset(const pnt_2d& vector) {
  TEffectDCCommandProcessor::Offset(vector);
  // Inactive feedback has no points worth shifting: the next figure sets them anew.
  if (RubberPolygon.Active()) RubberPolygon.Offset(vector);
  if (RubberBox.Active()) RubberBox.Offset(vector);
}

void TPolygonCommand::Invalidate() {
  if (RubberPolygon.Active()) RubberPolygon.Repaint();
  if (RubberBox.Active()) RubberBox.Repaint();
}

}  // namespace vorn
