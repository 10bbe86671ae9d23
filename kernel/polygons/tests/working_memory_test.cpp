// The thread's working memory: kept from call to call, handed out in order
// from the front, and only within the outermost open scope.

#include "kernel/polygons/working_memory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Two allocations made one after the other in a fresh scope, each filled
// whole, so that the sanitizer build sees the bytes are there.
std::pair<std::byte*, std::byte*> twoAllocations(std::size_t first, std::size_t second) {
  const kv::WorkingMemoryScope scope;
  std::pmr::memory_resource* memory = kv::workingMemory();
  auto* a = static_cast<std::byte*>(memory->allocate(first, 8));
  auto* b = static_cast<std::byte*>(memory->allocate(second, 8));
  std::memset(a, 1, first);
  std::memset(b, 2, second);
  memory->deallocate(b, second, 8);
  memory->deallocate(a, first, 8);
  return {a, b};
}

TEST(WorkingMemory, KeptFromCallToCallAndHandedOutInOrder) {
  twoAllocations(1000, 3000);
  // The block is now large enough for both: they lie one after the other in
  // it, at the same place on every later call.
  const auto [a, b] = twoAllocations(1000, 3000);
  EXPECT_EQ(b, a + 1000);
  EXPECT_EQ(twoAllocations(1000, 3000).first, a);

  // Alignment holds after an odd size; what does not fit comes from new and
  // grows the block for the next call.
  const auto [c, d] = twoAllocations(5, 100000);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(d) % 8, 0u);
  EXPECT_EQ(c, a);
  const auto [e, f] = twoAllocations(5, 100000);
  EXPECT_EQ(f, e + 8);
}

// A block of megabytes, made apart to be asked for huge pages, is kept and
// handed out alike.
TEST(WorkingMemory, LargeBlocksAreKeptAlike) {
  constexpr std::size_t kLarge = std::size_t{9} << 20;
  twoAllocations(1000, kLarge);
  const auto [a, b] = twoAllocations(1000, kLarge);
  EXPECT_EQ(b, a + 1000);
  EXPECT_EQ(twoAllocations(1000, kLarge).first, a);
}

TEST(WorkingMemory, OnlyTheOutermostScopeCounts) {
  EXPECT_EQ(kv::workingMemory(), std::pmr::new_delete_resource());
  {
    const kv::WorkingMemoryScope outer;
    std::pmr::memory_resource* const memory = kv::workingMemory();
    EXPECT_NE(memory, std::pmr::new_delete_resource());
    {
      const kv::WorkingMemoryScope inner;
      EXPECT_EQ(kv::workingMemory(), memory);
    }
    EXPECT_EQ(kv::workingMemory(), memory);
    std::pmr::vector<int> list = kv::workingList<int>(100);
    EXPECT_EQ(list.get_allocator().resource(), memory);
  }
  EXPECT_EQ(kv::workingMemory(), std::pmr::new_delete_resource());
}

}  // namespace
