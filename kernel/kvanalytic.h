#ifndef KERNEL_KVANALYTIC_H
#define KERNEL_KVANALYTIC_H
/* kvgeom: analytic geometry: points, vectors, matrices and point transforms.

   Matrices are 3x3 (plane) and 4x4 (space) doubles stored row by row for row
   vectors: a point [x y 1] or [x y z 1] is multiplied on the left, so the
   translation sits in the last row. Every builder multiplies its elementary
   matrix onto the caller's matrix from the right, so a chain of builder calls
   applies the transformations in the order of the calls. Builder angles are
   in degrees. Results go to the records passed last. */

#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Distances and comparisons, with the kernel's tolerance of 1e-7. */
double kv_distance(const pnt_2d* a, const pnt_2d* b);
/* 0 when the points agree within 1e-7 on every axis. */
double kv_distance_3d(const pnt_3d* a, const pnt_3d* b);
double kv_distancespace(const pnt_3d* a, const pnt_3d* b);
/* 1 when every coordinate agrees within 1e-7 (absolute). */
int32_t kv_samepnt(const pnt_2d* a, const pnt_2d* b);
int32_t kv_samepnt3d(const pnt_3d* a, const pnt_3d* b);
/* 1 when a comes before or equals b in x-then-y order (relative tolerance). */
int32_t kv_smallerpnt(const pnt_2d* a, const pnt_2d* b);

/* Midpoints and single points. */
void kv_midpoint(const pnt_2d* a, const pnt_2d* b, pnt_2d* out);
void kv_mplinespace(const line_3d* segment, pnt_3d* out);
/* In place: coordinates within 1e-7 of 0 become 0. */
void kv_set_zeropnt_2d(pnt_2d* point);
void kv_set_zeropnt_3d(pnt_3d* point);
/* out may be p. */
void kv_translatepnt2d(const pnt_2d* p, double dx, double dy, pnt_2d* out);
void kv_translatepnt3d(const pnt_3d* p, double dx, double dy, double dz, pnt_3d* out);
/* Scaling about the base point. Factors not above 1e-7 count as 1: in 2D only
   when both are, in 3D each on its own. */
void kv_scalepnt2d(double sx, double sy, const pnt_2d* base, const pnt_2d* p, pnt_2d* out);
int32_t kv_scalepnt3d(double sx, double sy, double sz, const pnt_3d* base, const pnt_3d* p,
                      pnt_3d* out);
/* Counter-clockwise about the centre, angle in degrees. */
void kv_rotatepnt2d(double angle, const pnt_2d* centre, const pnt_2d* p, pnt_2d* out);
/* Angle in degrees about the x axis (mode 0 and any unknown mode), the y axis
   (1), the z axis (2) or the directed axis line (3). */
void kv_rotatepnt3d(int32_t mode, double angle, const line_3d* axis, const pnt_3d* p, pnt_3d* out);
/* The point at a distance from base in a direction: mode 0 degrees, 2 a
   pseudo-angle (the sign of the distance ignored), 1 and any other mode radians. */
void kv_pntangledist(int32_t mode, const pnt_2d* base, double distance, double angle, pnt_2d* out);
/* As mode 1 above in the xy plane, z kept, nothing snapped to 0. */
void kv_pntangledist_3d(const pnt_3d* base, double distance, double angle, pnt_3d* out);

/* Plain 3D vectors held in pnt_3d records; out may be an input unless noted. */
void kv_vector_add(const pnt_3d* a, const pnt_3d* b, pnt_3d* out);
void kv_vectoradd_3d(const pnt_3d* a, const pnt_3d* b, pnt_3d* out);
void kv_vector_sub(const pnt_3d* a, const pnt_3d* b, pnt_3d* out);
void kv_vector_neg(const pnt_3d* a, pnt_3d* out);
void kv_vectormult_3d(const pnt_3d* a, double factor, pnt_3d* out);
/* a + t (b - a). */
void kv_vector_pnt(const pnt_3d* a, const pnt_3d* b, double t, pnt_3d* out);
void kv_crossproduct_3d(const pnt_3d* a, const pnt_3d* b, pnt_3d* out);
void kv_vector_cproduct(const pnt_3d* a, const pnt_3d* b, pnt_3d* out);
double kv_dotproduct_3d(const pnt_3d* a, const pnt_3d* b);
double kv_vector_dot(const pnt_3d* a, const pnt_3d* b);
double kv_vector_sqlen(const pnt_3d* a);
double kv_vector_len(const pnt_3d* a);
double kv_vectorlength_3d(const pnt_3d* a);
/* a over its length, or a copy of a when the length is not above 1e-7. */
void kv_vector_normalize(const pnt_3d* a, pnt_3d* out);
/* a over its length, or zero when the squared length is not above 1e-7. */
void kv_unitvector_3d(const pnt_3d* a, pnt_3d* out);
/* The left normal of the xy part scaled to a unit y (or x) component; z kept. */
void kv_normalvector_3d(const pnt_3d* a, pnt_3d* out);
/* Row vector v times the 4x4 matrix. */
void kv_vectormult(const double matrix[16], const double v[4], double out[4]);

