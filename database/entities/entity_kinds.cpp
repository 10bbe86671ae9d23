// The row of each entity type, from the table the top family gives.

#include "database/entities/entity_kinds.h"

#include <cstddef>

namespace kv {
namespace {

std::span<const EntityKind> table;
constexpr EntityKind kNoKind{};

}  // namespace

void useEntityKinds(std::span<const EntityKind> rows) { table = rows; }

const EntityKind& entityKind(int32_t type) {
  if (type < 0 || static_cast<std::size_t>(type) >= table.size()) return kNoKind;
  return table[static_cast<std::size_t>(type)];
}

}  // namespace kv
