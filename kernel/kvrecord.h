#ifndef KERNEL_KVRECORD_H
#define KERNEL_KVRECORD_H
/* kvgeom: the plain geometric records and their create, set, get and purge
   functions. The other engine libraries read and write the fields directly. */

#include "kernel/kvlist.h"

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A polygon vertex: its sequence number in the polygon, then the point. */
typedef struct poly_2d {
  int32_t seqnr;
  double x;
  double y;
} poly_2d;

typedef struct poly_3d {
  int32_t seqnr;
  double x;
  double y;
  double z;
} poly_3d;

typedef struct line_2d {
  pnt_2d start;
  pnt_2d end;
} line_2d;

typedef struct line_3d {
  pnt_3d start;
  pnt_3d end;
} line_3d;

/* The implicit line a x + b y + c = 0. */
typedef struct ile_2d {
  double a;
  double b;
  double c;
} ile_2d;

/* The parametric line (x0 + t dx, y0 + t dy). */
typedef struct ple_2d {
  double x0;
  double y0;
  double dx;
  double dy;
} ple_2d;

typedef struct ple_3d {
  double x0;
  double y0;
  double z0;
  double dx;
  double dy;
  double dz;
} ple_3d;

typedef struct arc_2d {
  double cx;
  double cy;
  double radius;
  int32_t angle_unit; /* 0 radians, 1 degrees, 2 pseudo-angle */
  double start_angle;
  double end_angle;
} arc_2d;

typedef struct circle_2d {
  double cx;
  double cy;
  double radius;
} circle_2d;

/* Two corners. */
typedef struct rect_2d {
  double x1;
  double y1;
  double x2;
  double y2;
} rect_2d;

typedef struct rect_3d {
  double x1;
  double y1;
  double z1;
  double x2;
  double y2;
  double z2;
} rect_3d;

/* The triangles of a polygon decomposition. */
typedef struct triag_2d {
  pnt_2d p1;
  pnt_2d p2;
  pnt_2d p3;
} triag_2d;

/* Six doubles laid out as a rect_3d; the kernel gives them no further meaning. */
typedef struct triangle {
  double x1;
  double y1;
  double z1;
  double x2;
  double y2;
  double z2;
} triangle;

/* The angle (radians) and length are filled only by the operations that say so;
   the others work on the direction alone. */
typedef struct vector_2d {
  double angle;
  double length;
  double dx;
  double dy;
} vector_2d;

typedef struct vector_3d {
  double angle;
  double length;
  double dx;
  double dy;
  double dz;
} vector_3d;

/* The plane a x + b y + c z + d = 0. */
/* A colour of three channels, each 0 to 1. */
typedef struct rgb_color {
  float red;
  float green;
  float blue;
} rgb_color;

typedef struct planeeq {
  double a;
  double b;
  double c;
  double d;
} planeeq;

/* major is the larger semi-axis; the two extra values are only carried. */
typedef struct ellipse_2d {
  double cx;
  double cy;
  double major;
  double minor;
  double extra[2];
} ellipse_2d;

/* Vertex and focal parameter p; orientation 0 puts the axis along x. */
typedef struct parabola_2d {
  double x;
  double y;
  double p;
  int32_t orientation;
  double extra;
} parabola_2d;

typedef struct hyperbola_2d {
  double cx;
  double cy;
  double a;
  double b;
  int32_t orientation;
  double extra;
} hyperbola_2d;

/* Values the kernel stores, copies and frees without giving them a meaning. */
typedef struct dwg_rec_2d {
  double values[2];
  int32_t codes[2];
} dwg_rec_2d;

typedef struct dwgrec_3d {
  double values[3];
  int32_t codes[2];
} dwgrec_3d;

/* Coordinate records filled and read through the shared setters and getters.
   Angles are in radians. */

/* Cylindrical: distance from the z axis, angle in the xy plane, height. */
typedef struct cylcoord {
  double rho;
  double theta;
  double z;
} cylcoord;

/* Spherical: distance from the origin, azimuth in the xy plane from +x, and
   polar angle from +z (0 on +z, pi on -z). */
typedef struct sphercoord {
  double r;
  double theta;
  double phi;
} sphercoord;

/* Direction angles: distance from the origin and the angles between the
   point's direction and the x, y and z axes. */
typedef struct polarcoord {
  double r;
  double alpha;
  double beta;
  double gamma;
} polarcoord;

/* Saved matrices of the matrix stack (list datatypes 79 and 80). */
typedef struct matrixrec2d {
  uint32_t matrix_id;
  double matrix[9];
} matrixrec2d;

typedef struct matrixrec3d {
  uint32_t matrix_id;
  double matrix[16];
} matrixrec3d;

