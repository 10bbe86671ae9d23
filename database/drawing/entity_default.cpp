// New entities of a drawing take its current layer, line type, colour,
// elevation, thickness, scales and the extrusion of its current UCS.

#include "database/kvdata.h"
#include "kernel/kvanalytic.h"

#include <cstring>

namespace {

bool samePoint(const pnt_3d& a, const pnt_3d& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A new record already holds the default names, zero filled: a drawing read in
// makes hundreds of thousands of entities, nearly all of them with those names.
template <std::size_t N>
void takeName(char (&field)[N], const char* name) {
  if (std::strncmp(field, name, N) != 0) kv_strcpy(field, N, name);
}

// The Z axis of the UCS of the space the drawing works in; the world Z axis
// when that UCS spans no plane. Entities are made in runs under one UCS (a whole
// file read), so the last UCS asked for keeps its axis.
pnt_3d extrusionOf(const header& h) {
  const bool model = h.tilemode == 1;
  const pnt_3d& origin = model ? h.ucsorg : h.pucsorg;
  const pnt_3d& x_axis = model ? h.ucsxdir : h.pucsxdir;
  const pnt_3d& y_axis = model ? h.ucsydir : h.pucsydir;
  struct Ucs {
    pnt_3d origin, x_axis, y_axis, z_axis;
    bool known = false;
  };
  thread_local Ucs last;
  if (last.known && samePoint(last.origin, origin) && samePoint(last.x_axis, x_axis) &&
      samePoint(last.y_axis, y_axis))
    return last.z_axis;
  pnt_3d plane_origin;
  pnt_3d normal;
  if (kv_get_ecs_origin(&origin, &x_axis, &y_axis, &plane_origin, &normal) != 0)
    normal = {0.0, 0.0, 1.0};
  last = {origin, x_axis, y_axis, normal, true};
  return normal;
}

}  // namespace

extern "C" {

entity* kv_create_default_entity(const data_area* database) {
  if (!database || !database->header) return nullptr;
  const header& h = *database->header;
  entity* record = kv_create_entity();
  if (!record) return nullptr;
  if (h.layer[0]) takeName(record->layer, h.layer);
  if (h.ltype[0]) takeName(record->line_style, h.ltype);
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
