// Damaged and hostile DXF files: library files cut short or with bytes
// flipped, endless lines, numbers out of every range. Each import ends with
// one of the import's results, the database stays whole enough to be written
// out and freed, and no single allocation grows with what a number claims.

#include "database/dxf/tests/dxf_fixture.h"
#include "platform/win/message_box.h"
#include "platform/win/tests/scoped_environment.h"
#include "support/address_sanitizer.h"
#include "kernel/support/list_walk.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#ifdef VORN_ADDRESS_SANITIZER
// Builds or damages DXF texts, takes them through import, write-out and purge, and checks the
// result code. In address sanitizer builds a malloc hook keeps the largest single request in one
// global; the fixture clears it before each test, and the tests compare it with the size of their
// input. Without the sanitizer that comparison is empty, and the results alone are checked. The
// test of non-finite reals imports by itself instead, because it has to look into the database and
// the recorded message boxes before the purge.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {

using dxftest::contents;
using dxftest::pairs;
using dxftest::section;

// Global because the hook is a plain function without a context argument, and atomic because it
// runs on whichever thread allocates.
std::atomic<size_t> largest_allocation{0};

// Raises the record to the maximum seen: requests of 100, 4096 and 512 bytes leave 4096. A failed
// exchange reloads seen, so the loop ends once another thread has stored a size at least as large.
// It must not allocate, or it would call itself.
void noteAllocation(const volatile void*, size_t size) {
  size_t seen = largest_allocation.load(std::memory_order_relaxed);
  while (size > seen && !largest_allocation.compare_exchange_weak(seen, size)) {
  }
}

// The sanitizer takes its hooks as a pair, so a free hook has to be given although only the sizes
// of allocations matter.
void noteFree(const volatile void*) {}

// The list holds untyped pointers and the cast is unchecked: the caller has to name the record
// type that belongs to the list, and a put function for that type.
template <class Record, class Put>
void putAll(FILE* file, const list_hdr* list, Put put) {
  for (const list_item* i : vorn::items(list)) put(file, static_cast<Record*>(i->data));
}

// Imports the text into a new database, writes its entities, layers, line
// types and blocks back out, and frees it.
int32_t importAndWrite(const std::string& text) {
  dxftest::OpenDxf dxf(text);
  data_area* database = kv_create_data_area();
  const int32_t result = kv_dxfi_load_dxf_file(dxf.get(), database);
  // The records are written whatever the result was, so a database left by a cut or refused file
  // has to be walkable too. The printed text is dropped; what counts is that the writers get
  // through.
  dxftest::printed([database](FILE* f) {
    putAll<entity>(f, kv_get_data_list(database, TABLE_ENTITIES), kv_dxfo_put_entity);
    putAll<layer_tbl>(f, kv_get_data_list(database, TABLE_LAYER), kv_dxfo_put_layer_tbl);
    putAll<ltype_tbl>(f, kv_get_data_list(database, TABLE_LTYPE), kv_dxfo_put_ltype_tbl);
    putAll<block_ent>(f, kv_get_data_list(database, TABLE_BLOCKS), kv_dxfo_put_block);
  });
  kv_purge_data_area(database);
  return result;
}

// Damage can turn a file into nearly anything, so any code from DXF_LOADED to DXF_TRUNCATED
// passes. A failure does not stop the caller's loop, and what tells which damaged text it was.
void expectImportResult(const std::string& text, const std::string& what) {
  const int32_t result = importAndWrite(text);
  EXPECT_TRUE(result >= DXF_LOADED && result <= DXF_TRUNCATED) << what << ": " << result;
}

class DxfHostileInput : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
#ifdef VORN_ADDRESS_SANITIZER
    // Installed once for the suite, since a hook acts on the whole process and not on one test.
    __sanitizer_install_malloc_and_free_hooks(noteAllocation, noteFree);
#endif
  }
  static void TearDownTestSuite() {
#ifdef VORN_ADDRESS_SANITIZER
    __sanitizer_install_malloc_and_free_hooks(nullptr, nullptr);
#endif
  }
  // Without this, a large allocation from one test would count against the smaller limit of the
  // next.
  void SetUp() override { largest_allocation = 0; }
  // The file held in memory and a few buffers of its size: nothing bigger.
  void expectBoundedAllocations(size_t largest_input) {
#ifdef VORN_ADDRESS_SANITIZER
    // The fixed 1 MiB leaves room for allocations that do not depend on the input: a text of
    // 10,000 bytes may cause single requests of up to 40,000 + 1,048,576 bytes. A claimed count of
    // 2147483647 taken at its word goes far beyond that.
    EXPECT_LE(largest_allocation.load(), 4 * largest_input + (1u << 20));
#else
    (void)largest_input;
#endif
  }
};

