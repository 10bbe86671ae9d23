/*
 * Gives an area built from data the side labels and vertex attributes that its outline needs for
 * display. CreateAreaDimensions walks the outline, hangs one label on the end vertex of each side
 * and lets UpdateLineDim place, word and turn it; UpdateLineDim finds the label again through that
 * same vertex, so it can also be called later for a single side. NormalizeAreaType settles the
 * area code first and then looks up the definition whose width the vertices take. An area without
 * an outline vertex list gets no labels and no widths.
 */
#include "app/handheld/area_dimensions.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "app/model/area_code_table.h"
#include "app/model/bulge_geometry.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_records.h"
#include "app/model/environment.h"
#include "app/model/list_walk.h"
#include "app/model/sketch_file.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/model/settings.h"
#include "app/model/trace.h"
#include "kernel/kvmath.h"

namespace vorn {
namespace {

// In degrees, as the angles compared in UpdateLineDim are.
constexpr double kAngleTolerance = 1e-4;

list_hdr* outlineVertices(const TDrawableArea& area) { return PolylineVertices(area.Outline); }

}  // namespace

void CreateAreaDimensions(TDrawableArea& area, ProgramState& state) {
  list_hdr* vertices = outlineVertices(area);
  if (!vertices || !CurrentTextList()) return;
  for (list_item* item : ListItems(vertices)) {
    // The last side wraps round: with vertices A, B and C the labels belong to AB, BC and CA,
    // hanging on B, C and A.
    list_item* endItem = item == LastItem(vertices) ? FirstItem(vertices) : item->next;
    auto* label = new TWindowsDimension();
    label->SetOwner(endItem);
    const TFont& font = state.EnvironmentObject->DefaultDimensionFont;
    label->SetHandle(font.Handle());
    label->SetColor(font.Color);
    auto* node = new TStListNode(label);
    // The node must hang on the vertex before UpdateLineDim runs, since that is where the function
    // looks for the label; without it the call returns at once and the label stays unplaced.
    SetVertexLabelNode(ItemEntity(endItem), node);
    UpdateLineDim(ItemEntity(endItem), ItemEntity(item), state);
    CurrentTextList()->AppendNode(node);
  }
}

void UpdateLineDim(entity* end, entity* start, ProgramState& state) {
  try {
    TStListNode* node = VertexLabelNode(end);
    if (!node) return;
    auto* label = static_cast<TWindowsDimension*>(node->Data);
    const pnt_2d from = VertexPoint(start);
    const pnt_2d to = VertexPoint(end);
    pnt_2d at{};
    LineLengthLabelPoint(from, to, at, VertexBulge(start), true, state);
    label->Justification = jtTopLeft;
    label->SetPosition(at);
    label->SetKind(label->Kind, ActiveSketchTerms(state));
    double angle = 0;
    if (state.VornwinRegistry && state.VornwinRegistry->Boolean(setting::cad::AutoRotate)) {
      // Text running from start to end would stand on its head on sides pointing left, so these
      // are measured from end to start: a side at 180 degrees gets its label at 0. Exactly 90 is
      // kept while 270 is turned, so that both vertical directions read the same way.
      angle = GetLineAngle(from, to);
      if (kv_parmgt(angle, 90, kAngleTolerance) && kv_parmle(angle, 270, kAngleTolerance))
        angle = GetLineAngle(to, from);
    }
    label->SetRot_Ang(angle);
  } catch (const std::exception& error) {
    DebugMessage(std::string("Exception in DimArea.UpdateLineDim: ") + error.what());
    // The exception is only logged here and still reaches the caller, which ends the loop of
    // CreateAreaDimensions with the remaining sides unlabelled.
    throw;
  }
}

void NormalizeAreaType(TDrawableArea& area) {
  // Must come before the lookup below, which searches by the numbered code.
  if (area.AreaType == "GLA") area.AreaType = "GLA1";
  if (area.AreaType == "GBA") area.AreaType = "GBA1";
  TDDAList* codes = area.State.DDAList;
  const TDDA* definition = codes ? FindAreaType(*codes, area.AreaType) : nullptr;
  list_hdr* vertices = outlineVertices(area);
  if (!vertices) return;
  if (entity* first = ItemEntity(FirstItem(vertices)))
    std::memcpy(area.Outline->line_style, first->line_style, sizeof area.Outline->line_style);
  const double width = definition ? definition->GetWidth(ActiveSketchUnit()) : 0;
  for (list_item* item : ListItems(vertices)) {
    entity* vertex = ItemEntity(item);
    auto* geometry = static_cast<vertex_ent*>(vertex->geometry);
    if (!geometry) continue;
    // The comparison runs over the whole field, so the terminating NUL counts too and a longer
    // name that merely begins with CONTINUOUS does not match.
    const bool continuous =
        std::strncmp(vertex->line_style, "CONTINUOUS", sizeof vertex->line_style) == 0;
    geometry->start_width = geometry->end_width = continuous ? width : 0;
  }
}

}  // namespace vorn
