// The segment symbol of a circle on its diameter.

#include "display/kvcurve.h"
#include "display/kvsymbols.h"

#include "kernel/kvanalytic.h"

extern "C" {

void kv_draw_circle_symbol(scrn_glb* context, const pnt_3d* a, const pnt_3d* b) {
  if (!context || !a || !b) return;
  const pnt_2d from{a->x, a->y}, to{b->x, b->y};
  pnt_2d middle;
  kv_midpoint(&from, &to, &middle);
  const circle_ent circle{{middle.x, middle.y, a->z}, kv_distance(&from, &to) / 2.0};
  // The entity being drawn gives the extrusion and thickness.
  const entity* current = context->cur_entity;
  const pnt_3d extrusion = current ? current->coordsys : pnt_3d{0.0, 0.0, 1.0};
  kv_draw_circle_solid(context, &circle, &extrusion, current ? current->thickness : 0.0);
}

}  // extern "C"
