// The forms of the type records that hold other entities or point arrays:
// polylines with their vertices and inserts with their attributes. The count
// in each form is the number of items that follow it.

#include "database/entities/list_walk.h"
#include "database/kvblock.h"
#include "database/kvstore.h"
#include "database/native/store_io.h"

#include <vector>

namespace {

using kv::FormReader;
using kv::FormWriter;

// Bytes of the fixed polyline form: 4 + 24 (point) + 4 + 8 + 8 + 5 * 4 + 4 = 72. A field added to
// polylineFields has to change this too.
constexpr std::size_t kPolylineFormSize = 72;
// 116 bytes, of which the count, point, doubles and integers take 84, leaving 32 for the name
// field.
constexpr std::size_t kInsertFormSize = 116;

// Serves both directions: with a FormWriter the record is const and its fields go out, with a
// FormReader they are filled in. One function keeps the field order the same for saving and
// loading; changing that order changes the stored format.
template <class Form, class R>
void polylineFields(Form& f, R& r, int32_t& items) {
  f.i32(r.vertices_follow);
  f.point(r.elevation);
  f.i32(r.flags);
  f.f64(r.start_width);
  f.f64(r.end_width);
  for (auto* value : {&r.m_count, &r.n_count, &r.m_density, &r.n_density, &r.surface_type})
    f.i32(*value);
  f.i32(items);
}

// Two-way like polylineFields. The attribute count leads the form, and attribs_follow itself is
// not stored: the reader derives it from the count.
template <class Form, class R>
void insertFields(Form& f, R& r, int32_t& attributes) {
  f.i32(attributes);
  f.text(r.name);
  f.point(r.insertpnt);
  for (auto* value : {&r.xscale, &r.yscale, &r.zscale, &r.rotangle}) f.f64(*value);
  f.i32(r.columns);
  f.i32(r.rows);
  f.f64(r.column_spacing);
  f.f64(r.row_spacing);
}

// An array without points is not stored.
bool stored(const list_item& item) {
  // Both passes of kv_write_polyline_entity use this test, so the count in the form matches the
  // items written after it.
  if (!item.data) return false;
  return item.datatype != DATATYPE_PVERTEX || static_cast<pvertex_ent*>(item.data)->count > 0;
}

// The tag's word carries the point count, so the body holds only the flags and 24 bytes a point: 3
// points take 4 + 72 = 76 bytes.
bool writePointArray(FILE* stream, const pvertex_ent& array) {
  if (!kv::store::writeTag(stream, KVSTORE_POINT_ARRAY, array.count)) return false;
  std::vector<uint8_t> bytes(4 + 24 * static_cast<std::size_t>(array.count));
  FormWriter w(bytes);
  w.i32(array.flags);
  for (int32_t i = 0; i < array.count; ++i) w.point(array.points[i]);
  return kv::store::writeBytes(stream, bytes.data(), bytes.size());
}

// Returns a new array that the caller owns, or null with nothing left allocated.
pvertex_ent* readPointArray(FILE* stream, int32_t count) {
  // The count comes from the stream, so it is checked against what the stream holds before it
  // sizes an allocation. The product is taken in 64 bits because count * 24 can overflow 32.
  if (!kv::store::holds(stream, 4 + int64_t{count} * 24)) return nullptr;
  pvertex_ent* array = kv_create_pvertex_ent(count);
  if (!array) return nullptr;
  std::vector<uint8_t> bytes(4 + 24 * static_cast<std::size_t>(count));
  if (!kv::store::readBytes(stream, bytes.data(), bytes.size())) {
    kv_purge_pvertex_ent(array);
    return nullptr;
  }
  FormReader r(bytes);
  r.i32(array->flags);
  for (int32_t i = 0; i < count; ++i) r.point(array->points[i]);
  array->count = count;
  return array;
}

// An entity of a list, kept when it is of one of the wanted types and freed
// otherwise; false when it cannot be read.
template <class Wanted>
bool readMember(FILE* stream, list_hdr* list, Wanted wanted) {
  entity* member = kv_read_entity(stream);
  if (!member) return false;
  // An unwanted entity still counts as read: it used up one of the counted items, and the loop
  // must go on with the next.
  if (wanted(member->entity_type))
    ll_add_list_item(list, LL_TAIL, member, member->entity_type);
  else
    kv_purge_entity(member);
  return true;
}

// Reads the tag first, since a vertex item is either an entity or a point array; any other code
// fails the whole polyline. The entity reader then starts behind the tag.
bool readVertexItem(FILE* stream, list_hdr* vertices) {
  kv::store::Tag tag;
  if (!kv::store::readTag(stream, tag)) return false;
  if (tag.code == KVSTORE_ENTITY)
    return readMember(stream, vertices, [](int32_t type) { return type == ENTITY_VERTEX; });
  if (tag.code != KVSTORE_POINT_ARRAY) return false;
  pvertex_ent* array = readPointArray(stream, tag.word);
  if (!array) return false;
  ll_add_list_item(vertices, LL_TAIL, array, DATATYPE_PVERTEX);
  return true;
}

bool readAttribute(FILE* stream, list_hdr* attributes) {
  kv::store::Tag tag;
  return kv::store::readTag(stream, tag) && tag.code == KVSTORE_ENTITY &&
         readMember(stream, attributes,
                    [](int32_t type) { return type == ENTITY_ATTRIB || type == ENTITY_ATTDEF; });
}

}  // namespace

