// DIMENSION entities: drawn from their block when they name one, otherwise
// built by their kind with their own dimension style made current for the
// call; and the dimension text, written as a temporary TEXT entity in the
// dimension style's text style.

#include "display/kvdimension.h"

#include "database/kvdata.h"
#include "database/kvdim.h"
#include "database/kventity.h"
#include "display/dispatch/renderers.h"
#include "display/kvattrib.h"
#include "display/kvpick.h"
#include "display/kvtext.h"
#include "display/text/entity_frame.h"

#include <cstdlib>
#include <cstring>

namespace {

const dim_ent* recordOf(const entity* dimension) {
  return static_cast<const dim_ent*>(dimension->geometry);
}

// The style whose handle the dimension style names as its text style.
const style_tbl* dimensionTextStyle(const data_area* drawing, const dimstyle_tbl* dimstyle) {
  const list_hdr* list = drawing->style_list;
  if (!dimstyle || !list) return nullptr;
  const list_item* item = list->head;
  // The walk stops at the count or at a missing link, whichever comes first.
  for (int32_t n = list->count; n > 0 && item; --n, item = item->next) {
    const auto* style = static_cast<const style_tbl*>(item->data);
    if (style && style->handle == dimstyle->dimtxsty) return style;
  }
  return nullptr;
}

using KindFunction = int32_t (*)(scrn_glb*, entity*);

// The entity form for a dimension whose extrusion leaves the z axis.
KindFunction kindFunction(int32_t kind, bool in_space) {
  // Each kind is listed with and without 128 added, as 2 and 130; kind 6 also comes with 64 added,
  // as 70 and 198. Any other value is drawn as a linear dimension.
  switch (kind) {
    case 2:
    case 130: return in_space ? kv_draw_angular_dim_ecs : kv_draw_angular_dim_wcs;
    case 3:
    case 131: return in_space ? kv_draw_diameter_dim_ecs : kv_draw_diameter_dim_wcs;
    case 4:
    case 132: return in_space ? kv_draw_radius_dim_ecs : kv_draw_radius_dim_wcs;
    case 5:
    case 133: return in_space ? kv_draw_angle3p_dim_ecs : kv_draw_angle3p_dim_wcs;
    case 6:
    case 70:
    case 134:
    case 198: return in_space ? kv_draw_ordinate_dim_ecs : kv_draw_ordinate_dim_wcs;
    default: return in_space ? kv_draw_linear_dim_ecs : kv_draw_linear_dim_wcs;
  }
}

// A box holds its low corner in the first three numbers and its high corner in the last three, so
// passing both corners covers the whole part.
void extendBounds(entity* dimension, const entity* part) {
  const pnt_3d low{part->bdry[0], part->bdry[1], part->bdry[2]};
  const pnt_3d high{part->bdry[3], part->bdry[4], part->bdry[5]};
  kv_set_entity_boundary(dimension, &low);
  kv_set_entity_boundary(dimension, &high);
}

}  // namespace

