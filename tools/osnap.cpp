// Object snap: the request record, the dispatch by mode and the rules that
// take one point of an entity (angle, centre, insertion, node, perpendicular,
// tangent, intersection).

#include "kernel/support/angles.h"
#include "support/guarded.h"
#include "kernel/support/list_walk.h"
#include "tools/intersections.h"
#include "tools/kvtools.h"
#include "tools/osnap_object.h"
#include "tools/tolerance.h"

#include "display/kvtransform.h"

#include "database/kventtypes.h"
#include "kernel/kvangle.h"
#include "kernel/kvcircle.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

using namespace kvtools;

namespace {

// Turns the object-snap request held in the screen context into one world point.
// kv_set_osnap_properties stores the request, and kv_osnap_entity wraps the context in a
// kv_osnap_object whose snap method chooses the rule. The intersection mode works on the two
// picked entities; the other modes pass through by_mode, which tests the type of the snap entity
// and then calls a rule here or the division code behind feature. Several rules also read the
// segment of the last pick from the context, so that pick must come before the snap. A plain
// success clears the mode, so a further point needs a new request.
bool oneOf(int32_t type, std::initializer_list<int32_t> types) {
  return std::ranges::find(types, type) != types.end();
}

constexpr std::initializer_list<int32_t> kCurves = {ENTITY_CIRCLE, ENTITY_ARC, ENTITY_ELLIPSE};
// These lists hold entity_type codes and nest: kMiddleTypes is this list without 3, kEndTypes is
// kMiddleTypes without kLineTypes, and kVertexTypes is kEndTypes without 4 and 35. A type added
// here also needs a case in feature, which answers nothing for a type it does not handle.
constexpr std::initializer_list<int32_t> kFeatureTypes = {2, 3, 4, 5, 6, 13, 17, 33, 34, 35, 45};
constexpr std::initializer_list<int32_t> kMiddleTypes = {2, 4, 5, 6, 13, 17, 33, 34, 35, 45};
constexpr std::initializer_list<int32_t> kLineTypes = {2, 33, 34};
constexpr std::initializer_list<int32_t> kEndTypes = {4, 5, 6, 13, 17, 35, 45};
constexpr std::initializer_list<int32_t> kVertexTypes = {5, 6, 13, 17, 45};

// Brings a snap angle into [0, 360) and adds the base, the sum into [0, 360].
double snapDegrees(double angle, double base) {
  // With angle -30 and base 90, the angle becomes 330, the sum 420 and the result 60.
  if (!isZero(angle)) {
    while (angle < -kEps) angle += 360.0;
    while (angle >= 360.0 - vorn::kEngineTolerance.allowance(360.0)) angle -= 360.0;
  }
  // A sum of exactly 360 stays 360 instead of becoming 0, so it still matches an arc whose end
  // angle is 360.
  double sum = angle + base;
  while (vorn::kEngineTolerance.gt(sum, 360.0)) sum -= 360.0;
  while (sum < -kEps) sum += 360.0;
  return sum;
}

// Whether an angle about an arc's centre lies on its counter-clockwise sweep.
bool onSweep(double degrees, double start, double end) {
  // The inner fmod keeps the sign of its argument, so 360 is added and the remainder taken again:
  // -90 becomes 270. Measuring from the start lets a sweep pass through 0: for an arc from 350 to
  // 20 the sweep is 30, so 10 degrees (offset 20) lies on it and 30 degrees (offset 40) does not.
  const auto turn = [](double a) { return std::fmod(std::fmod(a, 360.0) + 360.0, 360.0); };
  const double sweep = turn(end - start), offset = turn(degrees - start);
  // A point a hair before the start wraps to an offset of almost 360; the second test still counts
  // it as the start.
  return offset <= sweep + vorn::kEngineTolerance.allowance(sweep) ||
         vorn::kEngineTolerance.eq(offset, 360.0);
}

}  // namespace

pnt_2d kv_osnap_object::a() const {
  return {context_->pick_hit_line[0], context_->pick_hit_line[1]};
}

pnt_2d kv_osnap_object::b() const {
  // The second end begins at index 3 because each end takes three values; only x and y are used.
  return {context_->pick_hit_line[3], context_->pick_hit_line[4]};
}

