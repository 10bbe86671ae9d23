#ifndef KERNEL_KVTRIANGLE_H
#define KERNEL_KVTRIANGLE_H
/* kvgeom: plane and spherical triangle solving, and the areas of plane figures. */

#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Plane triangles. Angles are in radians; side a lies opposite angle A, b
   opposite B, c opposite C. The inputs come first, the outputs last, all by
   address; a failure writes nothing. Results: 0 solved; 34 three sides that
   form no triangle (kv_sssoblique), no known pair of parts or parts that fit no
   right triangle (kv_righttriangle); 35 no right angle (kv_righttriangle);
   36 no triangle (kv_ssaoblique); 37 a given angle is a right angle; 38 the
   given angles leave no room for a triangle; 39 a given angle or side is 1e-7
   or less. An angle counts as right from 1.5707963268 to 1.570797, each bound
   widened by its tolerance. */
int32_t kv_asaoblique(const double* c, const double* A, const double* B, double* a, double* b,
                      double* C);
int32_t kv_saaoblique(const double* a, const double* A, const double* B, double* b, double* c,
                      double* C);
int32_t kv_sasoblique(const double* b, const double* c, const double* A, double* a, double* B,
                      double* C);
/* Of two triangles the one whose angle B is acute. */
int32_t kv_ssaoblique(const double* a, const double* b, const double* A, double* C, double* B,
                      double* c);
int32_t kv_sssoblique(const double* a, const double* b, const double* c, double* A, double* B,
                      double* C);
/* A part is known when above 1e-7. Solves from the right angle (the last of A,
   B, C that is right) and one pair of known parts, and writes back both legs,
   the hypotenuse and both acute angles; complements are taken from 1.570797. */
int32_t kv_righttriangle(double* A, double* B, double* C, double* a, double* b, double* c);
/* The meeting point of the angle bisectors. When two corners coincide, the
   midpoint of the one side left; when all three do, that point. */
void kv_int_bisect_tria(const pnt_2d* p0, const pnt_2d* p1, const pnt_2d* p2, pnt_2d* out);

/* Spherical triangles on the unit sphere. A record is six doubles in the order
   A, B, C, a, b, c (radians); a part is known when above 1e-7. The status is
   0 for no triangle or a case not handled, 1 or 2 for the number of triangles;
   the second triangle goes to the second record. Computed parts replace the
   record's, given parts stay; with status 0 the record is left alone. */
/* Right angle C, written as 1.5707963268 whatever it held. */
void kv_rtsphertriag(int32_t* status, double parts[6], double second[6]);
/* Side c of 90 degrees, solved through the polar triangle. */
void kv_quadsphertriag(int32_t* status, double parts[6], double second[6]);
/* No part of 90 degrees. The sides of the second record are set to 0 first. */
void kv_oblsphrtriag(int32_t* status, double parts[6], double second[6]);

/* Areas of plane figures. Angles are in degrees unless noted; a measure that
   is not above 1e-7 gives 0. */
/* Mode 0 from the diameter, 1 from the circumference. */
double kv_areacircle(int32_t mode, double diameter, double circumference);
/* Mode 0 arc length and radius; 1 arc length and angle; 2 arc length and the
   start and end angles; 3 radius and angle; any other mode radius and the
   start and end angles. */
double kv_areacircularsector(int32_t mode, double arc_length, double radius, double angle,
                             double start_angle, double end_angle);
double kv_areacircularsegment(double arc_length, double radius, double height, double chord);
double kv_arearing(double inner_radius, double outer_radius);
double kv_arearingsector(double angle, double inner_radius, double outer_radius);
double kv_areaellipse(double a, double b);
/* Two thirds of the rectangle spanned by the vertex and the end of the arc. */
double kv_areaparabola(const pnt_2d* vertex, const pnt_2d* end);
/* The segment cut off by the chord PQ of the parabola y^2 = 4fx; shows NOPARB
   and gives 0 when the points lie on no one such parabola. */
double kv_areaparabolasegment(const pnt_2d* p, const pnt_2d* q, double height);
/* From the vertex (a, 0) of x^2/a^2 - y^2/b^2 = 1 to the point, bounded by the
   x axis and the point's ordinate. */
double kv_areahyperbola(double a, double b, const pnt_2d* point);
double kv_areacycloid(double radius);
/* Mode 1 from the chord; any other mode from the radius. */
double kv_areafillet(int32_t mode, double radius, double chord);
double kv_arearectangle(double width, double height);
double kv_areatrapezoid(double a, double b, double height);
double kv_areatriangle(double a, double b, double c);
/* Mode 0 side and apothem (either order); mode 1 circumradius and side. */
double kv_arearegpolygon(int32_t mode, double first, double second, int32_t sides);
/* A closed array (last point equal to the first) of at least 3 points. */
double kv_areapoly(const pnt_2d* points, int32_t count);
/* Records with a radius above 0 are arcs about (cx, cy) from the start to the
   end angle (radians); the others are plain vertices. angle_unit is not read. */
double kv_areapolyf(const arc_2d* vertices, int32_t count);

#ifdef __cplusplus
}
#endif

#endif
