// LTYPE and MATERIAL table records.

#include "database/kvtable.h"
#include "database/tables/record_memory.h"
#include "database/tables/renamed_records.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int32_t kInUse = 64;
// The character code of "A".
constexpr int32_t kAlignedAtEnds = 65;

// Counts beyond the record's elements are cut to them.
int32_t elementCount(int32_t count) { return std::clamp(count, 0, KV_LTYPE_ELEMENTS); }

// At least one element, and none carrying a shape or a text.
bool isSimple(const ltype_tbl& record) {
  return record.dash_count >= 1 &&
         std::ranges::none_of(record.elements,
                              [](const ltype_element& e) { return e.element_type != 0; });
}

// The fixed-width field into the buffer: its characters, and the terminator
// when the field has one; nothing past the field's width.
template <std::size_t N>
void copyField(char* buffer, const char (&field)[N]) {
  const std::size_t length = strnlen(field, N);
  std::memcpy(buffer, field, length);
  if (length < N) buffer[length] = '\0';
}

// Characters of the text up to the width, zero-filled when shorter.
template <std::size_t N>
void fillField(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  if (text) std::memcpy(field, text, strnlen(text, N));
}

// The solid line, on a zeroed record.
void setDefaults(ltype_tbl& record) {
  kv_strcpy(record.name, sizeof record.name, "CONTINUOUS");
  kv_strcpy(record.description, sizeof record.description, "Solid Line");
  record.flags = kInUse;
  record.alignment = kAlignedAtEnds;
}

}  // namespace

extern "C" {

ltype_tbl* kv_create_ltype_tbl(const char* name) {
  auto* record = kv::createRecord<ltype_tbl>("kv_create_ltype_tbl");
  if (record) setDefaults(*record);
  if (record && name) {
    kv_strcpy(record->name, sizeof record->name, name);
    kv_strcpy(record->description, sizeof record->description, "Unknown");
  }
  return record;
}

void kv_init_ltype_tbl(ltype_tbl* record) {
  if (!record) return;
  kv::clearRecord(record);
  setDefaults(*record);
}

void kv_set_ltype_tbl(const char* name, int32_t flags, const char* description, int32_t alignment,
                      int32_t count, double pattern_length, const double* dashes,
                      ltype_tbl* record) {
  if (!record) return;
  char before[sizeof record->name];
  std::memcpy(before, record->name, sizeof before);
  kv::clearRecord(record);
  std::memcpy(record->name, before, sizeof before);
  kv::renameRecord(record->name, name);
  record->flags = flags;
  record->alignment = alignment;
  record->dash_count = elementCount(count);
  record->pattern_length = pattern_length;
  for (int32_t i = 0; i < record->dash_count; ++i) record->elements[i].dash_length = dashes[i];
  kv_strcpy(record->description, 32, description);
}

// Anything but a simple dash pattern is reported as the solid line.
void kv_get_ltype_tbl(char* name, int32_t* flags, char* description, int32_t* alignment,
                      int32_t* count, double* pattern_length, double* dashes,
                      const ltype_tbl* record) {
  if (!isSimple(*record)) {
    kv_strcpy(name, sizeof record->name, "CONTINUOUS");
    kv_strcpy(description, 32, "Solid Line");
    *flags = kInUse;
    *alignment = kAlignedAtEnds;
    *count = 0;
    *pattern_length = 0.0;
    std::fill_n(dashes, elementCount(record->dash_count), 0.0);
    return;
  }
  kv_strcpy(name, sizeof record->name, record->name);
  *flags = record->flags;
  copyField(description, record->description);
  *alignment = record->alignment;
  *count = elementCount(record->dash_count);
  *pattern_length = record->pattern_length;
  for (int32_t i = 0; i < *count; ++i) dashes[i] = record->elements[i].dash_length;
}

material_tbl* kv_create_material_tbl(void) {
  auto* record = kv::createRecord<material_tbl>("kv_create_material_tbl");
  kv_init_material_tbl(record);
  return record;
}

void kv_init_material_tbl(material_tbl* record) {
  if (!record) return;
  kv::clearRecord(record);
  record->material_id = -1;
  kv_strcpy(record->name, sizeof record->name, "NONAME");
  record->shade_factor = 1.0f;
  record->specular_exponent = 1;
}

void kv_set_material_tbl(int32_t material_id, const char* name, const char* description, float red,
                         float green, float blue, float specular, float shade_factor,
                         uint32_t reserved, int32_t specular_exponent, material_tbl* record) {
  if (!record) return;
  record->material_id = material_id;
  fillField(record->description, description);
  fillField(record->name, name);
  record->red = red;
  record->green = green;
  record->blue = blue;
  record->specular = specular;
  record->shade_factor = shade_factor;
  record->reserved = reserved;
  record->specular_exponent = specular_exponent;
}

// A name or description that fills its field has no terminator, so the copy
// stops at the field's width.
void kv_get_material_tbl(int32_t* material_id, char* name, char* description, float* red,
                         float* green, float* blue, float* specular, float* shade_factor,
                         uint32_t* reserved, int32_t* specular_exponent,
                         const material_tbl* record) {
  if (!record) return;
  copyField(description, record->description);
  copyField(name, record->name);
  *red = record->red;
  *green = record->green;
  *blue = record->blue;
  *specular = record->specular;
  *shade_factor = record->shade_factor;
  *reserved = record->reserved;
  *specular_exponent = record->specular_exponent;
  *material_id = record->material_id;
}

}  // extern "C"
