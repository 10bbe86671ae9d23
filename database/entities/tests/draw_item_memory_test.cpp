// The memory of draw-list items: every item made is whole, zeroed and apart from the
// others in use, and the heap gets back what the items took as soon as they are freed,
// on whichever thread they are freed: a thread that frees a drawing's items keeps
// none of them for later.

#include "database/kvdrawnode.h"
#include "database/kventity.h"
#include "support/heap_bytes.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using vorn::HeapBytesInUse;

// About 1.4 MB of items, against a few kilobytes the test itself may hold. The C library's
// own allocator keeps up to seven freed blocks of each small size in a cache per thread and
// counts them in use, where the sanitizer's counts only what is held.
constexpr int kItems = 20000;
#ifdef VORN_ADDRESS_SANITIZER
constexpr std::size_t kSlack = 8 * 1024;
#else
constexpr std::size_t kSlack = 64 * 1024;
#endif

int32_t kindOf(int i) { return i % 5 == 4 ? 0 : 1 + i % 2; }

void fill(list_hdr* list) {
  for (int i = 0; i < kItems; ++i) {
    draw_list* item = kv_create_draw_list(kindOf(i));
    ASSERT_NE(item, nullptr);
    if (item->kind == 0) item->points = kv_create_pnt_2d_array(3);
    kv::appendThroughOwnNode(*list, item, item->kind == 0 ? 256 : item->kind);
  }
}

// The heap in use just after `free` ran, on this thread or on another: the drawing
// releaser frees closed drawings on a thread that lives on, so the heap is read on that
// thread, after the free and before the thread ends.
template <typename Free>
std::size_t heapAfter(Free&& free, bool on_another_thread) {
  std::size_t after = 0;
  const auto run = [&] {
    free();
    after = HeapBytesInUse();
  };
  if (on_another_thread)
    std::thread(run).join();
  else
    run();
  return after;
}

TEST(DrawListItemMemory, ItemsFreedGiveTheHeapBackWhatTheyTook) {
  for (const bool on_another_thread : {false, true}) {
    const std::size_t before = HeapBytesInUse();
    list_hdr* list = ll_create_list();
    fill(list);
    EXPECT_GT(HeapBytesInUse(), before + kItems * 40);
    const std::size_t after = heapAfter([&] { kv_purge_drawing_list(list); }, on_another_thread);
    EXPECT_LE(after, before + kSlack) << on_another_thread;
  }
}

// A seeded sequence of items made and freed in any order: each new item is zeroed but
// for its kind word and lies apart from every item in use.
TEST(DrawListItemMemory, ItemsInUseNeverShareTheirBytes) {
  const std::size_t before = HeapBytesInUse();
  {
    std::mt19937 random(140);
    std::map<std::uintptr_t, draw_list*> in_use;
    for (int step = 0; step < 60000; ++step) {
      if (!in_use.empty() && random() % 3 == 0) {
        auto at = in_use.begin();
        std::advance(at, random() % std::min<std::size_t>(in_use.size(), 50));
        kv_purge_draw_list_item(at->second);
        in_use.erase(at);
        continue;
      }
      const int32_t kind = kindOf(static_cast<int>(random() % 5));
      draw_list* item = kv_create_draw_list(kind);
      ASSERT_NE(item, nullptr);
      unsigned char expected[40] = {};
      std::memcpy(expected, &kind, sizeof kind);
      ASSERT_EQ(std::memcmp(item, expected, sizeof expected), 0) << step;
      const auto address = reinterpret_cast<std::uintptr_t>(item);
      const auto next = in_use.lower_bound(address);
      if (next != in_use.end()) {
        ASSERT_GE(next->first, address + 40) << step;
      }
      if (next != in_use.begin()) {
        ASSERT_LE(std::prev(next)->first + 40, address) << step;
      }
      // Written whole, as the display writes a line item.
      std::memset(item, 0xa5, 40);
      item->kind = kind;
      item->points = nullptr;
      in_use.emplace(address, item);
    }
    for (const auto& [address, item] : in_use) kv_purge_draw_list_item(item);
  }
  EXPECT_LE(HeapBytesInUse(), before + kSlack);
}

