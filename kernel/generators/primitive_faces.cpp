// Faces of generated solids and the fan that closes a ring of vertices.

#include "kernel/generators/primitive_faces.h"

#include "kernel/kvanalytic.h"
#include "kernel/kvsolidgen.h"
#include "kernel/lists/list_links.h"
#include "kernel/lists/memory_failure.h"
#include "kernel/support/list_walk.h"

#include <algorithm>
#include <array>

namespace kv {

// Looks up vertices by sequence number, works out face normals from them and appends faces to a
// list. The table is filled from a whole list or vertex by vertex through add; items of another
// datatype are skipped. appendFan takes a normal from the table for its triangles and hands it to
// appendFace, which makes and links the record. Vertices must be registered before faces that name
// them, because an unknown number gives a zero normal and no failure. The table keeps pointers to
// the records, so the list must outlive it.
VertexTable::VertexTable(const list_hdr* vertices) {
  vorn::forEachItem(vertices, [&](const list_item& item) {
    if (item.datatype == LL_POLY_3D && item.data) add(static_cast<const poly_3d*>(item.data));
  });
}

void VertexTable::add(const poly_3d* vertex) {
  // A repeated number still uses up a position; this does no harm, as positions are compared for
  // order and not used as indices.
  entries_.try_emplace(vertex->seqnr, Entry{next_++, vertex});
}

vector_3d VertexTable::normal(int32_t i, int32_t j, int32_t k) const {
  vector_3d normal{};
  if (i == j || j == k || i == k) return normal;
  std::array<Entry, 3> corner;
  const std::array<int32_t, 3> numbers{i, j, k};
  for (std::size_t c = 0; c < 3; ++c) {
    const auto found = entries_.find(numbers[c]);
    if (found == entries_.end()) return normal;
    corner[c] = found->second;
  }
  // Sorting by list position makes the result independent of the order of i, j and k: (0, 2, 1)
  // gives the same normal as (0, 1, 2).
  std::sort(corner.begin(), corner.end(),
            [](const Entry& a, const Entry& b) { return a.position < b.position; });
  const auto point = [&](std::size_t c) {
    return pnt_3d{corner[c].vertex->x, corner[c].vertex->y, corner[c].vertex->z};
  };
  const pnt_3d p0 = point(0), p1 = point(1), p2 = point(2);
  pnt_3d a, b, n;
  kv_vector_sub(&p0, &p1, &a);
  kv_vector_sub(&p2, &p1, &b);
  kv_crossproduct_3d(&a, &b, &n);
  normal.dx = n.x;
  normal.dy = n.y;
  normal.dz = n.z;
  kv_vectordirection(&normal);
  kv_vectorlength(&normal);
  return normal;
}

bool appendFace(list_hdr* faces, int32_t number, std::span<const int32_t> indices,
                std::span<const int32_t> flags, const vector_3d& normal) {
  polyface_3d* face = kv_create_polyface_3d();
  if (!face) return false;
  const auto count = static_cast<int32_t>(indices.size());
  // The face belongs to this function until the list has taken it, so a failure of either call has
  // to purge it here.
  if (kv_set_polyface_3d(number, count, indices.data(), flags.empty() ? nullptr : flags.data(),
                         &normal, face) != 0 ||
      !ll_add_list_item(faces, LL_TAIL, face, LL_POLYFACE_3D)) {
    kv_purge_polyface_3d(face);
    return false;
  }
  return true;
}

bool appendFan(list_hdr* faces, const VertexTable& vertices, int32_t& number, int32_t n,
               int32_t centre, bool reverse) {
  // The spokes are the first and last edges of a triangle in both directions, so one set of flags
  // serves both.
  static constexpr std::array<int32_t, 3> spokesInside{1, 0, 1};
  for (int32_t i = 0; i < n; ++i) {
    const int32_t from = centre + 1 + i;
    // The last triangle wraps to the start of the ring: with centre 0 and n = 4, i = 3 joins 4 to
    // 1.
    const int32_t to = i + 1 < n ? from + 1 : centre + 1;
    const std::array<int32_t, 3> triangle = reverse ? std::array<int32_t, 3>{centre, to, from}
                                                    : std::array<int32_t, 3>{centre, from, to};
    if (!appendFace(faces, number, triangle, spokesInside,
                    vertices.normal(triangle[0], triangle[1], triangle[2])))
      return false;
    ++number;
  }
  return true;
}

}  // namespace kv

extern "C" {

// The normals are read from the vertex list; without one they stay zero.
int32_t kv_arc_faces(int32_t* face_number, int32_t n, int32_t centre, int32_t reverse,
                     const list_hdr* vertices, list_hdr* faces) {
  if (!face_number || !faces) return 1;
  return kv::orMemoryFailure("kv_arc_faces", 1, [&] {
    // Filling the table allocates memory, so it happens inside the guarded call.
    const kv::VertexTable table(vertices);
    return kv::appendFan(faces, table, *face_number, n, centre, reverse != 0) ? *face_number : 1;
  });
}

}  // extern "C"
