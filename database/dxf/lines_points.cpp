// LINE (also the older 3DLINE), POINT, RAY and XLINE, read and written, and
// the writers of bare lines and points from coordinates.

#include "database/dxf/dxf_internal.h"
#include "database/dxf/entity_fields.h"
#include "database/dxf/entity_reading.h"
#include "kernel/kvmath.h"

namespace {

using kv::dxf::readReal;
using kv::dxf::typeRecord;

// Groups 10, 20, 30 into one point, 11, 21, 31 into the other.
void readTwoPoints(pnt_3d& first, pnt_3d& second, int32_t code, const char* value) {
  // A code outside these six changes nothing, so callers can pass on each group they get and look
  // at further codes themselves, as the POINT reader does with group 50. A coordinate whose group
  // never comes keeps the value it had before.
  switch (code) {
    case 10: readReal(first.x, value); break;
    case 20: readReal(first.y, value); break;
    case 30: readReal(first.z, value); break;
    case 11: readReal(second.x, value); break;
    case 21: readReal(second.y, value); break;
    case 31: readReal(second.z, value); break;
    default: break;
  }
}

// RAY and XLINE share the ray_ent layout and differ here only in the type asked of typeRecord and
// in the name written. Group 11 carries the stored direction, not a second point on the ray; the
// readers put group 11 back into direction unchanged, so the two sides must stay alike.
int32_t putRay(FILE* file, const entity* record, int32_t type, const char* name) {
  const auto* ray = typeRecord<ray_ent>(file, record, type);
  if (!ray) return 1;
  kv::dxf::Writer out(file);
  out.start(name);
  kv_dxfo_put_bentity(file, record);
  out.point(10, ray->base);
  out.point(11, ray->direction);
  return 0;
}

// Writes only the opening of an entity, its name and layer, so the caller has to follow with the
// coordinate groups. A null layer still gives a group 8, with empty text.
void putBare(FILE* file, const char* name, const char* layer) {
  kv::dxf::Writer out(file);
  out.start(name);
  out.text(8, layer ? layer : "");
}

}  // namespace

extern "C" {

int32_t kv_dxfi_get_line(FILE* file, entity* record, int32_t* code, char* value) {
  return kv::dxf::readEntity(
      file, record, code, value, ENTITY_LINE, kv_create_line_ent, kv_purge_line_ent,
      [](line_ent& line, int32_t c, const char* v) { readTwoPoints(line.start, line.end, c, v); });
}

// A 3DLINE becomes an ordinary ENTITY_LINE record and keeps no trace of its older name, so
// kv_dxfo_put_line_entity writes it back as LINE.
int32_t kv_dxfi_get_3dline(FILE* file, entity* record, int32_t* code, char* value) {
  return kv_dxfi_get_line(file, record, code, value);
}

int32_t kv_dxfi_get_point(FILE* file, entity* record, int32_t* code, char* value) {
  return kv::dxf::readEntity(file, record, code, value, ENTITY_POINT, kv_create_pnt_ent,
                             kv_purge_pnt_ent, [](pnt_ent& point, int32_t c, const char* v) {
                               // Takes groups 11, 21 and 31 should they turn up, so that they
                               // cannot disturb the point itself.
                               pnt_3d unused{};
                               readTwoPoints(point.pnt, unused, c, v);
                               // The call above ignores group 50, so no group is handled twice
                               // here.
                               if (c == 50) readReal(point.angle, v);
                             });
}

int32_t kv_dxfi_get_ray(FILE* file, entity* record, int32_t* code, char* value) {
  return kv::dxf::readEntity(
      file, record, code, value, ENTITY_RAY, kv_create_ray_ent, kv_purge_ray_ent,
      [](ray_ent& ray, int32_t c, const char* v) { readTwoPoints(ray.base, ray.direction, c, v); });
}

// Fills the same ray_ent fields as the RAY reader; the type and the create and purge functions are
// what set an XLINE apart, and these three must be changed together.
int32_t kv_dxfi_get_xline(FILE* file, entity* record, int32_t* code, char* value) {
  return kv::dxf::readEntity(
      file, record, code, value, ENTITY_XLINE, kv_create_xline_ent, kv_purge_xline_ent,
      [](ray_ent& ray, int32_t c, const char* v) { readTwoPoints(ray.base, ray.direction, c, v); });
}

int32_t kv_dxfo_put_line_entity(FILE* file, const entity* record) {
  const auto* line = typeRecord<line_ent>(file, record, ENTITY_LINE);
  if (!line) return 1;
  kv::dxf::Writer out(file);
  out.start("LINE");
  kv_dxfo_put_bentity(file, record);
  // Start in group 10 and end in group 11 is the pairing kv_dxfi_get_line expects; swapping them
  // would reverse the line on the next read.
  out.point(10, line->start);
  out.point(11, line->end);
  return 0;
}

int32_t kv_dxfo_put_pnt_entity(FILE* file, const entity* record) {
  const auto* point = typeRecord<pnt_ent>(file, record, ENTITY_POINT);
  if (!point) return 1;
  kv::dxf::Writer out(file);
  out.start("POINT");
  kv_dxfo_put_bentity(file, record);
  out.point(10, point->pnt);
  // Both signs are tested, so an angle of -30 is written as well as one of 30. An angle within
  // KV_TOLERANCE of zero gets no group 50 at all.
  if (point->angle > KV_TOLERANCE || point->angle < -KV_TOLERANCE) out.real(50, point->angle);
  return 0;
}

int32_t kv_dxfo_put_ray_entity(FILE* file, const entity* record) {
  return putRay(file, record, ENTITY_RAY, "RAY");
}

int32_t kv_dxfo_put_xline_entity(FILE* file, const entity* record) {
  return putRay(file, record, ENTITY_XLINE, "XLINE");
}

int32_t kv_dxfo_put_line_2d(FILE* file, const char* layer, double x1, double y1, double x2,
                            double y2) {
  // The file has to be tested first, because putBare starts writing at once and makes no test of
  // its own.
  if (!file) return 1;
  putBare(file, "LINE", layer);
  // This second writer goes on in the same file where putBare stopped, so the points land after
  // the name and layer of the same LINE.
  kv::dxf::Writer out(file);
  out.point(10, pnt_2d{x1, y1});
  out.point(11, pnt_2d{x2, y2});
  return 0;
}

int32_t kv_dxfo_put_line_3d(FILE* file, const char* layer, double x1, double y1, double z1,
                            double x2, double y2, double z2) {
  if (!file) return 1;
  putBare(file, "LINE", layer);
  kv::dxf::Writer out(file);
  out.point(10, pnt_3d{x1, y1, z1});
  out.point(11, pnt_3d{x2, y2, z2});
  return 0;
}

int32_t kv_dxfo_put_pnt_2d(FILE* file, const char* layer, double x, double y) {
  if (!file) return 1;
  putBare(file, "POINT", layer);
  // The pnt_2d argument hands the writer no z, while kv_dxfo_put_pnt_3d passes one even when it is
  // 0.
  kv::dxf::Writer(file).point(10, pnt_2d{x, y});
  return 0;
}

int32_t kv_dxfo_put_pnt_3d(FILE* file, const char* layer, double x, double y, double z) {
  if (!file) return 1;
  putBare(file, "POINT", layer);
  kv::dxf::Writer(file).point(10, pnt_3d{x, y, z});
  return 0;
}

}  // extern "C"