/* Vector records: the direction components only, unless noted. */
void kv_vectoradd(const vector_3d* a, const vector_3d* b, vector_3d* out);
void kv_crossproduct(const vector_3d* a, const vector_3d* b, vector_3d* out);
double kv_dotproduct(const vector_3d* a, const vector_3d* b);
/* Stores the direction angle (radians, -pi..pi) of a vector_2d or vector_3d;
   43 and nothing stored for a direction without x and y. */
int32_t kv_vectordirection(void* vector);
/* Stores the length and returns it. */
double kv_vectorlength(vector_3d* vector);
void kv_unitvector(const vector_3d* v, vector_3d* out);
void kv_unitvector2d(const vector_2d* v, vector_2d* out);
void kv_normalvector2d(const vector_2d* v, vector_2d* out);
void kv_normalvector3d(const vector_3d* v, vector_3d* out);
/* Direction, length and angle (radians) of the segment. */
void kv_line_to_vector_2d(double x1, double y1, double x2, double y2, vector_2d* out);
/* Direction and length of the segment; angle 0. */
void kv_line_to_vector_3d(double x1, double y1, double z1, double x2, double y2, double z2,
                          vector_3d* out);
/* The segment from (x, y) along the vector's angle for its length. */
void kv_vector_to_line_2d(double x, double y, const vector_2d* v, line_2d* out);

/* Matrices. */
void kv_getidmatrix2d(double matrix[9]);
void kv_getidmatrix3d(double matrix[16]);
void kv_movematrix2d(const double source[9], double destination[9]);
void kv_movematrix3d(const double source[16], double destination[16]);
/* matrix := matrix * a. */
void kv_mat33mult(const double a[9], double matrix[9]);
void kv_mat44mult(const double a[16], double matrix[16]);
/* c = a * b. */
void kv_mat_mult(const double a[16], const double b[16], double c[16]);
void kv_mult_vector(const double matrix[16], const double v[4], double out[4]);
/* out may be p. */
void kv_transformpnt2d(const double matrix[9], const pnt_2d* p, pnt_2d* out);
void kv_transformpnt3d(const double matrix[16], const pnt_3d* p, pnt_3d* out);

/* Builders. */
void kv_translatematrix2d(double tx, double ty, double matrix[9]);
void kv_translatematrix3d(double tx, double ty, double tz, double matrix[16]);
void kv_rotationmatrix2d(double angle, const pnt_2d* centre, double matrix[9]);
/* Right-handed about x (mode 0 and any unknown mode), y (1), z (2) or the
   directed axis line (3); 57 and the matrix unchanged for an axis line without
   length. */
int32_t kv_rotationmatrix3d(int32_t mode, double angle, const line_3d* axis, double matrix[16]);
void kv_scalematrix2d(double sx, double sy, const pnt_2d* base, double matrix[9]);
int32_t kv_scalematrix3d(double sx, double sy, double sz, const pnt_3d* base, double matrix[16]);
/* Mode 1 y += s x; any other mode x += s y. */
void kv_shearmatrix2d(int32_t mode, double s, double matrix[9]);
/* Mode 1 x += a y, z += b y; mode 2 x += a z, y += b z; any other mode
   y += a x, z += b x. */
void kv_shearmatrix3d(int32_t mode, double a, double b, double matrix[16]);
/* Mode 1 mirrors in the y axis, 2 through the origin, 3 in y = x, 4 in y = -x,
   any other mode in the x axis. */
