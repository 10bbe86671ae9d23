#pragma once
// Handles as small numbers: the low 16 bits pick a slot and the next 14 carry the slot's
// generation, so that a handle of a deleted object stays refused after its slot is
// reused; bit 30 tells the tables of drawing objects and of windows apart, so that one
// kind of handle is never taken for the other. Handles fit into 31 bits and are never 0.

#include <cstdint>
#include <utility>
#include <vector>

namespace gdi {

enum class HandleSpace : std::uint32_t { DrawingObjects = 0, Windows = 1u << 30 };

template <class T>
class HandleTable {
 public:
  constexpr explicit HandleTable(HandleSpace space) : space_(std::uint32_t(space)) {}

  // 0 when every slot is taken, the value then left with the caller.
  std::uint32_t add(T&& value) {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else if (slots_.size() < kMaxSlots) {
      index = std::uint32_t(slots_.size());
      slots_.push_back({T(), space_});
    } else {
      return 0;
    }
    Slot& slot = slots_[index];
    const std::uint32_t generation = (slot.handle & kGenerationBits) >> 16;
    slot.handle = space_ | (generation == kMaxGeneration ? 1 : generation + 1) << 16 | (index + 1);
    slot.value = std::move(value);
    return slot.handle;
  }

  T* find(std::uint32_t handle) {
    Slot* slot = slotOf(handle);
    return slot ? &slot->value : nullptr;
  }

  // The value leaves the table before it goes, so that whatever its end does finds the
  // table whole.
  bool remove(std::uint32_t handle) {
    Slot* slot = slotOf(handle);
    if (!slot) return false;
    [[maybe_unused]] const T gone = std::exchange(slot->value, T());
    slot->handle &= ~kIndexBits;
    free_.push_back((handle & kIndexBits) - 1);
    return true;
  }

 private:
  static constexpr std::size_t kMaxSlots = 0xFFFF;
  static constexpr std::uint32_t kMaxGeneration = 0x3FFF;
  static constexpr std::uint32_t kGenerationBits = kMaxGeneration << 16;
  static constexpr std::uint32_t kIndexBits = 0xFFFF;

  // `handle` is the handle of the value while there is one, so that a look-up is one
  // comparison; a free slot keeps the last one's without its index bits, which no handle
  // that names the slot matches, and its generation goes on from there.
  struct Slot {
    T value;
    std::uint32_t handle;
  };

  Slot* slotOf(std::uint32_t handle) {
    const std::uint32_t index = (handle & kIndexBits) - 1;
    if (index >= slots_.size()) return nullptr;
    Slot& slot = slots_[index];
    return slot.handle == handle ? &slot : nullptr;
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
