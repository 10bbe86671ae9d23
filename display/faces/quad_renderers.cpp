// Traces and solids: the quadrilateral outlined, or filled while FILLMODE is
// on and the entity asks for it; a thickness raises it into a box, whose
// faces are filled only where the view looks straight down the extrusion.
// Outlines are always continuous.

#include "display/kvface.h"
#include "display/kvviewport.h"

#include "display/faces/quad_prism.h"
#include "display/render/renderer_frame.h"
#include "display/render/viewport_walk.h"

#include "database/kvdata.h"
#include "database/kventtypes.h"
#include "kernel/kvmath.h"

#include <cmath>

namespace {

using namespace kvview;

constexpr FrameRules kQuad{3, 2, true, true, false, false};
// A trace has this one style, while a solid brings its own.
constexpr int32_t kSolidFill = 1;

bool looksDown(const vport_tbl& viewport, const pnt_3d& extrusion) {
  const double length =
      std::sqrt(extrusion.x * extrusion.x + extrusion.y * extrusion.y + extrusion.z * extrusion.z);
  // An extrusion without length has no direction, and dividing by it below would give no usable
  // numbers.
  if (length <= KV_TOLERANCE) return false;
  // The matrix is the identity except for elements 12 to 14, which carry the unit direction: an
  // extrusion of (0, 0, 2) goes in as (0, 0, 1).
  double matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  matrix[12] = extrusion.x / length;
  matrix[13] = extrusion.y / length;
  matrix[14] = extrusion.z / length;
  return kv_plan_view(&viewport, matrix) == 1;
}

void drawQuad(scrn_glb* context, const Quad& corners, int32_t fill_style) {
  kv_draw_thick_pline(context, corners.data(), fill_style);
}

void drawPrism(scrn_glb* context, const entity& record, const std::array<pnt_3d, 4>& stored,
               int32_t fill_style) {
  // Both are needed: FILLMODE switched on in the drawing and the entity's own flag.
  const bool filled = kv_get_sys_fillmode(context->drawing) == 1 && record.flag == 1;
  const QuadPrism prism = quadPrism(stored, record.coordsys, record.thickness);
  context->recording = 1;
  context->first_vport = 1;
  walkViewports(context, WalkEnd::atOnlyViewport, [&](int32_t, vport_tbl& viewport) {
    // Without a thickness the raised corners are all zero and must not be drawn. A raised
    // quadrilateral drawn here is only outlined, with style 0.
    if (!filled || !prism.thick) {
      drawQuad(context, prism.base, filled ? fill_style : 0);
      if (prism.thick) drawQuad(context, prism.raised, 0);
      return;
    }
    // Decided for each viewport, since the same box can be seen from straight above in one and
    // from the side in another.
    const int32_t style = looksDown(viewport, record.coordsys) ? fill_style : 0;
    drawQuad(context, prism.base, style);
    drawQuad(context, prism.raised, style);
    for (int32_t i = 0; i < 4; ++i) drawQuad(context, prism.side(i), style);
  });
}

// Serves traces and solids alike, as both name their corners the same way. The corners stay in
// stored order here, and quadPrism puts them in outline order.
template <typename Record>
std::array<pnt_3d, 4> cornersOf(const Record& quad) {
  return {quad.corner1, quad.corner2, quad.corner3, quad.corner4};
}

}  // namespace

extern "C" {

int32_t kv_draw_trace_entity(scrn_glb* context, entity* record) {
  return renderInFrame<trace_ent>(context, record, kQuad, [&](const trace_ent& trace) {
    drawPrism(context, *record, cornersOf(trace), kSolidFill);
  });
}

int32_t kv_draw_solid_entity(scrn_glb* context, entity* record) {
  return renderInFrame<solid_ent>(context, record, kQuad, [&](const solid_ent& solid) {
    drawPrism(context, *record, cornersOf(solid), record->fillstyle);
  });
}

}  // extern "C"
