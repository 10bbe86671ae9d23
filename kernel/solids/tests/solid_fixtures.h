#pragma once
// Small solids and readers shared by the solid tests.

#include "kernel/kvsolid.h"
#include "kernel/support/list_walk.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

struct SolidFree {
  void operator()(solid* body) const { kv_purge_solid(body); }
};
using SolidPtr = std::unique_ptr<solid, SolidFree>;

// The unit cube [0, 1]^3 laid out as the block generator lays out a block:
// vertices 0 to 7, faces numbered 1 to 6.
inline SolidPtr unitCube() {
  SolidPtr cube{kv_create_solid()};
  const std::array<pnt_3d, 8> corners{
      {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 1}}};
  for (int32_t k = 0; k < 8; ++k) kv_add_vertex(cube.get(), k, &corners[k], LL_TAIL);
  const int32_t faces[6][4] = {{0, 1, 2, 3}, {1, 4, 7, 2}, {2, 7, 6, 3},
                               {0, 3, 6, 5}, {0, 5, 4, 1}, {4, 5, 6, 7}};
  const int32_t flags[4] = {0, 0, 0, 0};
  for (int32_t k = 0; k < 6; ++k) kv_add_face(k + 1, faces[k], flags, 4, cube.get());
  cube->solid_type = KV_SOLID_BLOCK;
  return cube;
}

// The data of every item, head to tail.
template <class T>
std::vector<T*> itemsOf(const list_hdr* list) {
  std::vector<T*> items;
  for (list_item* item : vorn::items(list)) items.push_back(static_cast<T*>(item->data));
  return items;
}

inline void expectPoint(const pnt_3d& actual, double x, double y, double z,
                        double tolerance = 1e-9) {
  EXPECT_NEAR(actual.x, x, tolerance);
  EXPECT_NEAR(actual.y, y, tolerance);
  EXPECT_NEAR(actual.z, z, tolerance);
}
