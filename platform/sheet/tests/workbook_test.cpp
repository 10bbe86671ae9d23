// Workbooks as two real readers see them: openpyxl and xlsx2csv.

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <unistd.h>

#include "platform/sheet/workbook.h"

namespace sheet {
namespace {

// Gives the program's standard output. A program that cannot start, runs past 60 seconds or exits
// with a code other than 0 fails the test, but the output so far is still returned.
std::string run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  return process.readAllStandardOutput().toStdString();
}

// Every cell that holds a value, one "address=value" a line, as openpyxl reads them: a
// text in quotes, a number bare.
std::string readWithOpenpyxl(const std::filesystem::path& file) {
  // With -c, the first argument after the script is sys.argv[1], the workbook's path. The !r
  // prints the Python form of a value, which is what puts quotes round text and leaves numbers
  // bare.
  const QString script = QStringLiteral(
      "import sys, openpyxl\n"
      "sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
      "for row in sheet.iter_rows():\n"
      "  for cell in row:\n"
      "    if cell.value is not None: print(f'{cell.coordinate}={cell.value!r}')\n");
  return run(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"), script, QString::fromStdString(file.string())});
}

// The process number in the folder's name keeps test programs running side by side apart.
class WorkbookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder =
        std::filesystem::temp_directory_path() / ("workbook_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

// The letters have no zero, so the count goes from Z at 25 to AA at 26, and from ZZ at 701 to AAA
// at 702.
TEST(ColumnNameTest, CountsLettersLikeASpreadsheet) {
  const std::pair<int, const char*> cases[] = {{0, "A"},   {5, "F"},    {25, "Z"},
                                               {26, "AA"}, {30, "AE"},  {51, "AZ"},
                                               {52, "BA"}, {701, "ZZ"}, {702, "AAA"}};
  for (const auto& [column, name] : cases) EXPECT_EQ(ColumnName(column), name) << column;
}

TEST_F(WorkbookTest, ReadersSeeTheValuesAtTheirAddresses) {
  Workbook book;
  book.SetText("A1", "Vornay Windows sketch (house.VN2)");
  book.SetText("C4", "33.3333333333333");
  book.SetText("AE9", "Rectangle");
  book.SetText("B4", "½ bath é");
  book.SetNumber("C4", -200);  // replaces the earlier text
  book.SetNumber("D4", 1239.26990817);
  // Text made of digits must stay text: the reader below shows it as '12' in quotes.
  book.SetText("E4", "12");
  const std::filesystem::path file = folder / "book.xlsx";
  EXPECT_EQ(book.SaveAs(file.string()), std::nullopt);
  // A finished save leaves no temporary file beside the workbook.
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".partial"));

  // The reader goes row by row and from left to right, so B4 comes before C4 although it was set
  // later.
  EXPECT_EQ(readWithOpenpyxl(file),
            "A1='Vornay Windows sketch (house.VN2)'\nB4='½ bath é'\nC4=-200\nD4=1239.26990817\n"
            "E4='12'\nAE9='Rectangle'\n");
  const std::string csv = run(QStringLiteral("xlsx2csv"), {QString::fromStdString(file.string())});
  std::istringstream lines(csv);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  // Empty rows count too: the last value is in row 9, so there are nine lines.
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[0].substr(0, rows[0].find(',')), "Vornay Windows sketch (house.VN2)");
  // The leading comma is the empty A4. C4 shows the number that replaced its text.
  EXPECT_EQ(rows[3].rfind(",½ bath é,-200,", 0), 0u) << rows[3];
  // AE is the last column in use, so its value is the last field of the line.
  EXPECT_EQ(rows[8].substr(rows[8].rfind(',') + 1), "Rectangle");
}

TEST_F(WorkbookTest, AFailedSaveGivesTheReasonAndLeavesTheOldFile) {
  Workbook book;
  book.SetText("A1", "new");
  // The folder "none" does not exist, so no file can be made there, and the save must return a
  // reason instead of throwing.
  const std::optional<std::string> missingFolder =
      book.SaveAs((folder / "none" / "b.xlsx").string());
  ASSERT_TRUE(missingFolder);
  EXPECT_FALSE(missingFolder->empty());

  // A folder in the way of the target: the rename fails and the partial file goes.
  std::filesystem::create_directories(folder / "taken.xlsx" / "inside");
  EXPECT_TRUE(book.SaveAs((folder / "taken.xlsx").string()));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.xlsx" / "inside"));
  EXPECT_FALSE(std::filesystem::exists(folder / "taken.xlsx.partial"));
}

// Among the refused addresses, XFE1 is one column past the last, XFD, and A1048577 one row past
// the last; a lower-case letter and a row that starts with 0 are refused too.
TEST(WorkbookAddressTest, RefusesAddressesThatNameNoCell) {
  Workbook book;
  for (const char* bad : {"", "A", "1", "a1", "A0", "A1B", "A-1", "XFE1", "A1048577"})
    EXPECT_THROW(book.SetText(bad, "x"), std::invalid_argument) << bad;
  book.SetText("XFD1048576", "last");
  // Cells are keyed by row first, then column, both from 0, so row 1048576 is 1048575 and XFD is
  // 16383.
  EXPECT_EQ(book.Cells().at({1048575, 16383}), Value("last"));
}

}  // namespace
}  // namespace sheet
