// The grid of each on-screen viewport whose grid is on: lines, crosses,
// dotted lines or small pluses at the spacing, drawn in the viewport's own
// rectangle with the viewport made current.

#include "display/kvgrid.h"

#include "display/kvdriver.h"
#include "display/kvtransform.h"
#include "display/grid/view_kind.h"
#include "display/transforms/view_rules.h"
#include "kernel/support/tolerance.h"

#include <cmath>

namespace {

using kvview::ViewKind;

// Draws the grid of each on-screen viewport that passes hasGrid. drawGrid turns the device
// rectangle into world corners and makes one Axis per direction; GridPainter steps along both,
// maps each position back to pixels and drops those outside the rectangle, so an axis may start a
// little beyond the edge. Colour, pen, current viewport and selected viewport live in the shared
// context, so they are set before painting and put back or released afterwards.
struct Axis {
  double first;
  double larger;
  double spacing;
  // The viewport's first corner (left, bottom) has the smaller value.
  bool from_first_corner;
};

Axis axisOf(double first_corner, double second_corner, double spacing) {
  // World values can fall from left to right or from bottom to top, depending on the side the view
  // is seen from. The allowance keeps corners that differ only by rounding in their given order.
  const bool ordered =
      !(first_corner > second_corner + vorn::kEngineTolerance.allowance(second_corner));
  const double smaller = ordered ? first_corner : second_corner;
  const double larger = ordered ? second_corner : first_corner;
  // Truncation goes towards zero: with spacing 3, an edge at 4 starts at 3, just outside, and an
  // edge at -4 starts at -3, the first multiple inside. Either way no multiple within the range is
  // skipped.
  return {std::trunc(smaller / spacing) * spacing, larger, spacing, ordered};
}

// Calls visit(value) for each grid position of the axis.
template <typename Visit>
void forEachPosition(const Axis& axis, Visit&& visit) {
  // The allowance keeps a last position that lies on the edge but comes out slightly larger by
  // rounding.
  const double end = axis.larger + vorn::kEngineTolerance.allowance(axis.larger);
  for (int64_t i = 0;; ++i) {
    // Multiplying by the index keeps rounding errors from adding up over many steps. The loop ends
    // only for a positive spacing, which hasGrid ensures.
    const double value = axis.first + static_cast<double>(i) * axis.spacing;
    if (value > end) return;
    visit(value);
  }
}

// Places a grid position on the plane through the origin that the view faces: x and z from front
// or back, y and z from the sides, x and y from above or below.
pnt_3d worldOf(ViewKind kind, double u, double v) {
  switch (kind) {
    case ViewKind::front:
    case ViewKind::back: return {u, 0.0, v};
    case ViewKind::right:
    case ViewKind::left: return {0.0, u, v};
    default: return {u, v, 0.0};
  }
}

class GridPainter {
 public:
  GridPainter(scrn_glb* context, int32_t slot, const vport_tbl& viewport)
      : context_(context),
        slot_(slot),
        kind_(kvview::viewKind(viewport.view_direction)),
        left_(viewport.device_left),
        top_(viewport.device_top),
        right_(viewport.device_right),
        bottom_(viewport.device_bottom),
        color_(viewport.grid_kind),
        style_(viewport.grid_style) {}

  void paint(const Axis& x_axis, const Axis& y_axis) {
    forEachPosition(x_axis, [&](double x) {
      // Only the x of this point is used; the start of the y axis merely completes the position.
      const POINT at = device(x, y_axis.first);
      if (at.x < left_ || at.x >= right_) return;
      switch (style_) {
        case 1: forEachPosition(y_axis, [&](double y) { cross(device(x, y)); }); break;
        case 2: dottedColumn(at.x, y_axis.from_first_corner); break;
        case 3: forEachPosition(y_axis, [&](double y) { plus(device(x, y)); }); break;
        default: g_drawline(context_, at.x, top_, at.x, bottom_, 1);
      }
    });
    // Crosses and pluses were set at every intersection in the pass over x, so only full and
    // dotted lines still need their rows.
    if (style_ == 1 || style_ == 3) return;
    forEachPosition(y_axis, [&](double y) {
      const POINT at = device(x_axis.first, y);
      if (at.y < top_ || at.y >= bottom_) return;
      if (style_ == 2)
        dottedRow(at.y, x_axis.from_first_corner);
      else
        g_drawline(context_, left_, at.y, right_, at.y, 1);
    });
  }

