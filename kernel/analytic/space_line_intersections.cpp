// Intersection of two lines or segments in space. The crossing is found in the
// xy projection and confirmed in 3D; lines whose projections are parallel are
// intersected in the plane that holds them.

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/analytic/segment_crossing.h"
#include "kernel/numbers/kernel_tolerance.h"

namespace {

using kv::eps;

enum class Bound { kSegments, kLines };

// a + t (b - a).
pnt_3d pointAlong(const pnt_3d& a, const pnt_3d& b, double t) {
  pnt_3d p;
  kv_vector_pnt(&a, &b, t, &p);
  return p;
}

// The points found on the two lines are one point, not the two ends of the
// shortest way between skew lines.
bool samePlace(const pnt_3d& on1, const pnt_3d& on2) {
  return kv_parmeq(on1.x, on2.x, eps) && kv_parmeq(on1.y, on2.y, eps) &&
         kv_parmeq(on1.z, on2.z, eps);
}

line_2d flattened(const double* toPlane, const pnt_3d& a, const pnt_3d& b) {
  pnt_3d fa, fb;
  kv_transformpnt3d(toPlane, &a, &fa);
  kv_transformpnt3d(toPlane, &b, &fb);
  return {{fa.x, fa.y}, {fb.x, fb.y}};
}

// Segments whose xy projections are parallel, bounded whatever the mode: they
// are laid into the plane through the first and the farther end of the second.
int32_t crossInTheirPlane(const line_3d& s1, const line_3d& s2, pnt_3d& out) {
  out = {0, 0, 0};
  const double d1 = kv_distpntlinespace(0, &s2.start, &s1, nullptr);
  const double d2 = kv_distpntlinespace(0, &s2.end, &s1, nullptr);
  if (d1 <= eps && d2 <= eps) return 0;  // one line: no single point

  const pnt_3d plane[3] = {s1.start, s1.end, kv_parmgt(d2, d1, eps) ? s2.end : s2.start};
  double toPlane[16], back[16];
  kv_plane_to_xy(plane, 3, toPlane, back);
  const kv::SegmentCrossing crossing =
      kv::crossSegments(flattened(toPlane, s1.start, s1.end), flattened(toPlane, s2.start, s2.end));
  if (crossing.kind != kv::SegmentCrossing::kFound) return 0;
  // When the nearer end lies off the plane the lines are skew, and the crossing
  // of the flattened segments is no common point.
  if (!samePlace(pointAlong(s1.start, s1.end, crossing.along_first),
                 pointAlong(s2.start, s2.end, crossing.along_second)))
    return 0;
  const pnt_3d inPlane{crossing.point.x, crossing.point.y, 0};
  kv_transformpnt3d(back, &inPlane, &out);
  return 1;
}

int32_t crossInSpace(const line_3d& s1, const line_3d& s2, Bound bound, pnt_3d* out) {
  const pnt_3d &p1 = s1.start, &p2 = s1.end, &q1 = s2.start, &q2 = s2.end;
  const double d1x = p2.x - p1.x, d1y = p2.y - p1.y, d2x = q2.x - q1.x, d2y = q2.y - q1.y;
  const double det = d2y * d1x - d2x * d1y;
  if (kv_parmzero(det, eps)) return crossInTheirPlane(s1, s2, *out);

  const double wx = p1.x - q1.x, wy = p1.y - q1.y;
  const double s = (wy * d2x - wx * d2y) / det, t = (wy * d1x - wx * d1y) / det;
  const pnt_3d on1 = pointAlong(p1, p2, s);
  if (!samePlace(on1, pointAlong(q1, q2, t))) return 0;
  if (bound == Bound::kSegments && !(kv::onSegment(s) && kv::onSegment(t))) return 0;
  *out = on1;
  return 1;
}

// The segment from the line's base point to base point + direction.
line_3d segmentOf(const ple_3d& line) {
  return {{line.x0, line.y0, line.z0}, {line.x0 + line.dx, line.y0 + line.dy, line.z0 + line.dz}};
}

}  // namespace

extern "C" {

int32_t kv_intlinespace_ls(const line_3d* s1, const line_3d* s2, pnt_3d* out) {
  return crossInSpace(*s1, *s2, Bound::kSegments, out);
}

int32_t kv_intlinespace_ple(const ple_3d* l1, const ple_3d* l2, pnt_3d* out) {
  return crossInSpace(segmentOf(*l1), segmentOf(*l2), Bound::kLines, out);
}

int32_t kv_intlinespace(int32_t mode, const ple_3d* l1, const ple_3d* l2, const line_3d* s1,
                        const line_3d* s2, pnt_3d* out, int32_t* result) {
  switch (mode) {
    case 0: return *result = kv_intlinespace_ple(l1, l2, out);
    case 1: return *result = kv_intlinespace_ls(s1, s2, out);
    case 2: return *result = crossInSpace(segmentOf(*l1), *s1, Bound::kSegments, out);
    default: return 0;
  }
}

}  // extern "C"
