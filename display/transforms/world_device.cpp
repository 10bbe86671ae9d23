// World points to view points and on to device pixels.

#include "display/kvtransform.h"
#include "display/transforms/boundary_booking.h"
#include "display/transforms/device_rules.h"
#include "display/transforms/view_rules.h"

#include "database/kventity.h"
#include "kernel/kvanalytic.h"
#include "kernel/support/point_transforms.h"
#include "kernel/support/tolerance.h"

#include <bit>
#include <cmath>
#include <limits>
#include <span>

namespace {

using kvview::currentViewport;
using kvview::viewportAt;

// Whether the point lies within the owner's bounds and the extents, edges included,
// where it grows neither: the coordinates go in pairs, both boxes in one pass (most
// drawn points are within, a text's every stroke end among them). A coordinate that
// is no number is within neither, and leaves the answer to the tests one by one.
bool withinBoth(const double* bounds, const pnt_3d& low, const pnt_3d& high, const pnt_3d& point) {
  using Pair = double __attribute__((vector_size(16)));
  const Pair across{point.x, point.y}, depth{point.z, point.z};
  const auto within = (across >= Pair{bounds[0], bounds[1]}) &
                      (across <= Pair{bounds[3], bounds[4]}) & (across >= Pair{low.x, low.y}) &
                      (across <= Pair{high.x, high.y}) & (depth >= Pair{bounds[2], low.z}) &
                      (depth <= Pair{bounds[5], high.z});
  return (within[0] & within[1]) != 0;
}

void bookWorld(scrn_glb* context, entity* owner, const pnt_3d& world) {
  if (owner && withinBoth(owner->bdry, context->extents_min, context->extents_max, world)) return;
  kvview::bookWorldEach(context, owner, world);
}

// Books a transformed point into the owner's view rectangle, its bounds and the
// context extents while a renderer records.
void book(scrn_glb* context, entity* owner, const pnt_3d& world, const pnt_3d& view) {
  if (context->recording != 1) return;
  if (owner) kv_update_entity_view_rect(context, owner, context->current_viewport, view.x, view.y);
  bookWorld(context, owner, world);
}

// The least and the greatest of values in turn, folded from the infinities: a value
// that is no number is passed over, and of equal values the first is kept.
struct Extremes {
  double least = HUGE_VAL, greatest = -HUGE_VAL;
  void add(double value) {
    least = value < least ? value : least;
    greatest = value > greatest ? value : greatest;
  }
  // As ViewReach::Reach finds them: only when every value was no number does the fold
  // end beyond the greatest, where the reach keeps none.
  kvview::ViewReach::Reach reach() const {
    if (least <= greatest) return {least, greatest};
    return {};
  }
};

// Where the points of a chain reach: the least and greatest of each coordinate of its
// world points, which grow no bounds and no extents when within them, and of its views.
struct ChainReach {
  Extremes x, y, z, across, down;
  void addWorld(const pnt_3d& point) {
    x.add(point.x);
    y.add(point.y);
    z.add(point.z);
  }
  // Whether every world point added lies within the corners, edges included.
  bool within(const pnt_3d& low, const pnt_3d& high) const {
    return !(x.least < low.x || y.least < low.y || z.least < low.z || x.greatest > high.x ||
             y.greatest > high.y || z.greatest > high.z);
  }
  kvview::ViewReach views() const {
    kvview::ViewReach reach;
    reach.across = across.reach();
    reach.down = down.reach();
    return reach;
  }
};

// What projected makes of each point of a chain in a plan view without a perspective,
// when every point lies at one depth, bit for bit, as a curve in its plane does: the
// depth below the eye and its test are found once, not for each point, x and y go
// through each step side by side, and the points' reach is found on the way. The loop
// takes every offset from the eye for a finite number and tests them all at its end:
// a point whose offset is none is then viewed again the general way. Each step of a
// view rounds in the order of its operand, through a finite depth, so that the least
// and greatest views are those of the least and greatest points, unless a zero of
// either sign is among them, as equal views of other bits are not: else the views'
// reach is found in order. False for a chain of more than one depth, of a depth that is
// no finite number or of the eye's own depth, with views and reach to be found again.
bool viewLevelChain(const vport_tbl& viewport, std::span<const pnt_3d> points,
                    std::span<pnt_2d> viewed, ChainReach& reach) {
  using Pair = double __attribute__((vector_size(16)));
  if (points.empty()) return true;
  const double z = points.front().z;
  const auto level = std::bit_cast<uint64_t>(z);
  const pnt_3d& eye = viewport.eye;
  const double below = z - eye.z;
  if (!std::isfinite(below)) return false;
  const double depth = viewport.view_matrix[14] - below;
  if (std::fabs(depth) <= KV_TOLERANCE) return false;
  const Pair eyeAcross{eye.x, eye.y}, depths{depth, depth};
  // The folds of Extremes, side by side.
  Pair least{HUGE_VAL, HUGE_VAL}, greatest{-HUGE_VAL, -HUGE_VAL};
  // Less itself, a finite number is 0 and any other none: the sum stays 0 while every
  // offset is finite. Any bit by which a depth differs from the first stays set.
  Pair spread{0.0, 0.0};
  uint64_t otherLevel = 0;
  // Unrolled, four points share the loop's own steps.
#pragma GCC unroll 4
  for (std::size_t i = 0; i < points.size(); ++i) {
    const pnt_3d& point = points[i];
    otherLevel |= std::bit_cast<uint64_t>(point.z) ^ level;
    const Pair at{point.x, point.y};
    const Pair offset = at - eyeAcross;
    spread += offset - offset;
    const Pair view = (offset + 0.0) / depths;
    viewed[i] = {view[0], view[1]};
    least = at < least ? at : least;
    greatest = at > greatest ? at : greatest;
  }
  if (otherLevel != 0) return false;
  const bool finite = spread[0] == 0.0 && spread[1] == 0.0;
  const Pair low = (least - eyeAcross + 0.0) / depths, high = (greatest - eyeAcross + 0.0) / depths;
  Pair viewLeast = depth > 0.0 ? low : high, viewGreatest = depth > 0.0 ? high : low;
  const auto zero = (viewLeast == 0.0) | (viewGreatest == 0.0);
  if (!finite || !std::isfinite(depth) || zero[0] || zero[1]) {
    viewLeast = Pair{HUGE_VAL, HUGE_VAL};
    viewGreatest = -viewLeast;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const pnt_3d& point = points[i];
      const Pair offset = Pair{point.x, point.y} - eyeAcross;
      const auto each = (offset - offset) == 0.0;
      if (!finite && !(each[0] & each[1])) {
        const pnt_3d general = kvview::projected(viewport, true, point);
        viewed[i] = {general.x, general.y};
      }
      const Pair view{viewed[i].x, viewed[i].y};
      viewLeast = view < viewLeast ? view : viewLeast;
      viewGreatest = view > viewGreatest ? view : viewGreatest;
    }
  }
  reach.x = {least[0], greatest[0]};
  reach.y = {least[1], greatest[1]};
  reach.z.add(z);
  reach.across = {viewLeast[0], viewGreatest[0]};
  reach.down = {viewLeast[1], viewGreatest[1]};
  return true;
}

