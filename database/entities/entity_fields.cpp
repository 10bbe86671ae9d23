// Reading and writing the common fields of an entity, all at once or one by one.
// The accessors trust their entity pointer unless noted.

#include "database/kventity.h"

#include <cmath>
#include <cstring>

namespace {

// Moves the common fields of an entity in and out of its record, in bulk through kv_set_entity and
// kv_get_entity or one at a time through the accessors. Many single setters go through exchange
// and return the previous value, so a caller can restore it later. Ownership differs between the
// two ways in: kv_set_entity releases an extended data list or type record that it replaces, while
// kv_set_entity_extdata and kv_set_entity_geometry hand the old pointer back unreleased.
bool isStorableColor(int32_t color) {
  // Both ranges include their ends: 256 and 9008 pass, 257 and 8999 do not.
  return (color >= 0 && color <= 256) || (color >= 9000 && color <= 9008);
}

// T is deduced from both arguments, so the field and the value must have exactly the same type.
template <class T>
T exchange(T& field, T value) {
  T previous = field;
  field = value;
  return previous;
}

// The buffer needs room for all 32 bytes however short the name is, since the whole field is
// copied; the result is the length of the name alone.
int32_t copyName(const char (&field)[32], char* buffer) {
  if (!buffer) return 0;
  std::memcpy(buffer, field, sizeof field);
  return kv_strlen(buffer);
}

}  // namespace