/* Create: a zeroed record, or null after a memory-error box. */
pnt_2d* kv_create_pnt_2d(void);
pnt_3d* kv_create_pnt_3d(void);
poly_2d* kv_create_poly_2d(void);
poly_3d* kv_create_poly_3d(void);
line_2d* kv_create_line_2d(void);
line_3d* kv_create_line_3d(void);
ile_2d* kv_create_ile_2d(void);
ple_2d* kv_create_ple_2d(void);
ple_3d* kv_create_ple_3d(void);
arc_2d* kv_create_arc_2d(void);
circle_2d* kv_create_circle_2d(void);
rect_2d* kv_create_rect_2d(void);
triag_2d* kv_create_triag_2d(void);
triangle* kv_create_triangle(void);
vector_2d* kv_create_vector_2d(void);
vector_3d* kv_create_vector_3d(void);
planeeq* kv_create_planeeq(void);
ellipse_2d* kv_create_ellipse_2d(void);
parabola_2d* kv_create_parabola_2d(void);
hyperbola_2d* kv_create_hyperbola_2d(void);
dwg_rec_2d* kv_create_dwg_rec_2d(void);
double* kv_create_rnumber(void);
int32_t* kv_create_inumber(void);
int32_t* kv_create_handle(void);
/* n + 1 characters holding the empty text. */
char* kv_create_char_array(int32_t n);
/* n + 1 elements of which the first n are zero. */
pnt_2d* kv_create_pnt_2d_array(int32_t n);
pnt_3d* kv_create_pnt_3d_array(int32_t n);
double* kv_create_rnumber_array(int32_t n);
int32_t* kv_create_inumber_array(int32_t n);
int32_t* kv_create_handle_array(int32_t n);
/* The matrix records come back null without a box when memory runs out. */
matrixrec2d* kv_create_matrixrec2d(void);
matrixrec3d* kv_create_matrixrec3d(void);

/* Purge: every name below is the one record free routine; null does nothing.
   Records of the solid, face and curve families are passed as void*. */
void kv_purge_arc_2d(arc_2d* record);
void kv_purge_block_solid(void* record);
void kv_purge_char_array(char* record);
void kv_purge_circle_2d(circle_2d* record);
void kv_purge_cone(void* record);
void kv_purge_curve_stats_2d(void* record);
void kv_purge_curve_stats_3d(void* record);
void kv_purge_cylinder(void* record);
void kv_purge_dodecahedron(void* record);
void kv_purge_dwg_rec_2d(dwg_rec_2d* record);
void kv_purge_ellipse_2d(ellipse_2d* record);
void kv_purge_ellipsoid(void* record);
void kv_purge_handle(int32_t* record);
void kv_purge_handle_array(int32_t* record);
void kv_purge_hexahedron(void* record);
void kv_purge_hyperbola_2d(hyperbola_2d* record);
void kv_purge_hyperboloid(void* record);
void kv_purge_icosahedron(void* record);
void kv_purge_inumber(int32_t* record);
void kv_purge_inumber_array(int32_t* record);
void kv_purge_line_2d(line_2d* record);
void kv_purge_line_3d(line_3d* record);
void kv_purge_matrixrec2d(matrixrec2d* record);
void kv_purge_matrixrec3d(matrixrec3d* record);
void kv_purge_octahedron(void* record);
void kv_purge_parabola_2d(parabola_2d* record);
void kv_purge_paraboloid(void* record);
void kv_purge_planeeq(planeeq* record);
void kv_purge_ple_2d(ple_2d* record);
void kv_purge_ple_3d(ple_3d* record);
void kv_purge_pnt_2d(pnt_2d* record);
void kv_purge_pnt_2d_array(pnt_2d* record);
void kv_purge_pnt_3d(pnt_3d* record);
void kv_purge_pnt_3d_array(pnt_3d* record);
void kv_purge_poly_2d(poly_2d* record);
void kv_purge_poly_3d(poly_3d* record);
void kv_purge_polyface3d_pntrarray(void* record);
void kv_purge_prism(void* record);
void kv_purge_pyramid(void* record);
void kv_purge_rect_2d(rect_2d* record);
void kv_purge_rnumber(double* record);
void kv_purge_rnumber_array(double* record);
void kv_purge_sphere(void* record);
void kv_purge_tetrahedron(void* record);
void kv_purge_torus(void* record);
void kv_purge_triag_2d(triag_2d* record);
void kv_purge_triangle(triangle* record);
void kv_purge_vector_2d(vector_2d* record);
void kv_purge_vector_3d(vector_3d* record);
void kv_purge_vertexpnt_pntrarray(void* record);

/* Setters take the values first and the record last. Names on one line share
   one routine: their records hold the same sequence of values. */
