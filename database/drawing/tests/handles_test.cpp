// Handles, their hexadecimal text, the handle index and generated names.

#include "database/tests/database_fixture.h"

#include <map>
#include <string>
#include <vector>

namespace {

using Handles = DatabaseTest;

TEST(HexText, HandlesReadFromText) {
  struct Case {
    const char* text;
    uint32_t value;
  };
  // At most eight digits are read, so a ninth character is ignored whatever it is: both 123456789
  // and 12345678G give hexadecimal 12345678, which is 305419896. A wrong character among the first
  // eight makes the whole result 0, as in 12G. A result of 0 can therefore mean zero or unreadable
  // text.
  for (const Case& c :
       {Case{"1F", 31}, Case{"1f", 31}, Case{"ffffffff", 4294967295u}, Case{"123456789", 305419896},
        Case{"0x1F", 0}, Case{"", 0}, Case{"-1", 0}, Case{"12G", 0}, Case{"12345678G", 305419896},
        Case{"0", 0}, Case{"A0", 160}})
    EXPECT_EQ(kv_hex2uint(c.text), c.value) << c.text;
  EXPECT_EQ(kv_hex2uint(nullptr), 0u);
}

TEST(HexText, DigitValues) {
  EXPECT_EQ(kv_hexnum('0'), 0);
  EXPECT_EQ(kv_hexnum('9'), 9);
  EXPECT_EQ(kv_hexnum('a'), 10);
  EXPECT_EQ(kv_hexnum('F'), 15);
  // A character that is no digit gives -1, which cannot be mistaken for a value from 0 to 15.
  EXPECT_EQ(kv_hexnum('g'), -1);
  EXPECT_EQ(kv_hexnum('x'), -1);
}

TEST(HexText, HandlesWrittenAsText) {
  // The longest text is the prefix, eight digits and the terminator, 11 bytes in all. The lengths
  // returned leave out the terminator.
  char buffer[16];
  EXPECT_EQ(kv_numhex(255, buffer), 2);
  EXPECT_STREQ(buffer, "FF");
  EXPECT_EQ(kv_numhex(0, buffer), 1);
  EXPECT_STREQ(buffer, "0");
  EXPECT_EQ(kv_numhex(4294967295u, buffer), 8);
  EXPECT_STREQ(buffer, "FFFFFFFF");
  // Hexadecimal after the prefix, not the decimal value followed by "x".
  EXPECT_EQ(kv_get_hex_handle(31, buffer), 4);
  // This form is for display: kv_hex2uint stops at the x and would give 0 for it.
  EXPECT_STREQ(buffer, "0x1F");
  EXPECT_EQ(kv_get_hex_handle(129, buffer), 4);
  EXPECT_STREQ(buffer, "0x81");
}

TEST_F(Handles, SeedContinuesAfterTheDefaults) {
  EXPECT_EQ(kv_get_next_handle(db), 129u);
  EXPECT_EQ(kv_get_next_handle(db), 130u);
  // The seed holds the next handle to give out, not the last one given.
  EXPECT_EQ(db->header->handseed, 131u);
}

TEST_F(Handles, IndexLooksUpEntersAndRemoves) {
  // The odd start value shows whether a look-up wrote the type. No page covers 12345, so the type
  // keeps its -7.
  int32_t type = -7;
  EXPECT_EQ(indexed(15, &type), static_cast<void*>(db->layer_list->head->data));
  EXPECT_EQ(type, TABLE_LAYER);
  type = -7;
  EXPECT_EQ(indexed(12345, &type), nullptr);
  EXPECT_EQ(type, -7);

  const int32_t pages_before = ll_get_list_count(db->object_list);
  int record = 0;
  int32_t entered = ENTITY_INSERT;
  // The index keeps only the pointer, so the address of a local will do. Handle 8000 is on no page
  // yet, and entering it makes one for 8000 to 11999.
  EXPECT_EQ(kv_update_object_list(db, HANDLE_ENTER, 8000, &record, &entered), &record);
  EXPECT_EQ(ll_get_list_count(db->object_list), pages_before + 1);
  const auto* page = static_cast<handle_page*>(db->object_list->tail->data);
  EXPECT_EQ(page->first_handle, 8000u);
  EXPECT_EQ(page->last_handle, 11999u);

  // The page exists but this slot is empty, so there is nothing to give back.
  EXPECT_EQ(kv_update_object_list(db, HANDLE_REMOVE, 8001, nullptr, nullptr), nullptr);
  EXPECT_EQ(kv_update_object_list(db, HANDLE_REMOVE, 8000, nullptr, nullptr), &record);
  type = -7;
  EXPECT_EQ(indexed(8000, &type), nullptr);
  // The page of 8000 is still there with the slot empty, so the type is set to 0. That differs
  // from a handle without a page, where the type is left alone.
  EXPECT_EQ(type, 0);
  EXPECT_EQ(kv_update_object_list(db, HANDLE_REMOVE, 50000, nullptr, nullptr), nullptr);
  EXPECT_EQ(kv_update_object_list(nullptr, HANDLE_LOOK_UP, 15, nullptr, &type), nullptr);
}

TEST_F(Handles, PagesStartAtMultiplesOf4000) {
  int record = 0;
  int32_t type = 1;
  kv_update_object_list(db, HANDLE_ENTER, 3999, &record, &type);
  // The count is taken after entering 3999, which belongs to the page from 0. Only the step to
  // 4000 can then account for the new page.
  const int32_t pages = ll_get_list_count(db->object_list);
  kv_update_object_list(db, HANDLE_ENTER, 4000, &record, &type);
  ASSERT_EQ(ll_get_list_count(db->object_list), pages + 1);
  EXPECT_EQ(static_cast<handle_page*>(db->object_list->tail->data)->first_handle, 4000u);
  // The type is kept in 16 bits and comes back sign-extended.
  type = -2;
  kv_update_object_list(db, HANDLE_ENTER, 4001, &record, &type);
  type = 0;
  indexed(4001, &type);
  EXPECT_EQ(type, -2);
}

// The page from 4294964000 holds the highest handles and ends at the largest;
// its full span of 4000 would wrap past 0.
TEST_F(Handles, HighestHandlesShareOnePage) {
  int first = 0;
  int last = 0;
  int32_t type = ENTITY_LINE;
  kv_update_object_list(db, HANDLE_ENTER, 4294964000u, &first, &type);
  const int32_t pages = ll_get_list_count(db->object_list);
  const auto* page = static_cast<handle_page*>(db->object_list->tail->data);
  EXPECT_EQ(page->first_handle, 4294964000u);
  EXPECT_EQ(page->last_handle, 4294967295u);

  kv_update_object_list(db, HANDLE_ENTER, 4294967295u, &last, &type);
  // The largest handle falls on the page just made, so no page is added.
  EXPECT_EQ(ll_get_list_count(db->object_list), pages);
  type = 0;
  EXPECT_EQ(indexed(4294967295u, &type), &last);
  EXPECT_EQ(type, ENTITY_LINE);
  EXPECT_EQ(indexed(4294964000u, &type), &first);
  EXPECT_EQ(kv_update_object_list(db, HANDLE_REMOVE, 4294967295u, nullptr, nullptr), &last);
  EXPECT_EQ(indexed(4294967295u, &type), nullptr);
}

// Every slot of a page keeps its record whichever order the handles come in:
// rising one by one from the defaults to the page's end, and from its end down
// on a page of its own.
TEST_F(Handles, EverySlotOfAPageKeepsItsRecord) {
  // With 8000 records, the remainder gives each handle from 129 to 7999 a record of its own, so a
  // mix-up of slots shows as a wrong pointer.
  std::vector<int> records(2 * KV_HANDLE_PAGE_SIZE);
  auto enter = [&](uint32_t handle) {
    // The types differ between neighbouring slots as well: 4000 gets 100 and 4001 gets 101.
    int32_t type = static_cast<int32_t>(handle % 300);
    return kv_update_object_list(db, HANDLE_ENTER, handle, &records[handle % records.size()],
                                 &type);
  };
  // Handles below 129 belong to the default records, and entering them here would replace those.
  for (uint32_t handle = 129; handle < KV_HANDLE_PAGE_SIZE; ++handle)
    ASSERT_NE(enter(handle), nullptr);
  // The test compares before it counts down, so the body sees 7999 first and 4000 last.
  for (uint32_t handle = 2 * KV_HANDLE_PAGE_SIZE; handle-- > KV_HANDLE_PAGE_SIZE;)
    ASSERT_NE(enter(handle), nullptr);
  for (uint32_t handle = 129; handle < 2 * KV_HANDLE_PAGE_SIZE; ++handle) {
    int32_t type = -7;
    ASSERT_EQ(indexed(handle, &type), &records[handle % records.size()]) << handle;
    ASSERT_EQ(type, static_cast<int32_t>(handle % 300)) << handle;
  }
  int32_t type = -7;
  EXPECT_EQ(indexed(15, &type), static_cast<void*>(db->layer_list->head->data));
  EXPECT_EQ(type, TABLE_LAYER);
}

// The page asked last is asked first: handles of pages made in a scattered
// order, looked up by turns from page to page and next to a page's ends, each
// give the record entered under them, and a handle no page covers gives none.
TEST_F(Handles, LookUpsFindTheirPageWhicheverPageCameBefore) {
  constexpr uint32_t kPage = KV_HANDLE_PAGE_SIZE;
  // The index holds addresses of these values while more are being added. A map never moves its
  // elements, where a growing vector would leave the index with stale pointers.
  std::map<uint32_t, int> records;
  for (const uint32_t page : {7u, 2u, 11u, 5u, 3u})
    for (const uint32_t handle : {page * kPage, page * kPage + 1, page * kPage + kPage - 1}) {
      int32_t type = static_cast<int32_t>(handle % 100);
      ASSERT_NE(kv_update_object_list(db, HANDLE_ENTER, handle, &records[handle], &type), nullptr);
    }
  // The list mixes entered handles with two kinds of misses: 12002 lies on a page but was not
  // entered, while 27999 lies just below page 7 with no page of its own.
  const std::vector<uint32_t> asked = {
      2 * kPage,  11 * kPage + kPage - 1, 3 * kPage + 1, 3 * kPage + 2,
      7 * kPage,  7 * kPage - 1,          5 * kPage + 1, 6 * kPage,
      4 * kPage,  2 * kPage + 1,          8 * kPage,     11 * kPage,
      12 * kPage, 7 * kPage + kPage - 1,  3 * kPage,     3 * kPage - 1,
      5 * kPage};
  for (const uint32_t handle : asked) {
    const auto entered = records.find(handle);
    int32_t type = -7;
    void* found = indexed(handle, &type);
    if (entered == records.end()) {
      const bool on_a_page = handle / kPage == 2 || handle / kPage == 3 || handle / kPage == 5 ||
                             handle / kPage == 7 || handle / kPage == 11;
      EXPECT_EQ(found, nullptr) << handle;
      // An empty slot on a page sets the type to 0, and a handle without a page leaves the -7.
      EXPECT_EQ(type, on_a_page ? 0 : -7) << handle;
    } else {
      EXPECT_EQ(found, &entered->second) << handle;
      EXPECT_EQ(type, static_cast<int32_t>(handle % 100)) << handle;
    }
  }
}

TEST_F(Handles, GeneratedNamesCountPerKind) {
  char name[32];
  EXPECT_EQ(kv_get_next_name(db, 5, name), 8);
  EXPECT_STREQ(name, "kvLAYER0");
  // The counter goes up with each name, and each kind has its own: the first line type name starts
  // at 0 after two layer names.
  EXPECT_EQ(kv_get_next_name(db, 5, name), 8);
  EXPECT_STREQ(name, "kvLAYER1");
  EXPECT_EQ(kv_get_next_name(db, 4, name), 8);
  EXPECT_STREQ(name, "kvLTYPE0");
  EXPECT_EQ(kv_get_next_name(db, 12, name), 11);
  EXPECT_STREQ(name, "kvDIMSTYLE0");
  EXPECT_EQ(kv_get_next_name(db, 9, name), 7);
  EXPECT_STREQ(name, "kvFILL0");

  std::string untouched = "unchanged";
  untouched.resize(31);
  std::copy(untouched.begin(), untouched.end(), name);
  // No name is made for kind 10: the result is 0 and the buffer keeps its text.
  EXPECT_EQ(kv_get_next_name(db, 10, name), 0);
  EXPECT_EQ(std::string(name, 9), "unchanged");
  EXPECT_EQ(db->header->layer_seq, 2);
  EXPECT_EQ(db->header->ltype_seq, 1);
}

TEST_F(Handles, LongestGeneratedNameFitsANameField) {
  db->header->material_seq = 2147483647;
  char name[32];
  EXPECT_EQ(kv_get_next_name(db, 14, name), 20);
  EXPECT_STREQ(name, "kvMATERIAL2147483647");
  // The counter wraps from the largest value to the smallest. The minus sign makes this the
  // longest number, and 21 characters with the terminator still fit in 32 bytes.
  EXPECT_EQ(kv_get_next_name(db, 14, name), 21);
  EXPECT_STREQ(name, "kvMATERIAL-2147483648");
}

}  // namespace
