/*
 * Converts between linked point lists and plain arrays, and builds a surface from a grid by
 * writing the vertices first, because the face builder is handed the finished vertex list.
 */
#include "kernel/surfaces/surface_points.h"

#include "kernel/kvsurface.h"
#include "kernel/lists/vertex_records.h"

namespace kv {

std::optional<std::vector<pnt_3d>> listPoints(const list_hdr* list) {
  if (!list || list->count <= 0) return std::nullopt;
  std::vector<pnt_3d> points;
  points.reserve(static_cast<std::size_t>(list->count));
  for (const list_item* item = list->head; item; item = item->next) {
    // One unsuitable item rejects the whole list, so a caller never works on a partial row.
    if (!holdsPoint(item->datatype) || !item->data) return std::nullopt;
    points.push_back(pointOf(item->data, item->datatype));
  }
  return points;
}

bool appendGrid(list_hdr* vertices, const std::vector<pnt_3d>& grid) {
  int32_t number = 0;
  for (const pnt_3d& point : grid)
    if (!addRecord(vertices, LL_TAIL, newPointRecord(LL_POLY_3D, point, number++), LL_POLY_3D))
      return false;
  return true;
}

surface* gridSurface(int32_t type, const std::vector<pnt_3d>& grid, int32_t rows,
                     int32_t rowLength) {
  surface* mesh = kv_create_surface();
  if (!mesh) return nullptr;
  mesh->surf_type = type;
  mesh->count_v = rows;
  mesh->count_u = rowLength;
  mesh->vertices = ll_create_list();
  mesh->faces = ll_create_list();
  // A grid has (rows - 1) * (rowLength - 1) cells, for example 2 for 2 rows of 3. Any other face
  // count is treated as a failure, and the purge takes the surface with its lists.
  if (!mesh->vertices || !mesh->faces || !appendGrid(mesh->vertices, grid) ||
      kv_build_surface_face_list(rows, rowLength, mesh->faces, mesh->vertices) !=
          (rows - 1) * (rowLength - 1)) {
    kv_purge_surface(mesh);
    return nullptr;
  }
  return mesh;
}

}  // namespace kv
