// The cap that closes a section: its points ordered around their convex hull
// and its outline cut into 3D faces in the section's plane.

#include "database/kvspatial.h"
#include "database/spatial/face_corners.h"
#include "kernel/kvpolygon.h"
#include "kernel/kvrecord.h"
#include "kernel/support/list_walk.h"
#include "kernel/support/record_alloc.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

constexpr int32_t kNoMemory = 80;

struct PointArrayFree {
  void operator()(pnt_2d* array) const { kv::freeRecord(array); }
};
using PointArray = std::unique_ptr<pnt_2d, PointArrayFree>;

struct PolygonFree {
  void operator()(list_hdr* list) const { kv_purge_polygon(list); }
};
using Polygon = std::unique_ptr<list_hdr, PolygonFree>;

// The section's points in its plane as a polygon numbered in list order.
Polygon flatPolygon(const list_hdr& points, const kv::PlaneFrame& frame) {
  Polygon polygon{ll_create_list()};
  if (!polygon) return nullptr;
  int32_t number = 0;
  bool complete = true;
  vorn::forEachItem(&points, [&](const list_item& item) {
    poly_2d* vertex = complete ? kv_create_poly_2d() : nullptr;
    if (!vertex) {
      complete = false;
      return;
    }
    const pnt_3d flat = frame.flat(*static_cast<const pnt_3d*>(item.data));
    kv_set_poly_2d(flat.x, flat.y, number++, vertex);
    if (!ll_add_list_item(polygon.get(), LL_TAIL, vertex, LL_POLY_2D)) {
      kv::freeRecord(vertex);
      complete = false;
    }
  });
  return complete ? std::move(polygon) : nullptr;
}

// The polygon's points by the numbers that the decomposition gave them.
PointArray pointsByNumber(const list_hdr& polygon) {
  PointArray table{kv_create_pnt_2d_array(polygon.count)};
  if (!table) return nullptr;
  vorn::forEachItem(&polygon, [&](const list_item& item) {
    const auto& vertex = *static_cast<const poly_2d*>(item.data);
    if (vertex.seqnr >= 0 && vertex.seqnr < polygon.count)
      table.get()[vertex.seqnr] = {vertex.x, vertex.y};
  });
  return table;
}

// Appends the piece as faces of at most four corners, fanned from its first
// vertex; the fan's inner edges are invisible.
void appendPiece(const polyface_3d& piece, const pnt_2d* table, int32_t count,
                 const kv::PlaneFrame& frame, int32_t reference, list_hdr& result) {
  int32_t corners = piece.vertex_count;
  if (corners < 3) return;
  // The kernel writes four indices and flags at least; corners after the
  // fourth keep no flag and count as visible.
  std::unique_ptr<int32_t[]> indices(new (std::nothrow) int32_t[std::max(corners, 4)]);
  if (!indices) return;
  int32_t flags[4];
  int32_t face_number;
  vector_3d normal;
  if (kv_get_polyface_3d(&face_number, &corners, indices.get(), flags, &normal, &piece) != 0)
    return;
  auto invisible = [&flags](int32_t k) { return k < 4 && flags[k] != 0; };
  for (int32_t first = 1; first + 1 < corners; first += 2) {
    const int32_t n = std::min(3, corners - first) + 1;
    const int32_t fan[4] = {0, first, first + 1, first + 2};
    face_3d_ent* face = kv_create_3dface_ent();
    if (!face) continue;
    pnt_3d* slots[4] = {&face->corner1, &face->corner2, &face->corner3, &face->corner4};
    for (int32_t k = 0; k < n; ++k) {
      const int32_t index = indices[fan[k]];
      const pnt_2d flat = index >= 0 && index < count ? table[index] : pnt_2d{0, 0};
      *slots[k] = frame.raised(flat.x, flat.y);
    }
    if (n == 3) face->corner4 = face->corner3;
    for (int32_t k = 0; k < n; ++k) {
      const int32_t from = fan[k], to = k + 1 < n ? fan[k + 1] : 0;
      // An edge of the piece keeps its flag; an edge across the piece is inner.
      const bool on_piece = to == (from + 1) % corners;
      if (!on_piece || invisible(from)) face->edge_flags |= 1 << k;
    }
    if (n == 3 && (face->edge_flags & 4)) face->edge_flags |= 8;
    kv::orientLike(reference, n == 3, *face);
    if (!ll_add_list_item(&result, LL_TAIL, face, ENTITY_3DFACE)) kv_purge_3dface_ent(face);
  }
}

}  // namespace

extern "C" {

int32_t kv_order_pntlist(list_hdr* points, const face_3d_ent* plane) {
  if (!points || !plane) return 0;
  const kv::PlaneFrame frame(*plane);
  const int32_t count = points->count;
  PointArray flat{kv_create_pnt_2d_array(count)};
  if (!flat) return 0;
  int32_t k = 0;
  vorn::forEachItem(points, [&](const list_item& item) {
    const pnt_3d p = frame.flat(*static_cast<const pnt_3d*>(item.data));
    flat.get()[k++] = {p.x, p.y};
  });
  int32_t hull = 0;
  if (kv_convexhull(flat.get(), &count, &hull) != 0 || hull != count) return 0;
  k = 0;
  vorn::forEachItem(points, [&](const list_item& item) {
    const pnt_2d& p = flat.get()[k++];
    *static_cast<pnt_3d*>(item.data) = frame.raised(p.x, p.y);
  });
  return count;
}

int32_t kv_build_3dface_list(list_hdr* points, const face_3d_ent* plane, list_hdr* result) {
  if (!points || !plane || !result) return 0;
  const kv::PlaneFrame frame(*plane);
  Polygon polygon = flatPolygon(*points, frame);
  if (!polygon) return kNoMemory;
  list_hdr* pieces = ll_create_list();
  if (!pieces) return kNoMemory;
  int32_t first_number = 1;
  kv_decompose_face(polygon.get(), &first_number, 0, pieces);
  PointArray table = pointsByNumber(*polygon);
  const int32_t reference = kv::orientation(*plane);
  while (pieces->head) {
    auto* piece = static_cast<polyface_3d*>(ll_pop_list(pieces));
    if (table && piece) appendPiece(*piece, table.get(), polygon->count, frame, reference, *result);
    kv_purge_polyface_3d(piece);
  }
  ll_purge_list(pieces);
  return table ? 0 : kNoMemory;
}

}  // extern "C"
