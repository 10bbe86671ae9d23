// Hyperbolas with their axes along x and y: a point at a parameter, an arc
// between two parameters, and both branches out to a distance beyond the
// vertices.

#include "kernel/circles/conic_segments.h"
#include "kernel/kvcircle.h"
#include "kernel/kvmath.h"
#include "kernel/lists/vertex_appender.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using kv::eps;
constexpr const char* pointSetLocation = "kv_hyperpolapnts_3d";

// The branch through the vertex (cx + a, cy) is swept by -1 < t < 1; at
// t = +-1 the point lies at infinity.
bool parameterOnBranch(double t) { return !kv_parmge(t, 1.0, eps) && !kv_parmle(t, -1.0, eps); }

// 0, 80 for a parameter at the branch's ends or beyond 1, 75 for a
// degenerate semi-axis.
int32_t hyperbolaPoint(double cx, double cy, double a, double b, double t, pnt_2d& out) {
  if (kv_parmge(t, 1.0, eps) || kv_parmeq(t, -1.0, eps)) return 80;
  if (kv_parmzero(a, eps) || kv_parmzero(b, eps)) return 75;
  const double denominator = 1.0 - t * t;
  out = {cx + a * (1.0 + t * t) / denominator, cy + 2.0 * b * t / denominator};
  return 0;
}

// Points at equal steps from t0 to t1, made by the point function, which
// reports its own failure; the first failure takes the points back.
template <class PointAt>
int32_t appendHyperbolicArc(int32_t segments, double t0, double t1, list_hdr* list,
                            int32_t datatype, PointAt pointAt) {
  const int32_t n = segments < 1 ? 2 : segments;
  kv::VertexAppender vertices(list, datatype);
  for (int64_t i = 0; i <= n; ++i) {
    pnt_3d p{};
    const int32_t result = pointAt(i == n ? t1 : t0 + i * (t1 - t0) / n, p);
    if (result != 0 || !vertices.add(1, p.x, p.y, p.z)) {
      vertices.takeBack();
      return result != 0 ? result : 80;
    }
  }
  return 0;
}

// A hyperbola about its centre: semi-axis a along the transverse axis (x, or y
// when alongY), b across it.
struct Hyperbola {
  double cx, cy, a, b;
  bool alongY;

  // The first quarter of a branch at distance u >= a from the centre along
  // the transverse axis.
  pnt_2d at(double u) const {
    const double across = b / a * std::sqrt(std::max(0.0, u * u - a * a));
    return alongY ? pnt_2d{cx - across, cy + u} : pnt_2d{cx + u, cy + across};
  }
  pnt_2d vertex() const { return alongY ? pnt_2d{cx, cy + a} : pnt_2d{cx + a, cy}; }
  pnt_2d throughCentre(const pnt_2d& p) const { return {2 * cx - p.x, 2 * cy - p.y}; }
  pnt_2d acrossAxis(const pnt_2d& p) const {
    return alongY ? pnt_2d{2 * cx - p.x, p.y} : pnt_2d{p.x, 2 * cy - p.y};
  }
};

// Each list runs from one far end of its branch over the vertex to the other,
// the second list the first reflected through the centre. The first half is
// numbered 1 at the far end up to half + 1 at the vertex, the second half on
// from there.
int32_t appendBranches(const Hyperbola& h, double d, double z, int32_t datatype, int32_t n,
                       list_hdr* list1, list_hdr* list2) {
  const int32_t half = n / 2;
  const double step = d / half;
  auto firstHalf = [&](int32_t i) {
    if (i == 0) return h.vertex();
    return h.at(i == half ? h.a + d : h.a + i * step);
  };
  kv::VertexAppender branch1(list1, datatype), branch2(list2, datatype);
  auto add = [&](int32_t seqnr, const pnt_2d& p) {
    const pnt_2d q = h.throughCentre(p);
    return branch1.add(seqnr, p.x, p.y, z) && branch2.add(seqnr, q.x, q.y, z);
  };
  bool made = true;
  for (int32_t i = half; made && i >= 0; --i) made = add(half - i + 1, firstHalf(i));
  for (int32_t i = 1; made && i <= half; ++i) made = add(half + 1 + i, h.acrossAxis(firstHalf(i)));
  if (made) return 0;
  branch1.takeBack();
  branch2.takeBack();
  return 80;
}

