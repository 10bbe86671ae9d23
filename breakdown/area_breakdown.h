#pragma once
// The breakdown of one outline into pieces: the circular segments of its arcs,
// then the leaves of the recursive split.

#include "breakdown/areasplit.h"

#include <cstdint>

namespace areasplit {

// Puts the pieces in front of the list and returns the status; a rejected
// outline leaves the list as it was. Throws std::bad_alloc, having freed the
// pieces it made, when memory runs out.
int32_t breakDown(const BreakdownVertex* chain, const BreakdownOptions& options,
                  BreakdownPiece*& list);

}  // namespace areasplit
