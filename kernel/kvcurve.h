#ifndef KERNEL_KVCURVE_H
#define KERNEL_KVCURVE_H
/* kvgeom: parametric curves: the curve record, uniform cubic curves given by a
   basis matrix, Bezier and rational Bezier curves, non-uniform B-spline and
   NURBS curves, direct spline generators, curve fitting, interpolation and
   intersection.

   A curve record owns its five lists and everything on them. The constructors
   of the 2D forms and of the uniform curves move the nodes of the caller's
   lists into the record and leave the caller's headers empty; the 3D rational
   Bezier and 3D NURBS constructors keep the caller's headers themselves.
   Point builders append numbered poly_2d / poly_3d vertices (62 / 63) to
   curve_pnts and, where they make them, one statistics record per point to
   curve_stats. Generators that fill a caller's list append to it and, when a
   record cannot be made, take back what that call appended. */

#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* curve_type codes. */
enum {
  KV_UBSPLINE_2D = 83,
  KV_UBSPLINE_3D = 84,
  KV_UBEZIER_2D = 85,
  KV_UBEZIER_3D = 86,
  KV_UCATROM_2D = 87,
  KV_UCATROM_3D = 88,
  KV_UBETASPLINE_2D = 91,
  KV_UBETASPLINE_3D = 92,
  KV_NUBSPLINE_2D = 93,
  KV_NURBS_2D = 94,
  KV_NURBS_3D = 95,
  KV_RATBEZIER_2D = 96,
  KV_RATBEZIER_3D = 97,
  KV_NUBSPLINE_3D = 98
};

typedef struct curve {
  uint32_t curve_type;
  int32_t degree;
  /* The constructor's mode word; for non-uniform B-spline and NURBS curves
     the number of parameter steps per knot span. */
  uint32_t mode;
  /* Parameter increment within one cubic segment of a uniform curve. */
  double step;
  /* Rows multiply t^3, t^2, t and 1. */
  double basis[16];
  list_hdr* weights;
  /* Knot vector; for a rational Bezier curve the parameters to make points at. */
  list_hdr* knots;
  list_hdr* ctrl_pnts;
  list_hdr* curve_pnts;
  list_hdr* curve_stats;
} curve;

/* One per produced point: the parameter within its segment, and the unit first
   derivative, unit second derivative and unit normal (direction parts only). */
typedef struct curve_stats_2d {
  double t;
  vector_2d tangent;
  vector_2d curvature_dir;
  vector_2d normal;
} curve_stats_2d;

typedef struct curve_stats_3d {
  double t;
  vector_3d tangent;
  vector_3d curvature_dir;
  vector_3d normal;
} curve_stats_3d;

/* The clamped B-spline made by the interpolation. */
typedef struct curv {
  int32_t last_ctrl; /* control point count - 1 */
  int32_t last_knot; /* control point count + degree */
  int32_t degree;
  int32_t polynomial; /* 0: the last coordinate of each control point is a weight */
  int32_t open;       /* 0 when the first and last data points coincide */
  int32_t is_line;    /* a degree-1 interpolation of two points */
  int32_t planar;     /* evaluated points and derivatives get z = 0 */
  int32_t dim;        /* doubles per control point, 2 or 3 */
  double* ctrl_coords;
  double* knot_vec;
} curv;

/* Curve records. */
/* Five empty lists, identity basis; null after the memory-error box. */
curve* kv_create_curve(void);
/* Zeroes the record (whatever it held) and gives it five new lists. */
void kv_init_curve(curve* c);
/* A deep copy; null for a null curve or when a copy cannot be made. */
curve* kv_copy_curve(const curve* c);
/* Empties the lists and resets the fields; purge 1 also frees the headers. */
void kv_clear_curve(curve* c, int32_t purge);
/* 0; 9 when a list cannot be freed (the record is then kept). */
int32_t kv_purge_curve(curve* c);
curve_stats_2d* kv_create_curve_stats_2d(void);
curve_stats_3d* kv_create_curve_stats_3d(void);
/* Defaults: polynomial, open and planar 1; null without a box. */
curv* kv_create_curv(void);
void kv_purge_curv(curv* c);

/* Uniform cubic curves. */
/* Points and statistics of the record's segments: 0; 2 for fewer than 4
   control points; 80 without a curve, control list or memory; -1 for a
   control list of another kind. A step not above 1e-7 becomes 0.1. */
int32_t kv_mk_ucurve(curve* c, double step);
/* One point of the segment of four vertices: 0; 2 for t outside [0, 1];
   40 (2D) or 1 (3D) without a curve. */
int32_t kv_eval_t_on_ucurve2d(const curve* c, double t, poly_2d* const vertices[4], pnt_2d* point,
                              vector_2d* tangent, vector_2d* second, vector_2d* normal);
