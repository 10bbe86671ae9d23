#ifndef KERNEL_KVCIRCLE_H
#define KERNEL_KVCIRCLE_H
/* kvgeom: circles, arcs, conics, cycloids, their intersections and the
   tangency constructions.

   An arc_2d runs counter-clockwise from its start to its end angle; its
   angle_unit is 0 radians, 1 degrees or 2 pseudo-angle. A function that needs
   only a circle reads the centre and radius, the first three fields of both a
   circle_2d and an arc_2d, so either record may be passed. Tolerances are the
   kernel's 1e-7: absolute for zero tests and coinciding points, relative,
   (|b| + 1) * 1e-7, for comparisons.

   Generators append poly_2d (datatype 62) or poly_3d (63) vertices at the tail
   of the caller's list. When a vertex cannot be made (after the memory-error
   box) a generator takes back the vertices of that call and leaves the items
   the list held before. A null list is a failure: the status functions return
   40, those that return a count return 0. */

#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A circle and the coefficients of x^2 + y^2 + d x + e y + f = 0. */
typedef struct circleeq {
  double cx;
  double cy;
  double radius;
  double d;
  double e;
  double f;
} circleeq;

/* Arcs. The constructions fill the caller's record. */
/* Mode of kv_pntangledist by the arc's unit: the points at the two angles. */
void kv_arc_end_pnts(const arc_2d* arc, pnt_2d* start_out, pnt_2d* end_out);
/* Through three points, passing p2; radians. 0, or 5 (record untouched) for
   collinear points. */
int32_t kv_arc_3pnts(const pnt_2d* p1, const pnt_2d* p2, const pnt_2d* p3, arc_2d* arc);
/* Start point, centre and included angle (radians, a negative one taken as the
   equal counter-clockwise angle); radians. */
void kv_arc_sca(const pnt_2d* start, const pnt_2d* centre, double angle, arc_2d* arc);
/* Start point, centre and a point on the end direction; radians. A record of
   zeros when two of the points coincide. */
void kv_arc_sce(const pnt_2d* start, const pnt_2d* centre, const pnt_2d* end, arc_2d* arc);
/* Start point, centre and signed chord (negative: clockwise from the start);
   radians. 0, or 72 and a half circle for a chord longer than the diameter. */
int32_t kv_arc_scl(const pnt_2d* start, const pnt_2d* centre, double chord, arc_2d* arc);
/* Chord and bulge (tan of a quarter of the included angle, positive
   counter-clockwise from p1); degrees. 1 counter-clockwise from p1, 2 stored
   from p2 to p1, 0 and a record of zeros for a chord without length. */
int32_t kv_arc_seb(const pnt_2d* p1, const pnt_2d* p2, double bulge, arc_2d* arc);
/* As kv_arc_seb, leaving the end of the preceding line tangentially when that
   agrees with the bulge. */
int32_t kv_arc_lseb(const line_2d* line, const pnt_2d* p1, const pnt_2d* p2, double bulge,
                    arc_2d* arc);
/* The minor arc from p1 counter-clockwise to p2; radians. 0, or 72 and a half
   circle for a chord longer than the diameter. Coinciding points, and a radius
   within 1e-7 of 0, give a record of zeros. */
int32_t kv_arc_ser(const pnt_2d* p1, const pnt_2d* p2, double radius, arc_2d* arc);
/* The fillet of two lines (mode 0) or the rest of its circle (other modes);
   radians. 0, or 1 for a degenerate line or parallel lines (only the radius
   stored). */
int32_t kv_arc_ttr(int32_t mode, const line_2d* line1, const line_2d* line2, double radius,
                   arc_2d* arc);

/* Arc points. */
/* Vertices numbered from 0; *count_out is the list's count, 0 when a vertex
   could not be made or without a list. segments 0 counts as 1. */
void kv_arcpnts(const arc_2d* arc, int32_t segments, list_hdr* list, int32_t* count_out);
/* poly_3d vertices of the arc at height cz (radians), numbered on from the
   list's tail vertex; coordinates within 1e-7 of 0 stored as 0. The list's
   count, or 0 on failure. */
int32_t kv_arcpnts_3d(double cx, double cy, double cz, double radius, double start, double end,
                      int32_t segments, list_hdr* list);
