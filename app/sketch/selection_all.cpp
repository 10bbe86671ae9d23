// Whole classes of a page's things added to the selection: areas, free-form lines,
// icons, texts, side labels and survey calls. Nothing selected is taken out.

#include "app/model/drawable_text.h"
#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "app/model/sketch_page.h"
#include "app/sketch/pick_points.h"
#include "app/sketch/selection.h"

namespace vorn {
namespace {

// Walks a page's areas, entities and texts and puts the wanted ones into the selection through the
// Toggle methods. Because toggling a selected thing would take it out, each addition first asks
// the matching Find method. Polylines go in side by side, other entities and texts as single
// items.
bool outlinesAnArea(const TSketchPage& page, const entity* record) {
  for (const TDrawableArea* area : page.AreaList.Areas())
    if (area->Outline == record) return true;
  return false;
}

}  // namespace

void TSelection::addAllSides(entity* polyline) {
  list_hdr* vertices = PolylineVertices(polyline);
  for (list_item* item : ListItems(vertices)) {
    entity* first = ItemEntity(item);
    // The last vertex pairs with the first: A, B, C, D gives AB, BC, CD and DA.
    entity* second = ItemEntity(item == vertices->tail ? vertices->head : item->next);
    if (!FindSide(first, second, polyline)) ToggleSide(first, second, polyline);
  }
}

void TSelection::SelectAllLabels(TSketchPage& page, bool dimensions, bool surveyCalls) {
  for (TStListNode* node = page.TextList.Head; node;
       node = node == page.TextList.Tail ? nullptr : node->FNext) {
    const auto* label =
        dynamic_cast<const TWindowsDimension*>(static_cast<TDrawableWindowsText*>(node->Data));
    const bool survey = label && label->Kind >= dtMetes && label->Kind <= dtEnumerated;
    // Without `dimensions` only texts that are no TWindowsDimension are taken, and `surveyCalls`
    // has no effect. With it, either the survey kinds or dtFeet alone are taken, never both in one
    // call.
    const bool wanted =
        !dimensions ? !label : label && (surveyCalls ? survey : label->Kind == dtFeet);
    if (wanted && !FindText(node)) ToggleText(node);
  }
}

void TSelection::SelectAllIcons(TSketchPage& page) {
  for (list_item* item : ListItems(EntitiesOf(page.DataArea))) {
    entity* record = ItemEntity(item);
    if (item->datatype == ENTITY_INSERT && HasTypeRecord(record) && !IsFillInsert(record) &&
        !FindEntity(record))
      ToggleEntity(record);
  }
}

void TSelection::SelectAllAreas(TSketchPage& page) {
  for (TDrawableArea* area : page.AreaList.Areas()) {
    entity* outline = area->Outline;
    // An area may have no outline, and there is then nothing to select.
    if (!outline) continue;
    if (EntityType(outline) == ENTITY_POLYLINE)
      addAllSides(outline);
    else if (!FindEntity(outline))
      ToggleEntity(outline);
  }
}

void TSelection::SelectAllFreeFormLines(TSketchPage& page) {
  for (list_item* item : ListItems(EntitiesOf(page.DataArea))) {
    entity* record = ItemEntity(item);
    switch (item->datatype) {
      case ENTITY_LINE:
      case ENTITY_CIRCLE:
      case ENTITY_ARC:
      case ENTITY_ELLIPSE:
        // Unlike polylines, circles are not checked against the areas; one already added as an
        // outline is kept by the FindEntity test.
        if (!FindEntity(record)) ToggleEntity(record);
        break;
      case ENTITY_POLYLINE:
        if (!outlinesAnArea(page, record)) addAllSides(record);
        break;
      default: break;
    }
  }
}

// Labels need three passes, as each takes one group. Plain texts come first, so FirstText prefers
// them when no text was selected before.
void TSelection::SelectAll(TSketchPage& page) {
  SelectAllAreas(page);
  SelectAllFreeFormLines(page);
  SelectAllIcons(page);
  SelectAllLabels(page, false, false);
  SelectAllLabels(page, true, false);
  SelectAllLabels(page, true, true);
}

}  // namespace vorn