void kv_reflectmatrix2d(int32_t mode, double matrix[9]);
/* Mode 1 y -> -y, 2 z -> -z, any other mode x -> -x. */
void kv_reflectmatrix3d(int32_t mode, double matrix[16]);

/* Determinants and inverses. */
double kv_get_det22(double a, double b, double c, double d);
double kv_get_det33(double a11, double a12, double a13, double a21, double a22, double a23,
                    double a31, double a32, double a33);
double kv_get_det44(const double matrix[16]);
void kv_get_adjoint_matrix3d(const double matrix[16], double out[16]);
/* 0 with the inverse; 1 with the undivided adjugate when |det| <= 1e-7. */
int32_t kv_getinversematrix3d(const double matrix[16], double out[16]);
int32_t kv_getinversematrix2d(const double matrix[9], double out[9]);

/* Transformed copies of point and vertex lists. */
list_hdr* kv_transfpolygon(const double matrix[9], const list_hdr* list);
list_hdr* kv_transform_polyline_3d(const double matrix[16], const list_hdr* list);
void kv_transform_pnt_set(const double matrix[16], const list_hdr* input, list_hdr* output);

/* The matrix stack: saved matrices under identifiers in a list the caller owns. */
int32_t kv_storematrix2d(list_hdr* list, uint32_t matrix_id, const double matrix[9]);
int32_t kv_storematrix3d(list_hdr* list, uint32_t matrix_id, const double matrix[16]);
int32_t kv_restorematrix2d(const list_hdr* list, uint32_t matrix_id, double matrix[9]);
int32_t kv_restorematrix3d(const list_hdr* list, uint32_t matrix_id, double matrix[16]);
/* Frees every saved matrix and the list; 6 for a null or empty list. */
int32_t kv_disposematrix2d(list_hdr* list);
int32_t kv_disposematrix3d(list_hdr* list);

/* Coordinate conversions and view transforms. Angles are in radians. The
   conversions from spherical coordinates return 0, or 59 (SPHRTHETA) or 60
   (SPHRPHI) after the message box for an angle out of range. */
void kv_recttospher(const pnt_3d* p, sphercoord* out);
/* Out is left alone when an angle is rejected. */
int32_t kv_sphertorect(const sphercoord* s, pnt_3d* out);
int32_t kv_sphertocyl(const sphercoord* s, cylcoord* out);
int32_t kv_sphertopolar(const sphercoord* s, polarcoord* out);
void kv_recttocyl(const pnt_3d* p, cylcoord* out);
void kv_cyltorect(const cylcoord* c, pnt_3d* out);
void kv_cyltospher(const cylcoord* c, sphercoord* out);
void kv_cyltopolar(const cylcoord* c, polarcoord* out);
void kv_recttopolar(const pnt_3d* p, polarcoord* out);
void kv_polartorect(const polarcoord* c, pnt_3d* out);
void kv_polartospher(const polarcoord* c, sphercoord* out);
void kv_polartocyl(const polarcoord* c, cylcoord* out);
/* Base moved by the distance along the direction; a direction without length
   leaves the base where it is. */
void kv_extrude_pnt_3d(const pnt_3d* direction, double distance, const pnt_3d* base, pnt_3d* out);
/* Matrices that take the plane of the points onto the xy plane, the first point
   to the origin, and back; 1 for fewer than 3 points. */
int32_t kv_plane_to_xy(const pnt_3d* points, int32_t n, double to_xy[16], double back[16]);
/* matrix := matrix * the viewing matrix of the eye at the spherical point, which
   takes the eye to the origin and the world origin to (0, 0, r). The result of
   kv_sphertorect; the matrix is left alone when the angles are rejected. */
int32_t kv_viewmatrix3d(const sphercoord* view, double matrix[16]);
/* q = (p - eye) * matrix; out = (q.x / q.z, q.y / q.z, q.z). 1 and out left
   alone when q.z is within 1e-7 of 0 (the point lies in the eye's plane). */
int32_t kv_perspective(const pnt_3d* p, const pnt_3d* eye, const double matrix[16], pnt_3d* out);
/* Maps p from the source rectangle onto the target rectangle. 1 and out left
   alone when the source has no width or no height (within 1e-7). */
