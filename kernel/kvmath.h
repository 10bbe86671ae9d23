#ifndef KERNEL_KVMATH_H
#define KERNEL_KVMATH_H
/* kvgeom: tolerance comparisons and scalar functions. */

#include "kernel/kvrecord.h"

#include <stdint.h>

/* The kernel's own tolerance. */
#define KV_TOLERANCE 1e-7

/* The circle's constants with ten decimals. Results that callers compare or
   store depend on these exact values, so they are never replaced by closer ones. */
#define KV_PI 3.1415926536
#define KV_HALF_PI 1.5707963268
#define KV_THREE_HALF_PI 4.7123889804
#define KV_TWO_PI 6.2831853072
#define KV_RADIANS_PER_DEGREE 0.01745329252
#define KV_DEGREES_PER_RADIAN 57.2957795131

#ifdef __cplusplus
extern "C" {
#endif

/* Tolerance comparisons: a equals b when |a - b| <= (|b| + 1) * eps; the
   orderings move b by the same amount; the zero tests use eps itself.
   Each returns 1 for true and 0 for false. */
int32_t kv_parmeq(double a, double b, double eps);
int32_t kv_parmne(double a, double b, double eps);
int32_t kv_parmlt(double a, double b, double eps);
int32_t kv_parmle(double a, double b, double eps);
int32_t kv_parmgt(double a, double b, double eps);
int32_t kv_parmge(double a, double b, double eps);
int32_t kv_parmzero(double a, double eps);
int32_t kv_parmnotzero(double a, double eps);
int32_t kv_parmltzero(double a, double eps);
int32_t kv_parmlezero(double a, double eps);
int32_t kv_parmgtzero(double a, double eps);
int32_t kv_parmgezero(double a, double eps);

/* Minimum, maximum and range tests, with the kernel's tolerance. */
double kv_rmax(double a, double b);
double kv_rmin(double a, double b);
int32_t kv_imax(int32_t a, int32_t b, int32_t c);
int32_t kv_imin(int32_t a, int32_t b, int32_t c);
int32_t kv_between(double x, double b, double c);
int32_t kv_inbetween(const line_2d* segment, const pnt_2d* point);

void kv_settozero(double* value);
double kv_sumsqrdparms(double a, double b);
void kv_exchange(double* a, double* b);
double kv_inverse(double x);
double kv_degrees(double radians);
double kv_radian(double degrees);

/* Greatest common divisor; 1 when either argument is negative. */
int32_t kv_gcd(int32_t u, int32_t v);
/* 0 with both roots stored (the one with the added root first), 1 when the
   equation is degenerate or its roots are complex. */
int32_t kv_quadratic_eq(double a, double b, double c, double* root1, double* root2);

/* Circular functions take radians; the inverse functions return degrees. */
double kv_arctan(double x, double y);
double kv_arcsin(double s);
double kv_arccos(double c);
double kv_arccotangent(double x);
double kv_arcsecant(double x);
double kv_arccosecant(double x);
double kv_secant(double angle);
double kv_cosecant(double angle);
double kv_cotangent(double angle);
double kv_haversine(double angle);

/* Hyperbolic functions; the inverse ones are scaled by 57.2957795131. */
double kv_hsine(double x);
double kv_hcosine(double x);
double kv_htangent(double x);
double kv_hsecant(double x);
double kv_hcosecant(double x);
double kv_hcotangent(double x);
double kv_archsine(double x);
double kv_archcosine(double x);
double kv_archtangent(double x);
double kv_archsecant(double x);
double kv_archcosecant(double x);
double kv_archcotangent(double x);

#ifdef __cplusplus
}
#endif

#endif
