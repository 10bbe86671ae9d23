// Fields of the POLYLINE and VERTEX records, whole and one at a time.

#include "database/kventtypes.h"
#include "kernel/kvmath.h"

#include <cmath>
#include <utility>

namespace {

// A setter of one field of a possibly null record: the previous value, or the
// neutral value when there is no record.
template <class Value>
Value exchangeField(polyline_ent* record, Value polyline_ent::*field, Value value) {
  // The neutral value is 0 for numbers and the origin for a point, so a caller cannot tell a
  // missing record from a field that held zero.
  return record ? std::exchange(record->*field, value) : Value{};
}

// The reading counterpart of exchangeField, with the same neutral value; for a pointer field that
// is null.
template <class Value>
Value fieldOf(const polyline_ent* record, Value polyline_ent::*field) {
  return record ? record->*field : Value{};
}

}  // namespace

extern "C" {

// The record and all outputs except the list must be non-null.
void kv_get_polyline_ent(int32_t* vertices_follow, pnt_3d* elevation, int32_t* flags,
                         double* start_width, double* end_width, int32_t* m_count, int32_t* n_count,
                         int32_t* m_density, int32_t* n_density, int32_t* surface_type,
                         list_hdr* vertices, const polyline_ent* record) {
  *vertices_follow = record->vertices_follow;
  *elevation = record->elevation;
  *flags = record->flags;
  *start_width = record->start_width;
  *end_width = record->end_width;
  *m_count = record->m_count;
  *n_count = record->n_count;
  *m_density = record->m_density;
  *n_density = record->n_density;
  *surface_type = record->surface_type;
  // Copies the header only, so the caller's copy points at the same items as the record and must
  // not be used to free them. Without a list in the record, the caller's header stays as it was.
  if (vertices && record->vertices) *vertices = *record->vertices;
}

// Record and elevation must be non-null. The pen fields and the miter limit are not touched; they
// have their own setters.
void kv_set_polyline_ent(int32_t vertices_follow, const pnt_3d* elevation, int32_t flags,
                         double start_width, double end_width, int32_t m_count, int32_t n_count,
                         int32_t m_density, int32_t n_density, int32_t surface_type,
                         const list_hdr* vertices, polyline_ent* record) {
  record->vertices_follow = vertices_follow;
  record->elevation = *elevation;
  record->flags = flags;
  record->start_width = start_width;
  record->end_width = end_width;
  record->m_count = m_count;
  record->n_count = n_count;
  record->m_density = m_density;
  record->n_density = n_density;
  record->surface_type = surface_type;
  // A null list means that the record keeps the vertices it has.
  if (!vertices) return;
  // If no list can be created, the other fields are already set and only the vertices are missing;
  // the caller is not told.
  if (!record->vertices) record->vertices = ll_create_list();
  // The header is overwritten in place, so the record's list keeps its address while now referring
  // to the caller's items. The caller's header itself is not kept.
  if (record->vertices) *record->vertices = *vertices;
}

// Plain copies without any null check: the record and all ten outputs must be valid.
void kv_get_vertex_ent(pnt_3d* pnt, double* start_width, double* end_width, double* bulge,
                       int32_t* flags, double* tangent, int32_t* index1, int32_t* index2,
                       int32_t* index3, int32_t* index4, const vertex_ent* record) {
  *pnt = record->pnt;
  *start_width = record->start_width;
  *end_width = record->end_width;
  *bulge = record->bulge;
  *flags = record->flags;
  *tangent = record->tangent;
  *index1 = record->index1;
  *index2 = record->index2;
  *index3 = record->index3;
  *index4 = record->index4;
}

// Writes all the fields that kv_get_vertex_ent reads, so a vertex can be read, altered and written
// back. Point and record must be non-null.
void kv_set_vertex_ent(const pnt_3d* pnt, double start_width, double end_width, double bulge,
                       int32_t flags, double tangent, int32_t index1, int32_t index2,
                       int32_t index3, int32_t index4, vertex_ent* record) {
  record->pnt = *pnt;
  record->start_width = start_width;
  record->end_width = end_width;
  record->bulge = bulge;
  record->flags = flags;
  record->tangent = tangent;
  record->index1 = index1;
  record->index2 = index2;
  record->index3 = index3;
  record->index4 = index4;
}

// Like the four setters after it, stores the value unchecked and returns the one it replaced.
int32_t kv_set_polyline_penshape(polyline_ent* record, int32_t value) {
  return exchangeField(record, &polyline_ent::penshape, value);
}
int32_t kv_set_polyline_joinstyle(polyline_ent* record, int32_t value) {
  return exchangeField(record, &polyline_ent::joinstyle, value);
}
int32_t kv_set_polyline_pencap(polyline_ent* record, int32_t value) {
  return exchangeField(record, &polyline_ent::pencap, value);
}
int32_t kv_set_polyline_linecap(polyline_ent* record, int32_t value) {
  return exchangeField(record, &polyline_ent::linecap, value);
}
// Replaces the whole flag word. To add one bit, such as POLYLINE_CLOSED, read the flags first and
// pass them back combined with it.
int32_t kv_set_polyline_flags(polyline_ent* record, int32_t value) {
  return exchangeField(record, &polyline_ent::flags, value);
}
int32_t kv_get_polyline_penshape(const polyline_ent* record) {
  return fieldOf(record, &polyline_ent::penshape);
}
int32_t kv_get_polyline_joinstyle(const polyline_ent* record) {
  return fieldOf(record, &polyline_ent::joinstyle);
}
int32_t kv_get_polyline_pencap(const polyline_ent* record) {
  return fieldOf(record, &polyline_ent::pencap);
}
int32_t kv_get_polyline_linecap(const polyline_ent* record) {
  return fieldOf(record, &polyline_ent::linecap);
}
int32_t kv_get_polyline_flags(const polyline_ent* record) {
  return fieldOf(record, &polyline_ent::flags);
}

// A limit of a right angle or more loses whole right angles until it is below
// one; smaller limits, negative ones too, are kept.
double kv_set_polyline_miterlimit(polyline_ent* record, double limit) {
  if (!record) return 0.0;
  // The threshold lies below 90 by 91 tolerances, so a limit that misses the right angle only by
  // rounding is treated as one.
  constexpr double kRightAngle = 90.0 - (90.0 + 1.0) * KV_TOLERANCE;
  // The floor counts the right angles beyond the first. For 200, (200 - 90) / 90 is about 1.2, so
  // 1 + 1 right angles go and 20 remains; 100 loses one and becomes 10, and 90 becomes 0.
  if (limit >= kRightAngle) limit -= 90.0 * (1.0 + std::floor((limit - kRightAngle) / 90.0));
  // Returns the previous limit, not the reduced one; read the field back to learn what was stored.
  return std::exchange(record->miterlimit, limit);
}

double kv_get_polyline_miterlimit(const polyline_ent* record) {
  return fieldOf(record, &polyline_ent::miterlimit);
}

// The elevation is dereferenced before the record is tested, so it must be non-null even when the
// record is null.
pnt_3d kv_set_polyline_elevation(polyline_ent* record, const pnt_3d* elevation) {
  return exchangeField(record, &polyline_ent::elevation, *elevation);
}

pnt_3d kv_get_polyline_elevation(const polyline_ent* record) {
  return fieldOf(record, &polyline_ent::elevation);
}

// Sets the five surface fields together. Unlike the single-field setters it returns 1 for success,
// not an old value, so 0 clearly means a null record.
int32_t kv_set_polyline_surface(polyline_ent* record, int32_t m_count, int32_t n_count,
                                int32_t m_density, int32_t n_density, int32_t surface_type) {
  if (!record) return 0;
  record->m_count = m_count;
  record->n_count = n_count;
  record->m_density = m_density;
  record->n_density = n_density;
  record->surface_type = surface_type;
  return 1;
}

// On 0 the outputs are left unwritten, so test the result before using them.
int32_t kv_get_polyline_surface(const polyline_ent* record, int32_t* m_count, int32_t* n_count,
                                int32_t* m_density, int32_t* n_density, int32_t* surface_type) {
  if (!record) return 0;
  *m_count = record->m_count;
  *n_count = record->n_count;
  *m_density = record->m_density;
  *n_density = record->n_density;
  *surface_type = record->surface_type;
  return 1;
}

// Counts list items, not points: a polyline from kv_construct_pvertex holds its whole array as one
// item and gives 1.
int32_t kv_get_polyline_vcnt(const polyline_ent* record) {
  return record ? ll_get_list_count(record->vertices) : 0;
}

// Returns the record's own list, not a copy as kv_get_polyline_ent does, so changes made through
// it change the polyline. Null stands for no record as well as no list.
list_hdr* kv_get_polyline_vertices(const polyline_ent* record) {
  return fieldOf(record, &polyline_ent::vertices);
}

// One shared bit is enough: flags 5 with mask 6 have 4 in common and give 1. A mask of 0 gives 0,
// as does a null record.
int32_t kv_check_polyline_type(const polyline_ent* record, int32_t mask) {
  return (fieldOf(record, &polyline_ent::flags) & mask) != 0 ? 1 : 0;
}

}  // extern "C"