int32_t kv_eval_t_on_ucurve3d(const curve* c, double t, poly_3d* const vertices[4], pnt_3d* point,
                              vector_3d* tangent, vector_3d* second, vector_3d* normal);
/* The point and unit derivatives at t of the segment beginning at control
   point `segment`: 0; 40 without a curve, 2 for t outside [0, 1], 3 when the
   segment has no four control points. */
int32_t kv_eval_derivs_ucurve(const curve* c, int32_t segment, double t, double point[3],
                              double first[3], double second[3]);

/* Matrix constructors: type and basis set, control nodes moved in. The
   dispatchers choose 2D or 3D by the list's current item (50/62 or 51/63) and
   leave the list untouched when they return null. */
curve* kv_def_ucurve(list_hdr* control, int32_t curve_type);
curve* kv_def_ubspl_curve(list_hdr* control);
curve* kv_def_ubezier_curve(list_hdr* control);
curve* kv_def_ucatrom_curve(list_hdr* control);
curve* kv_def_ubetaspl_curve(list_hdr* control, double bias, double tension);
/* 0; 1 without a curve (the beta-spline also for a bias and tension whose
   matrix has no divisor); 80 when the record's control list cannot be made. */
int32_t kv_def_ubspl_curve2d(list_hdr* control, curve* c);
int32_t kv_def_ubezier_curve2d(list_hdr* control, curve* c);
int32_t kv_def_ucatrom_curve2d(list_hdr* control, curve* c);
int32_t kv_def_ubetaspl_curve2d(list_hdr* control, curve* c, double bias, double tension);
curve* kv_def_ubspl_curve3d(list_hdr* control);
curve* kv_def_ubezier_curve3d(list_hdr* control);
curve* kv_def_ucatrom_curve3d(list_hdr* control);
curve* kv_def_ubetaspl_curve3d(list_hdr* control, double bias, double tension);

/* Direct generators. The control count is that of the caller, at most the
   list's; the resolution code chooses the step within a segment (0 0.01,
   1 0.02, 2 0.04, 4 0.1, 5 0.2, 6 0.5, any other 0.05). */
/* *points: requested count in, count made out. */
list_hdr* kv_bspline_curve(int32_t count, const list_hdr* control, int32_t* points);
/* 0; 1 without a list or for fewer than 4 control points; 80 out of memory. */
int32_t kv_bspline_2d(int32_t count, const list_hdr* control, int32_t* points, list_hdr* out);
int32_t kv_bspline_3d(int32_t count, const list_hdr* control, int32_t* points, list_hdr* out);
list_hdr* kv_catrom_curve(int32_t count, const list_hdr* control, int32_t resolution,
                          double tension, int32_t* points);
/* 0; 1 without a list; 33 for fewer than 4 control points (the 3D form shows
   BADCNT, and copies two control points); 80 out of memory. */
int32_t kv_catrom_curve_2d(int32_t count, const list_hdr* control, int32_t resolution,
                           double tension, int32_t* points, list_hdr* out);
int32_t kv_catrom_curve_3d(int32_t count, const list_hdr* control, int32_t resolution,
                           double tension, int32_t* points, list_hdr* out);
list_hdr* kv_quad_bspline(int32_t count, const list_hdr* control, int32_t resolution,
                          int32_t* points);
/* 2D: 0; 40 without a list or for fewer than 3 control points; 80.
   3D: 0 (no points without a control list); 33 for fewer than 2; two control
   points are copied; 80. */
int32_t kv_quad_bspline_2d(int32_t count, const list_hdr* control, int32_t resolution,
                           int32_t* points, list_hdr* out);
int32_t kv_quad_bspline_3d(int32_t count, const list_hdr* control, int32_t resolution,
                           int32_t* points, list_hdr* out);
/* `count` points at equal arc-length steps of the cubic spline through
   points[first..last] parameterised by chord length: 0; 64 for a zero flag or
   fewer than 3 points; 63 when last <= first; 49 for coinciding neighbours;
   80 out of memory. */
int32_t kv_bspline_spep(const pnt_2d* points, int32_t flag, int32_t first, int32_t last,
                        int32_t count, pnt_2d* out);

/* Bezier curves. */
double kv_bez_factorial(int32_t n);
/* A new array of points + 1 elements of the datatype (50 or 51); null for
   another datatype, without memory or when the worker fails. */
void* kv_beziercurve(const void* control, int32_t datatype, int32_t count, int32_t points);
/* 0; 2D: 45 for more than 30 and 46 for fewer than 3 control points. The 3D
   form uses at most 30 and copies fewer than 3. */
int32_t kv_beziercurve2d(const pnt_2d* control, int32_t count, int32_t points, pnt_2d* out);
int32_t kv_beziercurve3d(const pnt_3d* control, int32_t count, int32_t points, pnt_3d* out);
list_hdr* kv_bezier_curve(const list_hdr* control, int32_t count, const int32_t* points);
/* 0; 40 without a list; 2D 45 for more than 30 control points (3D uses 30);
   fewer than 3 are copied; 80 out of memory. */
