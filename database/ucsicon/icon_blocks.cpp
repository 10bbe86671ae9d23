// Building the UCS icon: per view a block of the outline and the letter
// strokes, and an INSERT of it in the drawing's UCS-icon list.

#include "database/kvblock.h"
#include "database/kvdata.h"
#include "database/kvucsicon.h"
#include "database/ucsicon/icon_shapes.h"

#include <cstring>
#include <memory>

namespace {

// Whole fields, zero filled after the name as kv_strcpy leaves them: an icon has a
// hundred and more entities, and each is copied in one move.
constexpr char kIconLayer[sizeof entity::layer] = "ZIZEVORUD";
constexpr char kIconLineType[sizeof entity::line_style] = "CONTINUOUS";

struct BlockDeleter {
  void operator()(block_ent* block) const { kv_purge_block(block); }
};
struct EntityDeleter {
  void operator()(entity* e) const { kv_purge_entity(e); }
};
using BlockPtr = std::unique_ptr<block_ent, BlockDeleter>;
using EntityPtr = std::unique_ptr<entity, EntityDeleter>;

// An entity on the icon layer, drawn solid in the layer's colour; null when
// the entity or its record cannot be made.
template <class Record, class Fill>
EntityPtr iconEntity(int32_t type, Record* (*create)(), Fill fill) {
  EntityPtr made(kv_create_entity());
  if (!made) return nullptr;
  std::memcpy(made->layer, kIconLayer, sizeof made->layer);
  std::memcpy(made->line_style, kIconLineType, sizeof made->line_style);
  Record* record = create();
  if (!record) return nullptr;
  kv_set_entity_geometry(made.get(), type, record);
  return fill(*record) ? std::move(made) : nullptr;
}

// The closed 3D polyline of the outline in the view's plane.
EntityPtr outline(const kv::IconShape& shape) {
  return iconEntity(ENTITY_POLYLINE, kv_create_polyline_ent, [&](polyline_ent& polyline) {
    polyline.vertices_follow = 1;
    polyline.flags = POLYLINE_CLOSED | POLYLINE_3D;
    if (!(polyline.vertices = ll_create_list())) return false;
    for (const pnt_2d& point : kv::iconOutline()) {
      EntityPtr vertex = iconEntity(ENTITY_VERTEX, kv_create_vertex_ent, [&](vertex_ent& v) {
        v.pnt = shape.place(point.x, point.y);
        v.flags = 32;
        return true;
      });
      if (!vertex || !ll_add_list_item(polyline.vertices, LL_TAIL, vertex.get(), ENTITY_VERTEX))
        return false;
      vertex.release();
    }
    return true;
  });
}

EntityPtr stroke(const kv::IconStroke& s) {
  return iconEntity(ENTITY_LINE, kv_create_line_ent, [&](line_ent& line) {
    line.start = s.start;
    line.end = s.end;
    return true;
  });
}

EntityPtr insertOf(const kv::IconShape& shape) {
  return iconEntity(ENTITY_INSERT, kv_create_insert_ent, [&](insert_ent& insert) {
    kv_strcpy(insert.name, sizeof insert.name, shape.name);
    insert.xscale = insert.yscale = insert.zscale = shape.scale;
    return true;
  });
}

bool adopt(block_ent& block, EntityPtr made, int32_t type) {
  if (!made || !kv_add_block_entlist_item(&block, LL_TAIL, made.get(), type)) return false;
  made.release();
  return true;
}

BlockPtr blockOf(const kv::IconShape& shape) {
  BlockPtr block(kv_create_block_ent());
  if (!block) return nullptr;
  kv_strcpy(block->name, sizeof block->name, shape.name);
  kv_strcpy(block->layer, sizeof block->layer, kIconLayer);
  if (!adopt(*block, outline(shape), ENTITY_POLYLINE)) return nullptr;
  for (const kv::IconStroke& s : shape.strokes)
    if (!adopt(*block, stroke(s), ENTITY_LINE)) return nullptr;
  return block;
}

// Builds nothing when the drawing has the block already; whatever was made
// is freed again when memory runs out on the way.
bool build(scrn_glb& context, const kv::IconShape& shape) {
  data_area* drawing = context.drawing;
  if (!drawing || !drawing->ucsicon_list || kv_find_block(drawing, shape.name)) return false;
  BlockPtr block = blockOf(shape);
  EntityPtr insert = insertOf(shape);
  if (!block || !insert || kv_update_block_list(drawing, UPDATE_ADD, block.get()) <= 0)
    return false;
  block_ent* added = block.release();
  if (!ll_add_list_item(drawing->ucsicon_list, LL_TAIL, insert.get(), ENTITY_INSERT)) {
    kv_update_block_list(drawing, UPDATE_REMOVE, added);
    return false;
  }
  entity* placed = insert.release();
  if (&shape == &kv::iconShapes().front()) kv_set_ucsicon(&context, placed);
  return true;
}

}  // namespace

extern "C" {

int32_t kv_construct_ucsicon(scrn_glb* context) {
  if (!context) return 0;
  for (const kv::IconShape& shape : kv::iconShapes()) build(*context, shape);
  return 1;
}

}  // extern "C"
