// The accessors of the header's system variables. A database without header
// answers with its family's null result and changes nothing.

#include "database/kvdata.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

namespace {

// A member pointer applied to header& gives an lvalue, so decltype yields a reference. Stripping
// it leaves the field's plain type, which get and set can then take and return by value.
template <auto Field>
using FieldType = std::remove_reference_t<decltype(std::declval<header&>().*Field)>;

// Null stands for a null database as well as for one without a header, so the accessors below need
// to test only this one pointer.
header* headerOf(const data_area* database) { return database ? database->header : nullptr; }

// FieldType<Field> is not deducible, so callers name just the field and the null result converts
// to that field's type.
template <auto Field>
FieldType<Field> get(const data_area* database, FieldType<Field> null_result) {
  const header* h = headerOf(database);
  return h ? h->*Field : null_result;
}

// The value held before comes back, so a caller can put it back later. A returned null result does
// not prove that the header was absent: the field may have held that same value, as 0 for pdmode.
template <auto Field>
FieldType<Field> set(data_area* database, FieldType<Field> value, FieldType<Field> null_result) {
  header* h = headerOf(database);
  if (!h) return null_result;
  return std::exchange(h->*Field, value);
}

// Switches take 0 and 1 only; another value leaves the switch as it was.
template <auto Field>
int32_t setSwitch(data_area* database, int32_t value) {
  // The result does not tell whether the value was taken. With the switch at 1, setting 0 returns
  // 1 and stores 0, while setting 2 also returns 1 and stores nothing. Without a header both
  // branches give 0.
  return value == 0 || value == 1 ? set<Field>(database, value, 0) : get<Field>(database, 0);
}

// The whole 32-byte field is copied, whatever the length of the name, so the buffer needs room for
// 32 bytes and a field passed here must be at least that long. The selector returns a pointer into
// the header itself, which is why it takes the header by reference. Without a header the buffer
// stays as it was.
template <class Select>
int32_t copyName(const data_area* database, char* buffer, Select field) {
  const header* h = headerOf(database);
  if (!h || !buffer) return 0;
  std::memcpy(buffer, field(*h), 32);
  return kv_strlen(buffer);
}

}  // namespace

// The field's name is pasted into both exported function names, so renaming a member of header
// renames the C interface too. A type that differs from the member's would be converted silently
// on the way in and out.
#define KV_VARIABLE(type, field, null_result)                 \
  type kv_get_sys_##field(const data_area* database) {        \
    return get<&header::field>(database, null_result);        \
  }                                                           \
  type kv_set_sys_##field(data_area* database, type value) {  \
    return set<&header::field>(database, value, null_result); \
  }

// Used where the setter changes or checks its value, or takes a pointer, and is therefore written
// by hand or left out.
#define KV_GETTER(type, field, null_result)            \
  type kv_get_sys_##field(const data_area* database) { \
    return get<&header::field>(database, null_result); \
  }

