// Splines: the curve their degree, knots, control points and weights
// define, or the cubic through the fit points alone that many drawing files
// give; a record without such a curve is drawn as the polyline through its
// stored points, closed back to the first one for a closed spline. The points
// are world coordinates, as a file gives them.

#include "display/splines/spline_renderers.h"

#include "display/kvrender.h"

#include "support/guarded.h"
#include "display/curves/point_chains.h"
#include "display/render/renderer_frame.h"
#include "display/render/viewport_walk.h"
#include "display/splines/spline_curve.h"

#include "database/kventtypes.h"
#include "kernel/support/list_walk.h"

#include <vector>

namespace {

using namespace kvview;

constexpr FrameRules kSpline{3, 2, true, true, true, false};

std::vector<pnt_3d> storedPoints(const spline_ent& spline) {
  std::vector<pnt_3d> points;
  const list_hdr& stored = spline.ctrl.count > 0 ? spline.ctrl : spline.fit;
  for (const list_item* item : vorn::items(&stored))
    if (item->data) points.push_back(*static_cast<const pnt_3d*>(item->data));
  if ((spline.flags & 1) != 0 && !points.empty()) points.push_back(points.front());
  return points;
}

// A knot span takes a quarter of a whole circle's chords.
std::vector<pnt_3d> worldPoints(const scrn_glb& context, const spline_ent& spline) {
  std::optional<std::vector<pnt_3d>> curve = splineCurve(spline, context.curve_segments / 4);
  return curve ? std::move(*curve) : storedPoints(spline);
}

}  // namespace

// A dashed spline is walked in every viewport the patterned line reaches.
int32_t kv_draw_spline_entity(scrn_glb* context, entity* record) {
  return renderInFrame<spline_ent>(context, record, kSpline, [&](const spline_ent& spline) {
    vorn::guarded([&] {
      const std::vector<pnt_3d> points = worldPoints(*context, spline);
      if (points.empty()) return;
      if (context->current_line_style_slot != 0) {
        for (std::size_t i = 1; i < points.size(); ++i)
          kv_draw_line_pat(context, &points[i - 1], &points[i]);
        return;
      }
      context->recording = 1;
      context->first_vport = 1;
      walkViewports(context, WalkEnd::atOnlyViewport, [&](int32_t, vport_tbl& viewport) {
        drawChain(context, viewport, points, false, 0);
      });
    });
  });
}
