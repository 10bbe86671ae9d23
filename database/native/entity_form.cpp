// The entity form: a tag, the common record, the type record's form and the
// extended data. An entity of a type without a form comes back without a type
// record; compact vertices are stored as VERTEX forms, which every reader of
// a polyline's vertices knows.

#include "database/entities/entity_kinds.h"
#include "database/entities/list_walk.h"
#include "database/kvstore.h"
#include "database/native/store_io.h"
#include "kernel/support/list_walk.h"
#include "kernel/support/record_alloc.h"

#include <cstring>
#include <type_traits>

namespace {

using kv::FormReader;
using kv::FormWriter;

constexpr std::size_t kCommonSize = 220;
// Entities hold other entities two levels deep (a block's insert and its
// attributes); a file nesting far deeper cannot be right.
constexpr int kDepthLimit = 8;

struct Common {
  int32_t type = 0;
  uint32_t handle = 0;
  char layer[32] = {};
  char line_style[32] = {};
  double bdry[6] = {};
  double elevation = 0.0;
  double thickness = 0.0;
  int32_t color = 0;
  int32_t space = 0;
  int32_t visible = 0;
  double lscale = 0.0;
  pnt_3d coordsys = {};
  int32_t reserved = 0;
  int32_t extdata_count = 0;
};

template <class Form, class C>
void commonFields(Form& f, C& c) {
  f.i32(c.type);
  f.u32(c.handle);
  f.text(c.layer);
  f.text(c.line_style);
  for (auto& value : c.bdry) f.f64(value);
  f.f64(c.elevation);
  f.f64(c.thickness);
  for (auto* value : {&c.color, &c.space, &c.visible}) f.i32(*value);
  f.f64(c.lscale);
  f.point(c.coordsys);
  f.i32(c.reserved);
  f.skip(28);
  f.i32(c.extdata_count);
  f.skip(4);
}

bool storedItem(const list_item& item) {
  return item.data &&
         (item.datatype == LL_RNUMBER || item.datatype == LL_INUMBER || item.datatype == LL_STRING);
}

int32_t storedItemCount(const list_hdr* list) {
  int32_t count = 0;
  for (list_item* item : vorn::items(list)) count += storedItem(*item);
  return count;
}

// The type the file stores for an entity of this type.
int32_t storedType(const entity& record) {
  return kv::entityKind(record.entity_type).native.as_vertex && record.geometry
             ? ENTITY_VERTEX
             : record.entity_type;
}

void writeTypeRecord(FILE* stream, const entity& record) {
  if (!record.geometry) return;
  if (const auto write = kv::entityKind(record.entity_type).native.write) write(stream, record);
}

// The type record of the stored type; false for a type the file cannot hold
// or a record that cannot be read.
bool readTypeRecord(FILE* stream, int32_t type, void*& geometry) {
  const kv::NativeForm& form = kv::entityKind(type).native;
  if (!form.read) return form.stored;
  geometry = form.read(stream);
  return geometry != nullptr;
}

// A number cell of the list: its tag's word must be the number's width.
template <class T>
bool readNumber(FILE* stream, const kv::store::Tag& tag, list_hdr& list, T* (*create)()) {
  uint8_t bytes[sizeof(T)];
  if (tag.word != static_cast<int32_t>(sizeof(T)) ||
      !kv::store::readBytes(stream, bytes, sizeof bytes))
    return false;
  T* value = create();
  if (!value) return false;
  FormReader reader(bytes);
  if constexpr (std::is_same_v<T, double>)
    reader.f64(*value);
  else
    reader.i32(*value);
  ll_add_list_item(&list, LL_TAIL, value, tag.code);
  return true;
}

bool readExtdataItem(FILE* stream, list_hdr& list) {
  kv::store::Tag tag;
  if (!kv::store::readTag(stream, tag)) return false;
  switch (tag.code) {
    case LL_RNUMBER: return readNumber(stream, tag, list, kv_create_rnumber);
    case LL_INUMBER: return readNumber(stream, tag, list, kv_create_inumber);
    case LL_STRING: {
      if (!kv::store::holds(stream, tag.word)) return false;
      char* text = kv_create_char_array(tag.word);
      if (!text || !kv::store::readBytes(stream, text, static_cast<std::size_t>(tag.word))) {
        kv::freeRecord(text);
        return false;
      }
      text[tag.word] = '\0';
      ll_add_list_item(&list, LL_TAIL, text, LL_STRING);
      return true;
    }
    default:
      // An item of a kind this reader does not know: its payload is passed over.
      return kv::store::holds(stream, tag.word) && std::fseek(stream, tag.word, SEEK_CUR) == 0;
  }
}

thread_local int reading_depth = 0;

entity* readEntity(FILE* stream) {
  Common c;
  if (!kv::store::readForm<kCommonSize>(stream, [&](FormReader& r) { commonFields(r, c); }))
    return nullptr;
  if (c.extdata_count < 0 ||
      !kv::store::holds(stream, int64_t{c.extdata_count} * kv::store::kTagSize))
    return nullptr;
  entity* record = kv_create_entity();
  if (!record) return nullptr;
  void* geometry = nullptr;
  list_hdr* extdata = nullptr;
  bool read = readTypeRecord(stream, c.type, geometry);
  if (read && c.extdata_count > 0) read = (extdata = kv_read_extdata(stream, c.extdata_count));
  kv_set_entity(c.type, c.handle, c.layer, c.line_style, c.elevation, c.thickness, c.color, c.space,
                c.coordsys.x, c.coordsys.y, c.coordsys.z, c.bdry, c.reserved, c.lscale, c.visible,
                extdata, geometry, record);
  if (!read) {
    kv_purge_entity(record);
    return nullptr;
  }
  return record;
}

}  // namespace

