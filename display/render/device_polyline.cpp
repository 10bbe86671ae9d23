// Polylines of viewport points, batched into as few device polylines as the
// viewport's clip allows.

#include "display/render/device_polyline.h"

#include "display/kvattrib.h"
#include "display/pick_cells/pick_marks.h"
#include "display/kvtransform.h"
#include "display/driver/device_output.h"
#include "display/pick_hits/pick_hit.h"
#include "display/transforms/boundary_booking.h"
#include "display/transforms/device_rules.h"
#include "display/transforms/viewport_line.h"

#include "kernel/kvmath.h"
#include "platform/gdi/drawing.h"

#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

namespace {

bool fullWindow(const vport_tbl& viewport) {
  return std::fabs(viewport.lower_left.x) <= KV_TOLERANCE &&
         std::fabs(viewport.lower_left.y) <= KV_TOLERANCE &&
         std::fabs(viewport.upper_right.x - 1.0) <= 2e-7 &&
         std::fabs(viewport.upper_right.y - 1.0) <= 2e-7;
}

// Whether every point lies beyond one and the same edge of the viewport, clear of it by
// more than rounding moves a point: then no segment shows, and none need be clipped, as
// the curves of a plan seen in part mostly lie. A point that is no finite number settles
// nothing. The first point within settles it, so that a polyline in view costs one test.
bool beyondOneEdge(const vport_tbl& viewport, const pnt_2d* points, int32_t count) {
  constexpr double kClear = 2.0;
  const double width = static_cast<double>(int64_t{viewport.device_right} - viewport.device_left);
  const double height = static_cast<double>(int64_t{viewport.device_bottom} - viewport.device_top);
  if (!(width >= 0.0 && height >= 0.0)) return false;
  unsigned common = 0xF;
  for (int32_t i = 0; i < count && common != 0; ++i) {
    const double x = points[i].x, y = points[i].y;
    if (!(std::isfinite(x) && std::isfinite(y))) return false;
    common &= (x < -kClear ? 1u : 0u) | (x > width + kClear ? 2u : 0u) | (y < -kClear ? 4u : 0u) |
              (y > height + kClear ? 8u : 0u);
  }
  return common != 0;
}

// Polylines come by the thousand, each a few points: one buffer serves every batch.
// Out of line, so that the thread's buffer is looked up once a polyline: inlined, the
// look-up (a call in a shared library) came back for every segment.
[[gnu::noinline]] std::vector<POINT>& emptyBatchPoints() {
  thread_local std::vector<POINT> points;
  points.clear();
  return points;
}

class Batch {
 public:
  Batch(scrn_glb* context, int32_t color, std::size_t capacity)
      : context_(context), color_(color), points_(emptyBatchPoints()) {
    points_.reserve(capacity);
  }

  // Joins the segment to the run when it starts where the run ends;
  // otherwise the run goes out and the segment starts the next one.
  void add(POINT start, POINT end) {
    if (!points_.empty() && same(points_.back(), start)) {
      if (!same(points_.back(), end)) points_.push_back(end);
      return;
    }
    flush();
    points_.push_back(start);
    if (!same(start, end)) points_.push_back(end);
  }

  void flush() {
    if (points_.size() > 1 && kvview::canDraw(context_) && context_->pick_mode != 1) {
      const int32_t previous = kv_set_current_color(context_, color_);
      kvview::devicePoints(context_, points_);
      Polyline(context_->hdc, points_.data(), static_cast<int>(points_.size()));
      kv_set_current_color(context_, previous);
    }
    points_.clear();
  }

 private:
  static bool same(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

  scrn_glb* context_;
  int32_t color_;
  std::vector<POINT>& points_;
};

}  // namespace

int32_t kv_device_polyline(scrn_glb* context, const pnt_2d* points, int32_t count, int32_t color) {
  const vport_tbl* viewport = context ? kvview::currentViewport(context) : nullptr;
  if (!viewport || !points || count < 2 || beyondOneEdge(*viewport, points, count)) return 0;
  const bool full = fullWindow(*viewport);
  try {
    int32_t picked = 0;
    // Found at the first segment marked, as kv_update_pblk_line would find it there.
    uint16_t* mask = nullptr;
    bool maskFound = false;
    kvview::ChainCells cells(viewport);
    // The end of the segment marked last: a segment of that one pixel, as most chords of
    // a small curve are, marks nothing new.
    bool marked = false;
    POINT markedEnd{};
    Batch batch(context, color, 2 * static_cast<std::size_t>(count) + 1);
    // Each segment's end, when inside, is the next one's start.
    const kvview::InsidePixels inside(viewport);
    kvview::InsidePixels::Pixel start{}, end{};
    bool startInside = inside.find(points[0].x, points[0].y, start);
    // After a segment inside, whose end pixel is marked and ends the run, a segment from
    // that pixel to itself marks, draws and books nothing, and hits nothing outside the
    // pick mode: most chords of a small curve are such.
    const bool repeatsSettle = full && context->pick_mode != 1;
    bool settled = false;
    for (int32_t i = 0; i + 1 < count; ++i) {
      bool endInside = inside.find(points[i + 1].x, points[i + 1].y, end);
      // The points after a settled segment that fall on its pixel are passed over in a
      // loop of their own: a small curve's run of them is long, mostly within the cell of
      // points that surely round to that pixel, which takes four comparisons a point.
      if (settled && endInside && end.x == start.x && end.y == start.y) {
        kvview::InsidePixels::Cell cell;
        if (inside.cellOf(start, cell))
          while (i + 2 < count && cell.holds(points[i + 2].x, points[i + 2].y)) ++i;
        while (endInside && end.x == start.x && end.y == start.y && ++i + 1 < count)
          endInside = inside.find(points[i + 1].x, points[i + 1].y, end);
      }
      if (i + 1 >= count) break;
      const pnt_2d& a = points[i];
      const pnt_2d& b = points[i + 1];
      const bool bothInside = startInside && endInside;
      settled = false;
      const kvview::InsidePixels::Pixel from = start;
      start = end;
      startInside = endInside;
      int32_t x1 = from.x, y1 = from.y, x2 = end.x, y2 = end.y;
      if (!bothInside && !kvview::viewportLine(viewport, a.x, a.y, b.x, b.y, &x1, &y1, &x2, &y2)) {
        // Outside a full-window viewport a run ends where it leaves the window.
        if (full) batch.flush();
        continue;
      }
      if (!full) {
        kvview::bookBoundary(context->cur_entity, {a.x, a.y, 0.0});
        kvview::bookBoundary(context->cur_entity, {b.x, b.y, 0.0});
      }
      if (context->replaying != 1) {
        if (!maskFound) {
          mask = kvview::pickMask(context);
          maskFound = true;
        }
        const bool again = marked && x1 == x2 && y1 == y2 && x1 == markedEnd.x && y1 == markedEnd.y;
        if (mask && !again) cells.mark(*mask, x1, y1, x2, y2);
        marked = mask != nullptr;
        markedEnd = {x2, y2};
      }
      if (kvview::pickTest(context, 1, x1, y1, x2, y2)) {
        picked = 1;
        context->pick_hit_index[0] = i;
        context->pick_hit_index[1] = i + 1;
      }
      batch.add({x1, y1}, {x2, y2});
      settled = repeatsSettle && bothInside;
    }
    batch.flush();
    return picked;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}
