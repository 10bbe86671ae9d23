// The entity walk of a full draw and the single-entity and list draws.

#include "display/draw/entity_drawing.h"

#include "display/kvdraw.h"
#include "display/kvrender.h"
#include "display/kvview.h"
#include "display/pens/colour_pen.h"
#include "display/render/draw_list_reuse.h"
#include "display/render/raster_override.h"
#include "display/text/vector_font.h"

#include "database/kvdata.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace kvview {

namespace {

bool hiddenFromDraw(const scrn_glb* context, const entity* record) {
  return (kv_get_sys_tilemode(context->drawing) == 1 && record->space == 1) || record->visible != 0;
}

const list_item* after(const list_item* node) { return node ? node->next : nullptr; }

const entity* recordOf(const list_item* node) {
  return node ? static_cast<const entity*>(node->data) : nullptr;
}

// The nodes and entity records of a plan lie wherever its import put them, so a
// walk that only reads each when it gets there waits for memory at every entity.
// Each step fetches the node seventeen ahead, the record of the seventh ahead and
// what the renderers read through the record of the third ahead, reading only
// what steps before fetched, so that the misses overlap the drawing of the
// entities. Less far ahead a repaint was measured to wait longer.
class WalkAhead {
 public:
  explicit WalkAhead(const list_item* node) {
    for (const list_item*& ahead : nodes_) ahead = node = after(node);
  }

  // At each node before its entity is drawn.
  void step() {
    if (const entity* record = recordOf(at(kUses))) {
      __builtin_prefetch(record->geometry);
      __builtin_prefetch(record->places);
      for (const list_hdr* list : record->drawing_list) __builtin_prefetch(list);
    }
    if (const entity* record = recordOf(at(kRecords))) {
      const char* bytes = reinterpret_cast<const char*>(record);
      for (std::size_t at = 0; at < sizeof(entity); at += kLine) __builtin_prefetch(bytes + at);
      __builtin_prefetch(bytes + sizeof(entity) - 1);
    }
    const list_item* next = after(at(kNodes - 1));
    __builtin_prefetch(next);
    nodes_[first_] = next;
    first_ = (first_ + 1) % kNodes;
  }

 private:
  static constexpr std::size_t kLine = 64;
  static constexpr std::size_t kNodes = 16, kRecords = 6, kUses = 2;
  // The node `ahead` + 1 nodes after the current one.
  const list_item* at(std::size_t ahead) const { return nodes_[(first_ + ahead) % kNodes]; }
  std::array<const list_item*, kNodes> nodes_{};
  std::size_t first_ = 0;
};

// Calls visit(entity) for the first `count` items of the list, in order.
template <typename Visit>
void forEachItem(const list_hdr* list, Visit&& visit) {
  const list_item* node = list ? list->head : nullptr;
  WalkAhead ahead(node);
  for (int32_t i = 0; list && i < list->count && node; ++i, node = node->next) {
    ahead.step();
    visit(static_cast<entity*>(node->data));
  }
}

}  // namespace

bool render(scrn_glb* context, entity* record, DrawCall call) {
  const Renderer renderer = rendererFor(record->entity_type, call);
  if (!renderer) return false;
  const bool insert = record->entity_type == ENTITY_INSERT;
  if (insert) context->draw_entity = record;
  renderer(context, record);
  if (insert) context->draw_entity = nullptr;
  return true;
}

void publishExtents(scrn_glb* context) {
  kv_set_dwg_extents(context, &context->extents_min, &context->extents_max);
}

void walkEntities(scrn_glb* context) {
  {
    const RasterOverride raster(context);
    const KeptFontFiles fontFiles(context);
    data_area* drawing = context->drawing;
    if (kv_draw_last_entity_status(drawing) == 1) {
      kv_draw_entity(context, kv_get_last_entity(drawing));
      kv_set_draw_last_entity(drawing, 0);
    } else {
      forEachItem(drawing->entities, [&](entity* record) {
        if (!record || record->visible != 0) return;
        DrawListReuse again(context, record);
        render(context, record, DrawCall::wholeDrawing);
        releaseColourPen(context);
      });
    }
  }
  publishExtents(context);
}

}  // namespace kvview

using kvview::DrawCall;

extern "C" {

int32_t kv_draw_entity(scrn_glb* context, entity* record) {
  if (!record || !context || !context->hdc) return 2;
  if (kvview::hiddenFromDraw(context, record)) return 0;
  {
    const kvview::RasterOverride raster(context);
    // What the entity recorded before is replaced, as in a full draw; a
    // window painted entity by entity would otherwise grow the lists with
    // every paint.
    kvview::DrawListReuse again(context, record);
    kvview::render(context, record, DrawCall::singleEntity);
  }
  kvview::publishExtents(context);
  return 0;
}

int32_t kv_draw_entity_list(scrn_glb* context, list_hdr* entities) {
  if (!context || !entities) return 0;
  int32_t rendered = 0;
  {
    const kvview::RasterOverride raster(context);
    const kvview::KeptFontFiles fontFiles(context);
    kvview::forEachItem(entities, [&](entity* record) {
      if (!record || record->visible != 0) return;
      if (kvview::render(context, record, DrawCall::entityList)) ++rendered;
      kvview::releaseColourPen(context);
    });
  }
  kvview::publishExtents(context);
  return rendered;
}

void kv_redraw_entity_list(scrn_glb* context, list_hdr* entities) {
  if (!context || !entities) return;
  const kvview::RasterOverride raster(context);
  kvview::forEachItem(entities, [&](entity* record) {
    if (!record) return;
    entity*& field =
        record->entity_type == ENTITY_INSERT ? context->draw_entity : context->cur_entity;
    field = record;
    kv_redraw_entity(context, record);
    field = nullptr;
  });
}

int32_t kv_draw_layer(scrn_glb* context, const char* layer_name) {
  if (!context || !context->drawing || !context->drawing->entities || !layer_name) return 1;
  if (!context->hdc) return 2;
  const kvview::KeptFontFiles fontFiles(context);
  kvview::forEachItem(context->drawing->entities, [&](entity* record) {
    if (record && std::strncmp(record->layer, layer_name, sizeof record->layer) == 0)
      kv_draw_entity(context, record);
  });
  return 0;
}

}  // extern "C"
