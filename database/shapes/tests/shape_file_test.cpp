// Compiled shape files built byte by byte, loaded into a pair of tables.

#include "database/kvshape.h"
#include "platform/win/message_box.h"
#include "kernel/support/list_walk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Low byte first, as the loader reads it: 260 becomes 04 01. A negative value keeps its two's
// complement bytes, so -1 becomes ff ff and reads back as -1.
void put16(Bytes& out, int value) {
  out.push_back(static_cast<unsigned char>(value & 0xff));
  out.push_back(static_cast<unsigned char>((value >> 8) & 0xff));
}

// The operand bytes are written as listed, so each test is responsible for giving an opcode as
// many as the loader expects.
struct Opcode {
  int code;
  Bytes operands;
};

// One definition: marker, code, name, five parameters, count, factor, opcodes.
Bytes definition(int code, const std::string& name, const std::vector<Opcode>& opcodes,
                 int marker = 0) {
  Bytes out;
  put16(out, marker);
  put16(out, code);
  // The name field is 32 bytes, padded with zeros. A name of 32 characters fills it and leaves no
  // terminator, and longer names are cut.
  for (std::size_t k = 0; k < 32; ++k)
    out.push_back(k < name.size() ? static_cast<unsigned char>(name[k]) : 0);
  // The parameters are 10, 20, 30, 40 and 50, all different, so that a swapped pair would show.
  for (int p = 1; p <= 5; ++p) put16(out, p * 10);
  // Counts all opcodes in the list, including those for which the loader adds no item.
  put16(out, static_cast<int>(opcodes.size()));
  const double factor = 1.5;
  // Copies the bytes as the host holds them, which matches the file format on a little-endian
  // machine.
  const auto* raw = reinterpret_cast<const unsigned char*>(&factor);
  out.insert(out.end(), raw, raw + 8);
  for (const auto& op : opcodes) {
    put16(out, op.code);
    out.insert(out.end(), op.operands.begin(), op.operands.end());
  }
  return out;
}

// Joins definitions into one file image; the left operand is taken by value and extended.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One opcode with four operand bytes and one with none, so the loaded list has an item with data
// and an item without.
const std::vector<Opcode> kLetterA = {{1, {1, 2, 3, 4}}, {12, {}}};

// Owns the two tables for the length of a test. The loader sets the slots to null without freeing
// them, so a test that loads more than once must purge in between.
class ShapeFileTest : public ::testing::Test {
 protected:
  // The recorded messages outlive a single test, so they are cleared before each one.
  void SetUp() override { win::clearRecordedMessageBoxes(); }
  void TearDown() override {
    kv_purge_shape_tables(shapes, names);
    std::filesystem::remove(path);
  }

  int32_t load(const Bytes& bytes) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are on file
    // before the loader opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return kv_get_shape_table(path.c_str(), shapes, names, 0);
  }

  // Datatypes in list order. The first is 0 for the header and the rest are the opcodes
  // themselves, not their record kinds.
  std::vector<int32_t> datatypes(int slot) const {
    std::vector<int32_t> types;
    const list_hdr* list = shapes[slot];
    for (list_item* item : vorn::items(list)) types.push_back(item->datatype);
    return types;
  }

  // Shapes and names are counted separately, so one loaded definition counts as 2.
  int occupiedSlots() const {
    int n = 0;
    for (int slot = 0; slot < KV_SHAPE_CODES; ++slot)
      n += (shapes[slot] != nullptr) + (names[slot] != nullptr);
    return n;
  }

  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const auto& box : win::recordedMessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  // The process id keeps test processes running at the same time from sharing a file.
  std::string path =
      (std::filesystem::temp_directory_path() / ("shape_" + std::to_string(::getpid()) + ".shx"))
          .string();
  list_hdr* shapes[KV_SHAPE_CODES] = {};
  char* names[KV_SHAPE_CODES] = {};
};

const std::string kMalformed = "Font or Shape File Not defined properly.";