/* The same points into an array of segments + 1; returns segments + 1. */
int32_t kv_arcpnts_3dA(double cx, double cy, double cz, double radius, double start, double end,
                       int32_t segments, pnt_3d* points);
/* poly_3d vertices of the record at height z, numbered from 0; the list's
   count, or 0 on failure. */
int32_t kv_arc_pnts_3d(const arc_2d* arc, int32_t segments, double z, list_hdr* list);
/* From t0 to t1 as fractions of a turn, through kv_arcpnts; the count. */
int32_t kv_circle_arc2d(double cx, double cy, double radius, double t0, double t1, int32_t segments,
                        list_hdr* list);
/* The same through kv_arc_pnts_3d; note segments before t0 and t1. */
int32_t kv_circle_arc_3d(double cx, double cy, double z, double radius, int32_t segments, double t0,
                         double t1, list_hdr* list);

/* Arc measures. */
/* 0 for pseudo-angles. */
double kv_arclength(const arc_2d* arc);
/* Box {xmin, ymin, xmax, ymax} of the counter-clockwise arc from start to end. */
void kv_arcrectangle(const circle_2d* circle, const pnt_2d* start, const pnt_2d* end,
                     rect_2d* rect_out);
void kv_arc_rect(const circle_2d* circle, const pnt_2d* start, const pnt_2d* end,
                 rect_2d* rect_out);
/* 0, or 1 and an unchanged copy when the radius would become negative. */
int32_t kv_offset_circular_arc_2d(const arc_2d* arc, double offset, arc_2d* out);
/* Degrees of the arc mirrored in the horizontal line through its centre. */
void kv_chgarcdir(double start, double end, double* new_start_out, double* new_end_out);
double kv_dist_endpnt_arc(const arc_2d* arc, const pnt_2d* p);
double kv_distpntarc(const arc_2d* arc, const pnt_2d* p);
int32_t kv_pntonarc(const arc_2d* arc, const pnt_2d* p);

/* Conics and cycloids. Angles are radians. Rectangles are given by their
   lower-left and upper-right corners; the 3D forms take p1 (whose z is the
   height of every point) and p2. Where segments is passed by address the count
   used is written back. Result codes: 1 bad mode or offset, 40 null list,
   73 focal parameter 0, 74 no length, 75 degenerate rectangle or semi-axis,
   80 a vertex could not be made or a hyperbola parameter out of range,
   81 to 83 degenerate curve or point off the curve's plane (statistics). */
int32_t kv_ellipse_pnt2d(double cx, double cy, double a, double b, double angle, pnt_2d* out);
int32_t kv_ellipse_pnt_3d(double cx, double cy, double cz, double a, double b, double angle,
                          pnt_3d* out);
/* The whole ellipse counter-clockwise from (cx + a, cy) and back to it, at
   equal steps of x; segments rounded up to a multiple of 4. */
int32_t kv_ellipsepnts(const rect_2d* rect, int32_t* segments, int32_t* count, list_hdr* list);
int32_t kv_ellipsepnts_3d(const pnt_3d* p1, const pnt_3d* p2, int32_t* segments, int32_t* count,
                          list_hdr* list);
int32_t kv_elliptic_arc2d(const rect_2d* rect, int32_t* segments, double start, double end,
                          list_hdr* list);
int32_t kv_elliptic_arc_3d(const pnt_3d* p1, const pnt_3d* p2, int32_t* segments, double start,
                           double end, list_hdr* list);
int32_t kv_offset_elliptic_arc_2d(double a, double b, double offset, double* a_out, double* b_out);
/* Orientation 0: (vx + a t^2, vy + 2 a t); any other: (vx + 2 a t, vy + a t^2). */
int32_t kv_parabola_pnt2d(double vx, double vy, double a, double t, int32_t orientation,
                          pnt_2d* out);
int32_t kv_parabola_pnt_3d(double vx, double vy, double z, double a, double t, int32_t orientation,
                           pnt_3d* out);
/* Between the smaller and the larger parameter. The 3D form returns the number
   of points (segments itself when negative), or the memory-error box's result
   with the points made so far. */
int32_t kv_parabolic_arc2d(double vx, double vy, double a, int32_t orientation, int32_t segments,
                           double t0, double t1, list_hdr* list);
int32_t kv_parabolic_arc_3d(double vx, double vy, double z, double a, int32_t orientation,
                            int32_t segments, double t0, double t1, list_hdr* list);
