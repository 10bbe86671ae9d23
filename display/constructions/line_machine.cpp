// The line machine: one segment (tool 7), one segment on the nearest axis
// direction (8), a chain of segments (20) and a chain of segments of the act
// length and angle (21); and the two line builders.

#include "display/constructions/construction_steps.h"

#include "database/kventtypes.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"

#include <algorithm>
#include <cmath>

using namespace kvview::construct;

namespace {

// Builds line segments from device events, singly or as a chain in which each segment starts where
// the last one ended. step arms and disarms the machine and passes clicks to place and pointer
// movement to move. place takes the first point, then the second unless a move has already stored
// it, and complete adds the entity and prepares the chain. device_line_state carries the points
// and the band between calls and must be reset before first use, because an unset device point is
// not zero.
void reset(device_line_state& state) {
  state = {};
  // Device point (0, 0) is a valid position, so a point not yet taken needs its own mark; place
  // tests for it on the second point.
  state.first_device = kUnset;
  state.second_device = kUnset;
}

// The point at the act length (or `length`) and the act angle from the first.
pnt_3d alongActAngle(const scrn_glb* context, const pnt_3d& first, double length) {
  const pnt_2d base = flat(first);
  pnt_2d end{};
  kv_pntangledist(0, &base, length, context->drawing->header->actangle, &end);
  // The end lies at the drawing's elevation, whatever z the first point has.
  return {end.x, end.y, elevationOf(context)};
}

// Erases the old band and shows the segment between the stored points; the
// orthogonal tool first turns the second point onto an axis after the events
// that fix it.
void showBand(scrn_glb* context, device_line_state& state, bool orthogonal) {
  if (!showsBand(state.last_event)) return;
  // Must come before showLine, which overwrites the band and with it the only record of what is on
  // the screen.
  invertLine(context, state.band);
  const double elevation = elevationOf(context);
  // Events 14 and 8 show the band without turning the point.
  const bool turn = state.last_event == 1 || state.last_event == 15 || state.last_event == 5 ||
                    state.last_event == 9;
  if (orthogonal && turn) {
    pnt_2d second = flat(state.second);
    orthogonalize(flat(state.first), second);
    // Stored back, so that buildLine starts from the point shown.
    state.second = {second.x, second.y, elevation};
  }
  const pnt_3d first{state.first.x, state.first.y, orthogonal ? state.first.z : elevation};
  showLine(context, state.band, first, {state.second.x, state.second.y, elevation});
}

void eraseBand(scrn_glb* context, device_line_state& state) {
  invertLine(context, state.band);
  // After the inversion, all zeros mark the band as not shown.
  std::fill(state.band, state.band + 4, 0);
}

// The segment of the stored or typed points with the pending properties.
entity* buildLine(scrn_glb* context, device_line_state& state, bool orthogonal) {
  data_area* drawing = drawingOf(context);
  if (!drawing) return nullptr;
  entity* built = nullptr;
  {
    PendingScope pending(*drawing);
    // A reference to the spare line; the points are copied from it below, before it is initialised
    // again.
    const line_ent& typed_line = *drawing->spare_line;
    // A typed point overrides the one stored from the device.
    const pnt_3d first = state.typed & KV_TYPED_FIRST ? typed_line.start : state.first;
    pnt_3d second = state.typed & KV_TYPED_SECOND ? typed_line.end : state.second;
    if (orthogonal) {
      pnt_2d turned = flat(second);
      // showBand may have turned the point already; orthogonalize leaves a point on an axis alone,
      // so turning again changes nothing.
      if (state.last_event == 1 || state.last_event == 15) orthogonalize(flat(first), turned);
      double height = second.z;
      // A typed second point keeps its own z even with this flag set.
      if (!(state.typed & KV_TYPED_SECOND) && (pending.flags() & 0x200000))
        height = drawing->header->elevation;
      second = {turned.x, turned.y, height};
    }
    built = kv_construct_line(drawing, &first, &second);
    pending.finish(built);
    // Forgets the typed points once they are used, so they cannot enter the next segment.
    kv_init_line_ent(drawing->spare_line);
  }
  // Cleared even when the kernel returned no line.
  state.typed = 0;
  return built;
}

// Adds the segment; a chain goes on from its end.
int32_t complete(scrn_glb* context, int32_t* tool, device_line_state& state, int32_t x, int32_t y,
                 bool orthogonal) {
  // Read before addToDrawing, which overwrites the tool code on success.
  const int32_t chain = *tool == KV_TOOL_LINE_CHAIN || *tool == KV_TOOL_LINE_ACT;
  if (!addToDrawing(context, tool, buildLine(context, state, orthogonal))) return 0;
  eraseBand(context, state);
  if (chain) {
    // After a segment from (0, 0) to (10, 0) the next one starts at (10, 0). Only x and y move on;
    // z stays that of the first point.
    state.first.x = state.second.x;
    state.first.y = state.second.y;
    // The click becomes the first device point, so another click at the same position is refused
    // by place.
    state.first_device = {x, y};
    state.count = 1;
  }
  return 1;
}

// The first point: a snapped or typed one (not for the orthogonal tool), else
// the device point.
std::optional<Taken> firstPoint(scrn_glb* context, const device_line_state& state, int32_t event,
                                int32_t x, int32_t y, bool orthogonal) {
  if (!orthogonal) {
    if (auto snapped = takeSnapPoint(context)) return snapped;
    // The flag stays set, because buildLine reads the typed point again and then clears it.
    if (state.typed & KV_TYPED_FIRST) return typed(context, context->drawing->spare_line->start);
  }
  // Of the place events only 1 uses the snap grid.
  return fromDevice(context, x, y, event == 1);
}

// Fills the second point when no move has: snapped or typed points complete
// the count, a device point leaves it at 1.
void takeSecondPoint(scrn_glb* context, int32_t tool, device_line_state& state, int32_t event,
                     int32_t x, int32_t y) {
  const double act_length = context->drawing->header->actlength;
  const double act_angle = context->drawing->header->actangle;
  if (tool == KV_TOOL_LINE_ACT) {
    // Taken without the grid, since the act values or the pointer decide the end.
    const auto at = fromDevice(context, x, y, false);
    if (!at) return;
    state.second = at->world;
    state.second_device = at->device;
    // With neither act value set, the segment simply runs to the pointer.
    if (std::fabs(act_angle) <= KV_TOLERANCE && std::fabs(act_length) <= KV_TOLERANCE) return;
    const pnt_2d first = flat(state.first), second = flat(at->world);
    // With only an act angle, the pointer gives the length: angle 30, first point (0, 0) and
    // pointer (3, 4) give length 5 and an end near (4.33, 2.5).
    const double length =
        std::fabs(act_length) <= KV_TOLERANCE ? kv_distance(&first, &second) : act_length;
    state.second = alongActAngle(context, state.first, length);
    // Follows the computed end, so the mark appears there and not at the pointer.
    state.second_device = deviceOf(context, state.second);
    return;
  }
  std::optional<Taken> taken;
  // The orthogonal tool takes its second point from the device alone.
  if (tool != KV_TOOL_LINE_ORTHO) {
    taken = takeSnapPoint(context);
    if (!taken && (state.typed & KV_TYPED_SECOND))
      taken = typed(context, context->drawing->spare_line->end);
    if (taken) state.count = 2;
  }
  if (!taken) taken = fromDevice(context, x, y, event == 1);
  if (!taken) return;
  state.second = taken->world;
  state.second_device = taken->device;
}

// Returns 1 when a segment was added. A first click normally only stores its point.
int32_t place(scrn_glb* context, int32_t* tool, device_line_state& state, int32_t event, int32_t x,
              int32_t y) {
  const bool orthogonal = *tool == KV_TOOL_LINE_ORTHO;
  if (state.count == 0) {
    const auto taken = firstPoint(context, state, event, x, y, orthogonal);
    if (!taken) return 0;
    state.first = taken->world;
    state.first_device = taken->device;
    state.count = 1;
    markTaken(context, state.blip_mode, state.first_device);
    const double act_length = context->drawing->header->actlength;
    // With an act length set, the first click of this tool is enough: the end follows from length
    // and angle, and the segment is completed at once.
    if (*tool != KV_TOOL_LINE_ACT || std::fabs(act_length) <= KV_TOLERANCE) return 0;
    state.second = alongActAngle(context, state.first, act_length);
    state.second_device = deviceOf(context, state.second);
    return complete(context, tool, state, x, y, false);
  }
  // A click on the first device point would give a segment without length, so it is ignored.
  if (state.count != 1 || state.first_device == device_pnt{x, y}) return 0;
  // A move has usually stored the second point already, and then the click only confirms it.
  if (isUnset(state.second_device)) takeSecondPoint(context, *tool, state, event, x, y);
  // Still unset means that no second point was found; the machine waits for another event.
  if (isUnset(state.second_device)) return 0;
  if (!orthogonal) {
    // A snap point replaces even a point stored by a move. If takeSecondPoint took it already, the
    // flag is clear and nothing changes here.
    if (const auto snapped = takeSnapPoint(context)) {
      state.second = snapped->world;
      state.second_device = snapped->device;
    }
  }
  // Set before showBand and buildLine, which both decide by it whether to turn the point.
  state.last_event = event;
  markTaken(context, state.blip_mode, state.second_device);
  showBand(context, state, orthogonal);
  return complete(context, tool, state, x, y, orthogonal);
}

void move(scrn_glb* context, int32_t tool, device_line_state& state, int32_t event, int32_t x,
          int32_t y) {
  // Of the move events only 5 uses the snap grid.
  const auto at = fromDevice(context, x, y, event == 5);
  if (!at) return;
  state.last_event = event;
  // Storing the pointer position also tells place that a second point exists.
  state.second_device = {x, y};
  state.second = {at->world.x, at->world.y, elevationOf(context)};
  showBand(context, state, tool == KV_TOOL_LINE_ORTHO);
}

int32_t step(scrn_glb* context, int32_t* tool, device_line_state& state, int32_t event, int32_t x,
             int32_t y) {
  if (isArm(event)) {
    state.armed = 1;
  } else if (isDisarm(event)) {
    // Only the flag changes; points taken so far survive until the machine is armed again.
    state.armed = 0;
  } else if (isPlace(event) && state.armed) {
    return place(context, tool, state, event, x, y);
  } else if (isMove(event) && state.armed) {
    // A move has something to show only after exactly one point; at any other count it disarms the
    // orthogonal tool and leaves the others as they are.
    if (state.count == 1)
      move(context, *tool, state, event, x, y);
    else if (*tool == KV_TOOL_LINE_ORTHO)
      state.armed = 0;
  }
  return 0;
}

// Both ends are put at the drawing's elevation and their own z is ignored. Unlike buildLine, this
// opens no pending scope and leaves the spare line alone.
entity* buildSegment(scrn_glb* context, const pnt_3d& first, const pnt_3d& second) {
  if (!context) return nullptr;
  const double elevation = elevationOf(context);
  const pnt_3d from{first.x, first.y, elevation}, to{second.x, second.y, elevation};
  return kv_construct_line(context->drawing, &from, &to);
}

}  // namespace

