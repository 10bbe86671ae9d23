// The list's cursor rules, and that it never frees what its nodes point to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handheld/lists/cursor_list.h"

namespace pvfiles {
namespace {

int kValues[4] = {0, 1, 2, 3};

// Fills a list with A B C ... (data pointing into kValues, number = index).
void Fill(CursorList& list, int count) {
  for (int i = 0; i < count; ++i) list.AddTail(&kValues[i], i);
}

// The numbers from head to tail, read through the nodes so the cursor stays put.
std::vector<int> Numbers(const CursorList& list) {
  std::vector<int> out;
  CursorList copy(list);
  for (void* d = copy.First(); d; d = copy.Next()) out.push_back(copy.CurrentNumber());
  return out;
}

void PlaceCursor(CursorList& list, int index) {
  list.First();
  for (int i = 0; i < index; ++i) list.Next();
}

TEST(CursorList, WalkingPastTheEndsLeavesNoCursor) {
  CursorList list;
  Fill(list, 2);
  EXPECT_EQ(list.CurrentData(), nullptr);  // AddTail on a list without cursor keeps none
  EXPECT_EQ(list.Next(), nullptr);
  PlaceCursor(list, 1);
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.GetCursor(), nullptr);
  EXPECT_EQ(list.Next(), nullptr);
  EXPECT_EQ(list.CurrentNumber(), 0);
  list.First();
  EXPECT_EQ(list.Prev(), nullptr);
  EXPECT_EQ(list.GetCursor(), nullptr);
  list.First();
  list.AddTail(&kValues[3], 3);
  EXPECT_EQ(list.CurrentNumber(), 0);  // adding leaves a cursor where it was
  EXPECT_EQ(Numbers(list), (std::vector<int>{0, 1, 3}));
}

TEST(CursorList, AppendAndAssignCopyPairsAndLeaveTheSourceCursor) {
  CursorList source;
  Fill(source, 3);
  PlaceCursor(source, 1);
  CursorList target;
  target.AddTail(&kValues[3], 3);
  target.AppendList(source);
  EXPECT_EQ(Numbers(target), (std::vector<int>{3, 0, 1, 2}));
  EXPECT_EQ(source.CurrentNumber(), 1);
  EXPECT_EQ(target.Append(source), 0);
  EXPECT_EQ(target.Count(), 7u);
  EXPECT_EQ(target.Assign(source), 0);
  EXPECT_EQ(Numbers(target), (std::vector<int>{0, 1, 2}));
  PlaceCursor(target, 2);
  EXPECT_EQ(target.CurrentData(), &kValues[2]);
}

// LeakSanitizer reports the blocks if the list frees them twice or the test leaks
// them; here the test frees them after Clear, which must not have touched them.
TEST(CursorList, ClearFreesOnlyTheNodes) {
  CursorList list;
  std::vector<std::string*> blocks;
  for (int i = 0; i < 3; ++i) {
    blocks.push_back(new std::string(20, static_cast<char>('a' + i)));
    list.AddTail(blocks.back(), i);
  }
  list.First();
  list.Clear();
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(list.GetCursor(), nullptr);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(*blocks[i], std::string(20, static_cast<char>('a' + i)));
    delete blocks[i];
  }
}

}  // namespace
}  // namespace pvfiles