int32_t kv_windowtransform(const rect_2d* source, const rect_2d* target, const pnt_2d* p,
                           pnt_2d* out);
/* A new list of the poly_2d vertices mapped as kv_windowtransform(source,
   target), sequence numbers kept. Null for a null or empty list, for a source
   without extent, and after the memory-error box. */
list_hdr* kv_viewplanetrf(const list_hdr* list, const rect_2d* target, const rect_2d* source);

/* Lines and planes. Segments run from start to end; implicit lines are
   a x + b y + c = 0, parametric lines a base point and a direction, planes
   a x + b y + c z + d = 0. Equations made from points are not normalised. */
/* 0, or 2 when the points coincide within 1e-7 (nothing written). */
int32_t kv_lineeq_ile(const pnt_2d* p, const pnt_2d* q, ile_2d* out);
int32_t kv_lineeq_ple(const pnt_2d* p, const pnt_2d* q, ple_2d* out);
/* Mode 1 fills the parametric line, any other mode the implicit one. */
int32_t kv_lineequation(int32_t mode, const pnt_2d* p, const pnt_2d* q, ile_2d* ile, ple_2d* ple);
int32_t kv_lineeqspace(const pnt_3d* p, const pnt_3d* q, ple_3d* out);
/* Mode 1 makes the implicit line from the parametric one, mode 0 the reverse
   (3 for a line without coefficients); 1 for any other mode. */
int32_t kv_convlineeq(int32_t mode, ile_2d* ile, ple_2d* ple);
/* Normal forms, in place. The implicit line gets a unit normal and c <= 0 (for
   a line through the origin b >= 0); 3 when it has no normal. */
int32_t kv_normal_ile(ile_2d* line);
/* A unit direction; 4 when the direction is zero. */
int32_t kv_normal_ple(ple_2d* line);
/* Mode 0 the implicit line, mode 1 the parametric one; 1 for any other mode. */
int32_t kv_normalizeline(int32_t mode, ile_2d* ile, ple_2d* ple);
/* A unit direction; 4 after the BADPECOEFF box for a zero direction. */
int32_t kv_normallineeqspace(ple_3d* line);
/* A unit normal; 25 after the BADPLANE box for a zero normal. */
int32_t kv_normalizeplane(planeeq* plane);
/* Planes: 0; 24 when two defining points or a direction coincide or vanish
   (nothing written); 25 when the normal is zero (the plane is written). */
int32_t kv_planeeq_3p(const pnt_3d* p1, const pnt_3d* p2, const pnt_3d* p3, planeeq* out);
/* Through p2, holding the line's direction and p2 - p1. */
int32_t kv_planeeq_2pple(const ple_3d* line, const pnt_3d* p1, const pnt_3d* p2, planeeq* out);
int32_t kv_planeeq_2pls(const line_3d* segment, const pnt_3d* p1, const pnt_3d* p2, planeeq* out);
/* Through p with the line's direction as its normal. */
int32_t kv_planeeq_pnl(const ple_3d* line, const pnt_3d* p, planeeq* out);
int32_t kv_planeeq_pnls(const line_3d* segment, const pnt_3d* p, planeeq* out);
/* Mode 0 three points, 1 line and two points, 2 line and point, 3 segment and
   two points, 4 segment and point; 1 for any other mode. */
int32_t kv_planeequation(int32_t mode, const line_3d* segment, const ple_3d* line, const pnt_3d* p1,
                         const pnt_3d* p2, const pnt_3d* p3, planeeq* out);
/* (p2 - p1) x (p3 - p1), not normalised. */
void kv_normal_to_plane(const pnt_3d* p1, const pnt_3d* p2, const pnt_3d* p3, pnt_3d* out);
/* Solves the plane for x (mode 0), y (mode 1) or z (any other mode) from the
   other two; 0 when that coefficient is zero. */
