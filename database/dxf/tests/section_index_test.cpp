// An import seeks to each section by the index of its first pass, and reads
// the tables from where one pass over the TABLES section found each kind; the
// database must be the one that finding every section and every kind of table
// from the start of the file gives.

#include "database/dxf/dxf_internal.h"
#include "database/dxf/section_index.h"
#include "database/dxf/tests/export_drawing.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using dxftest::Folder;
using dxftest::pairs;
using dxftest::section;

// The tables as a reader of one kind reads them: the section found from the
// start of the file, then the first table of the kind.
void readTablesKindByKind(FILE* file, data_area* database) {
  list_hdr* staged = ll_create_list();
  for (const int32_t kind : {TABLE_VPORT, TABLE_LTYPE, TABLE_LAYER, TABLE_STYLE, TABLE_VIEW,
                             TABLE_UCS, TABLE_APPID, TABLE_DIMSTYLE, TABLE_BLOCK_RECORD}) {
    if (kv_dxfi_find_table_section(file, 0) != 0) break;
    const int32_t loaded = kv_dxfi_load_tables(file, staged, kind);
    kv_dxfi_merge_tables(database, staged, kind);
    if (loaded == 1) break;
  }
  ll_purge_list(staged);
}

// The four sections read into a new database, written back as an R14 file.
std::string readAndWritten(const std::string& path, bool indexed, const Folder& folder) {
  FILE* file = kv_dxf_open(path.c_str(), 0);
  if (!file) return "not opened";
  data_area* database = kv_create_data_area();
  {
    std::optional<kv::dxf::SectionIndex> index;
    if (indexed) index.emplace(file);
    kv_dxfi_read_header_section(file, database->header);
    if (indexed)
      kv_dxfi_read_tables_section(file, database);
    else
      readTablesKindByKind(file, database);
    kv_dxfi_read_entities_section(file, database);
    kv_dxfi_read_blocks_section(file, database);
  }
  kv_dxf_close(file);
  scrn_glb* context = kv_create_scrn_glb();
  context->drawing = database;
  const std::string written = dxftest::writtenFile(context, 14, folder);
  kv_purge_scrn_glb(context);
  kv_purge_data_area(database);
  return written;
}

// The first line where the written files part, or nothing when they do not.
std::string firstDifference(const std::string& indexed, const std::string& general) {
  const auto [at, _] =
      std::mismatch(indexed.begin(), indexed.end(), general.begin(), general.end());
  if (at == indexed.end() && indexed.size() == general.size()) return "";
  const auto offset = at - indexed.begin();
  const auto line = std::count(indexed.begin(), at, '\n') + 1;
  return "line " + std::to_string(line) + ": \"" + indexed.substr(offset, 40) + "\" against \"" +
         general.substr(offset, 40) + "\"";
}

void expectSameAsFromTheStart(const std::string& path) {
  Folder folder;
  const std::string general = readAndWritten(path, false, folder);
  ASSERT_FALSE(general.empty()) << path;
  EXPECT_EQ(firstDifference(readAndWritten(path, true, folder), general), "") << path;
}

std::string layerTableOf(const char* name, const char* color) {
  return pairs({"0", "TABLE", "2", "LAYER", "70", "1", "0", "LAYER", "2", name, "62", color, "70",
                "0", "6", "CONTINUOUS", "0", "ENDTAB"});
}

std::string ltypeTableOf(const char* name) {
  return pairs({"0", "TABLE", "2",      "LTYPE", "70", "1",  "0", "LTYPE", "2",   name, "70",
                "0", "3",     "Dashes", "72",    "65", "73", "0", "40",    "0.0", "0",  "ENDTAB"});
}

std::string lineOn(const char* layer, const char* x) {
  return pairs({"0", "LINE", "8", layer, "10", x, "20", "0", "11", "5", "21", "5"});
}

std::string blockNamed(const char* name, const std::string& entities) {
  return pairs({"0", "BLOCK", "8", "0", "2", name, "70", "0", "10", "0", "20", "0", "3", name}) +
         entities + pairs({"0", "ENDBLK", "8", "0"});
}

const std::string kR12Header =
    section("HEADER", pairs({"9", "$ACADVER", "1", "AC1009", "9", "$FILLMODE", "70", "0", "9",
                             "$LTSCALE", "40", "2.5"}));
const std::string kR27Header = section(
    "HEADER", pairs({"9", "$ACADVER", "1", "AC1027", "9", "$DWGCODEPAGE", "3", "ANSI_1252"}));

// Files whose sections and tables stand where a reader of one of them from
// the start finds something other than the first look would suggest.
struct OddFile {
  const char* name;
  std::string text;
};

