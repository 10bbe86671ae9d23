// Face normals from the vertices of the owner's list. The normal of P0, P1,
// P2 is (P0 - P1) x (P2 - P1): for points that run counter-clockwise seen
// from +z it points to -z. It is not normalised.

#include "kernel/curves/curve_support.h"
#include "kernel/kvanalytic.h"
#include "kernel/kvsolid.h"
#include "kernel/lists/list_links.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/solids/solid_lists.h"
#include "kernel/support/list_walk.h"

namespace {

pnt_3d normalOf(const pnt_3d& p0, const pnt_3d& p1, const pnt_3d& p2) {
  pnt_3d a, b, normal;
  kv_vector_sub(&p0, &p1, &a);
  kv_vector_sub(&p2, &p1, &b);
  kv_crossproduct_3d(&a, &b, &normal);
  return normal;
}

}  // namespace

extern "C" {

// The three points are taken in list order, whatever the order of i, j, k.
int32_t kv_get_face_normal(int32_t i, int32_t j, int32_t k, list_hdr* vertices, vector_3d* out) {
  if (!vertices) return 1;
  if (vertices->count < 3) return 2;
  pnt_3d points[3];
  int32_t taken = 0;
  vorn::findItem(vertices, [&](const list_item& item) {
    if (item.datatype != LL_POLY_3D || !item.data) return false;
    const auto& vertex = *static_cast<const poly_3d*>(item.data);
    if (vertex.seqnr == i || vertex.seqnr == j || vertex.seqnr == k)
      points[taken++] = {vertex.x, vertex.y, vertex.z};
    return taken == 3;
  });
  vertices->current = vertices->head;
  if (taken < 3) return 3;
  const pnt_3d normal = normalOf(points[0], points[1], points[2]);
  out->dx = normal.x;
  out->dy = normal.y;
  out->dz = normal.z;
  kv_vectordirection(out);
  kv_vectorlength(out);
  return 0;
}

// Faces whose first three indices do not all lie inside the list are left
// as they are.
int32_t kv_create_face_normal(const list_hdr* vertices, list_hdr* faces) {
  if (!vertices || !faces) return 1;
  return kv::orMemoryFailure(nullptr, 80, [&] {
    const std::vector<pnt_3d> points = kv::pointsOf(vertices);
    auto inside = [&](int32_t index) {
      return index >= 0 && static_cast<std::size_t>(index) < points.size();
    };
    vorn::forEachItem(faces, [&](const list_item& item) {
      if (item.datatype != LL_POLYFACE_3D || !item.data) return;
      auto& face = *static_cast<polyface_3d*>(item.data);
      const int32_t* index = face.vertex_index;
      if (!inside(index[0]) || !inside(index[1]) || !inside(index[2])) return;
      const pnt_3d& p1 = points[static_cast<std::size_t>(index[1])];
      const pnt_3d normal = normalOf(points[static_cast<std::size_t>(index[0])], p1,
                                     points[static_cast<std::size_t>(index[2])]);
      face.normal.dx = normal.x + p1.x;
      face.normal.dy = normal.y + p1.y;
      face.normal.dz = normal.z + p1.z;
    });
    return 0;
  });
}

}  // extern "C"