int32_t kv_bezier_curve_2d(const list_hdr* control, int32_t count, int32_t points, list_hdr* out);
int32_t kv_bezier_curve_3d(const list_hdr* control, int32_t count, int32_t points, list_hdr* out);
/* The point at t by de Casteljau over control[first .. first + degree]; null
   for a degree outside 0..15 or without memory. */
pnt_2d* kv_bezier_pnt_2d(const pnt_2d* control, int32_t first, int32_t degree, double t);
/* Splits a uniform Bezier record at t: the left curve gets the piece from the
   split point back to the first control point, the right one the piece from
   the split point to the last. */
int32_t kv_sub_bezier_curve(const curve* c, double t, curve* left, curve* right);
int32_t kv_sub_bezier_curve2d(const curve* c, double t, curve* left, curve* right);
int32_t kv_sub_bezier_curve3d(const curve* c, double t, curve* left, curve* right);

/* Rational Bezier curves: knots hold the parameters to make points at. */
curve* kv_def_ratbezier_curve(list_hdr* control, list_hdr* params, list_hdr* weights,
                              int32_t degree, int32_t mode);
/* 0; 4 without a curve; 3 for a degree outside 1..15; 1 for fewer than
   degree + 1 control points. */
int32_t kv_def_ratbezier_curve2d(list_hdr* control, list_hdr* params, list_hdr* weights,
                                 int32_t degree, int32_t mode, curve* c);
int32_t kv_def_ratbezier_curve3d(list_hdr* control, list_hdr* params, list_hdr* weights,
                                 int32_t degree, curve* c);
int32_t kv_mk_ratbezier_curve(curve* c, int32_t degree);
/* 0; 4 without a curve, 1 without (enough) control points, 2 without a
   parameter list, 3 without a weight list, 5 for an empty parameter list,
   80 out of memory. A degree of 1 or more overrides the record's. */
int32_t kv_mk_rat_bezier_2d(curve* c, int32_t degree);
int32_t kv_mk_rat_bezier_3d(curve* c, int32_t degree);
/* The curve point at t of the control points first .. first + degree: 0;
   1 without (enough) control points; 4 for a degree above 15. */
int32_t kv_eval_pntonratbezier(curve* c, int32_t first, double t, pnt_3d* out);
int32_t kv_sub_ratbezier_curve(const curve* c, double t, curve* left, curve* right);
int32_t kv_sub_ratbezier_curve2d(const curve* c, double t, curve* left, curve* right);
int32_t kv_sub_ratbezier_curve3d(const curve* c, double t, curve* left, curve* right);

/* Knots and the de Boor evaluations. */
/* The span of u in knots[0..last] for the order (degree + 1); flag -1 takes
   the span that ends at a knot equal to u. */
int32_t kv_findknotspan(const double* knots, int32_t last, int32_t order, double u, int32_t flag);
/* degree + 1 values, then as many first and second derivatives as asked for:
   0; 1 for a degree outside 0..15. */
int32_t kv_basisfunctions(const double* knots, int32_t span, int32_t degree, double u,
                          int32_t derivatives, double* out);
/* The point at u of one span from its degree + 1 vertices and its knot window
   of 2 * degree knots: 0; 2 for u below 0 or a degree outside 0..15. */
int32_t kv_deboor_2d(double u, int32_t degree, poly_2d* const* vertices, const double* knots,
                     double* out);
int32_t kv_deboor_3d(double u, int32_t degree, poly_3d* const* vertices, const double* knots,
                     double* out);
int32_t kv_rat_deboor_2d(double u, int32_t degree, poly_2d* const* vertices, const double* weights,
                         const double* knots, double* out);
int32_t kv_rat_deboor_3d(double u, int32_t degree, poly_3d* const* vertices, const double* weights,
                         const double* knots, double* out);

/* Non-uniform B-spline and NURBS curves. Their knot lists hold the clamped
   knot vector without its first and last knot (count + degree - 1 knots). */
curve* kv_def_nubspl_curve(list_hdr* control, list_hdr* knots, int32_t degree, int32_t mode);
/* 0; 1 without a curve or for too few knots; 2 for a degree outside 1..15. */
int32_t kv_def_nubspl_curve2d(list_hdr* control, list_hdr* knots, int32_t degree, int32_t mode,
                              curve* c);
curve* kv_def_nubspl_curve3d(list_hdr* control, list_hdr* knots, int32_t degree, int32_t mode);
/* Points at `mode` + 1 parameters of every span. With start and start switch
   both at least 1 the curve is made from control point and knot `start` on.
   0; 1 without a curve or lists; 2 for a degree below 1 or too few control
   points; 3 for another curve type; 4 for too few knots; 5 for a parameter
   below 0 or a mode of 0; 80 out of memory; -1 for another control kind. */
