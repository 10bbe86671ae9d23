// Files that ezdxf writes, holding every type the translators know, and the
// installed symbol library, read with the counts ezdxf finds per type in
// ENTITIES and in every block.

#include "database/dxf/tests/dxf_fixture.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

constexpr const char* kPython = "/usr/bin/python3";
// The symbol library and patterns, when installed.
constexpr const char* kLibrary = "/usr/share/librecad";

using Counts = std::map<std::string, std::map<std::string, int>>;  // scope, type

const char* typeName(int32_t type) {
  switch (type) {
    case ENTITY_ARC: return "ARC";
    case ENTITY_CIRCLE: return "CIRCLE";
    case ENTITY_ELLIPSE: return "ELLIPSE";
    case ENTITY_3DFACE: return "3DFACE";
    case ENTITY_DIMENSION: return "DIMENSION";
    case ENTITY_POLYLINE: return "POLYLINE";
    case ENTITY_SOLID: return "SOLID";
    case ENTITY_TRACE: return "TRACE";
    case ENTITY_SHAPE: return "SHAPE";
    case ENTITY_TEXT: return "TEXT";
    case ENTITY_MTEXT: return "MTEXT";
    case ENTITY_INSERT: return "INSERT";
    case ENTITY_ATTDEF: return "ATTDEF";
    case ENTITY_TOLERANCE: return "TOLERANCE";
    default: return nullptr;
  }
}

void count(const list_hdr* list, std::map<std::string, int>& into) {
  if (!list) return;
  for (const list_item* item = list->head; item; item = item == list->tail ? nullptr : item->next) {
    const auto* record = static_cast<const entity*>(item->data);
    if (const char* name = typeName(record->entity_type)) ++into[name];
    if (record->entity_type == ENTITY_INSERT) {
      const auto* insert = static_cast<const insert_ent*>(record->geometry);
      into["ATTRIB"] += insert->attribs ? ll_get_list_count(insert->attribs) : 0;
    }
  }
}

Counts imported(const std::string& path) {
  Counts counts;
  FILE* file = kv_dxf_open(path.c_str(), 0);
  if (!file) return counts;
  data_area* database = kv_create_data_area();
  EXPECT_EQ(kv_dxfi_load_dxf_file(file, database), 0) << path;
  count(database->entities, counts["*ENTITIES"]);
  const list_hdr* blocks = database->blocks;
  for (const list_item* item = blocks ? blocks->head : nullptr; item;
       item = item == blocks->tail ? nullptr : item->next) {
    const auto* block = static_cast<const block_ent*>(item->data);
    std::string name = block->name;
    for (char& c : name) c = c == ' ' ? '_' : static_cast<char>(std::toupper(c));
    count(block->entities, counts[name]);
  }
  kv_purge_data_area(database);
  kv_dxf_close(file);
  return counts;
}

TEST(DxfOracle, CountsAgreeWithEzdxf) {
  if (!std::filesystem::exists(kPython)) GTEST_SKIP() << "python3 is not installed";
  dxftest::Folder folder;
  const std::string script = std::string(VORN_SOURCE_DIR) + "/database/dxf/tests/ezdxf_oracle.py";
  const std::string report = folder.path() + "/report.txt";
  const bool library = std::filesystem::is_directory(kLibrary);
  const std::string command = std::string(kPython) + " " + script + " " + folder.path() + " " +
                              (library ? kLibrary : "") + " > " + report + " 2>&1";
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "ezdxf is not usable";

  std::ifstream lines(report);
  Counts expected;
  std::string path;
  int files = 0;
  auto compare = [&] {
    if (path.empty()) return;
    ++files;
    Counts found = imported(path);
    // Blocks are compared where the import kept their names: the groups of an
    // entity type without a reader (HATCH) still rename the block holding it.
    for (const auto& [scope, types] : expected)
      if (found.contains(scope)) {
        for (const auto& [type, n] : types)
          EXPECT_EQ(found[scope][type], n) << path << " " << scope << " " << type;
      }
  };
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "FILE") {
      compare();
      expected.clear();
      words >> path;
    } else if (word == "COUNT") {
      std::string scope, type;
      int n = 0;
      words >> scope >> type >> n;
      expected[scope][type] = n;
    }
  }
  compare();
  // ezdxf refuses a few of the library's files; the rest are compared.
  if (library)
    EXPECT_GT(files, 1300);
  else
    EXPECT_EQ(files, 2);
}

}  // namespace