pnt_3d kv_osnap_object::reference() const {
  // The distances are compared on the device, but the answer is a world end, so the pick must
  // store A with C and B with D in the same order. A tie gives C.
  return vorn::kEngineTolerance.gt(distance2d(cursor(), a()), distance2d(cursor(), b())) ? d()
                                                                                         : c();
}

int32_t kv_osnap_object::snap(pnt_3d& out) const {
  std::optional<Found> found;
  // This mode is tested first because it needs no snap_entity.
  if (request_->snap_mode == KV_OSNAP_INTERSECTION) {
    if (const auto point = intersection()) found = Found{*point};
  } else if (request_->snap_entity && request_->snap_entity->geometry) {
    found = by_mode(*request_->snap_entity);
  }
  if (!found) return 0;
  out = found->point;
  // request_ points into the context, so this const method still changes the caller's request.
  // Result 2 leaves the mode set for another try.
  if (found->result == 1) request_->snap_mode = 0;
  return found->result;
}

std::optional<kv_osnap_object::Found> kv_osnap_object::by_mode(const entity& target) const {
  const int32_t type = target.entity_type;
  const auto point = [](std::optional<pnt_3d> p) {
    return p ? std::optional<Found>(Found{*p}) : std::nullopt;
  };
  switch (request_->snap_mode) {
    // The second argument of feature is the number of parts. An arc is divided along its own
    // sweep, so 8 parts of a 90 degree arc lie 11.25 degrees apart.
    case KV_OSNAP_OCTANT: return oneOf(type, kCurves) ? point(feature(target, 8)) : std::nullopt;
    case KV_OSNAP_QUADRANT: return oneOf(type, kCurves) ? point(feature(target, 4)) : std::nullopt;
    case KV_OSNAP_ANGLE: return oneOf(type, kCurves) ? angle_point(target) : std::nullopt;
    case KV_OSNAP_FEATURE:
      // Only this mode passes on the caller's sub_mode. For a line, -1 is the start, 0 the end, 1
      // the middle, and n from 2 up the division point of n parts nearest to the cursor.
      return oneOf(type, kFeatureTypes) ? point(feature(target, request_->sub_mode)) : std::nullopt;
    case KV_OSNAP_CENTER: {
      if (!oneOf(type, kCurves)) return std::nullopt;
      // Circle, arc and ellipse records all begin with their centre.
      return Found{toWorld(target, *static_cast<const pnt_3d*>(target.geometry))};
    }
    case KV_OSNAP_INSERTION: {
      if (type == ENTITY_INSERT)
        return Found{toWorld(target, static_cast<const insert_ent*>(target.geometry)->insertpnt)};
      if (!oneOf(type, {ENTITY_TEXT, ENTITY_SHAPE, ENTITY_ATTDEF, ENTITY_ATTRIB}))
        return std::nullopt;
      // The cast reads the start of the record as a point, so a type may join the list above only
      // if its record begins with its insertion point.
      return Found{toWorld(target, *static_cast<const pnt_3d*>(target.geometry))};
    }
    case KV_OSNAP_MIDPOINT:
      return oneOf(type, kMiddleTypes) ? point(feature(target, 1)) : std::nullopt;
    // No type is tested, since the rule uses the picked segment and not the target.
    case KV_OSNAP_PERPENDICULAR: return point(perpendicular());
    case KV_OSNAP_NODE:
      return type == ENTITY_POINT
                 ? std::optional<Found>(Found{static_cast<const pnt_ent*>(target.geometry)->pnt})
                 : std::nullopt;
    case KV_OSNAP_TANGENT:
      return type == ENTITY_CIRCLE || type == ENTITY_ARC ? point(tangent(target)) : std::nullopt;
    case KV_OSNAP_ENDPOINT:
      if (oneOf(type, kLineTypes)) return point(feature(target, -2));
      return oneOf(type, kEndTypes) ? point(feature(target, 2)) : std::nullopt;
    case KV_OSNAP_VERTEX:
      return oneOf(type, kVertexTypes) ? point(feature(target, -2)) : std::nullopt;
    default: return std::nullopt;
  }
}

