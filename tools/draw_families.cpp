// The draw tool's steps per family: typed input asked of kvdialog on event
// kind 3, every other kind handed to the family's construction machine.

#include "kernel/support/angles.h"
#include "tools/kvdialog/kvdialog.h"
#include "tools/tool_object.h"

#include "display/kvtext.h"

#include "database/kvdata.h"
#include "database/kvtext.h"
#include "kernel/kvanalytic.h"

#include <cmath>

namespace {

// Turns one draw-tool event into a placed point or a finished entity. Events other than kind 3 go
// straight to the family's kv_draw_device_ machine. For kind 3 a step asks kvdialog_step_query
// which values were typed, and returns 1 on the give-up bit before touching its state. Enough
// typed values build the entity at once through add_built; fewer are recorded in the state and
// played into the machine by armAndPlace, and the state's count tells the next event where to go
// on.
constexpr int32_t kGiveUp = 0x200;

template <typename State>
using Machine = int32_t (*)(scrn_glb*, int32_t*, int32_t, int32_t, int32_t, State*);

// Arms the machine and places the device point, where it takes the typed
// point whose flag is set.
template <typename State>
int32_t armAndPlace(scrn_glb* context, Machine<State> machine, int32_t& slot, int32_t x, int32_t y,
                    State* state) {
  // Kind 2 has to come before kind 1, and its result is dropped: the caller gets the outcome of
  // the placing call. Callers record a typed bit before coming here, because the machine reads it
  // from the state.
  machine(context, &slot, 2, x, y, state);
  return machine(context, &slot, 1, x, y, state);
}

int32_t typedBits(int32_t flags, int32_t mask) { return flags & mask; }

pnt_2d flat(const pnt_3d& p) { return {p.x, p.y}; }

// Sets a system variable to a stand-in for one call when it is zero, and back
// to zero afterwards.
class ZeroStandIn {
 public:
  using Setter = double (*)(data_area*, double);
  // Only a value within KV_TOLERANCE of zero is replaced. A setting of 45 reaches the builder
  // untouched, and the destructor then leaves it alone too.
  ZeroStandIn(data_area* drawing, double current, Setter set, double stand_in)
      : drawing_(drawing), set_(set), active_(std::fabs(current) <= KV_TOLERANCE) {
    if (active_) set_(drawing_, stand_in);
  }
  ~ZeroStandIn() {
    if (active_) set_(drawing_, 0.0);
  }
  ZeroStandIn(const ZeroStandIn&) = delete;
  ZeroStandIn& operator=(const ZeroStandIn&) = delete;

 private:
  data_area* drawing_;
  Setter set_;
  bool active_;
};

}  // namespace

// Enters a built entity in the drawing and sets slot to KV_TOOL_NONE. A null from the builder
// gives 0 with slot unchanged, so callers can pass a builder's result straight in.
int32_t kv_tool_object::add_built(int32_t& slot, entity* built) {
  if (!built) return 0;
  kv_update_entity_list(context_->drawing, 0, built);
  slot = KV_TOOL_NONE;
  kv_set_draw_last_entity(context_->drawing, 1);
  return 1;
}