void kv_plane_pnt(const planeeq* plane, int32_t mode, double* x, double* y, double* z);
/* The line through p perpendicular, or parallel, to the given one. */
void kv_linepntperpend(const ile_2d* line, const pnt_2d* p, ile_2d* out);
void kv_linepntparallel(ile_2d* out, const pnt_2d* p, const ile_2d* line);
/* The two parallels at the distance on either side. */
void kv_parallellines(const ile_2d* line, const double* distance, ile_2d* out1, ile_2d* out2);
/* The perpendicular bisector; 2 when the points coincide. */
int32_t kv_linebisector(const pnt_2d* p, const pnt_2d* q, ile_2d* out);
/* The segment starting at its lower end, or at its left end when level; out may
   be the input. */
void kv_orient_line(const line_2d* segment, line_2d* out);
/* base + t direction. */
void kv_get_point_on_line(const ple_3d* line, double t, pnt_3d* out);
/* A new list of the n + 2 poly_2d vertices that divide the segment into n + 1
   equal parts; null for n = 0, a segment without length or after the
   memory-error box; an empty list for a negative n. */
list_hdr* kv_pointdvln(const line_2d* segment, int32_t n);
/* Relations: 1 for true, 0 for false. */
int32_t kv_pointonline(const line_2d* segment, const pnt_2d* p);
/* On the line between its base point and base point + direction. */
int32_t kv_point_on_line(const ple_3d* line, const pnt_3d* p);
/* On the ray from the base point along the direction. */
int32_t kv_point_on_vector(const ple_3d* line, const pnt_3d* p);
/* The directions from p0 to p1 and to p2 agree modulo pi. */
int32_t kv_pnts_in_line(const pnt_2d* p0, const pnt_2d* p1, const pnt_2d* p2);
/* The two segments meet. */
int32_t kv_intersectf(const line_2d* s1, const line_2d* s2);
int32_t kv_perpendicular(const line_2d* l1, const line_2d* l2);
/* The normals are parallel; the BADPLANE box for some zero normals. */
int32_t kv_parallelplanes(const planeeq* p1, const planeeq* p2);

/* Distances and projections. */
/* a x + b y + c: signed only when the line is in normal form. */
double kv_distpntln_ile(const pnt_2d* p, const ile_2d* line);
/* Signed, negative on the origin's side; the distance to the first point for a
   segment without length. */
double kv_distpntln_ls(const pnt_2d* p, const line_2d* segment);
/* Unsigned; 0 for a zero direction. */
double kv_distpntln_ple(const pnt_2d* p, const ple_2d* line);
/* Mode 0 the implicit line, 1 the parametric one, 2 the line through q1 and q2
   (0 when they coincide); 0 for any other mode. */
double kv_distpntline(int32_t mode, const pnt_2d* p, const pnt_2d* q1, const pnt_2d* q2,
                      const ile_2d* ile, const ple_2d* ple);
/* Unsigned distances to a line in space; the segment form measures to the first
   point of a segment without length, the parametric form gives 0 after the
   BADPECOEFF box for a zero direction. */
double kv_distpntlnsp_ls(const pnt_3d* p, const line_3d* segment);
double kv_distpntlnsp_ple(const pnt_3d* p, const ple_3d* line);
/* Mode 1 the parametric line, any other mode the segment's line. */
double kv_distpntlinespace(int32_t mode, const pnt_3d* p, const line_3d* segment,
                           const ple_3d* line);
/* Signed, positive away from the origin; 0 after the BADPLANE box for a zero
   normal. */
double kv_distpntplane(const planeeq* plane, const pnt_3d* p);
/* The distance between two lines in space. */
double kv_distlinespace(const ple_3d* l1, const ple_3d* l2);
/* The projection of v on u, and v less that projection; 43 and nothing written
   when u is zero. The record forms work on the direction components. */
int32_t kv_projectvector_3d(const pnt_3d* v, const pnt_3d* u, pnt_3d* out);
int32_t kv_projectvector(const vector_3d* v, const vector_3d* u, vector_3d* out);
int32_t kv_projectednormal_3d(const pnt_3d* v, const pnt_3d* u, pnt_3d* out);
int32_t kv_projectednormal(const vector_3d* v, const vector_3d* u, vector_3d* out);
/* Coordinates on a line: x at a given y, y at a given x (0 for a line parallel
   to that axis), or either at a parameter. The mode forms take the implicit
   line for mode 0, the parametric one for mode 1, and give 0 otherwise. */
