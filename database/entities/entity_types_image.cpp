// Images, and the pick blocks, bitmap file header buffers and logical palettes
// that the display library allocates through this library.

#include "database/entities/list_walk.h"
#include "database/kventtypes.h"
#include "database/tables/record_memory.h"
#include "kernel/kvpolygon.h"
#include "platform/gdi/objects.h"
#include "kernel/support/list_walk.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <utility>

namespace {

// Creates, fills, reads and frees image records, and allocates the blocks, buffers and palettes
// used beside them. An image record owns its clip list, pick block and bitmap file buffer, and
// kv_purge_image_ent releases them with it. A clip boundary comes in either as a list header whose
// nodes the record takes over, in kv_set_image_ent, or as an array whose points are copied into
// new nodes, in kv_set_clip_geometry. Those two bulk routines for the whole record,
// kv_set_image_ent and kv_get_image_ent, need a valid record, while the single-field accessors
// accept null.
constexpr WORD kPaletteVersion = 0x300;

}  // namespace

extern "C" {

image_ent* kv_create_image_ent(void) {
  auto* record = kv::createRecord<image_ent>("kv_create_image_ent");
  // No check is needed before this call, as kv_init_image_ent ignores a null record.
  kv_init_image_ent(record);
  return record;
}

void kv_init_image_ent(image_ent* record) {
  if (!record) return;
  kv::clearRecord(record);
  // These defaults must follow the clearing, which would wipe them.
  record->disp_prop = 1;
  record->brightness = 50;
  record->contrast = 50;
}

// The owned parts go first, because their pointers are read from the record.
void kv_purge_image_ent(image_ent* record) {
  if (!record) return;
  kv::purgeOwnedList(record->clip);
  kv_purge_pick_blk(record->pick);
  kv_purge_bmfileheader(record->bitmap_file);
  kv::freeRecord(record);
}

pick_blk* kv_create_pick_blk(void) { return kv::createRecord<pick_blk>("kv_create_pick_blk"); }

// The bytes are not initialized, so the caller must fill them before reading any. A size of zero
// or less gives null.
void* kv_create_bmfileheader(int32_t size) {
  return size > 0 ? std::malloc(static_cast<std::size_t>(size)) : nullptr;
}

// The entry count is a 16-bit word, so a count it cannot hold is refused rather
// than stored cut short. The block holds the record and its n entries and no
// more: every screen context keeps a palette of 256.
LOGPALETTE* kv_create_logpalette(int32_t n) {
  if (n < 0 || n > 0xFFFF) return nullptr;
  // LOGPALETTE already contains one entry, so only n - 1 are added: 256 adds 255, while 0 and 1
  // both add none.
  const std::size_t size =
      sizeof(LOGPALETTE) + static_cast<std::size_t>(std::max(n - 1, 0)) * sizeof(PALETTEENTRY);
  auto* palette = static_cast<LOGPALETTE*>(std::calloc(1, size));
  if (!palette) return nullptr;
  palette->palVersion = kPaletteVersion;
  palette->palNumEntries = static_cast<WORD>(n);
  return palette;
}

}  // extern "C"

namespace {

constexpr int32_t kPointDatatype = 51;

// True when the header is a copy of the record's own clip list: its nodes are
// the record's, so they must survive the adoption.
bool sharesNodes(const list_hdr* own, const list_hdr* given) {
  // An empty or null list has no nodes to protect, so the record's old points may be cleared.
  if (!given || !given->head) return false;
  for (list_item* item : vorn::items(own))
    if (item == given->head) return true;
  return false;
}

}  // namespace

