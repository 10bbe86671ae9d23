#pragma once
// One row per entity type: how its type record is released and how it is
// copied. A new type is a row in the table, not a case in each step's switch.

#include <cstdint>

namespace kv {

struct EntityKind {
  // Null: the type record is kept as it is, as for the main program's own
  // entities.
  void (*purge)(void* geometry);
  // Null: the type has no copy.
  void* (*copy)(const void* geometry);
};

// The row of a type code; an empty row for a code without a type record here.
const EntityKind& entityKind(int32_t type);

}  // namespace kv
