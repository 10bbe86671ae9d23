// Renderers of block members.

#include "display/inserts/block_members.h"

#include "display/kvcurve.h"
#include "display/kvdimension.h"
#include "display/kvface.h"
#include "display/kvlines.h"
#include "display/kvpolyline.h"
#include "display/kvtext.h"

namespace kvview {

// Maps an entity type to the function that draws it, so that the block walk can call its members
// through one signature. Other types give null, ENTITY_INSERT and ENTITY_ATTRIB among them: the
// walk sends inserts to drawNested before it asks here, and passes over a null renderer, though
// that member has already taken its share of the budget.
MemberRenderer blockMemberRenderer(int32_t type) {
  switch (type) {
    case ENTITY_POINT: return kv_draw_pnt_entity;
    case ENTITY_LINE: return kv_draw_line_entity;
    case ENTITY_CIRCLE: return kv_draw_circle_entity;
    case ENTITY_ARC: return kv_draw_arc_entity;
    case ENTITY_TRACE: return kv_draw_trace_entity;
    case ENTITY_SOLID: return kv_draw_solid_entity;
    case ENTITY_3DLINE: return kv_draw_3dline_entity;
    case ENTITY_3DFACE: return kv_draw_3dface_entity;
    case ENTITY_ELLIPSE: return kv_draw_ellipse_entity;
    case ENTITY_TEXT: return kv_draw_text_entity;
    case ENTITY_SHAPE: return kv_draw_shape_entity;
    case ENTITY_POLYLINE: return kv_draw_polyline_entity;
    case ENTITY_DIMENSION: return kv_draw_dim_entity;
    default: return nullptr;
  }
}

}  // namespace kvview