// Every hundredth file of the library, sorted, so the sample stays the same.
std::vector<std::string> librarySample() {
  std::vector<std::string> files;
  const char* library = "/usr/share/librecad";
  // The iterator below would throw on a missing directory; an empty list makes the test skip
  // instead.
  if (!std::filesystem::is_directory(library)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(library))
    if (entry.path().extension() == ".dxf") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<std::string> sample;
  // Takes indexes 0, 100, 200 and so on: 250 files give three, and a list with one file still
  // gives one.
  for (size_t i = 0; i < files.size(); i += 100) sample.push_back(files[i]);
  return sample;
}

TEST_F(DxfHostileInput, LibraryFilesCutAndFlipped) {
  const std::vector<std::string> sample = librarySample();
  if (sample.empty()) GTEST_SKIP() << "librecad-data is not installed";
  // The fixed seed gives the same cuts and flips on each run over the same files.
  std::mt19937 random(43);
  size_t largest = 0;
  for (const std::string& path : sample) {
    const std::string whole = contents(path);
    // Also keeps the modulo by damaged.size() below from dividing by zero.
    ASSERT_FALSE(whole.empty()) << path;
    largest = std::max(largest, whole.size());
    for (int cut = 1; cut < 24; ++cut) {
      // For 2400 bytes the first cut falls between 100 and 106 and the last between 2300 and 2306.
      // The random part moves the cuts to varying places within a line.
      const size_t at = whole.size() * cut / 24 + random() % 7;
      expectImportResult(whole.substr(0, at), path + " cut at " + std::to_string(at));
    }
    for (int round = 0; round < 8; ++round) {
      std::string damaged = whole;
      // Positions may repeat and a byte may get its old value, so up to 16 bytes change.
      for (int flip = 0; flip < 16; ++flip)
        damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
      expectImportResult(damaged, path + " flipped, round " + std::to_string(round));
    }
  }
  expectBoundedAllocations(largest);
}

// Every group a reader takes a number from, with the one value.
std::string everyNumber(const char* v) {
  const std::string groups =
      pairs({"5",  v, "10", v, "20", v, "30",  v, "11",  v, "21",  v, "31",  v, "38", v, "39", v,
             "40", v, "41", v, "42", v, "43",  v, "44",  v, "45",  v, "46",  v, "48", v, "50", v,
             "51", v, "60", v, "62", v, "67",  v, "68",  v, "69",  v, "70",  v, "71", v, "72", v,
             "73", v, "74", v, "75", v, "340", v, "210", v, "220", v, "230", v});
  std::string dashes;
  // The 73 among the groups claims a count of dashes that has nothing to do with these 40.
  for (int i = 0; i < 40; ++i) dashes += pairs({"49", v, "74", v, "75", v, "340", v});
  // Sections, tables and the end of file are well formed, so the value v is the one thing wrong
  // with the text.
  return section("HEADER", pairs({"9", "$CECOLOR", "62", v, "9", "$LTSCALE", "40", v, "9",
                                  "$HANDSEED", "5", v, "9", "$EXTMIN", "10", v, "20", v})) +
         section(
             "TABLES",
             pairs({"0", "TABLE", "2", "LAYER", "70", v, "0", "LAYER", "2", "L"}) + groups +
                 pairs({"0", "ENDTAB", "0", "TABLE", "2", "LTYPE", "0", "LTYPE", "2", "T"}) +
                 groups + dashes +
                 pairs({"0", "ENDTAB", "0", "TABLE", "2", "VPORT", "0", "VPORT", "2", "*ACTIVE"}) +
                 groups +
                 pairs({"0", "ENDTAB", "0", "TABLE", "2", "DIMSTYLE", "0", "DIMSTYLE", "2", "D",
                        "176", v, "177", v, "178", v}) +
                 groups + pairs({"0", "ENDTAB"})) +
         section("BLOCKS", pairs({"0", "BLOCK", "2", "B"}) + groups + pairs({"0", "LINE"}) +
                               groups + pairs({"0", "ENDBLK"})) +
         section("ENTITIES", pairs({"0", "LINE"}) + groups + pairs({"0", "POINT"}) + groups +
                                 pairs({"0", "XLINE"}) + groups + pairs({"0", "RAY"}) + groups) +
         pairs({"0", "EOF"});
}

