// Entities as a screen context sees them: those on its usable layers, whether
// they lie in its UCS, and their view rectangles per on-screen place.

#include "database/entities/list_walk.h"
#include "database/kvdata.h"
#include "database/kventplaces.h"
#include "database/kvscreen.h"
#include "kernel/kvanalytic.h"
#include "kernel/support/list_walk.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace {

// Picks out the drawing's entities whose layer sits in a counted slot and is neither frozen nor
// locked, compares an entity's normal with that of the UCS, and keeps view rectangles. The two
// rectangle functions differ only in the change they hand to forPlacesOf, which applies it to the
// places now showing the slot, so onscreen_vport has to be set before either is called. Null
// arguments lead to null, 0 or no change.
bool sameAngle(double entity_angle, double normal_angle) {
  return vorn::kEngineTolerance.eq(normal_angle, entity_angle);
}

// The rectangles of the on-screen places that show the viewport slot.
template <class Change>
void forPlacesOf(const scrn_glb* context, entity* record, int32_t slot, Change change) {
  if (!context || !record) return;
  // A slot may be shown in several places, and the rectangle of each one is changed. The entity is
  // asked for its places only after a match, so one shown nowhere is left without them.
  for (std::size_t place = 0; place < std::size(context->onscreen_vport); ++place)
    if (context->onscreen_vport[place] == slot)
      if (entity_places* places = kv::placesOf(*record)) change(places->view_rect[place]);
}

}  // namespace

extern "C" {

list_hdr* kv_find_all_entities(const scrn_glb* context) {
  if (!context || !context->drawing || !context->drawing->entities) return nullptr;
  // first() must not be asked for more than the span holds, so the count is pulled into range; a
  // negative one gives no layers.
  const auto count = static_cast<std::size_t>(std::clamp(context->layer_count, 0, KV_LAYER_SLOTS));
  std::vector<const char*> usable_layers;
  for (const layer_tbl* layer : std::span(context->layer_slot).first(count))
    if (layer && !kv_layer_frozen(layer) && !kv_layer_locked(layer))
      usable_layers.push_back(layer->name);

  list_hdr* found = ll_create_list();
  if (!found) return nullptr;
  const list_hdr* entities = context->drawing->entities;
  for (list_item* item : vorn::items(entities)) {
    auto* record = static_cast<entity*>(item->data);
    if (!record) continue;
    for (const char* layer : usable_layers)
      if (kv::sameName(layer, record->layer))
        ll_add_list_item(found, LL_TAIL, record, record->entity_type);
  }
  // Callers get null for no match, so the list just made has to be released here.
  if (found->count == 0) {
    ll_purge_list(found);
    return nullptr;
  }
  return found;
}

// The UCS axes are directions, so the normal is their cross product whatever
// the origin.
int32_t kv_entity_in_ucs(const scrn_glb* context, const entity* record) {
  if (!context || !record || !context->drawing || !context->drawing->header) return 0;
  const header& h = *context->drawing->header;
  pnt_3d normal;
  // Only the angles of the normal are compared, so its length does not matter: axes (0, 1, 0) and
  // (-1, 0, 0) give (0, 0, 1), the same as an unturned UCS.
  kv_crossproduct_3d(&h.ucsxdir, &h.ucsydir, &normal);
  sphercoord normal_angles, entity_angles;
  kv_recttospher(&normal, &normal_angles);
  kv_recttospher(&record->coordsys, &entity_angles);
  return sameAngle(entity_angles.theta, normal_angles.theta) &&
         sameAngle(entity_angles.phi, normal_angles.phi);
}

void kv_init_entity_vport_rect(const scrn_glb* context, entity* record, int32_t slot) {
  forPlacesOf(context, record, slot, [](rect_2d& rect) {
    rect = {KV_EMPTY_MIN, KV_EMPTY_MIN, KV_EMPTY_MAX, KV_EMPTY_MAX};
  });
}

void kv_update_entity_view_rect(const scrn_glb* context, entity* record, int32_t slot, double x,
                                double y) {
  forPlacesOf(context, record, slot, [x, y](rect_2d& rect) {
    // The tests are independent, without else, because the first point after a reset has to move
    // both corners.
    if (x < rect.x1) rect.x1 = x;
    if (y < rect.y1) rect.y1 = y;
    if (x > rect.x2) rect.x2 = x;
    if (y > rect.y2) rect.y2 = y;
  });
}

}  // extern "C"
