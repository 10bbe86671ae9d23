// The compact vertex geometries of light-weight and point polylines, and the
// questions every kind of vertex entity answers: its flags, location and
// sameness.

#include "database/geometry/entity_construction.h"
#include "database/kventtypes.h"
#include "kernel/kvanalytic.h"
#include "kernel/support/angles.h"

#include <cmath>

namespace {

// The bulge of an arc of the included angle in degrees; whole turns of the
// angle do not count.
double bulgeOf(double angle) {
  // An angle within the tolerance of zero takes the positive sign, so only a clearly negative
  // angle gives a negative bulge.
  const double sign = angle < -KV_TOLERANCE ? -1.0 : 1.0;
  double magnitude = std::fabs(angle);
  // The limit sits just below 360 so that an angle rounded slightly short of a full turn still
  // counts as one. Unreduced, 360 degrees would ask for the tangent of 90 degrees, which has no
  // finite value.
  constexpr double kTurn = 360.0 - (360.0 + 1.0) * KV_TOLERANCE;
  // One turn comes off at the limit and another for each further 360 degrees. For 450 the floor is
  // 0, so 360 goes and 90 remains; for 720 the floor is 1, so 720 goes and the bulge is 0.
  if (magnitude >= kTurn) magnitude -= 360.0 * (1.0 + std::floor((magnitude - kTurn) / 360.0));
  // The bulge is the tangent of a quarter of the included angle: 180 degrees give tan(45) = 1, and
  // -90 degrees give about -0.414.
  return std::tan(magnitude * vorn::kRadiansPerDegree * sign * 0.25);
}

// Inverts bulgeOf for the reduced angle only: a bulge of 1 gives 180 degrees, but an arc set with
// 450 degrees reads back as 90. The result keeps the sign of the bulge and lies within a turn
// either way.
double angleOfBulge(double bulge) { return std::atan(bulge) * 4 * vorn::kDegreesPerRadian; }

template <class Record>
Record* createGeometry(int32_t kind) {
  // The cast is unchecked, so Record must be the type that belongs to kind; the callers below name
  // both side by side.
  return static_cast<Record*>(kv_create_vertex_geom(kind));
}

// The location inside a vertex's type record; null for a kind without one.
pnt_3d* locationOf(const entity* vertex) {
  if (!vertex || !vertex->geometry) return nullptr;
  // The entity type alone decides which record the untyped geometry pointer is cast to, so type
  // and geometry must agree. The result points into the record itself and lasts no longer than it
  // does.
  switch (vertex->entity_type) {
    case ENTITY_VERTEX: return &static_cast<vertex_ent*>(vertex->geometry)->pnt;
    case ENTITY_POLYARC: return &static_cast<polyarc_geom*>(vertex->geometry)->pnt;
    case ENTITY_WIDE_VERTEX: return &static_cast<wide_vertex_geom*>(vertex->geometry)->pnt;
    case ENTITY_PNT_VERTEX: return &static_cast<pnt_vertex_geom*>(vertex->geometry)->pnt;
    // Polyface vertices end up here, since their record holds four indices and no point.
    default: return nullptr;
  }
}

}  // namespace

