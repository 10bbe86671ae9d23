#pragma once
// Type-record forms that the library keeps to itself.

#include "database/kventtypes.h"

#include <cstdint>
#include <cstdio>

namespace kv::store {

int32_t writeEllipse(std::FILE* stream, const ellipse_ent* record);
ellipse_ent* readEllipse(std::FILE* stream);

}  // namespace kv::store
