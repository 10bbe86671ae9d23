// The program's lists: a node taken back, and labels and plain texts freed alike.

#include <gtest/gtest.h>

#include "app/model/drawable_text.h"
#include "app/model/st_list.h"

namespace vorn {
namespace {

TEST(MyStList, TakesBackANodeItMadeEarlier) {
  // Disposing an element turns its sign, so that each shows it went exactly once.
  TMyStList list([](void* data) { *static_cast<int*>(data) *= -1; });
  int a = 1, b = 2, c = 3;
  TStListNode* first = list.Append(&a);
  TStListNode* second = list.Append(&b);
  list.Append(&c);
  list.Unlink(second);
  ASSERT_EQ(list.Count, 2);
  second->FNext = first;  // left as it was by AppendNode
  list.AppendNode(second);
  EXPECT_EQ(list.Tail, second);
  EXPECT_EQ(second->FNext, first);
  std::vector<int> seen;
  list.ForEach([&](void* data) { seen.push_back(*static_cast<int*>(data)); });
  EXPECT_EQ(seen, (std::vector<int>{1, 3, 2}));
  list.Unlink(second);
  list.AppendNodeBlankNext(second);
  EXPECT_EQ(second->FNext, nullptr);
  EXPECT_EQ(list.Count, 3);
  list.Clear();
  EXPECT_EQ((std::vector<int>{a, b, c}), (std::vector<int>{-1, -2, -3}));
  EXPECT_EQ(list.Head, nullptr);
}

TEST(TextList, FreesLabelsAndPlainTextsAlike) {
  // The sanitizers report a label or text the list does not free.
  TTextList list;
  list.Append(new TDrawableWindowsText);
  list.Append(new TWindowsDimension);
  EXPECT_EQ(CountTexts(list), 1);
  EXPECT_EQ(CountDimensions(list), 1);
}

}  // namespace
}  // namespace vorn
