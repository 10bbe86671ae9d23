// The BLOCKS section of R13 and R14 files: the two space blocks, then the
// database's blocks with the colours of their entities traded where the
// screen context asks for it. The UCS icon's blocks stay out of files.

#include "database/dxf/dxf_writers.h"
#include "database/kvblock.h"

#include <cstring>

namespace {

using kv::dxf::Writer;

// Each block's end takes a new handle of the database.
template <class Unwritten>
void putDatabaseBlocks(FILE* file, const scrn_glb& context, Unwritten unwritten) {
  data_area& database = *context.drawing;
  kv::dxf::forEachRecord<block_ent>(
      kv_get_data_list(&database, TABLE_BLOCKS), [&](block_ent& block) {
        if (unwritten(block)) return;
        kv::dxf::putBlock(file, block, kv::dxf::blockExchangeFlag(context, block));
        kv_dxfo_put_endblock(&database, file, &block);
      });
}

bool hasBlock(const data_area& database, const char* name) {
  bool found = false;
  kv::dxf::forEachRecord<block_ent>(kv_get_data_list(&database, TABLE_BLOCKS),
                                    [&](const block_ent& block) {
                                      if (std::strcmp(block.name, name) == 0) found = true;
                                    });
  return found;
}

// The empty block takes the handle an R14 file gives it: a block without a
// handle makes the whole file unreadable.
void putEmptySpaceBlock(FILE* file, data_area& database, const char* name, int32_t space,
                        uint32_t handle) {
  block_ent record{};
  record.handle = handle;
  const pnt_3d base{};
  kv_set_block_ent(" ", name, name, "0", 0, &base, space, nullptr, &record);
  kv_dxfo_put_block(file, &record);
  kv_dxfo_put_endblock(&database, file, &record);
}

// The fixed space blocks of R14, with handles of their own.
void putSpaceBlock(FILE* file, std::string_view name, std::string_view begin, std::string_view end,
                   bool paper) {
  Writer out(file, true);
  out.verbatim({"0", "BLOCK", "5", begin, "100", "AcDbEntity"});
  if (paper) out.verbatim({"67", "1"});
  out.verbatim({"8",  "0",        "100", "AcDbBlockBegin", "2",  name,       "70",  "  0",
                "10", "0.000000", "20",  "0.000000",       "30", "0.000000", "3",   name,
                "1",  " ",        "0",   "ENDBLK",         "5",  end,        "100", "AcDbEntity"});
  if (paper) out.verbatim({"67", "1"});
  out.verbatim({"8", "0", "100", "AcDbBlockEnd"});
}

}  // namespace

namespace kv::dxf {

void writeR14BlocksSection(FILE* file, const scrn_glb& context) {
  kv_dxfo_start_blocks_sec(file);
  putSpaceBlock(file, "*MODEL_SPACE", "1A", "1B", false);
  putSpaceBlock(file, "*PAPER_SPACE", "17", "18", true);
  // The fixed space blocks stand for the database's blocks of those names, so
  // that a file read and written again holds each name once.
  putDatabaseBlocks(file, context, [](const block_ent& block) {
    return std::strncmp(block.layer, "ZIZEVORUD", 9) == 0 ||
           std::strcmp(block.name, "*MODEL_SPACE") == 0 ||
           std::strcmp(block.name, "*PAPER_SPACE") == 0;
  });
  kv_dxfo_end_section(file);
}

}  // namespace kv::dxf

extern "C" int32_t kv_write_dxf_blocks_section(FILE* file, scrn_glb* context) {
  if (!file || !kv::dxf::hasDrawing(context)) return 1;
  data_area& database = *context->drawing;
  kv_dxfo_start_blocks_sec(file);
  if (!hasBlock(database, "*PAPER_SPACE"))
    putEmptySpaceBlock(file, database, "*PAPER_SPACE", 1, 0x17);
  if (!hasBlock(database, "*MODEL_SPACE"))
    putEmptySpaceBlock(file, database, "*MODEL_SPACE", 0, 0x1A);
  putDatabaseBlocks(file, *context, [](const block_ent& block) {
    return std::strcmp(block.layer, "ZIZEVORUD") == 0;
  });
  kv_dxfo_end_section(file);
  return 0;
}