std::optional<kv_osnap_object::Found> kv_osnap_object::angle_point(const entity& target) const {
  const double degrees = snapDegrees(request_->snap_angle, request_->angle_base);
  const double theta = degrees * vorn::kRadiansPerDegree;
  if (target.entity_type == ENTITY_ELLIPSE) {
    const auto& ellipse = *static_cast<const ellipse_ent*>(target.geometry);
    const double major = majorAxisLength(ellipse);
    // For an ellipse theta is the curve parameter, not the angle seen from the centre: with major
    // 10, ratio 0.5 and 45 degrees the offset is (7.07, 3.54), seen at about 26.6 degrees. The
    // point is built with the major axis along x and then turned.
    const pnt_3d p = turnedToMajorAxis(
        ellipse, {ellipse.centre.x + major * std::cos(theta),
                  ellipse.centre.y + major * ellipse.ratio * std::sin(theta), ellipse.centre.z});
    // Ellipse parameters are compared in radians, while the arc branch below compares degrees.
    const bool outside =
        !isWholeEllipse(ellipse) && (vorn::kEngineTolerance.lt(theta, ellipse.start_param) ||
                                     vorn::kEngineTolerance.gt(theta, ellipse.end_param));
    return Found{toWorld(target, p), outside ? 2 : 1};
  }
  // Circle and arc records both begin with centre and radius.
  const auto& circle = *static_cast<const circle_ent*>(target.geometry);
  const pnt_3d p{circle.centre.x + circle.radius * std::cos(theta),
                 circle.centre.y + circle.radius * std::sin(theta), circle.centre.z};
  int32_t result = 1;
  if (target.entity_type == ENTITY_ARC) {
    const auto& arc = *static_cast<const arc_ent*>(target.geometry);
    if (vorn::kEngineTolerance.lt(degrees, arc.start_angle) ||
        vorn::kEngineTolerance.gt(degrees, arc.end_angle))
      result = 2;
  }
  return Found{toWorld(target, p), result};
}

std::optional<pnt_3d> kv_osnap_object::perpendicular() const {
  const pnt_2d from = a(), to = b(), p = cursor();
  const double length = distance2d(from, to);
  // Without this test a segment seen end-on, with A and B together, would divide by zero below.
  if (isZero(length) || isZero(distance3d(c(), d()))) return c();
  const double along_ab =
      ((p.x - from.x) * (to.x - from.x) + (p.y - from.y) * (to.y - from.y)) / length;
  // The cursor is projected onto AB on the device and the fraction reused on CD. With A (100,100),
  // B (300,100) and cursor (150,180), along_ab is 50 and t 0.25, a quarter of the way from C to D.
  // Nothing limits t to 1, so a cursor beyond B gives a point beyond D.
  const double t = std::fabs(along_ab) / length;
  return along(c(), d(), t);
}

std::optional<pnt_3d> kv_osnap_object::tangent(const entity& target) const {
  const auto& record = *static_cast<const circle_ent*>(target.geometry);
  const circle_2d circle{record.centre.x, record.centre.y, record.radius};
  const pnt_2d from{request_->from_point.x, request_->from_point.y};
  line_2d t1{}, t2{};
  int32_t count = 0;
  if (kv_tanpntcircle(&circle, &from, &t1, &t2, &count) != 0 || count < 1) return std::nullopt;
  const pnt_2d centre{circle.cx, circle.cy};
  std::vector<pnt_2d> counted;
  for (const line_2d* t : {&t1, &t2}) {
    // The second tangent is read only when the kernel reports two.
    if (t == &t2 && count < 2) break;
    if (target.entity_type == ENTITY_ARC) {
      const auto& arc = *static_cast<const arc_ent*>(target.geometry);
      if (!onSweep(kv_arcangle(1, &centre, &t->end), arc.start_angle, arc.end_angle)) continue;
    }
    counted.push_back(t->end);
  }
  if (counted.empty()) return std::nullopt;
  pnt_2d chosen = counted.front();
  // Both tangents from one point have equal length (from (5,0) to a circle of radius 3 about the
  // origin, both are 4), so the first is kept unless the distances differ beyond the tolerance.
  if (counted.size() == 2 &&
      vorn::kEngineTolerance.gt(distance2d(from, counted[0]), distance2d(from, counted[1])))
    chosen = counted[1];
  return pnt_3d{chosen.x, chosen.y, record.centre.z};
}

