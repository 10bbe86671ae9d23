// Lists holding the kernel's own records: typed adds and reads, and removal
// that frees the data. Leaks and wrong frees show under the sanitizers.

#include "kernel/kvlist.h"
#include "kernel/kvrecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Owns a list of kernel records and frees it whatever a test left in it.
class ListRecordsTest : public ::testing::Test {
 protected:
  void TearDown() override { clear(); }

  // Frees the items and every kernel record among their data.
  void clear() {
    // The datatype has to be read before the removal, because the item that holds it goes away and
    // only its data pointer comes back.
    while (list.head) {
      const int32_t datatype = list.head->datatype;
      void* data = ll_delete_list_item(&list, LL_HEAD, LL_HEAD);
      // Under these two kinds the tests hand in addresses of local variables, which must not reach
      // a free.
      if (datatype != LL_UNTYPED && datatype != LL_POLYFACE_3D)
        kv_purge_pnt_2d(static_cast<pnt_2d*>(data));
    }
  }

  // Appends n vertices at x = 0, 10, 20 and so on, numbered from 0, so addVertices(5, ...) leaves
  // 0 to 4 with the cursor on the last. A failed assertion here leaves only this helper, and the
  // calling test runs on.
  void addVertices(int n, int32_t datatype) {
    for (int i = 0; i < n; ++i) {
      void* record;
      if (datatype == LL_POLY_2D) {
        auto* vertex = kv_create_poly_2d();
        kv_set_poly_2d(10.0 * i, 1.0, i, vertex);
        record = vertex;
      } else {
        auto* vertex = kv_create_poly_3d();
        kv_set_poly_3d(10.0 * i, 1.0, 0.0, i, vertex);
        record = vertex;
      }
      ASSERT_EQ(ll_add_list_item(&list, LL_TAIL, record, datatype), 1);
    }
  }

  // Reads the numbers from head to tail. Whatever is not LL_POLY_2D is read as a poly_3d, so the
  // list may hold nothing but vertices when this is called.
  std::vector<int32_t> seqnrs() const {
    std::vector<int32_t> result;
    for (const list_item* item = list.head; item; item = item->next)
      result.push_back(item->datatype == LL_POLY_2D ? static_cast<poly_2d*>(item->data)->seqnr
                                                    : static_cast<poly_3d*>(item->data)->seqnr);
    return result;
  }

  // Zeroed, which is a valid empty list; no create call is needed before the first add.
  list_hdr list{};
};

