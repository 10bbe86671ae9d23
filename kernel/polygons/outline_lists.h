#pragma once
// Lists of vertex lists (datatype 105): how the polygon cuts and the Boolean
// operations hand back their pieces. The caller owns the lists in them.

#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"

#include <cstdint>
#include <span>

namespace kv {

// Appends a new list of the points (at least one) as records of the datatype
// (50 or 62), vertices numbered on from `first`; false, with nothing appended,
// when memory runs out.
bool appendOutline(list_hdr* lists, std::span<const pnt_2d> points, int32_t datatype,
                   int32_t first);

// Frees the lists in it with their records, then the list itself.
void purgeOutlineLists(list_hdr* lists);

}  // namespace kv
