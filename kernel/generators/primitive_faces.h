#pragma once
// The faces of generated solids. A face's normal is that of
// kv_get_face_normal for its first three vertex numbers: (P0 - P1) x (P2 - P1)
// of those vertices taken in list order. A generator adds thousands of faces,
// so the vertices are looked up in a table made once instead of walking the
// list for every face.

#include "kernel/kvsolid.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>

namespace kv {

// The poly_3d vertices of a list by sequence number, with their places in
// the list. The records stay the list's; a vertex moved in place is seen.
class VertexTable {
 public:
  VertexTable() = default;
  explicit VertexTable(const list_hdr* vertices);

  // Registers the vertex standing after those registered so far; a number
  // registered before keeps its first vertex.
  void add(const poly_3d* vertex);

  // The normal with its angle and length; zero when one of the numbers is
  // missing or two of them agree.
  vector_3d normal(int32_t i, int32_t j, int32_t k) const;

 private:
  struct Entry {
    std::size_t position;
    const poly_3d* vertex;
  };
  std::unordered_map<int32_t, Entry> entries_;
  std::size_t next_ = 0;
};

// Appends a face over the indices (datatype 78) with one edge flag per index
// (none: all edges visible). False when it cannot be made.
bool appendFace(list_hdr* faces, int32_t number, std::span<const int32_t> indices,
                std::span<const int32_t> flags, const vector_3d& normal);

// The fan of n triangles that closes the ring numbered centre + 1 to
// centre + n around the vertex centre, counter-clockwise as the ring runs or
// reversed; the spokes are inner edges. Each triangle takes the next number.
// False when a face cannot be made.
bool appendFan(list_hdr* faces, const VertexTable& vertices, int32_t& number, int32_t n,
               int32_t centre, bool reverse);

}  // namespace kv
