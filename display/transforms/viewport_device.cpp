// Viewport points to device pixels of the current viewport.

#include "display/kvtransform.h"
#include "display/transforms/device_rules.h"
#include "display/transforms/viewport_line.h"

#include "kernel/kvclip.h"
#include "kernel/support/tolerance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using kvview::currentViewport;
using kvview::roundViewport;
using kvview::truncateViewport;

int32_t saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

bool inRect(const vport_tbl* viewport, int64_t x, int64_t y) {
  return x >= viewport->device_left && x <= viewport->device_right && y >= viewport->device_top &&
         y <= viewport->device_bottom;
}

bool fitsDevice(double value) {
  return std::fabs(value) < static_cast<double>(std::numeric_limits<int32_t>::max());
}

rect_2d deviceRect(const vport_tbl* viewport) {
  return {static_cast<double>(viewport->device_left), static_cast<double>(viewport->device_top),
          static_cast<double>(viewport->device_right),
          static_cast<double>(viewport->device_bottom)};
}

// The visible piece of a segment in the rectangle; false when none is.
bool clipped(const vport_tbl* viewport, line_2d& segment) {
  const rect_2d window = deviceRect(viewport);
  line_2d visible, unused;
  if (!kv_clipwindow(&window, &segment, 0, &visible, &unused)) return false;
  segment = visible;
  return true;
}

// The column and row bands of a device point as the clip's region codes find them: -1
// before the rectangle's low edge, 1 beyond its high edge, 0 between, under the clip's
// tolerance and in its order of tests.
int columnOf(double x, const rect_2d& window) {
  const vorn::Tolerance& tolerance = vorn::kEngineTolerance;
  return tolerance.lt(x, window.x1) ? -1 : (tolerance.gt(x, window.x2) ? 1 : 0);
}
int rowOf(double y, const rect_2d& window) {
  const vorn::Tolerance& tolerance = vorn::kEngineTolerance;
  return tolerance.gt(y, window.y2) ? 1 : (tolerance.lt(y, window.y1) ? -1 : 0);
}

// Both ends beyond the same edge: the clip would find nothing to show. Most chords of a
// drawing larger than the window are so, and the clip's full work is spared them.
bool beyondOneEdge(const vport_tbl* viewport, const line_2d& segment) {
  const rect_2d window = deviceRect(viewport);
  const int column = columnOf(segment.start.x, window);
  const int row = rowOf(segment.start.y, window);
  return (column != 0 && column == columnOf(segment.end.x, window)) ||
         (row != 0 && row == rowOf(segment.end.y, window));
}

// Both ends inside the rectangle as the range checks and the rounding below would find
// them, with their device pixels, found without either: chords of curves on screen are
// nearly all so.
bool insideEnds(const vport_tbl* viewport, double x1, double y1, double x2, double y2,
                int32_t* device_x1, int32_t* device_y1, int32_t* device_x2, int32_t* device_y2) {
  const kvview::InsidePixels inside(viewport);
  kvview::InsidePixels::Pixel start{}, end{};
  if (!inside.find(x1, y1, start) || !inside.find(x2, y2, end)) return false;
  *device_x1 = start.x;
  *device_y1 = start.y;
  *device_x2 = end.x;
  *device_y2 = end.y;
  return true;
}

}  // namespace