extern "C" {

// The null result is part of what callers see: these integers and the doubles down to actlength
// answer -1 without a header, the variables after them 0 or a zero point.
KV_VARIABLE(int32_t, color, -1)
KV_VARIABLE(int32_t, coords, -1)
KV_VARIABLE(int32_t, lunits, -1)
KV_VARIABLE(int32_t, luprec, -1)
KV_VARIABLE(int32_t, orthomode, -1)
KV_VARIABLE(int32_t, fillmode, -1)
KV_VARIABLE(int32_t, tilemode, -1)
KV_VARIABLE(int32_t, splframe, -1)
KV_VARIABLE(int32_t, splinesegs, -1)
KV_VARIABLE(int32_t, splinetype, -1)
KV_VARIABLE(int32_t, surftab1, -1)
KV_VARIABLE(int32_t, surftab2, -1)
KV_VARIABLE(int32_t, surfu, -1)
KV_VARIABLE(int32_t, surfv, -1)

KV_VARIABLE(double, ltscale, -1.0)
KV_VARIABLE(double, elevation, -1.0)
KV_VARIABLE(double, filletrad, -1.0)
KV_VARIABLE(double, thickness, -1.0)
KV_VARIABLE(double, txtsize, -1.0)
KV_VARIABLE(double, tracewid, -1.0)
KV_VARIABLE(double, actradius, -1.0)
KV_VARIABLE(double, acttol, -1.0)
KV_VARIABLE(double, actangle, -1.0)
KV_VARIABLE(double, actlength, -1.0)

KV_VARIABLE(double, chamfera, 0.0)
KV_VARIABLE(double, chamferb, 0.0)
KV_VARIABLE(double, pdsize, 0.0)
KV_VARIABLE(double, angbase, 0.0)
KV_VARIABLE(double, miterlimit, 0.0)
KV_VARIABLE(double, degree_inc, 0.0)
KV_GETTER(double, panpercent, 0.0)
double kv_set_sys_panpercent(data_area* database, double value) {
  // Only the magnitude is kept: -25 is stored as 25. The result is still the old value, not the
  // one just stored.
  return set<&header::panpercent>(database, std::fabs(value), 0.0);
}

KV_VARIABLE(int32_t, pdmode, 0)
KV_VARIABLE(int32_t, angdir, 0)
KV_VARIABLE(int32_t, aunits, 0)
KV_VARIABLE(int32_t, auprec, 0)
KV_VARIABLE(int32_t, axismode, 0)
KV_VARIABLE(int32_t, blipmode, 0)
KV_VARIABLE(int32_t, joinstyle, 0)
KV_VARIABLE(int32_t, penshape, 0)
KV_VARIABLE(int32_t, penwidth, 0)
KV_VARIABLE(int32_t, pencap, 0)
KV_VARIABLE(int32_t, linecap, 0)
KV_VARIABLE(int32_t, miterlimitflag, 0)
KV_VARIABLE(int32_t, subdiv, 0)
KV_GETTER(int32_t, undosize, 0)
int32_t kv_set_sys_undosize(data_area* database, int32_t value) {
  // A negative size is stored as 0 and not refused, unlike the switches below, which keep their
  // old value.
  return set<&header::undosize>(database, std::max(value, 0), 0);
}
KV_GETTER(int32_t, undo_group_flag, 0)
int32_t kv_set_sys_undo_group_flag(data_area* database, int32_t value) {
  // Not limited to 0 and 1: 3 is stored as 3, and -1 becomes 0.
  return set<&header::undo_group_flag>(database, std::max(value, 0), 0);
}
KV_GETTER(int32_t, undoflag, 0)
int32_t kv_set_sys_undoflag(data_area* database, int32_t value) {
  return setSwitch<&header::undoflag>(database, value);
}
KV_GETTER(int32_t, qtextmode, 0)
int32_t kv_set_sys_qtextmode(data_area* database, int32_t value) {
  return setSwitch<&header::qtextmode>(database, value);
}
KV_GETTER(int32_t, limcheck, 0)
int32_t kv_set_sys_limcheck(data_area* database, int32_t value) {
  return setSwitch<&header::limcheck>(database, value);
}

void kv_set_sys_layer(data_area* database, const char* name) {
  // The header keeps the name alone. Nothing here checks that the layer table has a record of that
  // name, and the same goes for the line type and text style.
  if (header* h = headerOf(database)) kv_strcpy(h->layer, sizeof h->layer, name);
}
void kv_set_sys_ltype(data_area* database, const char* name) {
  if (header* h = headerOf(database)) kv_strcpy(h->ltype, sizeof h->ltype, name);
}
void kv_set_sys_textstyle(data_area* database, const char* name) {
  if (header* h = headerOf(database)) kv_strcpy(h->textstyle, sizeof h->textstyle, name);
}

int32_t kv_get_sys_layer(const data_area* database, char* buffer) {
  return copyName(database, buffer, [](const header& h) { return h.layer; });
}
int32_t kv_get_sys_ltype(const data_area* database, char* buffer) {
  return copyName(database, buffer, [](const header& h) { return h.ltype; });
}
int32_t kv_get_sys_textstyle(const data_area* database, char* buffer) {
  return copyName(database, buffer, [](const header& h) { return h.textstyle; });
}
int32_t kv_get_sys_dimstyle(const data_area* database, char* buffer) {
  // This name lies inside the dimension style that the header holds, not in a name field of its
  // own.
  return copyName(database, buffer, [](const header& h) { return h.dimstyle.name; });
}

KV_GETTER(pnt_3d, ucsorg, pnt_3d{})
KV_GETTER(pnt_3d, ucsxdir, pnt_3d{})
KV_GETTER(pnt_3d, ucsydir, pnt_3d{})
KV_GETTER(pnt_2d, axisunits, pnt_2d{})
pnt_3d kv_set_sys_ucsorg(data_area* database, const pnt_3d* point) {
  // The point is read before set looks for the header, so it must not be null even when the
  // database is. This holds for the three setters that follow as well.
  return set<&header::ucsorg>(database, *point, pnt_3d{});
}
pnt_3d kv_set_sys_ucsxdir(data_area* database, const pnt_3d* point) {
  return set<&header::ucsxdir>(database, *point, pnt_3d{});
}
pnt_3d kv_set_sys_ucsydir(data_area* database, const pnt_3d* point) {
  return set<&header::ucsydir>(database, *point, pnt_3d{});
}
pnt_2d kv_set_sys_axisunits(data_area* database, const pnt_2d* point) {
  return set<&header::axisunits>(database, *point, pnt_2d{});
}

pnt_2d_pair kv_get_sys_drawing_limits(const data_area* database, pnt_2d* min, pnt_2d* max) {
  const header* h = headerOf(database);
  // Without a header min and max are left unwritten, so a caller that reads them afterwards must
  // have set them first.
  if (!h) return {};
  *min = h->limmin;
  *max = h->limmax;
  return {h->limmin, h->limmax};
}

pnt_2d_pair kv_set_sys_drawing_limits(data_area* database, const pnt_2d* min, const pnt_2d* max) {
  header* h = headerOf(database);
  if (!h) return {};
  // Each exchange stores the new corner and yields the old one, so the result is the previous pair
  // of limits.
  return {std::exchange(h->limmin, *min), std::exchange(h->limmax, *max)};
}

pnt_3d_pair kv_get_sys_drawing_extents(const data_area* database, pnt_3d* min, pnt_3d* max) {
  const header* h = headerOf(database);
  if (!h) return {};
  *min = h->extmin;
  *max = h->extmax;
  return {h->extmin, h->extmax};
}

pnt_3d_pair kv_set_sys_drawing_extents(data_area* database, const pnt_3d* min, const pnt_3d* max) {
  header* h = headerOf(database);
  if (!h) return {};
  // The corners are stored as given, without sorting: a min above max stays that way.
  return {std::exchange(h->extmin, *min), std::exchange(h->extmax, *max)};
}

}  // extern "C"
