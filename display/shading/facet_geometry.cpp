// A picture face's eye-space vertices, centroid and vertex normals.

#include "display/kvshade.h"
#include "display/shading/picture_tables.h"

extern "C" {

// Rebuilds the eye-space corners of a picture face and derives its centroid and vertex normals
// from the shared vertex table. The corners are worked out from the projected vertices, which
// still hold their depth, and the centroid averages those same corners. The normals come by
// another path, through the list of faces each vertex refers to. The projected coordinates must
// have been set beforehand, and the caller supplies an output array with room for the face's
// vertices.
int32_t kv_get_facet_vertices(int32_t face_number, polyface_3d* const* faces,
                              vertex_pnt* const* vertices, pnt_3d* out) {
  const polyface_3d* face = faces && vertices && face_number >= 0 ? faces[face_number] : nullptr;
  if (!face || !out) return 0;
  int32_t count = 0;
  for (const int32_t number : kvview::faceVertexNumbers(*face)) {
    const pnt_3d& projected = vertices[number]->projected;
    // Projection divided x and y by z and kept z, so multiplying undoes it: {0.5, -0.25, 4} gives
    // {2, -1, 4}.
    out[count++] = {projected.x * projected.z, projected.y * projected.z, projected.z};
  }
  return count;
}

void kv_midpoint_face(int32_t face_number, polyface_3d* const* faces, vertex_pnt* const* vertices,
                      pnt_3d* out) {
  if (!out) return;
  const polyface_3d* face = faces && face_number >= 0 ? faces[face_number] : nullptr;
  // A missing face gives an empty buffer and a count of 0, which leaves the result at the origin.
  std::vector<pnt_3d> corners(face ? face->vertex_count : 0);
  const int32_t count = kv_get_facet_vertices(face_number, faces, vertices, corners.data());
  *out = {0, 0, 0};
  for (int32_t i = 0; i < count; ++i) {
    out->x += corners[i].x / count;
    out->y += corners[i].y / count;
    out->z += corners[i].z / count;
  }
}

void kv_compute_vertex_normals(int32_t face_number, polyface_3d* const* faces,
                               vertex_pnt* const* vertices, pnt_3d* out) {
  const polyface_3d* face = faces && vertices && face_number >= 0 ? faces[face_number] : nullptr;
  if (!face || !out) return;
  const auto normalOf = [](const polyface_3d& f) {
    return pnt_3d{f.normal.dx, f.normal.dy, f.normal.dz};
  };
  int32_t at = 0;
  for (const int32_t number : kvview::faceVertexNumbers(*face)) {
    const list_hdr* users = vertices[number]->face_refs;
    pnt_3d sum{0, 0, 0};
    int32_t count = 0;
    const list_item* item = users ? users->head : nullptr;
    for (int32_t i = 0; users && i < users->count && item; ++i, item = item->next) {
      const pnt_3d normal = normalOf(*static_cast<const polyface_3d*>(item->data));
      sum = {sum.x + normal.x, sum.y + normal.y, sum.z + normal.z};
      ++count;
    }
    // The mean is not scaled to unit length, so users must divide by its length. A vertex with no
    // listed faces takes this face's own normal.
    out[at++] = count ? pnt_3d{sum.x / count, sum.y / count, sum.z / count} : normalOf(*face);
  }
}

}  // extern "C"
