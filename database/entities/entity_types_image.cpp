// Images, and the pick blocks, bitmap file header buffers and logical palettes
// that the display library allocates through this library.

#include "database/kventtypes.h"
#include "database/tables/record_memory.h"
#include "platform/gdi/objects.h"

#include <cstddef>
#include <cstdlib>

namespace {

constexpr WORD kPaletteVersion = 0x300;

}  // namespace

extern "C" {

image_ent* kv_create_image_ent(void) {
  auto* record = kv::createRecord<image_ent>("kv_create_image_ent");
  kv_init_image_ent(record);
  return record;
}

void kv_init_image_ent(image_ent* record) {
  if (!record) return;
  kv::clearRecord(record);
  record->disp_prop = 1;
  record->brightness = 50;
  record->contrast = 50;
}

void kv_purge_image_ent(image_ent* record) {
  if (!record) return;
  kv::purgeOwnedList(record->clip);
  kv_purge_pick_blk(record->pick);
  kv::freeRecord(record);
}

pick_blk* kv_create_pick_blk(void) { return kv::createRecord<pick_blk>("kv_create_pick_blk"); }

void* kv_create_bmfileheader(int32_t size) {
  return size > 0 ? std::malloc(static_cast<std::size_t>(size)) : nullptr;
}

// The entry count is a 16-bit word, so a count it cannot hold is refused rather
// than stored cut short. The block is as large as the palette record always was.
LOGPALETTE* kv_create_logpalette(int32_t n) {
  if (n < 0 || n > 0xFFFF) return nullptr;
  const std::size_t size = 32 * static_cast<std::size_t>(n) + 72;
  auto* palette = static_cast<LOGPALETTE*>(std::calloc(1, size));
  if (!palette) return nullptr;
  palette->palVersion = kPaletteVersion;
  palette->palNumEntries = static_cast<WORD>(n);
  return palette;
}

}  // extern "C"
