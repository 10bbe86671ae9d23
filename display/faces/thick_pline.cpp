// A quadrilateral drawn into the current viewport as one polygon.

#include "display/kvface.h"
#include "display/kvrender.h"
#include "display/render/viewport_walk.h"
#include "display/transforms/device_rules.h"

#include <array>

extern "C" {

// Projects four corners, draws them as a polygon in device coordinates and records the same
// polygon in view coordinates, so that the list does not depend on the pixel mapping. While
// measuring, only the projections run.
void kv_draw_thick_pline(scrn_glb* context, const pnt_3d* corners, int32_t fill_style) {
  vport_tbl* viewport = context && corners ? kvview::currentViewport(context) : nullptr;
  if (!viewport) return;
  std::array<pnt_2d, 5> view{}, device{};
  for (int32_t i = 0; i < 4; ++i) {
    const pnt_3d at = kvview::viewPoint(context, *viewport, corners[i]);
    view[i] = {at.x, at.y};
    device[i] = kvview::viewportPoint(*viewport, at.x, at.y);
  }
  if (context->measuring == 1) return;
  view[4] = view[0];
  device[4] = device[0];
  // An outline needs the first corner again to draw its last edge; a filled polygon closes itself.
  const int32_t count = fill_style == 0 ? 5 : 4;
  if (kv_draw_poly(context, device.data(), count, fill_style) == 1) {
    // Edge 3 runs from corner 3 back to corner 0, hence the wrap on both indices.
    const int32_t hit = context->pick_hit_index[0] % 4;
    context->pick_hit_points[0] = corners[hit];
    context->pick_hit_points[1] = corners[(hit + 1) % 4];
  }
  if (context->replaying != 1)
    kv_AddDrawList(context, view.data(), count, context->color, fill_style);
}

}  // extern "C"