pnt_3d* transformed(pnt_3d* world_out, scrn_glb* context, const vport_tbl* viewport,
                    const pnt_3d& point, pnt_3d* view, entity* owner) {
  if (!world_out || !context || !viewport || !view) return world_out;
  kvview::worldToView(viewport, point, *world_out, *view);
  book(context, owner, *world_out, *view);
  return world_out;
}

// The viewport point of a world point through the record, without booking.
pnt_2d viewportPoint(scrn_glb* context, const vport_tbl* viewport, const pnt_3d& point) {
  const int32_t recording = context->recording;
  context->recording = 0;
  pnt_3d world, view;
  kv_transform_regpnt(&world, context, const_cast<vport_tbl*>(viewport), &point, &view);
  context->recording = recording;
  return {view.x * viewport->scale + viewport->offset_x,
          view.y * viewport->scale + viewport->offset_y};
}

int32_t devicePoint(scrn_glb* context, const vport_tbl* viewport, double x, double y, double z,
                    int32_t* device_x, int32_t* device_y, bool clip) {
  const pnt_2d at = viewportPoint(context, viewport, {x, y, z});
  return clip ? kv_get_vport_pnt(context, at.x, at.y, device_x, device_y)
              : kv_get_vport_pnt_nc(context, at.x, at.y, device_x, device_y);
}

}  // namespace

