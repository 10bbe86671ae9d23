/*
 * Checks the generic list calls: adding, walking, removing, rearranging, searching and creating
 * headers. A typical test fills the list with the numbers 0 to n - 1, puts the cursor on one of
 * them, makes the call and then compares the order and the cursor as plain numbers. The items only
 * point into the fixture's array, so removal never has data to free. The cursor is state that
 * nearly every call reads or moves, which is why tests set it explicitly before the step they
 * check.
 */
#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"
#include "platform/win/message_box.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

// A list whose items point at the fixture's numbers, so that order and cursor
// can be read as numbers.
class ListsTest : public ::testing::Test {
 protected:
  void TearDown() override { clear(); }

  // Pops until the count is zero. The returned pointers are dropped, as they lead into the
  // fixture's own array.
  void clear() {
    while (ll_get_list_count(&list) > 0) ll_pop_list(&list);
  }

  // Appends 0 to n - 1 and leaves the cursor on the last. The array holds six numbers, so n may be
  // at most 6, and at most 5 where the test adds the 5 itself.
  void fill(int n) {
    for (int i = 0; i < n; ++i) ASSERT_EQ(ll_add_list_item(&list, LL_TAIL, &numbers[i], 0), 1);
  }

  // The numbers from head to tail, checking the links both ways on the way.
  std::vector<int> order() const {
    std::vector<int> result;
    // Without a head the other fields must be empty too; a stale tail or cursor would point at a
    // freed item.
    if (!list.head) {
      EXPECT_EQ(list.tail, nullptr);
      EXPECT_EQ(list.current, nullptr);
      EXPECT_EQ(list.count, 0);
      return result;
    }
    // The ends must be null, so a test that has linked the head back to the tail can call this
    // only after a step that clears that link.
    EXPECT_EQ(list.head->prev, nullptr);
    EXPECT_EQ(list.tail->next, nullptr);
    for (const list_item* item = list.head; item; item = item->next) {
      if (item->next) {
        EXPECT_EQ(item->next->prev, item);
      }
      result.push_back(*static_cast<int*>(item->data));
    }
    // The count is kept apart from the links, so a step that updates only one of them shows here.
    EXPECT_EQ(static_cast<int>(result.size()), list.count);
    return result;
  }

  // The -1 for no cursor cannot be mistaken for an item, as the numbers run from 0 to 5.
  int current() const { return list.current ? *static_cast<int*>(list.current->data) : -1; }

  // Walks from the head to the wanted number. The step past the tail returns LL_HEAD and not
  // LL_NEXT, so a number that is not in the list fails the assertion and does not loop forever.
  void makeCurrent(int number) {
    ll_set_list_currpntr(&list, LL_HEAD);
    while (current() != number) ASSERT_EQ(ll_set_list_currpntr(&list, LL_NEXT), LL_NEXT);
  }

  std::array<int, 6> numbers{0, 1, 2, 3, 4, 5};
  list_hdr list{};
};

