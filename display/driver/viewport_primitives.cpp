// Lines and points in viewport coordinates of the current viewport, drawn in
// a colour of their own and booked into the pick cells of the entity being
// drawn. In pick mode nothing is drawn.

#include "display/attributes/current_color.h"
#include "display/driver/chord_run.h"
#include "display/driver/device_output.h"
#include "display/kvattrib.h"
#include "display/kvdriver.h"
#include "display/kvpick.h"
#include "display/kvtransform.h"
#include "display/pens/colour_pen.h"
#include "display/pick_hits/pick_hit.h"
#include "display/transforms/boundary_booking.h"
#include "display/transforms/device_rules.h"
#include "display/transforms/viewport_line.h"

#include "platform/gdi/drawing.h"

#include <bit>

namespace {

// Makes a colour current for one primitive and the previous one current again; a
// colour already current, as a chord's mostly is, is left alone both times.
class ColourForCall {
 public:
  ColourForCall(scrn_glb* context, int32_t color)
      : context_(kvview::colourIsCurrent(context, color) ? nullptr : context),
        previous_(context_ ? kv_set_current_color(context, color) : 0) {}
  ~ColourForCall() {
    if (context_) kv_set_current_color(context_, previous_);
  }
  ColourForCall(const ColourForCall&) = delete;
  ColourForCall& operator=(const ColourForCall&) = delete;

 private:
  scrn_glb* context_;
  int32_t previous_;
};

}  // namespace

namespace kvview {

int32_t ChordRun::draw(double x1, double y1, double x2, double y2, int32_t color, int32_t flag) {
  scrn_glb* context = context_;
  if (!context) return 0;
  // kv_get_vport_line without the call through the library's exports, its test of ends
  // inside the viewport set up once for the run: every chord of an arc comes here.
  const vport_tbl* viewport = kvview::currentViewport(context);
  if (viewport && (!place_ || place_->viewport != viewport || place_->owner != context->cur_entity))
    place_.emplace(viewport, context->cur_entity);
  kvview::bookBoundary(context->cur_entity, {x1, y1, 0.0});
  kvview::bookBoundary(context->cur_entity, {x2, y2, 0.0});
  // A chord that starts where the chord before it ended inside the viewport has the pixel
  // of its start found already.
  const bool continues = viewport && place_->lastEnd.inside &&
                         std::bit_cast<uint64_t>(x1) == place_->lastEnd.x &&
                         std::bit_cast<uint64_t>(y1) == place_->lastEnd.y;
  InsidePixels::Pixel start{}, end{};
  int32_t dx1, dy1, dx2, dy2;
  const bool startInside = viewport && (continues ? (start = place_->lastEnd.pixel, true)
                                                  : place_->inside.find(x1, y1, start));
  const bool endInside = startInside && place_->inside.find(x2, y2, end);
  if (viewport)
    place_->lastEnd = {endInside, std::bit_cast<uint64_t>(x2), std::bit_cast<uint64_t>(y2), end};
  if (endInside) {
    dx1 = start.x;
    dy1 = start.y;
    dx2 = end.x;
    dy2 = end.y;
  } else if (!viewport || !kvview::viewportLine(viewport, x1, y1, x2, y2, &dx1, &dy1, &dx2, &dy2)) {
    pixel_.set = false;
    return 0;
  }
  // A colour made current for this line alone changes the pen the lines held back
  // are drawn in.
  const bool holds = colourIsCurrent(context, color);
  if (!holds) flush();
  const ColourForCall colour(context, color);
  if (dx1 == dx2 && dy1 == dy2) {
    if (flag != 1) return 0;
    // The pixel is set again, as every chord sets its own; its pick cell is marked.
    const bool again = pixel_.set && pixel_.x == dx1 && pixel_.y == dy1;
    pixel_ = {true, dx1, dy1};
    if (!again && !context->replaying) mark(dx1, dy1, dx1, dy1);
    if (!context->pick_mode) point(dx1, dy1, holds);
    return kvview::pickTest(context, 0, dx1, dy1, dx1, dy1);
  }
  pixel_.set = false;
  if (!context->replaying) mark(dx1, dy1, dx2, dy2);
  if (!context->pick_mode) line(dx1, dy1, dx2, dy2, flag, holds);
  return kvview::pickTest(context, 1, dx1, dy1, dx2, dy2);
}

// The mask is found at the first chord marked, as kv_update_pblk_line would find it there.
void ChordRun::mark(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (!place_->maskFound) {
    place_->mask = pickMask(context_);
    place_->maskFound = true;
  }
  if (place_->mask) place_->cells.mark(*place_->mask, x1, y1, x2, y2);
}

void ChordRun::line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t flag, bool holds) {
  if (flag != 1 || !holds) {
    flush();
    g_drawline(context_, x1, y1, x2, y2, flag);
    return;
  }
  hold({x1, y1}, {x2, y2});
}

