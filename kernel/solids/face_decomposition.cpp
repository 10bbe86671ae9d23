// Splitting a polygon outline into triangular faces whose edge flags show
// which edges lie on the outline. The outline is split in its own plane:
// a poly_2d outline and a level poly_3d outline in the xy plane, any other
// poly_3d outline in the plane that kv_plane_to_xy finds for its vertices.

#include "kernel/kvanalytic.h"
#include "kernel/kvmath.h"
#include "kernel/kvpolygon.h"
#include "kernel/kvsolid.h"
#include "kernel/lists/list_links.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/numbers/kernel_tolerance.h"
#include "kernel/polygons/point_index.h"
#include "kernel/polygons/polygon_points.h"
#include "kernel/support/list_walk.h"
#include "kernel/support/record_alloc.h"
#include "kernel/lists/vertex_records.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace {

using kv::eps;
constexpr double kDiagonalLimit = 999999999.0;

// A scratch list whose items' data are single blocks.
struct ScratchListFree {
  void operator()(list_hdr* list) const {
    while (list->head) kv::freeRecord(ll_pop_list(list));
    ll_purge_list(list);
  }
};
using ScratchList = std::unique_ptr<list_hdr, ScratchListFree>;

struct Vertex {
  pnt_2d flat;   // in the plane the outline is split in
  pnt_3d point;  // where the face's corner stands
  int32_t seqnr;
};

// The position of the first of a row of points that is the same point as a
// given one (kv_samepnt).
class FirstPosition {
 public:
  explicit FirstPosition(std::span<const pnt_2d> points) {
    for (std::size_t k = 0; k < points.size(); ++k)
      if (index_.add(points[k]) == positions_.size()) positions_.push_back(k);
  }
  std::optional<std::size_t> find(const pnt_2d& p) const {
    const std::optional<std::size_t> held = index_.find(p);
    if (!held) return std::nullopt;
    return positions_[*held];
  }

 private:
  kv::PointIndex index_;
  std::vector<std::size_t> positions_;
};

std::vector<Vertex> verticesOf(const list_hdr* outline) {
  std::vector<Vertex> vertices;
  vorn::forEachItem(outline, [&](const list_item& item) {
    if (!item.data || !kv::holdsVertex(item.datatype)) return;
    const pnt_3d point = kv::pointOf(item.data, item.datatype);
    vertices.push_back({{point.x, point.y}, point, kv::seqnrOf(item.data, item.datatype)});
  });
  return vertices;
}

// Puts a level outline at the height of its first vertex and maps any other
// into its own plane. False when the outline has fewer than three vertices.
bool flatten(std::vector<Vertex>& vertices) {
  std::size_t distinct = vertices.size();
  if (distinct > 1 && kv_samepnt3d(&vertices.front().point, &vertices.back().point)) --distinct;
  if (distinct < 3) return false;
  const double height = vertices.front().point.z;
  if (std::all_of(vertices.begin(), vertices.end(),
                  [&](const Vertex& v) { return kv_parmeq(v.point.z, height, eps); })) {
    for (Vertex& v : vertices) v.point.z = height;
    return true;
  }
  std::vector<pnt_3d> points;
  for (std::size_t k = 0; k < distinct; ++k) points.push_back(vertices[k].point);
  double to_plane[16], back[16];
  kv_plane_to_xy(points.data(), static_cast<int32_t>(points.size()), to_plane, back);
  for (Vertex& v : vertices) {
    pnt_3d mapped;
    kv_transformpnt3d(to_plane, &v.point, &mapped);
    v.flat = {mapped.x, mapped.y};
  }
  return true;
}

ScratchList flatOutline(const std::vector<Vertex>& vertices) {
  ScratchList list{ll_create_list()};
  if (!list) throw std::bad_alloc();
  for (std::size_t k = 0; k < vertices.size(); ++k) {
    const pnt_3d flat{vertices[k].flat.x, vertices[k].flat.y, 0};
    if (!kv::addRecord(list.get(), LL_TAIL,
                       kv::newPointRecord(LL_POLY_2D, flat, static_cast<int32_t>(k)), LL_POLY_2D))
      throw std::bad_alloc();
  }
  return list;
}

pnt_3d faceNormal(const pnt_3d& a, const pnt_3d& b, const pnt_3d& c) {
  pnt_3d u, v, normal;
  kv_vector_sub(&a, &b, &u);
  kv_vector_sub(&c, &b, &v);
  kv_crossproduct_3d(&u, &v, &normal);
  return normal;
}

bool backFace(std::array<pnt_3d, 3> corners) {
  return kv_backface(&corners[0], &corners[1], &corners[2]) == 1;
}

