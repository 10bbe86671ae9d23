#pragma once
// Handles as small numbers: the low 16 bits pick a slot and the next 14 carry the slot's
// generation, so that a handle of a deleted object stays refused after its slot is
// reused; bit 30 tells the tables of drawing objects and of windows apart, so that one
// kind of handle is never taken for the other. Handles fit into 31 bits and are never 0.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace gdi {

enum class HandleSpace : std::uint32_t { DrawingObjects = 0, Windows = 1u << 30 };

template <class T>
class HandleTable {
 public:
  explicit HandleTable(HandleSpace space) : space_(std::uint32_t(space)) {}

  // 0 when every slot is taken.
  std::uint32_t add(T value) {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else if (slots_.size() < kMaxSlots) {
      index = std::uint32_t(slots_.size());
      slots_.emplace_back();
    } else {
      return 0;
    }
    Slot& slot = slots_[index];
    slot.generation = slot.generation % kMaxGeneration + 1;
    slot.value = std::move(value);
    return space_ | slot.generation << 16 | (index + 1);
  }

  T* find(std::uint32_t handle) {
    Slot* slot = slotOf(handle);
    return slot ? &*slot->value : nullptr;
  }

  bool remove(std::uint32_t handle) {
    Slot* slot = slotOf(handle);
    if (!slot) return false;
    slot->value.reset();
    free_.push_back((handle & 0xFFFF) - 1);
    return true;
  }

 private:
  static constexpr std::size_t kMaxSlots = 0xFFFF;
  static constexpr std::uint32_t kMaxGeneration = 0x3FFF;
  static constexpr std::uint32_t kNumberBits = (1u << 30) - 1;  // all but the space bit

  struct Slot {
    std::optional<T> value;
    std::uint32_t generation = 0;
  };

  Slot* slotOf(std::uint32_t handle) {
    std::uint32_t index = (handle & 0xFFFF) - 1;
    if ((handle & ~kNumberBits) != space_ || index >= slots_.size()) return nullptr;
    Slot& slot = slots_[index];
    if (!slot.value || slot.generation != (handle & kNumberBits) >> 16) return nullptr;
    return &slot;
  }

  std::uint32_t space_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

// The handle of a number and back; a pointer-sized handle type carries the number.
template <class Handle>
Handle toHandle(std::uint32_t number) {
  return reinterpret_cast<Handle>(std::uintptr_t(number));
}

template <class Handle>
std::uint32_t toNumber(Handle handle) {
  auto value = reinterpret_cast<std::uintptr_t>(handle);
  return value > 0xFFFFFFFFu ? 0 : std::uint32_t(value);
}

}  // namespace gdi