extern "C" {

// Returns 0 on every path, so the result does not tell whether text was drawn. A dimension with
// null or empty text draws nothing.
int32_t kv_draw_dim_txt(scrn_glb* context, entity* dimension, const pnt_3d* at, double angle,
                        double height) {
  if (!context || !dimension || !at || !dimension->geometry || !context->drawing) return 0;
  const char* string = recordOf(dimension)->text;
  if (!string || !string[0]) return 0;
  entity* text = kv_create_entity();
  text_ent* record = kv_create_text_ent();
  if (!text || !record) {
    kv_purge_entity(text);
    kv_purge_text_ent(record);
    return 0;
  }
  record->insertpnt = *at;
  record->height = height;
  record->rotangle = angle;
  // The temporary record gets its own copy, so it never shares the dimension's string.
  record->text = static_cast<char*>(std::malloc(std::strlen(string) + 1));
  if (record->text) std::strcpy(record->text, string);
  // This is the header's current text style, which kv_draw_dim_entity may have replaced with that
  // of the dimension's own style for the length of its call.
  kv_strcpy(record->name, sizeof record->name, context->drawing->header->dimtxsty);
  text->entity_type = ENTITY_TEXT;
  text->geometry = record;
  std::memcpy(text->layer, dimension->layer, sizeof text->layer);
  kv_strcpy(text->line_style, sizeof text->line_style, "CONTINUOUS");
  text->color = dimension->color;
  // With the same extrusion the text lies in the dimension's plane.
  text->coordsys = dimension->coordsys;
  std::memcpy(text->bdry, dimension->bdry, sizeof text->bdry);
  kv_draw_text_entity(context, text);
  extendBounds(dimension, text);
  // The text can go only after its box has been read for the dimension.
  kv_purge_entity(text);
  return 0;
}

// Returns 2 without a context or drawing and 3 without a name or block list. A block that is not
// found, or has no entities, gives 0 and draws nothing.
int32_t kv_draw_psuedo_block(scrn_glb* context, const char* name, entity* dimension) {
  if (!context || !context->drawing) return 2;
  if (!name || !context->drawing->blocks) return 3;
  if (!dimension) return 0;
  const list_hdr* blocks = context->drawing->blocks;
  const list_item* item = blocks->head;
  const block_ent* block = nullptr;
  for (int32_t n = blocks->count; n > 0 && item && !block; --n, item = item->next) {
    const auto* candidate = static_cast<const block_ent*>(item->data);
    // The comparison is limited to the size of the name field. An empty block is passed over, so a
    // later one of the same name that has entities can still be found.
    if (candidate && std::strncmp(candidate->name, name, sizeof candidate->name) == 0 &&
        candidate->entities && candidate->entities->count > 0)
      block = candidate;
  }
  if (!block) return 0;
  const int32_t layer = context->current_layer_slot, ltype = context->current_line_style_slot;
  const int32_t color = context->color;
  kv_set_current_layer(context, dimension->layer);
  // A BYBLOCK dimension has no colour of its own to give, so the colour already current is kept.
  kv_set_current_color(context, dimension->color == KV_BYBLOCK ? color : dimension->color);
  kv_set_current_linestyle(context, dimension->line_style);
  const list_item* part = block->entities->head;
  for (int32_t n = block->entities->count; n > 0 && part; --n, part = part->next) {
    auto* record = static_cast<entity*>(part->data);
    const int32_t type = part->datatype;
    // Only lines, arcs, solids and texts are drawn; other parts of the block are skipped and do
    // not extend the bounds.
    if (!record ||
        (type != ENTITY_LINE && type != ENTITY_ARC && type != ENTITY_SOLID && type != ENTITY_TEXT))
      continue;
    // The part belongs to the block definition, which other dimensions may draw as well, so its
    // colour is changed only around the draw call and then put back.
    const int32_t own = record->color;
    // BYBLOCK parts take the dimension's colour.
    if (own == KV_BYBLOCK) record->color = dimension->color;
    // The block's parts are shifted by the dimension's clone point while they are drawn; without a
    // record the shift is zero.
    context->world_offset = recordOf(dimension) ? recordOf(dimension)->clonepnt : pnt_3d{};
    if (const kvview::Renderer draw = kvview::rendererFor(type, kvview::DrawCall::singleEntity))
      draw(context, record);
    record->color = own;
    extendBounds(dimension, record);
  }
  context->world_offset = {0.0, 0.0, 0.0};
  context->current_layer_slot = layer;
  context->current_line_style_slot = ltype;
  kv_set_current_color(context, color);
  return 0;
}

// Returns 2 for a missing context or dimension and 3 for a missing record, drawing or header. A
// hidden dimension, or one on a frozen layer, returns 0 before its record is looked at.
int32_t kv_draw_dim_entity(scrn_glb* context, entity* dimension) {
  if (!context || !dimension) return 2;
  if (kvview::hiddenNow(context, dimension) || !kv_layer_thawed(context, dimension)) return 0;
  const dim_ent* record = recordOf(dimension);
  if (!record || !context->drawing || !context->drawing->header) return 3;
  // This is a reference into the drawing, so style changes made below are seen by the functions
  // that draw, and have to be undone before returning.
  header& h = *context->drawing->header;
  const int32_t viewport = context->current_viewport, temp_color = context->temp_color;
  // The whole style is copied by value, since a saved pointer would show the replaced values at
  // the end.
  const dimstyle_tbl saved_style = h.dimstyle;
  char saved_text_style[sizeof h.dimtxsty];
  std::memcpy(saved_text_style, h.dimtxsty, sizeof saved_text_style);
  if (const layer_tbl* layer = kv_get_layer(context, 0, dimension->layer);
      layer && kv_layer_locked(layer) == 1)
    context->temp_color = 9007;
  kv_clear_pick_blk(context, 9000, dimension);
  // The style is set up only when the dimension names one that differs from the current one. The
  // text style follows only if that succeeds and a style with the matching handle exists;
  // otherwise the header's text style stays.
  if (record->dimstyle[0] &&
      std::strncmp(record->dimstyle, h.dimstyle.name, sizeof record->dimstyle) != 0 &&
      kv_setup_dimstyle(context, record->dimstyle) == 1) {
    const auto* style = dimensionTextStyle(
        context->drawing, kv_find_dimstyle_tbl(context->drawing, record->dimstyle));
    if (style) kv_strcpy(h.dimtxsty, sizeof h.dimtxsty, style->name);
  }
  if (record->block[0]) {
    kv_draw_psuedo_block(context, record->block, dimension);
  } else {
    // The dimension is the context's current entity only while its figure is built, and the
    // previous one is put back afterwards.
    entity* cur_entity = context->cur_entity;
    context->cur_entity = dimension;
    // Only x and y decide: an extrusion of (0, 0, -1) takes the world form, (0, 0.6, 0.8) the
    // entity form.
    const bool in_space = dimension->coordsys.x != 0.0 || dimension->coordsys.y != 0.0;
    kindFunction(record->dimtype, in_space)(context, dimension);
    context->cur_entity = cur_entity;
  }
  // Everything saved above is put back whichever branch drew, even if no style was swapped, so the
  // next entity starts from the same state.
  context->current_viewport = viewport;
  context->temp_color = temp_color;
  h.dimstyle = saved_style;
  std::memcpy(h.dimtxsty, saved_text_style, sizeof saved_text_style);
  return 0;
}

}  // extern "C"
