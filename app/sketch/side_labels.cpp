// The length label of each finished side of an outline: made and placed at once,
// handed to the text command for placing by hand, or not made; and the resumption of
// the polyline command that follows each.

#include "app/model/area_code_table.h"
#include "app/model/bulge_geometry.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_records.h"
#include "app/model/environment.h"
#include "app/model/call_template.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/sketch/command_set.h"
#include "app/sketch/geo_snap.h"
#include "app/sketch/sketch_panel.h"
#include "app/sketch/polyline_command.h"
#include "app/sketch/traced.h"
#include "kernel/kvmath.h"

namespace vorn {
namespace {

// Reacts to a side that has just been drawn: PlaceDim reads the placement setting and takes one of
// three ways. The automatic way hangs a label on the side's vertex and has UpdateLineDim work on
// it with the vertex at the other end. The manual way derives a point and an angle from the rubber
// band and passes them to the text command. Given a current area, the automatic way ends in
// resumptionCycle, as does the way without a label; the manual way instead leaves the command
// suspended with Step at 9.
constexpr double kAngleTolerance = 1e-4;

}  // namespace

DimensionTypes SiteLabelKind(const TVornwinRegistry& settings) {
  // The enumerated setting outranks the bearing type: with it on, a bearing type of 3 still gives
  // dtEnumerated, not dtRadians.
  if (settings.Boolean(setting::printing::Enumerated)) return dtEnumerated;
  switch (settings.Integer(setting::survey::SurveyBearingType)) {
    case 1: return dtMetes;
    case 3: return dtRadians;
    default: return dtAzimuth;
  }
}

void TPolylineCommand::PlaceDim() {
  Traced("CmdLines.TPolylineCommand.PlaceDim", [&] {
    if (AtPOB) leavePob();
    switch (State().VornwinRegistry->Integer(setting::cad::DimensionPlacement)) {
      case 1:
        RubberPolyline.SetActive(false);
        Suspend();
        PlaceDimManually();
        return;
      case 2: resumptionCycle(); return;
      case 0: break;
      default: return;
    }
    TDrawableArea* area = CurrentArea();
    if (!area) return;
    list_hdr* vertices = PolylineVertices(area->Outline);
    entity* labelled = ItemEntity(LastVertex);
    // A vertex that already carries a label node is passed over, so a repeated call adds no second
    // label to it.
    if (vertices && labelled && !VertexLabelNode(labelled)) {
      addSideLabel(LastVertex, State().EnvironmentObject->DefaultDimensionFont, isSiteOutline());
      // The other end is the last vertex when the outline closes, otherwise the one before
      // LastVertex. A lone vertex has no other end, so it stands in for itself and the test below
      // skips UpdateLineDim.
      list_item* other = ClosingSegment ? LastItem(vertices) : ItemBefore(vertices, LastVertex);
      if (!ClosingSegment && ItemCount(vertices) == 1) other = LastVertex;
      if (ItemEntity(other) != labelled) UpdateLineDim(labelled, ItemEntity(other));
    }
    resumptionCycle();
  });
}

void TPolylineCommand::addSideLabel(list_item* vertex, const TFont& font, bool site) {
  auto* label = new TWindowsDimension();
  label->SetOwner(vertex);
  if (site) label->SetKind(SiteLabelKind(*State().VornwinRegistry), ActiveSketchTerms(State()));
  label->SetHandle(font.Handle());
  label->SetColor(font.Color);
  // One node serves both the text list and the vertex; the vertex's link is what PlaceDim tests
  // before labelling.
  auto* node = new TStListNode(label);
  CurrentTextList()->AppendNode(node);
  SetVertexLabelNode(ItemEntity(vertex), node);
}

void TPolylineCommand::resumptionCycle() {
  Step = 9;
  Suspend();
  if (TTextCommand* text = CommandSet() ? CommandSet()->GetText() : nullptr) text->Abort();
}

void TPolylineCommand::PlaceDimManually() {
  TCommandSet* set = CommandSet();
  TDrawableArea* area = CurrentArea();
  if (!set) return;
  const TRubberLine& line = RubberPolyline.DrawingLine;
  const pnt_2d from = line.Previous;
  const pnt_2d to = ClosingSegment ? RubberPolyline.ClosingLine.Anchor : line.Anchor;
  double bulge = 0;
  if (const list_hdr* vertices = area ? PolylineVertices(area->Outline) : nullptr)
    bulge = VertexBulge(ItemEntity(ItemBefore(vertices, LastItem(vertices))));
  pnt_2d point{};
  LineLengthLabelPoint(from, to, point, bulge, false, State());
  double angle = 0;
  if (State().VornwinRegistry->Boolean(setting::cad::AutoRotate)) {
    angle = GetLineAngle(from, to);
    // Keeps the text from reading upside down: an angle above 90 and up to 270 is replaced by that
    // of the reversed line, so 180 becomes 0 and 270 becomes 90, while 90 itself stays.
    if (kv_parmgt(angle, 90, kAngleTolerance) && kv_parmle(angle, 270, kAngleTolerance))
      angle = GetLineAngle(to, from);
  }
  Step = 9;
  SnapWasActive = Panel() && Panel()->GeoSnap().Active();
  TSketchPage* page = CurrentPage();
  const TFont& font = page ? page->DimensionFont : State().EnvironmentObject->DefaultDimensionFont;
  if (TTextCommand* text = set->GetText())
    text->PlaceDimText(LastLengthText, font.Handle(), nullptr, angle, 0, point, ClosingSegment,
                       font.Color);
}

}  // namespace vorn
