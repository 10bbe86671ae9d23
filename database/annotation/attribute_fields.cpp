// Fields of attribute definitions and attributes. An ATTRIB record is an
// ATTDEF record without its prompt, so the ATTRIB tag lies where the ATTDEF
// prompt does and one routine serves both names.

#include "database/entities/owned_text.h"
#include "database/kvblock.h"

#include <cstddef>

// Reads and writes the fields of attdef_ent and attrib_ent records for C callers. Whole-record
// calls go through the getFields and setFields templates, which reach the shared fields by name,
// while calls for one text go through getText and setText, which apply kTextLimit. Three of the
// attdef functions have no body: they are aliases of attrib functions and reach their field by its
// offset alone. That works only while the offsets agree, so these asserts stop the build when a
// change to either struct moves them apart.
static_assert(offsetof(attdef_ent, value) == offsetof(attrib_ent, value));
// Covers the two prompt aliases, which run the attrib tag functions. The tag of an attdef_ent is a
// separate field at another offset, so its getter and setter need bodies of their own.
static_assert(offsetof(attdef_ent, prompt) == offsetof(attrib_ent, tag));

namespace {

// The longest text a field keeps: the getters' buffers hold 255 characters.
constexpr int32_t kTextLimit = 254;

// Takes the field by reference so that a pointer changed by replaceText lands in the record
// itself.
int32_t setText(char*& field, const char* text) {
  kv::replaceText(field, text, kTextLimit);
  // The status is read from the field afterwards: 0 means it now holds a text, 1 that it was left
  // null. A 0 does not say that a text longer than kTextLimit was kept whole.
  return field ? 0 : 1;
}

// Returns 1 after copying and 0 for a field without text. On 0 the buffer is not written, so the
// caller must test the result before reading it.
int32_t getText(char* buffer, const char* field) {
  if (!field) return 0;
  kv::copyOut(buffer, field, kTextLimit);
  return 1;
}

// The fields ATTDEF and ATTRIB records have in common.
template <class Record>
void getFields(pnt_3d* insertpnt, double* height, char* value, char* tag, int32_t* flags,
               int32_t* field_length, double* rotangle, double* scalefactor, double* slantangle,
               char* style, int32_t* direction, int32_t* hjust, int32_t* vjust, pnt_3d* alignpnt,
               const Record& record) {
  *insertpnt = record.insertpnt;
  *height = record.height;
  // No limit is passed here, so kTextLimit plays no part in reads of a whole record.
  kv::copyOut(value, record.value);
  kv::copyOut(tag, record.tag);
  *flags = record.flags;
  *field_length = record.field_length;
  *rotangle = record.rotangle;
  *scalefactor = record.scalefactor;
  *slantangle = record.slantangle;
  kv::copyOut(style, record.style);
  *direction = record.direction;
  *hjust = record.hjust;
  *vjust = record.vjust;
  *alignpnt = record.alignpnt;
}

// The counterpart of getFields, with the same fields in the same order. The prompt is left to
// kv_set_attdef_ent, because a template that named it would not compile for attrib_ent.
template <class Record>
void setFields(const pnt_3d* insertpnt, double height, const char* value, const char* tag,
               int32_t flags, int32_t field_length, double rotangle, double scalefactor,
               double slantangle, const char* style, int32_t direction, int32_t hjust,
               int32_t vjust, const pnt_3d* alignpnt, Record& record) {
  // Both points are read without a test, here and at the end, so callers must pass valid pointers
  // even for an alignment point they do not use.
  record.insertpnt = *insertpnt;
  record.height = height;
  kv::replaceText(record.value, value);
  kv::replaceText(record.tag, tag);
  record.flags = flags;
  record.field_length = field_length;
  record.rotangle = rotangle;
  record.scalefactor = scalefactor;
  record.slantangle = slantangle;
  // The size comes from the array inside the record. If style became a pointer like value and tag,
  // sizeof would give the size of the pointer instead.
  kv_strcpy(record.style, sizeof record.style, style);
  record.direction = direction;
  record.hjust = hjust;
  record.vjust = vjust;
  record.alignpnt = *alignpnt;
}

}  // namespace

