#ifndef KERNEL_KVANGLE_H
#define KERNEL_KVANGLE_H
/* kvgeom: angles, quadrants and octants.

   Directions are measured in degrees, radians or a pseudo-angle p in [0, 4):
   p = (q - 1) + tan(t / 2) for the quadrant q and the angle t within it, so
   0, 1, 2 and 3 are the +x, +y, -x and -y axes. The unit selectors differ
   from function to function, as each declaration says. */

#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Direction of the vector from `from` to `to`: unit 0 pseudo-angle, 1 degrees,
   2 radians; any other unit and coincident points give 0. */
double kv_arcangle(int32_t unit, const pnt_2d* from, const pnt_2d* to);
/* tan(a / 2) from tan(a); 0 when |tan(a)| <= 1e-7. */
double kv_tanhalfangle(const double* tangent);
/* Unit 0 degrees, 1 radians; any other unit gives 0. */
double kv_parmtanhangle(int32_t unit, double angle);
double kv_angleparmtan(int32_t unit, double pseudo_angle);

/* Mode 0 a direction vector (dx, dy) read from `vector`, 1 a pseudo-angle,
   2 degrees, 3 radians. kv_quadrant takes any other mode as radians;
   kv_octant answers 0 for a mode it does not know. A missing vector gives 0. */
int32_t kv_quadrant(int32_t mode, double value, const pnt_2d* vector);
int32_t kv_quadrant_pnt(const pnt_2d* vector);
int32_t kv_quadrant_deg(double degrees);
int32_t kv_quadrant_rad(double radians);
int32_t kv_octant(int32_t mode, double value, const pnt_2d* vector);
int32_t kv_octant_pnt(const pnt_2d* vector);
int32_t kv_octant_deg(double degrees);
int32_t kv_octant_rad(double radians);

/* Counter-clockwise sweep in degrees from the start angle to the end angle. */
double kv_angle_diff(double start, double end);
/* Origins 0 to 3 lie at 0, 90, 180 and 270 degrees. An unknown to-origin
   writes 0; an unknown from-origin writes nothing. */
void kv_chgangleorigin(int32_t from_origin, int32_t to_origin, double angle, double* out_angle);
/* Diamond pseudo-angle scaled to [0, 360) and the squared distance from the
   first point to the second. */
void kv_pseudo_angdist(const pnt_2d* first, const pnt_2d* second, double* out_angle,
                       double* out_squared_distance);
/* 0 with the slope, 8 for a vertical segment and 7 for one of no length, both
   with the slope 1.7e+200. */
int32_t kv_slope(const line_2d* segment, double* out_slope);
/* Box of an arc (counter-clockwise from start to end) whose ends lie in the one
   quadrant: the box of the two points, or the circle's box when the arc goes
   round. Written as x min, y min, x max, y max. */
void kv_samequadrant(rect_2d* out, const pnt_2d* start, const pnt_2d* end, int32_t quadrant,
                     double cx, double cy, double radius);

#ifdef __cplusplus
}
#endif

#endif
