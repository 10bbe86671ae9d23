// Building the UCS icon: per view a block of the outline and the letter
// strokes, or the block a freed drawing left when it still holds just that, and
// an INSERT of it in the drawing's UCS-icon list.

#include "database/kvblock.h"
#include "database/kvdata.h"
#include "database/kvucsicon.h"
#include "database/drawing/icon_block_spares.h"
#include "database/ucsicon/icon_shapes.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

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

// Whether two lists hold alike items in the same order, with their cursors at the same
// place.
template <class SameData>
bool sameList(const list_hdr* a, const list_hdr* b, SameData sameData) {
  if (!a || !b) return a == b;
  if (a->count != b->count || (a->current == nullptr) != (b->current == nullptr)) return false;
  const list_item* y = b->head;
  for (const list_item* x = a->head; x; x = x == a->tail ? nullptr : x->next) {
    if (!y || x->datatype != y->datatype || (x == a->current) != (y == b->current) || !x->data ||
        !y->data || !sameData(x->datatype, x->data, y->data))
      return false;
    y = y == b->tail ? nullptr : y->next;
  }
  return !y;
}

template <class T>
bool sameBytes(const T& a, const T& b, std::size_t from = 0, std::size_t to = sizeof(T)) {
  return std::memcmp(reinterpret_cast<const char*>(&a) + from,
                     reinterpret_cast<const char*>(&b) + from, to - from) == 0;
}

bool emptyList(const list_hdr* list) {
  return list && !list->head && !list->tail && !list->current && list->count == 0;
}

// The fields before the geometry byte for byte, no places or extended data yet, empty
// drawing lists, and the same type record.
bool sameEntity(int32_t type, const void* a, const void* b) {
  const auto& x = *static_cast<const entity*>(a);
  const auto& y = *static_cast<const entity*>(b);
  if (!sameBytes(x, y, 0, offsetof(entity, geometry)) || x.places || x.extdata || !x.geometry ||
      !y.geometry || x.entity_type != type)
    return false;
  for (const list_hdr* list : x.drawing_list)
    if (!emptyList(list)) return false;
  switch (type) {
    case ENTITY_LINE:
      return sameBytes(*static_cast<const line_ent*>(x.geometry),
                       *static_cast<const line_ent*>(y.geometry));
    case ENTITY_VERTEX:
      return sameBytes(*static_cast<const vertex_ent*>(x.geometry),
                       *static_cast<const vertex_ent*>(y.geometry));
    case ENTITY_POLYLINE: {
      const auto& p = *static_cast<const polyline_ent*>(x.geometry);
      const auto& q = *static_cast<const polyline_ent*>(y.geometry);
      return sameBytes(p, q, 0, offsetof(polyline_ent, vertices)) &&
             sameBytes(p, q, offsetof(polyline_ent, vertices) + sizeof p.vertices) &&
             sameList(p.vertices, q.vertices, sameEntity);
    }
    default: return false;
  }
}

// A block as building it gives, but for its handle, which the drawing it joins sets.
bool builtAlike(const block_ent& block, const block_ent& built) {
  return sameBytes(block, built, offsetof(block_ent, xref), offsetof(block_ent, entities)) &&
         sameBytes(block, built, offsetof(block_ent, space)) &&
         sameList(block.entities, built.entities, sameEntity);
}

// The block as building gives it: one a freed drawing left, when it is still so.
BlockPtr blockFor(const kv::IconShape& shape) {
  BlockPtr spare(kv::takeIconBlock(shape.name));
  if (!spare) return blockOf(shape);
  static const std::vector<BlockPtr> built = [] {
    std::vector<BlockPtr> blocks;
    for (const kv::IconShape& each : kv::iconShapes()) blocks.push_back(blockOf(each));
    return blocks;
  }();
  const block_ent* model = built[static_cast<std::size_t>(&shape - kv::iconShapes().data())].get();
  return model && builtAlike(*spare, *model) ? std::move(spare) : blockOf(shape);
}

// Builds nothing when the drawing has the block already; whatever was made
// is freed again when memory runs out on the way.
bool build(scrn_glb& context, const kv::IconShape& shape) {
  data_area* drawing = context.drawing;
  if (!drawing || !drawing->ucsicon_list || kv_find_block(drawing, shape.name)) return false;
  BlockPtr block = blockFor(shape);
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
