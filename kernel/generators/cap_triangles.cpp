// Splitting the outline of a swept solid's cap into triangles.

#include "kernel/generators/cap_triangles.h"

#include "kernel/kvpolygon.h"
#include "kernel/lists/list_links.h"
#include "kernel/generators/primitive_frame.h"
#include "kernel/solids/solid_lists.h"
#include "kernel/support/list_walk.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

namespace kv {

namespace {

// Lets the face list be released on every way out of capTriangles, the early returns included.
struct FaceListPurge {
  void operator()(list_hdr* faces) const { purgeFaceList(faces); }
};

}  // namespace

std::vector<CapTriangle> capTriangles(list_hdr* outline, int32_t mode) {
  double z = 0.0;
  list_hdr* flat = kv_morph_polyline(LL_POLY_2D, outline, &z);
  // The conversion may hand back the outline itself. Only a separate copy is owned here, since
  // owning the outline would free the caller's list.
  const OwnedPolygon copy{flat != outline ? flat : nullptr};
  const std::unique_ptr<list_hdr, FaceListPurge> faces{ll_create_list()};
  int32_t number = 0;
  if (!flat || !faces || kv_decompose_face(flat, &number, mode, faces.get()) < 1) return {};

  // The decomposition names the corners by the outline's new numbers.
  std::unordered_map<int32_t, pnt_2d> byNumber;
  // This must follow the decomposition, which renumbers the vertices; numbers read earlier might
  // not match the faces' corners.
  vorn::forEachItem(flat, [&](const list_item& item) {
    const auto& vertex = *static_cast<const poly_2d*>(item.data);
    byNumber.try_emplace(vertex.seqnr, pnt_2d{vertex.x, vertex.y});
  });
  std::vector<CapTriangle> triangles;
  bool named = true;
  // The triangles hold copies of the coordinates, so the faces and the flat copy can be released
  // on return.
  vorn::forEachItem(faces.get(), [&](const list_item& item) {
    const auto& face = *static_cast<const polyface_3d*>(item.data);
    CapTriangle triangle{
        {}, {face.edge_flag[0], face.edge_flag[1], face.edge_flag[2]}, face.normal};
    for (std::size_t k = 0; k < 3; ++k) {
      const auto point = byNumber.find(face.vertex_index[k]);
      // Once a corner is unknown the flag stays false, no further corner is read and the whole
      // result is dropped, rather than giving a cap with holes.
      named = named && point != byNumber.end();
      if (named) triangle.corner[k] = point->second;
    }
    triangles.push_back(triangle);
  });
  if (!named) return {};
  return triangles;
}

bool cornerPlaces(std::span<const CapTriangle> triangles, std::span<const pnt_2d> points,
                  std::vector<std::array<int32_t, 3>>& places) {
  // With points (0,0), (1,0), (0,0) a corner at (0,0) gets place 0. There is no tolerance, so a
  // recomputed coordinate that differs in its last bit is not found.
  std::map<std::pair<double, double>, int32_t> byPoint;
  for (std::size_t k = 0; k < points.size(); ++k)
    byPoint.try_emplace({points[k].x, points[k].y}, static_cast<int32_t>(k));
  places.clear();
  for (const CapTriangle& triangle : triangles) {
    std::array<int32_t, 3> place;
    for (std::size_t c = 0; c < 3; ++c) {
      const auto found = byPoint.find({triangle.corner[c].x, triangle.corner[c].y});
      // The places of earlier triangles remain in the list on this return, so the caller must not
      // use it after false.
      if (found == byPoint.end()) return false;
      place[c] = found->second;
    }
    places.push_back(place);
  }
  return true;
}

}  // namespace kv