// The checks and the count shared by both forms; report shows the message of
// a failure in space and does nothing in the plane.
template <class Report>
int32_t appendHyperbola(int32_t orientation, double x1, double y1, double x2, double y2, double z,
                        double d, int32_t* segments, int32_t* count, list_hdr* list1,
                        list_hdr* list2, int32_t datatype, int32_t badMode, Report report) {
  auto fail = [&](const char* key, int32_t result) {
    *segments = 0;
    report(key, result);
    return result;
  };
  if (orientation > 1) return fail("BADMODE", badMode);
  if (d <= eps) return fail("LENGTHZERO", 74);
  if (kv_parmge(x1, x2, eps) || kv_parmge(y1, y2, eps)) return fail("BADRECT", 75);
  const int32_t n = kv::segmentsInMultiples(*segments, 2);
  *segments = n;
  const double width = (x2 - x1) / 2, height = (y2 - y1) / 2;
  const bool alongY = orientation == 1;
  const Hyperbola h = alongY ? Hyperbola{x1 + width, y1 + height, height, width, true}
                             : Hyperbola{x1 + width, y1 + height, width, height, false};
  if (orientation >= 0) {
    const int32_t result = appendBranches(h, d, z, datatype, n, list1, list2);
    if (result != 0) return result;
  }
  *count = n + 1;
  return 0;
}

}  // namespace

extern "C" {

int32_t kv_hyperbola_pnt2d(double cx, double cy, double a, double b, double t, pnt_2d* out) {
  return hyperbolaPoint(cx, cy, a, b, t, *out);
}

int32_t kv_hyperbola_pnt_3d(double cx, double cy, double cz, double a, double b, double t,
                            pnt_3d* out) {
  *out = {};
  pnt_2d p;
  const int32_t result = hyperbolaPoint(cx, cy, a, b, t, p);
  if (result != 0) {
    kv_display_msg("BADTVALUE", result, "kv_hyperbola_pnt_3d");
    return result;
  }
  *out = {p.x, p.y, cz};
  return 0;
}

int32_t kv_hyperbolic_arc2d(double cx, double cy, double a, double b, int32_t* segments, double t0,
                            double t1, list_hdr* list) {
  if (!parameterOnBranch(t0) || !parameterOnBranch(t1)) return 40;
  if (!list) return 40;
  return appendHyperbolicArc(*segments, t0, t1, list, LL_POLY_2D, [&](double t, pnt_3d& p) {
    pnt_2d q;
    const int32_t result = hyperbolaPoint(cx, cy, a, b, t, q);
    p = {q.x, q.y, 0.0};
    return result;
  });
}

int32_t kv_hyperbolic_arc_3d(double cx, double cy, double cz, double a, double b, int32_t* segments,
                             double t0, double t1, list_hdr* list) {
  if (!parameterOnBranch(t0) || !parameterOnBranch(t1)) {
    kv_display_msg("BADTVALUE", 80, "kv_hyperbolic_arc_3d");
    return 80;
  }
  if (!list) return 40;
  return appendHyperbolicArc(*segments, t0, t1, list, LL_POLY_3D, [&](double t, pnt_3d& p) {
    return kv_hyperbola_pnt_3d(cx, cy, cz, a, b, t, &p);
  });
}

int32_t kv_hyperbolapnts(int32_t orientation, const rect_2d* rect, double d, int32_t* segments,
                         int32_t* count, list_hdr* list1, list_hdr* list2) {
  if (!list1 || !list2) return 40;
  return appendHyperbola(orientation, rect->x1, rect->y1, rect->x2, rect->y2, 0.0, d, segments,
                         count, list1, list2, LL_POLY_2D, 40, [](const char*, int32_t) {});
}

int32_t kv_hyperbolapnts_3d(int32_t orientation, const pnt_3d* p1, const pnt_3d* p2, double d,
                            int32_t* segments, int32_t* count, list_hdr* list1, list_hdr* list2) {
  if (!list1 || !list2) return 40;
  return appendHyperbola(
      orientation, p1->x, p1->y, p2->x, p2->y, p1->z, d, segments, count, list1, list2, LL_POLY_3D,
      1, [](const char* key, int32_t result) { kv_display_msg(key, result, pointSetLocation); });
}

}  // extern "C"
