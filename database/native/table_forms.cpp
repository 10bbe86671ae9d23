// The file forms of the table records: each record's fields in its order,
// packed, with one list of fields serving the writer and the reader.

#include "database/drawing/record_forms.h"
#include "database/kvstore.h"
#include "database/entities/list_walk.h"
#include "database/native/store_io.h"
#include "kernel/support/list_walk.h"

#include <cstring>
#include <type_traits>

namespace {

using kv::FormReader;
using kv::FormWriter;

// The requires clause picks the overload by record type. Writing passes a const record and reading
// a plain one, so const is stripped before the comparison. The order of the calls is the layout on
// disk, and their widths must add up to the size in the TABLE_FORM list: here 40, of which handle
// and flags take 8.
template <class Form, class R>
void fields(Form& f, R& r) requires std::is_same_v<std::remove_const_t<R>, appid_tbl> {
  f.text(r.name);
  f.u32(r.handle);
  f.i32(r.flags);
}

// The field order is kept in kv::dimstyleFields, so a change there changes this form too, and with
// it the 488 bytes given below.
template <class Form, class R>
void fields(Form& f, R& r) requires std::is_same_v<std::remove_const_t<R>, dimstyle_tbl> {
  kv::dimstyleFields(f, r);
}

// Of the 460 bytes, three 32-bit numbers take 12 and four doubles 32, which leaves 416 for the
// four texts.
template <class Form, class R>
void fields(Form& f, R& r) requires std::is_same_v<std::remove_const_t<R>, style_tbl> {
  f.u32(r.handle);
  f.text(r.name);
  f.i32(r.flags);
  // The braced list needs pointers of one type, so only fields of the same type can share a loop.
  // With a const record the pointers are const as well, and the same line serves writing.
  for (auto* value : {&r.fixed_height, &r.width_factor, &r.oblique_angle}) f.f64(*value);
  f.i32(r.generation_flags);
  f.f64(r.last_height);
  f.text(r.font_file);
  f.text(r.bigfont_file);
  f.text(r.truetype_font);
}

// A description may fill its whole field.
template <class Form, class R>
void fields(Form& f, R& r) requires std::is_same_v<std::remove_const_t<R>, material_tbl> {
  // This record has no handle, only material_id, which is why the tables section matches materials
  // by name.
  f.i32(r.material_id);
  f.bytes(r.description);
  f.text(r.name);
  for (auto* value : {&r.red, &r.green, &r.blue, &r.specular, &r.shade_factor}) f.f32(*value);
  f.u32(r.reserved);
  f.i32(r.specular_exponent);
}

template <class Form, class R>
void fields(Form& f, R& r) requires std::is_same_v<std::remove_const_t<R>, view_tbl> {
  f.u32(r.handle);
  f.text(r.name);
  f.i32(r.flags);
  f.f64(r.view_height);
  f.f64(r.view_width);
  f.point(r.view_center);
  f.point(r.view_direction);
  f.point(r.target);
  for (auto* value : {&r.lens_length, &r.front_clip, &r.back_clip, &r.twist_angle}) f.f64(*value);
  f.i32(r.view_mode);
}

template <class Form, class R>
void fields(Form& f, R& r) requires std::is_same_v<std::remove_const_t<R>, ucs_tbl> {
  f.u32(r.handle);
  f.text(r.name);
  f.i32(r.flags);
  f.point(r.origin);
  f.point(r.x_axis);
  f.point(r.y_axis);
}

// The form has the same length for every line type, however many dashes it uses.
template <class Form, class R>
void fields(Form& f, R& r) requires std::is_same_v<std::remove_const_t<R>, ltype_tbl> {
  f.u32(r.handle);
  f.text(r.name);
  f.i32(r.flags);
  f.text(r.description);
  f.i32(r.alignment);
  f.i32(r.dash_count);
  f.f64(r.pattern_length);
  // The loop covers the whole array and not just dash_count elements. Stopping at the count would
  // make the length vary and break the fixed 1112 bytes.
  for (auto& element : r.elements) {
    for (auto* value : {&element.element_type, &element.style_id, &element.shape_number})
      f.i32(*value);
    for (auto* value : {&element.dash_length, &element.rotation, &element.scale, &element.x_offset,
                        &element.y_offset})
      f.f64(*value);
    f.text(element.text);
  }
}

template <class Form, class R>
void fields(Form& f, R& r) requires std::is_same_v<std::remove_const_t<R>, layer_tbl> {
  f.u32(r.handle);
  f.text(r.name);
  f.i32(r.flags);
  f.i32(r.color);
  // The layer refers to its line type by name, so the form holds no pointer or handle that would
  // need resolving.
  f.text(r.linetype);
}

// The viewport's packed form leaves out its handle, its twist matrix and what
// the display library keeps; the frozen-layer count follows it.
template <class Form, class R>
void fields(Form& f, R& r) requires std::is_same_v<std::remove_const_t<R>, vport_tbl> {
  // No handle is passed here, so a viewport read back keeps the one its creation gave it.
  f.text(r.name);
  f.i32(r.flags);
  for (auto* point : {&r.lower_left, &r.upper_right, &r.view_center, &r.snap_base, &r.snap_spacing,
                      &r.grid_spacing})
    f.point(*point);
  f.point(r.view_direction);
  f.point(r.target);
  for (auto* value : {&r.view_height, &r.aspect_ratio, &r.view_distance, &r.front_clip,
                      &r.back_clip, &r.snap_angle, &r.twist_angle, &r.view_scale})
    f.f64(*value);
  f.bytes(r.reserved1);
  for (auto* value :
       {&r.status, &r.id, &r.view_mode, &r.circle_zoom, &r.fast_zoom, &r.ucsicon, &r.snap_on,
        &r.grid_on, &r.grid_style, &r.grid_kind, &r.snap_style, &r.snap_isopair})
    f.i32(*value);
  for (auto* matrix : {&r.view_matrix, &r.ucs_matrix, &r.perspective_matrix})
    for (auto& value : *matrix) f.f64(value);
  f.i32(r.reserved2);
  for (auto* point : {&r.eye, &r.view_min, &r.view_max}) f.point(*point);
  for (auto& value : r.reserved4) f.f64(value);
  f.i32(r.render_count);
  // Every render point is stored, whatever render_count says. The count itself is checked only
  // after reading, in kv_read_vport_tbl.
  for (auto& point : r.render_points) f.point(point);
  f.f64(r.render_factor);
  for (auto* value : {&r.unit_x, &r.unit_y}) f.f64(*value);
  f.f64(r.scale_factor);
  for (auto* value : {&r.offset_x, &r.offset_y, &r.scale, &r.scale_x, &r.scale_y, &r.zoom_factor})
    f.f64(*value);
  for (auto* value : {&r.device_left, &r.device_top, &r.device_right, &r.device_bottom,
                      &r.device_width, &r.device_height})
    f.i32(*value);
  // Only the size is passed, so the contents of reserved3 are neither stored nor changed, while
  // the fields after it keep their offsets.
  f.skip(sizeof r.reserved3);
  f.i32(r.render_option);
  f.i32(r.render_mode);
  f.text(r.render_text);
  f.i32(r.hidden_in_plot);
  f.f64(r.paper_width);
  f.f64(r.paper_height);
  f.point(r.paper_center);
}

// The general template has no body, so using writeRecord or readRecord with a type missing from
// the list below fails to compile. The viewport is missing on purpose: its length varies and it
// has its own pair of functions.
template <class R>
struct Form;
// The code and the size both go into the record's tag, and the size also sets how many bytes are
// written or read.
#define TABLE_FORM(record, tag_code, size)     \
  template <>                                  \
  struct Form<record> {                        \
    static constexpr int32_t code = tag_code;  \
    static constexpr std::size_t bytes = size; \
  };
// Each size must agree with the fields overload above and with the tag_word of the same table in
// tables_section.cpp. Were they to differ, the section reader would refuse the records written
// here.
TABLE_FORM(appid_tbl, TABLE_APPID, 40)
TABLE_FORM(dimstyle_tbl, TABLE_DIMSTYLE, 488)
TABLE_FORM(style_tbl, TABLE_STYLE, 460)
TABLE_FORM(material_tbl, DATATYPE_MATERIAL, 192)
TABLE_FORM(view_tbl, TABLE_VIEW, 156)
TABLE_FORM(ucs_tbl, TABLE_UCS, 112)
TABLE_FORM(ltype_tbl, TABLE_LTYPE, 1112)
TABLE_FORM(layer_tbl, TABLE_LAYER, 76)
#undef TABLE_FORM

constexpr std::size_t kVportFormSize = 1156;
// A name field of 32 bytes and a 4-byte position.
constexpr std::size_t kFrozenLayerSize = 36;
// The in-memory size the tag announces for a viewport.
constexpr int32_t kVportTagWord = 5168;
// Marks the items of a frozen-layer list; names read from a file get the same datatype as those
// the tests add by hand.
constexpr int32_t kFrozenLayerDatatype = 106;

// Returns 1 only when both the tag and the form were written. If the tag fails, the form is not
// tried.
template <class R>
int32_t writeRecord(FILE* stream, const R* record) {
  if (!stream || !record) return 0;
  return kv::store::writeTag(stream, Form<R>::code, Form<R>::bytes) &&
         kv::store::writeForm<Form<R>::bytes>(stream, [&](FormWriter& w) { fields(w, *record); });
}

// Expects the record's tag to have been read already, with the stream at the first byte of the
// form. The caller owns the returned record.
template <class R>
R* readRecord(FILE* stream, R* (*create)(const char*), void (*purge)(R*)) {
  if (!stream) return nullptr;
  // The name is a placeholder, since the stored name is read over it.
  R* record = create("NONAME");
  if (!record) return nullptr;
  // A short or failed read may leave the record half filled, so it is purged and never handed out.
  if (!kv::store::readForm<Form<R>::bytes>(stream, [&](FormReader& r) { fields(r, *record); })) {
    purge(record);
    return nullptr;
  }
  return record;
}

// Gives the material's creator, which takes no name, the signature readRecord expects.
material_tbl* createMaterial(const char*) { return kv_create_material_tbl(); }

// This count is stored in the form and must equal the number of records writeFrozenLayers adds
// after it, since the reader relies on it to know where the viewport ends.
int32_t frozenLayerCount(const vport_tbl& record) {
  return ll_get_list_count(record.frozen_layers);
}

// Adds one 36-byte record for each name, numbered from 0 in list order: A, B and C get 0, 1 and 2.
// A missing list writes nothing and counts as success.
bool writeFrozenLayers(FILE* stream, const vport_tbl& record) {
  const list_hdr* list = record.frozen_layers;
  int32_t position = 0;
  for (list_item* item = list ? list->head : nullptr; item;
       item = vorn::nextItem(list, item), ++position) {
    const auto* name = static_cast<const char*>(item->data);
    const bool written = kv::store::writeForm<kFrozenLayerSize>(stream, [&](FormWriter& w) {
      // The name goes through an array of 32 because the form takes its text from an array, and 32
      // + 4 gives the 36 bytes of the record.
      char field[32];
      kv_strcpy(field, sizeof field, name);
      w.text(field);
      w.i32(position);
    });
    if (!written) return false;
  }
  return true;
}

// The count comes from the file, so it is held against the bytes left before anything is
// allocated. The product is taken in 64 bits: 100,000,000 names would need 3,600,000,000 bytes,
// more than an int32_t can hold.
bool readFrozenLayers(FILE* stream, int32_t count, vport_tbl& record) {
  if (!kv::store::holds(stream, int64_t{count} * kFrozenLayerSize)) return false;
  if (count == 0) return true;
  // The list is attached to the record before it is filled. When a later name fails, the caller
  // still has it in reach through the viewport it purges.
  record.frozen_layers = ll_create_list();
  if (!record.frozen_layers) return false;
  for (int32_t i = 0; i < count; ++i) {
    char name[32];
    int32_t position;
    const bool read = kv::store::readForm<kFrozenLayerSize>(stream, [&](FormReader& r) {
      r.text(name);
      // The position is read only to use up its four bytes; the list takes its order from the
      // order of the records.
      r.i32(position);
    });
    if (!read) return false;
    // The local array lasts for one turn of the loop, so the list needs a copy of its own.
    char* copy = kv_create_char_array(static_cast<int32_t>(std::strlen(name)));
    if (!copy) return false;
    std::strcpy(copy, name);
    ll_add_list_item(record.frozen_layers, LL_TAIL, copy, kFrozenLayerDatatype);
  }
  return true;
}

}  // namespace