TEST_F(ListsTest, AddingPlacesTheItemByPositionAndMakesItCurrent) {
  struct Case {
    int current, position;
    std::vector<int> order;
  };
  // Next to the cursor, LL_NEXT at the tail makes a new tail and LL_PREV at the head a new head.
  // Unknown positions such as 7 and -1 append at the tail.
  const Case cases[] = {
      {1, LL_HEAD, {5, 0, 1, 2}}, {1, LL_TAIL, {0, 1, 2, 5}}, {1, LL_NEXT, {0, 1, 5, 2}},
      {2, LL_NEXT, {0, 1, 2, 5}}, {1, LL_PREV, {0, 5, 1, 2}}, {0, LL_PREV, {5, 0, 1, 2}},
      {0, 7, {0, 1, 2, 5}},       {0, -1, {0, 1, 2, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.position << " at " << c.current);
    fill(3);
    makeCurrent(c.current);
    // Datatype 9 differs from the 0 that fill() uses, so reading 9 back shows that the new item is
    // the current one.
    EXPECT_EQ(ll_add_list_item(&list, c.position, &numbers[5], 9), 1);
    EXPECT_EQ(order(), c.order);
    EXPECT_EQ(current(), 5);
    EXPECT_EQ(ll_get_datatype(&list), 9);
    clear();
  }
}

TEST_F(ListsTest, FirstItemIsHeadTailAndCurrentWhateverThePosition) {
  // With no item to stand beside, the relative positions work like the others, LL_CURRENT
  // included.
  for (int position : {LL_HEAD, LL_TAIL, LL_NEXT, LL_PREV, LL_CURRENT}) {
    ASSERT_EQ(ll_add_list_item(&list, position, &numbers[3], 0), 1);
    EXPECT_EQ(list.head, list.tail);
    EXPECT_EQ(list.current, list.head);
    EXPECT_EQ(order(), std::vector<int>{3});
    ll_pop_list(&list);
  }
  EXPECT_EQ(ll_add_list_item(nullptr, LL_TAIL, &numbers[0], 0), 0);
}

TEST_F(ListsTest, WalkReturnsTwoUntilItWrapsToTheHead) {
  fill(3);
  ASSERT_EQ(ll_set_list_currpntr(&list, LL_HEAD), 0);
  std::vector<int> seen{current()};
  std::vector<int> results;
  int result;
  // The result names the move really made. From 0 the steps to 1 and 2 return 2, and the step past
  // the tail returns 0 with the cursor already on the head again, so a loop must stop before it
  // handles that item.
  while ((result = ll_set_list_currpntr(&list, LL_NEXT)) == LL_NEXT) {
    results.push_back(result);
    seen.push_back(current());
  }
  results.push_back(result);
  EXPECT_EQ(results, (std::vector<int>{2, 2, 0}));
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(current(), 0);

  EXPECT_EQ(ll_set_list_currpntr(&list, LL_PREV), 1);  // from the head back to the tail
  EXPECT_EQ(current(), 2);
  EXPECT_EQ(ll_set_list_currpntr(&list, LL_PREV), 3);
  EXPECT_EQ(current(), 1);
  // Unknown modes come back unchanged and do not move the cursor.
  EXPECT_EQ(ll_set_list_currpntr(&list, 9), 9);
  EXPECT_EQ(ll_set_list_currpntr(&list, -2), -2);
  EXPECT_EQ(current(), 1);
  EXPECT_EQ(ll_set_list_currpntr(&list, LL_TAIL), 1);
  EXPECT_EQ(current(), 2);

  list_hdr empty{};
  // An empty or null list gives 1 for each mode, the same value as a move to the tail, so the
  // result alone does not show that there is a current item.
  for (int mode : {0, 1, 2, 3, 4}) EXPECT_EQ(ll_set_list_currpntr(&empty, mode), 1);
  EXPECT_EQ(ll_set_list_currpntr(nullptr, 0), 1);
}

TEST_F(ListsTest, RemovalTakesThePickedItemAndMovesTheCursor) {
  struct Case {
    int current, position, move;
    int removed;
    std::vector<int> order;
    int cursor;
  };
  // The cursor moves after the removal. At 2, removing the next item takes out 3, and LL_NEXT then
  // leads to 4. At 1, removing the previous item makes 1 the head, so LL_PREV wraps to the tail,
  // 4. An unknown position such as 8 removes the current item.
  const Case cases[] = {
      {2, LL_HEAD, LL_HEAD, 0, {1, 2, 3, 4}, 1},
      {2, LL_TAIL, LL_TAIL, 4, {0, 1, 2, 3}, 3},
      {2, LL_NEXT, LL_CURRENT, 3, {0, 1, 2, 4}, 2},
      {2, LL_PREV, LL_CURRENT, 1, {0, 2, 3, 4}, 2},
      {2, LL_CURRENT, LL_NEXT, 2, {0, 1, 3, 4}, 3},
      {2, LL_CURRENT, LL_PREV, 2, {0, 1, 3, 4}, 1},
      {4, LL_CURRENT, LL_NEXT, 4, {0, 1, 2, 3}, 0},  // no successor: the head
      {0, LL_CURRENT, LL_PREV, 0, {1, 2, 3, 4}, 4},  // no predecessor: the tail
      {2, LL_NEXT, LL_NEXT, 3, {0, 1, 2, 4}, 4},     // the current item's new successor
      {1, LL_PREV, LL_PREV, 0, {1, 2, 3, 4}, 4},
      {2, 8, LL_HEAD, 2, {0, 1, 3, 4}, 0},
      // A freed current item never stays the cursor.
      {2, LL_CURRENT, LL_CURRENT, 2, {0, 1, 3, 4}, 3},
      {4, LL_CURRENT, 6, 4, {0, 1, 2, 3}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "at " << c.current << " remove " << c.position << " move " << c.move);
    fill(5);
    makeCurrent(c.current);
    // The data pointer is handed back, not freed; it stays the caller's.
    EXPECT_EQ(ll_delete_list_item(&list, c.position, c.move), &numbers[c.removed]);
    EXPECT_EQ(order(), c.order);
    EXPECT_EQ(current(), c.cursor);
    clear();
  }
}

TEST_F(ListsTest, RemovingANeighbourThatIsAnEndMovesTheEnd) {
  fill(3);
  makeCurrent(1);
  ll_delete_list_item(&list, LL_NEXT, LL_CURRENT);
  EXPECT_EQ(list.tail, list.current);
  ll_delete_list_item(&list, LL_PREV, LL_CURRENT);
  EXPECT_EQ(list.head, list.current);
  EXPECT_EQ(order(), std::vector<int>{1});

  // Neither neighbour exists now, and nothing changes.
  EXPECT_EQ(ll_delete_list_item(&list, LL_NEXT, LL_HEAD), nullptr);
  EXPECT_EQ(ll_delete_list_item(&list, LL_PREV, LL_HEAD), nullptr);
  EXPECT_EQ(order(), std::vector<int>{1});

  // Removing the last item leaves no successor to move to. The whole header is compared with a
  // zeroed one, so no field may keep a pointer to the freed item.
  EXPECT_EQ(ll_delete_list_item(&list, LL_CURRENT, LL_NEXT), &numbers[1]);
  const list_hdr zero{};
  EXPECT_EQ(0, std::memcmp(&list, &zero, sizeof list));
  EXPECT_EQ(ll_delete_list_item(&list, LL_HEAD, LL_HEAD), nullptr);
  EXPECT_EQ(ll_delete_list_item(nullptr, LL_HEAD, LL_HEAD), nullptr);
}

TEST_F(ListsTest, PushAndPopWorkAtTheHead) {
  fill(2);
  ASSERT_EQ(ll_push_list(&list, &numbers[4], 0), 1);
  EXPECT_EQ(order(), (std::vector<int>{4, 0, 1}));
  EXPECT_EQ(current(), 4);
  // Popping the current head moves the cursor to the new head.
  EXPECT_EQ(ll_pop_list(&list), &numbers[4]);
  EXPECT_EQ(current(), 0);
  EXPECT_EQ(ll_push_list(nullptr, &numbers[0], 0), 0);
  EXPECT_EQ(ll_pop_list(nullptr), nullptr);
}

// The main program links the head's prev to the tail; nothing may follow it.
TEST_F(ListsTest, HeadLinkedBackToTheTailChangesNothing) {
  fill(4);
  // Run again before each step, since adding, popping and rearranging change which item is the
  // head or what its prev holds.
  auto linkBack = [&] { list.head->prev = list.tail; };

  linkBack();
  makeCurrent(0);
  ASSERT_EQ(ll_set_list_currpntr(&list, LL_PREV), 1);  // still wraps by the header
  EXPECT_EQ(current(), 3);

  linkBack();
  makeCurrent(0);
  // The head has no predecessor even though its prev is set here. Following the link would remove
  // the tail.
  EXPECT_EQ(ll_delete_list_item(&list, LL_PREV, LL_HEAD), nullptr);
  EXPECT_EQ(ll_add_list_item(&list, LL_PREV, &numbers[5], 0), 1);
  linkBack();
  EXPECT_EQ(ll_pop_list(&list), &numbers[5]);
  // order() also checks that the new head's prev is null after the pop.
  EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 3}));

  linkBack();
  makeCurrent(2);
  ll_rearrange_list(&list, 1);
  // Rotated to 2, 3, 0, 1 and then reversed. The link back to the tail must not be swapped in as a
  // real neighbour.
  EXPECT_EQ(order(), (std::vector<int>{1, 0, 3, 2}));
}

