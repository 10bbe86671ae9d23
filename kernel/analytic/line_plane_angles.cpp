// Angles between lines in the plane, planes and lines in space: unit 0
// degrees, 2 the cosine, and 1 or any other unit radians.

#include "kernel/analytic/clamped_acos.h"
#include "kernel/analytic/record_parts.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <cmath>

namespace {

using kv::direction;
using kv::eps;
using kv::normalOf;

enum Unit { kDegrees = 0, kRadians = 1, kCosine = 2 };

// The angle of a cosine; a cosine within the tolerance of 0 is a right angle.
double angleOf(int32_t unit, double cosine) {
  const bool square = kv_parmzero(cosine, eps);
  switch (unit) {
    case kCosine: return square ? 0.0 : cosine;
    case kDegrees: return square ? 90.0 : kv::clampedAcos(cosine) * KV_DEGREES_PER_RADIAN;
    default: return square ? KV_HALF_PI : kv::clampedAcos(cosine);
  }
}

// The cosine of the acute angle between two lines in the plane; false when
// either has no normal.
bool acuteCosine(ile_2d l1, ile_2d l2, double& cosine) {
  if (kv_normal_ile(&l1) != 0 || kv_normal_ile(&l2) != 0) return false;
  cosine = std::fabs(l1.a * l2.a + l1.b * l2.b);
  return true;
}

double angleBetweenLines(int32_t unit, const ile_2d* l1, const ile_2d* l2) {
  double cosine;
  return acuteCosine(*l1, *l2, cosine) ? angleOf(unit, cosine) : 0.0;
}

}  // namespace

extern "C" {

double kv_angle_lines_cos(const ile_2d* l1, const ile_2d* l2) {
  return angleBetweenLines(kCosine, l1, l2);
}

double kv_angle_lines_deg(const ile_2d* l1, const ile_2d* l2) {
  return angleBetweenLines(kDegrees, l1, l2);
}

double kv_angle_lines_rad(const ile_2d* l1, const ile_2d* l2) {
  return angleBetweenLines(kRadians, l1, l2);
}

double kv_angletwolines(int32_t unit, const ile_2d* l1, const ile_2d* l2) {
  return angleBetweenLines(unit, l1, l2);
}

double kv_angletwoplanes(int32_t unit, const planeeq* p1, const planeeq* p2) {
  planeeq n1 = *p1, n2 = *p2;
  if (kv_normalizeplane(&n1) != 0 || kv_normalizeplane(&n2) != 0) return 0.0;
  if (kv_parallelplanes(&n1, &n2)) return unit == kCosine ? 1.0 : 0.0;
  const pnt_3d a = normalOf(n1), b = normalOf(n2);
  return angleOf(unit, std::fabs(kv_dotproduct_3d(&a, &b)));
}

// Signed: positive when the line runs to the side the normal points to. A
// plane without normal is not reported here and makes the line parallel.
double kv_anglelineplane(int32_t unit, const planeeq* plane, const ple_3d* line) {
  planeeq unitPlane = *plane;
  ple_3d unitLine = *line;
  kv_normalizeplane(&unitPlane);
  if (kv_normallineeqspace(&unitLine) != 0) return 0.0;
  const pnt_3d n = normalOf(unitPlane), d = direction(unitLine);
  const double s = kv_dotproduct_3d(&n, &d);
  if (kv_parmzero(s, eps)) return 0.0;
  switch (unit) {
    case kCosine: return s;
    case kDegrees: return 90.0 - kv::clampedAcos(s) * KV_DEGREES_PER_RADIAN;
    default:
      // The quarter turn has seven decimals here; stored results depend on it.
      return 1.5707962 - kv::clampedAcos(s);
  }
}

// From 0 to 180 degrees: the lines' directions count. Directions too short to
// give an angle are reported under this function's own name.
double kv_anglelinesspace(int32_t unit, const ple_3d* l1, const ple_3d* l2) {
  const pnt_3d d1 = direction(*l1), d2 = direction(*l2);
  const double lengths = kv_vector_sqlen(&d1) * kv_vector_sqlen(&d2);
  if (lengths <= eps) {
    kv_display_msg("BADPECOEFF", 4, "kv_anglelinesspace");
    return 0.0;
  }
  return angleOf(unit, kv_dotproduct_3d(&d1, &d2) / std::sqrt(lengths));
}

}  // extern "C"
