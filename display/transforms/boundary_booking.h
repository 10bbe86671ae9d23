#pragma once
// Booking drawn points into an entity's bounds and the drawing's extents.

#include "database/kvscreen.h"
#include "database/kventity.h"
#include "database/support/bound_growth.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <span>

namespace kvview {

// How far a coordinate lies beyond a lower bound, or with `upper` an upper one: within
// it, on it or a hair beyond it (or no number), clearly beyond it, where it becomes the
// bound, or between, where the database's rule settles it.
enum class Beyond { within, clearly, near };
[[gnu::always_inline]] inline Beyond beyondBound(double coordinate, double bound, bool upper) {
  if (!(upper ? coordinate > bound : coordinate < bound)) return Beyond::within;
  if (vorn::clearlyBeyond(coordinate, bound, upper)) return Beyond::clearly;
  return vorn::surelyWithin(coordinate, bound, upper) ? Beyond::within : Beyond::near;
}

// Settles one bound, lower or with `upper` upper, for the coordinate: one clearly beyond
// it becomes it, and one nearer beyond than that sets `near`, for the database's rule to
// settle with the point whole. Each bound moves on its own, so the bounds of a point are
// settled one by one, in any order, before the rule.
[[gnu::always_inline]] inline void growBound(double coordinate, double& bound, bool upper,
                                             bool& near) {
  switch (beyondBound(coordinate, bound, upper)) {
    case Beyond::within: break;
    case Beyond::clearly: bound = coordinate; break;
    case Beyond::near: near = true; break;
  }
}

// The bounds beyond which the point lies, each settled on its own: a coordinate clearly
// beyond its bound becomes it here, and only a point with one nearer beyond than that
// goes to the database's rule, which leaves the bounds settled here as they are.
[[gnu::noinline]] inline void growBeyond(entity* record, const pnt_3d& point) {
  double* box = record->bdry;
  bool near = false;
  for (int bound = 0; bound < 6; ++bound)
    growBound((&point.x)[bound % 3], box[bound], bound >= 3, near);
  if (near) kv_set_entity_boundary(record, &point);
}

// The bounds grow only for a point beyond them, by more than the tolerance, so a
// point within them leaves them as they are: most drawn points are, and they skip
// the call. Inline, as every drawn point comes here.
[[gnu::always_inline]] inline void bookBoundary(entity* record, const pnt_3d& point) {
  if (!record) return;
  const double* box = record->bdry;
  if (point.x < box[0] || point.y < box[1] || point.z < box[2] || point.x > box[3] ||
      point.y > box[4] || point.z > box[5])
    growBeyond(record, point);
}

// Books the points in turn into the record's bounds as bookBoundary books each, the
// bounds held aside while no coordinate needs the database's rule: one nearer beyond
// its bound than clearly needs it with its point whole, in its turn, so then the points
// are booked one by one from the bounds as they were. A new entity's curve grows a
// bound at nearly every point, here at a test or two.
inline void bookChainBoundary(entity* record, std::span<const pnt_3d> points) {
  if (!record) return;
  double low[3], high[3];
  std::copy_n(record->bdry, 3, low);
  std::copy_n(record->bdry + 3, 3, high);
  const auto grow = [](double coordinate, double& bound, bool upper) {
    switch (beyondBound(coordinate, bound, upper)) {
      case Beyond::within: return true;
      case Beyond::clearly: bound = coordinate; return true;
      case Beyond::near: return false;
    }
    return false;
  };
  for (const pnt_3d& point : points)
    if (!(grow(point.x, low[0], false) && grow(point.y, low[1], false) &&
          grow(point.z, low[2], false) && grow(point.x, high[0], true) &&
          grow(point.y, high[1], true) && grow(point.z, high[2], true))) {
      for (const pnt_3d& each : points) bookBoundary(record, each);
      return;
    }
  std::copy_n(low, 3, record->bdry);
  std::copy_n(high, 3, record->bdry + 3);
}

// An extent, lower or with `upper` upper, takes a value beyond it by more than the
// tolerance. A value within the extent is within its tolerance too: one comparison
// settles it.
inline void growExtentSide(double value, double& extent, bool upper) {
  if (upper ? value > extent && value > extent + vorn::kEngineTolerance.allowance(extent)
            : value < extent && value < extent - vorn::kEngineTolerance.allowance(extent))
    extent = value;
}

inline void growExtent(double value, double& minimum, double& maximum) {
  growExtentSide(value, minimum, false);
  growExtentSide(value, maximum, true);
}

// Books a point, after the block transform and the UCS, into the owner's bounds, when
// there is one, and the context's extents.
inline void bookWorldEach(scrn_glb* context, entity* owner, const pnt_3d& world) {
  bookBoundary(owner, world);
  growExtent(world.x, context->extents_min.x, context->extents_max.x);
  growExtent(world.y, context->extents_min.y, context->extents_max.y);
  growExtent(world.z, context->extents_min.z, context->extents_max.z);
}

}  // namespace kvview