extern "C" {

int32_t kv_write_entity(FILE* stream, const entity* record) {
  if (!stream || !record) return 0;
  const bool viewport = record->entity_type == ENTITY_VIEWPORT;
  Common c;
  c.type = storedType(*record);
  c.handle = record->handle;
  std::memcpy(c.layer, record->layer, sizeof c.layer);
  std::memcpy(c.line_style, record->line_style, sizeof c.line_style);
  std::memcpy(c.bdry, record->bdry, sizeof c.bdry);
  c.elevation = record->elevation;
  c.thickness = record->thickness;
  c.color = record->color;
  c.space = record->space;
  c.visible = record->visible;
  c.lscale = record->lscale;
  c.coordsys = record->coordsys;
  c.reserved = record->reserved;
  c.extdata_count = viewport ? 0 : storedItemCount(record->extdata);
  if (!kv::store::writeTag(stream, KVSTORE_ENTITY, kCommonSize) ||
      !kv::store::writeForm<kCommonSize>(stream, [&](FormWriter& w) { commonFields(w, c); }))
    return 0;
  writeTypeRecord(stream, *record);
  if (!viewport) kv_write_extdata(stream, record->extdata);
  return 1;
}

entity* kv_read_entity(FILE* stream) {
  if (!stream || reading_depth >= kDepthLimit) return nullptr;
  ++reading_depth;
  entity* record = readEntity(stream);
  --reading_depth;
  return record;
}

int32_t kv_write_extdata(FILE* stream, const list_hdr* list) {
  if (!stream || !list) return 0;
  int32_t written = 0;
  for (list_item* item : vorn::items(list)) {
    if (!storedItem(*item)) continue;
    bool ok = false;
    switch (item->datatype) {
      case LL_RNUMBER:
        ok = kv::store::writeTag(stream, LL_RNUMBER, 8) &&
             kv::store::writeForm<8>(
                 stream, [&](FormWriter& w) { w.f64(*static_cast<const double*>(item->data)); });
        break;
      case LL_INUMBER:
        ok = kv::store::writeTag(stream, LL_INUMBER, 4) &&
             kv::store::writeForm<4>(
                 stream, [&](FormWriter& w) { w.i32(*static_cast<const int32_t*>(item->data)); });
        break;
      default: {
        const auto* text = static_cast<const char*>(item->data);
        const int32_t length = kv_strlen(text);
        ok = kv::store::writeTag(stream, LL_STRING, length) &&
             kv::store::writeBytes(stream, text, static_cast<std::size_t>(length));
        break;
      }
    }
    written += ok;
  }
  return written;
}

// Null also when an item cannot be read: the stream is then at no item's start.
list_hdr* kv_read_extdata(FILE* stream, int32_t count) {
  if (!stream) return nullptr;
  list_hdr* list = ll_create_list();
  bool read = list != nullptr;
  for (int32_t i = 0; read && i < count; ++i) read = readExtdataItem(stream, *list);
  if (!read) {
    kv_purge_extended_data(list);
    return nullptr;
  }
  ll_set_list_currpntr(list, LL_HEAD);
  return list;
}

}  // extern "C"