TEST_F(ShapeFileTest, OneDefinitionFillsItsSlotOnly) {
  ASSERT_EQ(load(definition(65, "A", kLetterA)), 0);
  EXPECT_EQ(datatypes(65), (std::vector<int32_t>{0, 1, 12}));
  EXPECT_STREQ(names[65], "A");
  EXPECT_EQ(occupiedSlots(), 2);

  // The header is the first item, followed by the opcodes in file order. The last one, opcode 12,
  // carries no data.
  const auto* head = static_cast<shape_header*>(shapes[65]->head->data);
  EXPECT_EQ(head->code, 65);
  EXPECT_EQ(head->param1, 10);
  EXPECT_EQ(head->param5, 50);
  EXPECT_EQ(head->factor, 1.5);
  const auto* operands = static_cast<unsigned char*>(shapes[65]->head->next->data);
  EXPECT_EQ(Bytes(operands, operands + 4), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(shapes[65]->tail->data, nullptr);
  EXPECT_TRUE(messages().empty());
}

TEST_F(ShapeFileTest, OperandCountsFollowTheOpcodes) {
  // 7 and 10 and values outside 1 to 15 add nothing and read no operands.
  const std::vector<Opcode> all = {{2, {1, 2}},
                                   {3, {1, 2}},
                                   {4, {1}},
                                   {5, {1}},
                                   {6, {1, 2}},
                                   {7, {}},
                                   {8, {1, 2}},
                                   {9, {1, 2, 3}},
                                   {10, {}},
                                   {11, {1}},
                                   {13, {1, 2, 3, 4, 5, 6, 7}},
                                   {14, {1, 2, 3}},
                                   {15, {}},
                                   {99, {}}};
  // Codes 0 and 259 are the lowest and highest slots. The second definition also checks the byte
  // counts of the first: one operand too many or too few would shift its marker and the load would
  // fail.
  ASSERT_EQ(load(definition(0, "ALL", all) + definition(259, "LAST", {})), 0);
  // Opcodes 9 and 14 share a record kind, yet each keeps its own number as datatype.
  EXPECT_EQ(datatypes(0), (std::vector<int32_t>{0, 2, 3, 4, 5, 6, 8, 9, 11, 13, 14, 15}));
  EXPECT_EQ(datatypes(259), (std::vector<int32_t>{0}));
  // Two steps back from the tail: 15, then 14, then 13. Its seventh operand shows that all seven
  // bytes were copied.
  const auto* last13 = static_cast<unsigned char*>(shapes[0]->tail->prev->prev->data);
  EXPECT_EQ(last13[6], 7);
}

TEST_F(ShapeFileTest, MissingEmptyAndMalformedFiles) {
  // A file that cannot be opened gives 1 and no message, while a malformed one gives -1 and a
  // message.
  EXPECT_EQ(kv_get_shape_table("/nonexistent/dir/font.shx", shapes, names, 0), 1);
  EXPECT_EQ(occupiedSlots(), 0);
  EXPECT_TRUE(messages().empty());

  const Bytes good = definition(65, "A", kLetterA);
  Bytes cut = definition(66, "B", kLetterA);
  // The last two bytes are opcode 12, so removing three leaves opcode 1 with three of its four
  // operands.
  cut.resize(cut.size() - 3);  // inside the first opcode's operands
  Bytes header_cut = definition(67, "C", {});
  // Marker and code take 4 bytes, which leaves 16 of the 32 name bytes.
  header_cut.resize(20);  // inside the name
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // An empty file is malformed because the end comes before any definition; after at least one,
  // the same end of file is a normal finish.
  const Case cases[] = {
      {"empty", {}},
      {"non-zero marker", good + definition(66, "B", {}, 1)},
      {"code above the tables", good + definition(260, "X", {})},
      {"negative code", good + definition(-1, "X", {})},
      {"definition cut in its opcodes", good + cut},
      {"definition cut in its name", good + header_cut},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    win::clearRecordedMessageBoxes();
    EXPECT_EQ(load(c.bytes), -1);
    EXPECT_EQ(messages(), std::vector<std::string>{kMalformed});
    // The whole definitions before the fault stay; the faulty one is not entered.
    EXPECT_EQ(occupiedSlots(), c.bytes.empty() ? 0 : 2);
    if (!c.bytes.empty()) {
      EXPECT_STREQ(names[65], "A");
    }
    // Needed in each round: the next load overwrites the slots with null and the lists would be
    // lost.
    kv_purge_shape_tables(shapes, names);
  }
}

// The second definition frees the first one's list and name, so the slot shows only opcode 15
// after the header.
TEST_F(ShapeFileTest, LaterDefinitionOfACodeReplacesTheEarlier) {
  ASSERT_EQ(load(definition(65, "A", kLetterA) + definition(65, "ALPHA", {{15, {}}})), 0);
  EXPECT_STREQ(names[65], "ALPHA");
  EXPECT_EQ(datatypes(65), (std::vector<int32_t>{0, 15}));
}

// The loader puts a zero in the last byte of the name field, so the 32nd character is dropped.
TEST_F(ShapeFileTest, NamesKeepAtMost31Characters) {
  ASSERT_EQ(load(definition(65, std::string(32, 'N'), {})), 0);
  EXPECT_EQ(std::string(names[65]), std::string(31, 'N'));
}

TEST_F(ShapeFileTest, PurgeShapeFreesDataOnlyForKindsWithOperands) {
  list_hdr* list = ll_create_list();
  ll_add_list_item(list, LL_TAIL, kv_create_shape_type(1), 1);
  EXPECT_EQ(kv_purge_shape(1, list), 0);
  EXPECT_EQ(ll_get_list_count(list), 0);
  // A local variable as item data: freeing it would be an error, so this shows that kind 12 leaves
  // its data alone. The list itself survives kv_purge_shape and is purged separately.
  int32_t kept = 0;
  ll_add_list_item(list, LL_TAIL, &kept, 12);
  EXPECT_EQ(kv_purge_shape(12, list), 0);
  EXPECT_EQ(list->head, nullptr);
  ll_purge_list(list);

  // Kind 7 has no record size, so creation reports a memory error and returns null.
  EXPECT_EQ(kv_create_shape_type(7), nullptr);
  EXPECT_EQ(messages(), std::vector<std::string>{"Memory Error: kv_create_shape_type"});
}

// Truncated and corrupted files give a result, never a crash; whatever they
// entered is freed by the purge (the leak check of the test build sees the rest).
TEST_F(ShapeFileTest, DamagedFilesNeverCrash) {
  const Bytes intact =
      definition(65, "A", kLetterA) +
      definition(66, "B", {{9, {1, 2, 3}}, {13, {1, 2, 3, 4, 5, 6, 7}}, {15, {}}}) +
      definition(67, "C", {{2, {5, 6}}, {12, {}}});
  // A fixed seed repeats the same damage on each run, so a failing round can be reproduced.
  std::mt19937 random(20240607);
  for (int round = 0; round < 300; ++round) {
    Bytes bytes = intact;
    // The length runs from 0 to the full size, both included.
    bytes.resize(random() % (bytes.size() + 1));
    // Replaces up to three bytes. The test for empty avoids a remainder by zero.
    for (int flips = random() % 4; flips > 0 && !bytes.empty(); --flips)
      bytes[random() % bytes.size()] = static_cast<unsigned char>(random());
    const int32_t result = load(bytes);
    // The file exists in each round, so 1 cannot occur. 0 remains possible, for example when the
    // cut falls right after a whole definition.
    EXPECT_TRUE(result == 0 || result == -1) << round;
    kv_purge_shape_tables(shapes, names);
    EXPECT_EQ(occupiedSlots(), 0);
  }
}

}  // namespace
