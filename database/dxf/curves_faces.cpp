// ARC, CIRCLE, ELLIPSE and 3DFACE, read and written, and the writers of bare
// arcs and circles from coordinates.

#include "database/dxf/entity_fields.h"
#include "database/dxf/entity_reading.h"

namespace {

using kv::dxf::readPoint;
using kv::dxf::readReal;
using kv::dxf::typeRecord;
using kv::dxf::Writer;

// Ellipse parameters are radians in the record as in the file; arc angles are
// degrees in both.

void readCircle(pnt_3d& centre, double& radius, int32_t code, const char* value) {
  // readPoint reports whether the pair belonged to the centre, so the radius is tried just for
  // pairs it did not take. Arcs share this step and then test their angle codes themselves.
  if (!readPoint(centre, 10, code, value) && code == 40) readReal(radius, value);
}

// The entity's name is a parameter because an arc begins with the same pairs as a circle;
// putBareArc passes "ARC" and adds its angles afterwards.
void putBareCircle(FILE* file, const char* name, const char* layer, const pnt_3d& centre,
                   bool with_z, double radius) {
  Writer out(file);
  out.start(name);
  // A null layer is written as an empty value, so the layer pair is present either way.
  out.text(8, layer ? layer : "");
  // The type of the point decides what is written: a pnt_2d carries no z, so the flat form leaves
  // that coordinate out instead of writing a zero.
  if (with_z)
    out.point(10, centre);
  else
    out.point(10, pnt_2d{centre.x, centre.y});
  out.real(40, radius);
}

void putBareArc(FILE* file, const char* layer, const pnt_3d& centre, bool with_z, double radius,
                double start_angle, double end_angle) {
  // The angles must directly follow the circle part, since nothing but the next entity's start
  // marks where this one ends.
  putBareCircle(file, "ARC", layer, centre, with_z, radius);
  Writer out(file);
  out.real(50, start_angle);
  out.real(51, end_angle);
}

}  // namespace