extern "C" {

int32_t kv_draw_device_line(scrn_glb* context, int32_t* tool, int32_t event, int32_t x, int32_t y,
                            device_line_state* state) {
  if (!context || !tool || !state) return 0;
  state->blip_mode = kv_get_sys_blipmode(context->drawing);
  switch (*tool) {
    // Also clears the blip mode just read, which the next call reads again.
    case KV_TOOL_RESET: reset(*state); return 0;
    case KV_TOOL_LINE:
    case KV_TOOL_LINE_ORTHO:
    case KV_TOOL_LINE_CHAIN:
    case KV_TOOL_LINE_ACT:
      // The functions below read the header without testing it, so this check has to come first.
      if (!drawingOf(context)) return 0;
      return step(context, tool, *state, event, x, y);
    default: return 0;
  }
}

entity* kv_const_line_seg(scrn_glb* context, const pnt_3d* first, const pnt_3d* second) {
  if (!first || !second) return nullptr;
  return buildSegment(context, *first, *second);
}

// The second point is also an output: (10, 3) seen from (0, 0) comes back as about (10.44, 0). Its
// z is left as given, although the line itself lies at the elevation.
entity* kv_const_line_ortho(scrn_glb* context, const pnt_3d* first, pnt_3d* second) {
  if (!context || !first || !second) return nullptr;
  pnt_2d turned = flat(*second);
  orthogonalize(flat(*first), turned);
  second->x = turned.x;
  second->y = turned.y;
  return buildSegment(context, *first, *second);
}

}  // extern "C"
