// One block definition written as DXF: its head, its entities and its end.

#include "database/dxf/dxf_internal.h"
#include "database/dxf/dxf_io.h"
#include "support/list_walk.h"

#include <cstdlib>
#include <string>

namespace {

// The types a block's entities are written as; others stay out.
bool writtenInBlocks(int32_t type) {
  switch (type) {
    case ENTITY_POINT: case ENTITY_LINE: case ENTITY_CIRCLE: case ENTITY_ARC:
    case ENTITY_TRACE: case ENTITY_SOLID: case ENTITY_TEXT: case ENTITY_SHAPE:
    case ENTITY_ATTDEF: case ENTITY_ATTRIB: case ENTITY_POLYLINE: case ENTITY_3DFACE:
    case ENTITY_DIMENSION: case ENTITY_INSERT: case ENTITY_ELLIPSE:
      return true;
    default:
      return false;
  }
}

const char* layerOf(const block_ent& block) { return block.layer[0] ? block.layer : "0"; }

// The entity dispatch leaves attribute definitions and attributes to their own writers.
void putBlockEntity(FILE* file, entity& record) {
  switch (record.entity_type) {
    case ENTITY_ATTDEF: kv_dxfo_put_attdef_entity(file, &record); break;
    case ENTITY_ATTRIB: kv_dxfo_put_attrib_entity(file, &record); break;
    default: kv_dxfo_put_entity(file, &record); break;
  }
}

}  // namespace

void kv::dxf::putBlock(FILE* file, const block_ent& block, int32_t flag) {
  kv::dxf::Writer out(file, true);
  out.text(0, "BLOCK");
  out.hex(5, block.handle);
  out.text(100, "AcDbEntity");
  out.text(8, layerOf(block));
  out.text(100, "AcDbBlockBegin");
  out.text(2, block.name);
  if (block.xref[0]) out.text(1, block.xref);
  if (block.alt_name[0]) out.text(3, block.alt_name);
  out.integer(70, block.flags, 3);
  out.point(10, block.basepnt);
  out.text(67, std::to_string(std::llabs(block.space)));
  if (!block.entities) return;
  for (list_item* item : vorn::items(block.entities)) {
    auto* record = static_cast<entity*>(item->data);
    if (!writtenInBlocks(record->entity_type)) continue;
    kv_dxfo_swap_color(flag, &record->color);
    putBlockEntity(file, *record);
    kv_dxfo_swap_color(flag, &record->color);
  }
}

int32_t kv_dxfo_swap_color(int32_t flag, int32_t* color) {
  if (flag == 1 && (*color == 0 || *color == 7)) *color = 7 - *color;
  return *color;
}

extern "C" {

int32_t kv_dxfo_put_block(FILE* file, block_ent* block) {
  if (!file || !block) return 1;
  // A negative space has black and white traded while the block is written.
  kv::dxf::putBlock(file, *block, block->space < 0 ? 1 : 0);
  return 0;
}

int32_t kv_dxfo_put_endblock(data_area* database, FILE* file, const block_ent* block) {
  if (!database || !file || !block) return 0;
  kv::dxf::Writer out(file, true);
  out.text(0, "ENDBLK");
  out.hex(5, kv_get_next_handle(database));
  out.text(100, "AcDbEntity");
  out.text(8, layerOf(*block));
  out.text(100, "AcDbBlockEnd");
  return 0;
}

}  // extern "C"