int32_t kv_tool_object::line_step(int32_t& slot, int32_t tool, int32_t kind, int32_t x, int32_t y) {
  if (kind != 3) return kv_draw_device_line(context_, &slot, kind, x, y, line_);
  const int32_t flags = kvdialog_step_query(context_, tool, 0);
  if (flags & kGiveUp) return 1;
  data_area* drawing = context_->drawing;
  if (line_->count == 1) {
    if (!(flags & KV_TYPED_SECOND)) return 0;
    line_->typed |= KV_TYPED_SECOND;
    return armAndPlace(context_, kv_draw_device_line, slot, x, y, line_);
  }
  if (line_->count != 0) return 0;
  line_->typed |= typedBits(flags, KV_TYPED_FIRST | KV_TYPED_SECOND);
  const bool first = flags & KV_TYPED_FIRST, second = flags & KV_TYPED_SECOND;
  if (!first) return 0;
  const line_ent& pending = *drawing->spare_line;
  if (!second) {
    if (tool != KV_TOOL_LINE_ACT)
      return armAndPlace(context_, kv_draw_device_line, slot, x, y, line_);
    const double length = kv_get_sys_actlength(drawing);
    if (length <= KV_TOLERANCE) return 0;
    const pnt_3d from = pending.start;
    pnt_3d to{};
    // The angle setting is in degrees and is passed on in radians: 90 goes in as about 1.5708.
    kv_pntangledist_3d(&from, length, kv_get_sys_actangle(drawing) * vorn::kRadiansPerDegree, &to);
    // Has to follow the call above: the end point takes its z from the elevation setting, whatever
    // the call wrote there.
    to.z = kv_get_sys_elevation(drawing);
    return add_built(slot, const_line(from, to));
  }
  if (tool == KV_TOOL_LINE) return add_built(slot, const_line(pending.start, pending.end));
  if (tool == KV_TOOL_LINE_ORTHO) {
    const pnt_3d from = pending.start;
    pnt_3d to = pending.end;
    return add_built(slot, kv_const_line_ortho(context_, &from, &to));
  }
  return 0;
}

int32_t kv_tool_object::arc_step(int32_t& slot, int32_t tool, int32_t kind, int32_t x, int32_t y) {
  if (kind != 3) return kv_draw_device_arc(context_, &slot, kind, x, y, arc_);
  const int32_t flags = kvdialog_step_query(context_, tool, 0);
  if (flags & kGiveUp) return 1;
  const auto next = [&](int32_t bit) {
    if (!(flags & bit)) return 0;
    arc_->typed |= bit;
    return armAndPlace(context_, kv_draw_device_arc, slot, x, y, arc_);
  };
  if (arc_->count == 1) return next(KV_TYPED_SECOND);
  if (arc_->count == 2) return next(KV_TYPED_THIRD);
  if (arc_->count != 0) return 0;
  const pnt_2d a = flat(arc_->typed_points[0]), b = flat(arc_->typed_points[1]);
  const pnt_2d c = flat(arc_->typed_points[2]);
  data_area* drawing = context_->drawing;
  if (tool == KV_TOOL_ARC_3P || tool == KV_TOOL_ARC_SCE) {
    const int32_t all = KV_TYPED_FIRST | KV_TYPED_SECOND | KV_TYPED_THIRD;
    // Recorded even when the set is incomplete. With the first and third typed but not the second,
    // nothing is built; the step falls through to its last line and places the first point.
    arc_->typed |= typedBits(flags, all);
    if ((flags & all) == all)
      return add_built(slot, tool == KV_TOOL_ARC_3P ? kv_const_arc_3p(context_, &a, &b, &c)
                                                    : kv_const_arc_sce(context_, &a, &b, &c));
  } else {
    const int32_t both = KV_TYPED_FIRST | KV_TYPED_SECOND;
    arc_->typed |= typedBits(flags, both);
    if ((flags & both) == both) {
      const pnt_2d third{0.0, 0.0};
      // Stands in for a zero length, and half of it for a zero radius: from (0, 0) to (6, 8) the
      // distance is 10, so the length becomes 10 or the radius 5.
      const double distance = std::hypot(b.x - a.x, b.y - a.y);
      if (tool == KV_TOOL_ARC_SCA) {
        // Must be a named object: the return expression, builder call included, is evaluated
        // before the destructor puts the zero back. An unnamed temporary would be gone before the
        // builder ran.
        const ZeroStandIn angle(drawing, kv_get_sys_actangle(drawing), kv_set_sys_actangle, 180.0);
        return add_built(slot, kv_const_arc_sca(context_, &a, &b, &third));
      }
      if (tool == KV_TOOL_ARC_SCL) {
        const ZeroStandIn length(drawing, kv_get_sys_actlength(drawing), kv_set_sys_actlength,
                                 distance);
        return add_built(slot, kv_const_arc_scl(context_, &a, &b, &third));
      }
      const ZeroStandIn radius(drawing, kv_get_sys_actradius(drawing), kv_set_sys_actradius,
                               distance / 2.0);
      return add_built(slot, kv_const_arc_ser(context_, &a, &b, &third));
    }
  }
  return flags & KV_TYPED_FIRST ? armAndPlace(context_, kv_draw_device_arc, slot, x, y, arc_) : 0;
}

