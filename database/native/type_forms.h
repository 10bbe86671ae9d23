#pragma once
// Type-record forms that the library keeps to itself.

#include "database/kventtypes.h"

#include <cstdint>
#include <cstdio>

namespace kv::store {

int32_t writeEllipse(std::FILE* stream, const ellipse_ent* record);
ellipse_ent* readEllipse(std::FILE* stream);

// A polyline's compact vertex, written in the form of the VERTEX it stands for.
void writeAsVertex(std::FILE* stream, const entity& record);

}  // namespace kv::store
