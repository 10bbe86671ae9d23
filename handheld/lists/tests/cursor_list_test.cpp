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

struct RemoveCase {
  const char* name;
  int count;
  int cursor;
  void (CursorList::*remove)();
  std::vector<int> left;
  int cursorAfter;  // number of the cursor node, -1 for none
};

TEST(CursorList, RemovalsKeepTheCursorOnANeighbour) {
  const RemoveCase cases[] = {
      {"forward at tail", 3, 2, &CursorList::RemoveCurrentForward, {0, 1}, 1},
      {"backward at head", 3, 0, &CursorList::RemoveCurrentBackward, {1, 2}, 1},
      {"forward at head", 3, 0, &CursorList::RemoveCurrentForward, {1, 2}, 1},
      {"backward at tail", 3, 2, &CursorList::RemoveCurrentBackward, {0, 1}, 1},
      {"forward inside", 3, 1, &CursorList::RemoveCurrentForward, {0, 2}, 2},
      {"backward inside", 3, 1, &CursorList::RemoveCurrentBackward, {0, 2}, 0},
      {"only node forward", 1, 0, &CursorList::RemoveCurrentForward, {}, -1},
      {"only node backward", 1, 0, &CursorList::RemoveCurrentBackward, {}, -1},
      {"only node head", 1, 0, &CursorList::RemoveHead, {}, -1},
      {"only node tail", 1, 0, &CursorList::RemoveTail, {}, -1},
      {"only node before cursor", 1, 0, &CursorList::RemoveBeforeCursor, {0}, 0},
      {"before cursor", 4, 2, &CursorList::RemoveBeforeCursor, {2, 3}, 2},
      {"after cursor", 4, 1, &CursorList::RemoveAfterCursor, {0, 1}, 1},
      {"head under cursor", 3, 0, &CursorList::RemoveHead, {1, 2}, 1},
      {"tail under cursor", 3, 2, &CursorList::RemoveTail, {0, 1}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CursorList list;
    Fill(list, c.count);
    PlaceCursor(list, c.cursor);
    (list.*c.remove)();
    EXPECT_EQ(list.Count(), c.left.size());
    EXPECT_EQ(c.cursorAfter < 0, list.GetCursor() == nullptr);
    if (c.cursorAfter >= 0) {
      EXPECT_EQ(list.CurrentNumber(), c.cursorAfter);
    }
    if (c.left.empty()) {
      EXPECT_EQ(list.First(), nullptr);
      EXPECT_EQ(list.Last(), nullptr);
    }
    EXPECT_EQ(Numbers(list), c.left);
  }
}

TEST(CursorList, WalkingPastTheEndsLeavesNoCursor) {
  CursorList list;
  Fill(list, 2);
  EXPECT_EQ(list.CurrentData(), nullptr);  // AddTail on a list without cursor keeps none
  EXPECT_EQ(list.Next(), nullptr);
  list.Last();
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
  list.AddHead(&kValues[3], 3);
  EXPECT_EQ(Numbers(list), (std::vector<int>{3, 0, 1, 3}));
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
  target.Last();
  EXPECT_EQ(target.CurrentData(), &kValues[2]);
}

TEST(CursorList, MakeCursorHeadRotates) {
  CursorList list;
  Fill(list, 4);
  PlaceCursor(list, 2);
  list.MakeCursorHead();
  EXPECT_EQ(Numbers(list), (std::vector<int>{2, 3, 0, 1}));
  EXPECT_EQ(list.CurrentNumber(), 2);
  list.Last();
  EXPECT_EQ(list.Next(), nullptr);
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