void ChordRun::point(int32_t x, int32_t y, bool holds) {
  if (!holds) {
    flush();
    g_drawpnt(context_, x, y, context_->color);
    return;
  }
  // The pixel the pair held last sets already is set again with it.
  if (held_ > 0) {
    const std::size_t last = held_ / 2 - 1;
    const POINT start = ends_[held_ - 2], end = ends_[held_ - 1];
    if (!moves_[last] && start.x == x && start.y == y && end.x == x && end.y == y &&
        repeats_[last] < UINT16_MAX && canDraw(context_)) {
      ++repeats_[last];
      return;
    }
  }
  hold({x, y}, {x, y});
  pixelHeld_ = true;
}

void ChordRun::moveTo(double x, double y) {
  const POINT at{kv_get_vport_x(context_, x), kv_get_vport_y(context_, y)};
  hold(at, at, true);
}

void ChordRun::hold(POINT start, POINT end, bool move) {
  if (!canDraw(context_)) return;
  if (held_ == ends_.size()) flush();
  moves_[held_ / 2] = move;
  repeats_[held_ / 2] = 0;
  ends_[held_++] = start;
  ends_[held_++] = end;
}

void ChordRun::flush() {
  if (held_ == 0) return;
  const std::span<POINT> ends(ends_.data(), held_);
  held_ = 0;
  devicePoints(context_, ends);
  // A run of lines alone, as a lone line is, asks no pixel colour.
  const COLORREF pointColor = pixelHeld_ ? slotColor(context_, context_->color) : 0;
  pixelHeld_ = false;
  LineSegments(context_->hdc, ends.data(), static_cast<int>(ends.size()), pointColor, moves_.data(),
               repeats_.data());
}

}  // namespace kvview

extern "C" {

int32_t kv_draw_line(scrn_glb* context, double x1, double y1, double x2, double y2, int32_t color,
                     int32_t flag) {
  return kvview::ChordRun(context).draw(x1, y1, x2, y2, color, flag);
}

int32_t kv_draw_pnt(scrn_glb* context, double x, double y, int32_t color) {
  int32_t dx, dy;
  if (!context || !kv_get_vport_pnt(context, x, y, &dx, &dy)) return 0;
  if (!context->replaying) kv_update_pblk_pnt(context, dx, dy);
  if (!context->pick_mode) g_drawpnt(context, dx, dy, color);
  return kvview::pickTest(context, 0, dx, dy, dx, dy, color);
}

void kv_move_to(scrn_glb* context, double x, double y) {
  g_moveto(context, kv_get_vport_x(context, x), kv_get_vport_y(context, y));
}

void kv_line_to(scrn_glb* context, double x, double y) {
  const int32_t dx = kv_get_vport_x(context, x), dy = kv_get_vport_y(context, y);
  if (context) kv_update_pblk_pnt(context, dx, dy);
  g_lineto(context, dx, dy);
}

void kv_draw_vector_2d(scrn_glb* context, const pnt_2d* point) {
  if (!context || !point) return;
  (context->pen_down == 1 ? kv_line_to : kv_move_to)(context, point->x, point->y);
}

}  // extern "C"
