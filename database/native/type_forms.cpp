// The file forms of the type records that hold no other entity: the records
// kept as they lie in memory, and the texts, attributes and dimensions whose
// strings the forms carry in fixed fields or after the form. Those three are
// read into a form of their own and handed to their records' set functions.

#include "database/kvblock.h"
#include "database/kvdim.h"
#include "database/kvstore.h"
#include "database/kvtext.h"
#include "database/kvvertexform.h"
#include "database/native/store_io.h"
#include "database/native/type_forms.h"

#include <algorithm>
#include <string>
#include <type_traits>

namespace {

using kv::FormReader;
using kv::FormWriter;

// Strips the const a record carries while it is written, so one fields template serves both
// directions: R is deduced as const pnt_ent from a writer's record and as plain pnt_ent from a
// reader's, and both satisfy Is<pnt_ent>.
template <class R, class Base>
concept Is = std::is_same_v<std::remove_const_t<R>, Base>;

// The order of the calls is the layout in the file, for writing and reading alike; swapping two of
// them changes the format. Here it is three doubles, one double and one word, 24 + 8 + 4 = 36
// bytes, with no padding at the end.
template <class Form, Is<pnt_ent> R>
void fields(Form& f, R& r) {
  f.point(r.pnt);
  f.f64(r.angle);
  f.i32(r.symbol);
}

// LINE and ARC: six doubles.
template <class Form, Is<line_ent> R>
void fields(Form& f, R& r) {
  f.point(r.start);
  f.point(r.end);
}

template <class Form, Is<arc_ent> R>
void fields(Form& f, R& r) {
  f.point(r.centre);
  // The list holds pointers, so a reader fills the record itself through them; with a const record
  // auto* becomes a pointer to const and the same loop writes.
  for (auto* value : {&r.radius, &r.start_angle, &r.end_angle}) f.f64(*value);
}

template <class Form, Is<circle_ent> R>
void fields(Form& f, R& r) {
  f.point(r.centre);
  f.f64(r.radius);
}

template <class Form, Is<solid_ent> R>
void fields(Form& f, R& r) {
  for (auto* corner : {&r.corner1, &r.corner2, &r.corner3, &r.corner4}) f.point(*corner);
}

// Only the corners come back from a file.
template <class Form, Is<trace_ent> R>
void fields(Form& f, R& r) {
  for (auto* corner : {&r.corner1, &r.corner2, &r.corner3, &r.corner4}) f.point(*corner);
  // The writer puts out the 52 reserved bytes that follow the 96 of the corners; the reader steps
  // over them, so the new record keeps what its create function put there. The skip is needed to
  // end at byte 148, where the form ends. The choice is made at compile time, so the branch not
  // taken is never instantiated for that form type.
  if constexpr (std::is_same_v<Form, FormWriter>)
    f.bytes(r.reserved);
  else
    f.skip(sizeof r.reserved);
}

// The name is a fixed field in the middle of the form: 24 + 8 bytes before it and 24 after it
// leave 32 of the 88 for the name.
template <class Form, Is<shape_ent> R>
void fields(Form& f, R& r) {
  f.point(r.insertpnt);
  f.f64(r.size);
  f.text(r.name);
  for (auto* value : {&r.rotangle, &r.xscale, &r.obangle}) f.f64(*value);
}

template <class Form, Is<vertex_ent> R>
void fields(Form& f, R& r) {
  f.point(r.pnt);
  for (auto* value : {&r.start_width, &r.end_width, &r.bulge}) f.f64(*value);
  // The flags word lies at offset 48 and the tangent follows directly at 52, not at the next
  // multiple of 8. With the four indices the form ends at 52 + 8 + 16 = 76.
  f.i32(r.flags);
  f.f64(r.tangent);
  for (auto* value : {&r.index1, &r.index2, &r.index3, &r.index4}) f.i32(*value);
}

template <class Form, Is<face_3d_ent> R>
void fields(Form& f, R& r) {
  for (auto* corner : {&r.corner1, &r.corner2, &r.corner3, &r.corner4}) f.point(*corner);
  f.i32(r.edge_flags);
}

template <class Form, Is<ellipse_ent> R>
void fields(Form& f, R& r) {
  f.point(r.centre);
  f.point(r.major_axis);
  for (auto* value : {&r.ratio, &r.start_param, &r.end_param}) f.f64(*value);
}

// Bytes a record's form takes in the file, which must equal the sum of what its fields function
// passes. A type without a specialization gets 0, so a new record type needs both a fields
// overload and a size here.
template <class R>
constexpr std::size_t kSize = 0;
template <>
constexpr std::size_t kSize<pnt_ent> = 36;
template <>
constexpr std::size_t kSize<line_ent> = 48;
template <>
constexpr std::size_t kSize<arc_ent> = 48;
template <>
constexpr std::size_t kSize<circle_ent> = 32;
// Four corners of 24 bytes and the 52 reserved ones.
template <>
constexpr std::size_t kSize<trace_ent> = 148;
template <>
constexpr std::size_t kSize<solid_ent> = 96;
template <>
constexpr std::size_t kSize<shape_ent> = 88;
template <>
constexpr std::size_t kSize<vertex_ent> = 76;
template <>
constexpr std::size_t kSize<face_3d_ent> = 100;
template <>
constexpr std::size_t kSize<ellipse_ent> = 72;

// The record's type alone selects both the form size and the fields overload. Gives 0 without
// touching the file when the stream or the record is null.
template <class R>
int32_t writeRecord(FILE* stream, const R* record) {
  if (!stream || !record) return 0;
  return kv::store::writeForm<kSize<R>>(stream, [&](FormWriter& w) { fields(w, *record); });
}

// The record is created first and filled in place, so whatever the form does not carry keeps its
// created value. If creation fails, null comes back before anything is read from the stream.
template <class R>
R* readRecord(FILE* stream, R* (*create)(), void (*purge)(R*)) {
  if (!stream) return nullptr;
  R* record = create();
  if (record &&
      !kv::store::readForm<kSize<R>>(stream, [&](FormReader& r) { fields(r, *record); })) {
    // A form that could not be read leaves a partly filled record, which is released here; the
    // caller receives a complete record or null.
    purge(record);
    return nullptr;
  }
  return record;
}

// ---- Texts ----

constexpr std::size_t kTextFormSize = 128;

// The word of the text pointer carries the text's length.
template <class Form, class R>
void textFields(Form& f, R& r, int32_t& length) {
  f.point(r.insertpnt);
  f.f64(r.height);
  // A separate variable takes the place of the text pointer, which would mean nothing in a file.
  // It sits at offset 32, after the point and the height, and tells the reader how many characters
  // follow the 128 bytes of the form.
  f.i32(length);
  for (auto* value : {&r.rotangle, &r.scalefactor, &r.slantangle}) f.f64(*value);
  f.text(r.name);
  for (auto* value : {&r.direction, &r.hjust, &r.vjust}) f.i32(*value);
  f.point(r.alignpnt);
}

// The characters stored after a form; false when the file does not hold that
// many.
bool readChars(FILE* stream, int32_t length, std::string& text) {
  // The length comes from the file, so it is checked against what the file still holds before the
  // string is sized by it; a broken length then fails here and not in a huge allocation.
  if (!kv::store::holds(stream, length)) return false;
  text.resize(static_cast<std::size_t>(length));
  return kv::store::readBytes(stream, text.data(), text.size());
}

// Whether a record's field holds the copy its set function was to make of a
// non-empty text: false only when memory ran out.
bool kept(const char* field, const char* text) { return field || !text[0]; }

// ---- Attributes ----

constexpr std::size_t kAttdefFormSize = 900;
// An attrib has no prompt, so its form is one text field shorter than an attdef's: 900 - 256 =
// 644.
constexpr std::size_t kAttribFormSize = 644;
constexpr std::size_t kAttributeTextSize = 256;

// The strings of an attribute in their fixed fields.
struct AttributeTexts {
  // The fields start zeroed, so a string that is not copied in, such as the prompt of an attrib,
  // is empty.
  char value[kAttributeTextSize] = {};
  char prompt[kAttributeTextSize] = {};
  char tag[kAttributeTextSize] = {};
};

// Serves attdefs and attribs, whose forms differ only in the prompt. The strings go through texts
// because the form holds them in fixed fields of 256 bytes, not in the record's own value, prompt
// and tag.
template <class Form, class R>
void attributeFields(Form& f, R& r, AttributeTexts& texts) {
  // Decided at compile time from the record type: true for attdef_ent, false for attrib_ent, where
  // the line naming r.prompt is dropped.
  constexpr bool has_prompt = requires { r.prompt; };
  f.point(r.insertpnt);
  f.f64(r.height);
  f.text(texts.value);
  if constexpr (has_prompt) f.text(texts.prompt);
  f.text(texts.tag);
  f.i32(r.flags);
  f.i32(r.field_length);
  for (auto* value : {&r.rotangle, &r.scalefactor, &r.slantangle}) f.f64(*value);
  f.text(r.style);
  for (auto* value : {&r.direction, &r.hjust, &r.vjust}) f.i32(*value);
  f.point(r.alignpnt);
}

// Taking the array by reference keeps its size in the type, so sizeof gives 256 here; through a
// plain char pointer it would give the size of the pointer.
void copyInto(char (&field)[kAttributeTextSize], const char* text) {
  kv_strcpy(field, sizeof field, text);
}

// The two overloads let readAttribute call one name for both record types; the type of the record
// picks the set function, and the one for attribs passes no prompt.
void setAttribute(const attdef_ent& form, const AttributeTexts& texts, attdef_ent* record) {
  kv_set_attdef_ent(&form.insertpnt, form.height, texts.value, texts.prompt, texts.tag, form.flags,
                    form.field_length, form.rotangle, form.scalefactor, form.slantangle, form.style,
                    form.direction, form.hjust, form.vjust, &form.alignpnt, record);
}

void setAttribute(const attrib_ent& form, const AttributeTexts& texts, attrib_ent* record) {
  kv_set_attrib_ent(&form.insertpnt, form.height, texts.value, texts.tag, form.flags,
                    form.field_length, form.rotangle, form.scalefactor, form.slantangle, form.style,
                    form.direction, form.hjust, form.vjust, &form.alignpnt, record);
}

template <std::size_t N, class R>
int32_t writeAttribute(FILE* stream, const R* record) {
  if (!stream || !record) return 0;
  AttributeTexts texts;
  copyInto(texts.value, record->value);
  if constexpr (requires { record->prompt; }) copyInto(texts.prompt, record->prompt);
  copyInto(texts.tag, record->tag);
  return kv::store::writeForm<N>(stream,
                                 [&](FormWriter& w) { attributeFields(w, *record, texts); });
}

// Reads into a local form and local texts first, so a failed read has no record to release. Only
// then is the record created and filled by its set function, which makes its own copies of the
// strings.
template <std::size_t N, class R>
R* readAttribute(FILE* stream, R* (*create)(), void (*purge)(R*)) {
  if (!stream) return nullptr;
  R form{};
  AttributeTexts texts;
  if (!kv::store::readForm<N>(stream, [&](FormReader& r) { attributeFields(r, form, texts); }))
    return nullptr;
  R* record = create();
  if (!record) return nullptr;
  setAttribute(form, texts, record);
  // The set function's outcome is judged by the record: a non-empty text whose field is still null
  // was not copied, and the incomplete record is purged.
  bool read = kept(record->value, texts.value) && kept(record->tag, texts.tag);
  if constexpr (requires { record->prompt; }) read = read && kept(record->prompt, texts.prompt);
  if (!read) {
    purge(record);
    return nullptr;
  }
  return record;
}

// ---- Dimensions ----

constexpr std::size_t kDimFormSize = 280;
// Binds both directions: the writer cuts a text of 300 characters to 256, and the reader refuses a
// form that announces 257.
constexpr int32_t kDimTextLimit = 256;

// Seven points take 168 bytes, five doubles 40 and two words 8, which leaves 64 of the 280 for the
// two names. The text length is the last word, at offset 276, directly before the characters.
template <class Form, class R>
void dimFields(Form& f, R& r, int32_t& length) {
  f.text(r.block);
  f.text(r.dimstyle);
  for (auto* point :
       {&r.defpnt, &r.textpnt, &r.clonepnt, &r.defpnt2, &r.defpnt3, &r.defpnt4, &r.defpnt5})
    f.point(*point);
  for (auto* value : {&r.leader_length, &r.angle, &r.hdir, &r.oblique, &r.textrot}) f.f64(*value);
  f.i32(r.dimtype);
  f.i32(length);
}

}  // namespace

