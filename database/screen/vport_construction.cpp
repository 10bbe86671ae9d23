// Complete paper and screen viewports made from rectangles and a view
// direction given as spherical angles; they are not added to the drawing.

#include "database/kvscreen.h"
#include "database/screen/world_window.h"
#include "kernel/kvanalytic.h"

#include <cmath>

namespace {

// Used for both kinds of viewport, whatever radius the caller's spherical triple holds.
constexpr double kViewDistance = 1000000.0;

// Only the two angles are taken from spherical; its first element is ignored and a radius of 1 is
// used, so the distance comes from kViewDistance alone.
void lookAlong(vport_tbl* record, const double* spherical, const pnt_3d* target) {
  const sphercoord unit = {1.0, spherical[1], spherical[2]};
  pnt_3d direction = record->view_direction;
  kv_sphertorect(&unit, &direction);
  kv_set_vport_view(direction.x, direction.y, direction.z, target->x, target->y, target->z,
                    kViewDistance, record);
}

}  // namespace

extern "C" {

// The context is not used. The caller receives the new record, or null if it could not be created.
// paper is x1, y1, x2, y2.
vport_tbl* kv_construct_paper_vport(const scrn_glb*, const char* name, const double* paper,
                                    const double* world, const double* spherical,
                                    const pnt_3d* target) {
  vport_tbl* record = kv_create_vport_tbl(name);
  if (!record) return nullptr;
  record->view_mode = 1;
  // Corners may come in either order: 10, 0, 2, 6 gives centre (6, 3), width 8 and height 6.
  const pnt_3d centre = {(paper[0] + paper[2]) / 2.0, (paper[1] + paper[3]) / 2.0, 0.0};
  kv_set_vport_paperspace(record, &centre, std::fabs(paper[2] - paper[0]),
                          std::fabs(paper[3] - paper[1]));
  // The result is not checked: a world rectangle without height leaves the view fields alone and
  // construction goes on.
  kv::showWorld(record, world);
  lookAlong(record, spherical, target);
  return record;
}

// The boundary numbers are passed on in the order given, with no centre or size worked out as for
// paper viewports.
vport_tbl* kv_construct_screen_vport(const scrn_glb*, const char* name, const double* boundary,
                                     const double* world, const double* spherical,
                                     const pnt_3d* target) {
  vport_tbl* record = kv_create_vport_tbl(name);
  if (!record) return nullptr;
  kv_set_vport_bdry(boundary[0], boundary[1], boundary[2], boundary[3], record);
  kv::showWorld(record, world);
  lookAlong(record, spherical, target);
  return record;
}

}  // extern "C"
