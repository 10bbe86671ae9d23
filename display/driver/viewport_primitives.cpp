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

inline ChordRun::Place& ChordRun::placeIn(const vport_tbl* viewport, const entity* owner) {
  if (!place_ || place_->viewport != viewport || place_->owner != owner)
    place_.emplace(viewport, owner);
  return *place_;
}

inline void ChordRun::hold(POINT start, POINT end, bool move) {
  repeat_.armed = false;
  if (!canDraw(context_)) return;
  if (held_ == ends_.size()) flush();
  moves_[held_ / 2] = move;
  repeats_[held_ / 2] = 0;
  ends_[held_++] = start;
  ends_[held_++] = end;
}

void ChordRun::armRepeat(int32_t x, int32_t y) {
  Place& place = *place_;
  const Place::End& last = place.lastEnd;
  repeat_.color = drawnColor_;
  repeat_.armed = false;
  if (!last.inside || last.pixel.x != x || last.pixel.y != y) return;
  if (!place.cellKnown || place.cellPixel.x != x || place.cellPixel.y != y) {
    place.cellPixel = last.pixel;
    place.cellKnown = place.inside.cellOf(last.pixel, place.cell);
    if (!place.cellKnown) return;
  }
  repeat_.cell = place.cell;
  repeat_.armed = true;
}

inline void ChordRun::point(int32_t x, int32_t y, bool holds) {
  // The pixel the pair held last sets already is set again with it.
  if (holds && held_ > 0) {
    const std::size_t last = held_ / 2 - 1;
    const POINT start = ends_[held_ - 2], end = ends_[held_ - 1];
    if (!moves_[last] && start.x == x && start.y == y && end.x == x && end.y == y &&
        repeats_[last] < UINT16_MAX && canDraw(context_)) {
      ++repeats_[last];
      armRepeat(x, y);
      return;
    }
  }
  holdPoint(x, y, holds);
  if (holds && canDraw(context_)) armRepeat(x, y);
}

inline bool ChordRun::setsHeldPixelAgain(double x1, double y1, double x2, double y2, int32_t color,
                                         int32_t flag) {
  if (!repeat_.armed) return false;
  const scrn_glb* context = context_;
  return flag == 1 && !context->pick_mode && canDraw(context) && colourIsCurrent(context, color) &&
         context->cur_entity == place_->owner &&
         kvview::currentViewport(context) == place_->viewport && repeatsHeldPixel(x1, y1, x2, y2);
}

inline int32_t ChordRun::device(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t flag,
                                bool holds) {
  scrn_glb* context = context_;
  if (x1 == x2 && y1 == y2) {
    if (flag != 1) return 0;
    // The pixel is set again, as every chord sets its own; its pick cell is marked.
    const bool again = pixel_.set && pixel_.x == x1 && pixel_.y == y1;
    pixel_ = {true, x1, y1};
    if (!again && !context->replaying) mark(x1, y1, x1, y1);
    if (!context->pick_mode) point(x1, y1, holds);
    return kvview::pickTest(context, 0, x1, y1, x1, y1);
  }
  pixel_.set = false;
  if (!context->replaying) mark(x1, y1, x2, y2);
  if (!context->pick_mode) line(x1, y1, x2, y2, flag, holds);
  return kvview::pickTest(context, 1, x1, y1, x2, y2);
}

int32_t ChordRun::draw(double x1, double y1, double x2, double y2, int32_t color, int32_t flag) {
  return setsHeldPixelAgain(x1, y1, x2, y2, color, flag) ? 0
                                                         : drawChord(x1, y1, x2, y2, color, flag);
}

int32_t ChordRun::drawChord(double x1, double y1, double x2, double y2, int32_t color,
                            int32_t flag) {
  repeat_.armed = false;
  scrn_glb* context = context_;
  if (!context) return 0;
  entity* owner = context->cur_entity;
  // kv_get_vport_line without the call through the library's exports, its test of ends
  // inside the viewport set up once for the run: every chord of an arc comes here.
  const vport_tbl* viewport = kvview::currentViewport(context);
  if (!viewport) {
    kvview::bookBoundary(owner, {x1, y1, 0.0});
    kvview::bookBoundary(owner, {x2, y2, 0.0});
    pixel_.set = false;
    return 0;
  }
  Place& place = placeIn(viewport, owner);
  Place::End& last = place.lastEnd;
  // A chord that starts where the pen was left has the pixel of its start found already
  // and, where the chord before it ended there, its start booked: bounds only ever grow,
  // so a point booked again leaves them as they are.
  const bool continues =
      last.set && std::bit_cast<uint64_t>(x1) == last.x && std::bit_cast<uint64_t>(y1) == last.y;
  if (!continues || !last.booked) kvview::bookBoundary(owner, {x1, y1, 0.0});
  kvview::bookBoundary(owner, {x2, y2, 0.0});
  InsidePixels::Pixel start{}, end{};
  const bool startInside =
      continues && last.inside ? (start = last.pixel, true) : place.inside.find(x1, y1, start);
  const bool endInside = startInside && place.inside.find(x2, y2, end);
  last = {true, true, endInside, std::bit_cast<uint64_t>(x2), std::bit_cast<uint64_t>(y2), end};
  int32_t dx1 = start.x, dy1 = start.y, dx2 = end.x, dy2 = end.y;
  if (!endInside && !kvview::viewportLine(viewport, x1, y1, x2, y2, &dx1, &dy1, &dx2, &dy2)) {
    pixel_.set = false;
    return 0;
  }
  drawnColor_ = color;
  if (colourIsCurrent(context, color)) return device(dx1, dy1, dx2, dy2, flag, true);
  // A colour made current for this line alone changes the pen the lines held back
  // are drawn in.
  flush();
  const ColourForCall colour(context, color);
  return device(dx1, dy1, dx2, dy2, flag, false);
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

void ChordRun::holdPoint(int32_t x, int32_t y, bool holds) {
  if (!holds) {
    flush();
    g_drawpnt(context_, x, y, context_->color);
    return;
  }
  hold({x, y}, {x, y});
  pixelHeld_ = true;
}

void ChordRun::moveTo(double x, double y) {
  repeat_.armed = false;
  const vport_tbl* viewport = context_ ? kvview::currentViewport(context_) : nullptr;
  InsidePixels::Pixel pixel{};
  bool inside = false;
  if (viewport) {
    Place& place = placeIn(viewport, context_->cur_entity);
    inside = place.inside.find(x, y, pixel);
    place.lastEnd = {true, false, inside, std::bit_cast<uint64_t>(x), std::bit_cast<uint64_t>(y),
                     pixel};
  }
  // Inside the viewport its pixel is the one kv_get_vport_x and kv_get_vport_y give.
  const POINT at = inside ? POINT{pixel.x, pixel.y}
                          : POINT{kv_get_vport_x(context_, x), kv_get_vport_y(context_, y)};
  hold(at, at, true);
}

void ChordRun::flush() {
  repeat_.armed = false;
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