extern "C" {

// Every output pointer except extdata must be valid, and box needs room for the whole of bdry.
void kv_get_entity(int32_t* type, uint32_t* handle, char* layer, char* line_style,
                   double* elevation, double* thickness, int32_t* color, int32_t* space,
                   double* extrusion_x, double* extrusion_y, double* extrusion_z, double* box,
                   int32_t* reserved, double* lscale, int32_t* visible, list_hdr* extdata,
                   const entity* record) {
  *type = record->entity_type;
  *handle = record->handle;
  std::memcpy(layer, record->layer, sizeof record->layer);
  std::memcpy(line_style, record->line_style, sizeof record->line_style);
  *elevation = record->elevation;
  *thickness = record->thickness;
  *color = record->color;
  *space = record->space;
  *extrusion_x = record->coordsys.x;
  *extrusion_y = record->coordsys.y;
  *extrusion_z = record->coordsys.z;
  std::memcpy(box, record->bdry, sizeof record->bdry);
  *reserved = record->reserved;
  *lscale = record->lscale;
  *visible = record->visible;
  // Only the list header is copied, so the caller's header shares its nodes with the entity and
  // must not be used to free them. An entity without extended data leaves the caller's header
  // untouched.
  if (extdata && record->extdata) *extdata = *record->extdata;
}

// A list or type record that the entity already holds stays attached; one it
// holds besides the given one is released.
void* kv_set_entity(int32_t type, uint32_t handle, const char* layer, const char* line_style,
                    double elevation, double thickness, int32_t color, int32_t space,
                    double extrusion_x, double extrusion_y, double extrusion_z, const double* box,
                    int32_t reserved, double lscale, int32_t visible, list_hdr* extdata,
                    void* geometry, entity* record) {
  // Handing the entity its own list back must not free it, hence the comparison before the purge.
  if (record->extdata != extdata) kv_purge_extended_data(record->extdata);
  record->extdata = extdata;

  // The result is the given pointer unless another type record had to make way. With A attached,
  // passing A returns A; passing B attaches B and returns null.
  void* result = geometry;
  if (record->geometry && record->geometry != geometry) {
    // This has to come before the new type is stored: kv_purge_entity_data picks the release
    // routine by the entity_type still in the record, and the new code would pick the wrong one
    // for the old geometry.
    kv_purge_entity_data(record);
    result = nullptr;
  }
  record->geometry = geometry;

  record->entity_type = type;
  record->handle = handle;
  kv_strcpy(record->layer, sizeof record->layer, layer);
  kv_strcpy(record->line_style, sizeof record->line_style, line_style);
  record->elevation = elevation;
  record->thickness = thickness;
  record->color = color;
  record->space = space;
  record->coordsys = {extrusion_x, extrusion_y, extrusion_z};
  std::memcpy(record->bdry, box, sizeof record->bdry);
  record->reserved = reserved;
  record->lscale = lscale;
  record->visible = visible;
  return result;
}

uint32_t kv_set_entity_handle(entity* record, uint32_t handle) { return record->handle = handle; }
uint32_t kv_get_entity_handle(const entity* record) { return record->handle; }

void kv_set_entity_layer(entity* record, const char* name) {
  kv_strcpy(record->layer, sizeof record->layer, name);
}
// Points into the record itself, so it is valid only as long as the entity and shows later changes
// of the name.
char* kv_get_entity_layer(entity* record) { return record->layer; }
int32_t kv_get_entity_layervb(const entity* record, char* buffer) {
  return copyName(record->layer, buffer);
}

void kv_set_entity_line_style(entity* record, const char* name) {
  kv_strcpy(record->line_style, sizeof record->line_style, name);
}
char* kv_get_entity_line_style(entity* record) { return record->line_style; }
int32_t kv_get_entity_line_stylevb(const entity* record, char* buffer) {
  return copyName(record->line_style, buffer);
}

// A color that cannot be stored comes back as the result and the record keeps its own: 300 given
// to an entity of color 7 returns 300 and leaves 7.
int32_t kv_set_entity_color(entity* record, int32_t color) {
  return isStorableColor(color) ? exchange(record->color, color) : color;
}
int32_t kv_get_entity_color(const entity* record) { return record->color; }

// The sign is dropped, so -2.5 is stored as 2.5.
double kv_set_entity_thickness(entity* record, double thickness) {
  return exchange(record->thickness, std::fabs(thickness));
}
double kv_get_entity_thickness(const entity* record) { return record->thickness; }

// The direction is stored as given, without being scaled to unit length.
pnt_3d kv_set_entity_coordsys(entity* record, const pnt_3d* direction) {
  return exchange(record->coordsys, *direction);
}
pnt_3d kv_get_entity_coordsys(const entity* record) { return record->coordsys; }

int32_t kv_set_entity_space(entity* record, int32_t space) {
  return exchange(record->space, space);
}
int32_t kv_get_entity_space(const entity* record) { return record->space; }

double kv_set_entity_lscale(entity* record, double lscale) {
  return exchange(record->lscale, lscale);
}
double kv_get_entity_lscale(const entity* record) { return record->lscale; }

entity* kv_set_entity_sewidth(entity* record, double start_width, double end_width) {
  record->start_width = start_width;
  record->end_width = end_width;
  return record;
}
void kv_get_entity_sewidth(const entity* record, double* start_width, double* end_width) {
  *start_width = record->start_width;
  *end_width = record->end_width;
}

// A negative width becomes 1, while 0 is kept: -3 stores 1.
int32_t kv_set_entity_penwidth(entity* record, int32_t width) {
  return exchange(record->penwidth, width < 0 ? 1 : width);
}
int32_t kv_get_entity_penwidth(const entity* record) { return record->penwidth; }

int32_t kv_set_entity_fillstyle(entity* record, int32_t style) {
  return exchange(record->fillstyle, style);
}
int32_t kv_get_entity_fillstyle(const entity* record) { return record->fillstyle; }

int32_t kv_set_entity_flag(entity* record, int32_t flag) { return exchange(record->flag, flag); }
// A second name for the same function, so fill mode and flag are one field and setting either
// replaces the other.
int32_t kv_set_entity_fillmode(entity* record, int32_t flag)
    __attribute__((alias("kv_set_entity_flag")));
int32_t kv_get_entity_flag(const entity* record) { return record->flag; }
int32_t kv_get_entity_fillmode(const entity* record) __attribute__((alias("kv_get_entity_flag")));

int32_t kv_set_entity_visible(entity* record, int32_t visible) {
  return exchange(record->visible, visible);
}
int32_t kv_get_entity_visible(const entity* record) { return record->visible; }

// The old type record is returned without being freed and becomes the caller's concern. The type
// code is already overwritten by then, so a caller that needs the old one to release the record
// must read it beforehand.
void* kv_set_entity_geometry(entity* record, int32_t type, void* geometry) {
  record->entity_type = type;
  return exchange(record->geometry, geometry);
}
// A null entity gives -1, which kv::entityKind answers with its empty row.
int32_t kv_get_entity_type(const entity* record) { return record ? record->entity_type : -1; }
void* kv_get_entity_geometry(const entity* record) { return record->geometry; }
void* kv_get_entity_data(const entity* record) { return record ? record->geometry : nullptr; }

// The replaced list is not purged; the caller has to release it, for instance with
// kv_purge_extended_data.
list_hdr* kv_set_entity_extdata(entity* record, list_hdr* list) {
  return exchange(record->extdata, list);
}
list_hdr* kv_get_entity_extdata_list(const entity* record) { return record->extdata; }

void* kv_get_entity_extdata(const list_hdr* list) { return ll_get_list_data(list); }
int32_t kv_get_ext_entity_type(const list_hdr* list) { return ll_get_datatype(list); }

entity* kv_set_entity_bdry(entity* record, const double* box) {
  if (!record) return nullptr;
  std::memcpy(record->bdry, box, sizeof record->bdry);
  return record;
}

// The box is filled even without an entity, then with the values of kv_init_entity_bdry.
void kv_get_entity_bdry(double* box, const entity* record) {
  if (record)
    std::memcpy(box, record->bdry, sizeof record->bdry);
  else
    kv_init_entity_bdry(box);
}

}  // extern "C"
