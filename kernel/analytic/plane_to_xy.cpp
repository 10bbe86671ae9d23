// The pair of matrices between the plane of a point set and the xy plane.

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"

namespace {

// (p[j] - p[i]) x (p[k] - p[i]).
pnt_3d edgeCross(const pnt_3d* p, int32_t i, int32_t j, int32_t k) {
  pnt_3d u, v, cross;
  kv_vector_sub(&p[j], &p[i], &u);
  kv_vector_sub(&p[k], &p[i], &v);
  kv_crossproduct_3d(&u, &v, &cross);
  return cross;
}

// Three points give the cross product of their two edges; more points the mean
// of the cross products at every vertex, so that no single bend decides.
pnt_3d planeNormal(const pnt_3d* points, int32_t n) {
  if (n == 3) return edgeCross(points, 0, 1, 2);
  pnt_3d sum{0, 0, 0};
  for (int32_t i = 0; i < n; ++i) {
    const pnt_3d cross = edgeCross(points, i, (i + 1) % n, (i + 2) % n);
    kv_vector_add(&sum, &cross, &sum);
  }
  kv_vectormult_3d(&sum, 1.0 / n, &sum);
  return sum;
}

}  // namespace

extern "C" {

int32_t kv_plane_to_xy(const pnt_3d* points, int32_t n, double to_xy[16], double back[16]) {
  if (n < 3) return 1;
  const pnt_3d normal = planeNormal(points, n);
  sphercoord s;
  kv_recttospher(&normal, &s);
  const double theta = s.theta * KV_DEGREES_PER_RADIAN, phi = s.phi * KV_DEGREES_PER_RADIAN;
  const pnt_3d& origin = points[0];

  // The normal turns about z into the xz plane, then about y onto +z.
  kv_getidmatrix3d(to_xy);
  kv_translatematrix3d(-origin.x, -origin.y, -origin.z, to_xy);
  kv_rotationmatrix3d(2, -theta, nullptr, to_xy);
  kv_rotationmatrix3d(1, -phi, nullptr, to_xy);

  kv_getidmatrix3d(back);
  kv_rotationmatrix3d(1, phi, nullptr, back);
  kv_rotationmatrix3d(2, theta, nullptr, back);
  kv_translatematrix3d(origin.x, origin.y, origin.z, back);
  return 0;
}

}  // extern "C"
