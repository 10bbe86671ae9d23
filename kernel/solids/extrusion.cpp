// Raising outlines by an entity's thickness along z.

#include "kernel/kvmath.h"
#include "kernel/kvsolid.h"
#include "kernel/lists/list_links.h"
#include "kernel/lists/vertex_records.h"
#include "kernel/support/list_walk.h"

extern "C" {

// Every point or vertex item gives a poly_3d; 2D items stand at z = 0.
int32_t kv_extrude_polyline(const list_hdr* vertices, double thickness, list_hdr* out) {
  if (!vertices) return 0;
  if (kv_parmzero(thickness, KV_TOLERANCE) || !out) return 1;
  int32_t added = 0;
  vorn::forEachItem(vertices, [&](const list_item& item) {
    if (!item.data || !kv::holdsPoint(item.datatype)) return;
    pnt_3d point = kv::pointOf(item.data, item.datatype);
    point.z += thickness;
    void* raised = kv::newPointRecord(LL_POLY_3D, point, kv::seqnrOf(item.data, item.datatype));
    if (kv::addRecord(out, LL_TAIL, raised, LL_POLY_3D)) ++added;
  });
  return added > 0 ? 2 : 1;
}

int32_t kv_extrude_polylineA(const pnt_3d* points, int32_t count, double thickness, pnt_3d* out) {
  if (!points || !out) return 0;
  if (kv_parmzero(thickness, KV_TOLERANCE)) return 1;
  for (int32_t i = 0; i < count; ++i) out[i] = {points[i].x, points[i].y, points[i].z + thickness};
  return 2;
}

}  // extern "C"
