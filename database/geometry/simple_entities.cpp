// Fields of the simple geometric records. Records that hold the same sequence
// of values share one getter and one setter.

#include "database/kventtypes.h"

#include <cstddef>

// Copies values between the simple geometric records and variables of the caller, without
// converting or checking them. A null record makes a setter do nothing and a getter return with
// its outputs unwritten. ARC, XLINE, TRACE and the 3D line have no bodies of their own: their
// names are aliases of the LINE, RAY and SOLID functions, which therefore run on another record
// type. That works only while the layouts agree, and the two assertions here stop the build when
// the sizes drift apart. They compare sizes and not the order of fields, so a reordered record
// would still pass.
static_assert(sizeof(arc_ent) == sizeof(line_ent), "an ARC is six doubles as a LINE is");
// The shared functions touch only these leading corners, so whatever a TRACE holds from its
// reserved field onwards is neither read nor changed by them.
static_assert(sizeof(solid_ent) == offsetof(trace_ent, reserved),
              "a TRACE begins with the corners of a SOLID");

extern "C" {

void kv_get_pnt_ent(double* x, double* y, double* z, double* angle, int32_t* symbol,
                    const pnt_ent* record) {
  // The outputs keep their former values in this case, so a caller that may pass null has to
  // initialise them first.
  if (!record) return;
  *x = record->pnt.x;
  *y = record->pnt.y;
  *z = record->pnt.z;
  *angle = record->angle;
  *symbol = record->symbol;
}

void kv_set_pnt_ent(double x, double y, double z, double angle, int32_t symbol, pnt_ent* record) {
  if (!record) return;
  record->pnt = {x, y, z};
  record->angle = angle;
  record->symbol = symbol;
}

void kv_get_line_ent(double* x1, double* y1, double* z1, double* x2, double* y2, double* z2,
                     const line_ent* record) {
  if (!record) return;
  *x1 = record->start.x;
  *y1 = record->start.y;
  *z1 = record->start.z;
  *x2 = record->end.x;
  *y2 = record->end.y;
  *z2 = record->end.z;
}

// This body also serves kv_set_arc_ent, so its six values must stay plain copies; a rule that
// suits only end points would alter arcs as well.
void kv_set_line_ent(double x1, double y1, double z1, double x2, double y2, double z2,
                     line_ent* record) {
  if (!record) return;
  record->start = {x1, y1, z1};
  record->end = {x2, y2, z2};
}

void kv_get_circle_ent(double* x, double* y, double* z, double* radius, const circle_ent* record) {
  if (!record) return;
  *x = record->centre.x;
  *y = record->centre.y;
  *z = record->centre.z;
  *radius = record->radius;
}

void kv_set_circle_ent(double x, double y, double z, double radius, circle_ent* record) {
  if (!record) return;
  record->centre = {x, y, z};
  record->radius = radius;
}

void kv_get_ellipse_ent(pnt_3d* centre, pnt_3d* major_axis, double* ratio, double* start_param,
                        double* end_param, const ellipse_ent* record) {
  if (!record) return;
  *centre = record->centre;
  *major_axis = record->major_axis;
  *ratio = record->ratio;
  *start_param = record->start_param;
  *end_param = record->end_param;
}

// The parameters are stored as they come. kv_construct_ellipse takes degrees and converts them,
// but here the caller supplies radians and a finished ratio.
void kv_set_ellipse_ent(const pnt_3d* centre, const pnt_3d* major_axis, double ratio,
                        double start_param, double end_param, ellipse_ent* record) {
  if (!record) return;
  record->centre = *centre;
  record->major_axis = *major_axis;
  record->ratio = ratio;
  record->start_param = start_param;
  record->end_param = end_param;
}

void kv_get_ray_ent(pnt_3d* base, pnt_3d* direction, const ray_ent* record) {
  if (!record) return;
  *base = record->base;
  *direction = record->direction;
}

// The direction is not brought to unit length here, as the constructors do; a caller who needs a
// unit vector must pass one.
void kv_set_ray_ent(const pnt_3d* base, const pnt_3d* direction, ray_ent* record) {
  if (!record) return;
  record->base = *base;
  record->direction = *direction;
}

void kv_get_3dface_ent(pnt_3d* corner1, pnt_3d* corner2, pnt_3d* corner3, pnt_3d* corner4,
                       int32_t* edge_flags, const face_3d_ent* record) {
  if (!record) return;
  *corner1 = record->corner1;
  *corner2 = record->corner2;
  *corner3 = record->corner3;
  *corner4 = record->corner4;
  *edge_flags = record->edge_flags;
}

// The flags are a finished bit mask and not the four switches of kv_construct_3dface. A value of 5
// has bits 0 and 2 set, for the first and third edges.
void kv_set_3dface_ent(const pnt_3d* corner1, const pnt_3d* corner2, const pnt_3d* corner3,
                       const pnt_3d* corner4, int32_t edge_flags, face_3d_ent* record) {
  if (!record) return;
  record->corner1 = *corner1;
  record->corner2 = *corner2;
  record->corner3 = *corner3;
  record->corner4 = *corner4;
  record->edge_flags = edge_flags;
}

void kv_get_solid_ent(pnt_3d* corner1, pnt_3d* corner2, pnt_3d* corner3, pnt_3d* corner4,
                      const solid_ent* record) {
  if (!record) return;
  *corner1 = record->corner1;
  *corner2 = record->corner2;
  *corner3 = record->corner3;
  *corner4 = record->corner4;
}

// The corners are stored in the order given, without the exchange made by kv_construct_solid. To
// get the same record from an outline A, B, C, D, pass A, B, D, C.
void kv_set_solid_ent(const pnt_3d* corner1, const pnt_3d* corner2, const pnt_3d* corner3,
                      const pnt_3d* corner4, solid_ent* record) {
  if (!record) return;
  record->corner1 = *corner1;
  record->corner2 = *corner2;
  record->corner3 = *corner3;
  record->corner4 = *corner4;
}

// The names differ only in the record type of their parameter, which the alias
// check would flag.
#pragma GCC diagnostic push
// Clang has no such check, and would refuse the unknown name.
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wattribute-alias"
#endif

// An alias names its target by symbol, and the target must be defined in the same translation
// unit. The C linkage of this block keeps the symbols equal to the names in the strings.
void kv_get_3dline_ent(double*, double*, double*, double*, double*, double*, const line_ent*)
    __attribute__((alias("kv_get_line_ent")));
// For an ARC the six outputs are the centre's x, y and z, the radius, the start angle and the end
// angle.
void kv_get_arc_ent(double*, double*, double*, double*, double*, double*, const arc_ent*)
    __attribute__((alias("kv_get_line_ent")));
void kv_set_3dline_ent(double, double, double, double, double, double, line_ent*)
    __attribute__((alias("kv_set_line_ent")));
// The values (0, 0, 1, 5, 10, 20) store the centre (0, 0, 1), radius 5 and angles 10 and 20.
void kv_set_arc_ent(double, double, double, double, double, double, arc_ent*)
    __attribute__((alias("kv_set_line_ent")));
// XLINE and RAY use the same record type, so this pair needs no layout assertion.
void kv_get_xline_ent(pnt_3d*, pnt_3d*, const ray_ent*) __attribute__((alias("kv_get_ray_ent")));
void kv_set_xline_ent(const pnt_3d*, const pnt_3d*, ray_ent*)
    __attribute__((alias("kv_set_ray_ent")));
void kv_get_trace_ent(pnt_3d*, pnt_3d*, pnt_3d*, pnt_3d*, const trace_ent*)
    __attribute__((alias("kv_get_solid_ent")));
void kv_set_trace_ent(const pnt_3d*, const pnt_3d*, const pnt_3d*, const pnt_3d*, trace_ent*)
    __attribute__((alias("kv_set_solid_ent")));

#pragma GCC diagnostic pop

}  // extern "C"
