// Where a line meets the quadric surface of a sphere, cylinder, ellipsoid or
// paraboloid primitive. The quadric stands at the origin in the primitive's
// own frame, its axis along z, as the generators build it before they place
// and turn the solid.

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/kvsolid.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <array>
#include <optional>

namespace {

using kv::eps;

// The symmetric 4x4 matrix Q of X^T Q X = 0 in homogeneous coordinates.
using Quadric = std::array<std::array<double, 4>, 4>;

Quadric diagonal(double a, double b, double c, double d) {
  Quadric q{};
  q[0][0] = a;
  q[1][1] = b;
  q[2][2] = c;
  q[3][3] = d;
  return q;
}

bool positive(double size) { return size > eps; }

std::optional<Quadric> quadricOf(const solid& body) {
  if (!body.prim_data) return std::nullopt;
  switch (body.solid_type) {
    case KV_SOLID_SPHERE: {
      const double r = static_cast<const sphere_rec*>(body.prim_data)->radius;
      if (!positive(r)) return std::nullopt;
      return diagonal(1 / (r * r), 1 / (r * r), 1 / (r * r), -1);
    }
    case KV_SOLID_CYLINDER: {
      // The record holds the diameters of the ends; the side runs along z.
      const auto& cylinder = *static_cast<const cone_rec*>(body.prim_data);
      if (!positive(cylinder.size_x) || !positive(cylinder.size_y)) return std::nullopt;
      const double rx = cylinder.size_x / 2, ry = cylinder.size_y / 2;
      return diagonal(1 / (rx * rx), 1 / (ry * ry), 0, -1);
    }
    case KV_SOLID_ELLIPSOID: {
      const auto& ellipsoid = *static_cast<const ellipsoid_rec*>(body.prim_data);
      if (!positive(ellipsoid.size_x) || !positive(ellipsoid.size_y) || !positive(ellipsoid.size_z))
        return std::nullopt;
      const double a = ellipsoid.size_x / 2, b = ellipsoid.size_y / 2, c = ellipsoid.size_z / 2;
      return diagonal(1 / (a * a), 1 / (b * b), 1 / (c * c), -1);
    }
    case KV_SOLID_PARABOLOID: {
      const auto& paraboloid = *static_cast<const paraboloid_rec*>(body.prim_data);
      const double p = paraboloid.focal, h = paraboloid.height;
      if (!positive(p) || !positive(h)) return std::nullopt;
      const double k = 1 / ((2 * p * h) * (2 * p * h));
      Quadric q = diagonal(k, 0, k, -1);
      q[1][3] = q[3][1] = -h;
      return q;
    }
    default: return std::nullopt;
  }
}

// u^T Q v.
double form(const Quadric& q, const std::array<double, 4>& u, const std::array<double, 4>& v) {
  double sum = 0;
  for (std::size_t i = 0; i < 4; ++i)
    for (std::size_t j = 0; j < 4; ++j) sum += u[i] * q[i][j] * v[j];
  return sum;
}

}  // namespace

extern "C" {

int32_t kv_int_line_quadric(const ple_3d* line, const solid* body, int32_t* count, pnt_3d* first,
                            pnt_3d* second) {
  if (!count) return 0;
  *count = 0;
  if (!line || !body || !first || !second) return 0;
  const std::optional<Quadric> q = quadricOf(*body);
  if (!q) return 0;
  ple_3d unit = *line;
  if (kv_normallineeqspace(&unit) != 0) return 0;

  const std::array<double, 4> p0{unit.x0, unit.y0, unit.z0, 1}, d{unit.dx, unit.dy, unit.dz, 0};
  const double a = form(*q, d, d), b = 2 * form(*q, d, p0), c = form(*q, p0, p0);
  auto pointAt = [&](double t) {
    return pnt_3d{unit.x0 + t * unit.dx, unit.y0 + t * unit.dy, unit.z0 + t * unit.dz};
  };
  if (kv_parmzero(a, eps)) {
    if (kv_parmzero(b, eps)) return 0;
    *first = pointAt(-c / b);
    *count = 1;
    return 1;
  }
  double t1, t2;
  if (kv_quadratic_eq(a, b, c, &t1, &t2) != 0) return 0;
  *first = pointAt(t1);
  *count = 1;
  if (!kv_parmeq(t1, t2, eps)) {
    *second = pointAt(t2);
    *count = 2;
  }
  return 1;
}

}  // extern "C"
