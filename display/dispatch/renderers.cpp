// The renderer of each entity type, and which drawing calls use it. A type
// whose renderer is null here is skipped like a type without one.

#include "display/dispatch/renderers.h"

#include "display/kvcurve.h"
#include "display/kvdimension.h"
#include "display/kvface.h"
#include "display/kvimage.h"
#include "display/kvinsert.h"
#include "display/kvlines.h"
#include "display/kvpolyline.h"
#include "display/kvtext.h"
#include "display/splines/spline_renderers.h"

#include "database/kventity.h"

namespace kvview {

namespace {

// The type code of the outline box, which has no name of its own.
constexpr int32_t kOutlineBox = 45;

struct Entry {
  int32_t type;
  Renderer renderer;
  bool whole_drawing;
  bool entity_list;
  bool single_entity;
};

constexpr Entry kRenderers[] = {
    {ENTITY_POINT, kv_draw_pnt_entity, true, true, true},
    {ENTITY_LINE, kv_draw_line_entity, true, true, true},
    {ENTITY_CIRCLE, kv_draw_circle_entity, true, true, true},
    {ENTITY_ARC, kv_draw_arc_entity, true, true, true},
    {ENTITY_TRACE, kv_draw_trace_entity, true, true, true},
    {ENTITY_SOLID, kv_draw_solid_entity, true, true, true},
    {ENTITY_TEXT, kv_draw_text_entity, true, true, true},
    {ENTITY_SHAPE, kv_draw_shape_entity, true, true, true},
    {ENTITY_POLYLINE, kv_draw_polyline_entity, true, true, true},
    {ENTITY_3DLINE, kv_draw_3dline_entity, true, true, true},
    {ENTITY_3DFACE, kv_draw_3dface_entity, true, true, true},
    {ENTITY_DIMENSION, kv_draw_dim_entity, true, true, true},
    {ENTITY_INSERT, kv_draw_block_entity, true, true, true},
    {ENTITY_IMAGE, kv_draw_image_entity, true, true, false},
    {ENTITY_RAY, kv_draw_ray_entity, true, true, true},
    {ENTITY_XLINE, kv_draw_xline_entity, true, true, true},
    {ENTITY_ELLIPSE, kv_draw_ellipse_entity, true, true, true},
    {ENTITY_SPLINE, kv_draw_spline_entity, true, true, false},
    {kOutlineBox, kv_draw_line_arc_entity, false, true, true},
};

}  // namespace

Renderer rendererFor(int32_t type, DrawCall call) {
  for (const Entry& entry : kRenderers) {
    if (entry.type != type) continue;
    const bool used = call == DrawCall::wholeDrawing ? entry.whole_drawing
                      : call == DrawCall::entityList ? entry.entity_list
                                                     : entry.single_entity;
    return used ? entry.renderer : nullptr;
  }
  return nullptr;
}

}  // namespace kvview
