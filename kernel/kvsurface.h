#ifndef KERNEL_KVSURFACE_H
#define KERNEL_KVSURFACE_H
/* kvgeom: bicubic surface patches, mesh surfaces over a regular point grid
   and the grid-surface file.
   A grid holds R rows of L poly_3d points stored row by row and numbered
   0 to R*L - 1; its faces are the quadrilaterals of the grid cells. */

#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"
#include "kernel/kvsolid.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
  KV_SURF_BEZIER_PATCH = 300,
  KV_SURF_RATIONAL_BEZIER = 301,
  KV_SURF_BSPLINE_PATCH = 303,
  KV_SURF_CATROM_PATCH = 305,
  KV_SURF_CATROM = 306,
  KV_SURF_COONS = 310,
  KV_SURF_RULED = 313,
  KV_SURF_EXTRUDED = 314,
  KV_SURF_GRID = 315
};

/* Bicubic patches over a 4x4 net given as three row-major 4x4 matrices of
   x, y and z; control point (i, j) is entry 4*i + j. A step of at most 1e-7
   counts as 0.1. The definitions store the coefficient matrices (the
   B-spline ones with their factor 1/36), the 16 control points and empty
   lists; null when memory runs out. */
surface* kv_def_bezsurfpatch(const double* gx, const double* gy, const double* gz, double step_u,
                             double step_v);
surface* kv_def_bsplsurfpatch(const double* gx, const double* gy, const double* gz, double step_u,
                              double step_v);
surface* kv_def_catromsurfpatch(const double* gx, const double* gy, const double* gz, double step_u,
                                double step_v);
/* Appends the patch points to vertices (a grid row per value of step_b, of
   step_a for the Catmull-Rom patch) and builds the faces. The number of
   faces; 1 for a null surface. */
int32_t kv_mk_bezsurfpatch(surface* patch, double step_a, double step_b);
int32_t kv_mk_bsplsurfpatch(surface* patch, double step_a, double step_b);
int32_t kv_mk_catromsurfpatch(surface* patch, double step_a, double step_b);
/* Appends the patch points P(a, b), a inner, as poly_3d numbered from 0.
   0; kv_bezsurfpatch gives 1 for a null list. */
int32_t kv_bezsurfpatch(const double* gx, const double* gy, const double* gz, list_hdr* points,
                        double step_a, double step_b);
int32_t kv_bsplinesurfpatch(const double* gx, const double* gy, const double* gz, double step_a,
                            double step_b, list_hdr* points);
/* The Catmull-Rom surface over a rows x columns net (pnt_3d or poly_3d, row
   by row), its patches stitched so that shared borders appear once. Null for
   a net under 4 x 4 or shorter than rows * columns, or when memory runs out. */
surface* kv_catromsurface(list_hdr* net, int32_t rows, int32_t columns, double step_u,
                          double step_v);
/* Converts the rational cubic B-spline surface in source (a count_v x
   count_u net row by row in control_points with its weights, domain knots in
   knots_u and knots_v) into rational Bezier patches in target: its
   control_points hold the (3 (count_v - 3) + 1) x (3 (count_u - 3) + 1)
   Bezier net row by row with its weights; type 301, the source's steps,
   counts and knots; no vertices or faces. What target held is cleared.
   0; 1 for a missing surface or list; 3 for too small a net; 80 when memory
   runs out; otherwise the curve conversion's code. */
int32_t kv_ratsurf_bspl_to_bezier(const surface* source, surface* target);

/* Appends the (rows - 1) * (row_length - 1) faces of the grid to faces, each
   with the normal of its first three vertices; the number appended (0 for
   fewer than 2 rows or a null list). */
int32_t kv_build_surface_face_list(int32_t rows, int32_t row_length, list_hdr* faces,
                                   list_hdr* vertices);
/* Copies the points of the face numbered face_number into points (room for
   its vertex count) and its normal direction into normal (three doubles).
   The vertex count; 0 when there is no such face. */
int32_t kv_get_surface_face(const surface* patch, int32_t face_number, pnt_3d* points,
                            double* normal);

/* The surface between two point lists: row 0 the first, row 1 the second. */
surface* kv_ruled_surface(list_hdr* first, list_hdr* second);
/* The surface swept by the points moved length along the direction from the
   origin to direction. Null for an empty list or a zero direction. */
surface* kv_extrude_surface(list_hdr* points, double length, const pnt_3d* direction);
/* R * L poly_3d grid points of the Coons surface bounded by c2 (row 0), c3
   (row R - 1), c0 (column 0) and c1 (column L - 1); every border is
   interpolated. The curves hold pnt_3d or poly_3d items. Null on failure. */
list_hdr* kv_coonssurface(list_hdr* c0, list_hdr* c1, list_hdr* c2, list_hdr* c3, int32_t rows,
                          int32_t row_length);
/* The same grid as a surface with its faces. */
surface* kv_coons_surface(list_hdr* c0, list_hdr* c1, list_hdr* c2, list_hdr* c3, int32_t rows,
                          int32_t row_length);

/* Writes the grid-surface file of the R x L grid in points (poly_3d): header,
   one vertex record per item, the face records numbered from 1. The face
   count plus 1; 1 when R < 2; 0 for a null list, a zero size or a file that
   cannot be created ("BADFILE"). */
int32_t kv_create_surface_file(list_hdr* points, int32_t row_length, int32_t rows,
                               const char* file_name);

/* The grid surface of rows x row_length nodes at (origin[0] + c dx,
   origin[1] + r dy) whose heights are interpolated from the points (pnt_3d
   or poly_3d, at least 4) within radius, using only points no farther than
   margin outside the grid in x. A node out of reach of every point gets
   z = 1.7e200. Null on failure. */
surface* kv_gridsurface(list_hdr* points, int32_t rows, int32_t row_length, double margin,
                        double radius, const double* origin, double dx, double dy);
/* The same from a file of 28-byte point records, written as a grid-surface
   file with faces numbered from 0. 0; 1 when a file cannot be opened
   ("BADFILE"), the input holds fewer than 4 points, or writing fails. */
int32_t kv_surfacemesh(const char* input_file, const char* output_file, int32_t rows,
                       int32_t row_length, double margin, double radius, const double* origin,
                       double dx, double dy);
/* Writes the grid-surface file of the uniform cubic B-spline surface over
   the n x m control net read from input_file (28-byte records whose number
   is the position r * m + c; others are ignored, missing points are the
   origin). 0 when the file was written; 1 for a net under 4 x 4, a file that
   cannot be opened or written, or when memory runs out. */
int32_t kv_bsplinesurface(const char* input_file, const char* output_file, int32_t n, int32_t m,
                          double step_u, double step_v);

#ifdef __cplusplus
}
#endif

#endif