extern "C" {

// The record takes over the nodes of the given list, so the caller must not free them through its
// own header afterwards. The clip count is stored as given and not compared with the list.
void kv_set_image_ent(const char* file_name, const pnt_3d* insert_pnt, const pnt_3d* uvec,
                      const pnt_3d* vvec, const double* size, int32_t disp_prop, int32_t clip_state,
                      int32_t brightness, int32_t contrast, int32_t fade, int32_t clip_type,
                      int32_t clip_count, const list_hdr* clip, image_ent* record) {
  kv_strcpy(record->file_name, sizeof record->file_name, file_name);
  record->insert_pnt = *insert_pnt;
  record->uvec = *uvec;
  record->vvec = *vvec;
  record->width = size[0];
  record->height = size[1];
  record->disp_prop = disp_prop;
  record->clip_state = clip_state;
  record->brightness = brightness;
  record->contrast = contrast;
  record->fade = fade;
  record->clip_type = clip_type;
  record->clip_count = clip_count;
  if (record->clip) {
    // A header obtained from kv_get_image_ent and passed back shares the record's nodes; clearing
    // them here would leave the header adopted below pointing at released points.
    if (!sharesNodes(record->clip, clip)) kv_clear_polygon(record->clip);
  } else {
    record->clip = ll_create_list();
    // The other fields are already stored by now, and the given nodes stay with the caller.
    if (!record->clip) return;
  }
  *record->clip = clip ? *clip : list_hdr{};
}

void kv_get_image_ent(char* file_name, pnt_3d* insert_pnt, pnt_3d* uvec, pnt_3d* vvec, double* size,
                      int32_t* disp_prop, int32_t* clip_state, int32_t* brightness,
                      int32_t* contrast, int32_t* fade, int32_t* clip_type, int32_t* clip_count,
                      list_hdr* clip, const image_ent* record) {
  // The limit is the size of the record's field, so the caller's buffer must be at least that
  // large.
  kv_strcpy(file_name, sizeof record->file_name, record->file_name);
  *insert_pnt = record->insert_pnt;
  *uvec = record->uvec;
  *vvec = record->vvec;
  size[0] = record->width;
  size[1] = record->height;
  *disp_prop = record->disp_prop;
  *clip_state = record->clip_state;
  *brightness = record->brightness;
  *contrast = record->contrast;
  *fade = record->fade;
  *clip_type = record->clip_type;
  *clip_count = record->clip_count;
  // A header copy that shares the record's nodes: the caller may read them but not free them.
  // Without a clip list the caller's header is left as it was.
  if (record->clip && clip) *clip = *record->clip;
}

// Each use defines a setter and a getter, such as kv_set_image_fade and kv_get_image_fade. The
// setter returns the previous value and checks no range; a null record gives 0, the same as a
// stored 0.
#define KV_IMAGE_WORD(field)                                       \
  int32_t kv_set_image_##field(image_ent* record, int32_t value) { \
    return record ? std::exchange(record->field, value) : 0;       \
  }                                                                \
  int32_t kv_get_image_##field(const image_ent* record) { return record ? record->field : 0; }
KV_IMAGE_WORD(contrast)
KV_IMAGE_WORD(fade)
KV_IMAGE_WORD(brightness)
KV_IMAGE_WORD(disp_prop)
KV_IMAGE_WORD(clip_state)
#undef KV_IMAGE_WORD

int32_t kv_set_image_file_name(image_ent* record, const char* name) {
  if (!record || !name) return 0;
  kv_strcpy(record->file_name, sizeof record->file_name, name);
  // Measured on the stored name rather than the argument, so it counts what the record really
  // holds.
  return kv_strlen(record->file_name);
}

int32_t kv_get_image_file_name(const image_ent* record, char* buffer) {
  if (!record || !buffer) return 0;
  kv_strcpy(buffer, sizeof record->file_name, record->file_name);
  return kv_strlen(buffer);
}

pnt_3d kv_set_image_insert_pnt(image_ent* record, const pnt_3d* point) {
  // A null record gives a zero point, but the point argument itself must be valid.
  if (!record) return {};
  return std::exchange(record->insert_pnt, *point);
}

pnt_3d kv_get_image_insert_pnt(const image_ent* record) {
  return record ? record->insert_pnt : pnt_3d{};
}

int32_t kv_set_image_size(image_ent* record, const pnt_3d* uvec, const pnt_3d* vvec, double width,
                          double height) {
  if (!record) return 0;
  record->uvec = *uvec;
  record->vvec = *vvec;
  record->width = width;
  record->height = height;
  return 1;
}

int32_t kv_get_image_size(const image_ent* record, pnt_3d* uvec, pnt_3d* vvec, double* width,
                          double* height) {
  if (!record) return 0;
  *uvec = record->uvec;
  *vvec = record->vvec;
  *width = record->width;
  *height = record->height;
  return 1;
}

// A point that cannot be allocated is left out.
int32_t kv_set_clip_geometry(image_ent* record, int32_t clip_type, int32_t count,
                             const pnt_3d* points) {
  // The result tells only whether there was a record: 1 is also returned when the list or some of
  // its points could not be allocated.
  if (!record) return 0;
  record->clip_type = clip_type;
  record->clip_count = count;
  if (record->clip) {
    kv_clear_polygon(record->clip);
  } else {
    record->clip = ll_create_list();
    if (!record->clip) return 1;
  }
  // The points are copied, so the caller keeps its array. A count of zero or less leaves the list
  // empty.
  for (int32_t i = 0; i < count; ++i) {
    pnt_3d* point = kv_create_pnt_3d();
    if (!point) continue;
    *point = points[i];
    ll_add_list_item(record->clip, LL_TAIL, point, kPointDatatype);
  }
  return 1;
}

// The count is purely an output, taken from the list and not from clip_count: if 5 points were set
// and one could not be allocated, it gives 4. It does not limit the copy to the size of the
// caller's array, which must have room for the whole list.
int32_t kv_get_clip_geometry(const image_ent* record, int32_t* clip_type, int32_t* count,
                             pnt_3d* points) {
  if (!record) return 0;
  *clip_type = record->clip_type;
  *count = record->clip ? record->clip->count : 0;
  int32_t copied = 0;
  if (record->clip)
    for (list_item* item = record->clip->head; item && copied < *count;
         item = vorn::nextItem(record->clip, item))
      points[copied++] = *static_cast<const pnt_3d*>(item->data);
  return copied;
}

}  // extern "C"
