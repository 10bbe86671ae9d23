// The POLYLINE renderer: the entity's frame, its flags as the context keeps
// them, and the rendering its flags choose.

#include "display/kvpolyline.h"
#include "display/polylines/polyline_parts.h"
#include "display/render/renderer_frame.h"
#include "kernel/kvmath.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace kvview;

constexpr FrameRules kPolyline{3, 2, true, true, true, false};

// The polyline's flags in the order the context keeps them, after the word
// of the 2D path.
constexpr int32_t kFlagWords[] = {
    POLYLINE_CLOSED, kClosedInN,    POLYLINE_POLYFACE, kContinuousPattern,   kCurveFit,
    kSplineFit,      POLYLINE_MESH, POLYLINE_3D,       POLYLINE_POINT_ARRAY, kFilled};

void keepFlags(scrn_glb* context, int32_t flags) {
  std::ranges::fill(context->pline_flags, 0);
  for (std::size_t i = 0; i < std::size(kFlagWords); ++i)
    context->pline_flags[i + 1] = (flags & kFlagWords[i]) ? 1 : 0;
  context->pline_closed = (flags & POLYLINE_CLOSED) ? 1 : 0;
}

// Some vertex with a start or end width, or some vertex entity with a
// thickness, makes the sides bands and boxes.
bool wideOrThick(const polyline_ent& polyline) {
  return std::ranges::any_of(vertexEntities(polyline), [](const entity* item) {
    double start = 0.0, end = 0.0;
    if (item->entity_type == ENTITY_VERTEX || item->entity_type == kWideVertex)
      kv_get_vertex_widths(item, &start, &end);
    return start > KV_TOLERANCE || end > KV_TOLERANCE || std::fabs(item->thickness) > KV_TOLERANCE;
  });
}

}  // namespace

extern "C" {

int32_t kv_draw_polyline_entity(scrn_glb* context, entity* record) {
  return renderInFrame<polyline_ent>(context, record, kPolyline, [&](const polyline_ent& polyline) {
    const int32_t flags = polyline.flags;
    keepFlags(context, flags);
    if (flags & POLYLINE_MESH) return drawPolygonMesh(context, polyline);
    if (flags & POLYLINE_POINT_ARRAY) return drawPointArrays(context, *record, polyline);
    if (flags & POLYLINE_3D) return draw3dPolyline(context, *record, polyline);
    if (flags & POLYLINE_POLYFACE) return drawPolyfaceMesh(context, *record, polyline);
    context->pline_flags[0] = 1;
    if (wideOrThick(polyline)) return drawWidePolyline(context, *record, polyline);
    draw2dPolyline(context, *record, polyline);
  });
}

}  // extern "C"
