#pragma once
// kvbase: an entity's places block, made when first written. C++ and inline, so
// that the display library reaches it without an export; the block comes from
// the C heap that kv_purge_base_entity frees it to.

#include "database/kventity.h"

#include <cstdlib>

namespace kv {

// The entity's block, made zeroed when missing; null when it cannot be made,
// and then nothing is recorded.
inline entity_places* placesOf(entity& record) {
  if (!record.places)
    record.places = static_cast<entity_places*>(std::calloc(1, sizeof(entity_places)));
  return record.places;
}

inline uint16_t pickCells(const entity& record, int32_t place) {
  return record.places ? record.places->pick_cells[place] : uint16_t{0};
}

// For an entity that no purge function frees: a copy on the stack that was drawn.
inline void dropPlaces(entity& record) {
  std::free(record.places);
  record.places = nullptr;
}

}  // namespace kv
