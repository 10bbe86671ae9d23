#pragma once
// The bytes the program holds from the allocator once the drawings handed to the
// program's releaser are freed.

#include <cstddef>

#include "app/model/drawing_releaser.h"
#include "support/heap_bytes.h"

inline std::size_t AllocatedBytes() {
  vorn::DrawingReleaser::Global().Wait();
  return vorn::HeapBytesInUse();
}
