// Releasing an entity's type record by the kind its type code names.

#include "database/kventity.h"
#include "database/kventtypes.h"

namespace {

// Codes without a type record of this library, such as the main program's own
// entities, keep whatever their geometry points to.
void purgeTypeRecord(int32_t type, void* geometry) {
  switch (type) {
    case ENTITY_POINT: return kv_purge_pnt_ent(static_cast<pnt_ent*>(geometry));
    case ENTITY_LINE: return kv_purge_line_ent(static_cast<line_ent*>(geometry));
    case ENTITY_3DLINE: return kv_purge_3dline_ent(static_cast<line_ent*>(geometry));
    case ENTITY_CIRCLE: return kv_purge_circle_ent(static_cast<circle_ent*>(geometry));
    case ENTITY_ARC: return kv_purge_arc_ent(static_cast<arc_ent*>(geometry));
    case ENTITY_TRACE: return kv_purge_trace_ent(static_cast<trace_ent*>(geometry));
    case ENTITY_SOLID: return kv_purge_solid_ent(static_cast<solid_ent*>(geometry));
    case ENTITY_3DFACE: return kv_purge_3dface_ent(static_cast<face_3d_ent*>(geometry));
    case ENTITY_RAY: return kv_purge_ray_ent(static_cast<ray_ent*>(geometry));
    case ENTITY_XLINE: return kv_purge_xline_ent(static_cast<ray_ent*>(geometry));
    case ENTITY_ELLIPSE: return kv_purge_ellipse_ent(static_cast<ellipse_ent*>(geometry));
    case ENTITY_TEXT: return kv_purge_text_ent(static_cast<text_ent*>(geometry));
    case ENTITY_SHAPE: return kv_purge_shape_ent(static_cast<shape_ent*>(geometry));
    case ENTITY_TOLERANCE: return kv_purge_tolerance_ent(static_cast<tolerance_ent*>(geometry));
    case ENTITY_ATTDEF: return kv_purge_attdef_ent(static_cast<attdef_ent*>(geometry));
    case ENTITY_ATTRIB: return kv_purge_attrib_ent(static_cast<attrib_ent*>(geometry));
    case ENTITY_POLYLINE: return kv_purge_polyline_ent(static_cast<polyline_ent*>(geometry));
    case ENTITY_VERTEX: return kv_purge_vertex_ent(static_cast<vertex_ent*>(geometry));
    // The compact vertex geometries of a polyline's vertex entities.
    case ENTITY_POLYARC:
    case ENTITY_WIDE_VERTEX:
    case ENTITY_PNT_VERTEX:
    case ENTITY_POLYFACE: return kv_purge_vertex_geom(geometry, type);
    case ENTITY_DIMENSION: return kv_purge_dim_ent(static_cast<dim_ent*>(geometry));
    case ENTITY_INSERT: return kv_purge_insert_ent(static_cast<insert_ent*>(geometry));
    case ENTITY_VIEWPORT: return kv_purge_viewport_ent(static_cast<viewport_ent*>(geometry));
    case ENTITY_IMAGE: return kv_purge_image_ent(static_cast<image_ent*>(geometry));
    case ENTITY_LEADER: return kv_purge_leader_ent(static_cast<leader_ent*>(geometry));
    case ENTITY_MLINE: return kv_purge_mline_ent(static_cast<mline_ent*>(geometry));
    case ENTITY_MTEXT: return kv_purge_mtext_ent(static_cast<mtext_ent*>(geometry));
    case ENTITY_SPLINE: return kv_purge_spline_ent(static_cast<spline_ent*>(geometry));
    case ENTITY_HATCH: return kv_purge_hatch_ent(static_cast<hatch_ent*>(geometry));
    default: return;
  }
}

}  // namespace

extern "C" {

int32_t kv_purge_entity_data(entity* record) {
  if (!record) return 0;
  if (record->geometry) purgeTypeRecord(record->entity_type, record->geometry);
  record->geometry = nullptr;
  return 0;
}

}  // extern "C"
