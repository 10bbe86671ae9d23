// Single fields of TEXT and SHAPE records. TEXT takes the record first and
// requires it; SHAPE takes it last and answers zeros for a null one.

#include "database/entities/owned_text.h"
#include "database/kvtext.h"

#include <utility>

extern "C" {

// The TEXT functions use the record without a check, so a null one must be ruled out by the
// caller.
double kv_get_text_height(const text_ent* record) { return record->height; }
double kv_get_text_rotangle(const text_ent* record) { return record->rotangle; }
double kv_get_text_slantangle(const text_ent* record) { return record->slantangle; }
double kv_get_text_scalefactor(const text_ent* record) { return record->scalefactor; }
// std::exchange stores the new value and returns the old one in a single step: on a new record,
// setting 3.0 gives 0.0, then setting 4.0 gives 3.0.
double kv_set_text_height(text_ent* record, double value) {
  return std::exchange(record->height, value);
}
double kv_set_text_rotangle(text_ent* record, double value) {
  return std::exchange(record->rotangle, value);
}
double kv_set_text_slantangle(text_ent* record, double value) {
  return std::exchange(record->slantangle, value);
}
double kv_set_text_scalefactor(text_ent* record, double value) {
  return std::exchange(record->scalefactor, value);
}

int32_t kv_get_text_direction(const text_ent* record) { return record->direction; }
int32_t kv_get_text_hjust(const text_ent* record) { return record->hjust; }
int32_t kv_get_text_vjust(const text_ent* record) { return record->vjust; }
int32_t kv_set_text_direction(text_ent* record, int32_t value) {
  return std::exchange(record->direction, value);
}
int32_t kv_set_text_hjust(text_ent* record, int32_t value) {
  return std::exchange(record->hjust, value);
}
int32_t kv_set_text_vjust(text_ent* record, int32_t value) {
  return std::exchange(record->vjust, value);
}

// The point is delivered twice, through the pointer and as the result. The pointer is always
// written, so it may not be null even if only the result is wanted.
pnt_3d kv_get_text_insertpnt(const text_ent* record, pnt_3d* point) {
  return *point = record->insertpnt;
}
pnt_3d kv_get_text_alignpnt(const text_ent* record, pnt_3d* point) {
  return *point = record->alignpnt;
}
// Returns the point held before, unlike the getter, and leaves the caller's point unchanged.
pnt_3d kv_set_text_insertpnt(text_ent* record, const pnt_3d* point) {
  return std::exchange(record->insertpnt, *point);
}
pnt_3d kv_set_text_alignpnt(text_ent* record, const pnt_3d* point) {
  return std::exchange(record->alignpnt, *point);
}

// Returns the number of characters copied; a record without text gives 0 and an empty string. No
// buffer size is passed, so the caller has to provide enough room.
int32_t kv_get_text_text(const text_ent* record, char* buffer) {
  return kv::copyOut(buffer, record->text);
}

// The record keeps its own copy and frees the former one. The length is taken from the stored
// text, so an empty string, which is stored as null, gives 0.
int32_t kv_set_text_text(text_ent* record, const char* text) {
  kv::replaceText(record->text, text);
  return kv_strlen(record->text);
}

int32_t kv_get_text_name(const text_ent* record, char* buffer) {
  return kv::copyOut(buffer, record->name);
}

// The result is the length of the given name, not of the stored one, which is cut to fit the
// array: 40 characters return 40 but leave 31. Null leaves the name as it was.
int32_t kv_set_text_name(text_ent* record, const char* name) {
  if (!name) return 0;
  kv_strcpy(record->name, sizeof record->name, name);
  return kv_strlen(name);
}

// Returns the previous value. A null record also gives 0.0, so the result alone does not tell a
// missing record from a field that was zero.
double kv_set_shape_rotangle(double value, shape_ent* record) {
  return record ? std::exchange(record->rotangle, value) : 0.0;
}
double kv_set_shape_obangle(double value, shape_ent* record) {
  return record ? std::exchange(record->obangle, value) : 0.0;
}
double kv_set_shape_size(double value, shape_ent* record) {
  return record ? std::exchange(record->size, value) : 0.0;
}
double kv_set_shape_xscale(double value, shape_ent* record) {
  return record ? std::exchange(record->xscale, value) : 0.0;
}
double kv_get_shape_rotangle(const shape_ent* record) { return record ? record->rotangle : 0.0; }
double kv_get_shape_obangle(const shape_ent* record) { return record ? record->obangle : 0.0; }
double kv_get_shape_size(const shape_ent* record) { return record ? record->size : 0.0; }
double kv_get_shape_xscale(const shape_ent* record) { return record ? record->xscale : 0.0; }

// Answers whether the name was stored, 1 or 0, and not a length as the TEXT counterpart does. A
// name that is too long is cut and still gives 1.
int32_t kv_set_shape_name(const char* name, shape_ent* record) {
  if (!name || !record) return 0;
  kv_strcpy(record->name, sizeof record->name, name);
  return 1;
}

// With either pointer missing the result is 0 and nothing is written, so the buffer keeps its
// former contents.
int32_t kv_get_shape_name(char* buffer, const shape_ent* record) {
  if (!buffer || !record) return 0;
  return kv::copyOut(buffer, record->name);
}

// The point is read only when there is a record; with one it must not be null. Without a record
// the answer is the origin.
pnt_3d kv_set_shape_insertpnt(const pnt_3d* point, shape_ent* record) {
  return record ? std::exchange(record->insertpnt, *point) : pnt_3d{};
}
pnt_3d kv_get_shape_insertpnt(const shape_ent* record) {
  return record ? record->insertpnt : pnt_3d{};
}

}  // extern "C"