int32_t kv_mk_nubspline(curve* c, int32_t start, int32_t start_switch);
int32_t kv_mk_nubspline_2d(curve* c, int32_t start, int32_t start_switch);
int32_t kv_mk_nubspline_3d(curve* c, int32_t start, int32_t start_switch);
curve* kv_def_nurb_curve(list_hdr* control, list_hdr* knots, list_hdr* weights, int32_t degree,
                         int32_t mode);
/* 0; 4 without a curve; 3 for a degree outside 1..15; 1 for fewer than
   degree + 1 control points; 2 for fewer weights than control points. */
int32_t kv_def_nurb_curve2d(list_hdr* control, list_hdr* knots, list_hdr* weights, int32_t degree,
                            int32_t mode, curve* c);
int32_t kv_def_nurb_curve3d(list_hdr* control, list_hdr* knots, list_hdr* weights, int32_t degree,
                            int32_t mode, curve* c);
/* Points of `spans` spans (at most control count - degree); a non-zero step
   count replaces `mode`. Codes as kv_mk_nubspline, and 6 for missing weights. */
int32_t kv_mk_nurb_curve(curve* c, int32_t start, int32_t start_switch, int32_t spans,
                         int32_t steps);
int32_t kv_mk_nurb_curve2d(curve* c, int32_t start, int32_t start_switch, int32_t spans,
                           int32_t steps);
int32_t kv_mk_nurb_curve3d(curve* c, int32_t start, int32_t start_switch, int32_t spans,
                           int32_t steps);

/* Bezier segments of a cubic B-spline whose knot list holds the domain knots
   only: the 3n + 1 points are appended to the output's control list (and, for
   a NURBS curve, the blended weights to its weight list). 0; 1 without a
   curve; 3 for too few control points; 4 for too few knots; 5 for coinciding
   knots (nothing appended); 80 out of memory. */
curve* kv_bspl_to_bezier_curve(const curve* c);
int32_t kv_bspl_to_bezier_curve2d(const curve* c, curve* out);
int32_t kv_bspl_to_bezier_curve3d(const curve* c, curve* out);
curve* kv_rat_bspl_to_bezier_curve(const curve* c);
int32_t kv_rat_bspl_to_bezier_curve2d(const curve* c, curve* out);
int32_t kv_rat_bspl_to_bezier_curve3d(const curve* c, curve* out);

/* Fitting, interpolation and intersection. */
/* Cubic Bezier segments, four poly_2d vertices each, within the error bound;
   null for fewer than 2 points or without memory. */
list_hdr* kv_fit_bezcurve(const pnt_2d* points, int32_t count, double error);
/* Kind 0 towards index + 1, 1 towards index - 1, 2 the centre tangent. */
void kv_compute_bez_tangent(const pnt_2d* points, int32_t index, int32_t kind, double out[2]);
/* In place on n rows of 2h + 1 doubles: 0; 1 for a (near) zero pivot. */
int32_t kv_ludecomposition(double* band, int32_t n, int32_t h);
int32_t kv_forbacksubstitution(const double* band, int32_t n, int32_t h, double* rhs,
                               double* solution);
/* data: three doubles per point. 0 and a new curv; 1 for bad arguments; 2 for
   points without length or a singular system; 3 out of memory. */
int32_t kv_curve_thru_points(const double* data, int32_t rational, int32_t n, int32_t degree,
                             int32_t given, const double* params, const double* knots,
                             int32_t coordinates, curv** result);
int32_t kv_curve_thru_npoints(const double* data, int32_t rational, int32_t n, int32_t degree,
                              int32_t given, const double* params, const double* knots,
                              int32_t coordinates, curv** result);
/* 0; 1 without a curve. */
int32_t kv_eval_pointoncurve(const curv* c, double u, double out[3]);
int32_t kv_eval_derivsoncurve(const curv* c, double u, int32_t direction, int32_t second,
                              double point[3], double first_out[3], double second_out[3],
                              int32_t* continuity);
/* Neville's scheme on the first n samples: 0; 1 without samples; 30 for
   n above 10; 31 for samples with equal x. */
int32_t kv_polynomial_pnt(int32_t n, const list_hdr* samples, double x, double* y, double* error);
list_hdr* kv_intcurve(const curve* a, const curve* b);
int32_t kv_intcurve_2d(const curve* a, const curve* b, list_hdr* out);
int32_t kv_intcurve_3d(const curve* a, const curve* b, list_hdr* out);
int32_t kv_intlncurve_2d(const line_2d* line, const curve* c, int32_t* count, list_hdr* out);

#ifdef __cplusplus
}
#endif

#endif
