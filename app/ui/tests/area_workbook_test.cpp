// File, Export, Excel: the workbook's layout over a page of areas, and the command that
// names, saves and opens it, read back by openpyxl.

#include <QProcess>

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <map>

#include "app/ui/area_workbook.h"
#include "app/ui/tests/file_fixture.h"
#include "app/ui/tests/url_recorder.h"
#include "platform/sheet/workbook.h"

namespace vorn {
namespace {

using Cells = std::map<std::string, sheet::Value>;

// Checks the workbook of a page's areas at two levels: the cells WriteAreaWorkbook puts in memory,
// and the file the frame's Excel command saves. Both are turned into a map from cell address to
// value, so that layouts can be compared whole. The fixture draws outlines on the current page,
// and readBack() has openpyxl read the saved file, independently of the code that wrote it. In the
// command tests, paths queued in saves and replies queued in answers drive the dialogs, while
// proposals and boxes record what was asked.
Cells byAddress(const sheet::Workbook& book) {
  Cells cells;
  // Cells are keyed by row and column, both counted from 0: row 3, column 30 becomes "AE4".
  for (const auto& [cell, value] : book.Cells())
    cells[sheet::ColumnName(cell.second) + std::to_string(cell.first + 1)] = value;
  return cells;
}

// from_chars expects a period whatever the locale. Text that is no number leaves the result at 0.
double parsed(std::string_view text) {
  double number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

// The number a spreadsheet makes of the value's text.
sheet::Value figure(double value) { return parsed(SheetNumber(value)); }

TEST(SheetNumberTest, ShortestTextOfFifteenDigitsWithAPeriod) {
  // A null locale only asks for the current one. The answer is copied because a later setlocale
  // call may overwrite the text it points to.
  const char* before = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = before ? before : "C";
  // German writes a decimal comma, so a formatter that followed the C locale would give "2,5"
  // here.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  // Fifteen significant digits hide binary noise: 0.1 + 0.2 is stored as 0.30000000000000004 and
  // must come out as "0.3".
  const std::pair<double, const char*> cases[] = {{1500, "1500"},
                                                  {100.0 / 3, "33.3333333333333"},
                                                  {-200, "-200"},
                                                  {0.1 + 0.2, "0.3"},
                                                  {2.5, "2.5"},
                                                  {0, "0"},
                                                  {123456.789, "123456.789"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(SheetNumber(value), text) << value;
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

class AreaWorkbookTest : public FileCommandTest {
 protected:
  void SetUp() override {
    FileCommandTest::SetUp();
    start();
    form = active();
    page = sketchOf(form).CurrentPage;
    CurrentPageScope::MakeCurrent(page);
  }
  // A closed outline through the points.
  void draw(const std::string& code, const std::string& name, std::uint8_t sign,
            std::vector<pnt_2d> points) {
    page->AreaList.AddArea(name, code, sign, "", nullptr, 1.0);
    for (const pnt_2d& point : points) page->AreaList.CurrentArea->AddVertex(point);
    page->AreaList.CurrentArea->CloseArea(*page);
  }
  // Width by height, standing on the x axis at x.
  void drawRectangle(const std::string& code, std::uint8_t sign, double x, double width,
                     double height) {
    // The area is named after its code, so "GAR" is listed as "GAR name".
    draw(code, code + " name", sign, {{x, 0}, {x + width, 0}, {x + width, height}, {x, height}});
  }
  // Builds the workbook in memory only; the file name given here just ends up in the title of cell
  // A1.
  Cells workbookOf(bool withBreakdown) {
    sheet::Workbook book;
    WriteAreaWorkbook(book, "house.VN2", page->AreaList.Areas(), withBreakdown);
    return byAddress(book);
  }
  // Every cell openpyxl finds in the first worksheet: a number as a number, a text as
  // a text.
  static Cells readBack(const std::filesystem::path& file) {
    QProcess python;
    // The script prints one line per filled cell: address, tab, a letter for the kind, then the
    // value, as in "C5", tab, "n-200.0". The letter keeps a text "2" apart from the number 2.
    python.start(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import sys, openpyxl\n"
                        "for row in openpyxl.load_workbook(sys.argv[1]).worksheets[0]:\n"
                        "  for c in row:\n"
                        "    v = c.value\n"
                        "    if isinstance(v, str): print(c.coordinate + '\\ts' + v)\n"
                        "    elif v is not None: print(c.coordinate + '\\tn' + repr(float(v)))\n"),
         QString::fromStdString(file.string())});
    // A timeout is recorded as a failure but does not stop the helper; whatever was printed is
    // still parsed.
    EXPECT_TRUE(python.waitForFinished(60000));
    Cells cells;
    for (const QString& line : QString::fromUtf8(python.readAllStandardOutput()).split('\n')) {
      const qsizetype tab = line.indexOf('\t');
      // Skips lines without an address, such as the empty one after the last line break.
      if (tab <= 0) continue;
      // The value starts two places after the tab, past the kind letter.
      const std::string value = line.mid(tab + 2).toStdString();
      cells[line.left(tab).toStdString()] =
          line[tab + 1] == 'n' ? sheet::Value(parsed(value)) : sheet::Value(value);
    }
    return cells;
  }
  TSketchForm* form = nullptr;
  TSketchPage* page = nullptr;
};

TEST_F(AreaWorkbookTest, SevenAreasWithTheirBreakdownBlocks) {
  // Signs: positive, auto-subtract, negative and one with no title of its own.
  const std::uint8_t signs[] = {1, 2, 0, 3, 1, 1};
  // Six rectangles, 20 wide and 10 high, at x = 0, 40, up to 200, so none touches its neighbour.
  for (int k = 0; k < 6; ++k) drawRectangle("A" + std::to_string(k), signs[k], 40.0 * k, 20, 10);
  // A right triangle with both legs 10: area 50, perimeter 20 + sqrt(200), about 34.14.
  draw("TRI", "Porch", 1, {{300, 0}, {310, 0}, {300, 10}});
  Cells cells = workbookOf(true);

  // The triangle's sides depend on how the library splits it; its area does not.
  const double width = std::get<double>(cells.at("AF14"));
  const double height = std::get<double>(cells.at("AG14"));
  EXPECT_NEAR(width * height / 2, 50, 1e-9);
  cells.erase("AF14"), cells.erase("AG14");

  // With seven areas the header is in row 3, the areas in rows 4 to 10, and the blocks have their
  // title in row 12, column heads in 13 and pieces in 14.
  Cells expected = {{"A1", "Vornay Windows sketch (house.VN2)"},
                    {"A3", "Code"},
                    {"B3", "Name"},
                    {"C3", "SqFt"},
                    {"D3", "Perimeter"},
                    {"A10", "TRI"},
                    {"B10", "Porch"},
                    {"C10", 50.0},
                    {"D10", figure(20 + 200.0 / std::sqrt(200.0))},
                    {"AE12", "TRI - Area Breakdown"},
                    {"AE14", "Triangle"},
                    {"AH14", 50.0},
                    // The lowest block row is 14: the notes start two rows below it.
                    {"A16", "NOTE:"},
                    {"A17", "Rectangle areas are width times height."},
                    {"A18", "Triangles are one half width times height."},
                    {"A19", "Arcs are degree of curvature times arc length."}};
  // One title per rectangle, in the order of signs. Sign 3 gets none, and its row 12 cell must
  // then be absent, not empty.
  const char* titles[] = {" - Area Breakdown",
                          " - Area Breakdown (Auto-Subtract)",
                          " - Area Breakdown (Negative)",
                          nullptr,
                          " - Area Breakdown",
                          " - Area Breakdown"};
  const char* blockColumns[] = {"A", "F", "K", "P", "U", "Z", "AE"};
  for (int k = 0; k < 7; ++k) {
    const std::string row = std::to_string(4 + k), column = blockColumns[k];
    const std::string next[] = {sheet::ColumnName(5 * k + 1), sheet::ColumnName(5 * k + 2),
                                sheet::ColumnName(5 * k + 3)};
    expected[column + "13"] = "Shape";
    expected[next[0] + "13"] = "Width";
    expected[next[1] + "13"] = "Height";
    expected[next[2] + "13"] = "Size";
    // The triangle shares only the column heads with the others; its remaining cells are listed
    // above.
    if (k == 6) continue;
    const std::string code = "A" + std::to_string(k);
    expected["A" + row] = code;
    expected["B" + row] = code + " name";
    // Only sign 0 turns the listed size negative; signs 2 and 3 keep it positive. The piece's own
    // size below is 200 for every rectangle.
    expected["C" + row] = signs[k] == 0 ? -200.0 : 200.0;
    expected["D" + row] = 60.0;
    if (titles[k]) expected[column + "12"] = code + titles[k];
    expected[column + "14"] = "Rectangle";
    // The outline is 20 wide and 10 high, yet its piece is listed with width 10 and height 20.
    expected[next[0] + "14"] = 10.0;
    expected[next[1] + "14"] = 20.0;
    expected[next[2] + "14"] = 200.0;
  }
  // Comparing the whole maps also catches a cell that should not be there.
  EXPECT_EQ(cells, expected);
}

TEST_F(AreaWorkbookTest, WithoutTheBreakdownOnlyTheAreaRows) {
  drawRectangle("GLA1", 1, 0, 30, 50);
  drawRectangle("GAR", 0, 40, 10, 10);
  // Leaving out the breakdown leaves out the notes too. The figures are 30 x 50 = 1500 with
  // perimeter 160, and 10 x 10 = 100, negative by its sign, with perimeter 40.
  EXPECT_EQ(workbookOf(false), (Cells{{"A1", "Vornay Windows sketch (house.VN2)"},
                                      {"A3", "Code"},
                                      {"B3", "Name"},
                                      {"C3", "SqFt"},
                                      {"D3", "Perimeter"},
                                      {"A4", "GLA1"},
                                      {"B4", "GLA1 name"},
                                      {"C4", 1500.0},
                                      {"D4", 160.0},
                                      {"A5", "GAR"},
                                      {"B5", "GAR name"},
                                      {"C5", -100.0},
                                      {"D5", 40.0}}));
}

TEST_F(AreaWorkbookTest, WithoutAreasTheNotesFollowTheHeader) {
  const Cells cells = workbookOf(true);
  EXPECT_EQ(cells.at("A3"), sheet::Value("Code"));
  // The notes start two rows below the header row 3 and take rows 5 to 8.
  EXPECT_EQ(cells.at("A5"), sheet::Value("NOTE:"));
  EXPECT_EQ(cells.at("A8"), sheet::Value("Arcs are degree of curvature times arc length."));
  // One title, four column heads and four note lines make nine cells, so no block was begun.
  EXPECT_EQ(cells.size(), 9u);
}

TEST_F(AreaWorkbookTest, SavedWhereTheUserSaysAndOpenedOnYes) {
  drawRectangle("GLA1", 1, 0, 30, 50);
  drawRectangle("GAR", 0, 40, 10, 20);
  UrlRecorder desktop(QStringLiteral("file"));
  const std::filesystem::path file = root / "house.XLSX";

  // Cancel writes nothing and asks nothing. A sketch never saved proposes its name in
  // the folder of saved files.
  frame->Excel1Click();
  ASSERT_EQ(proposals.size(), 1u);
  // A proposal is recorded as folder, "|" and name. The name is the sketch's own with its
  // extension replaced by .XLSX.
  EXPECT_EQ(proposals[0], folder(setting::directories::SaveFileDirectory) + "|" +
                              std::filesystem::path(form->FileName()).stem().string() + ".XLSX");
  EXPECT_TRUE(boxes.empty());

  // The queued path is what the save dialog returns, and the queued reply answers the question
  // that follows the save.
  saves.push_back(file.string());
  answers = {IDNO};
  frame->Excel1Click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "File saved as " + file.string() + ".\r\nDo you wish to open this file?");
  EXPECT_TRUE(desktop.opened.empty());
  // The same areas are written again in memory, and the file must give back exactly those cells,
  // numbers and texts alike.
  sheet::Workbook book;
  WriteAreaWorkbook(book, form->FileName(), page->AreaList.Areas(), true);
  const Cells written = byAddress(book);
  EXPECT_EQ(readBack(file), written);
  EXPECT_EQ(readBack(file).at("C5"), sheet::Value(-200.0));

  // The second run saves over the file of the first; only the Yes differs.
  saves.push_back(file.string());
  answers = {IDYES};
  frame->Excel1Click();
  ASSERT_EQ(desktop.opened.size(), 1u);
  EXPECT_EQ(desktop.opened[0].toLocalFile().toStdString(), file.string());
}

// A spreadsheet sums the figures of the saved workbook: they are numbers, while a name
// that reads as a number stays the text it was typed as.
TEST_F(AreaWorkbookTest, TheFiguresAreNumbersAndTheNamesText) {
  // 30.5 x 40.25 = 1227.625 and 2 x 70.75 = 141.5. These values are exact in binary, so plain
  // equality holds.
  draw("GLA1", "2", 1, {{0, 0}, {30.5, 0}, {30.5, 40.25}, {0, 40.25}});
  drawRectangle("GAR", 0, 40, 10, 20);
  const std::filesystem::path file = root / "house.XLSX";
  saves.push_back(file.string());
  answers = {IDNO};
  frame->Excel1Click();
  const Cells cells = readBack(file);
  EXPECT_EQ(cells.at("A4"), sheet::Value("GLA1"));
  EXPECT_EQ(cells.at("B4"), sheet::Value("2"));
  EXPECT_EQ(cells.at("C4"), sheet::Value(1227.625));
  EXPECT_EQ(cells.at("D4"), sheet::Value(141.5));
  EXPECT_EQ(cells.at("C5"), sheet::Value(-200.0));
  EXPECT_EQ(cells.at("C3"), sheet::Value("SqFt"));
  // The first area's one piece, below the title and header rows of its block.
  EXPECT_EQ(cells.at("A9"), sheet::Value("Rectangle"));
  ASSERT_TRUE(std::holds_alternative<double>(cells.at("B9")));
  ASSERT_TRUE(std::holds_alternative<double>(cells.at("C9")));
  // The product is compared because it holds whichever side is listed as the width.
  EXPECT_EQ(std::get<double>(cells.at("B9")) * std::get<double>(cells.at("C9")), 1227.625);
  EXPECT_EQ(cells.at("D9"), sheet::Value(1227.625));
}

// Names and folders with letters beyond ASCII reach the workbook and the question as
// the appraiser wrote them.
TEST_F(AreaWorkbookTest, NamesBeyondAsciiAreWrittenAsTyped) {
  const std::string name = "Gr\u00f6\u00dfe Zimmer";
  draw("GLA1", name, 1, {{0, 0}, {30, 0}, {30, 50}, {0, 50}});
  const std::filesystem::path folder = root / "Gr\u00fcnwald";
  // The folder is made first; as the second half of this test shows, saving into one that does not
  // exist fails.
  std::filesystem::create_directory(folder);
  const std::filesystem::path file = folder / "Stra\u00dfe.XLSX";
  saves.push_back(file.string());
  answers = {IDNO};
  frame->Excel1Click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "File saved as " + file.string() + ".\r\nDo you wish to open this file?");

  const Cells cells = readBack(file);
  EXPECT_EQ(cells.at("A4"), sheet::Value("GLA1"));
  EXPECT_EQ(cells.at("B4"), sheet::Value(name));
  // With one area in row 4, the block title stands two rows below it.
  EXPECT_EQ(cells.at("A6"), sheet::Value("GLA1 - Area Breakdown"));
  // The title names the sketch's file, not the workbook being saved.
  EXPECT_EQ(cells.at("A1"), sheet::Value("Vornay Windows sketch (" + form->FileName() + ")"));

  // The folder "fehlt" is never created, so this save must fail. The message is checked only by
  // its beginning, since the reason after the colon comes from the failure itself.
  const std::filesystem::path missing = folder / "fehlt" / "Stra\u00dfe.XLSX";
  saves.push_back(missing.string());
  frame->Excel1Click();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].rfind("Could not save " + missing.string() + ": ", 0), 0u) << boxes[1];
}

TEST_F(AreaWorkbookTest, AFailedSaveNamesTheFileAndLeavesNothing) {
  drawRectangle("GLA1", 1, 0, 30, 50);
  const std::filesystem::path missing = root / "missing" / "house.xlsx";
  saves.push_back(missing.string());
  frame->Excel1Click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("Could not save " + missing.string() + ": ", 0), 0u) << boxes[0];
  // A failed save must not create the folder it was missing.
  EXPECT_FALSE(std::filesystem::exists(root / "missing"));

  // The older format's extension would name a file no program reads as such.
  saves.push_back((root / "house.XLS").string());
  frame->Excel1Click();
  ASSERT_EQ(boxes.size(), 2u);
  // The refusal has to name the extension that is accepted, and the next check makes sure no file
  // was written.
  EXPECT_NE(boxes[1].find("xlsx"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(root / "house.XLS"));
}

}  // namespace
}  // namespace vorn
