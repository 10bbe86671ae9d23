// New entities of a drawing take its current layer, line type, colour,
// elevation, thickness, scales and the extrusion of its current UCS.

#include "database/kvdata.h"
#include "kernel/kvanalytic.h"

namespace {

// The Z axis of the UCS of the space the drawing works in; the world Z axis
// when that UCS spans no plane.
pnt_3d extrusionOf(const header& h) {
  const bool model = h.tilemode == 1;
  const pnt_3d& origin = model ? h.ucsorg : h.pucsorg;
  const pnt_3d& x_axis = model ? h.ucsxdir : h.pucsxdir;
  const pnt_3d& y_axis = model ? h.ucsydir : h.pucsydir;
  pnt_3d plane_origin;
  pnt_3d normal;
  if (kv_get_ecs_origin(&origin, &x_axis, &y_axis, &plane_origin, &normal) != 0)
    return {0.0, 0.0, 1.0};
  return normal;
}

}  // namespace

extern "C" {

entity* kv_create_default_entity(const data_area* database) {
  if (!database || !database->header) return nullptr;
  const header& h = *database->header;
  entity* record = kv_create_entity();
  if (!record) return nullptr;
  kv_strcpy(record->layer, sizeof record->layer, h.layer[0] ? h.layer : "0");
  kv_strcpy(record->line_style, sizeof record->line_style, h.ltype[0] ? h.ltype : "BYLAYER");
  record->color = h.color;
  record->space = h.tilemode == 1 ? 0 : 1;
  record->coordsys = extrusionOf(h);
  record->elevation = h.elevation;
  record->thickness = h.thickness;
  record->lscale = h.ltscale;
  record->penwidth = h.penwidth;
  return record;
}

}  // extern "C"