double kv_abscissa_ile(const ile_2d* line, double y);
double kv_ordinate_ile(const ile_2d* line, double x);
double kv_abscissa_ple(const ple_2d* line, double t);
double kv_ordinate_ple(const ple_2d* line, double t);
double kv_abscissa(int32_t mode, const ile_2d* ile, const ple_2d* ple, double value);
double kv_ordinate(int32_t mode, const ile_2d* ile, const ple_2d* ple, double value);

/* Rectangles and extents. A rect_2d holds its lower-left and upper-right
   corners; bounds are widened by the relative tolerance (|v| + 1) * 1e-7.
   Empty extents are (1.7e+200, 1.7e+200, -1.7e+200, -1.7e+200). */
int32_t kv_in_rectangle(const rect_2d* rect, const pnt_2d* p);
/* The corners in either order. */
int32_t kv_inrectangle(const line_2d* corners, const pnt_2d* p);
int32_t kv_rect_equal_2d(const rect_2d* r1, const rect_2d* r2);
/* 1 with the overlap, or 0 with out zeroed. */
int32_t kv_rect_intersect_2d(const rect_2d* r1, const rect_2d* r2, rect_2d* out);
/* On a tie r2's value is taken; out may be an input. */
void kv_rect_union_2d(const rect_2d* r1, const rect_2d* r2, rect_2d* out);
void kv_line_rect(const line_2d* segment, rect_2d* out);
void kv_linerectangle(const line_2d* segment, rect_2d* out);
/* rect_3d: the minimum corner, then the maximum corner. */
void kv_box_line3d(const line_3d* segment, rect_3d* out);
void kv_polyrectangle(const pnt_2d* points, int32_t n, rect_2d* out);
/* Extents of a point or vertex list; 40 for a null list. */
int32_t kv_polyrect(const list_hdr* list, rect_2d* out);

/* Intersections of lines, segments and planes. Each returns 1 with the point
   written, or 0 with nothing written unless noted. A segment parameter counts
   within [-1e-7, 1 + 2e-7]. Snapped: coordinates within 1e-7 of 0 become 0. */
/* 0 for equal or parallel lines; not snapped. */
int32_t kv_intersect_ile(const ile_2d* l1, const ile_2d* l2, pnt_2d* out);
/* Snapped. */
int32_t kv_intersect_ple(const ple_2d* l1, const ple_2d* l2, pnt_2d* out);
int32_t kv_intersect_pil(const ile_2d* ile, const ple_2d* ple, pnt_2d* out);
/* 0 for parallel segments (collinear ones too) or a crossing off either one;
   snapped. */
int32_t kv_intersect_ls(const line_2d* s1, const line_2d* s2, pnt_2d* out);
/* As kv_intersect_ls, with the status 0 found, 1 parallel, 2 off a segment. */
int32_t kv_intersectls(const line_2d* s1, const line_2d* s2, pnt_2d* out, int32_t* status);
/* The crossing must lie in the segment's box; a segment without length meets
   an implicit line only when its point satisfies the equation exactly, and a
   parametric line when its point lies on the line. */
int32_t kv_intersect_ils(const ile_2d* line, const line_2d* segment, pnt_2d* out);
int32_t kv_intersect_pls(const ple_2d* line, const line_2d* segment, pnt_2d* out);
/* Mode 0 ile/ile, 1 ple/ple, 2 ile/ple, 3 segment/segment, 4 ile/segment (i1, s1),
   5 ple/segment (p1, s1); the result is also stored. Another mode returns itself
   and stores 0. */
int32_t kv_intersect(int32_t mode, const ile_2d* i1, const ile_2d* i2, const ple_2d* p1,
                     const ple_2d* p2, const line_2d* s1, const line_2d* s2, pnt_2d* out,
                     int32_t* result);
/* Mode 0 the crossing with the x axis, 1 with the y axis; 0 for a line parallel
   to that axis and for other modes. */
int32_t kv_axisintersect(int32_t mode, const ile_2d* line, pnt_2d* out);
/* The segment's line crossing is written even when off the segment; a segment
   without length or along the axis meets it with its first point when that
   point lies on the axis. */