TEST_F(ListsTest, RearrangeRotatesTheCurrentItemToTheHeadAndMayReverse) {
  fill(5);
  makeCurrent(2);
  ll_rearrange_list(&list, 0);
  EXPECT_EQ(order(), (std::vector<int>{2, 3, 4, 0, 1}));
  EXPECT_EQ(current(), 2);

  makeCurrent(3);
  ll_rearrange_list(&list, 1);
  // Rotating 2, 3, 4, 0, 1 to the current 3 gives 3, 4, 0, 1, 2; the reversal then puts the old
  // last item, 2, at the head.
  EXPECT_EQ(order(), (std::vector<int>{2, 1, 0, 4, 3}));
  EXPECT_EQ(current(), 2);  // the old tail, now the head

  makeCurrent(2);
  ll_rearrange_list(&list, 1);  // the head is current: only reversed
  EXPECT_EQ(order(), (std::vector<int>{3, 4, 0, 1, 2}));

  ll_rearrange_list(nullptr, 1);
  list_hdr empty{};
  ll_rearrange_list(&empty, 1);
  EXPECT_EQ(empty.head, nullptr);
}

// Gets the item's data first and the caller's key second; nonzero means a match.
int matchesKey(void* data, void* key) {
  return *static_cast<int*>(data) == *static_cast<int*>(key);
}