TEST_F(ListRecordsTest, PointAddsMakeTheKindOfTheCurrentItem) {
  const pnt_2d flat{1, 2};
  const pnt_3d solid{4, 5, 6};
  EXPECT_EQ(ll_add_pnt2d(&list, LL_TAIL, &flat), 0);  // an empty list has no kind
  EXPECT_EQ(list.count, 0);

  struct Case {
    int32_t datatype;
    bool threeD;
    pnt_3d expected;
  };
  // The kind comes from the seed item, not from the add function. A 3D point added to a 2D kind
  // loses its z, so (4, 5, 6) reads back as (4, 5, 0); a 2D point added to a 3D kind gets z = 0.
  const Case cases[] = {
      {LL_PNT_2D, false, {1, 2, 0}}, {LL_PNT_2D, true, {4, 5, 0}},  {LL_PNT_3D, false, {1, 2, 0}},
      {LL_PNT_3D, true, {4, 5, 6}},  {LL_POLY_2D, true, {4, 5, 0}}, {LL_POLY_3D, false, {1, 2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.datatype);
    auto* seed = kv_create_poly_3d();  // large enough for every kind
    ll_add_list_item(&list, LL_TAIL, seed, c.datatype);
    // The new item becomes current, so the reads that follow look at it and not at the seed.
    ASSERT_EQ(c.threeD ? ll_add_pnt3d(&list, LL_TAIL, &solid) : ll_add_pnt2d(&list, LL_TAIL, &flat),
              1);
    EXPECT_EQ(ll_get_datatype(&list), c.datatype);
    const pnt_3d read = ll_get_pnt3d(&list, LL_CURRENT);
    EXPECT_EQ(read.x, c.expected.x);
    EXPECT_EQ(read.y, c.expected.y);
    EXPECT_EQ(read.z, c.expected.z);
    // Empties the list so that the next seed is its only item and decides the kind alone.
    clear();
  }

  int untyped = 0;
  ll_add_list_item(&list, LL_TAIL, &untyped, LL_UNTYPED);
  EXPECT_EQ(ll_add_pnt2d(&list, LL_TAIL, &flat), 0);
  EXPECT_EQ(ll_add_pnt3d(&list, LL_TAIL, nullptr), 0);
  // The refused adds left no item behind; only the untyped one is there.
  EXPECT_EQ(list.count, 1);
}

TEST_F(ListRecordsTest, VerticesAreNumberedOnFromTheTail) {
  addVertices(5, LL_POLY_2D);
  // The cursor goes to vertex 0, so a number counted on from the current item would be 1. The add
  // at the tail gives 5, one more than the tail's 4.
  ll_set_list_currpntr(&list, LL_HEAD);
  const pnt_2d point{7, 8};
  ASSERT_EQ(ll_add_pnt2d(&list, LL_TAIL, &point), 1);
  ASSERT_EQ(ll_add_pnt2d(&list, LL_HEAD, &point),
            1);  // placed at the head, numbered after the tail
  ASSERT_EQ(ll_add_pnt2d(&list, LL_PREV, &point), 1);  // counted from the tail, numbered after it
  // Before the last add the list reads 6, 0, 1, 2, 3, 4, 5 with the cursor on the head. LL_PREV
  // for a vertex goes in front of the tail, not of the cursor, so the second 6 stands just before
  // the 5.
  EXPECT_EQ(seqnrs(), (std::vector<int32_t>{6, 0, 1, 2, 3, 4, 6, 5}));
}

TEST_F(ListRecordsTest, VertexAfterATailOfAnotherKindIsNumberedZero) {
  addVertices(2, LL_POLY_3D);
  ll_add_list_item(&list, LL_TAIL, kv_create_pnt_3d(), LL_PNT_3D);
  // The last add left the cursor on the plain point. Back on a vertex, the current item asks for a
  // vertex while the tail has no number to count on from.
  ll_set_list_currpntr(&list, LL_HEAD);
  const pnt_3d point{1, 1, 1};
  ASSERT_EQ(ll_add_pnt3d(&list, LL_TAIL, &point), 1);
  // The cast holds because the new item took the kind of the vertex at the head, not that of the
  // old tail.
  EXPECT_EQ(static_cast<poly_3d*>(list.tail->data)->seqnr, 0);
}

TEST_F(ListRecordsTest, ReadsLeaveTheCursorAndAnswerOnlyForTheirKind) {
  auto* point = kv_create_pnt_2d();
  kv_set_pnt_2d(3, 4, point);
  auto* number = kv_create_rnumber();
  *number = 2.5;
  auto* vertex = kv_create_poly_3d();
  kv_set_poly_3d(7, 8, 9, 1, vertex);
  ll_add_list_item(&list, LL_TAIL, point, LL_PNT_2D);
  ll_add_list_item(&list, LL_TAIL, number, LL_RNUMBER);
  ll_add_list_item(&list, LL_TAIL, vertex, LL_POLY_3D);
  ll_set_list_currpntr(&list, LL_HEAD);

  // The cursor sits on the point; each read is decided by the item it reads.
  EXPECT_EQ(ll_get_rnumber(&list, LL_NEXT), 2.5);
  // The current item is a point, so a number read answers zero and does not reinterpret the
  // point's bytes.
  EXPECT_EQ(ll_get_rnumber(&list, LL_CURRENT), 0.0);
  EXPECT_EQ(ll_get_pnt2d(&list, LL_NEXT).x, 0.0);
  EXPECT_EQ(ll_get_pnt3d(&list, LL_TAIL).z, 9.0);
  EXPECT_EQ(ll_get_pnt3d(&list, LL_PREV).y, 8.0);  // from the head back to the tail
  // A 2D point can be read as a 3D one; its missing z comes back as 0.
  EXPECT_EQ(ll_get_pnt3d(&list, LL_HEAD).z, 0.0);
  // A position that is none of the known ones reads the current item, here the point (3, 4).
  EXPECT_EQ(ll_get_pnt2d(&list, 9).y, 4.0);
  EXPECT_EQ(list.current, list.head);

  ll_set_list_currpntr(&list, LL_NEXT);  // now on the number
  EXPECT_EQ(ll_get_pnt2d(&list, LL_HEAD).x, 3.0);
  EXPECT_EQ(ll_get_pnt2d(&list, LL_CURRENT).x, 0.0);
  // The two number kinds are kept apart as well: the real 2.5 is not converted to an integer but
  // read as 0.
  EXPECT_EQ(ll_get_inumber(&list, LL_CURRENT), 0);
  EXPECT_EQ(ll_get_string_len(&list, LL_CURRENT), 0);

  EXPECT_EQ(ll_get_pnt2d(nullptr, LL_HEAD).x, 0.0);
  const list_hdr empty{};
  EXPECT_EQ(ll_get_pnt3d(&empty, LL_HEAD).x, 0.0);
}

TEST_F(ListRecordsTest, NumbersAndStringsJoinOnlyAListOfTheirKind) {
  // An empty list has no kind to match, so the first number must come in through ll_add_list_item.
  EXPECT_EQ(ll_add_inumber(&list, LL_TAIL, 5), 0);
  auto* first = kv_create_inumber();
  *first = 4;
  ll_add_list_item(&list, LL_TAIL, first, LL_INUMBER);
  EXPECT_EQ(ll_add_inumber(&list, LL_TAIL, 5), 1);
  // Neither a real nor a string joins a list of integers, and the cursor stays on the 5 added
  // before.
  EXPECT_EQ(ll_add_rnumber(&list, LL_TAIL, 1.5), 0);
  EXPECT_EQ(ll_add_string(&list, LL_TAIL, "x"), 0);
  EXPECT_EQ(ll_get_inumber(&list, LL_CURRENT), 5);
  EXPECT_EQ(ll_get_inumber(&list, LL_HEAD), 4);
  clear();

  auto* real = kv_create_rnumber();
  ll_add_list_item(&list, LL_TAIL, real, LL_RNUMBER);
  EXPECT_EQ(ll_add_rnumber(&list, LL_HEAD, -0.25), 1);
  EXPECT_EQ(ll_get_rnumber(&list, LL_HEAD), -0.25);
  clear();

  char* text = kv_create_char_array(0);
  ll_add_list_item(&list, LL_TAIL, text, LL_STRING);
  const std::string layer = "LAYER 0";
  EXPECT_EQ(ll_add_string(&list, LL_TAIL, layer.c_str()), 1);
  EXPECT_NE(ll_get_list_data(&list), layer.c_str());  // a copy
  EXPECT_EQ(ll_add_string(&list, LL_TAIL, nullptr), 0);
  EXPECT_EQ(ll_get_string_len(&list, LL_CURRENT), 7);
  // Seven characters of "LAYER 0" and the terminator fill this exactly; the call takes no size, so
  // the caller must provide the room.
  char buffer[8];
  EXPECT_EQ(ll_get_string(&list, LL_CURRENT, buffer), 7);
  EXPECT_EQ(std::string(buffer), layer);
  EXPECT_EQ(ll_get_string(&list, LL_HEAD, buffer), 0);
  EXPECT_EQ(buffer[0], '\0');  // the empty text with its terminator
  EXPECT_EQ(ll_get_string(&list, LL_CURRENT, nullptr), 0);
}

TEST_F(ListRecordsTest, DeleteItemFreesOnlyTheKernelsOwnData) {
  int owned = 0;
  ll_add_list_item(&list, LL_TAIL, kv_create_pnt_2d(), LL_PNT_2D);
  ll_add_list_item(&list, LL_TAIL, &owned, LL_UNTYPED);
  ll_add_list_item(&list, LL_TAIL, kv_create_char_array(3), LL_STRING);
  ll_add_list_item(&list, LL_TAIL, &owned, LL_POLYFACE_3D);

  // The item removed decides, not the cursor: the untyped data is the caller's.
  ll_set_list_currpntr(&list, LL_HEAD);
  // Two moves put the cursor on the untyped item, the second of four. Removing its predecessor
  // frees the point and leaves the cursor where it is.
  ll_set_list_currpntr(&list, LL_NEXT);
  EXPECT_EQ(ll_delete_item(&list, LL_PREV, LL_CURRENT), 1);
  // Untyped data is refused, and the item stays in the list along with it: the count remains 3
  // after the one removal above.
  EXPECT_EQ(ll_delete_item(&list, LL_CURRENT, LL_NEXT), 0);
  EXPECT_EQ(list.count, 3);
  ll_set_list_currpntr(&list, LL_NEXT);
  // The string is freed and the cursor moves on to the polyface item, which the next two calls
  // refuse, once as the current item and once as the tail.
  EXPECT_EQ(ll_delete_item(&list, LL_CURRENT, LL_NEXT), 1);
  EXPECT_EQ(ll_delete_item(&list, LL_CURRENT, LL_NEXT), 0);
  EXPECT_EQ(ll_delete_item(&list, LL_TAIL, LL_HEAD), 0);
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(ll_delete_item(nullptr, LL_HEAD, LL_HEAD), 0);
}

TEST_F(ListRecordsTest, ClearingStopsAtDataItCannotFree) {
  int face = 0;
  ll_add_list_item(&list, LL_TAIL, &face, LL_POLYFACE_3D);
  ll_add_list_item(&list, LL_TAIL, kv_create_pnt_3d(), LL_PNT_3D);
  // The polyface item at the head stops the clearing at once. The result is still 2, the count on
  // entry, so it does not tell how many items were freed; the list's count does.
  EXPECT_EQ(ll_clear_all_items(&list), 2);
  EXPECT_EQ(list.count, 2);

  list_hdr* points = ll_create_list();
  for (int32_t datatype : {LL_PNT_2D, LL_INUMBER, LL_POLY_3D, LL_RNUMBER, LL_STRING}) {
    // One record type serves for the five labels, as in the seeds above, since only the label
    // decides whether the data may be freed.
    auto* record = kv_create_poly_3d();
    ll_add_list_item(points, LL_TAIL, record, datatype);
  }
  EXPECT_EQ(ll_clear_all_items(points), 5);
  EXPECT_EQ(points->head, nullptr);
  ll_add_list_item(points, LL_TAIL, kv_create_rnumber(), LL_RNUMBER);
  EXPECT_EQ(ll_purge_all_items(points), 1);  // header freed with the items
  EXPECT_EQ(ll_clear_all_items(nullptr), 0);
}

TEST(NumberLists, ClearFreesEveryItemsDataAndPurgeTheHeader) {
  list_hdr* list = ll_create_list();
  ll_add_list_item(list, LL_TAIL, kv_create_rnumber(), LL_RNUMBER);
  ll_add_list_item(list, LL_TAIL, kv_create_pnt_2d(), LL_PNT_2D);
  // Labelled as the kind that stops ll_clear_all_items. The rnumber functions free the data
  // whatever the label, so it has to be allocated memory here and not a local variable.
  ll_add_list_item(list, LL_TAIL, kv_create_char_array(4), LL_POLYFACE_3D);
  kv_clear_rnumber_list(list);
  EXPECT_EQ(list->head, nullptr);
  EXPECT_EQ(list->count, 0);
  // A cleared list can be filled again; only the purge ends the header's life, and the pointer
  // must not be used after it.
  ll_add_list_item(list, LL_TAIL, kv_create_rnumber(), LL_RNUMBER);
  kv_purge_rnumber_list(list);
  kv_clear_rnumber_list(nullptr);
  kv_purge_rnumber_list(nullptr);
}

}  // namespace
