// Files that ezdxf writes, holding every type the translators know, and the
// installed symbol library, read with the counts ezdxf finds per type in
// ENTITIES and in every block, and the values of the first entities of each
// type in model space, paper space and every block.

#include "database/dxf/tests/dxf_fixture.h"
#include "database/dxf/tests/entity_values.h"

#include <algorithm>
#include <cctype>
#include <cmath>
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
// Entities of one type and scope whose values the oracle prints.
constexpr int kSampled = 3;

using dxftest::Fields;
using Counts = std::map<std::string, std::map<std::string, int>>;  // scope, type
// Scope, type and ordinal within them.
using Key = std::tuple<std::string, std::string, int>;
using Values = std::map<Key, Fields>;

struct Imported {
  Counts counts;
  Values values;
};

void walk(const list_hdr* list, const std::string& count_scope, bool by_space,
          const std::string& scope, Imported& into) {
  std::map<std::string, int> ordinals[2];
  for (const list_item* item = list ? list->head : nullptr; item;
       item = item == list->tail ? nullptr : item->next) {
    const auto* record = static_cast<const entity*>(item->data);
    const char* name = dxftest::oracleTypeName(record->entity_type);
    if (!name) continue;
    ++into.counts[count_scope][name];
    if (record->entity_type == ENTITY_INSERT) {
      const auto* insert = static_cast<const insert_ent*>(record->geometry);
      into.counts[count_scope]["ATTRIB"] += insert->attribs ? ll_get_list_count(insert->attribs) : 0;
    }
    const bool paper = by_space && record->space != 0;
    const int ordinal = ordinals[paper][name]++;
    if (ordinal < kSampled)
      into.values[{by_space ? (paper ? "*PAPER" : "*MODEL") : scope, name, ordinal}] =
          dxftest::entityValues(*record);
  }
}

Imported imported(const std::string& path) {
  Imported result;
  FILE* file = kv_dxf_open(path.c_str(), 0);
  if (!file) return result;
  data_area* database = kv_create_data_area();
  EXPECT_EQ(kv_dxfi_load_dxf_file(file, database), 0) << path;
  walk(database->entities, "*ENTITIES", true, "", result);
  const list_hdr* blocks = database->blocks;
  for (const list_item* item = blocks ? blocks->head : nullptr; item;
       item = item == blocks->tail ? nullptr : item->next) {
    const auto* block = static_cast<const block_ent*>(item->data);
    std::string name = block->name;
    for (char& c : name) c = c == ' ' ? '_' : static_cast<char>(std::toupper(c));
    walk(block->entities, name, false, name, result);
  }
  kv_purge_data_area(database);
  kv_dxf_close(file);
  return result;
}

bool agree(const dxftest::Value& found, const dxftest::Value& expected) {
  if (found.index() != expected.index()) return false;
  if (const auto* text = std::get_if<std::string>(&expected)) return std::get<std::string>(found) == *text;
  const double e = std::get<double>(expected), f = std::get<double>(found);
  return std::fabs(f - e) <= 1e-9 * std::max(1.0, std::fabs(e));
}

std::string shown(const dxftest::Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return '"' + *text + '"';
  std::ostringstream out;
  out.precision(17);
  out << std::get<double>(value);
  return out.str();
}

// Reads the oracle's report; calls compare for each file with what it expects.
template <class Compare>
int readReport(const std::string& report, Compare compare) {
  std::ifstream lines(report);
  Imported expected;
  std::string path;
  int files = 0;
  auto finish = [&] {
    if (path.empty()) return;
    ++files;
    compare(path, expected);
  };
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "FILE") {
      finish();
      expected = {};
      words >> path;
    } else if (word == "COUNT") {
      std::string scope, type;
      int n = 0;
      words >> scope >> type >> n;
      expected.counts[scope][type] = n;
    } else if (word == "VALUE") {
      std::string scope, type, field, kind;
      int ordinal = 0;
      words >> scope >> type >> ordinal >> field >> kind;
      std::string rest;
      std::getline(words, rest);
      rest = rest.empty() ? rest : rest.substr(1);
      Fields& fields = expected.values[{scope, type, ordinal}];
      if (kind == "N")
        fields[field] = std::strtod(rest.c_str(), nullptr);
      else
        fields[field] = rest;
    }
  }
  finish();
  return files;
}

TEST(DxfOracle, CountsAndValuesAgreeWithEzdxf) {
  if (!std::filesystem::exists(kPython)) GTEST_SKIP() << "python3 is not installed";
  dxftest::Folder folder;
  const std::string script = std::string(VORN_SOURCE_DIR) + "/database/dxf/tests/ezdxf_oracle.py";
  const std::string report = folder.path() + "/report.txt";
  const bool library = std::filesystem::is_directory(kLibrary);
  const std::string command = std::string(kPython) + " " + script + " " + folder.path() + " " +
                              (library ? kLibrary : "") + " > " + report + " 2>&1";
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "ezdxf is not usable";

  int compared_values = 0;
  const int files = readReport(report, [&](const std::string& path, const Imported& expected) {
    Imported found = imported(path);
    for (const auto& [scope, types] : expected.counts)
      for (const auto& [type, n] : types)
        EXPECT_EQ(found.counts[scope][type], n) << path << " " << scope << " " << type;
    for (const auto& [key, fields] : expected.values) {
      const auto& [scope, type, ordinal] = key;
      const Fields& ours = found.values[key];
      for (const auto& [field, value] : fields) {
        const auto it = ours.find(field);
        ++compared_values;
        EXPECT_TRUE(it != ours.end() && agree(it->second, value))
            << path << " " << scope << " " << type << " #" << ordinal << " " << field << ": "
            << (it == ours.end() ? "missing" : shown(it->second)) << ", ezdxf " << shown(value);
      }
    }
  });
  // ezdxf refuses a few of the library's files; the rest are compared.
  if (library)
    EXPECT_GT(files, 1300);
  else
    EXPECT_EQ(files, 2);
  EXPECT_GT(compared_values, 800);
}

}  // namespace
