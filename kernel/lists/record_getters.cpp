// Whole-record getters: one output pointer per value, the record last, in the
// order of the matching setter.

#include "kernel/kvmath.h"
#include "kernel/kvrecord.h"
#include "kernel/lists/record_values.h"
#include "kernel/support/tolerance.h"

using kv::holdsDoubles;
using kv::loadDoubles;

// The shared getters copy a fixed number of bytes, so these sizes must match: 24 bytes for three
// doubles, 32 for four, 48 for six. A field added to one of these records stops the build here
// instead of shifting values at run time. Only the size is checked; swapping two doubles inside a
// record would still compile and change what each output receives.
static_assert(holdsDoubles<pnt_3d, 3> && holdsDoubles<ile_2d, 3> && holdsDoubles<circle_2d, 3>);
static_assert(holdsDoubles<line_2d, 4> && holdsDoubles<rect_2d, 4> && holdsDoubles<planeeq, 4>);
static_assert(holdsDoubles<line_3d, 6> && holdsDoubles<rect_3d, 6> && holdsDoubles<triag_2d, 6> &&
              holdsDoubles<triangle, 6>);

extern "C" {

// Reads by field name, so it does not depend on the layout of pnt_2d. All pointers must be valid,
// as no output can be left out.
void kv_get_pnt_2d(double* x, double* y, const pnt_2d* record) {
  *x = record->x;
  *y = record->y;
}

void kv_get_pnt_3d(double* x, double* y, double* z, const pnt_3d* record) {
  // The values are copied out as bytes because the record may really be a circle_2d or an ile_2d;
  // reading it through a pnt_3d pointer would break the language's aliasing rules. The copy is
  // complete before the first output is written, so an output may even point into the record.
  const auto values = loadDoubles<3>(record);
  *x = values[0];
  *y = values[1];
  *z = values[2];
}

// Hands out the four doubles in memory order, which for a line is the start point and then the end
// point. The parameter names fit lines only; for the other record types behind this body just the
// position counts.
void kv_get_line_2d(double* x1, double* y1, double* x2, double* y2, const line_2d* record) {
  const auto values = loadDoubles<4>(record);
  *x1 = values[0];
  *y1 = values[1];
  *x2 = values[2];
  *y2 = values[3];
}

void kv_get_line_3d(double* x1, double* y1, double* z1, double* x2, double* y2, double* z2,
                    const line_3d* record) {
  // Position decides here too: the third output gets bytes 16 to 23, which is z1 of a line but
  // simply the third value of a triag_2d or triangle.
  const auto values = loadDoubles<6>(record);
  *x1 = values[0];
  *y1 = values[1];
  *z1 = values[2];
  *x2 = values[3];
  *y2 = values[4];
  *z2 = values[5];
}

// An int32_t sits among the doubles, and the setter's initializer shows it comes first in the
// record although it is the last output here. A copy by position would mix it up with x, so the
// fields are read by name.
void kv_get_poly_2d(double* x, double* y, int32_t* seqnr, const poly_2d* record) {
  *x = record->x;
  *y = record->y;
  *seqnr = record->seqnr;
}

void kv_get_poly_3d(double* x, double* y, double* z, int32_t* seqnr, const poly_3d* record) {
  *x = record->x;
  *y = record->y;
  *z = record->z;
  *seqnr = record->seqnr;
}

// Outputs go axis by axis, start and step together, while the record keeps both starts before both
// steps. A record holding 1, 3, 2, 4 in memory comes out as x0 = 1, dx = 2, y0 = 3, dy = 4.
void kv_get_ple(double* x0, double* dx, double* y0, double* dy, const ple_2d* record) {
  *x0 = record->x0;
  *dx = record->dx;
  *y0 = record->y0;
  *dy = record->dy;
}

void kv_get_ple_3d(double* x0, double* dx, double* y0, double* dy, double* z0, double* dz,
                   const ple_3d* record) {
  *x0 = record->x0;
  *dx = record->dx;
  *y0 = record->y0;
  *dy = record->dy;
  *z0 = record->z0;
  *dz = record->dz;
}

// The angles come out exactly as stored, with no conversion; angle_unit has to be read along with
// them to know what they mean.
void kv_get_arc_2d(double* cx, double* cy, double* radius, int32_t* angle_unit, double* start_angle,
                   double* end_angle, const arc_2d* record) {
  *cx = record->cx;
  *cy = record->cy;
  *radius = record->radius;
  *angle_unit = record->angle_unit;
  *start_angle = record->start_angle;
  *end_angle = record->end_angle;
}

// Angle and length are the stored numbers and are not worked out from dx and dy, so code that
// changes a component in the record must also update these two.
void kv_get_vector_2d(double* dx, double* dy, double* angle, double* length,
                      const vector_2d* record) {
  *dx = record->dx;
  *dy = record->dy;
  *angle = record->angle;
  *length = record->length;
}

void kv_get_vector_3d(double* dx, double* dy, double* dz, double* angle, double* length,
                      const vector_3d* record) {
  *dx = record->dx;
  *dy = record->dy;
  *dz = record->dz;
  *angle = record->angle;
  *length = record->length;
}

// A record whose minor axis was stored clearly larger still hands the larger first.
void kv_get_ellipse_2d(double* cx, double* cy, double* major, double* minor,
                       const ellipse_2d* record) {
  // Needed because a record can be filled without kv_set_ellipse_2d. With major 2 and minor 5 the
  // outputs are 5 and 2, provided the gap of 3 exceeds the tolerance. The record itself stays as
  // it was. Axes closer than the tolerance come out in stored order, so minor may be larger than
  // major by a hair.
  const bool swap = vorn::Tolerance{KV_TOLERANCE}.lt(record->major, record->minor);
  *cx = record->cx;
  *cy = record->cy;
  *major = swap ? record->minor : record->major;
  *minor = swap ? record->major : record->minor;
}

void kv_get_parabola_2d(double* x, double* y, double* p, int32_t* orientation, double* extra,
                        const parabola_2d* record) {
  *x = record->x;
  *y = record->y;
  *p = record->p;
  *orientation = record->orientation;
  *extra = record->extra;
}

void kv_get_hyperbola_2d(double* cx, double* cy, double* a, double* b, int32_t* orientation,
                         double* extra, const hyperbola_2d* record) {
  *cx = record->cx;
  *cy = record->cy;
  *a = record->a;
  *b = record->b;
  *orientation = record->orientation;
  *extra = record->extra;
}

// The codes come back as two separate integers, although kv_set_dwgrec_2d takes only three doubles
// for the whole record. Getter and setter therefore do not mirror each other argument by argument.
void kv_get_dwgrec_2d(double* value1, double* value2, int32_t* code1, int32_t* code2,
                      const dwg_rec_2d* record) {
  *value1 = record->values[0];
  *value2 = record->values[1];
  *code1 = record->codes[0];
  *code2 = record->codes[1];
}

void kv_get_dwgrec_3d(double* value1, double* value2, double* value3, int32_t* code1,
                      int32_t* code2, const dwgrec_3d* record) {
  *value1 = record->values[0];
  *value2 = record->values[1];
  *value3 = record->values[2];
  *code1 = record->codes[0];
  *code2 = record->codes[1];
}

// Second names of the routines above. Some name records of other types with the
// same sequence of values, which the alias check would flag.
#pragma GCC diagnostic push
// Clang has no such check, and would refuse the unknown name.
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wattribute-alias"
#endif

// The declaration must keep the parameter count and kinds of its target, since callers pass
// arguments by this line while the target's body receives them.
void kv_get_pnt_2dvb(double*, double*, const pnt_2d*) __attribute__((alias("kv_get_pnt_2d")));

void kv_get_pnt_3dvb(double*, double*, double*, const pnt_3d*)
    __attribute__((alias("kv_get_pnt_3d")));
// From here on the target also serves other record types. This works only while each of them keeps
// its three doubles in the order its callers expect; a type that needs its own handling must first
// get a body of its own.
void kv_get_ile(double*, double*, double*, const ile_2d*) __attribute__((alias("kv_get_pnt_3d")));
void kv_get_circle_2d(double*, double*, double*, const circle_2d*)
    __attribute__((alias("kv_get_pnt_3d")));
void kv_get_circle_2dvb(double*, double*, double*, const circle_2d*)
    __attribute__((alias("kv_get_pnt_3d")));
void kv_get_cylcoord(double*, double*, double*, const cylcoord*)
    __attribute__((alias("kv_get_pnt_3d")));
void kv_get_sphercoord(double*, double*, double*, const sphercoord*)
    __attribute__((alias("kv_get_pnt_3d")));

void kv_get_line_2dvb(double*, double*, double*, double*, const line_2d*)
    __attribute__((alias("kv_get_line_2d")));
// Returns the corners as stored; nothing sorts them, so the first is not necessarily the lower
// left one.
void kv_get_rect_2d(double*, double*, double*, double*, const rect_2d*)
    __attribute__((alias("kv_get_line_2d")));
void kv_get_planeeq(double*, double*, double*, double*, const planeeq*)
    __attribute__((alias("kv_get_line_2d")));
void kv_get_polarcoord(double*, double*, double*, double*, const polarcoord*)
    __attribute__((alias("kv_get_line_2d")));

void kv_get_line_3dvb(double*, double*, double*, double*, double*, double*, const line_3d*)
    __attribute__((alias("kv_get_line_3d")));
void kv_get_rect_3d(double*, double*, double*, double*, double*, double*, const rect_3d*)
    __attribute__((alias("kv_get_line_3d")));
// Six doubles in a row, so the z1 slot of the line getter carries the third value of this record.
void kv_get_triag_2d(double*, double*, double*, double*, double*, double*, const triag_2d*)
    __attribute__((alias("kv_get_line_3d")));
void kv_get_triag_2dvb(double*, double*, double*, double*, double*, double*, const triag_2d*)
    __attribute__((alias("kv_get_line_3d")));
void kv_get_triangle(double*, double*, double*, double*, double*, double*, const triangle*)
    __attribute__((alias("kv_get_line_3d")));

void kv_get_poly_2dvb(double*, double*, int32_t*, const poly_2d*)
    __attribute__((alias("kv_get_poly_2d")));
void kv_get_polypnt_2d(double*, double*, int32_t*, const poly_2d*)
    __attribute__((alias("kv_get_poly_2d")));
void kv_get_poly_3dvb(double*, double*, double*, int32_t*, const poly_3d*)
    __attribute__((alias("kv_get_poly_3d")));
void kv_get_polypnt_3d(double*, double*, double*, int32_t*, const poly_3d*)
    __attribute__((alias("kv_get_poly_3d")));
void kv_get_arc_2dvb(double*, double*, double*, int32_t*, double*, double*, const arc_2d*)
    __attribute__((alias("kv_get_arc_2d")));

#pragma GCC diagnostic pop

}  // extern "C"
