// Every geometric decision of the engine compares doubles within a tolerance
// relative to the second value, with 1 added so that it is absolute near zero.

#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/support/tolerance.h"

#include <cmath>

namespace {

// C callers get exactly 0 or 1.
int32_t truth(bool value) { return value ? 1 : 0; }

}  // namespace

extern "C" {

// The allowance grows with b alone, so swapping the arguments can change the answer near the
// limit. With eps 1e-7 and b = 1000 it is 1e-7 * 1001, about 1e-4.
int32_t kv_parmeq(double a, double b, double eps) { return truth(vorn::Tolerance{eps}.eq(a, b)); }

int32_t kv_parmne(double a, double b, double eps) {
  return truth(std::fabs(a - b) > vorn::Tolerance{eps}.allowance(b));
}

int32_t kv_parmlt(double a, double b, double eps) { return truth(vorn::Tolerance{eps}.lt(a, b)); }

int32_t kv_parmle(double a, double b, double eps) { return truth(vorn::Tolerance{eps}.le(a, b)); }

int32_t kv_parmgt(double a, double b, double eps) { return truth(vorn::Tolerance{eps}.gt(a, b)); }

int32_t kv_parmge(double a, double b, double eps) { return truth(vorn::Tolerance{eps}.ge(a, b)); }

int32_t kv_parmzero(double a, double eps) { return truth(kv::nearZero(a, eps)); }

// The tests against zero use eps as it is, without scaling; a value of exactly eps still counts as
// zero here.
int32_t kv_parmnotzero(double a, double eps) { return truth(std::fabs(a) > eps); }

// Inside the band from -eps to eps both strict tests answer 0 and both inclusive ones 1: with eps
// 1e-7, 5e-8 is neither below nor above zero, yet passes as "at most" and "at least" zero.
int32_t kv_parmltzero(double a, double eps) { return truth(a < -eps); }

int32_t kv_parmlezero(double a, double eps) { return truth(a <= eps); }

int32_t kv_parmgtzero(double a, double eps) { return truth(a > eps); }

int32_t kv_parmgezero(double a, double eps) { return truth(a >= -eps); }

double kv_rmax(double a, double b) { return kv_parmgt(a, b, KV_TOLERANCE) ? a : b; }

double kv_rmin(double a, double b) { return kv_parmlt(a, b, KV_TOLERANCE) ? a : b; }

int32_t kv_imax(int32_t a, int32_t b, int32_t c) {
  if (a >= b && a >= c) return a;
  if (b >= a && b >= c) return b;
  return c;
}

int32_t kv_imin(int32_t a, int32_t b, int32_t c) {
  if (a <= b && a <= c) return a;
  if (b <= a && b <= c) return b;
  return c;
}

// Either bound may be the lower one; each is widened by its own tolerance.
int32_t kv_between(double x, double b, double c) {
  return truth((kv_parmge(x, b, KV_TOLERANCE) && kv_parmle(x, c, KV_TOLERANCE)) ||
               (kv_parmge(x, c, KV_TOLERANCE) && kv_parmle(x, b, KV_TOLERANCE)));
}

// The point lies in the box spanned by the segment's end points.
int32_t kv_inbetween(const line_2d* segment, const pnt_2d* point) {
  if (!segment || !point) return 0;
  // The ends may come in either order. For a level or upright segment both bounds fall on the
  // second end's value, and the tolerance alone gives the box its thickness.
  auto inRange = [](double value, double end1, double end2) {
    return kv_parmge(value, kv_rmin(end1, end2), KV_TOLERANCE) &&
           kv_parmle(value, kv_rmax(end1, end2), KV_TOLERANCE);
  };
  // This tests the box, not the line: for the segment (0, 0) to (10, 10) the point (2, 9) passes.
  // A caller that needs a point on the segment must establish separately that it lies on the line.
  return truth(inRange(point->x, segment->start.x, segment->end.x) &&
               inRange(point->y, segment->start.y, segment->end.y));
}

void kv_settozero(double* value) {
  if (value && kv_parmzero(*value, KV_TOLERANCE)) *value = 0.0;
}

double kv_sumsqrdparms(double a, double b) { return a * a + b * b; }

void kv_exchange(double* a, double* b) {
  if (!a || !b) return;
  double kept = *a;
  *a = *b;
  *b = kept;
}

// A divisor within the tolerance of zero gives 0, so 5e-8 does not become 2e7; callers cannot tell
// this 0 from a quotient by its value alone.
double kv_inverse(double x) { return kv_parmzero(x, KV_TOLERANCE) ? 0.0 : 1.0 / x; }

double kv_degrees(double radians) { return radians * KV_DEGREES_PER_RADIAN; }

double kv_radian(double degrees) { return degrees * KV_RADIANS_PER_DEGREE; }

}  // extern "C"
