// Whole native drawing files: every section of a screen context's drawing,
// and the reading driver that dispatches on each section's tag.

#include "database/kvstore.h"
#include "database/native/handle_settling.h"
#include "database/native/store_io.h"
#include "database/native/table_retirement.h"

namespace {

// What one section gives: read, or a broken file.
bool readSection(FILE* stream, const kv::store::Tag& tag, data_area& database, scrn_glb& context,
                 kv::store::Retirements& retirements) {
  switch (tag.code) {
    case KVSTORE_HEADER:
      if (!database.header || !kv_read_header_tbl(stream, database.header)) return false;
      context.drawing = &database;
      return true;
    case KVSTORE_SCREEN:
      retirements.repoint(context);
      if (!kv_read_kvsg(stream, &context, &database)) return false;
      context.drawing = &database;
      return true;
    case KVSTORE_TABLES:
      return context.drawing && kv::store::readTables(stream, *context.drawing, retirements) == 0;
    case KVSTORE_BLOCKS:
      return context.drawing && kv_read_blocks(stream, tag.word, context.drawing) == 0;
    case KVSTORE_ENTITIES: return context.drawing && kv_read_entities(stream, context.drawing) == 0;
    default: return true;
  }
}

}  // namespace

extern "C" {

// Every section is written, also for a drawing without blocks or entities;
// the file replaces the old one only when every write succeeded.
int32_t kv_write_kvstore(const char* name, scrn_glb* context) {
  if (!name || !context || !context->drawing) return 0;
  FILE* stream = kv_open_kvstore(name, "wb");
  if (!stream) return 0;
  data_area* drawing = context->drawing;
  kv_write_version_control(stream);
  kv_write_header_tbl(stream, drawing->header);
  kv_write_tables(stream, drawing);
  kv_write_blocks(stream, drawing);
  kv_write_entities(stream, drawing);
  kv_write_kvsg(stream, context);
  return kv_close_kvstore(stream) == 0 ? 1 : 0;
}

int32_t kv_read_kvstore(const char* name, data_area* database, scrn_glb* context) {
  if (!name || !database || !context) return KVSTORE_NOT_READ;
  FILE* stream = kv_open_kvstore(name, "rb");
  if (!stream) return KVSTORE_NOT_READ;
  const int32_t version = kv_read_version_control(stream);
  bool broken = false;
  {
    // Records the file replaces stay alive until the context's slots no
    // longer point at them.
    kv::store::Retirements retirements;
    while (version >= 1 && !broken && !kv::store::atEnd(stream)) {
      kv::store::Tag tag;
      broken = !kv::store::readTag(stream, tag) ||
               !readSection(stream, tag, *database, *context, retirements);
    }
    retirements.repoint(*context);
  }
  kv_close_kvstore(stream);
  kv::store::settleHandles(*database);
  if (broken) return KVSTORE_BROKEN;
  return version < 1 ? KVSTORE_NOT_READ : KVSTORE_READ;
}

}  // extern "C"