/* Mode 0 axis along x, 1 along y; the focal parameter's sign gives the side. */
int32_t kv_parabolapnts(int32_t mode, const pnt_2d* vertex, double p, double length,
                        int32_t* segments, int32_t* count, list_hdr* list);
int32_t kv_parabolapnts_3d(int32_t mode, const pnt_3d* vertex, double p, double length,
                           int32_t* segments, int32_t* count, list_hdr* list);
/* The branch through (cx + a, cy) at t = 0, for -1 < t < 1. */
int32_t kv_hyperbola_pnt2d(double cx, double cy, double a, double b, double t, pnt_2d* out);
int32_t kv_hyperbola_pnt_3d(double cx, double cy, double cz, double a, double b, double t,
                            pnt_3d* out);
int32_t kv_hyperbolic_arc2d(double cx, double cy, double a, double b, int32_t* segments, double t0,
                            double t1, list_hdr* list);
int32_t kv_hyperbolic_arc_3d(double cx, double cy, double cz, double a, double b, int32_t* segments,
                             double t0, double t1, list_hdr* list);
/* One branch in each list, d beyond the vertices; orientation 0 puts the
   transverse axis along x, 1 along y. */
int32_t kv_hyperbolapnts(int32_t orientation, const rect_2d* rect, double d, int32_t* segments,
                         int32_t* count, list_hdr* list1, list_hdr* list2);
int32_t kv_hyperbolapnts_3d(int32_t orientation, const pnt_3d* p1, const pnt_3d* p2, double d,
                            int32_t* segments, int32_t* count, list_hdr* list1, list_hdr* list2);
/* One arch from the start point; a negative r turns it below the start line. */
int32_t kv_cycloidpnts(const pnt_2d* start, double r, int32_t* segments, list_hdr* list,
                       int32_t* count);
int32_t kv_cycloidpnts_3d(const pnt_3d* start, double r, int32_t* segments, list_hdr* list,
                          int32_t* count);
/* The unit tangent and unit normal at a point of the curve: only the direction
   parts of the outputs are written, the tangent being the left normal of the
   normal. */
int32_t kv_ellipse_stats(const ellipse_2d* e, double px, double py, vector_2d* tangent_out,
                         vector_2d* normal_out);
int32_t kv_ellipse_stats_3d(double cx, double cy, double cz, double a, double b, double px,
                            double py, double pz, vector_3d* tangent_out, vector_3d* normal_out);
int32_t kv_parabola_stats(const parabola_2d* p, double px, double py, vector_2d* tangent_out,
                          vector_2d* normal_out);
int32_t kv_parabola_stats_3d(double vx, double vy, double vz, double p, int32_t orientation,
                             double px, double py, double pz, vector_3d* tangent_out,
                             vector_3d* normal_out);
int32_t kv_hyperbola_stats(const hyperbola_2d* h, double px, double py, vector_2d* tangent_out,
                           vector_2d* normal_out);
int32_t kv_hyperbola_stats_3d(double cx, double cy, double cz, double a, double b,
                              int32_t orientation, double px, double py, double pz,
                              vector_3d* tangent_out, vector_3d* normal_out);

/* Circles. */
void kv_circle_2pnts(const pnt_2d* p1, const pnt_2d* p2, pnt_2d* centre_out, double* radius_out);
/* 0, or 5 (nothing written) for collinear points. */
int32_t kv_circle_3pnts(const pnt_2d* p1, const pnt_2d* p2, const pnt_2d* p3, pnt_2d* centre_out,
                        double* radius_out);
/* Inscribed in the axis-parallel square with the lower-left corner. */
void kv_circle_sq(const pnt_2d* corner, double side, pnt_2d* centre_out, double* radius_out);
/* Inscribed in the triangle. */
void kv_circle_triag(const pnt_2d* p1, const pnt_2d* p2, const pnt_2d* p3, pnt_2d* centre_out,
                     double* radius_out);
/* Mode 0 diameter p1-p2, 1 through three points, 2 inscribed in the triangle,
   3 inscribed in the square with corners p1 (lower left) and p2; then the
   coefficients. 0; 1 other mode, 5 coinciding or collinear points, 10 no
   square. Nothing written on a failure. */
int32_t kv_circleequation(int32_t mode, const pnt_2d* p1, const pnt_2d* p2, const pnt_2d* p3,
                          circleeq* out);