extern "C" {

int32_t kv_get_vport_pnt_nc(const scrn_glb* context, double x, double y, int32_t* device_x,
                            int32_t* device_y) {
  const vport_tbl* viewport = context ? currentViewport(context) : nullptr;
  if (!viewport || !device_x || !device_y) return 0;
  const int64_t column = int64_t{viewport->device_left} + roundViewport(x);
  const int64_t row = int64_t{viewport->device_top} + roundViewport(y);
  *device_x = saturated(column);
  *device_y = saturated(int64_t{viewport->device_bottom} - roundViewport(y));
  return inRect(viewport, column, row) ? 1 : 0;
}

int32_t kv_get_vport_pnt(const scrn_glb* context, double x, double y, int32_t* device_x,
                         int32_t* device_y) {
  int32_t column, row;
  if (!kv_get_vport_pnt_nc(context, x, y, &column, &row)) return 0;
  *device_x = column;
  *device_y = row;
  return 1;
}

int32_t kv_get_vport_x(const scrn_glb* context, double x) {
  const vport_tbl* viewport = context ? currentViewport(context) : nullptr;
  return viewport ? saturated(int64_t{viewport->device_left} + roundViewport(x)) : 0;
}

int32_t kv_get_vport_y(const scrn_glb* context, double y) {
  const vport_tbl* viewport = context ? currentViewport(context) : nullptr;
  return viewport ? saturated(int64_t{viewport->device_bottom} - roundViewport(y)) : 0;
}

int32_t kv_get_screen_x(const scrn_glb* context, double x) {
  const vport_tbl* viewport = context ? currentViewport(context) : nullptr;
  return viewport ? truncateViewport(viewport->device_left + x) : 0;
}

int32_t kv_get_screen_y(const scrn_glb* context, double y) {
  const vport_tbl* viewport = context ? currentViewport(context) : nullptr;
  return viewport ? truncateViewport(viewport->device_bottom - (y - viewport->device_top)) : 0;
}

int32_t kv_get_vport_line(const scrn_glb* context, double x1, double y1, double x2, double y2,
                          int32_t* device_x1, int32_t* device_y1, int32_t* device_x2,
                          int32_t* device_y2) {
  const vport_tbl* viewport = context ? currentViewport(context) : nullptr;
  if (!viewport || !device_x1 || !device_y1 || !device_x2 || !device_y2) return 0;
  return kvview::viewportLine(viewport, x1, y1, x2, y2, device_x1, device_y1, device_x2, device_y2);
}

}  // extern "C"

namespace kvview {

// Every point between the rectangle's edges must pass the range checks and rounding of
// viewportLine's general path.
InsidePixels::InsidePixels(const vport_tbl* viewport) {
  constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();
  const int32_t left = viewport->device_left, right = viewport->device_right;
  const int32_t top = viewport->device_top, bottom = viewport->device_bottom;
  if (left <= -kHighest || top <= -kHighest || right >= kHighest || bottom >= kHighest) return;
  const int64_t width = int64_t{right} - left, height = int64_t{bottom} - top;
  if (width < 0 || height < 0 || width > kHighest || height > kHighest) return;
  usable_ = true;
  left_ = left;
  bottom_ = bottom;
  across_ = static_cast<int32_t>(width);
  down_ = static_cast<int32_t>(height);
}

int32_t viewportLine(const vport_tbl* viewport, double x1, double y1, double x2, double y2,
                     int32_t* device_x1, int32_t* device_y1, int32_t* device_x2,
                     int32_t* device_y2) {
  if (insideEnds(viewport, x1, y1, x2, y2, device_x1, device_y1, device_x2, device_y2)) return 1;
  const double left = viewport->device_left, top = viewport->device_top;
  // An end beyond the integer range (a ray seen close up) cannot be rounded:
  // its visible piece is found in doubles first.
  if (!fitsDevice(left + x1) || !fitsDevice(top + y1) || !fitsDevice(left + x2) ||
      !fitsDevice(top + y2)) {
    line_2d segment{{left + x1, top + y1}, {left + x2, top + y2}};
    if (!clipped(viewport, segment)) return 0;
    x1 = segment.start.x - left;
    y1 = segment.start.y - top;
    x2 = segment.end.x - left;
    y2 = segment.end.y - top;
  }
  const int64_t start_x = int64_t{viewport->device_left} + roundViewport(x1);
  const int64_t start_y = int64_t{viewport->device_top} + roundViewport(y1);
  const int64_t end_x = int64_t{viewport->device_left} + roundViewport(x2);
  const int64_t end_y = int64_t{viewport->device_top} + roundViewport(y2);
  const int64_t flip = int64_t{viewport->device_bottom} + viewport->device_top;
  // Ends inside the rectangle are device pixels as they are.
  if (inRect(viewport, start_x, start_y) && inRect(viewport, end_x, end_y)) {
    *device_x1 = static_cast<int32_t>(start_x);
    *device_y1 = static_cast<int32_t>(flip - start_y);
    *device_x2 = static_cast<int32_t>(end_x);
    *device_y2 = static_cast<int32_t>(flip - end_y);
    return 1;
  }
  line_2d segment{{static_cast<double>(start_x), static_cast<double>(start_y)},
                  {static_cast<double>(end_x), static_cast<double>(end_y)}};
  if (beyondOneEdge(viewport, segment) || !clipped(viewport, segment)) return 0;
  *device_x1 = truncateViewport(segment.start.x);
  *device_y1 = saturated(flip - truncateViewport(segment.start.y));
  *device_x2 = truncateViewport(segment.end.x);
  *device_y2 = saturated(flip - truncateViewport(segment.end.y));
  return 1;
}

}  // namespace kvview