namespace kvview {

// What kv_transform_blkpnt or kv_transform_regpnt make of the point, found without
// the call through the library's exports: every end of every chord comes here.
pnt_3d viewPoint(scrn_glb* context, vport_tbl& viewport, const pnt_3d& point) {
  pnt_3d world, view;
  if (context->blk_active == 1)
    transformed(&world, context, &viewport, vorn::transformedPoint(context->blk_matrix, point),
                &view, context->block_owner);
  else
    transformed(&world, context, &viewport, point, &view, context->cur_entity);
  return view;
}

void viewChain(scrn_glb* context, const vport_tbl& viewport, std::span<const pnt_3d> points,
               std::span<pnt_2d> viewed) {
  const bool block = context->blk_active == 1;
  entity* owner = block ? context->block_owner : context->cur_entity;
  const bool booking = context->recording == 1;
  const auto placed = [&](const pnt_3d& point) {
    return block ? vorn::transformedPoint(context->blk_matrix, point) : point;
  };
  // A plan view's matrix, found once for the chain, spares each point the products by
  // its zeros and ones.
  const bool down = looksDown(viewport.view_matrix);
  // Points of the entity itself, seen without a UCS, are their own world points.
  const bool plain = !block && viewport.ucs_on != 1;
  ChainReach reach;
  if (!(plain && down && viewport.perspective != 1 &&
        viewLevelChain(viewport, points, viewed, reach))) {
    reach = {};
    for (std::size_t i = 0; i < points.size(); ++i) {
      const pnt_3d world = ucsWorld(&viewport, placed(points[i]));
      const pnt_3d view = projected(viewport, down, world);
      viewed[i] = {view.x, view.y};
      reach.addWorld(world);
      reach.across.add(view.x);
      reach.down.add(view.y);
    }
  }
  if (!booking) return;
  // A point within the owner's bounds and the extents grows neither: a chain wholly
  // within both, as most chains of a drawing are, books none of its points.
  const bool withinOwner = !owner || reach.within({owner->bdry[0], owner->bdry[1], owner->bdry[2]},
                                                  {owner->bdry[3], owner->bdry[4], owner->bdry[5]});
  const bool withinExtents = reach.within(context->extents_min, context->extents_max);
  if (!withinOwner && withinExtents && plain)
    kvview::bookChainBoundary(owner, points);
  else if (!withinOwner || !withinExtents)
    for (const pnt_3d& point : points) {
      const pnt_3d world = ucsWorld(&viewport, placed(point));
      // Within the extents, as a new entity's chains mostly are, a point grows the
      // owner's bounds alone.
      if (withinExtents)
        kvview::bookBoundary(owner, world);
      else
        bookWorld(context, owner, world);
    }
  if (!owner || points.empty()) return;
  reach.views().bookInto(context, owner, context->current_viewport);
}

pnt_3d viewPointBookingWorld(scrn_glb* context, vport_tbl& viewport, const pnt_3d& point) {
  const bool block = context->blk_active == 1;
  pnt_3d world, view;
  worldToView(&viewport, block ? vorn::transformedPoint(context->blk_matrix, point) : point, world,
              view);
  if (context->recording == 1)
    bookWorld(context, block ? context->block_owner : context->cur_entity, world);
  return view;
}

void ViewReach::bookInto(const scrn_glb* context, entity* owner, int32_t slot) const {
  kv_update_entity_view_rect(context, owner, slot, across.least(), down.least());
  kv_update_entity_view_rect(context, owner, slot, across.greatest(), down.greatest());
}

}  // namespace kvview

