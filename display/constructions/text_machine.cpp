// The text machine (tool 19): an insertion point and a direction point, the
// box of the text to come turned along their direction, and the text of the
// drawing's pending text; with the ortho mode on the direction keeps to the
// nearest axis.

#include "display/constructions/construction_steps.h"

#include "display/kvdriver.h"
#include "display/pending_text.h"
#include "display/kvtransform.h"

#include "database/kventtypes.h"
#include "database/kvtext.h"
#include "kernel/kvangle.h"
#include "kernel/kvrecord.h"
#include "kernel/kvlist.h"

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace kvview::construct;

namespace {

// Pi / 180.
constexpr double kRadiansPerDegree = 0.017453292519943295;

// The box from the insertion along the text angle; the angle shown is kept.
void invertBox(scrn_glb* context, device_text_state& state) {
  // The band holds the device points of the insertion and the direction as from x, from y, to x,
  // to y.
  if (!isShown(state.band, 4)) return;
  pnt_2d from{}, to{};
  if (kv_get_world_pnt(context, state.band[0], state.band[1], &from.x, &from.y) != 0 ||
      kv_get_world_pnt(context, state.band[2], state.band[3], &to.x, &to.y) != 0)
    return;
  // This stores the angle that buildText() later adds to the text's rotation, so the box has to be
  // drawn before the text is built.
  state.text_angle = kv_arcangle(1, &from, &to) + state.angle_offset;
  const double radians = state.text_angle * kRadiansPerDegree;
  const double ux = std::cos(radians), uy = std::sin(radians);
  const double w = state.box_width, h = state.box_height, z = elevationOf(context);
  // The corners go along the unit vector (ux, uy) and its left normal (-uy, ux). At 90 degrees
  // with w = 4 and h = 1 they are (0, 0), (0, 4), (-1, 4) and (-1, 0) from the insertion.
  const pnt_3d corners[4] = {{from.x, from.y, z},
                             {from.x + w * ux, from.y + w * uy, z},
                             {from.x + w * ux - h * uy, from.y + w * uy + h * ux, z},
                             {from.x - h * uy, from.y + h * ux, z}};
  device_pnt device[4];
  for (int i = 0; i < 4; ++i) device[i] = deviceOf(context, corners[i], Clip::kUnclipped);
  InvertingPen pen(context);
  for (int i = 0; i < 4; ++i) {
    // The remainder joins the last corner to the first.
    const device_pnt a = device[i], b = device[(i + 1) % 4];
    g_drawline(context, a.x, a.y, b.x, b.y, 1);
  }
}

// Drawing the same box a second time removes it. The band, the box size and the angle offset must
// therefore still be those it was shown with, and the band is zeroed only afterwards.
void eraseBox(scrn_glb* context, device_text_state& state) {
  invertBox(context, state);
  std::fill(state.band, state.band + 4, 0);
}

void showBox(scrn_glb* context, device_text_state& state, bool orthogonal) {
  // The caller must have stored the current event in last_event first.
  if (!showsBand(state.last_event)) return;
  // The old box has to go before the band is overwritten, or its place on the screen would be
  // lost.
  eraseBox(context, state);
  const double z = elevationOf(context);
  if (orthogonal) {
    pnt_2d direction = flat(state.direction);
    orthogonalize(flat(state.insertion), direction);
    // The turned point replaces the one in the record, so the text is built along the axis that
    // the box shows.
    state.direction = {direction.x, direction.y, z};
  }
  const device_pnt from =
      deviceOf(context, {state.insertion.x, state.insertion.y, z}, Clip::kUnclipped);
  const device_pnt to =
      deviceOf(context, {state.direction.x, state.direction.y, z}, Clip::kUnclipped);
  const int32_t band[4] = {from.x, from.y, to.x, to.y};
  std::copy(band, band + 4, state.band);
  invertBox(context, state);
}

// The pending text turned by the text angle; the orthogonal form also takes
// the pending line type and turns the direction point onto an axis.
entity* buildText(scrn_glb* context, device_text_state& state, bool orthogonal) {
  data_area& drawing = *context->drawing;
  text_ent& pending_text = *drawing.spare_text;
  entity* built = nullptr;
  {
    PendingScope pending(drawing, orthogonal ? drawing.action_flags
                                             : drawing.action_flags & ~kvview::kPendingLineType);
    // A typed point wins over the one placed, with the ortho mode on as well.
    const pnt_3d insertion =
        state.typed & KV_TYPED_FIRST ? pending_text.insertpnt : state.insertion;
    pnt_3d direction = state.typed & KV_TYPED_SECOND ? pending_text.alignpnt : state.direction;
    if (orthogonal) {
      pnt_2d turned = flat(direction);
      orthogonalize(flat(insertion), turned);
      // A typed direction keeps its own z; one from the screen takes the header's elevation when
      // the flag is set.
      double height = direction.z;
      if (!(state.typed & KV_TYPED_SECOND) && (pending.flags() & 0x200000))
        height = drawing.header->elevation;
      direction = {turned.x, turned.y, height};
    }
    // A pending rotation of 10 and a direction of 90 degrees give 100.
    pending_text.rotangle += state.text_angle;
    built = kvview::constructPendingText(drawing, pending, insertion, direction);
  }
  // Typed points serve one text only, even when building it failed.
  state.typed = 0;
  return built;
}

// A snap point comes first, then a typed point, then the device position. With the ortho mode on
// only the device position counts here, and a pending snap point is left alone.
std::optional<Taken> insertionPoint(scrn_glb* context, const device_text_state& state,
                                    int32_t event, int32_t x, int32_t y, bool orthogonal) {
  if (!orthogonal) {
    if (auto snapped = takeSnapPoint(context, Clip::kUnclipped)) return snapped;
    if (state.typed & KV_TYPED_FIRST)
      return typed(context, context->drawing->spare_text->insertpnt, Clip::kUnclipped);
  }
  return fromDevice(context, x, y, event == 1, Clip::kUnclipped);
}

// Uses the same order as insertionPoint(). When no point is found the record stays as it was,
// which place() recognises by the direction still being unset.
void takeDirection(scrn_glb* context, device_text_state& state, int32_t event, int32_t x, int32_t y,
                   bool orthogonal) {
  std::optional<Taken> taken;
  if (!orthogonal) {
    taken = takeSnapPoint(context, Clip::kUnclipped);
    if (!taken && (state.typed & KV_TYPED_SECOND))
      taken = typed(context, context->drawing->spare_text->alignpnt, Clip::kUnclipped);
    if (taken) state.count = 2;
  }
  if (!taken) taken = fromDevice(context, x, y, event == 1, Clip::kUnclipped);
  if (!taken) return;
  state.direction = taken->world;
  state.direction_device = taken->device;
}

int32_t place(scrn_glb* context, int32_t* tool, device_text_state& state, int32_t event, int32_t x,
              int32_t y, bool orthogonal) {
  if (state.count == 0) {
    const auto taken = insertionPoint(context, state, event, x, y, orthogonal);
    if (!taken) return 0;
    state.insertion = taken->world;
    state.insertion_device = taken->device;
    state.count = 1;
    markTaken(context, state.blip_mode, taken->device);
    return 0;
  }
  // A second place on the insertion's own pixel would give no direction.
  if (state.count != 1 || state.insertion_device == device_pnt{x, y}) return 0;
  // After a move the direction is already known, and the place confirms it instead of reading its
  // own position.
  if (isUnset(state.direction_device)) takeDirection(context, state, event, x, y, orthogonal);
  if (isUnset(state.direction_device)) return 0;
  if (!orthogonal) {
    // A snap point that is pending now still overrides the direction from a move.
    if (const auto snapped = takeSnapPoint(context, Clip::kUnclipped)) {
      state.direction = snapped->world;
      state.direction_device = snapped->device;
    }
  }
  state.last_event = event;
  markTaken(context, state.blip_mode, state.direction_device);
  // Besides showing the box, this brings text_angle up to date for buildText().
  showBox(context, state, orthogonal);
  // If nothing was added, the box stays on the screen and the tool is not reported as finished.
  if (!addToDrawing(context, tool, buildText(context, state, orthogonal))) return 0;
  eraseBox(context, state);
  return 1;
}

void move(scrn_glb* context, device_text_state& state, int32_t event, int32_t x, int32_t y,
          bool orthogonal) {
  const auto at = fromDevice(context, x, y, event == 5, Clip::kUnclipped);
  // Outside a usable position the last box and direction stay.
  if (!at) return;
  state.last_event = event;
  state.direction = {at->world.x, at->world.y, elevationOf(context)};
  state.direction_device = at->device;
  showBox(context, state, orthogonal);
}

}  // namespace

// A reset leaves both device points unset, so that a place without a move
// before it takes its own point.
extern "C" int32_t kv_draw_device_text(scrn_glb* context, int32_t* tool, int32_t event, int32_t x,
                                       int32_t y, device_text_state* state) {
  if (!context || !tool || !state) return 0;
  // Read at every call, so switching the mode between two places changes how the second one is
  // handled.
  const bool orthogonal = kv_get_sys_orthomode(context->drawing) == 1;
  if (*tool == KV_TOOL_RESET) {
    *state = {};
    state->insertion_device = kUnset;
    state->direction_device = kUnset;
    return 0;
  }
  // A foreign code returns with the record untouched.
  if (*tool != KV_TOOL_TEXT || !drawingOf(context) || !context->drawing->spare_text) return 0;
  // Arming lasts until the next reset. The usual course is arm, place, any number of moves, place;
  // moves count only between the two places.
  if (isArm(event))
    state->armed = 1;
  else if (isPlace(event) && state->armed)
    return place(context, tool, *state, event, x, y, orthogonal);
  else if (isMove(event) && state->armed && state->count == 1)
    move(context, *state, event, x, y, orthogonal);
  return 0;
}
