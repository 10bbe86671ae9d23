// STYLE, APPID and MLINESTYLE table records.

#include "database/kvtable.h"
#include "database/tables/record_memory.h"
#include "database/tables/renamed_records.h"

#include <algorithm>

namespace {

// The standard style, on a zeroed record.
void setDefaults(style_tbl& record) {
  // Copies are bounded by the field's own size, and the rest of the record counts on being zero
  // already, so callers hand over a new or cleared record.
  kv_strcpy(record.name, sizeof record.name, "STANDARD");
  record.width_factor = 1.0;
  record.last_height = 0.2;
  kv_strcpy(record.font_file, sizeof record.font_file, "txt");
}

}  // namespace

extern "C" {

// A style made for the placeholder name is the standard style.
style_tbl* kv_create_style_tbl(const char* name) {
  // Allocation can fail, so both the defaults and the name step test the record, and the caller
  // gets null back in that case.
  auto* record = kv::createRecord<style_tbl>("kv_create_style_tbl");
  if (record) setDefaults(*record);
  // The result of kv_strcmp is zero here for names that differ: "ROMANS" passes the test and
  // replaces "STANDARD", while "NONAME" or a null name leaves "STANDARD" in place.
  if (record && name && !kv_strcmp(name, "NONAME"))
    kv_strcpy(record->name, sizeof record->name, name);
  return record;
}

// Resets a record in place to the state that kv_create_style_tbl gives for "NONAME". It clears
// first because setDefaults writes just the fields that differ from zero.
void kv_init_style_tbl(style_tbl* record) {
  if (!record) return;
  kv::clearRecord(record);
  setDefaults(*record);
}

appid_tbl* kv_create_appid_tbl(const char* name) {
  auto* record = kv::createRecord<appid_tbl>("kv_create_appid");
  // The init function accepts null, so a failed allocation passes through it and the defaults are
  // written in one place for creation and reset alike.
  kv_init_appid_tbl(record);
  // Runs after init, which would otherwise put "NONAME" back over the caller's name.
  if (record && name) kv_strcpy(record->name, sizeof record->name, name);
  return record;
}

void kv_init_appid_tbl(appid_tbl* record) {
  if (!record) return;
  kv::clearRecord(record);
  kv_strcpy(record->name, sizeof record->name, "NONAME");
}

mlstyle_tbl* kv_create_mlstyle_tbl(const char* name) {
  auto* record = kv::createRecord<mlstyle_tbl>("kv_create_mlstyle_tbl");
  // Clears and fills the defaults before the name is copied, and does nothing when the allocation
  // failed.
  kv_init_mlstyle_tbl(record);
  if (record && name) kv_strcpy(record->name, sizeof record->name, name);
  return record;
}

void kv_init_mlstyle_tbl(mlstyle_tbl* record) {
  if (!record) return;
  kv::clearRecord(record);
  kv_strcpy(record->name, sizeof record->name, "NONAME");
  record->start_angle = 90.0;
  record->end_angle = 90.0;
  record->fill_color = 9008;                                              // by block
  // Each element gets the colour, including those beyond element_count, which stays at zero here.
  // A caller can then raise the count without meeting an element of colour 0.
  for (mlstyle_element& element : record->elements) element.color = 256;  // by layer
}

// Copies the whole record out. The text bounds are the widths of the record's fields, not of the
// caller's buffers, so each buffer must be at least as wide as its field. No pointer is tested for
// null.
void kv_get_style_tbl(char* name, int32_t* flags, double* fixed_height, double* width_factor,
                      double* oblique_angle, int32_t* generation_flags, double* last_height,
                      char* font_file, char* bigfont_file, char* truetype_font,
                      const style_tbl* record) {
  kv_strcpy(name, sizeof record->name, record->name);
  *flags = record->flags;
  *fixed_height = record->fixed_height;
  *width_factor = record->width_factor;
  *oblique_angle = record->oblique_angle;
  *generation_flags = record->generation_flags;
  *last_height = record->last_height;
  kv_strcpy(font_file, sizeof record->font_file, record->font_file);
  kv_strcpy(bigfont_file, sizeof record->bigfont_file, record->bigfont_file);
  kv_strcpy(truetype_font, sizeof record->truetype_font, record->truetype_font);
}

// Overwrites the listed fields without clearing the record first, unlike kv_set_mlstyle_tbl. The
// name goes through renameRecord instead of a plain copy.
void kv_set_style_tbl(const char* name, int32_t flags, double fixed_height, double width_factor,
                      double oblique_angle, int32_t generation_flags, double last_height,
                      const char* font_file, const char* bigfont_file, const char* truetype_font,
                      style_tbl* record) {
  kv::renameRecord(record->name, name);
  record->flags = flags;
  record->fixed_height = fixed_height;
  record->width_factor = width_factor;
  record->oblique_angle = oblique_angle;
  record->generation_flags = generation_flags;
  record->last_height = last_height;
  kv_strcpy(record->font_file, sizeof record->font_file, font_file);
  kv_strcpy(record->bigfont_file, sizeof record->bigfont_file, bigfont_file);
  kv_strcpy(record->truetype_font, sizeof record->truetype_font, truetype_font);
}

// The single font names pass through 32-byte buffers, whatever their fields hold.
void kv_set_truetype_font(const char* text, style_tbl* record) {
  kv_strcpy(record->truetype_font, 32, text);
}

void kv_set_primary_font(const char* text, style_tbl* record) {
  kv_strcpy(record->font_file, 32, text);
}

// Reads at most 31 characters and the terminator, so a 32-byte buffer is enough even when
// kv_set_style_tbl stored a longer font name.
void kv_get_truetype_font(char* buffer, const style_tbl* record) {
  kv_strcpy(buffer, 32, record->truetype_font);
}

void kv_get_primary_font(char* buffer, const style_tbl* record) {
  kv_strcpy(buffer, 32, record->font_file);
}

void kv_get_appid_tbl(char* name, int32_t* flags, const appid_tbl* record) {
  *flags = record->flags;
  kv_strcpy(name, sizeof record->name, record->name);
}

void kv_set_appid_tbl(const char* name, int32_t flags, appid_tbl* record) {
  record->flags = flags;
  kv_strcpy(record->name, sizeof record->name, name);
}

// The caller's element array needs room for the record's full array, whatever element_count says,
// and the description buffer needs 32 bytes.
void kv_get_mlstyle_tbl(char* name, int32_t* flags, char* description, double* start_angle,
                        double* end_angle, int32_t* element_count, int32_t* fill_color,
                        mlstyle_element* elements, const mlstyle_tbl* record) {
  kv_strcpy(name, sizeof record->name, record->name);
  *flags = record->flags;
  kv_strcpy(description, 32, record->description);
  *start_angle = record->start_angle;
  *end_angle = record->end_angle;
  *element_count = record->element_count;
  *fill_color = record->fill_color;
  std::ranges::copy(record->elements, elements);
}

// Rebuilds the record from its defaults, so fields outside the argument list, such as the handle,
// return to zero. A null name keeps "NONAME" and a null description stays cleared.
void kv_set_mlstyle_tbl(const char* name, int32_t flags, const char* description,
                        double start_angle, double end_angle, int32_t element_count,
                        int32_t fill_color, const mlstyle_element* elements, mlstyle_tbl* record) {
  if (!record) return;
  // The reset comes before the copies, so name, description and elements must not point into this
  // same record: their contents would be gone by the time they are read.
  kv_init_mlstyle_tbl(record);
  if (name) kv_strcpy(record->name, sizeof record->name, name);
  if (description) kv_strcpy(record->description, 32, description);
  record->flags = flags;
  record->start_angle = start_angle;
  record->end_angle = end_angle;
  record->element_count = element_count;
  record->fill_color = fill_color;
  // Reads KV_MLSTYLE_ELEMENTS entries regardless of element_count, so a shorter source array would
  // be read past its end.
  std::copy_n(elements, KV_MLSTYLE_ELEMENTS, record->elements);
}

}  // extern "C"
