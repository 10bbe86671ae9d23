// The section of a solid by a plane: the points where the plane crosses the
// edges of each face. Each face is worked in its own frame, its first vertex
// at the origin and its normal along +z, where the plane's trace is a line.

#include "kernel/curves/curve_support.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/kvsolid.h"
#include "kernel/lists/list_links.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/solids/solid_lists.h"
#include "kernel/lists/vertex_records.h"
#include "kernel/support/list_walk.h"

#include <vector>

namespace {

pnt_3d transformed(const double* matrix, const pnt_3d& p) {
  pnt_3d out;
  kv_transformpnt3d(matrix, &p, &out);
  return out;
}

// The crossings of the plane with the face's edges, in world coordinates,
// each edge from the previous vertex to the current one beginning with the
// edge from the last vertex to the first. A crossing at a vertex is met on
// both edges there.
std::vector<pnt_3d> faceCrossings(const planeeq& plane, const std::vector<pnt_3d>& corners) {
  std::vector<pnt_3d> crossings;
  if (corners.size() < 3) return crossings;
  const pnt_3d frame[3] = {corners.front(), corners[1], corners.back()};
  planeeq facePlane;
  ple_3d trace;
  if (kv_planeeq_3p(&frame[0], &frame[1], &frame[2], &facePlane) != 0 ||
      !kv_inttwoplanes(&facePlane, &plane, &trace))
    return crossings;

  double to_face[16], back[16];
  kv_plane_to_xy(frame, 3, to_face, back);
  const pnt_3d base = transformed(to_face, {trace.x0, trace.y0, trace.z0});
  const pnt_3d ahead =
      transformed(to_face, {trace.x0 + trace.dx, trace.y0 + trace.dy, trace.z0 + trace.dz});
  const pnt_2d first{base.x, base.y}, second{ahead.x, ahead.y};
  if (kv_samepnt(&first, &second)) return crossings;
  const ple_2d line{first.x, first.y, first.x - second.x, first.y - second.y};

  std::vector<pnt_2d> outline;
  for (const pnt_3d& corner : corners) {
    const pnt_3d flat = transformed(to_face, corner);
    pnt_2d vertex{flat.x, flat.y};
    kv_set_zeropnt_2d(&vertex);
    outline.push_back(vertex);
  }
  const pnt_2d* previous = &outline.back();
  for (const pnt_2d& current : outline) {
    const line_2d edge{*previous, current};
    previous = &current;
    pnt_2d crossing;
    if (kv_samepnt(&edge.start, &edge.end) || !kv_intersect_pls(&line, &edge, &crossing)) continue;
    crossings.push_back(transformed(back, {crossing.x, crossing.y, 0}));
  }
  return crossings;
}

}  // namespace

extern "C" {

int32_t kv_int_plane_solid(const planeeq* plane, const solid* body, int32_t* count,
                           list_hdr* points) {
  if (!count) return 0;
  *count = 0;
  if (!plane || !body) return 0;
  kv::orMemoryFailure("int_plane_solid - vertlist", 0, [&] {
    const std::vector<pnt_3d> vertices = kv::pointsOf(body->vertex_list);
    vorn::forEachItem(body->face_list, [&](const list_item& item) {
      if (item.datatype != LL_POLYFACE_3D || !item.data) return;
      const auto& face = *static_cast<const polyface_3d*>(item.data);
      const std::vector<pnt_3d> crossings =
          kv::orMemoryFailure("int_plane_solid - 3", std::vector<pnt_3d>{}, [&] {
            std::vector<pnt_3d> corners;
            if (!kv::faceCorners(face, vertices, corners)) return std::vector<pnt_3d>{};
            return faceCrossings(*plane, corners);
          });
      for (const pnt_3d& crossing : crossings) {
        if (points && !kv::addRecord(points, LL_TAIL,
                                     kv::newPointRecord(LL_POLY_3D, crossing, *count), LL_POLY_3D))
          continue;
        ++*count;
      }
    });
    return 0;
  });
  return *count > 0 ? 1 : 0;
}

}  // extern "C"
