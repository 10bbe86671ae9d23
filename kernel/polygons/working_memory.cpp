// One block a thread, handed out from the front; what does not fit comes from
// new and delete, and the next call's block is made large enough for all.

#include "kernel/polygons/working_memory.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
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

struct FreeBlock {
  void operator()(std::byte* block) const { std::free(block); }
};

// The block kept from call to call, of at least `size` bytes (null when memory
// runs out), and the bytes it holds. A large one is asked to be made of huge
// pages: the overlay's lists reach over megabytes at random, and with small
// pages most of those reaches would walk the page tables first.
std::pair<std::unique_ptr<std::byte, FreeBlock>, std::size_t> newBlock(std::size_t size) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  if (size < 4 * kHugePage)
    return {std::unique_ptr<std::byte, FreeBlock>(static_cast<std::byte*>(std::malloc(size))),
            size};
  const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
  std::unique_ptr<std::byte, FreeBlock> block(
      static_cast<std::byte*>(std::aligned_alloc(kHugePage, rounded)));
  if (block) madvise(block.get(), rounded, MADV_HUGEPAGE);
  return {std::move(block), rounded};
}

struct ThreadMemory {
  std::unique_ptr<std::byte, FreeBlock> block;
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
    auto [block, size] = newBlock(needed);
    memory.block = std::move(block);
    if (memory.block) memory.size = size;
  }
}

std::pmr::memory_resource* workingMemory() {
  return memory.open ? &*memory.open : std::pmr::new_delete_resource();
}

}  // namespace kv
