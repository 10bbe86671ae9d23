// Whole-record setters: the values first, the record last.

#include "kernel/kvmath.h"
#include "kernel/kvrecord.h"
#include "kernel/lists/record_values.h"
#include "kernel/support/tolerance.h"

using kv::holdsDoubles;
using kv::storeDoubles;

// dwg_rec_2d is the odd one: its getter reads two values and two integer codes from these 24
// bytes, so the size matches three doubles although the content is not three numbers.
static_assert(holdsDoubles<pnt_3d, 3> && holdsDoubles<ile_2d, 3> && holdsDoubles<circle_2d, 3> &&
              holdsDoubles<dwg_rec_2d, 3>);
// Size is the only thing tested, 32 bytes each; the order of the fields has to be kept by hand.
static_assert(holdsDoubles<rect_2d, 4> && holdsDoubles<planeeq, 4> && holdsDoubles<dwgrec_3d, 4>);
static_assert(holdsDoubles<rect_3d, 6> && holdsDoubles<triag_2d, 6> && holdsDoubles<triangle, 6>);

extern "C" {

void kv_set_pnt_2d(double x, double y, pnt_2d* record) { *record = {x, y}; }

// The order inside the braces is the order in memory, and the names below rely on it for their own
// records. Reordering it would change circles and coordinates as well as points.
void kv_set_pnt_3d(double x, double y, double z, pnt_3d* record) {
  storeDoubles<3>(record, {x, y, z});
}

// Stores the corners in the order given, without sorting them. The same body fills planeeq
// records, so a step that tidies up rectangles must not be added here.
void kv_set_rect_2d(double x1, double y1, double x2, double y2, rect_2d* record) {
  storeDoubles<4>(record, {x1, y1, x2, y2});
}

void kv_set_rect_3d(double x1, double y1, double z1, double x2, double y2, double z2,
                    rect_3d* record) {
  // A byte copy of 48 bytes, which may fill a triag_2d or triangle as well without writing through
  // a pointer of the wrong type.
  storeDoubles<6>(record, {x1, y1, z1, x2, y2, z2});
}

void kv_set_line_2d(double x1, double y1, double x2, double y2, line_2d* record) {
  *record = {{x1, y1}, {x2, y2}};
}

void kv_set_line_3d(double x1, double y1, double z1, double x2, double y2, double z2,
                    line_3d* record) {
  *record = {{x1, y1, z1}, {x2, y2, z2}};
}

// The initializer follows the record, where seqnr comes first, not the parameter list, where it
// comes last.
void kv_set_poly_2d(double x, double y, int32_t seqnr, poly_2d* record) { *record = {seqnr, x, y}; }

void kv_set_poly_3d(double x, double y, double z, int32_t seqnr, poly_3d* record) {
  *record = {seqnr, x, y, z};
}

// Parameters run start, step, start, step, but the record holds both starts first. A call with 1,
// 2, 3, 4 stores 1, 3, 2, 4, which is x0 = 1, y0 = 3, dx = 2, dy = 4.
void kv_set_ple(double x0, double dx, double y0, double dy, ple_2d* record) {
  *record = {x0, y0, dx, dy};
}

void kv_set_ple_3d(double x0, double dx, double y0, double dy, double z0, double dz,
                   ple_3d* record) {
  *record = {x0, y0, z0, dx, dy, dz};
}

void kv_set_arc_2d(double cx, double cy, double radius, int32_t angle_unit, double start_angle,
                   double end_angle, arc_2d* record) {
  // A null record is quietly ignored. The other setters here have no such test and need a valid
  // record.
  if (record) *record = {cx, cy, radius, angle_unit, start_angle, end_angle};
}

// Angle and length are stored as passed and not checked against dx and dy, so the caller must
// supply four values that agree.
void kv_set_vector_2d(double dx, double dy, double angle, double length, vector_2d* record) {
  *record = {angle, length, dx, dy};
}

void kv_set_vector_3d(double dx, double dy, double dz, double angle, double length,
                      vector_3d* record) {
  *record = {angle, length, dx, dy, dz};
}

// Only a clearly smaller p gives way, so nearly equal axes keep their order.
void kv_set_ellipse_2d(double cx, double cy, double p, double q, ellipse_2d* record) {
  // With p = 2 and q = 5, and a tolerance below 3, swap is true and the record gets major 5 and
  // minor 2. If the two differ by less than the tolerance, p stays major even when it is slightly
  // smaller.
  const bool swap = vorn::Tolerance{KV_TOLERANCE}.lt(p, q);
  record->cx = cx;
  record->cy = cy;
  record->major = swap ? q : p;
  record->minor = swap ? p : q;
}

void kv_set_parabola_2d(double x, double y, double p, int32_t orientation, double extra,
                        parabola_2d* record) {
  *record = {x, y, p, orientation, extra};
}

void kv_set_hyperbola_2d(double cx, double cy, double a, double b, int32_t orientation,
                         double extra, hyperbola_2d* record) {
  *record = {cx, cy, a, b, orientation, extra};
}

// Second names of the routines above. Some name records of other types with the
// same sequence of values, which the alias check would flag.
#pragma GCC diagnostic push
// Clang has no such check, and would refuse the unknown name.
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wattribute-alias"
#endif

// The suffix changes nothing: both symbols have one address and run the same code.
void kv_set_pnt_2dvb(double, double, pnt_2d*) __attribute__((alias("kv_set_pnt_2d")));

void kv_set_pnt_3dvb(double, double, double, pnt_3d*) __attribute__((alias("kv_set_pnt_3d")));
void kv_set_ile(double, double, double, ile_2d*) __attribute__((alias("kv_set_pnt_3d")));
void kv_set_circle(double, double, double, circle_2d*) __attribute__((alias("kv_set_pnt_3d")));
void kv_set_circle_2d(double, double, double, circle_2d*) __attribute__((alias("kv_set_pnt_3d")));
void kv_set_circle_2dvb(double, double, double, circle_2d*) __attribute__((alias("kv_set_pnt_3d")));
void kv_set_cylcoord(double, double, double, cylcoord*) __attribute__((alias("kv_set_pnt_3d")));
void kv_set_sphercoord(double, double, double, sphercoord*) __attribute__((alias("kv_set_pnt_3d")));
// The third double covers the eight bytes that are not values, so the two codes travel inside it
// as raw bits. The copy does no conversion: passing the number 7.0 does not set a code to 7.
void kv_set_dwgrec_2d(double, double, double, dwg_rec_2d*) __attribute__((alias("kv_set_pnt_3d")));

void kv_set_planeeq(double, double, double, double, planeeq*)
    __attribute__((alias("kv_set_rect_2d")));
void kv_set_polarcoord(double, double, double, double, polarcoord*)
    __attribute__((alias("kv_set_rect_2d")));
// As in the 2D form, the two integer codes share the bytes of one double, here next to three
// values.
void kv_set_dwgrec_3d(double, double, double, double, dwgrec_3d*)
    __attribute__((alias("kv_set_rect_2d")));

void kv_set_triag_2d(double, double, double, double, double, double, triag_2d*)
    __attribute__((alias("kv_set_rect_3d")));
void kv_set_triangle(double, double, double, double, double, double, triangle*)
    __attribute__((alias("kv_set_rect_3d")));

void kv_set_line_2dvb(double, double, double, double, line_2d*)
    __attribute__((alias("kv_set_line_2d")));
void kv_set_line_3dvb(double, double, double, double, double, double, line_3d*)
    __attribute__((alias("kv_set_line_3d")));
void kv_set_poly_2dvb(double, double, int32_t, poly_2d*) __attribute__((alias("kv_set_poly_2d")));
void kv_set_polypnt_2d(double, double, int32_t, poly_2d*) __attribute__((alias("kv_set_poly_2d")));
void kv_set_poly_3dvb(double, double, double, int32_t, poly_3d*)
    __attribute__((alias("kv_set_poly_3d")));
// Takes start and step in turn for each axis, exactly as kv_set_ple_3d does, not in the record's
// own order.
void kv_set_ples(double, double, double, double, double, double, ple_3d*)
    __attribute__((alias("kv_set_ple_3d")));
// Shares the null test of its target, so a null record is ignored under this name too.
void kv_set_arc_2dvb(double, double, double, int32_t, double, double, arc_2d*)
    __attribute__((alias("kv_set_arc_2d")));

#pragma GCC diagnostic pop

}  // extern "C"