void kv_set_pnt_2d(double x, double y, pnt_2d* record);
void kv_set_pnt_2dvb(double x, double y, pnt_2d* record);
void kv_set_pnt_3d(double x, double y, double z, pnt_3d* record);
void kv_set_pnt_3dvb(double x, double y, double z, pnt_3d* record);
void kv_set_ile(double a, double b, double c, ile_2d* record);
void kv_set_circle(double cx, double cy, double radius, circle_2d* record);
void kv_set_circle_2d(double cx, double cy, double radius, circle_2d* record);
void kv_set_circle_2dvb(double cx, double cy, double radius, circle_2d* record);
void kv_set_cylcoord(double rho, double theta, double z, cylcoord* record);
void kv_set_sphercoord(double r, double theta, double phi, sphercoord* record);
/* The third value carries the bytes of the record's two 32-bit values. */
void kv_set_dwgrec_2d(double value1, double value2, double codes, dwg_rec_2d* record);
void kv_set_rect_2d(double x1, double y1, double x2, double y2, rect_2d* record);
void kv_set_planeeq(double a, double b, double c, double d, planeeq* record);
void kv_set_polarcoord(double r, double alpha, double beta, double gamma, polarcoord* record);
/* The fourth value carries the bytes of the record's two 32-bit values. */
void kv_set_dwgrec_3d(double value1, double value2, double value3, double codes, dwgrec_3d* record);
void kv_set_rect_3d(double x1, double y1, double z1, double x2, double y2, double z2,
                    rect_3d* record);
void kv_set_triag_2d(double x1, double y1, double x2, double y2, double x3, double y3,
                     triag_2d* record);
void kv_set_triangle(double v1, double v2, double v3, double v4, double v5, double v6,
                     triangle* record);
void kv_set_line_2d(double x1, double y1, double x2, double y2, line_2d* record);
void kv_set_line_2dvb(double x1, double y1, double x2, double y2, line_2d* record);
void kv_set_line_3d(double x1, double y1, double z1, double x2, double y2, double z2,
                    line_3d* record);
void kv_set_line_3dvb(double x1, double y1, double z1, double x2, double y2, double z2,
                      line_3d* record);
/* The sequence number comes last. */
void kv_set_poly_2d(double x, double y, int32_t seqnr, poly_2d* record);
void kv_set_poly_2dvb(double x, double y, int32_t seqnr, poly_2d* record);
void kv_set_polypnt_2d(double x, double y, int32_t seqnr, poly_2d* record);
void kv_set_poly_3d(double x, double y, double z, int32_t seqnr, poly_3d* record);
void kv_set_poly_3dvb(double x, double y, double z, int32_t seqnr, poly_3d* record);
/* Per coordinate: start, then direction. */
void kv_set_ple(double x0, double dx, double y0, double dy, ple_2d* record);
void kv_set_ple_3d(double x0, double dx, double y0, double dy, double z0, double dz,
                   ple_3d* record);
void kv_set_ples(double x0, double dx, double y0, double dy, double z0, double dz, ple_3d* record);
/* A null record is accepted. */
void kv_set_arc_2d(double cx, double cy, double radius, int32_t angle_unit, double start_angle,
                   double end_angle, arc_2d* record);
void kv_set_arc_2dvb(double cx, double cy, double radius, int32_t angle_unit, double start_angle,
                     double end_angle, arc_2d* record);
/* The direction comes first. */
void kv_set_vector_2d(double dx, double dy, double angle, double length, vector_2d* record);
void kv_set_vector_3d(double dx, double dy, double dz, double angle, double length,
                      vector_3d* record);
/* The larger of the semi-axes p and q becomes major. */
void kv_set_ellipse_2d(double cx, double cy, double p, double q, ellipse_2d* record);
void kv_set_parabola_2d(double x, double y, double p, int32_t orientation, double extra,
                        parabola_2d* record);
void kv_set_hyperbola_2d(double cx, double cy, double a, double b, int32_t orientation,
                         double extra, hyperbola_2d* record);

/* Getters mirror the setters: one output pointer per value, the record last. */
void kv_get_pnt_2d(double* x, double* y, const pnt_2d* record);
void kv_get_pnt_2dvb(double* x, double* y, const pnt_2d* record);
void kv_get_pnt_3d(double* x, double* y, double* z, const pnt_3d* record);
void kv_get_pnt_3dvb(double* x, double* y, double* z, const pnt_3d* record);
void kv_get_ile(double* a, double* b, double* c, const ile_2d* record);
void kv_get_circle_2d(double* cx, double* cy, double* radius, const circle_2d* record);
void kv_get_circle_2dvb(double* cx, double* cy, double* radius, const circle_2d* record);
void kv_get_cylcoord(double* rho, double* theta, double* z, const cylcoord* record);
void kv_get_sphercoord(double* r, double* theta, double* phi, const sphercoord* record);
void kv_get_line_2d(double* x1, double* y1, double* x2, double* y2, const line_2d* record);
void kv_get_line_2dvb(double* x1, double* y1, double* x2, double* y2, const line_2d* record);
void kv_get_rect_2d(double* x1, double* y1, double* x2, double* y2, const rect_2d* record);
void kv_get_planeeq(double* a, double* b, double* c, double* d, const planeeq* record);
void kv_get_polarcoord(double* r, double* alpha, double* beta, double* gamma,
                       const polarcoord* record);