int32_t kv_tool_object::circle_step(int32_t& slot, int32_t tool, int32_t kind, int32_t x,
                                    int32_t y) {
  // KV_TOOL_CIRCLE_T3L takes no typed input: its kind 3 returns 0 without asking kvdialog, while
  // its other kinds reach the machine as usual.
  if (kind != 3 || tool == KV_TOOL_CIRCLE_T3L)
    return kind == 3 ? 0 : kv_draw_device_circle(context_, &slot, kind, x, y, circle_);
  const int32_t flags = kvdialog_step_query(context_, tool, 0);
  if (flags & kGiveUp) return 1;
  const auto place = [&] {
    return armAndPlace(context_, kv_draw_device_circle, slot, x, y, circle_);
  };
  const auto next = [&](int32_t bit) {
    if (!(flags & bit)) return 0;
    circle_->typed |= bit;
    return place();
  };
  const pnt_2d a = flat(circle_->typed_points[0]), b = flat(circle_->typed_points[1]);
  const pnt_2d c = flat(circle_->typed_points[2]);
  const int32_t count = circle_->count;
  if (tool == KV_TOOL_CIRCLE_CR) {
    // Unlike the tools further down, this one goes on to place a point when no second value was
    // typed, instead of returning 0.
    if (count == 1)
      return flags & KV_TYPED_SECOND ? add_built(slot, const_circle_cr(*circle_)) : place();
    if (count != 0) return 0;
    circle_->typed |= typedBits(flags, KV_TYPED_FIRST | KV_TYPED_SECOND);
    const int32_t typed = (flags & KV_TYPED_FIRST ? 1 : 0) + (flags & KV_TYPED_SECOND ? 1 : 0);
    // One typed value is enough when the radius setting is above the tolerance: with a radius of
    // 2.5 the circle is built at once, with 0 a point is placed instead.
    if (typed == 2 || (typed == 1 && kv_get_sys_actradius(context_->drawing) > KV_TOLERANCE))
      return add_built(slot, const_circle_cr(*circle_));
    return place();
  }
  if (count == 1) return next(KV_TYPED_SECOND);
  if (count == 2 && tool == KV_TOOL_CIRCLE_3P) return next(KV_TYPED_THIRD);
  if (count != 0) return 0;
  const int32_t all =
      KV_TYPED_FIRST | KV_TYPED_SECOND | (tool == KV_TOOL_CIRCLE_3P ? KV_TYPED_THIRD : 0);
  circle_->typed |= typedBits(flags, all);
  if ((flags & all) == all)
    return add_built(slot, tool == KV_TOOL_CIRCLE_3P ? kv_const_circle_3p(context_, &a, &b, &c)
                                                     : kv_const_circle_2p(context_, &a, &b));
  return flags & KV_TYPED_FIRST ? place() : 0;
}

