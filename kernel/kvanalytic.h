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

#ifdef __cplusplus
}
#endif

#endif
