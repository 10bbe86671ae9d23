// Lines, 3D lines, rays and construction lines, drawn patterned while a line
// type is current.

#include "display/kvlines.h"
#include "display/kvrender.h"
#include "display/render/renderer_frame.h"

#include "database/kventtypes.h"
#include "kernel/kvmath.h"

#include <cmath>

namespace {

using kvview::FrameRules;

// Far enough to stand for infinity; the viewport clip keeps it on the device.
constexpr double kInfinity = 5000000.0;

constexpr FrameRules kLine{3, 2, true, true, true, false};
constexpr FrameRules k3dLine{3, 2, false, true, true, true};
constexpr FrameRules kRay{3, 2, false, false, true, false};

pnt_3d plus(const pnt_3d& p, const pnt_3d& v, double times) {
  return {p.x + v.x * times, p.y + v.y * times, p.z + v.z * times};
}

void drawLine(scrn_glb* context, const pnt_3d& p1, const pnt_3d& p2) {
  (context->current_line_style_slot != 0 ? kv_draw_line_pat : kv_draw_line_solid)(context, &p1,
                                                                                  &p2);
}

// Rays and construction lines run across whatever window is shown: they give the
// drawing's extents nothing, or every drawing holding one would zoom to a dot.
bool measuringExtents(const scrn_glb& context) { return context.measuring == 1; }

}  // namespace

extern "C" {

int32_t kv_draw_line_entity(scrn_glb* context, entity* record) {
  return kvview::renderInFrame<line_ent>(context, record, kLine, [&](const line_ent& line) {
    const pnt_3d& offset = context->world_offset;
    drawLine(context, plus(line.start, offset, 1.0), plus(line.end, offset, 1.0));
  });
}

int32_t kv_draw_3dline_entity(scrn_glb* context, entity* record) {
  return kvview::renderInFrame<line_ent>(context, record, k3dLine, [&](const line_ent& line) {
    drawLine(context, line.start, line.end);
    const double t = record->thickness;
    if (std::fabs(t) <= KV_TOLERANCE) return;
    const pnt_3d up{0.0, 0.0, t};
    const pnt_3d start = plus(line.start, up, 1.0), end = plus(line.end, up, 1.0);
    drawLine(context, start, end);
    drawLine(context, line.start, start);
    drawLine(context, line.end, end);
  });
}

int32_t kv_draw_ray_entity(scrn_glb* context, entity* record) {
  return kvview::renderInFrame<ray_ent>(context, record, kRay, [&](const ray_ent& ray) {
    if (measuringExtents(*context)) return;
    drawLine(context, ray.base, plus(ray.base, ray.direction, kInfinity));
  });
}

int32_t kv_draw_xline_entity(scrn_glb* context, entity* record) {
  return kvview::renderInFrame<ray_ent>(context, record, kRay, [&](const ray_ent& ray) {
    if (measuringExtents(*context)) return;
    drawLine(context, plus(ray.base, ray.direction, -kInfinity),
             plus(ray.base, ray.direction, kInfinity));
  });
}

}  // extern "C"
