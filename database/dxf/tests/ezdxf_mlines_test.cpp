// MLINEs of a file ezdxf writes, imported, written again as a whole file and
// read by ezdxf: every vertex keeps each element's values, and the style
// handle names the written file's style of the MLINE's name.

#include "database/dxf/tests/written_lines.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using dxftest::Lines;

const std::string kScript = std::string(VORN_SOURCE_DIR) + "/database/dxf/tests/ezdxf_mlines.py";

// The script's lines for the file; empty when it fails.
Lines run(const dxftest::Folder& folder, const std::string& mode, const std::string& path) {
  const std::string report = folder.path() + "/report.txt";
  const std::string command = std::string(dxftest::kPython) + " " + kScript + " " + mode + " " +
                              path + " > " + report + " 2>&1";
  const bool ran = std::system(command.c_str()) == 0;
  std::istringstream text(dxftest::contents(report));
  Lines lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  EXPECT_TRUE(ran) << mode << " " << path << ":\n" << text.str();
  return ran ? lines : Lines{};
}

// The lines of one kind ("STYLE", "REFERS", ...).
Lines kind(const Lines& all, const std::string& word) {
  Lines found;
  for (const std::string& line : all)
    if (line.rfind(word + " ", 0) == 0) found.push_back(line);
  return found;
}

TEST(DxfMlineRoundTrip, EzdxfReadsBackEachElementOfEveryVertex) {
  if (std::system((std::string(dxftest::kPython) + " -c 'import ezdxf' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "ezdxf is not installed";
  dxftest::Folder folder;
  const std::string source = folder.path() + "/source.dxf";
  run(folder, "write", source);
  const Lines read = run(folder, "print", source);
  ASSERT_EQ(kind(read, "STYLE"), (Lines{"STYLE 0 STANDARD", "STYLE 1 THREE"}));
  for (int32_t word : {13, 14}) {
    dxftest::Drawing drawing;
    {
      const dxftest::OpenDxf dxf(dxftest::contents(source));
      ASSERT_EQ(kv_dxfi_load_dxf_file(dxf.get(), drawing.db), DXF_LOADED);
    }
    const std::string written =
        folder.write("written.dxf", dxftest::writtenFile(drawing.context, word, drawing.folder));
    const Lines again = run(folder, "print", written);
    for (const char* what : {"STYLE", "VERTEX", "LINE", "FILL"})
      EXPECT_EQ(kind(again, what), kind(read, what)) << word << " " << what;
    // The written file holds the one style "STANDARD"; a handle taken from
    // the source would name nothing there, or another object.
    EXPECT_EQ(kind(again, "REFERS"), (Lines{"REFERS 0 MLINESTYLE STANDARD", "REFERS 1 none"}))
        << word;
  }
}

}  // namespace
