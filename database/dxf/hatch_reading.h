#pragma once
// The parts of the HATCH reader. Each starts on the pair that introduces it
// and hands back the first pair that is not its own, so that the level above
// reads it; a group 0 ends every level. Counts taken from the file only bound
// what is read: lists grow as their groups come.

#include "database/dxf/list_items.h"
#include "database/dxf/pair_cursor.h"
#include "database/kventtypes.h"

namespace kv::dxf {

// The conversions of this reader: an empty value gives 0.
inline double kv_dxfi_real_value(const char* value) { return toReal(value); }
inline int32_t kv_dxfi_int_value(const char* value) { return toInt(value); }

// Edges, from their 72 pair; null when the edge is refused.
line_2d* kv_dxfi_get_hatch_line_edge(PairCursor& pairs);
arc_path* kv_dxfi_get_hatch_arc_edge(PairCursor& pairs);
ellipse_path* kv_dxfi_get_hatch_ellipse_edge(PairCursor& pairs);
spline_path* kv_dxfi_get_hatch_spline_edge(PairCursor& pairs);

// A 97 is a spline edge's count of fit points, not the path's count of
// sources, when its next pair continues the fit data or starts an edge.
bool continuesSplineEdge(int32_t code);

}  // namespace kv::dxf
