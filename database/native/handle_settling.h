#pragma once
// Handles made distinct after a drawing file is read.

#include "database/kvdata.h"

namespace kv::store {

// Records read from a file keep their stored handles, which may repeat one another or
// those of the records the drawing already held (its UCS icon's blocks), or lie at or
// above the file's handle seed. Every handle that repeats one met before, or is not
// below the seed, is replaced by a new one from the seed, its index entry moved with
// it; the walk meets blocks and table records before entities, so that those the index
// holds keep theirs. A handle of 0 is no handle and stays.
void settleHandles(data_area& database);

}  // namespace kv::store