TEST_F(ListsTest, SearchTestsOneItemPerCall) {
  int key = 7;
  EXPECT_EQ(ll_search_list(nullptr, 0, 1, 2, matchesKey, &key), 6);
  // A wrong direction gives 3, a wrong start 4 and a wrong end 5, even though the list is empty,
  // so the arguments are judged before the emptiness that gives 6.
  EXPECT_EQ(ll_search_list(&list, 0, 1, 4, matchesKey, &key), 3);
  EXPECT_EQ(ll_search_list(&list, 2, 1, 2, matchesKey, &key), 4);
  EXPECT_EQ(ll_search_list(&list, 0, 3, 2, matchesKey, &key), 5);
  EXPECT_EQ(ll_search_list(&list, 0, 1, 2, matchesKey, &key), 6);
  fill(3);
  EXPECT_EQ(ll_search_list(&list, 0, 1, 2, nullptr, &key), 7);

  // Walk forward from the current item with the caller's loop.
  makeCurrent(0);
  std::vector<int> results;
  for (;;) {
    // A result of 0 means no match yet and more to test, 1 a match, 2 no match with the end
    // reached. The search does not advance by itself on 0, so the loop moves the cursor, and the
    // third call tests the tail and ends it.
    const int result = ll_search_list(&list, LL_CURRENT, LL_TAIL, LL_NEXT, matchesKey, &key);
    results.push_back(result);
    if (result != 0) break;
    ll_set_list_currpntr(&list, LL_NEXT);
  }
  EXPECT_EQ(results, (std::vector<int>{0, 0, 2}));

  key = 1;
  makeCurrent(2);
  EXPECT_EQ(ll_search_list(&list, LL_HEAD, LL_TAIL, LL_NEXT, matchesKey, &key), 0);
  EXPECT_EQ(ll_search_list(&list, LL_TAIL, LL_HEAD, LL_PREV, matchesKey, &key), 0);
  // The item tested is already the end, so the answer is 2 and not 0. The next call gives 2 as
  // well, because nothing lies before the head in its direction.
  EXPECT_EQ(ll_search_list(&list, LL_HEAD, LL_HEAD, LL_NEXT, matchesKey, &key), 2);
  EXPECT_EQ(ll_search_list(&list, LL_HEAD, LL_TAIL, LL_PREV, matchesKey, &key), 2);
  EXPECT_EQ(current(), 2);  // no match leaves the cursor alone

  makeCurrent(0);
  EXPECT_EQ(ll_search_list(&list, LL_CURRENT, LL_TAIL, LL_NEXT, matchesKey, &key), 0);
  // Puts the cursor away from the head, so that the match there visibly moves it.
  ll_set_list_currpntr(&list, LL_PREV);  // from the head to the tail
  EXPECT_EQ(ll_search_list(&list, LL_HEAD, LL_TAIL, LL_NEXT, matchesKey, &key), 0);
  key = 0;
  EXPECT_EQ(ll_search_list(&list, LL_HEAD, LL_TAIL, LL_NEXT, matchesKey, &key), 1);
  EXPECT_EQ(current(), 0);  // the match becomes current
  key = 1;
  ll_set_list_currpntr(&list, LL_NEXT);
  EXPECT_EQ(ll_search_list(&list, LL_CURRENT, LL_HEAD, LL_PREV, matchesKey, &key), 1);
  EXPECT_EQ(current(), 1);
}