void kv_get_line_3d(double* x1, double* y1, double* z1, double* x2, double* y2, double* z2,
                    const line_3d* record);
void kv_get_line_3dvb(double* x1, double* y1, double* z1, double* x2, double* y2, double* z2,
                      const line_3d* record);
void kv_get_rect_3d(double* x1, double* y1, double* z1, double* x2, double* y2, double* z2,
                    const rect_3d* record);
void kv_get_triag_2d(double* x1, double* y1, double* x2, double* y2, double* x3, double* y3,
                     const triag_2d* record);
void kv_get_triag_2dvb(double* x1, double* y1, double* x2, double* y2, double* x3, double* y3,
                       const triag_2d* record);
void kv_get_triangle(double* v1, double* v2, double* v3, double* v4, double* v5, double* v6,
                     const triangle* record);
void kv_get_poly_2d(double* x, double* y, int32_t* seqnr, const poly_2d* record);
void kv_get_poly_2dvb(double* x, double* y, int32_t* seqnr, const poly_2d* record);
void kv_get_polypnt_2d(double* x, double* y, int32_t* seqnr, const poly_2d* record);
void kv_get_poly_3d(double* x, double* y, double* z, int32_t* seqnr, const poly_3d* record);
void kv_get_poly_3dvb(double* x, double* y, double* z, int32_t* seqnr, const poly_3d* record);
void kv_get_polypnt_3d(double* x, double* y, double* z, int32_t* seqnr, const poly_3d* record);
void kv_get_ple(double* x0, double* dx, double* y0, double* dy, const ple_2d* record);
void kv_get_ple_3d(double* x0, double* dx, double* y0, double* dy, double* z0, double* dz,
                   const ple_3d* record);
void kv_get_arc_2d(double* cx, double* cy, double* radius, int32_t* angle_unit, double* start_angle,
                   double* end_angle, const arc_2d* record);
void kv_get_arc_2dvb(double* cx, double* cy, double* radius, int32_t* angle_unit,
                     double* start_angle, double* end_angle, const arc_2d* record);
void kv_get_vector_2d(double* dx, double* dy, double* angle, double* length,
                      const vector_2d* record);
void kv_get_vector_3d(double* dx, double* dy, double* dz, double* angle, double* length,
                      const vector_3d* record);
/* The larger semi-axis comes first. */
void kv_get_ellipse_2d(double* cx, double* cy, double* major, double* minor,
                       const ellipse_2d* record);
void kv_get_parabola_2d(double* x, double* y, double* p, int32_t* orientation, double* extra,
                        const parabola_2d* record);
void kv_get_hyperbola_2d(double* cx, double* cy, double* a, double* b, int32_t* orientation,
                         double* extra, const hyperbola_2d* record);
void kv_get_dwgrec_2d(double* value1, double* value2, int32_t* code1, int32_t* code2,
                      const dwg_rec_2d* record);
void kv_get_dwgrec_3d(double* value1, double* value2, double* value3, int32_t* code1,
                      int32_t* code2, const dwgrec_3d* record);

/* Array elements; the index is trusted to lie within the n + 1 elements. */
void kv_set_array_pnt_2d(double x, double y, int32_t index, pnt_2d* array);
void kv_get_array_pnt_2d(double* x, double* y, int32_t index, const pnt_2d* array);
void kv_set_array_pnt_3d(double x, double y, double z, int32_t index, pnt_3d* array);
void kv_get_array_pnt_3d(double* x, double* y, double* z, int32_t index, const pnt_3d* array);
void kv_set_array_rnumber(double value, int32_t index, double* array);
double kv_get_array_rnumber(int32_t index, const double* array);
void kv_set_array_inumber(int32_t value, int32_t index, int32_t* array);
int32_t kv_get_array_inumber(int32_t index, const int32_t* array);

/* Number lists: every item's data is freed whatever its datatype; the clear
   keeps the header, the purge frees it too. */
void kv_clear_rnumber_list(list_hdr* list);
void kv_purge_rnumber_list(list_hdr* list);

#ifdef __cplusplus
}
#endif

#endif
