#pragma once
// Handles read from a file: a record keeps its file's handle only where that
// handle cannot clash with the handles the engine gives out itself.

#include "database/kvdata.h"

namespace kv::dxf {

// Enters the record under the file's handle and moves the handle seed past it
// when the handle is free and at least 129 (new drawings and the writers use
// fixed handles below that); false when the record needs a new handle.
bool keepFileHandle(data_area& database, uint32_t handle, void* record, int32_t type);

}  // namespace kv::dxf