extern "C" {

pnt_3d* kv_transform_regpnt(pnt_3d* world_out, scrn_glb* context, vport_tbl* viewport,
                            const pnt_3d* point, pnt_3d* view) {
  if (!point) return world_out;
  return transformed(world_out, context, viewport, *point, view,
                     context ? context->cur_entity : nullptr);
}

pnt_3d* kv_transform_blkpnt(pnt_3d* world_out, scrn_glb* context, vport_tbl* viewport,
                            const pnt_3d* point, pnt_3d* view) {
  if (!point || !context) return world_out;
  return transformed(world_out, context, viewport,
                     vorn::transformedPoint(context->blk_matrix, *point), view,
                     context->block_owner);
}

int32_t kv_get_device_pnt(scrn_glb* context, double x, double y, double z, int32_t* device_x,
                          int32_t* device_y) {
  const vport_tbl* viewport = context ? currentViewport(context) : nullptr;
  if (!viewport) return 1;
  return devicePoint(context, viewport, x, y, z, device_x, device_y, true);
}

int32_t kv_get_device_pnt_nc(scrn_glb* context, double x, double y, double z, int32_t* device_x,
                             int32_t* device_y) {
  const vport_tbl* viewport = context ? currentViewport(context) : nullptr;
  if (!viewport) return 1;
  return devicePoint(context, viewport, x, y, z, device_x, device_y, false);
}

int32_t kv_get_vport_device_pnt(scrn_glb* context, int32_t slot, double x, double y, double z,
                                int32_t* device_x, int32_t* device_y) {
  const vport_tbl* viewport = viewportAt(context, slot);
  if (!viewport || !currentViewport(context)) return 1;
  return devicePoint(context, viewport, x, y, z, device_x, device_y, true) ? 0 : 2;
}

int32_t kv_get_vport_device_pnt_nc(scrn_glb* context, int32_t slot, double x, double y, double z,
                                   int32_t* device_x, int32_t* device_y) {
  const vport_tbl* viewport = viewportAt(context, slot);
  if (!viewport || !currentViewport(context)) return 1;
  return devicePoint(context, viewport, x, y, z, device_x, device_y, false) ? 0 : 2;
}

int32_t kv_world_to_device(scrn_glb* context, vport_tbl* viewport, const pnt_3d* point,
                           int32_t* device_x, int32_t* device_y) {
  if (!context) return 3;
  if (!viewport || !point) return 0;
  const pnt_3d moved{point->x + context->world_offset.x, point->y + context->world_offset.y,
                     point->z + context->world_offset.z};
  pnt_3d world, view;
  kv_transform_regpnt(&world, context, viewport, &moved, &view);
  pnt_2d at{view.x * viewport->scale + viewport->offset_x,
            view.y * viewport->scale + viewport->offset_y};
  if (context->device_matrix_on == 1) kv_transformpnt2d(context->device_matrix, &at, &at);
  kv_get_vport_pnt(context, at.x, at.y, device_x, device_y);
  return 0;
}

int32_t kv_get_device_window(scrn_glb* context, vport_tbl* viewport, const pnt_3d* first,
                             const pnt_3d* second, int32_t* x1, int32_t* y1, int32_t* x2,
                             int32_t* y2) {
  if (!context || !viewport || !first || !second || !x1 || !y1 || !x2 || !y2) return 0;
  pnt_3d view1{}, view2{};
  kv_perspective(first, &viewport->eye, viewport->view_matrix, &view1);
  kv_perspective(second, &viewport->eye, viewport->view_matrix, &view2);
  const auto screenX = [&](double x) {
    return kv_get_screen_x(context, x * viewport->scale + viewport->offset_x);
  };
  const auto screenY = [&](double y) {
    return kv_get_screen_y(context, y * viewport->scale + viewport->offset_y);
  };
  *x1 = screenX(view1.x);
  *y1 = screenY(view1.y);
  *x2 = screenX(view2.x);
  *y2 = screenY(view2.y);
  return 0;
}

}  // extern "C"