// Items taken from a slot source in runs of one to a hundred and more into a few lists, as
// the display records the strokes of one entity after another, polylines holding points
// among them, one list going whole halfway: the heap gets all of it back whether the
// lists go whole or their items are freed one by one in any order, on this thread or
// another, and whether the source ends before the items are freed or after.
TEST(DrawListItemMemory, ItemsOfSlotBlocksGiveTheHeapBackWithTheLastOfEachBlock) {
  std::mt19937 random(140);
  // Every seventh a polyline of four points, the others lines.
  const auto write = [](draw_list* item, int made) {
    const bool chain = made % 7 == 3;
    if (chain) {
      item->kind = 4;
      item->points = kv_create_pnt_2d_array(4);
    } else {
      std::memset(static_cast<void*>(item), 0x5a, 40);
      item->kind = 2;
    }
    return chain ? 256 : 2;
  };
  constexpr int kLists = 3;
  std::vector<std::pair<draw_list*, int>> items;
  items.reserve(kItems);
  for (const bool singly : {false, true}) {
    for (const bool on_another_thread : {false, true}) {
      for (const bool source_ends_first : {true, false}) {
        const std::string what = std::to_string(singly) + std::to_string(on_another_thread) +
                                 std::to_string(source_ends_first);
        items.clear();
        const std::size_t start = HeapBytesInUse();
        std::optional<kv::SlotSource> source(std::in_place);
        list_hdr* lists[kLists] = {ll_create_list(), ll_create_list(), ll_create_list()};
        for (int made = 0; made < kItems;) {
          const int list = static_cast<int>(random() % kLists);
          const int run = std::min<int>(1 + static_cast<int>(random() % 140), kItems - made);
          for (int i = 0; i < run; ++i, ++made) {
            kv::DrawSlot* slot = source->take();
            ASSERT_NE(slot, nullptr);
            draw_list* item = kv::itemOf(*slot);
            kv::appendThroughOwnNode(*lists[list], item, write(item, made));
            items.emplace_back(item, list);
          }
          if (made >= kItems / 2 && lists[0]->count > 0 && items.size() == std::size_t(made)) {
            kv_clear_drawing_list(lists[0]);
            std::erase_if(items, [](const auto& item) { return item.second == 0; });
          }
        }
        int32_t listed = 0;
        for (const list_hdr* list : lists) listed += list->count;
        ASSERT_EQ(listed, static_cast<int32_t>(items.size())) << what;
        if (source_ends_first) source.reset();
        std::shuffle(items.begin(), items.end(), random);
        const auto free = [&] {
          if (singly) {
            for (const auto& item : items) kv_purge_draw_list_item(item.first);
            for (list_hdr* list : lists) ll_init_list_hdr(list);
          }
          for (list_hdr* list : lists) kv_purge_drawing_list(list);
        };
        std::size_t after = heapAfter(free, on_another_thread);
        if (!source_ends_first) {
          source.reset();
          after = HeapBytesInUse();
        }
        EXPECT_LE(after, start + kSlack) << what;
      }
    }
  }
}

// Faulting in the pages of a block leaves every byte as it was and makes resident the
// whole pages within the block and no other, wherever the block begins and ends.
TEST(DrawListItemMemory, FaultingInABlockMakesItsWholePagesResidentAndChangesNothing) {
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  constexpr std::size_t kPages = 8;
  void* probe = mmap(nullptr, page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(probe, MAP_FAILED);
  const bool can_fault_in = madvise(probe, page, MADV_POPULATE_WRITE) == 0;
  munmap(probe, page);
  if (!can_fault_in) GTEST_SKIP() << "the kernel cannot fault pages in ahead";
  struct Case {
    std::size_t from, bytes;  // within the pages
  };
  const Case cases[] = {{0, 3 * page},
                        {page / 2, 4 * page},
                        {page + 8, 2 * page - 16},
                        {page - 8, 16},
                        {3 * page, page - 1}};
  for (const bool written : {false, true}) {
    for (const Case& at : cases) {
      const std::string what =
          std::to_string(at.from) + "+" + std::to_string(at.bytes) + (written ? " written" : "");
      void* mapped =
          mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      ASSERT_NE(mapped, MAP_FAILED);
      auto* pages = static_cast<unsigned char*>(mapped);
      if (written)
        for (std::size_t i = 0; i < kPages * page; ++i)
          pages[i] = static_cast<unsigned char>(i % 251);
      kv::faultInPages(pages + at.from, at.bytes);
      unsigned char resident[kPages] = {};
      ASSERT_EQ(mincore(pages, kPages * page, resident), 0);
      for (std::size_t i = 0; i < kPages; ++i) {
        const bool within = i * page >= at.from && (i + 1) * page <= at.from + at.bytes;
        EXPECT_EQ((resident[i] & 1) != 0, written || within) << what << ", page " << i;
      }
      for (std::size_t i = 0; i < kPages * page; ++i)
        if (pages[i] != (written ? i % 251 : 0)) {
          ADD_FAILURE() << what << ", byte " << i << " changed";
          break;
        }
      munmap(mapped, kPages * page);
    }
  }
}

}  // namespace
