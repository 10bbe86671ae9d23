// Corners 0 to 3 run counter-clockwise from (x1, y1); the side leaving corner
// i arrives at corner i + 1. A chamfer cuts size x cos 45 degrees from both
// sides of its corner, a rounding its size.

#include "display/splines/box_outline.h"
#include "kernel/kvmath.h"

#include <cmath>

namespace kvview {
namespace {

constexpr double kCos45 = 0.7071;
// The quarter each rounded corner turns through, from its start angle.
constexpr std::array<double, 4> kRoundStart{180.0, 270.0, 0.0, 90.0};

pnt_3d along(const pnt_3d& from, const pnt_3d& to, double distance) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  const double length = std::hypot(dx, dy);
  if (length <= KV_TOLERANCE) return from;
  return {from.x + dx / length * distance, from.y + dy / length * distance, from.z};
}

double cutOf(const box_ent& box, int32_t corner) {
  switch (box.style[corner]) {
    case KV_BOX_CHAMFER: return box.size[corner] * kCos45;
    case KV_BOX_ROUND: return box.size[corner];
    default: return 0.0;
  }
}

}  // namespace

BoxOutline boxOutline(const box_ent& box) {
  const double z = box.p1.z;
  const std::array<pnt_3d, 4> corner{pnt_3d{box.p1.x, box.p1.y, z}, pnt_3d{box.p2.x, box.p1.y, z},
                                     pnt_3d{box.p2.x, box.p2.y, z}, pnt_3d{box.p1.x, box.p2.y, z}};
  std::array<pnt_3d, 4> arriving{}, leaving{};
  for (int32_t i = 0; i < 4; ++i) {
    const pnt_3d& previous = corner[(i + 3) % 4];
    const pnt_3d& next = corner[(i + 1) % 4];
    arriving[i] = along(corner[i], previous, cutOf(box, i));
    leaving[i] = along(corner[i], next, cutOf(box, i));
  }

  BoxOutline outline{};
  for (int32_t i = 0; i < 4; ++i) {
    outline.sides[i] = {leaving[i], arriving[(i + 1) % 4]};
    if (box.style[i] == KV_BOX_CHAMFER) outline.chamfers.push_back({arriving[i], leaving[i]});
    if (box.style[i] == KV_BOX_ROUND) {
      // The centre lies the size inside the corner along both sides.
      const pnt_3d centre{arriving[i].x + leaving[i].x - corner[i].x,
                          arriving[i].y + leaving[i].y - corner[i].y, z};
      outline.rounds.push_back(
          {centre, box.size[i], kRoundStart[i], std::fmod(kRoundStart[i] + 90.0, 360.0)});
    }
  }
  return outline;
}

}  // namespace kvview