extern "C" {

void kv_get_attdef_ent(pnt_3d* insertpnt, double* height, char* value, char* prompt, char* tag,
                       int32_t* flags, int32_t* field_length, double* rotangle, double* scalefactor,
                       double* slantangle, char* style, int32_t* direction, int32_t* hjust,
                       int32_t* vjust, pnt_3d* alignpnt, const attdef_ent* record) {
  // With a null record none of the outputs is written, and there is no result to tell the caller
  // so.
  if (!record) return;
  getFields(insertpnt, height, value, tag, flags, field_length, rotangle, scalefactor, slantangle,
            style, direction, hjust, vjust, alignpnt, *record);
  kv::copyOut(prompt, record->prompt);
}

// Returns the record it was given, so a null result tells the caller that the outputs were left as
// they were.
attrib_ent* kv_get_attrib_ent(pnt_3d* insertpnt, double* height, char* value, char* tag,
                              int32_t* flags, int32_t* field_length, double* rotangle,
                              double* scalefactor, double* slantangle, char* style,
                              int32_t* direction, int32_t* hjust, int32_t* vjust, pnt_3d* alignpnt,
                              attrib_ent* record) {
  if (!record) return nullptr;
  getFields(insertpnt, height, value, tag, flags, field_length, rotangle, scalefactor, slantangle,
            style, direction, hjust, vjust, alignpnt, *record);
  return record;
}

void kv_set_attdef_ent(const pnt_3d* insertpnt, double height, const char* value,
                       const char* prompt, const char* tag, int32_t flags, int32_t field_length,
                       double rotangle, double scalefactor, double slantangle, const char* style,
                       int32_t direction, int32_t hjust, int32_t vjust, const pnt_3d* alignpnt,
                       attdef_ent* record) {
  if (!record) return;
  setFields(insertpnt, height, value, tag, flags, field_length, rotangle, scalefactor, slantangle,
            style, direction, hjust, vjust, alignpnt, *record);
  // Written after the shared fields, as the one field setFields does not know.
  kv::replaceText(record->prompt, prompt);
}

void kv_set_attrib_ent(const pnt_3d* insertpnt, double height, const char* value, const char* tag,
                       int32_t flags, int32_t field_length, double rotangle, double scalefactor,
                       double slantangle, const char* style, int32_t direction, int32_t hjust,
                       int32_t vjust, const pnt_3d* alignpnt, attrib_ent* record) {
  if (!record) return;
  setFields(insertpnt, height, value, tag, flags, field_length, rotangle, scalefactor, slantangle,
            style, direction, hjust, vjust, alignpnt, *record);
}

// Also runs as kv_set_attdef_value, so the record may really be an attdef_ent. The body may touch
// no field but value, or another whose offset is asserted equal. Returns 1 for a null record, the
// same code setText gives for a field left null.
int32_t kv_set_attrib_value(const char* text, attrib_ent* record) {
  if (!record) return 1;
  return setText(record->value, text);
}

int32_t kv_set_attdef_tag(const char* text, attdef_ent* record) {
  if (!record) return 1;
  return setText(record->tag, text);
}

// Also runs as kv_set_attdef_prompt, where the tag offset leads to the prompt of an attdef_ent.
int32_t kv_set_attrib_tag(const char* text, attrib_ent* record) {
  if (!record) return 1;
  return setText(record->tag, text);
}

// A null buffer, a null record and a field without text all give 0.
int32_t kv_get_attdef_value(char* buffer, const attdef_ent* record) {
  if (!buffer || !record) return 0;
  return getText(buffer, record->value);
}

int32_t kv_get_attrib_value(char* buffer, const attrib_ent* record) {
  return record ? getText(buffer, record->value) : 0;
}

int32_t kv_get_attdef_tag(char* buffer, const attdef_ent* record) {
  return record ? getText(buffer, record->tag) : 0;
}

// Also runs as kv_get_attdef_prompt and then copies out the prompt.
int32_t kv_get_attrib_tag(char* buffer, const attrib_ent* record) {
  return record ? getText(buffer, record->tag) : 0;
}

// The names differ only in the record type of their parameter, which the alias
// check would flag.
#pragma GCC diagnostic push
// Clang has no such check, and would refuse the unknown name.
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wattribute-alias"
#endif

// An alias must name a symbol defined in the same translation unit, and the string is the linker's
// name. The targets therefore have to stay in this file and inside extern "C", where names are not
// mangled.
int32_t kv_set_attdef_value(const char*, attdef_ent*) __attribute__((alias("kv_set_attrib_value")));
int32_t kv_set_attdef_prompt(const char*, attdef_ent*) __attribute__((alias("kv_set_attrib_tag")));
int32_t kv_get_attdef_prompt(char*, const attdef_ent*) __attribute__((alias("kv_get_attrib_tag")));

#pragma GCC diagnostic pop

}  // extern "C"