 private:
  POINT device(double u, double v) {
    const pnt_3d world = worldOf(kind_, u, v);
    int32_t x = 0, y = 0;
    kv_get_vport_device_pnt_nc(context_, slot_, world.x, world.y, world.z, &x, &y);
    return {x, y};
  }

  // Left and top belong to the rectangle, right and bottom do not, so neighbouring viewports do
  // not share a pixel row.
  bool inside(const POINT& at) const {
    return at.x >= left_ && at.x < right_ && at.y >= top_ && at.y < bottom_;
  }

  // Only the centre is tested; the arms of four pixels may reach past the edge.
  void cross(const POINT& at) {
    if (!inside(at)) return;
    g_drawline(context_, at.x, at.y - 4, at.x, at.y + 4, 1);
    g_drawline(context_, at.x - 4, at.y, at.x + 4, at.y, 1);
  }

  void plus(const POINT& at) {
    if (!inside(at)) return;
    const POINT pixels[5] = {
        at, {at.x - 1, at.y}, {at.x + 1, at.y}, {at.x, at.y - 1}, {at.x, at.y + 1}};
    for (const POINT& pixel : pixels) g_drawpnt(context_, pixel.x, pixel.y, color_);
  }

  // Every second pixel, from the bottom edge when y grows upwards.
  void dottedColumn(int32_t x, bool from_bottom) {
    // The dots are counted from the edge with the smaller world value. For rows 0 to 299 that
    // gives 299, 297 and so on from the bottom, or 0, 2 and so on from the top.
    for (int32_t k = 0; k < bottom_ - top_; k += 2)
      g_drawpnt(context_, x, from_bottom ? bottom_ - 1 - k : top_ + k, color_);
  }

  void dottedRow(int32_t y, bool from_left) {
    for (int32_t k = 0; k < right_ - left_; k += 2)
      g_drawpnt(context_, from_left ? left_ + k : right_ - 1 - k, y, color_);
  }

  scrn_glb* context_;
  int32_t slot_;
  ViewKind kind_;
  int32_t left_, top_, right_, bottom_;
  int32_t color_;
  int32_t style_;
};

// The spacing test guards the division in axisOf and the end of forEachPosition; an oblique view
// is refused because worldOf has no plane for it.
bool hasGrid(const scrn_glb* context, const vport_tbl* viewport) {
  return viewport && kvview::shownNow(context, viewport) && viewport->grid_on == 1 &&
         kvview::viewKind(viewport->view_direction) != ViewKind::other &&
         viewport->grid_spacing.x > KV_TOLERANCE && viewport->grid_spacing.y > KV_TOLERANCE;
}

void drawGrid(scrn_glb* context, int32_t slot, const vport_tbl& viewport) {
  // The first point is left and bottom, the second right and top; from_first_corner depends on
  // this order.
  double x1, y1, x2, y2;
  if (kv_get_vport_world_pnt_nc(context, slot, viewport.device_left, viewport.device_bottom, &x1,
                                &y1) != 0 ||
      kv_get_vport_world_pnt_nc(context, slot, viewport.device_right, viewport.device_top, &x2,
                                &y2) != 0)
    return;
  // Limits drawing to this slot while the grid is painted; the caller's restriction returns below.
  const int32_t restriction = context->selected_viewport;
  context->selected_viewport = slot;
  context->color = viewport.grid_kind;
  g_create_pen(context, 0, 1, viewport.grid_kind);
  GridPainter(context, slot, viewport)
      .paint(axisOf(x1, x2, viewport.grid_spacing.x), axisOf(y1, y2, viewport.grid_spacing.y));
  context->selected_viewport = restriction;
  g_delete_pen(context);
}

}  // namespace

// Returns 3 without a context and 0 otherwise, also when measuring, where nothing is drawn.
extern "C" int32_t kv_draw_grid(scrn_glb* context) {
  if (!context) return 3;
  if (context->measuring == 1) return 0;
  const int32_t color = context->color, current = context->current_viewport;
  for (const int32_t slot : context->onscreen_vport) {
    const vport_tbl* viewport = kvview::viewportAt(context, slot);
    if (!hasGrid(context, viewport)) continue;
    kv_set_current_viewport(context, slot);
    drawGrid(context, slot, *viewport);
  }
  g_delete_pen(context);
  context->color = color;
  context->current_viewport = current;
  return 0;
}
