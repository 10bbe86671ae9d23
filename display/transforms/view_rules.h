#pragma once
// What every conversion between world and device points asks of a viewport.

#include "database/kvscreen.h"
#include "kernel/support/point_transforms.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace kvview {

// How the viewing direction lies: 1 from +z, 6 from -z, 4 from +y, 2 from -y,
// 3 from +x, 5 from -x, 0 oblique.
int axisCode(const pnt_3d& direction);
// The record of a slot, or null for an empty slot or one outside 0 to 49.
vport_tbl* viewportAt(const scrn_glb* context, int32_t slot);
// Switched on and in the current space: paper space exactly while TILEMODE is 0.
bool shownNow(const scrn_glb* context, const vport_tbl* viewport);
// The first on-screen slot that is shown now and, when checked, holds the
// device point; -1 when there is none.
int32_t onscreenSlotAt(const scrn_glb* context, int32_t x, int32_t y, bool checkPoint);
// The world point after the viewport's UCS, and its view point through the viewport (UCS,
// projection and perspective), the world point after the UCS going to world_out. Inline, as every
// point drawn comes through here.
inline pnt_3d ucsWorld(const vport_tbl* viewport, const pnt_3d& world) {
  return viewport->ucs_on == 1 ? vorn::transformedPoint(viewport->ucs_matrix, world) : world;
}
inline void worldToView(const vport_tbl* viewport, const pnt_3d& world, pnt_3d& world_out,
                        pnt_3d& view) {
  world_out = ucsWorld(viewport, world);
  view = {0.0, 0.0, 0.0};
  vorn::perspectivePoint(world_out, viewport->eye, viewport->view_matrix, view);
  if (viewport->perspective == 1) view = vorn::transformedPoint(viewport->perspective_matrix, view);
}
// Whether the view matrix looks straight down, as a plan view does: x and y kept, z
// measured down from the eye, no twist, and a translation of +0 across.
inline bool looksDown(const double* m) {
  return m[0] == 1.0 && m[1] == 0.0 && m[2] == 0.0 && m[4] == 0.0 && m[5] == 1.0 && m[6] == 0.0 &&
         m[8] == 0.0 && m[9] == 0.0 && m[10] == -1.0 && std::bit_cast<uint64_t>(m[12]) == 0 &&
         std::bit_cast<uint64_t>(m[13]) == 0;
}
// What perspectivePoint makes of the world point through a matrix that looksDown: a
// finite offset from the eye times the matrix's zeros gives zeros, which the sums pass
// over but for a zero's sign, and the last sum, with the +0 translation, makes every
// zero +0; the depth is the matrix's less the offset. False, with nothing found, for an
// offset that is no finite number, which the general path takes.
inline bool lookDown(const pnt_3d& world, const pnt_3d& eye, double depth, pnt_3d& view) {
  const pnt_3d d{world.x - eye.x, world.y - eye.y, world.z - eye.z};
  if (!(std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z))) return false;
  const pnt_3d q{d.x + 0.0, d.y + 0.0, depth - d.z};
  if (!(std::fabs(q.z) <= KV_TOLERANCE)) view = {q.x / q.z, q.y / q.z, q.z};
  return true;
}
// The view point of a world point after the UCS, through the viewport's projection and
// perspective, as worldToView finds it; `down` is looksDown of the viewport's matrix,
// found once for the many points drawn through it.
inline pnt_3d projected(const vport_tbl& viewport, bool down, const pnt_3d& world) {
  pnt_3d view{0.0, 0.0, 0.0};
  if (!(down && lookDown(world, viewport.eye, viewport.view_matrix[14], view)))
    vorn::perspectivePoint(world, viewport.eye, viewport.view_matrix, view);
  return viewport.perspective == 1 ? vorn::transformedPoint(viewport.perspective_matrix, view)
                                   : view;
}
// projected for the many points drawn through one viewport, what every point finds
// alike found once: whether the view looks down, the eye, the depth and the perspective.
// The points of a text share one z, so the depth lookDown finds from a z is kept for the
// next point of that z, by its bits.
class ViewProjection {
 public:
  explicit ViewProjection(const vport_tbl& viewport)
      : viewport_(viewport),
        eye_(viewport.eye),
        depth_(viewport.view_matrix[14]),
        down_(looksDown(viewport.view_matrix)),
        perspective_(viewport.perspective == 1) {}
  // Inline, as every point of a text comes here.
  [[gnu::always_inline]] pnt_3d operator()(const pnt_3d& world) {
    if (!down_) return projected(viewport_, false, world);
    if (std::bit_cast<uint64_t>(world.z) != zBits_) findDepth(world.z);
    const double dx = world.x - eye_.x, dy = world.y - eye_.y;
    const pnt_3d view{(dx + 0.0) / qz_, (dy + 0.0) / qz_, qz_};
    // What lookDown finds when the offset is finite and the depth far from zero, as
    // nearly every point's is; a view coordinate is then a finite number, unless too
    // great for one, which lookDown finds alike. The depth of every other z is no
    // number, so that an offset or a depth that is no finite number, or a depth near
    // zero, takes the general path.
    if (!((view.x - view.x) + (view.y - view.y) == 0.0)) return projected(viewport_, true, world);
    return perspective_ ? vorn::transformedPoint(viewport_.perspective_matrix, view) : view;
  }

