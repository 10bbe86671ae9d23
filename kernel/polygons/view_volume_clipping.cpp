// A closed 3D polygon clipped to a perspective view volume by a pipeline of
// six plane stages (left, right, bottom, top, near, far). Each stage passes
// on the points of the polygon on its inner side and the crossings of the
// edges with its plane; the far stage appends to the output.

#include "kernel/kvclip.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/lists/vertex_records.h"
#include "kernel/numbers/kernel_tolerance.h"

#include <array>

namespace {

using kv::eps;

// The volume's box at depth z0 and the eye distance in front of it.
struct Volume {
  double x0, x1, y0, y1, z0, z1;
};

enum Axis { kX, kY, kZ };

double coordinate(const pnt_3d& p, Axis axis) {
  return axis == kX ? p.x : (axis == kY ? p.y : p.z);
}

// One bounding plane: v = bound + (z - z0) * slope for the coordinate v of
// the axis, the inner side above the bound (lower planes) or below it.
struct Plane {
  Axis axis;
  double bound, slope;
  bool innerAbove;
  bool far;  // the far plane sets z to its depth exactly

  double boundAt(double z, double z0) const { return bound + (z - z0) * slope; }
};

enum class ClipSide { kInside, kOn, kOutside };

// Strictly inside or outside only beyond the tolerance of the bound.
ClipSide sideOf(const Plane& plane, const pnt_3d& p, double z0) {
  const double v = coordinate(p, plane.axis);
  const double b = plane.axis == kZ ? plane.bound : plane.boundAt(p.z, z0);
  const bool above = kv_parmgt(v, b, eps), below = kv_parmlt(v, b, eps);
  if (above) return plane.innerAbove ? ClipSide::kInside : ClipSide::kOutside;
  if (below) return plane.innerAbove ? ClipSide::kOutside : ClipSide::kInside;
  return ClipSide::kOn;
}

// Where the edge from p to c meets the plane.
pnt_3d crossingOf(const Plane& plane, const pnt_3d& p, const pnt_3d& c, double z0) {
  double u;
  if (plane.axis == kZ) {
    u = (p.z - plane.bound) / (p.z - c.z);
  } else {
    const double pv = coordinate(p, plane.axis), cv = coordinate(c, plane.axis);
    u = ((z0 - p.z) * plane.slope + pv - plane.bound) / (pv - cv + (c.z - p.z) * plane.slope);
  }
  pnt_3d at{p.x + u * (c.x - p.x), p.y + u * (c.y - p.y), p.z + u * (c.z - p.z)};
  if (plane.far) at.z = plane.bound;
  return at;
}

class Pipeline {
 public:
  Pipeline(const Volume& v, double d, list_hdr* out) : z0_(v.z0), out_(out) {
    const double s = (v.x0 - v.x1) / (2 * (d + v.z0));
    const double t = (v.y0 - v.y1) / (2 * (d + v.z0));
    planes_ = {{{kX, v.x0, s, true, false},
                {kX, v.x1, -s, false, false},
                {kY, v.y0, t, true, false},
                {kY, v.y1, -t, false, false},
                {kZ, v.z0, 0.0, true, false},
                {kZ, v.z1, 0.0, false, true}}};
    previous_.fill({v.x0, v.y0, v.z0});
  }

  void feed(const pnt_3d& point) { pass(0, point); }

  // Empties the output and numbers anew; the stages keep their last points.
  void restart() {
    kv_clear_polygon(out_);
    seqnr_ = 0;
  }

 private:
  // A point on a plane goes on once, as the crossing of the edge that reaches
  // it from a point off the plane.
  void pass(std::size_t stage, const pnt_3d& c) {
    if (stage == planes_.size()) {
      emit(c);
      return;
    }
    const Plane& plane = planes_[stage];
    const pnt_3d p = previous_[stage];
    const ClipSide from = sideOf(plane, p, z0_), to = sideOf(plane, c, z0_);
    if ((from == ClipSide::kOutside && to != ClipSide::kOutside) ||
        (from == ClipSide::kInside && to != ClipSide::kInside))
      pass(stage + 1, crossingOf(plane, p, c, z0_));
    previous_[stage] = c;
    if (to == ClipSide::kInside) pass(stage + 1, c);
  }

  // A vertex that cannot be made is left out after the memory-error box.
  void emit(const pnt_3d& p) {
    if (kv::addRecord(out_, LL_TAIL, kv::newPointRecord(LL_POLY_3D, p, seqnr_), LL_POLY_3D))
      ++seqnr_;
  }

  double z0_;
  list_hdr* out_;
  std::array<Plane, 6> planes_{};
  std::array<pnt_3d, 6> previous_{};
  int32_t seqnr_ = 0;
};

}  // namespace

// The polygon is fed twice: the first pass leaves each stage holding its last
// point, so that the second pass clips the closing edge as well.
extern "C" int32_t kv_clipline3d(const list_hdr* polygon, double d, const double volume[6],
                                 list_hdr* out, int32_t* flag) {
  if (!polygon || !out || !volume) return 0;
  const Volume v{volume[0], volume[1], volume[2], volume[3], volume[4], volume[5]};
  Pipeline pipeline(v, d, out);
  const int32_t datatype = ll_get_datatype(polygon);
  const auto feedAll = [&] {
    if (!kv::holdsPoint(datatype)) return;
    kv::forEachItemFrom(polygon, polygon->head, [&](const list_item& item) {
      if (item.data) pipeline.feed(kv::pointOf(item.data, datatype));
    });
  };
  feedAll();
  pipeline.restart();
  feedAll();
  const int32_t result = out->count > 0 ? 1 : 0;
  if (flag) *flag = result;
  return result;
}
