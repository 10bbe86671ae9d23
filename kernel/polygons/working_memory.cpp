// One block a thread, handed out from the front; what does not fit comes from
// new and delete, and the next call's block is made large enough for all.

#include "kernel/polygons/working_memory.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>

namespace kv {
namespace {

// A block larger than this is not kept after the call that needed it.
constexpr std::size_t kKeptAtMost = std::size_t{64} << 20;

class Block final : public std::pmr::memory_resource {
 public:
  Block(std::byte* start, std::size_t size) : start_(start), size_(size) {}

  // The bytes the call took in all: the next call's block.
  std::size_t needed() const { return used_ + overflow_; }

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    const std::size_t offset = (used_ + alignment - 1) / alignment * alignment;
    if (offset <= size_ && bytes <= size_ - offset) {
      used_ = offset + bytes;
      return start_ + offset;
    }
    overflow_ += bytes + alignment;
    return ::operator new(bytes, std::align_val_t(alignment));
  }

  void do_deallocate(void* p, std::size_t, std::size_t alignment) override {
    const auto* byte = static_cast<std::byte*>(p);
    if (byte >= start_ && byte < start_ + size_) return;
    ::operator delete(p, std::align_val_t(alignment));
  }

  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
    return this == &other;
  }

  std::byte* start_;
  std::size_t size_;
  std::size_t used_ = 0;
  std::size_t overflow_ = 0;
};

struct ThreadMemory {
  std::unique_ptr<std::byte[]> block;
  std::size_t size = 0;
  std::optional<Block> open;
};

thread_local ThreadMemory memory;

}  // namespace

WorkingMemoryScope::WorkingMemoryScope() : outermost_(!memory.open) {
  if (outermost_) memory.open.emplace(memory.block.get(), memory.size);
}

WorkingMemoryScope::~WorkingMemoryScope() {
  if (!outermost_) return;
  const std::size_t needed = memory.open->needed();
  memory.open.reset();
  if (needed > kKeptAtMost) {
    memory.block.reset();
    memory.size = 0;
  } else if (needed > memory.size) {
    memory.block.reset();
    memory.size = 0;
    memory.block.reset(new (std::nothrow) std::byte[needed]);
    if (memory.block) memory.size = needed;
  }
}

std::pmr::memory_resource* workingMemory() {
  return memory.open ? &*memory.open : std::pmr::new_delete_resource();
}

}  // namespace kv