TEST_F(DxfHostileInput, NumbersOutOfRange) {
  // Integers beyond 32 and 64 bits, reals that overflow or underflow a double, words, overlong and
  // negative hexadecimal, and an empty line. -2147483648 has no positive counterpart in 32 bits,
  // which matters for a layer colour, whose sign is dropped.
  for (const char* v : {"99999999999999999999999", "-99999999999999999999999", "2147483647",
                        "-2147483648", "-1", "1e999", "-1e999", "1e-999", "nan", "-inf",
                        "FFFFFFFFFFFFFFFFFFFF", "-FFFFFFFF", "0x7fffffff", ""}) {
    const std::string text = everyNumber(v);
    // A bad number costs at most its entity and does not fail the import.
    EXPECT_EQ(importAndWrite(text), DXF_LOADED) << v;
    expectBoundedAllocations(text.size());
  }
}

// A real that is no finite number leaves its entity out, with what the
// entity holds (vertices, attributes); the import tells how many it left out.
TEST_F(DxfHostileInput, NonFiniteRealsLeaveTheirEntityOut) {
  // Left out are one line of the block, then a line, the polyline, the circle, the lightweight
  // polyline and the insert: six. The arc stays, as 1e-999 merely underflows and -1e308 is still
  // finite.
  const std::string text =
      section("BLOCKS", pairs({"0", "BLOCK", "2", "B", "0", "LINE", "10", "nan", "0", "LINE", "11",
                               "1", "0", "ENDBLK"})) +
      section("ENTITIES",
              pairs({"0",  "LINE",      "11", "2",          "0",  "LINE",   "21", "NAN",
                     "0",  "POLYLINE",  "66", "1",          "0",  "VERTEX", "10", "0",
                     "0",  "VERTEX",    "20", "inf",        "0",  "SEQEND", "0",  "CIRCLE",
                     "40", "-Infinity", "0",  "LWPOLYLINE", "90", "2",      "10", "0",
                     "20", "0",         "42", "nan",        "10", "1",      "20", "1",
                     "0",  "INSERT",    "2",  "B",          "66", "1",      "0",  "ATTRIB",
                     "40", "1e999",     "0",  "SEQEND",     "0",  "POINT",  "10", "3",
                     "0",  "ARC",       "40", "1e-999",     "51", "-1e308"})) +
      pairs({"0", "EOF"});
  const ScopedEnvironment link{"KVLINK", VORN_SOURCE_DIR "/data"};
  win::clearRecordedMessageBoxes();
  dxftest::OpenDxf dxf(text);
  data_area* database = kv_create_data_area();
  EXPECT_EQ(kv_dxfi_load_dxf_file(dxf.get(), database), DXF_LOADED);
  std::vector<int32_t> types;
  const list_hdr* entities = kv_get_data_list(database, TABLE_ENTITIES);
  for (const list_item* i : vorn::items(entities)) types.push_back(i->datatype);
  EXPECT_EQ(types, (std::vector<int32_t>{ENTITY_LINE, ENTITY_POINT, ENTITY_ARC}));
  const auto* block = static_cast<block_ent*>(kv_get_data_list(database, TABLE_BLOCKS)->head->data);
  EXPECT_EQ(ll_get_list_count(block->entities), 1);
  const auto boxes = win::recordedMessageBoxes();
  // One box covers the six entities. The check also guards the index below.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].text.starts_with("BADNUMBER")) << boxes[0].text;
  EXPECT_TRUE(boxes[0].text.ends_with("Error Nr: 6")) << boxes[0].text;
  kv_purge_data_area(database);
}

TEST_F(DxfHostileInput, EndlessLines) {
  for (const size_t length : {300u, 100000u}) {
    // Digits let the same line stand as a name, a group code and a number. Read in full as a real,
    // 300 sevens are about 7.8e299 and still finite, while 100,000 lie far beyond a double.
    const std::string line(length, '7');
    const std::string text =
        section("HEADER", pairs({"9", line.c_str(), line.c_str(), line.c_str()})) +
        section("TABLES", pairs({"0", "TABLE", "2", "LAYER", "0", "LAYER", "2", line.c_str(), "6",
                                 line.c_str(), "0", "ENDTAB"})) +
        section("ENTITIES", pairs({"0", "LINE", "8", line.c_str(), line.c_str(), line.c_str(), "10",
                                   line.c_str()})) +
        pairs({"0", "EOF"});
    EXPECT_EQ(importAndWrite(text), DXF_LOADED) << length;
    expectBoundedAllocations(text.size());
  }
}

}  // namespace