extern "C" {

// The record's type selects both the form and the tag code, so these writers need no further
// arguments. A null stream or record gives 0.
int32_t kv_write_appid_tbl(FILE* stream, const appid_tbl* record) {
  return writeRecord(stream, record);
}
int32_t kv_write_dimstyle_tbl(FILE* stream, const dimstyle_tbl* record) {
  return writeRecord(stream, record);
}
int32_t kv_write_style_tbl(FILE* stream, const style_tbl* record) {
  return writeRecord(stream, record);
}
int32_t kv_write_material_tbl(FILE* stream, const material_tbl* record) {
  return writeRecord(stream, record);
}
int32_t kv_write_view_tbl(FILE* stream, const view_tbl* record) {
  return writeRecord(stream, record);
}
int32_t kv_write_ucs_tbl(FILE* stream, const ucs_tbl* record) {
  return writeRecord(stream, record);
}
int32_t kv_write_ltype_tbl(FILE* stream, const ltype_tbl* record) {
  return writeRecord(stream, record);
}
int32_t kv_write_layer_tbl(FILE* stream, const layer_tbl* record) {
  return writeRecord(stream, record);
}

// These readers take the form without its tag and return null on failure. Whoever calls them must
// read and check the tag first.
appid_tbl* kv_read_appid_tbl(FILE* stream) {
  return readRecord(stream, kv_create_appid_tbl, kv_purge_appid_tbl);
}
dimstyle_tbl* kv_read_dimstyle_tbl(FILE* stream) {
  return readRecord(stream, kv_create_dimstyle_tbl, kv_purge_dimstyle_tbl);
}
style_tbl* kv_read_style_tbl(FILE* stream) {
  return readRecord(stream, kv_create_style_tbl, kv_purge_style_tbl);
}
material_tbl* kv_read_material_tbl(FILE* stream) {
  return readRecord(stream, createMaterial, kv_purge_material_tbl);
}
view_tbl* kv_read_view_tbl(FILE* stream) {
  return readRecord(stream, kv_create_view_tbl, kv_purge_view_tbl);
}
ucs_tbl* kv_read_ucs_tbl(FILE* stream) {
  return readRecord(stream, kv_create_ucs_tbl, kv_purge_ucs_tbl);
}
// A line type cannot have more dashes than it has room for.
ltype_tbl* kv_read_ltype_tbl(FILE* stream) {
  ltype_tbl* record = readRecord(stream, kv_create_ltype_tbl, kv_purge_ltype_tbl);
  // A count of 0 or of exactly KV_LTYPE_ELEMENTS is accepted. Anything outside drops the whole
  // record, so that no one walks past the end of the elements.
  if (record && (record->dash_count < 0 || record->dash_count > KV_LTYPE_ELEMENTS)) {
    kv_purge_ltype_tbl(record);
    return nullptr;
  }
  return record;
}
layer_tbl* kv_read_layer_tbl(FILE* stream) {
  return readRecord(stream, kv_create_layer_tbl, kv_purge_layer_tbl);
}

// The tag's word is 5168 and not the length on disk, which is 1156 bytes plus 36 for each frozen
// layer: 1264 for three. The length can be worked out only from the count inside the form.
int32_t kv_write_vport_tbl(FILE* stream, const vport_tbl* record) {
  if (!stream || !record) return 0;
  const bool written = kv::store::writeTag(stream, TABLE_VPORT, kVportTagWord) &&
                       kv::store::writeForm<kVportFormSize>(stream, [&](FormWriter& w) {
                         fields(w, *record);
                         // The count must come last: it fills the final four bytes of the form, at
                         // offset 1152, just before the names it counts.
                         w.i32(frozenLayerCount(*record));
                       });
  if (!written) return 0;
  writeFrozenLayers(stream, *record);
  return 1;
}

// Render points beyond the two the record holds cannot be right.
vport_tbl* kv_read_vport_tbl(FILE* stream) {
  if (!stream) return nullptr;
  vport_tbl* record = kv_create_vport_tbl("NONAME");
  if (!record) return nullptr;
  int32_t frozen = 0;
  const bool read = kv::store::readForm<kVportFormSize>(stream, [&](FormReader& r) {
    fields(r, *record);
    r.i32(frozen);
  });
  // The order of the tests matters. The counts mean something only once the form was read whole,
  // and the names are read only when the form is acceptable.
  if (!read || record->render_count < 0 || record->render_count > 2 ||
      !readFrozenLayers(stream, frozen, *record)) {
    kv_purge_vport_tbl(record);
    return nullptr;
  }
  return record;
}

}  // extern "C"
