// Where a line meets the faces of a solid. Every face in the solid's face
// list is tried, whatever its number: generators number faces from 0, from 1
// or by their first vertex.

#include "kernel/curves/curve_support.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/kvsolid.h"
#include "kernel/lists/list_links.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/polygons/polygon_boundary.h"
#include "kernel/support/list_walk.h"
#include "kernel/support/record_alloc.h"
#include "kernel/solids/solid_lists.h"

#include <algorithm>
#include <vector>

namespace {

using kv::eps;

struct Locations {
  const char* table;
  const char* hit;
};

// The point where the line, given by its crossing with a plane, meets the
// face inside or on its outline.
template <class Cross>
bool meetFace(const Cross& cross, const std::vector<pnt_3d>& corners, pnt_3d& out) {
  if (corners.size() < 3) return false;
  planeeq plane;
  if (kv_planeeq_3p(&corners[0], &corners[1], &corners[2], &plane) != 0) return false;
  if (!cross(plane, out)) return false;

  double to_face[16], back[16];
  kv_plane_to_xy(corners.data(), 3, to_face, back);
  std::vector<pnt_2d> outline;
  outline.reserve(corners.size());
  for (const pnt_3d& corner : corners) {
    pnt_3d flat;
    kv_transformpnt3d(to_face, &corner, &flat);
    outline.push_back({flat.x, flat.y});
  }
  pnt_3d flat;
  kv_transformpnt3d(to_face, &out, &flat);
  return kv::placeIn(outline, {flat.x, flat.y}) != kv::Place::kOutside;
}

// Orders the whole hit list (solid hits only) by distance and keeps one hit per distance, the
// one found first; the count drops by the hits freed.
void sortByDistance(list_hdr* hits, int32_t& count) {
  std::vector<solid_hit*> order;
  vorn::forEachItem(
      hits, [&](const list_item& item) { order.push_back(static_cast<solid_hit*>(item.data)); });
  std::stable_sort(order.begin(), order.end(), [](const solid_hit* a, const solid_hit* b) {
    return a->distance < b->distance;
  });

  std::vector<solid_hit*> kept, repeated;
  for (solid_hit* hit : order) {
    if (!kept.empty() && kv_parmeq(hit->distance, kept.back()->distance, eps))
      repeated.push_back(hit);
    else
      kept.push_back(hit);
  }
  list_item* item = hits->head;
  for (solid_hit* hit : kept) {
    item->data = hit;
    item = item == hits->tail ? nullptr : item->next;
  }
  for (solid_hit* hit : repeated) {
    ll_delete_list_item(hits, LL_TAIL, LL_TAIL);
    kv::freeRecord(hit);
    --count;
  }
}

// The line is its first point (or base point) and its crossing with a plane.
template <class Cross>
int32_t intersectLineSolid(const pnt_3d& origin, const Cross& cross, const solid* body,
                           int32_t* hit_count, list_hdr* hits, const Locations& at) {
  if (!body || !body->vertex_list || !body->vertex_list->head || !hit_count || !hits) return 0;
  const bool complete = kv::orMemoryFailure(at.table, false, [&] {
    const std::vector<pnt_3d> points = kv::pointsOf(body->vertex_list);
    std::vector<pnt_3d> corners;
    bool failed = false;
    vorn::forEachItem(body->face_list, [&](const list_item& item) {
      if (failed || item.datatype != LL_POLYFACE_3D || !item.data) return;
      const auto& face = *static_cast<const polyface_3d*>(item.data);
      pnt_3d where;
      if (!kv::faceCorners(face, points, corners) || !meetFace(cross, corners, where)) return;
      auto* hit = kv::createRecord<solid_hit>(at.hit);
      failed = !hit;
      if (failed) return;
      *hit = {where,
              face.face_number,
              {face.normal.dx, face.normal.dy, face.normal.dz},
              kv_distancespace(&origin, &where)};
      if (ll_add_list_item(hits, LL_TAIL, hit, LL_UNTYPED))
        ++*hit_count;
      else
        kv::freeRecord(hit);
    });
    if (failed) return false;
    sortByDistance(hits, *hit_count);
    return true;
  });
  return complete && *hit_count > 0 ? 1 : 0;
}

}  // namespace

extern "C" {

int32_t kv_int_line_solid_ls(const line_3d* segment, const solid* body, int32_t* hit_count,
                             list_hdr* hits) {
  if (!segment) return 0;
  const auto cross = [segment](const planeeq& plane, pnt_3d& out) {
    return kv_intlineplane_ls(segment, &plane, &out) != 0;
  };
  return intersectLineSolid(segment->start, cross, body, hit_count, hits,
                            {"kv_int_line_solid - vplist", "kv_int_line_solid - sint"});
}

int32_t kv_int_line_solid_ple(const ple_3d* line, const solid* body, int32_t* hit_count,
                              list_hdr* hits) {
  if (!line) return 0;
  const auto cross = [line](const planeeq& plane, pnt_3d& out) {
    return kv_intlineplane_ple(line, &plane, &out) != 0;
  };
  return intersectLineSolid({line->x0, line->y0, line->z0}, cross, body, hit_count, hits,
                            {"int_line_solid - vplist", "int_line_solid - sint"});
}

}  // extern "C"