extern "C" {

// readEntity is given the record's create and purge functions together with a lambda that stores
// one pair at a time. The lambda therefore cannot rely on the order of the pairs, and codes it
// does not test are ignored.
int32_t kv_dxfi_get_arc(FILE* file, entity* record, int32_t* code, char* value) {
  return kv::dxf::readEntity(file, record, code, value, ENTITY_ARC, kv_create_arc_ent,
                             kv_purge_arc_ent, [](arc_ent& arc, int32_t c, const char* v) {
                               readCircle(arc.centre, arc.radius, c, v);
                               if (c == 50) readReal(arc.start_angle, v);
                               if (c == 51) readReal(arc.end_angle, v);
                             });
}

int32_t kv_dxfi_get_circle(FILE* file, entity* record, int32_t* code, char* value) {
  return kv::dxf::readEntity(file, record, code, value, ENTITY_CIRCLE, kv_create_circle_ent,
                             kv_purge_circle_ent, [](circle_ent& circle, int32_t c, const char* v) {
                               readCircle(circle.centre, circle.radius, c, v);
                             });
}

int32_t kv_dxfi_get_ellipse(FILE* file, entity* record, int32_t* code, char* value) {
  return kv::dxf::readEntity(
      file, record, code, value, ENTITY_ELLIPSE, kv_create_ellipse_ent, kv_purge_ellipse_ent,
      [](ellipse_ent& ellipse, int32_t c, const char* v) {
        if (readPoint(ellipse.centre, 10, c, v) || readPoint(ellipse.major_axis, 11, c, v)) return;
        if (c == 40) readReal(ellipse.ratio, v);
        // An empty value is passed over, so the parameter keeps what kv_create_ellipse_ent put
        // there instead of being overwritten by a conversion of nothing.
        if (c == 41 && *v) ellipse.start_param = kv::dxf::toReal(v);
        if (c == 42 && *v) ellipse.end_param = kv::dxf::toReal(v);
      });
}

int32_t kv_dxfi_get_3dface(FILE* file, entity* record, int32_t* code, char* value) {
  return kv::dxf::readEntity(
      file, record, code, value, ENTITY_3DFACE, kv_create_3dface_ent, kv_purge_3dface_ent,
      [](face_3d_ent& face, int32_t c, const char* v) {
        // Corners differ by 1 in their code and coordinates by 10, so 12, 22 and 32 make up the
        // third corner. The chain stops at the first corner that takes the pair, and edge flags
        // are looked at when none does.
        if (readPoint(face.corner1, 10, c, v) || readPoint(face.corner2, 11, c, v) ||
            readPoint(face.corner3, 12, c, v) || readPoint(face.corner4, 13, c, v))
          return;
        if (c == 70) kv::dxf::readInt(face.edge_flags, v);
      });
}

// The record is checked against its kind before any output, so a mismatch returns 1 and leaves no
// half-written entity in the file. The other entity writers here follow the same pattern.
int32_t kv_dxfo_put_arc_entity(FILE* file, const entity* record) {
  const auto* arc = typeRecord<arc_ent>(file, record, ENTITY_ARC);
  if (!arc) return 1;
  Writer out(file);
  out.start("ARC");
  // The fields common to all entities go between the entity's name and its geometry. The call
  // writes to the same file as the Writer, so the order of these statements is the order in the
  // file.
  kv_dxfo_put_bentity(file, record);
  out.point(10, arc->centre);
  out.real(40, arc->radius);
  out.real(50, arc->start_angle);
  out.real(51, arc->end_angle);
  return 0;
}

int32_t kv_dxfo_put_circle_entity(FILE* file, const entity* record) {
  const auto* circle = typeRecord<circle_ent>(file, record, ENTITY_CIRCLE);
  if (!circle) return 1;
  Writer out(file);
  out.start("CIRCLE");
  kv_dxfo_put_bentity(file, record);
  out.point(10, circle->centre);
  out.real(40, circle->radius);
  return 0;
}

int32_t kv_dxfo_put_ellipse_entity(FILE* file, const entity* record) {
  const auto* ellipse = typeRecord<ellipse_ent>(file, record, ENTITY_ELLIPSE);
  if (!ellipse) return 1;
  Writer out(file);
  out.start("ELLIPSE");
  kv_dxfo_put_bentity(file, record);
  out.point(10, ellipse->centre);
  out.point(11, ellipse->major_axis);
  out.real(40, ellipse->ratio);
  out.real(41, ellipse->start_param);
  // Both parameters are written even when they describe a full ellipse, in the unit the record
  // holds, so no conversion belongs here or in the reader.
  out.real(42, ellipse->end_param);
  return 0;
}

int32_t kv_dxfo_put_3dface_entity(FILE* file, const entity* record) {
  const auto* face = typeRecord<face_3d_ent>(file, record, ENTITY_3DFACE);
  if (!face) return 1;
  Writer out(file);
  out.start("3DFACE");
  kv_dxfo_put_bentity(file, record);
  out.point(10, face->corner1);
  out.point(11, face->corner2);
  out.point(12, face->corner3);
  out.point(13, face->corner4);
  // The flags are written even when they are zero, so the reader finds a value for every face.
  out.integer(70, face->edge_flags, 3);
  return 0;
}

int32_t kv_dxfo_put_arc_2d(FILE* file, const char* layer, double x, double y, double radius,
                           double start_angle, double end_angle) {
  if (!file) return 1;
  // The 0.0 just fills the point; with the flag false it never reaches the file.
  putBareArc(file, layer, pnt_3d{x, y, 0.0}, false, radius, start_angle, end_angle);
  return 0;
}

int32_t kv_dxfo_put_arc_3d(FILE* file, const char* layer, double x, double y, double z,
                           double radius, double start_angle, double end_angle) {
  if (!file) return 1;
  // Here z is written even when it is zero, which sets the output apart from that of the 2D call.
  putBareArc(file, layer, pnt_3d{x, y, z}, true, radius, start_angle, end_angle);
  return 0;
}

int32_t kv_dxfo_put_circle_2d(FILE* file, const char* layer, double x, double y, double radius) {
  if (!file) return 1;
  putBareCircle(file, "CIRCLE", layer, pnt_3d{x, y, 0.0}, false, radius);
  return 0;
}

int32_t kv_dxfo_put_circle_3d(FILE* file, const char* layer, double x, double y, double z,
                              double radius) {
  if (!file) return 1;
  // The coordinates go out as given, and the radius is not checked for sign or zero; a null file
  // is the one thing refused.
  putBareCircle(file, "CIRCLE", layer, pnt_3d{x, y, z}, true, radius);
  return 0;
}

}  // extern "C"