std::vector<OddFile> oddFiles() {
  const std::string tables = section("TABLES", ltypeTableOf("DASHED") + layerTableOf("WALLS", "3"));
  const std::string entities = section("ENTITIES", lineOn("WALLS", "1") + lineOn("DOORS", "2"));
  const std::string blocks = section("BLOCKS", blockNamed("DOOR", lineOn("0", "7")));
  const std::string eof = pairs({"0", "EOF"});
  return {
      {"sections in file order", kR12Header + tables + blocks + entities + eof},
      {"entities before the tables", entities + blocks + tables + kR12Header + eof},
      {"two LAYER tables, the first one read",
       kR12Header +
           section("TABLES", layerTableOf("FIRST", "1") + ltypeTableOf("DOTS") +
                                 layerTableOf("SECOND", "2")) +
           entities + eof},
      {"two TABLES sections, the first one read", section("TABLES", layerTableOf("ONE", "1")) +
                                                      section("TABLES", ltypeTableOf("TWO")) +
                                                      entities + eof},
      {"two ENTITIES sections, the first one read",
       kR12Header + section("ENTITIES", lineOn("A", "1")) + section("ENTITIES", lineOn("B", "2")) +
           eof},
      {"a name that only begins like a section's",
       section("ENTITIESX", lineOn("X", "1")) + section("ENTITIES", lineOn("Y", "2")) +
           section("BLOCKSX", blockNamed("NOT", lineOn("0", "1"))) + blocks + eof},
      {"a section name not after SECTION",
       pairs({"2", "ENTITIES"}) + lineOn("STRAY", "1") + entities + eof},
      {"a TABLES section cut inside a table",
       kR12Header + entities + pairs({"0", "SECTION", "2", "TABLES"}) + ltypeTableOf("CUT") +
           pairs({"0", "TABLE", "2", "LAYER", "0", "LAYER", "2", "HALF"})},
      {"no TABLES section", kR12Header + entities + blocks + eof},
      {"a table that starts another inside it",
       section("TABLES", pairs({"0", "TABLE", "2", "LAYER", "0", "LAYER", "2", "OUTER", "0",
                                "TABLE", "0", "LTYPE", "2", "INNER", "0", "ENDTAB"}) +
                             layerTableOf("LATER", "4")) +
           entities + eof},
      {"more sections than the index keeps",
       [&] {
         std::string many;
         for (int i = 0; i < 70; ++i) many += section(("S" + std::to_string(i)).c_str(), "");
         return many + kR12Header + tables + entities + blocks + eof;
       }()},
      {"texts in UTF-8",
       kR27Header + tables + section("ENTITIES", lineOn("W\xC3\xA4nde", "1")) + blocks + eof},
  };
}

TEST(SectionIndex, OddFilesReadAsFromTheStart) {
  Folder folder;
  for (const OddFile& c : oddFiles()) {
    SCOPED_TRACE(c.name);
    expectSameAsFromTheStart(folder.write("odd.dxf", c.text));
  }
}

TEST(SectionIndex, DrawingFilesReadAsFromTheStart) {
  for (const auto& entry :
       std::filesystem::directory_iterator(VORN_SOURCE_DIR "/database/dxf/tests/data"))
    if (entry.path().extension() == ".dxf") expectSameAsFromTheStart(entry.path());
}

// Every twentieth file of the symbol library, when it is installed.
TEST(SectionIndex, LibraryFilesReadAsFromTheStart) {
  if (!std::filesystem::is_directory(dxftest::kLibrary)) GTEST_SKIP() << "no symbol library";
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dxftest::kLibrary))
    if (entry.path().extension() == ".dxf") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (size_t i = 0; i < files.size(); i += 20) expectSameAsFromTheStart(files[i]);
}

// The pass notes what the import driver tells by: a section at all, and a last one cut.
TEST(SectionIndex, TellsSectionsAndACutOne) {
  Folder folder;
  struct Shape {
    std::string text;
    bool any;
    bool cut;
  };
  for (const Shape& s :
       {Shape{pairs({"0", "LINE", "8", "0"}), false, false},
        Shape{section("ENTITIES", lineOn("0", "1")), true, false},
        Shape{section("ENTITIES", "") + pairs({"0", "SECTION", "2", "BLOCKS"}), true, true}}) {
    FILE* file = kv_dxf_open(folder.write("shape.dxf", s.text).c_str(), 0);
    ASSERT_NE(file, nullptr);
    {
      const kv::dxf::SectionIndex index(file);
      EXPECT_EQ(index.any(), s.any) << s.text;
      EXPECT_EQ(index.cut(), s.cut) << s.text;
      EXPECT_EQ(kv::dxf::SectionIndex::of(file), &index);
    }
    EXPECT_EQ(kv::dxf::SectionIndex::of(file), nullptr);
    kv_dxf_close(file);
  }
}

}  // namespace
