// Panning a viewport within the limits and scrolling it by its scroll bars.

#include "display/kvviewport.h"
#include "display/kvzoom.h"
#include "display/transforms/view_rules.h"

#include "database/kvdata.h"
#include "kernel/support/tolerance.h"

#include <cmath>
#include <cstdlib>

namespace {

using kvview::viewportAt;

// Keeps one axis of the moved window inside [low, high] while the move goes
// towards that side: the window shifts back by its overshoot, keeping its
// size. 1 when it was stopped, 2 when it stayed inside.
int32_t keepInside(double& first, double& second, double low, double high, double step) {
  if (step > 0.0) {
    if (second < high - vorn::kEngineTolerance.allowance(high)) return 2;
    first -= second - high;
    second = high;
    return 1;
  }
  if (first > low + vorn::kEngineTolerance.allowance(low)) return 2;
  second += low - first;
  first = low;
  return 1;
}

}  // namespace

extern "C" {

int32_t kv_pan_vport(scrn_glb* context, int32_t slot, double dx, double dy) {
  vport_tbl* v = viewportAt(context, slot);
  if (!v || !context->drawing || !context->drawing->header) return 0;
  const bool acrossX = std::fabs(dx) > KV_TOLERANCE, acrossY = std::fabs(dy) > KV_TOLERANCE;
  if (!acrossX && !acrossY) return 3;
  const header& values = *context->drawing->header;
  const pnt_2d low = values.limmin, high = values.limmax;
  double stepX = dx, stepY = dy;
  if (values.panpercent > KV_TOLERANCE) {
    stepX = std::copysign(values.panpercent * std::fabs(high.x - low.x), dx);
    stepY = std::copysign(values.panpercent * std::fabs(high.y - low.y), dy);
  }
  rect_2d w{v->window[0], v->window[1], v->window[2], v->window[3]};
  if (acrossX) w.x1 += stepX, w.x2 += stepX;
  if (acrossY) w.y1 += stepY, w.y2 += stepY;
  int32_t result = 0;
  if (values.limcheck == 1) {
    if (acrossX) result = keepInside(w.x1, w.x2, low.x, high.x, stepX);
    if (acrossY) result = keepInside(w.y1, w.y2, low.y, high.y, stepY);
  }
  v->zoom_window = w;
  const pnt_2d middle{(w.x1 + w.x2) / 2.0, (w.y1 + w.y2) / 2.0};
  v->view_center = middle;
  v->target = {middle.x, middle.y, 0.0};
  v->view_height = std::fabs(w.y2 - w.y1);
  kv_reset_vport(context, slot);
  v->zoom_factor = std::fabs(w.y2 - w.y1);
  v->zoom_kind = 1;
  return result;
}

int32_t kv_scroll_vport(scrn_glb* context, int32_t slot, uint32_t message, int32_t code,
                        int32_t* position, int32_t range, int32_t thumb) {
  if (!viewportAt(context, slot) || !position || !context->drawing || !context->drawing->header)
    return 0;
  if (message != WM_HSCROLL && message != WM_VSCROLL) return 0;
  header& values = *context->drawing->header;
  const double percent = values.panpercent;
  const double height = std::fabs(values.limmax.y - values.limmin.y);
  const auto step = static_cast<int32_t>(range * percent);
  const int32_t old = *position;
  int32_t moved;
  switch (code) {
    case 0: moved = old - step; break;
    case 1: moved = old + step; break;
    case 2: moved = old - 2 * step; break;
    case 3: moved = old + 2 * step; break;
    case 4: moved = thumb; break;
    default: return 0;
  }
  if (std::min(moved, range) < 0)
    moved = 0;
  else if (moved >= range)
    moved = range;
  *position = moved;
  const int bar = message == WM_HSCROLL ? SB_HORZ : SB_VERT;
  if (GetScrollPos(context->hwnd, bar) == moved) return 0;
  SetScrollPos(context->hwnd, bar, moved, TRUE);
  // The pan moves by the exact distance, not by PANPERCENT steps.
  values.panpercent = 0.0;
  const double distance = std::abs(moved - old) * 0.01 * height;
  // Left and down move the view back: a horizontal thumb moved left, a
  // vertical one moved down (towards higher positions).
  const bool backwards = message == WM_HSCROLL
                             ? code == 0 || code == 2 || (code == 4 && moved < old)
                             : code == 1 || code == 3 || (code == 4 && moved > old);
  const double signedDistance = backwards ? -distance : distance;
  if (message == WM_HSCROLL)
    kv_pan_vport(context, slot, signedDistance, 0.0);
  else
    kv_pan_vport(context, slot, 0.0, signedDistance);
  values.panpercent = percent;
  return 1;
}

}  // extern "C"
