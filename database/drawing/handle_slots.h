#pragma once
// Leaving the handle index.

#include "database/kvdata.h"

namespace kv {

// Clears the handle's slot only while it holds the record: a record read from
// a drawing file keeps its handle without an index entry, and that handle's
// slot may belong to another record.
void unindex(data_area& database, uint32_t handle, const void* record);

}  // namespace kv
