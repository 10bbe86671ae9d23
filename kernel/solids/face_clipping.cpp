// Clipping a three- or four-cornered face by a plane. The work is done in
// the plane's own frame, where the plane is z = 0 and a corner's side is the
// sign of its z.

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/kvsolid.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/support/record_alloc.h"

#include <algorithm>
#include <array>

namespace {

using kv::eps;

int side(const pnt_3d& p) { return p.z > eps ? 1 : p.z < -eps ? -1 : 0; }

// A corner of the kept outline and the invisibility of the edge it starts.
struct Corner {
  pnt_3d point;
  bool invisible;
};

class PlaneFrame {
 public:
  // False when the three points span no plane.
  bool define(const pnt_3d plane[3]) {
    pnt_3d normal;
    kv_normal_to_plane(&plane[0], &plane[1], &plane[2], &normal);
    if (kv_vector_len(&normal) <= eps) return false;
    kv_plane_to_xy(plane, 3, to_plane_, to_world_);
    const pnt_3d origin{0, 0, 0}, x{10, 0, 0}, y{0, 10, 0};
    kv_planeeq_3p(&origin, &x, &y, &xy_plane_);
    return true;
  }
  pnt_3d toPlane(const pnt_3d& p) const { return transformed(to_plane_, p); }
  pnt_3d toWorld(const pnt_3d& p) const { return transformed(to_world_, p); }
  // The crossing of the segment's line with the plane.
  bool crossing(const pnt_3d& from, const pnt_3d& to, pnt_3d& out) const {
    const line_3d segment{from, to};
    return kv_intlineplane_ls(&segment, &xy_plane_, &out) != 0;
  }

 private:
  static pnt_3d transformed(const double* matrix, const pnt_3d& p) {
    pnt_3d out;
    kv_transformpnt3d(matrix, &p, &out);
    return out;
  }
  double to_plane_[16];
  double to_world_[16];
  planeeq xy_plane_;
};

void store(face4_3d& out, const PlaneFrame& frame, const std::array<pnt_3d, 4>& corners,
           int32_t invisible_edges) {
  for (std::size_t k = 0; k < 4; ++k) out.corner[k] = frame.toWorld(corners[k]);
  out.invisible_edges = invisible_edges;
}

int32_t edgeBits(std::initializer_list<bool> invisible) {
  int32_t bits = 0, bit = 1;
  for (bool edge : invisible) {
    if (edge) bits |= bit;
    bit <<= 1;
  }
  return bits;
}

}  // namespace

extern "C" {

int32_t kv_clip_3dface(const face4_3d* face, const pnt_3d plane[3], const pnt_3d* keep,
                       face4_3d out[2], list_hdr* cut_points) {
  PlaneFrame frame;
  if (!frame.define(plane)) {
    // No plane cuts nothing.
    out[0] = *face;
    return 0;
  }
  const int n = kv_samepnt3d(&face->corner[2], &face->corner[3]) ? 3 : 4;
  std::array<pnt_3d, 4> corners;
  std::array<int, 4> sides;
  for (int k = 0; k < n; ++k) {
    corners[k] = frame.toPlane(face->corner[k]);
    sides[k] = side(corners[k]);
  }
  const int kept = side(frame.toPlane(*keep));
  const auto sidesEnd = sides.begin() + n;
  const auto keptCorners = std::count(sides.begin(), sidesEnd, kept);
  if (keptCorners == n || (keptCorners == 0 && std::count(sides.begin(), sidesEnd, 0) == n)) {
    out[0] = *face;
    return 0;
  }
  if (keptCorners == 0) return -1;

  // The walk starts at the last corner on the kept side.
  int start = n - 1;
  while (sides[start] != kept) --start;

  // An edge of the kept outline that runs along the plane is the cut, which is
  // no edge of the face; every other one lies on an edge of the face and keeps
  // that edge's flag.
  const auto farSide = [kept](int s) { return s != kept && s != 0; };
  std::array<Corner, 8> emitted;
  int m = 0;
  for (int step = 0; step < n; ++step) {
    const int k = (start + step) % n, next = (k + 1) % n;
    const bool edgeInvisible = (face->invisible_edges >> k) & 1;
    if (!farSide(sides[k]))
      emitted[m++] = {corners[k], edgeInvisible || (sides[k] == 0 && farSide(sides[next]))};
    if (sides[next] == 0 || sides[next] == sides[k]) continue;
    pnt_3d cut;
    if (!frame.crossing(corners[k], corners[next], cut) || kv_samepnt3d(&cut, &corners[k]))
      continue;
    emitted[m++] = {cut, !farSide(sides[k]) || edgeInvisible};
    if (cut_points) {
      pnt_3d* point = kv_create_pnt_3d();
      if (point) *point = frame.toWorld(cut);
      if (point && !ll_add_list_item(cut_points, LL_TAIL, point, LL_PNT_3D)) kv::freeRecord(point);
    }
  }

  const auto c = [&](int k) { return emitted[k].point; };
  const auto hidden = [&](int k) { return emitted[k].invisible; };
  switch (m) {
    case 3:
      store(out[0], frame, {c(0), c(1), c(2), c(2)}, edgeBits({hidden(0), hidden(1), hidden(2)}));
      return 1;
    case 4:
      store(out[0], frame, {c(0), c(1), c(2), c(3)},
            edgeBits({hidden(0), hidden(1), hidden(2), hidden(3)}));
      return 1;
    case 5:
      // The pentagon is split along c2-c0, an edge of neither outline.
      store(out[0], frame, {c(0), c(1), c(2), c(2)}, edgeBits({hidden(0), hidden(1), true}));
      store(out[1], frame, {c(2), c(3), c(4), c(0)},
            edgeBits({hidden(2), hidden(3), hidden(4), true}));
      return 2;
    default:
      // Only a twisted or non-convex face leaves more than five corners.
      return -1;
  }
}

}  // extern "C"
