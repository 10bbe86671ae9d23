#pragma once
// What importing a whole DXF file into a new database gives: the import's
// result, the layers, and per scope the count of each type and the values of
// the first entities of each type, under the names the ezdxf oracle uses.
// The installed symbol library is imported once for all tests that look at it.

#include "database/dxf/tests/entity_values.h"
#include "database/kvdxf.h"
#include "kernel/support/list_walk.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace dxftest {

// The symbol library and the hatch patterns, when installed.
inline constexpr const char* kLibrary = "/usr/share/librecad";
// Entities of one type and scope whose values are kept.
inline constexpr int kSampled = 3;

using Counts = std::map<std::string, std::map<std::string, int>>;  // scope, type
// Scope, type and ordinal within them.
using Key = std::tuple<std::string, std::string, int>;
using Values = std::map<Key, Fields>;

// Per scope, the count of each type and the values of the first entities of each type.
struct Entities {
  Counts counts;
  Values values;
};

struct ImportedFile {
  std::optional<int32_t> result;  // none when the file does not open
  int32_t layers = 0;
  Entities entities;
};

// Entities are counted under count_scope; values are kept under scope, or
// under *MODEL and *PAPER by their space.
inline void walk(const list_hdr* list, const std::string& count_scope, bool by_space,
                 const std::string& scope, Entities& into) {
  std::map<std::string, int> ordinals[2];
  for (const list_item* item : vorn::items(list)) {
    const auto* record = static_cast<const entity*>(item->data);
    const char* name = oracleTypeName(record->entity_type);
    if (!name) continue;
    ++into.counts[count_scope][name];
    if (record->entity_type == ENTITY_INSERT) {
      const auto* insert = static_cast<const insert_ent*>(record->geometry);
      into.counts[count_scope]["ATTRIB"] +=
          insert->attribs ? ll_get_list_count(insert->attribs) : 0;
    }
    const bool paper = by_space && record->space != 0;
    const int ordinal = ordinals[paper][name]++;
    if (ordinal < kSampled)
      into.values[{by_space ? (paper ? "*PAPER" : "*MODEL") : scope, name, ordinal}] =
          entityValues(*record);
  }
}

inline ImportedFile importFile(const std::string& path) {
  ImportedFile result;
  FILE* file = kv_dxf_open(path.c_str(), 0);
  if (!file) return result;
  data_area* database = kv_create_data_area();
  result.result = kv_dxfi_load_dxf_file(file, database);
  result.layers = ll_get_list_count(kv_get_data_list(database, TABLE_LAYER));
  walk(database->entities, "*ENTITIES", true, "", result.entities);
  const list_hdr* blocks = database->blocks;
  for (const list_item* item : vorn::items(blocks)) {
    const auto* block = static_cast<const block_ent*>(item->data);
    std::string name = block->name;
    for (char& c : name) c = c == ' ' ? '_' : static_cast<char>(std::toupper(c));
    walk(block->entities, name, false, name, result.entities);
  }
  kv_purge_data_area(database);
  kv_dxf_close(file);
  return result;
}

// Every DXF file of the library by path, imported on the first call; empty
// when the library is not installed.
inline const std::map<std::string, ImportedFile>& libraryImports() {
  static const std::map<std::string, ImportedFile> imports = [] {
    std::map<std::string, ImportedFile> found;
    if (!std::filesystem::is_directory(kLibrary)) return found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kLibrary))
      if (entry.path().extension() == ".dxf") found[entry.path()] = importFile(entry.path());
    return found;
  }();
  return imports;
}

}  // namespace dxftest