TEST_F(ListsTest, ArrayOfDataFollowsTheWalk) {
  fill(3);
  makeCurrent(2);
  void* data[4] = {};
  // The array is filled from the head wherever the cursor was, and the walk leaves the cursor on
  // the head, here moved from 2 to 0. The call takes no size, so the array needs room for the
  // list's count.
  EXPECT_EQ(ll_get_list_array(&list, data), 3);
  EXPECT_EQ(data[0], &numbers[0]);
  EXPECT_EQ(data[2], &numbers[2]);
  EXPECT_EQ(data[3], nullptr);
  EXPECT_EQ(current(), 0);
  EXPECT_EQ(ll_get_list_array(&list, nullptr), 0);
  EXPECT_EQ(ll_get_list_array(nullptr, data), 0);
}

TEST(ListHeaders, LifecycleAndNullLists) {
  list_hdr* list = ll_create_list();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->head, nullptr);
  EXPECT_EQ(list->count, 0);
  int value = 1;
  ll_add_list_item(list, LL_TAIL, &value, 0);
  // The refusal, 8, leaves the header and its item usable, as the next check reads through them.
  EXPECT_EQ(ll_purge_list(list), 8);  // never freed under its items
  EXPECT_EQ(ll_get_list_data(list), &value);
  ll_pop_list(list);
  EXPECT_EQ(ll_purge_list(list), 0);
  EXPECT_EQ(ll_purge_list(nullptr), 8);

  EXPECT_EQ(ll_get_list_count(nullptr), 0);
  EXPECT_EQ(ll_get_list_data(nullptr), nullptr);
  EXPECT_EQ(ll_get_datatype(nullptr), 0);
  ll_init_list_hdr(nullptr);
  // The head is an address that must not be followed: initialising overwrites the fields and does
  // not walk or free old items.
  list_hdr embedded{reinterpret_cast<list_item*>(8), nullptr, nullptr, 3};
  ll_init_list_hdr(&embedded);
  EXPECT_EQ(embedded.head, nullptr);
  EXPECT_EQ(embedded.count, 0);
}

TEST(ListHeaders, ArraysHoldNPlusOneEmptyEntries) {
  list_hdr* headers = ll_create_list_array(3);
  ASSERT_NE(headers, nullptr);
  int value = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(headers[i].head, nullptr);
    EXPECT_EQ(headers[i].count, 0);
  }
  ll_add_list_item(&headers[3], LL_TAIL, &value, 0);  // the extra header is usable too
  ll_pop_list(&headers[3]);
  ll_purge_list_array(headers);

  list_hdr** pointers = ll_create_list_pntrarray(2);
  ASSERT_NE(pointers, nullptr);
  EXPECT_EQ(pointers[0], nullptr);
  EXPECT_EQ(pointers[1], nullptr);
  pointers[2] = ll_create_list();
  // The header is purged on its own first, so purging the pointer array must not free what its
  // entries point at; that would free the header twice.
  ll_purge_list(pointers[2]);
  ll_purge_list_pntrarray(pointers);

  win::clearRecordedMessageBoxes();
  // With n + 1 entries, -2 asks for -1 of them, which cannot be allocated. The failure is reported
  // in a box as well as by the null result.
  EXPECT_EQ(ll_create_list_array(-2), nullptr);
  EXPECT_EQ(ll_create_list_pntrarray(-2), nullptr);
  const auto boxes = win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Memory Error: ll_create_list_array");
  EXPECT_EQ(boxes[1].text, "Memory Error: ll_create_list_pntrarray");
}

}  // namespace