struct Splitter {
  const std::vector<Vertex>& vertices;  // the caller's outline
  FirstPosition byVertex;               // over the vertices' flat points
  FirstPosition byOrder;                // over the ordered outline, closing vertex left out
  std::size_t orderedCount;
  int32_t mode;

  // False when the face cannot be made.
  bool addFace(const triag_2d& triangle, int32_t& face_number, list_hdr* faces) const {
    const std::array<pnt_2d, 3> flat{triangle.p1, triangle.p2, triangle.p3};
    std::array<const Vertex*, 3> corner;
    std::array<std::size_t, 3> order;
    for (std::size_t k = 0; k < 3; ++k) {
      const auto vertex = byVertex.find(flat[k]);
      const auto position = byOrder.find(flat[k]);
      if (!vertex || !position) return true;
      corner[k] = &vertices[*vertex];
      order[k] = *position;
    }
    // An edge lies on the outline when its corners follow each other there.
    auto invisible = [&](std::size_t from, std::size_t to) -> int32_t {
      const std::size_t a = order[from], b = order[to];
      return b == a + 1 || (b == 0 && a + 1 == orderedCount) ? 0 : 1;
    };
    std::array<int32_t, 3> index{corner[0]->seqnr, corner[1]->seqnr, corner[2]->seqnr};
    std::array<int32_t, 3> flag{invisible(0, 1), invisible(1, 2), invisible(2, 0)};
    const std::array<pnt_3d, 3> points{corner[0]->point, corner[1]->point, corner[2]->point};
    const pnt_3d normal = faceNormal(points[0], points[1], points[2]);

    const bool back = backFace(points);
    if ((mode == 0 && back) || (mode == 1 && !back)) {
      std::swap(index[1], index[2]);
      std::swap(flag[0], flag[2]);
    }
    polyface_3d* face = kv_create_polyface_3d();
    if (!face) return false;
    face->face_number = face_number;
    face->vertex_count = 3;
    std::copy(index.begin(), index.end(), face->vertex_index);
    std::copy(flag.begin(), flag.end(), face->edge_flag);
    face->normal = {0.0, kv_vector_len(&normal), normal.x, normal.y, normal.z};
    if (!ll_add_list_item(faces, LL_TAIL, face, LL_POLYFACE_3D)) {
      kv_purge_polyface_3d(face);
      return false;
    }
    ++face_number;
    return true;
  }
};

int32_t decompose(list_hdr* outline, int32_t& face_number, int32_t mode, list_hdr* faces) {
  // A poly_2d outline is ordered in place and its new numbers are the
  // corners' numbers; a poly_3d one keeps its own and a flat copy is ordered.
  const bool planar = ll_get_datatype(outline) == LL_POLY_2D;
  if (planar) kv_orderpolygonl(2, outline);
  std::vector<Vertex> vertices = verticesOf(outline);
  if (!flatten(vertices)) return 0;
  ScratchList copy;
  list_hdr* ordered = outline;
  if (!planar) {
    copy = flatOutline(vertices);
    ordered = copy.get();
    kv_orderpolygonl(2, ordered);
  }

  ScratchList triangles{ll_create_list()};
  if (!triangles) return 0;
  if (kv_decomposepolyl(ordered, kDiagonalLimit, triangles.get()) < 1) return 0;

  std::vector<pnt_2d> flat;
  for (const Vertex& v : vertices) flat.push_back(v.flat);
  const std::vector<pnt_2d> orderedPoints = kv::polygonOf(ordered);
  const std::span<const pnt_2d> orderedOutline = kv::withoutClosingVertex(orderedPoints);
  const Splitter splitter{vertices, FirstPosition(flat), FirstPosition(orderedOutline),
                          orderedOutline.size(), mode};

  bool complete = true;
  vorn::forEachItem(triangles.get(), [&](const list_item& item) {
    if (complete && item.datatype == LL_TRIAG_2D && item.data)
      complete = splitter.addFace(*static_cast<const triag_2d*>(item.data), face_number, faces);
  });
  return complete ? face_number : 0;
}

}  // namespace

extern "C" {

int32_t kv_decompose_face(list_hdr* outline, int32_t* face_number, int32_t mode, list_hdr* faces) {
  if (!outline || !faces || !face_number) return 0;
  const int32_t kind = ll_get_datatype(outline);
  if (kind != LL_POLY_2D && kind != LL_POLY_3D) return *face_number;
  return kv::orMemoryFailure("kv_decompose_face", 0,
                             [&] { return decompose(outline, *face_number, mode, faces); });
}

}  // extern "C"
