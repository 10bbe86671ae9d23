#pragma once
// Point lists read into arrays and point grids written as surface vertices.

#include <cstdint>
#include <new>
#include <optional>
#include <vector>

#include "kernel/kvsolid.h"

namespace kv {

// The points of a non-empty list in list order; nothing when an item is not
// a point record.
std::optional<std::vector<pnt_3d>> listPoints(const list_hdr* list);

// Appends the grid as poly_3d vertices numbered 0, 1, 2, ...; false when a
// record could not be made (what was appended stays for the list's owner).
bool appendGrid(list_hdr* vertices, const std::vector<pnt_3d>& grid);

// A new surface of the type whose vertices are the grid and whose faces are
// its cells, with count_v rows and count_u points per row; null, with
// nothing left allocated, when memory runs out.
surface* gridSurface(int32_t type, const std::vector<pnt_3d>& grid, int32_t rows,
                     int32_t rowLength);

// The body's result; when its work arrays cannot be allocated, the
// memory-error box names the location and the fallback is returned, so that
// no exception leaves the library.
template <class Result, class Body>
Result guarded(const char* location, Result fallback, Body body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    kv_memerr(location);
    return fallback;
  }
}

}  // namespace kv