/* The coefficients from the centre and radius. */
void kv_circlecoeff(circleeq* rec);
/* The centre and radius from the coefficients: 0; 13 point circle, 14
   imaginary circle, both with radius 0. */
int32_t kv_cpradcircle(circleeq* rec);
/* The regular polygon of the segments, first vertex at angle 0, and a closing
   copy of the first, numbered from 1. 0 with *count_out = segments + 1; 40 no
   list, 32 fewer than 3 segments, 33 radius within 1e-7 of 0, 80 a vertex
   could not be made (the list as before). */
int32_t kv_circlepnts(const circle_2d* circle, int32_t segments, int32_t* count_out,
                      list_hdr* list);
/* poly_3d vertices at height cz numbered from 1, no closing vertex; fewer
   than 3 segments give 3, a radius within 1e-7 of 0 the centre alone.
   *count_out = the vertices appended; 0, or 40 without a list. */
int32_t kv_circlepnts_3d(double cx, double cy, double cz, double radius, int32_t segments,
                         int32_t* count_out, list_hdr* list);
/* The point at the fraction t of a turn. */
void kv_circle_pnt2d(double cx, double cy, double radius, double t, pnt_2d* out);
void kv_circle_pnt_3d(double cx, double cy, double cz, double radius, double t, pnt_3d* out);
/* The unit tangent and the unit radial direction at (px, py). */
void kv_circle_stats(const pnt_2d* centre, double px, double py, vector_2d* tangent_out,
                     vector_2d* normal_out);
void kv_circle_stats_3d(double cx, double cy, double cz, double px, double py, double pz,
                        vector_3d* tangent_out, vector_3d* normal_out);
/* 0, or 1 and an unchanged copy when the radius would become negative. */
int32_t kv_offset_circle_2d(const circle_2d* circle, double offset, circle_2d* out);
/* 1 inside or on the circle; 0 outside or for a radius within 1e-7 of 0. */
int32_t kv_incircle(const circle_2d* circle, const pnt_2d* p);
int32_t kv_in_circle(const circle_2d* circle, const pnt_2d* p);

/* Intersections. The count is set to 0 first and only the points it counts
   are written. */
/* The count: p1 left and p2 right of the direction from c1 to c2. */
int32_t kv_intcircles(const circle_2d* c1, const circle_2d* c2, pnt_2d* p1, pnt_2d* p2,
                      int32_t* count);
/* In the line's direction; 1 when a point was found. */
int32_t kv_intcircleln_ple(const circle_2d* c, const ple_2d* line, pnt_2d* p1, pnt_2d* p2,
                           int32_t* count);
/* Only points within the segment's box; 1 when one was kept. */
int32_t kv_intcircleln_ls(const circle_2d* c, const line_2d* segment, pnt_2d* p1, pnt_2d* p2,
                          int32_t* count);
/* Mode 0 the segment, 1 the segment and the circle from its coefficients,
   2 the parametric line, 3 that line and the circle from its coefficients. */
int32_t kv_intcircleline(int32_t mode, const circleeq* c, const line_2d* line, const ple_2d* ple,
                         pnt_2d* p1, pnt_2d* p2, int32_t* count);
int32_t kv_intarcline_ls(const arc_2d* arc, const line_2d* segment, pnt_2d* p1, pnt_2d* p2,
                         int32_t* count);
int32_t kv_intarcline_ple(const arc_2d* arc, const ple_2d* line, pnt_2d* p1, pnt_2d* p2,
                          int32_t* count);
/* 0 with the count untouched when the line has no coefficients. */
int32_t kv_intarcline_ile(const arc_2d* arc, const ile_2d* line, pnt_2d* p1, pnt_2d* p2,
                          int32_t* count);
/* Mode 0 the segment, 1 the parametric line, 2 the implicit line; the others
   may be null. */
int32_t kv_intarcline(int32_t mode, const arc_2d* arc, const line_2d* segment, const ile_2d* ile,
                      const ple_2d* ple, pnt_2d* p1, pnt_2d* p2, int32_t* count);
/* The points on both arcs. */
int32_t kv_intarcs(const arc_2d* a1, const arc_2d* a2, pnt_2d* p1, pnt_2d* p2, int32_t* count);
/* The common chord (form 0 parametric, other forms implicit), or for touching
   circles the common tangent into ile_out and, for form 0, ple_out too. 0 and
   nothing written when the circles have no common point. */