extern "C" {

int32_t kv_set_polyarc_geom(const pnt_3d* pnt, double angle, double tangent, polyarc_geom* record) {
  // The setters and getters of the compact records answer -1 for a null record and the flags word
  // otherwise. The other pointers are used unchecked.
  if (!record) return -1;
  record->flags = 256;
  record->pnt = *pnt;
  // The angle is stored as a bulge, which loses whole turns; the tangent is kept as given.
  record->bulge = bulgeOf(angle);
  record->tangent = tangent;
  return record->flags;
}

// A bulge within the tolerance of zero counts as an arc to the left.
int32_t kv_get_polyarc_geom(pnt_3d* pnt, double* angle, double* tangent,
                            const polyarc_geom* record) {
  // With a null record the outputs are left unwritten, so a caller must look at the result before
  // using them.
  if (!record) return -1;
  // The sign is found apart from the size, so that a tiny negative bulge yields a tiny positive
  // angle. A bulge of -1 yields 180 * -1 = -180 degrees.
  const double sign = record->bulge < -KV_TOLERANCE ? -1.0 : 1.0;
  *pnt = record->pnt;
  *angle = angleOfBulge(std::fabs(record->bulge)) * sign;
  *tangent = record->tangent;
  return record->flags;
}

int32_t kv_set_wide_vertex_geom(const pnt_3d* pnt, double start_width, double end_width,
                                int32_t aux1, int32_t aux2, double aux3, double aux4, int32_t aux5,
                                int32_t aux6, double angle, double tangent,
                                wide_vertex_geom* record) {
  if (!record) return -1;
  record->flags = 4;
  record->pnt = *pnt;
  record->start_width = start_width;
  record->end_width = end_width;
  // The aux values are carried through unchanged by both setter and getter; no code here
  // interprets them.
  record->aux1 = aux1;
  record->aux2 = aux2;
  record->aux3 = aux3;
  record->aux4 = aux4;
  record->aux5 = aux5;
  record->aux6 = aux6;
  record->bulge = bulgeOf(angle);
  record->tangent = tangent;
  return record->flags;
}

int32_t kv_get_wide_vertex_geom(pnt_3d* pnt, double* start_width, double* end_width, int32_t* aux1,
                                int32_t* aux2, double* aux3, double* aux4, int32_t* aux5,
                                int32_t* aux6, double* angle, double* tangent,
                                const wide_vertex_geom* record) {
  // Here the signed bulge goes straight into the conversion, so a tiny negative bulge keeps its
  // sign, unlike in kv_get_polyarc_geom.
  if (!record) return -1;
  *pnt = record->pnt;
  *start_width = record->start_width;
  *end_width = record->end_width;
  *aux1 = record->aux1;
  *aux2 = record->aux2;
  *aux3 = record->aux3;
  *aux4 = record->aux4;
  *aux5 = record->aux5;
  *aux6 = record->aux6;
  *angle = angleOfBulge(record->bulge);
  *tangent = record->tangent;
  return record->flags;
}

int32_t kv_set_pnt_vertex_geom(int32_t flags, const pnt_3d* pnt, pnt_vertex_geom* record) {
  if (!record) return -1;
  // The only compact record whose flags come from the caller; the other setters write a fixed
  // word.
  record->flags = flags;
  record->pnt = *pnt;
  return record->flags;
}

int32_t kv_get_pnt_vertex_geom(int32_t* flags, pnt_3d* pnt, const pnt_vertex_geom* record) {
  // The flags come back twice, through the pointer and as the result; for a null record only the
  // result, -1, is given.
  if (!record) return -1;
  *flags = record->flags;
  *pnt = record->pnt;
  return record->flags;
}

int32_t kv_set_polyface_geom(int32_t index1, int32_t index2, int32_t index3, int32_t index4,
                             polyface_geom* record) {
  if (!record) return -1;
  // This word is what kv_get_vertex_flags later reads from the start of the record.
  record->flags = 128;
  record->index1 = index1;
  record->index2 = index2;
  record->index3 = index3;
  record->index4 = index4;
  return record->flags;
}

int32_t kv_get_polyface_geom(int32_t* index1, int32_t* index2, int32_t* index3, int32_t* index4,
                             const polyface_geom* record) {
  if (!record) return -1;
  *index1 = record->index1;
  *index2 = record->index2;
  *index3 = record->index3;
  *index4 = record->index4;
  return record->flags;
}

entity* kv_construct_polyarc(const data_area* database, const pnt_3d* pnt, double angle,
                             double tangent) {
  // The first lambda makes the record and the second fills it through the public setter, so a
  // constructed entity has the same flags and bulge conversion as one set by hand.
  return kv::constructEntity(
      database, ENTITY_POLYARC, [] { return createGeometry<polyarc_geom>(ENTITY_POLYARC); },
      [&](polyarc_geom& record) { kv_set_polyarc_geom(pnt, angle, tangent, &record); });
}

entity* kv_construct_wide_vertex(const data_area* database, const pnt_3d* pnt, double start_width,
                                 double end_width, int32_t aux1, int32_t aux2, double aux3,
                                 double aux4, int32_t aux5, int32_t aux6, double angle,
                                 double tangent) {
  return kv::constructEntity(
      database, ENTITY_WIDE_VERTEX,
      [] { return createGeometry<wide_vertex_geom>(ENTITY_WIDE_VERTEX); },
      [&](wide_vertex_geom& record) {
        // The angle is passed on in degrees; the setter turns it into the bulge.
        kv_set_wide_vertex_geom(pnt, start_width, end_width, aux1, aux2, aux3, aux4, aux5, aux6,
                                angle, tangent, &record);
      });
}

entity* kv_construct_pnt_vertex(const data_area* database, int32_t flags, const pnt_3d* pnt) {
  return kv::constructEntity(
      database, ENTITY_PNT_VERTEX,
      [] { return createGeometry<pnt_vertex_geom>(ENTITY_PNT_VERTEX); },
      [&](pnt_vertex_geom& record) { kv_set_pnt_vertex_geom(flags, pnt, &record); });
}

entity* kv_construct_polyface(const data_area* database, int32_t index1, int32_t index2,
                              int32_t index3, int32_t index4) {
  return kv::constructEntity(
      database, ENTITY_POLYFACE, [] { return createGeometry<polyface_geom>(ENTITY_POLYFACE); },
      [&](polyface_geom& record) {
        kv_set_polyface_geom(index1, index2, index3, index4, &record);
      });
}

// Every compact geometry begins with its flags word.
int32_t kv_get_vertex_flags(const entity* vertex) {
  // A missing entity or geometry reads as 0, the same answer as a record whose flags are 0 or an
  // entity of another kind.
  if (!vertex || !vertex->geometry) return 0;
  switch (vertex->entity_type) {
    case ENTITY_VERTEX: return static_cast<const vertex_ent*>(vertex->geometry)->flags;
    case ENTITY_POLYARC:
    case ENTITY_WIDE_VERTEX:
    case ENTITY_PNT_VERTEX:
    // Reads the first word without knowing the record type. This holds only while flags remains
    // the first member, of type int32_t, in all four of these records.
    case ENTITY_POLYFACE: return *static_cast<const int32_t*>(vertex->geometry);
    default: return 0;
  }
}

pnt_3d* kv_get_vertex_pnt(const entity* vertex, pnt_3d* pnt) {
  pnt_3d* location = locationOf(vertex);
  // The caller's point is written only when there is a location. The result points at the vertex's
  // own point, not the copy, so writing through it moves the vertex.
  if (location) *pnt = *location;
  return location;
}

int32_t kv_same_vertex(const entity* a, const entity* b) {
  const pnt_3d* first = locationOf(a);
  const pnt_3d* second = locationOf(b);
  // Only locations are compared, so a plain vertex and a polyarc at the same point are the same,
  // whatever their flags or bulges. Two vertices without a location are not.
  return first && second && kv_samepnt3d(first, second) ? 1 : 0;
}

}  // extern "C"
