/*
 * Finds an object's index or assigns the first whose object is gone, growing the table only when
 * there is none.
 */
#include "platform/gdi/object_slots.h"

namespace gdi {

ObjectSlots::Slot ObjectSlots::slotOf(const std::shared_ptr<Object>& object,
                                      const Release& release) {
  for (std::size_t i = 0; i < slots_.size(); ++i)
    if (slots_[i].used && slots_[i].object.lock() == object)
      return {first_ + std::uint32_t(i), false};
  const std::uint32_t entry = freeEntry(release);
  slots_[entry] = {object, true};
  return {first_ + entry, true};
}

std::uint32_t ObjectSlots::freeEntry(const Release& release) {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Entry& entry = slots_[i];
    // A never assigned entry counts as expired too, so `used` decides whether there is an index to
    // release.
    if (!entry.object.expired()) continue;
    if (entry.used) release(first_ + std::uint32_t(i));
    entry.used = false;
    return std::uint32_t(i);
  }
  slots_.emplace_back();
  return std::uint32_t(slots_.size() - 1);
}

}  // namespace gdi
