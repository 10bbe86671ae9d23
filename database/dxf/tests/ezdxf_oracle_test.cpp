// Files that ezdxf writes, holding every type the translators know, and the
// installed symbol library, read with the counts ezdxf finds per type in
// ENTITIES and in every block, and the values of the first entities of each
// type in model space, paper space and every block.

#include "database/dxf/tests/dxf_fixture.h"
#include "database/dxf/tests/imported_files.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

namespace {

using dxftest::Entities;
using dxftest::Fields;
using dxftest::ImportedFile;
using dxftest::kLibrary;
using dxftest::kPython;

bool agree(const dxftest::Value& found, const dxftest::Value& expected) {
  if (found.index() != expected.index()) return false;
  if (const auto* text = std::get_if<std::string>(&expected))
    return std::get<std::string>(found) == *text;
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
  Entities expected;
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
  // The oracle reads the library while it is imported here.
  std::future<int> oracle =
      std::async(std::launch::async, [&] { return std::system(command.c_str()); });
  const auto& corpus = dxftest::libraryImports();
  if (oracle.get() != 0) GTEST_SKIP() << "ezdxf is not usable";

  int compared_values = 0;
  const int files = readReport(report, [&](const std::string& path, const Entities& expected) {
    const auto cached = corpus.find(path);
    ImportedFile found = cached != corpus.end() ? cached->second : dxftest::importFile(path);
    EXPECT_EQ(found.result, 0) << path;
    for (const auto& [scope, types] : expected.counts)
      for (const auto& [type, n] : types)
        EXPECT_EQ(found.entities.counts[scope][type], n) << path << " " << scope << " " << type;
    for (const auto& [key, fields] : expected.values) {
      const auto& [scope, type, ordinal] = key;
      const Fields& ours = found.entities.values[key];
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
