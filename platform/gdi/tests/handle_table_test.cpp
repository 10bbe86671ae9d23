// The handle table: a removed value's handle stays refused while its slot is reused,
// generations go round without ever making 0, and a full table leaves the value with
// the caller.

#include "platform/gdi/handle_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace {

using gdi::HandleSpace;
using gdi::HandleTable;

constexpr std::uint32_t kGenerations = 0x3FFF;

TEST(GdiHandleTable, ASlotReusedTakesTheNextGenerationAndRefusesTheOldHandles) {
  HandleTable<int> table(HandleSpace::DrawingObjects);
  const std::uint32_t other = table.add(-1);  // a neighbour that must stay found throughout
  std::vector<std::uint32_t> handles;
  for (std::uint32_t i = 0; i <= kGenerations; ++i) {
    const std::uint32_t handle = table.add(int(i));
    ASSERT_NE(handle, 0u);
    ASSERT_NE(table.find(handle), nullptr);
    EXPECT_EQ(*table.find(handle), int(i));
    if (!handles.empty()) {
      EXPECT_EQ(table.find(handles.back()), nullptr) << i;
    }
    ASSERT_TRUE(table.remove(handle));
    EXPECT_EQ(table.find(handle), nullptr) << i;
    EXPECT_FALSE(table.remove(handle)) << i;
    handles.push_back(handle);
  }
  // One slot throughout, its generation 1 first, each one past the last, and back to 1
  // once every generation was used.
  for (std::uint32_t i = 0; i < kGenerations; ++i) {
    EXPECT_EQ(handles[i] & 0xFFFF, handles[0] & 0xFFFF);
    EXPECT_EQ(handles[i] >> 16, (i + 1)) << i;
    EXPECT_LT(handles[i], 1u << 31);
  }
  EXPECT_EQ(handles[kGenerations], handles[0]);
  EXPECT_EQ(std::set(handles.begin(), handles.end()).size(), std::size_t(kGenerations));
  ASSERT_NE(table.find(other), nullptr);
  EXPECT_EQ(*table.find(other), -1);
}

TEST(GdiHandleTable, NumbersThatNameNoLiveValueAreRefused) {
  HandleTable<int> table(HandleSpace::DrawingObjects);
  const std::uint32_t live = table.add(1);
  const std::uint32_t removed = table.add(2);
  table.remove(removed);
  HandleTable<int> windows(HandleSpace::Windows);
  const std::uint32_t window = windows.add(3);
  const std::uint32_t refused[] = {
      0,
      removed,
      removed | 1u << 31,
      removed & ~0xFFFFu,  // what is left of it in its slot
      live & ~0xFFFFu,
      live | 1u << 31,
      live | 1u << 30,  // the same slot of the windows' table
      live + 0x10000,   // the next generation
      live + 2,         // a slot never made
      0xFFFF,
      window,
  };
  for (std::uint32_t number : refused) {
    EXPECT_EQ(table.find(number), nullptr) << std::hex << number;
    EXPECT_FALSE(table.remove(number)) << std::hex << number;
  }
  ASSERT_NE(table.find(live), nullptr);
  EXPECT_EQ(*table.find(live), 1);
  ASSERT_NE(windows.find(window), nullptr);
  EXPECT_EQ(*windows.find(window), 3);
}

TEST(GdiHandleTable, AFullTableLeavesTheValueWithTheCaller) {
  HandleTable<std::unique_ptr<int>> table(HandleSpace::Windows);
  std::vector<std::uint32_t> handles;
  for (std::uint32_t handle; (handle = table.add(std::make_unique<int>(7))) != 0;) {
    handles.push_back(handle);
    ASSERT_LE(handles.size(), 0xFFFFu);
  }
  EXPECT_EQ(handles.size(), 0xFFFFu);
  auto value = std::make_unique<int>(8);
  EXPECT_EQ(table.add(std::move(value)), 0u);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(*value, 8);
  // A slot given back is the one taken next, in its next generation.
  ASSERT_TRUE(table.remove(handles[100]));
  const std::uint32_t again = table.add(std::move(value));
  EXPECT_EQ(again, handles[100] + 0x10000);
  EXPECT_EQ(**table.find(again), 8);
  EXPECT_EQ(table.find(handles[100]), nullptr);
}

}  // namespace
