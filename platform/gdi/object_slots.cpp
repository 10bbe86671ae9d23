#include "platform/gdi/object_slots.h"

namespace gdi {

ObjectSlots::Slot ObjectSlots::slotOf(const std::shared_ptr<Object>& object,
                                      const std::function<void(std::uint32_t)>& release) {
  std::size_t free = slots_.size();
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Entry& entry = slots_[i];
    std::shared_ptr<Object> held = entry.object.lock();
    if (entry.used && held == object) return {first_ + std::uint32_t(i), false};
    if (held || free < slots_.size()) continue;
    if (entry.used) release(first_ + std::uint32_t(i));
    entry.used = false;
    free = i;
  }
  if (free == slots_.size()) slots_.emplace_back();
  slots_[free] = {object, true};
  return {first_ + std::uint32_t(free), true};
}

}  // namespace gdi
