/*
 * Grows area outlines vertex by vertex inside the engine's current data area, and keeps the list
 * that owns the area objects. The current data area has to be that of the area's page, since new
 * outline entities are added there. Deleting an area frees its object but leaves the outline
 * entity in the drawing.
 */
#include "app/model/sketch_pages.h"

#include <algorithm>
#include <cmath>

#include "app/model/program_state.h"
#include "database/kvdata.h"
#include "database/kventity.h"
#include "database/kventtypes.h"
#include "kernel/kvlist.h"

namespace vorn {
namespace {

// For example, 1.23456 becomes 12345.6, rounds to 12346 and returns as 1.2346.
double roundToTenThousandth(double value) { return std::round(value * 10000.0) / 10000.0; }

}  // namespace

void TDrawableArea::CreateOutline() {
  if (!CurrentDataArea) return;
  entity* outline = Outline ? Outline : kv_create_default_entity(CurrentDataArea);
  polyline_ent* polyline = outline ? kv_create_polyline_ent() : nullptr;
  if (!polyline) {
    // Only an entity made by this call is purged; one the area already had stays its outline.
    if (outline != Outline) kv_purge_entity(outline);
    return;
  }
  kv_set_entity_geometry(outline, ENTITY_POLYLINE, polyline);
  if (outline != Outline) kv_update_entity_list(CurrentDataArea, 0, outline);
  Outline = outline;
}

bool TDrawableArea::AddVertex(const pnt_2d& point) {
  if (!Outline || !Outline->geometry) CreateOutline();
  // Catches both a failed CreateOutline and an existing outline of another entity type, which the
  // cast below must not see.
  if (!Outline || !Outline->geometry || Outline->entity_type != ENTITY_POLYLINE) return false;
  auto* polyline = static_cast<polyline_ent*>(Outline->geometry);
  double width = kv_get_sys_tracewid(CurrentDataArea);
  pnt_3d at{roundToTenThousandth(point.x), roundToTenThousandth(point.y), kv_get_sys_elevation(CurrentDataArea)};
  entity* vertex = kv_construct_vertex(CurrentDataArea, &at, width, width, 0, 0, 0, 0, 0, 0, 0);
  if (!vertex) return false;
  if (!polyline->vertices) polyline->vertices = ll_create_list();
  if (!polyline->vertices || ll_add_list_item(polyline->vertices, 1, vertex, ENTITY_VERTEX) != 1) {
    // The list did not take the vertex, so it is freed here.
    kv_purge_entity(vertex);
    return false;
  }
  // The first vertex keeps a link back to the last: its label measures the closing side.
  polyline->vertices->head->prev = polyline->vertices->tail;
  return true;
}

TDrawableArea* TDrawableAreaList::AddArea(const std::string& name, const std::string& code, double multiplier,
                                          TDrawableArea* subtractFrom, const std::string& subtractFromName,
                                          std::uint8_t sign) {
  auto area = std::make_unique<TDrawableArea>();
  area->AreaName = name.substr(0, 20);
  area->AreaType = code;
  area->Multiplier = multiplier;
  area->SubtractFromPtr = subtractFrom;
  area->SubtractFrom = subtractFromName;
  area->PosNeg = sign;
  // Taken before the move below, which leaves the local pointer empty.
  current_ = area.get();
  areas_.push_back(std::move(area));
  return current_;
}

void TDrawableAreaList::Delete(TDrawableArea* area) {
  // Links go before the area is freed, so none dangles; the SubtractFrom names stay.
  for (const auto& other : areas_)
    if (other->SubtractFromPtr == area) other->SubtractFromPtr = nullptr;
  if (current_ == area) current_ = nullptr;
  std::erase_if(areas_, [area](const auto& item) { return item.get() == area; });
}

void TDrawableAreaList::RemoveAreasWithoutOutline() {
  // Collected first because Delete erases from the vector being walked. An outline whose polyline
  // has no vertices still counts as geometry and keeps its area.
  std::vector<TDrawableArea*> empty;
  for (const auto& area : areas_)
    if (!area->Outline || !area->Outline->geometry) empty.push_back(area.get());
  for (TDrawableArea* area : empty) Delete(area);
}

}  // namespace vorn
