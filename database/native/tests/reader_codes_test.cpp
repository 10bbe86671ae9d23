// What kv_read_kvstore gives for foreign, empty, cut and corrupted files, and
// that the database stays whole whatever the file holds.

#include "database/native/tests/sample_drawing.h"

#include <random>

namespace {

int32_t entityCount(const data_area* db) { return ll_get_list_count(db->entities); }

// Google Test builds a new fixture for each test, so every test starts with its own database and
// context, but all reads within one test go into the same pair and their records pile up.
class ReaderCodes : public ::testing::Test {
 protected:
  int32_t read(const Bytes& bytes) {
    writeFile(folder / "in.kvs", bytes);
    return kv_read_kvstore((folder / "in.kvs").c_str(), db, context);
  }
  void TearDown() override {
    kv_purge_scrn_glb(context);
    kv_purge_data_area(db);
  }

  TempFolder folder;
  data_area* db = kv_create_data_area();
  scrn_glb* context = kv_create_scrn_glb();
};

TEST_F(ReaderCodes, ForeignAndEmptyFiles) {
  const Bytes id = golden("identification.bin");
  Bytes blank_text = id;
  blank_text[12] = ' ';  // "KV-CAD DBASE " before the terminator
  Bytes version_zero = id;
  // Byte 64 lies in the last four of the record's 68 bytes; with a zero there, even a file that
  // goes on with entities must be refused.
  version_zero[64] = 0;
  Bytes version_zero_with_sections = version_zero;
  for (uint8_t b : written([&](FILE* s) { kv_write_entities(s, db); }))
    version_zero_with_sections.push_back(b);
  // 67 bytes is one short of the identification record, while the whole record with nothing after
  // it already counts as read.
  const std::pair<Bytes, int32_t> cases[] = {
      {Bytes(id.begin(), id.begin() + 67), KVSTORE_NOT_READ},
      {Bytes(), KVSTORE_NOT_READ},
      {blank_text, KVSTORE_NOT_READ},
      {version_zero_with_sections, KVSTORE_NOT_READ},
      {id, KVSTORE_READ},
  };
  // Taken once before the loop: no case here may change the tables, not even the bare record that
  // counts as read.
  const Bytes before = written([&](FILE* s) { kv_write_tables(s, db); });
  for (const auto& [bytes, result] : cases) {
    EXPECT_EQ(read(bytes), result) << bytes.size();
    EXPECT_EQ(written([&](FILE* s) { kv_write_tables(s, db); }), before);
    EXPECT_EQ(context->drawing, nullptr);
  }
  EXPECT_EQ(kv_read_kvstore((folder / "missing.kvs").c_str(), db, context), KVSTORE_NOT_READ);
  EXPECT_EQ(kv_read_kvstore(nullptr, db, context), KVSTORE_NOT_READ);
}

TEST_F(ReaderCodes, UnknownTagBetweenSectionsIsPassedOver) {
  SampleDrawing sample;
  sample.db->entities = sample.db->entities;
  writeFile(folder / "a.kvs", {});
  ASSERT_EQ(kv_write_kvstore((folder / "a.kvs").c_str(), sample.context), 1);
  Bytes bytes = fileBytes(folder / "a.kvs");
  // The low byte comes first: 0x97, 0x23 make 0x2397, which is 9111.
  const Bytes foreign = {0x97, 0x23, 0, 0, 0, 0, 0, 0};  // 9111, 0
  // Offset 68 is just past the identification record, so the foreign tag comes before the first
  // section and moves the rest by eight bytes.
  bytes.insert(bytes.begin() + 68, foreign.begin(), foreign.end());
  EXPECT_EQ(read(bytes), KVSTORE_READ);
  EXPECT_EQ(entityCount(db), entityCount(sample.db));
}

// Every cut of a small whole file, and files with a tag's word or a count
// corrupted: a result of 0, 1 or 2 without a sanitizer report, and a database
// that holds at least what it held and still writes and frees.
TEST_F(ReaderCodes, CutAndCorruptedFiles) {
  SampleDrawing sample;
  ASSERT_EQ(kv_write_kvstore((folder / "whole.kvs").c_str(), sample.context), 1);
  const Bytes whole = fileBytes(folder / "whole.kvs");
  // The identification record alone, or with a header read whole.
  const std::size_t whole_header = 68 + 8 + KV_HEADER_FORM_SIZE;
  auto endsBetweenSections = [&](std::size_t size) {
    return size == 68 || size == whole_header || size == whole_header + 8;
  };

  // The step grows with the size to keep the number of reads down: 1 up to 64, then 2, so 64, 66
  // and 68 are tried, then 3 from 128.
  for (std::size_t size = 0; size < whole.size(); size += 1 + size / 64) {
    const int32_t result = read(Bytes(whole.begin(), whole.begin() + static_cast<long>(size)));
    if (size < 68)
      EXPECT_EQ(result, KVSTORE_NOT_READ) << size;
    else if (endsBetweenSections(size))
      EXPECT_EQ(result, KVSTORE_READ) << size;
    else
      EXPECT_EQ(result, KVSTORE_BROKEN) << size;
  }

  std::mt19937 random(2024);
  // Starting at 68 leaves the identification record intact, and stopping four bytes before the end
  // keeps the copied word inside the file.
  std::uniform_int_distribution<std::size_t> position(68, whole.size() - 4);
  const int32_t nasty[] = {-1, 0x7fffffff, 100000000, 3, 0x10000};
  for (int round = 0; round < 300; ++round) {
    Bytes bytes = whole;
    // Rounds down to a multiple of four, so 71 becomes 68; as 68 is itself a multiple, the result
    // can't fall into the identification record.
    const std::size_t at = position(random) & ~std::size_t{3};
    const int32_t value = nasty[round % 5];
    std::memcpy(bytes.data() + at, &value, 4);
    // Counted anew each round, because earlier rounds have already added entities to this
    // database.
    const int32_t entities = entityCount(db);
    const int32_t result = read(bytes);
    EXPECT_TRUE(result == KVSTORE_READ || result == KVSTORE_BROKEN) << at;
    EXPECT_GE(entityCount(db), entities);
  }
  EXPECT_FALSE(written([&](FILE* s) { kv_write_entities(s, db); }).empty());
}

TEST_F(ReaderCodes, TruncatedTablesAreBroken) {
  SampleDrawing sample;
  const Bytes tables = written([&](FILE* s) {
    kv_write_version_control(s);
    kv_write_header_tbl(s, sample.db->header);
    kv_write_tables(s, sample.db);
  });
  const std::size_t layer_start = tables.size() - 16 - 8 - 76;  // last layer, tag 50, 9006
  // The cut falls 40 bytes into the 76 of the last layer, which drops the final 36 + 8 + 16 = 60
  // bytes.
  Bytes cut(tables.begin(), tables.begin() + static_cast<long>(layer_start + 40));
  EXPECT_EQ(read(cut), KVSTORE_BROKEN);
  EXPECT_NE(kv::findByName<layer_tbl>(db->layer_list, "0"), nullptr);
}

}  // namespace
