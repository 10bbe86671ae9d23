// The cells a multiple pick selects, in doubles: a cell is a quarter of the
// viewport's device width and height, definition points are measured from its
// left and top.

#include "display/picking/pick_candidates.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvclip.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace kvview {

namespace {

// Matched against the context's pick_style. Any other value, such as the 4 a single pick leaves
// there, reaches the default case of selectedCells and selects no cell.
enum PickStyle { kWindow = 2, kCrossingWindow = 3, kFence = 6, kPolygon = 7 };

bool holds(const rect_2d& r, const pnt_2d& p) { return kv_in_rectangle(&r, &p) == 1; }

// The corner tests work beside the intersection call, so a window whose two corners coincide still
// selects the cell that holds that point.
bool meetsWindow(const rect_2d& cell, const rect_2d& window) {
  rect_2d overlap;
  return kv_rect_intersect_2d(&cell, &window, &overlap) == 1 ||
         holds(cell, {window.x1, window.y1}) || holds(cell, {window.x2, window.y2}) ||
         holds(window, {cell.x1, cell.y1}) || holds(window, {cell.x2, cell.y2});
}

}  // namespace

uint16_t selectedCells(const scrn_glb* context, const vport_tbl& viewport) {
  // Clamped at both ends because the count bounds the loop over the fixed array. The window case
  // then reads points[0], so the caller must ensure at least one point, as kv_find_pick_entities
  // does.
  const int32_t count = std::clamp(context->pick_defpnt_count, 0, KV_PICK_DEFPNTS);
  std::vector<pnt_2d> points;
  for (int32_t i = 0; i < count; ++i)
    points.push_back({context->pick_defpnts[i].x - viewport.device_left,
                      context->pick_defpnts[i].y - viewport.device_top});
  std::function<bool(const rect_2d&)> selects;
  switch (context->pick_style) {
    case kWindow:
    case kCrossingWindow: {
      // The window's second corner may lie beyond the points given.
      const pnt_2d second{context->pick_defpnts[1].x - viewport.device_left,
                          context->pick_defpnts[1].y - viewport.device_top};
      // Sorting the corners makes the drag direction irrelevant: (170, 140) then (140, 110) gives
      // the window 140, 110 to 170, 140.
      const rect_2d window{std::min(points[0].x, second.x), std::min(points[0].y, second.y),
                           std::max(points[0].x, second.x), std::max(points[0].y, second.y)};
      selects = [window](const rect_2d& cell) { return meetsWindow(cell, window); };
      break;
    }
    case kFence:
      // Holds points by reference, which works because selects never outlives this function. A
      // fence of one point has no segment and selects nothing.
      selects = [&points](const rect_2d& cell) {
        for (std::size_t i = 1; i < points.size(); ++i) {
          const line_2d segment{points[i - 1], points[i]};
          line_2d inside, unused;
          if (kv_clipwindow(&cell, &segment, 0, &inside, &unused) == 1) return true;
        }
        return false;
      };
      break;
    case kPolygon: {
      rect_2d bounds;
      kv_polyrectangle(points.data(), count, &bounds);
      // Compares the bounding rectangle, not the outline, so a cell beside a slanted polygon may
      // be selected too. That costs extra candidates, which the later drawing test sorts out.
      selects = [bounds](const rect_2d& cell) {
        rect_2d overlap;
        return kv_rect_intersect_2d(&cell, &bounds, &overlap) == 1;
      };
      break;
    }
    default: return 0;
  }
  const double width = viewport.device_width * 0.25, height = viewport.device_height * 0.25;
  uint16_t cells = 0;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      // Bit column + 4 * row stands for the cell. In a 400 x 300 viewport, column 1 of row 1 spans
      // 100..200 x 75..150 and sets bit 5, the value 32.
      const rect_2d cell{column * width, row * height, (column + 1) * width, (row + 1) * height};
      if (selects(cell)) cells = static_cast<uint16_t>(cells | (1u << (column + 4 * row)));
    }
  return cells;
}

}  // namespace kvview