 private:
  void findDepth(double z) {
    zBits_ = std::bit_cast<uint64_t>(z);
    const double dz = z - eye_.z;
    qz_ = depth_ - dz;
    if (!std::isfinite(dz) || std::fabs(qz_) <= KV_TOLERANCE)
      qz_ = std::numeric_limits<double>::quiet_NaN();
  }

  const vport_tbl& viewport_;
  pnt_3d eye_;
  double depth_;
  bool down_, perspective_;
  // The depth found last and the z it was found from; the z's bits are a NaN's at first,
  // whose depth is no number.
  uint64_t zBits_ = std::bit_cast<uint64_t>(std::numeric_limits<double>::quiet_NaN());
  double qz_ = std::numeric_limits<double>::quiet_NaN();
};
// The view point of a point of the current entity, or of the block being
// drawn while blk_active is 1; booked into the extents and bounds while
// recording.
pnt_3d viewPoint(scrn_glb* context, vport_tbl& viewport, const pnt_3d& point);
// The least and the greatest view coordinates of points in turn as the view rectangle's
// tests find them: a value replaces one only when strictly beyond it, and one that is no
// number never does; none (no number) while no value has been one. Booked at once, they
// grow a view rectangle, which has no tolerance, as the points one by one would.
struct ViewReach {
  struct Reach {
    // Crossed infinities until a number comes: the first number, an infinity included,
    // leaves low at most high, as its replacing none would, and one that is no number is
    // beyond neither.
    double low = HUGE_VAL, high = -HUGE_VAL;
    void add(double value) {
      low = value < low ? value : low;
      high = value > high ? value : high;
    }
    double least() const { return low <= high ? low : std::numeric_limits<double>::quiet_NaN(); }
    double greatest() const {
      return low <= high ? high : std::numeric_limits<double>::quiet_NaN();
    }
  };
  Reach across, down;
  void add(const pnt_3d& view) {
    across.add(view.x);
    down.add(view.y);
  }
  void bookInto(const scrn_glb* context, entity* owner, int32_t slot) const;
};
// viewPoint but for the owner's view rectangle, which the caller grows by the points'
// ViewReach at once.
pnt_3d viewPointBookingWorld(scrn_glb* context, vport_tbl& viewport, const pnt_3d& point);
// viewPoint for each point of a chain, the views' x and y written to `views`, one for
// each point. The owner's view rectangle takes the chain's least and greatest view
// coordinates once: it grows, without a tolerance, to the same rectangle point by point.
void viewChain(scrn_glb* context, const vport_tbl& viewport, std::span<const pnt_3d> points,
               std::span<pnt_2d> views);
// A device point of the slot's rectangle back on the world plane.
pnt_2d deviceToWorld(const vport_tbl* viewport, int32_t x, int32_t y);

}  // namespace kvview
