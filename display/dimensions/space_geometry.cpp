// Dimension geometry off the XY plane: arrowheads in the entity coordinate
// system, the crossings of a dimension line with the text box in space, and
// dimension arcs carried out of their plane.

#include "display/kvdimension.h"

#include "support/guarded.h"
#include "display/curves/conic_points.h"
#include "display/curves/curve_walks.h"
#include "display/curves/point_chains.h"
#include "display/dimensions/dimension_figure.h"

#include "database/kvspatial.h"
#include "kernel/kvanalytic.h"
#include "kernel/support/tolerance.h"

#include <cmath>

namespace {

double dot(const pnt_3d& a, const pnt_3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The box's faces by corner, each in outline order: top, bottom, four sides.
constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                              {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};

}  // namespace

extern "C" {

void kv_get_arrow_head_ecs(const ecs_def* coordsys, double angle, double size, const pnt_3d* tip,
                           pnt_3d* barb1, pnt_3d* barb2) {
  if (!coordsys || !tip || !barb1 || !barb2) return;
  const pnt_3d origin{0, 0, 0};
  pnt_3d local1, local2;
  kv_get_arrow_head_wcs(angle, size, &origin, &local1, &local2);
  kv_ecs_to_wcs(coordsys, &local1, &local1);
  kv_ecs_to_wcs(coordsys, &local2, &local2);
  *barb1 = {tip->x + local1.x, tip->y + local1.y, tip->z + local1.z};
  *barb2 = {tip->x + local2.x, tip->y + local2.y, tip->z + local2.z};
}

// Only crossings on the segment itself count: the faces of a box beyond an
// end of the line would otherwise cut a gap outside it.
int32_t kv_get_txtdimline_ecs(scrn_glb* context, entity* dimension, const ecs_def* coordsys,
                              const pnt_3d* a, const pnt_3d* b, pnt_3d* near_a, pnt_3d* near_b,
                              pnt_3d* text_point) {
  if (!context || !context->drawing || !dimension || !dimension->geometry || !coordsys || !a ||
      !b || !near_a || !near_b || !text_point)
    return 0;
  const dim_ent& d = kvview::dimensionOf(dimension);
  const auto box = kvview::spaceTextBox(context, d, kvview::dimSettings(context), *coordsys,
                                        d.textrot + d.angle);
  *text_point = box[8];
  *near_a = *b;
  *near_b = *a;
  const pnt_3d along = kvview::minus(*b, *a);
  const double length2 = dot(along, along);
  const ple_3d line{a->x, a->y, a->z, along.x, along.y, along.z};
  double nearest = 1.7e+200, farthest = -1.0;
  int32_t count = 0;
  for (const auto& corners : kFaces) {
    const face_3d_ent face{box[corners[0]], box[corners[1]], box[corners[2]], box[corners[3]], 0};
    pnt_3d p;
    if (kv_int_line_face(&line, &face, &p) != 1) continue;
    const pnt_3d from_a = kvview::minus(p, *a);
    const double t = length2 > 0 ? dot(from_a, along) / length2 : 0.0;
    if (t < -1e-9 || t > 1 + 1e-9) continue;
    ++count;
    const double distance = dot(from_a, from_a);
    if (distance < nearest - vorn::kEngineTolerance.allowance(nearest)) {
      nearest = distance;
      *near_a = p;
    }
    if (distance > farthest + vorn::kEngineTolerance.allowance(farthest)) {
      farthest = distance;
      *near_b = p;
    }
  }
  return count;
}

void kv_draw_dimarc_ecs(scrn_glb* context, const arc_ent* arc, const double plane_to_world[16]) {
  if (!context || !arc || !plane_to_world) return;
  vorn::guarded([&] {
    std::vector<pnt_3d> points = kvview::arcPoints(*arc, context->curve_segments);
    for (pnt_3d& point : points) {
      const pnt_3d in_plane = point;
      kv_transformpnt3d(plane_to_world, &in_plane, &point);
    }
    context->recording = 1;
    context->first_vport = 1;
    kvview::walkViewportSlots(context, [&](vport_tbl& viewport) {
      kvview::drawChain(context, viewport, points, false, 0);
    });
    context->recording = 0;
    context->first_vport = 0;
    kv_set_current_viewport(context, 0);
  });
}

}  // extern "C"