int32_t kv_axisintersect_ls(int32_t mode, const line_2d* segment, pnt_2d* out);
/* The line of two planes, its base point nearest the origin; 0 when parallel. */
int32_t kv_inttwoplanes(const planeeq* p1, const planeeq* p2, ple_3d* out);
int32_t kv_intthreeplanes(const planeeq* p1, const planeeq* p2, const planeeq* p3, pnt_3d* out);
int32_t kv_intlineplane_ple(const ple_3d* line, const planeeq* plane, pnt_3d* out);
/* The line crossing is written even when off the segment. */
int32_t kv_intlineplane_ls(const line_3d* segment, const planeeq* plane, pnt_3d* out);
/* Mode 0 the segment, bounded by its ends; mode 1 the line; 0 for other modes. */
int32_t kv_intlineplane(int32_t mode, const line_3d* segment, const ple_3d* line,
                        const planeeq* plane, pnt_3d* out);
/* 0 for skew or coincident lines, and for a crossing off a segment; out is
   zeroed when the lines' xy projections are parallel and no point is found.
   Lines are taken as the segment from base point to base point + direction,
   and bounded by it when their xy projections are parallel. */
int32_t kv_intlinespace_ls(const line_3d* s1, const line_3d* s2, pnt_3d* out);
int32_t kv_intlinespace_ple(const ple_3d* l1, const ple_3d* l2, pnt_3d* out);
/* Mode 0 the two lines, 1 the two segments, 2 the line l1 as a segment against
   s1; the result is also stored. Another mode returns 0 and stores nothing. */
int32_t kv_intlinespace(int32_t mode, const ple_3d* l1, const ple_3d* l2, const line_3d* s1,
                        const line_3d* s2, pnt_3d* out, int32_t* result);
/* The bisector of the angle between two lines: 1, or 2 with the midline of
   parallel lines, or 0 and nothing written for lines of one direction. */
int32_t kv_bisector_two_lines(const line_2d* l1, const line_2d* l2, ile_2d* out);
/* The position of s1 against s2: 2 both ends on one side, 1 crossing, 3 to 10
   touching or collinear cases, 0 apart. */
int32_t kv_lineloc(const line_2d* s1, const line_2d* s2);
/* The detailed relation of s2 to s1: 120 and 121 collinear, 8 to 29 and 122 to
   125 overlapping, 30 to 115 touching or crossing (the crossing written in s1's
   own frame), 0 apart. */
int32_t kv_linerelationship(const line_2d* s1, const line_2d* s2, pnt_2d* out);

/* Entity coordinate systems. The record is the drawing database's entity
   coordinate system; its x, y and z axes are read, its origin is not applied. */
/* Each axis taken as a unit direction. */
void kv_ecs_to_wcs(const void* coordsys, const pnt_3d* p, pnt_3d* out);
/* The axes applied as stored: (p . x, p . y, p . z). */
void kv_wcs_to_ecs(const void* coordsys, const pnt_3d* p, pnt_3d* out);
/* The unit normal of the plane through base spanned by u and v, and the plane's
   point nearest the world origin; 1 when u and v span no plane. */
int32_t kv_get_ecs_origin(const pnt_3d* base, const pnt_3d* u, const pnt_3d* v, pnt_3d* origin,
                          pnt_3d* normal);

/* Angles between lines and planes: unit 0 degrees, 2 the cosine, 1 or any other
   unit radians. 0 when an operand has no normal or direction. */
/* The acute angle between lines in the plane, 0 to 90 degrees. */
double kv_angle_lines_cos(const ile_2d* l1, const ile_2d* l2);
double kv_angle_lines_deg(const ile_2d* l1, const ile_2d* l2);
double kv_angle_lines_rad(const ile_2d* l1, const ile_2d* l2);
double kv_angletwolines(int32_t unit, const ile_2d* l1, const ile_2d* l2);
/* The acute angle; parallel planes give 0, and the cosine 1. */
double kv_angletwoplanes(int32_t unit, const planeeq* p1, const planeeq* p2);
/* Signed, -90 to 90 degrees; 0 for a line parallel to the plane. */
double kv_anglelineplane(int32_t unit, const planeeq* plane, const ple_3d* line);
/* 0 to 180 degrees; 0 after the BADPECOEFF box for directions without length. */
double kv_anglelinesspace(int32_t unit, const ple_3d* l1, const ple_3d* l2);

#ifdef __cplusplus
}
#endif

#endif
