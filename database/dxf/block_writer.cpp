// One block definition written as DXF: its head, its entities and its end.

#include "database/dxf/dxf_internal.h"
#include "database/dxf/dxf_io.h"
#include "database/entities/entity_kinds.h"
#include "kernel/support/list_walk.h"

#include <cstdlib>
#include <string>

namespace {

// Writes a block definition as DXF in two calls: one puts the head and the entities, the other the
// end marker, so a caller must pair them. Each entity is written through the form its kind
// supplies, and kinds whose form is not meant for blocks are passed over. The colour swap works on
// the entity records themselves, so it is applied just before a write and taken back just after.
const char* layerOf(const block_ent& block) { return block.layer[0] ? block.layer : "0"; }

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
  // The sign of the space is dropped here, so -1 goes out as 1; kv_dxfo_put_block has already
  // turned it into the swap flag.
  out.text(67, std::to_string(std::llabs(block.space)));
  if (!block.entities) return;
  for (list_item* item : vorn::items(block.entities)) {
    auto* record = static_cast<entity*>(item->data);
    const kv::DxfForm& form = kv::entityKind(record->entity_type).dxf;
    if (!form.blocks) continue;
    kv_dxfo_swap_color(flag, &record->color);
    form.write(file, record);
    kv_dxfo_swap_color(flag, &record->color);
  }
}

// The swap is its own inverse, which lets putBlock undo it with a second call: 7 becomes 0 and
// then 7 again, while 3 stays 3.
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