int32_t kv_linetwocircles(int32_t form, const circle_2d* c1, const circle_2d* c2, ple_2d* ple_out,
                          ile_2d* ile_out);

/* Tangency. Counts are set to 0 first; outputs beyond the count are not
   written. Codes: 1 no solution or bad mode, 2 degenerate line, 6 parallel
   lines, 16 concentric circles, 68 point at the centre, 69 point inside the
   circle, 70 point on the line, 71 point too far from the line, 72 no circle. */
/* Centres on the left (+) or right (-) of each line's direction: c1 (+, +),
   c2 (+, -), c3 (-, -), c4 (-, +). */
int32_t kv_circlestan2lines(const line_2d* l1, const line_2d* l2, double radius, int32_t* count,
                            circle_2d* c1, circle_2d* c2, circle_2d* c3, circle_2d* c4);
int32_t kv_circpnttanln(double radius, const pnt_2d* p, const line_2d* line, circle_2d* c1,
                        circle_2d* c2, int32_t* count);
/* Mode 0 touching both from outside, 1 from inside; c1 left of a to b. */
int32_t kv_circletan2circles(int32_t mode, const circle_2d* a, const circle_2d* b, double radius,
                             circle_2d* c1, circle_2d* c2, int32_t* count);
/* Modes 1 and 2 on c's side of the line, 3 and 4 on the other; 1 and 3
   touching c from outside, 2 and 4 from inside. */
int32_t kv_circletanlncircle(int32_t mode, const line_2d* line, const circle_2d* c, double radius,
                             int32_t* count, circle_2d* c1, circle_2d* c2);
/* Through p; mode 1 touching c from inside, others from outside. */
int32_t kv_circletancircle(int32_t mode, const circle_2d* c, const pnt_2d* p, double radius,
                           circle_2d* c1, circle_2d* c2, int32_t* count);
/* One circle tangent to three objects; the pick point chooses among the
   solutions. 0, or 1 when there is none. */
int32_t kv_circle_tan_3p(const pnt_2d* p1, const pnt_2d* p2, const pnt_2d* p3, circle_2d* out);
int32_t kv_circle_tan_2cp(const circle_2d* c1, const circle_2d* c2, const pnt_2d* p,
                          const pnt_2d* pick, circle_2d* out);
int32_t kv_circle_tan_2pc(const pnt_2d* p1, const pnt_2d* p2, const circle_2d* c,
                          const pnt_2d* pick, circle_2d* out);
int32_t kv_circle_tan_3c(const circle_2d* c1, const circle_2d* c2, const circle_2d* c3,
                         const pnt_2d* pick, circle_2d* out);
int32_t kv_circle_tan_3l(const line_2d* l1, const line_2d* l2, const line_2d* l3,
                         const pnt_2d* pick, circle_2d* out);
int32_t kv_circle_tan_2lp(const line_2d* l1, const line_2d* l2, const pnt_2d* p, const pnt_2d* pick,
                          circle_2d* out);
int32_t kv_circle_tan_2pl(const pnt_2d* p1, const pnt_2d* p2, const line_2d* line,
                          const pnt_2d* pick, circle_2d* out);
/* The common tangents, each from its touching point on the circle with the
   smaller centre x to that on the other: 0 and 1 external (0 on the left),
   2 and 3 internal. The count is the number written. 0; 16 concentric. */
int32_t kv_tantwocircles(const circle_2d* a, const circle_2d* b, int32_t* count, line_2d* t1,
                         line_2d* t2, line_2d* t3, line_2d* t4);
/* Each from p to its touching point. 0 with count 1 (p on the circle) or 2. */
int32_t kv_tanpntcircle(const circle_2d* c, const pnt_2d* p, line_2d* t1, line_2d* t2,
                        int32_t* count);
int32_t kv_tanlenpntcircle(const circle_2d* c, const pnt_2d* p, double* length_out);
/* The tangents perpendicular to the line, each from its touching point to the
   line. 0; 2 degenerate line, 3 squared length within 1e-7. */
int32_t kv_tancircnormln(const circle_2d* c, const line_2d* line, line_2d* s1, line_2d* s2);

#ifdef __cplusplus
}
#endif

#endif