int32_t kv_tool_object::pline_step(int32_t& slot, int32_t kind, int32_t x, int32_t y) {
  if (kind != 3) return kv_draw_device_pline(context_, &slot, kind, x, y, pline_);
  // slot can stand for the tool here: kv_draw_tool_step starts it as the tool number and changes
  // it before this call only for kind 0.
  const int32_t flags = kvdialog_step_query(context_, slot, 0);
  if (flags & kGiveUp) return 1;
  // Tested before the typed point, so a point typed along with the finish is not placed. Here
  // alone does kind 3 itself reach a machine.
  if (flags & KV_PLINE_FINISH) {
    pline_->flags |= KV_PLINE_FINISH;
    return kv_draw_device_pline(context_, &slot, 3, x, y, pline_);
  }
  if (!(flags & KV_TYPED_FIRST)) return 0;
  pline_->flags |= KV_TYPED_FIRST;
  return armAndPlace(context_, kv_draw_device_pline, slot, x, y, pline_);
}

int32_t kv_tool_object::point_step(int32_t& slot, int32_t kind, int32_t x, int32_t y) {
  if (kind != 3) return kv_draw_device_pnt(context_, &slot, kind, x, y, point_);
  const int32_t flags = kvdialog_step_query(context_, slot, 0);
  if (flags & kGiveUp) return 1;
  return flags & 0x1 && const_typed_point(flags) ? 1 : 0;
}

int32_t kv_tool_object::text_step(int32_t& slot, int32_t tool, int32_t kind, int32_t x, int32_t y) {
  // A start that returns 0 sets slot to KV_TOOL_NONE, yet the machine below still receives the
  // kind 0 event.
  if (kind == 0 && kvdialog_text_start(context_) == 0) slot = KV_TOOL_NONE;
  if (kind != 3) return kv_draw_device_text(context_, &slot, kind, x, y, text_);
  const int32_t flags = kvdialog_step_query(context_, tool, 0);
  if (flags & kGiveUp) return 1;
  if (text_->count == 1) {
    if (!(flags & KV_TYPED_SECOND)) return 0;
    text_->typed |= KV_TYPED_SECOND;
    return armAndPlace(context_, kv_draw_device_text, slot, x, y, text_);
  }
  if (text_->count != 0) return 0;
  text_->typed |= typedBits(flags, KV_TYPED_FIRST | KV_TYPED_SECOND);
  if ((flags & KV_TYPED_FIRST) && (flags & KV_TYPED_SECOND))
    return add_built(slot, const_typed_text(*text_));
  if (!(flags & KV_TYPED_FIRST)) return 0;
  const int32_t result = armAndPlace(context_, kv_draw_device_text, slot, x, y, text_);
  text_->caller[0] = 1;
  return result;
}

// Measures the pending text for its box, in drawing units and in pixels. The length call takes an
// entity, so spare_entity borrows spare_text as its geometry for that one call; its own type and
// geometry must be put back straight after, or it would keep pointing at the text. Without a
// drawing or either spare object the box stays as it was.
void kv_tool_object::prepare_text_box(int32_t slot) {
  data_area* drawing = context_->drawing;
  entity* pending = drawing ? drawing->spare_entity : nullptr;
  text_ent* text = drawing ? drawing->spare_text : nullptr;
  if (!pending || !text) return;
  const int32_t kept_type = pending->entity_type;
  void* kept = kv_set_entity_geometry(pending, ENTITY_TEXT, text);
  const double length = kv_get_text_length(context_, pending);
  kv_set_entity_geometry(pending, kept_type, kept);
  text_->box_height = kv_get_text_height(text);
  text_->box_width = length;
  text_->box_height_pixels = text_->box_width_pixels = 10;
  if (const vport_tbl* viewport = context_->vport_slot[slot]) {
    // Dividing by the viewport's unit gives pixels, with the fraction cut off: a height of 5 at a
    // unit of 0.4 is 12.5 and gives 12. A unit near zero leaves the 10 set above.
    if (std::fabs(viewport->unit_y) > KV_TOLERANCE)
      text_->box_height_pixels = int32_t(text_->box_height / viewport->unit_y);
    if (std::fabs(viewport->unit_x) > KV_TOLERANCE)
      text_->box_width_pixels = int32_t(length / viewport->unit_x);
  }
  text_->angle_offset = text->rotangle;
}