std::optional<pnt_3d> kv_osnap_object::intersection() const {
  // kv_set_osnap_properties does not write pick_entity, so both entities must be put into the
  // request separately.
  const entity* first = request_->pick_entity[0];
  const entity* second = request_->pick_entity[1];
  const auto kind = [](const entity* e) {
    return e && oneOf(e->entity_type, {ENTITY_LINE, ENTITY_CIRCLE, ENTITY_ARC, ENTITY_POLYLINE});
  };
  if (!kind(first) || !kind(second)) return std::nullopt;
  const kv_intersection_finder finder;
  list_hdr* points = finder.find(first, second);
  if (!points) return std::nullopt;
  // This point is compared with device positions, so pick_point[1] must hold device coordinates
  // here.
  const pnt_3d target{request_->pick_point[1].x, request_->pick_point[1].y, 0.0};
  std::optional<pnt_3d> nearest;
  double best = kFarAway;
  for (const list_item* item : vorn::items(points)) {
    const auto& p = *static_cast<const pnt_3d*>(item->data);
    int32_t x = 0, y = 0;
    // The unclipped form gives every point its device place.
    kv_get_device_pnt_nc(context_, p.x, p.y, p.z, &x, &y);
    const double distance = distance3d({double(x), double(y), 0.0}, target);
    if (vorn::kEngineTolerance.lt(distance, best)) {
      best = distance;
      nearest = p;
    }
  }
  // The list belongs to this method; nearest holds a copy, so it outlives the records. A return
  // added after find must purge the list too.
  purgePointList(points);
  return nearest;
}

extern "C" {

int32_t kv_set_osnap_properties(scrn_glb* context, entity* snap_entity, const pnt_3d* pick_points,
                                int32_t pick_count, int32_t snap_mode, int32_t device_x,
                                int32_t device_y, int32_t sub_mode, double snap_angle,
                                double angle_base, const pnt_3d* from_point) {
  if (!context) return 0;
  osnap_request& request = context->osnap_request;
  // Only the pointer is kept, so the entity must live until the snap has run.
  request.snap_entity = snap_entity;
  // Two points are copied whatever pick_count says, so the array must hold at least two. A null
  // array keeps the earlier points, as a null from_point does below.
  if (pick_points) std::copy_n(pick_points, 2, request.pick_point);
  request.pick_count = pick_count;
  request.snap_mode = snap_mode;
  request.device_x = device_x;
  request.device_y = device_y;
  request.sub_mode = sub_mode;
  request.snap_angle = snap_angle;
  request.angle_base = angle_base;
  if (from_point) request.from_point = *from_point;
  return 1;
}

int32_t kv_get_osnap_properties(const scrn_glb* context, int32_t, pnt_3d* pick_points,
                                int32_t* pick_count, int32_t* snap_mode, int32_t* device_x,
                                int32_t* device_y, int32_t* sub_mode, double* snap_angle,
                                double* angle_base, pnt_3d* from_point) {
  if (!context) return 0;
  const osnap_request& request = context->osnap_request;
  // The caller's array needs room for two points; any null output is skipped.
  if (pick_points) std::copy_n(request.pick_point, 2, pick_points);
  if (pick_count) *pick_count = request.pick_count;
  if (snap_mode) *snap_mode = request.snap_mode;
  if (device_x) *device_x = request.device_x;
  if (device_y) *device_y = request.device_y;
  if (sub_mode) *sub_mode = request.sub_mode;
  if (snap_angle) *snap_angle = request.snap_angle;
  if (angle_base) *angle_base = request.angle_base;
  if (from_point) *from_point = request.from_point;
  return 1;
}

int32_t kv_osnap_entity(scrn_glb* context, pnt_3d* point) {
  return vorn::guarded(0, [&]() -> int32_t {
    // This test must come before the constructor, which takes the address of a member of the
    // context.
    if (!context || !point) return 0;
    const kv_osnap_object object(context);
    return object.snap(*point);
  });
}

}  // extern "C"
