// The tests a primitive runs instead of drawing while the context picks: the
// point or segment in device units against the pick point, window, fence or
// polygon of the pick in progress.

#include "display/kvpick.h"
#include "display/pick_hits/pick_hit.h"

#include "database/kvdata.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvpolygon.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>

namespace {

enum PickStyle {
  kWindow = 2,
  kCrossingWindow = 3,
  kNearest = 4,
  kLast = 5,
  kFence = 6,
  kPolygon = 7,
  kFirst = 9,
  kNearestAbove = 11
};

constexpr int32_t kSegment = 1;

std::span<const pnt_2d> definitionPoints(const scrn_glb* context) {
  const int32_t count = std::clamp(context->pick_defpnt_count, 0, KV_PICK_DEFPNTS);
  return {context->pick_defpnts, static_cast<std::size_t>(count)};
}

struct Geometry {
  bool segment;
  pnt_2d from, to;
};

bool crosses(const line_2d& a, const line_2d& b) {
  pnt_2d at;
  int32_t status = 0;
  return kv_intersectls(&a, &b, &at, &status) == 1;
}

// Window styles: the rectangle of the first two definition points.
bool meetsWindow(const scrn_glb* context, const Geometry& tested) {
  const pnt_2d a = context->pick_defpnts[0], b = context->pick_defpnts[1];
  const pnt_2d low{std::min(a.x, b.x), std::min(a.y, b.y)};
  const pnt_2d high{std::max(a.x, b.x), std::max(a.y, b.y)};
  const auto inside = [&](const pnt_2d& p) {
    return p.x >= low.x - vorn::kEngineTolerance.allowance(low.x) &&
           p.x <= high.x + vorn::kEngineTolerance.allowance(high.x) &&
           p.y >= low.y - vorn::kEngineTolerance.allowance(low.y) &&
           p.y <= high.y + vorn::kEngineTolerance.allowance(high.y);
  };
  if (inside(tested.from) || (tested.segment && inside(tested.to))) return true;
  if (!tested.segment) return false;
  const line_2d segment{tested.from, tested.to};
  const pnt_2d corners[] = {low, {high.x, low.y}, high, {low.x, high.y}};
  for (int i = 0; i < 4; ++i)
    if (crosses(segment, {corners[i], corners[(i + 1) % 4]})) return true;
  return false;
}

bool meetsFence(const scrn_glb* context, const Geometry& tested) {
  const auto points = definitionPoints(context);
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (tested.segment) {
      pnt_2d at;
      const line_2d fence{points[i - 1], points[i]}, segment{tested.from, tested.to};
      if (kv_intersect_ls(&fence, &segment, &at)) return true;
      continue;
    }
    const pnt_3d p{points[i - 1].x, points[i - 1].y, 0.0}, q{points[i].x, points[i].y, 0.0};
    const pnt_3d point{tested.from.x, tested.from.y, 0.0};
    ple_3d line;
    kv_lineeqspace(&p, &q, &line);
    if (kv_point_on_line(&line, &point)) return true;
  }
  return false;
}

bool meetsPolygon(const scrn_glb* context, const Geometry& tested) {
  const auto points = definitionPoints(context);
  const auto count = static_cast<int32_t>(points.size());
  const auto inside = [&](const pnt_2d& p) {
    int32_t start = 0;
    return kv_inpolygon(&p, points.data(), &count, &start) != 0;
  };
  if (inside(tested.from) || (tested.segment && inside(tested.to))) return true;
  if (!tested.segment || points.size() < 2) return false;
  const line_2d segment{tested.from, tested.to};
  for (std::size_t i = 0; i < points.size(); ++i)
    if (crosses(segment, {points[i], points[(i + 1) % points.size()]})) return true;
  return false;
}

// The first or last entity of the drawing, read without moving the list's
// current item, which a walk over the drawing may be using.
entity* endEntity(const scrn_glb* context, bool last) {
  const list_hdr* entities = context->drawing ? context->drawing->entities : nullptr;
  const list_item* item = entities ? (last ? entities->tail : entities->head) : nullptr;
  return item ? static_cast<entity*>(item->data) : nullptr;
}

// The entity drawn now is the only one a hit can add twice: the list is
// rebuilt in drawing order, so a repeat can only be its tail.
void listHit(scrn_glb* context) {
  entity* hit = context->pick_owner ? context->pick_owner : context->cur_entity;
  if (!hit) return;
  list_hdr* list = &context->pick_list;
  const auto* tail = list->tail ? static_cast<const entity*>(list->tail->data) : nullptr;
  if (tail && tail->handle == hit->handle) return;
  ll_add_list_item(list, LL_TAIL, hit, context->cur_entity ? context->cur_entity->entity_type : 0);
}

// A hit at this device distance from the pick point, when it is within the
// pick box and nearer than every hit so far.
bool nearer(scrn_glb* context, double distance) {
  const double box = context->pick_box;
  if (distance > box + vorn::kEngineTolerance.allowance(box)) return false;
  if (distance >= context->pick_distance - vorn::kEngineTolerance.allowance(context->pick_distance))
    return false;
  context->pick_entity = context->cur_entity;
  context->pick_distance = distance;
  return true;
}

bool nearestHit(scrn_glb* context, const Geometry& tested) {
  const pnt_2d p = context->pick_point;
  const auto distanceTo = [&](const pnt_2d& q) { return std::hypot(p.x - q.x, p.y - q.y); };
  if (!tested.segment) return nearer(context, distanceTo(tested.from));
  const double dx = tested.to.x - tested.from.x, dy = tested.to.y - tested.from.y;
  const double length = std::hypot(dx, dy);
  if (length > KV_TOLERANCE) {
    // The foot of the pick point along the segment turned onto the x axis.
    const double along = ((p.x - tested.from.x) * dx + (p.y - tested.from.y) * dy) / length;
    if (along >= -KV_TOLERANCE && along <= length + KV_TOLERANCE) {
      const double across = std::fabs((p.x - tested.from.x) * dy - (p.y - tested.from.y) * dx);
      return nearer(context, across / length);
    }
  }
  const bool first = nearer(context, distanceTo(tested.from));
  const bool second = nearer(context, distanceTo(tested.to));
  return first || second;
}

}  // namespace

extern "C" {

int32_t kv_set_pick_entity(scrn_glb* context, int32_t kind, int32_t x1, int32_t y1, int32_t x2,
                           int32_t y2) {
  if (!context) return 0;
  const Geometry tested{kind == kSegment, {double(x1), double(y1)}, {double(x2), double(y2)}};
  const int32_t style = context->pick_style;
  if (style == kNearest || style >= kNearestAbove) return nearestHit(context, tested) ? 1 : 0;
  bool listed = false;
  switch (style) {
    case kWindow:
    case kCrossingWindow: listed = meetsWindow(context, tested); break;
    case kFence: listed = meetsFence(context, tested); break;
    case kPolygon: listed = meetsPolygon(context, tested); break;
    case kLast: context->pick_entity = endEntity(context, true); break;
    case kFirst: context->pick_entity = endEntity(context, false); break;
    default: break;
  }
  if (listed) listHit(context);
  return 0;
}

}  // extern "C"

namespace kvview {

int32_t pickTestInPickMode(scrn_glb* context, int32_t kind, int32_t x1, int32_t y1, int32_t x2,
                           int32_t y2, double between) {
  if (!kv_set_pick_entity(context, kind, x1, y1, x2, y2)) return 0;
  const double hit[] = {double(x1), double(y1), between, double(x2), double(y2)};
  std::copy(std::begin(hit), std::end(hit), context->pick_hit_line);
  return 1;
}

}  // namespace kvview
