#pragma once
// The caps of swept solids: a planar outline split into triangles by
// kv_decompose_face, whose corners the solid then finds among its own points.

#include "kernel/kvsolid.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kv {

struct CapTriangle {
  std::array<pnt_2d, 3> corner;
  std::array<int32_t, 3> flag;  // flag k: the edge from corner k to the next
  vector_3d normal;             // as the decomposition gave it
};

// Splits the outline, a list of one point or vertex kind, in the
// orientation mode of kv_decompose_face (0 counter-clockwise, 1 clockwise).
// A poly_2d outline is ordered and renumbered in place; the others are split
// through a poly_2d copy. Empty when the outline gives no triangle.
std::vector<CapTriangle> capTriangles(list_hdr* outline, int32_t mode);

// The places of every triangle's corners among the points, found by their
// exact coordinates (the corners are copies of the outline's points; the
// first of equal points wins). False when a corner is none of the points.
bool cornerPlaces(std::span<const CapTriangle> triangles, std::span<const pnt_2d> points,
                  std::vector<std::array<int32_t, 3>>& places);

}  // namespace kv