extern "C" {

int32_t kv_write_pnt_entity(FILE* stream, const pnt_ent* record) {
  return writeRecord(stream, record);
}
int32_t kv_write_line_entity(FILE* stream, const line_ent* record) {
  return writeRecord(stream, record);
}
int32_t kv_write_arc_entity(FILE* stream, const arc_ent* record) {
  return writeRecord(stream, record);
}
int32_t kv_write_circle_entity(FILE* stream, const circle_ent* record) {
  return writeRecord(stream, record);
}
int32_t kv_write_trace_entity(FILE* stream, const trace_ent* record) {
  return writeRecord(stream, record);
}
int32_t kv_write_solid_entity(FILE* stream, const solid_ent* record) {
  return writeRecord(stream, record);
}
int32_t kv_write_shape_entity(FILE* stream, const shape_ent* record) {
  return writeRecord(stream, record);
}
int32_t kv_write_vertex_entity(FILE* stream, const vertex_ent* record) {
  return writeRecord(stream, record);
}
int32_t kv_write_3dface_entity(FILE* stream, const face_3d_ent* record) {
  return writeRecord(stream, record);
}

// The create and purge functions must belong to the same record type; readRecord deduces R from
// both, so a mixed pair does not compile.
pnt_ent* kv_read_pnt_entity(FILE* stream) {
  return readRecord(stream, kv_create_pnt_ent, kv_purge_pnt_ent);
}
line_ent* kv_read_line_entity(FILE* stream) {
  return readRecord(stream, kv_create_line_ent, kv_purge_line_ent);
}
arc_ent* kv_read_arc_entity(FILE* stream) {
  return readRecord(stream, kv_create_arc_ent, kv_purge_arc_ent);
}
circle_ent* kv_read_circle_entity(FILE* stream) {
  return readRecord(stream, kv_create_circle_ent, kv_purge_circle_ent);
}
trace_ent* kv_read_trace_entity(FILE* stream) {
  return readRecord(stream, kv_create_trace_ent, kv_purge_trace_ent);
}
solid_ent* kv_read_solid_entity(FILE* stream) {
  return readRecord(stream, kv_create_solid_ent, kv_purge_solid_ent);
}
shape_ent* kv_read_shape_entity(FILE* stream) {
  return readRecord(stream, kv_create_shape_ent, kv_purge_shape_ent);
}
vertex_ent* kv_read_vertex_entity(FILE* stream) {
  return readRecord(stream, kv_create_vertex_ent, kv_purge_vertex_ent);
}
face_3d_ent* kv_read_3dface_entity(FILE* stream) {
  return readRecord(stream, kv_create_3dface_ent, kv_purge_3dface_ent);
}

int32_t kv_write_text_entity(FILE* stream, const text_ent* record) {
  if (!stream || !record) return 0;
  int32_t length = kv_strlen(record->text);
  // The characters follow only a form that was written, and exactly as many as its length word
  // says, since the reader finds the next item by that count.
  return kv::store::writeForm<kTextFormSize>(
             stream, [&](FormWriter& w) { textFields(w, *record, length); }) &&
         kv::store::writeBytes(stream, record->text, static_cast<std::size_t>(length));
}

text_ent* kv_read_text_entity(FILE* stream) {
  if (!stream) return nullptr;
  text_ent form{};
  int32_t length = 0;
  std::string text;
  // The form must be read before the characters, because it supplies their length. Until both are
  // in, only locals are filled, so returning null needs no cleanup.
  if (!kv::store::readForm<kTextFormSize>(stream,
                                          [&](FormReader& r) { textFields(r, form, length); }) ||
      !readChars(stream, length, text))
    return nullptr;
  text_ent* record = kv_create_text_ent();
  if (!record) return nullptr;
  kv_set_text_ent(&form.insertpnt, form.height, text.c_str(), form.rotangle, form.scalefactor,
                  form.slantangle, form.name, form.direction, form.hjust, form.vjust,
                  &form.alignpnt, record);
  if (!kept(record->text, text.c_str())) {
    kv_purge_text_ent(record);
    return nullptr;
  }
  return record;
}

int32_t kv_write_attdef_entity(FILE* stream, const attdef_ent* record) {
  return writeAttribute<kAttdefFormSize>(stream, record);
}
int32_t kv_write_attrib_entity(FILE* stream, const attrib_ent* record) {
  return writeAttribute<kAttribFormSize>(stream, record);
}
attdef_ent* kv_read_attdef_entity(FILE* stream) {
  return readAttribute<kAttdefFormSize>(stream, kv_create_attdef_ent, kv_purge_attdef_ent);
}
attrib_ent* kv_read_attrib_entity(FILE* stream) {
  return readAttribute<kAttribFormSize>(stream, kv_create_attrib_ent, kv_purge_attrib_ent);
}

// A dimension keeps at most 256 characters of its text in the file.
int32_t kv_write_dim_entity(FILE* stream, const dim_ent* record) {
  if (!stream || !record) return 0;
  // The cut length goes into the form and also bounds the characters written after it, so the two
  // agree for a text over the limit.
  int32_t length = std::min(kv_strlen(record->text), kDimTextLimit);
  return kv::store::writeForm<kDimFormSize>(
             stream, [&](FormWriter& w) { dimFields(w, *record, length); }) &&
         kv::store::writeBytes(stream, record->text, static_cast<std::size_t>(length));
}

dim_ent* kv_read_dim_entity(FILE* stream) {
  if (!stream) return nullptr;
  dim_ent form{};
  int32_t length = 0;
  std::string text;
  // The conditions run from left to right: the length is known only once the form is read, and a
  // length over the limit is refused before a character is read.
  if (!kv::store::readForm<kDimFormSize>(stream,
                                         [&](FormReader& r) { dimFields(r, form, length); }) ||
      length > kDimTextLimit || !readChars(stream, length, text))
    return nullptr;
  dim_ent* record = kv_create_dim_ent();
  if (!record) return nullptr;
  kv_set_dim_ent(text.c_str(), form.block, form.dimstyle, &form.defpnt, &form.textpnt,
                 &form.clonepnt, &form.defpnt2, &form.defpnt3, &form.defpnt4, &form.defpnt5,
                 form.leader_length, form.angle, form.hdir, form.oblique, form.textrot,
                 form.dimtype, record);
  if (!kept(record->text, text.c_str())) {
    kv_purge_dim_ent(record);
    return nullptr;
  }
  return record;
}

}  // extern "C"

namespace kv::store {

int32_t writeEllipse(FILE* stream, const ellipse_ent* record) {
  return writeRecord(stream, record);
}

ellipse_ent* readEllipse(FILE* stream) {
  return readRecord(stream, kv_create_ellipse_ent, kv_purge_ellipse_ent);
}

// Builds a full vertex_ent on the stack, so a compact record lands in the file as the same 76
// bytes as an ordinary VERTEX. It starts zeroed, and fields that neither step below sets are
// written as 0.
void writeAsVertex(FILE* stream, const entity& record) {
  vertex_ent vertex{};
  // Every compact record begins with its flags word, which asVertex takes
  // from points and faces only.
  vertex.flags = kv_get_vertex_flags(&record);
  // Runs after the flags are set, so that where it takes the flags from the record itself, its
  // value is the one that stays.
  kv::asVertex(record, vertex);
  kv_write_vertex_entity(stream, &vertex);
}

}  // namespace kv::store
