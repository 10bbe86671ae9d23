// The side labels of every outline of the current page, as the page's dimension mode
// wants them: placed from the side's start (0) or end (1), or none (2).

#include <vector>

#include "app/model/drawable_area.h"
#include "app/model/drawable_text.h"
#include "app/model/entity_lists.h"
#include "app/model/entity_records.h"
#include "app/model/environment.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/sketch_page.h"
#include "app/model/windows_text.h"
#include "app/sketch/command_set.h"
#include "app/sketch/sketch_form_page.h"

namespace vorn {
namespace {

constexpr std::int32_t kHidden = 2;

std::vector<entity*> outlines(const TSketchPage& page) {
  std::vector<entity*> found;
  for (TDrawableArea* area : page.AreaList.Areas())
    if (EntityType(area->Outline) == ENTITY_POLYLINE) found.push_back(area->Outline);
  return found;
}

// A label of the default dimension font for the side that ends at the vertex.
void addLabel(TSketchPage& page, entity* polyline, entity* vertex) {
  auto* label = new TWindowsDimension();
  const TFont& font = page.State().EnvironmentObject->DefaultDimensionFont;
  label->SetHandle(font.Handle());
  label->SetColor(font.Color);
  label->SetOwner(FindVertexNode(polyline, vertex));
  auto* node = new TStListNode(label);
  SetVertexLabelNode(vertex, node);
  page.TextList.AppendNode(node);
}

}  // namespace

void TSketchForm::ChangeDimensionPlacement(std::int32_t mode) {
  TSketchPage* page = CurrentPage();
  if (!page || !panel_ || mode < 0 || mode > kHidden) return;
  // A forms program sets the mode of its bound window while the user may work in
  // another: the labels are looked up, made and worded in this window's page alone.
  const CurrentPageScope scope(page);
  TCommandSet& commands = panel_->CommandSet();
  for (entity* polyline : outlines(*page)) {
    const list_hdr* vertices = PolylineVertices(polyline);
    for (list_item* item : ListItems(vertices)) {
      entity* vertex = ItemEntity(item);
      TStListNode* node = VertexLabelNode(vertex);
      if (mode == kHidden) {
        if (!node) continue;
        if (TSelectionNode* selected = commands.Selection().FindText(node))
          commands.Selection().Remove(selected);
        SetVertexLabelNode(vertex, nullptr);
        page->TextList.Delete(node);
        continue;
      }
      // A label names the side that ends at its vertex; the first vertex's side is the
      // closing one from the last.
      entity* previous = ItemEntity(ItemBefore(vertices, item));
      if (previous == vertex) continue;
      if (!node) addLabel(*page, polyline, vertex);
      if (mode == 0)
        commands.PolylineCommand->UpdateLineDim(vertex, previous);
      else
        commands.PolylineCommand->UpdateLineDimFromEnd(previous, vertex);
    }
  }
  if (mode == kHidden) RefreshScreen2Click();
}

void TSketchForm::ToggleDimensions1Click() {
  TSketchPage* page = CurrentPage();
  if (!page) return;
  page->DimensionPlacement = page->DimensionPlacement >= kHidden ? 0 : page->DimensionPlacement + 1;
  ChangeDimensionPlacement(page->DimensionPlacement);
}

}  // namespace vorn