extern "C" {

int32_t kv_write_polyline_entity(FILE* stream, const polyline_ent* record) {
  if (!stream || !record) return 0;
  int32_t items = 0;
  // Adds 1 for each stored item: two vertex entities and one empty point array give 2.
  vorn::forEachItem(record->vertices, [&](const list_item& item) { items += stored(item); });
  if (!kv::store::writeForm<kPolylineFormSize>(
          stream, [&](FormWriter& w) { polylineFields(w, *record, items); }))
    return 0;
  vorn::forEachItem(record->vertices, [&](const list_item& item) {
    if (!stored(item)) return;
    if (item.datatype == DATATYPE_PVERTEX)
      writePointArray(stream, *static_cast<const pvertex_ent*>(item.data));
    else
      kv_write_entity(stream, static_cast<const entity*>(item.data));
  });
  return 1;
}

polyline_ent* kv_read_polyline_entity(FILE* stream) {
  if (!stream) return nullptr;
  polyline_ent* record = kv_create_polyline_ent();
  if (!record) return nullptr;
  int32_t items = 0;
  bool read = kv::store::readForm<kPolylineFormSize>(
      stream, [&](FormReader& r) { polylineFields(r, *record, items); });
  // Each item needs at least its tag, so a count too large for the stream is refused before the
  // loop starts.
  read = read && kv::store::holds(stream, int64_t{items} * kv::store::kTagSize);
  if (read && !record->vertices) record->vertices = ll_create_list();
  read = read && record->vertices;
  for (int32_t i = 0; read && i < items; ++i) read = readVertexItem(stream, record->vertices);
  // All failures after the record exists end here, with the items read so far already in its list.
  if (!read) {
    kv_purge_polyline_ent(record);
    return nullptr;
  }
  return record;
}

// The attributes are stored only while they follow the insert.
int32_t kv_write_insert_entity(FILE* stream, const insert_ent* record) {
  if (!stream || !record) return 0;
  // Any value other than 1 writes a count of 0, and the insert then reads back without attributes.
  const bool follow = record->attribs_follow == 1;
  int32_t attributes = 0;
  if (follow)
    vorn::forEachItem(record->attribs,
                      [&](const list_item& item) { attributes += item.data != nullptr; });
  if (!kv::store::writeForm<kInsertFormSize>(
          stream, [&](FormWriter& w) { insertFields(w, *record, attributes); }))
    return 0;
  if (follow)
    vorn::forEachItem(record->attribs, [&](const list_item& item) {
      if (item.data) kv_write_entity(stream, static_cast<const entity*>(item.data));
    });
  return 1;
}

// The record adopts the attributes read, also when a later one fails, so that
// freeing the record frees them.
insert_ent* kv_read_insert_entity(FILE* stream) {
  if (!stream) return nullptr;
  // The fields land in a local form first, so a short form or an impossible count returns before
  // any record is created.
  insert_ent form{};
  int32_t attributes = 0;
  if (!kv::store::readForm<kInsertFormSize>(
          stream, [&](FormReader& r) { insertFields(r, form, attributes); }) ||
      !kv::store::holds(stream, int64_t{attributes} * kv::store::kLeastEntitySize))
    return nullptr;
  insert_ent* record = kv_create_insert_ent();
  if (!record) return nullptr;
  const bool follow = attributes > 0;
  list_hdr read_attributes;
  ll_init_list_hdr(&read_attributes);
  bool read = true;
  for (int32_t i = 0; read && i < attributes; ++i) read = readAttribute(stream, &read_attributes);
  // Runs even when an attribute failed, to hand the list over before the record is purged below.
  kv_set_insert_ent(follow ? 1 : 0, form.columns, form.rows, form.name, &form.insertpnt,
                    form.xscale, form.yscale, form.zscale, form.rotangle, form.column_spacing,
                    form.row_spacing, follow ? &read_attributes : nullptr, record);
  // The record did not take the list, so its attributes are still held locally and must be freed
  // here.
  if (follow && !record->attribs) {
    kv_clear_attribute_list(&read_attributes);
    read = false;
  }
  if (!read) {
    kv_purge_insert_ent(record);
    return nullptr;
  }
  return record;
}

}  // extern "C"
