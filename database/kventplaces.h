#pragma once
// kvbase: an entity's places block, made when first written. C++ and inline, so
// that the display library reaches it without an export; the block comes from
// the C heap that kv_purge_base_entity frees it to.

#include "database/kventity.h"
#include "kernel/support/record_alloc.h"

#include <cstdlib>

namespace kv {

// The entity's block, made zeroed when missing; null when it cannot be made,
// and then nothing is recorded. A first draw makes one for every entity, so it is
// zeroed in place rather than taken from calloc, which passes over the blocks the
// heap keeps at hand.
inline entity_places* placesOf(entity& record) {
  if (!record.places) record.places = newRecord<entity_places>();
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
