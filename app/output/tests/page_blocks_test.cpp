// The summary, breakdown, comment table and calculation blocks: their sizes when
// measured, and the texts and places they draw, read back from a page metafile.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/model/sketch_file.h"
#include "app/output/page_printer.h"
#include "app/output/tests/page_printer_fixture.h"
#include "app/output/tests/page_records.h"

namespace vorn {
namespace {

// Runs the page's block drawing on a metafile and compares the texts that come back, with their
// position and alignment, to what the layout should give. A test hands its steps to drawn(), which
// attaches the sketch first and then runs them, so the lines and totals that the steps set on the
// printer are the ones the blocks show. Expected places are written in inches from the block's
// corner, and deviceX, deviceWidth and onRow turn them into the metafile's dots. Listed rows start
// 0.37 inch below the top of a summary or breakdown block and are 0.15 inch apart.
constexpr int kRight = TA_RIGHT, kCentre = TA_CENTER;

class PageBlocks : public PagePrinterTest {
 protected:
  // What the steps draw with a page printer on a page metafile of this sketch.
  std::vector<DrawnText> drawn(const std::function<void(TPagePrinter&)>& steps) {
    // The steps run inside this call, so lambdas that capture a test's locals by reference are
    // fine, and checks made in the steps are done before the texts are returned.
    return textsOf(recordedBy([&](HDC dc) {
      TPagePrinter printer(dc, 256, state);
      printer.AttachSketch(window);
      steps(printer);
    }));
  }
  // A device length at the metafile's 96 dots an inch; x gets the printer's shift.
  static int deviceX(double x) { return int(std::lround((x + 0.01) * 96)); }
  static int deviceWidth(double w) { return int(std::lround(w * 96)); }
  // Texts on one row: the font's leading may move them a few dots below the row's top.
  static bool onRow(const DrawnText* text, double y) {
    // A text that was not found counts as not on the row, so the result of findText can be passed
    // straight in. For y = 1.37 the row's top is dot 132, and 132 to 135 pass.
    return text && text->Y >= int(std::lround(y * 96)) && text->Y <= int(std::lround(y * 96)) + 3;
  }
  // A four-corner piece whose area is the plain product of its sides, for tests that need a known
  // number of pieces without drawing them.
  static BreakdownRecord rectanglePiece(double longest, double adjoining) {
    BreakdownRecord record;
    record.Piece.kind = BREAKDOWN_FOUR_CORNER;
    record.Piece.geometry.four_corner.longest_side = longest;
    record.Piece.geometry.four_corner.adjoining_side = adjoining;
    record.Piece.area = longest * adjoining;
    return record;
  }
};

TEST_F(PageBlocks, MeasuringSizesTheBlocksAndDrawsNothing) {
  const auto texts = drawn([](TPagePrinter& printer) {
    TPageExtent extent;
    printer.LivingTotal = printer.BuildingTotal = 0;
    // A position of -1, -1 goes with measuring: the block fills in its extent and draws nothing.
    printer.DrawAreaSummary(25, true, -1, -1, extent);
    EXPECT_DOUBLE_EQ(extent.Width, 3.775);
    // 25 rows of 0.15 inch are 3.75, and the rest of the block takes 0.425.
    EXPECT_DOUBLE_EQ(extent.Height, 4.175);
    printer.LivingTotal = printer.BuildingTotal = 10;
    printer.DrawAreaSummary(25, true, -1, -1, extent);
    EXPECT_NEAR(extent.Height, 4.875, 1e-12) << "0.35 for each total";
    printer.DrawAreaBreakdown(27, true, -1, -1, 0, extent);
    EXPECT_DOUBLE_EQ(extent.Width, 2.925);
    // 27 rows of 0.15 inch are 4.05, and the rest of the block takes 0.775.
    EXPECT_NEAR(extent.Height, 4.825, 1e-12);
    // A height of 5.0 is passed in place of 0, and the extent takes it over the 4.825 that the
    // rows need.
    printer.DrawAreaBreakdown(27, true, -1, -1, 5.0, extent);
    EXPECT_DOUBLE_EQ(extent.Width, 2.925);
    EXPECT_NEAR(extent.Height, 5.0, 1e-12);
    TDrawableArea area(printer.State);
    // This block has no measuring flag; the position alone tells it not to draw.
    printer.DrawBreakdownAddendum(area, 18, -1, -1, extent);
    EXPECT_DOUBLE_EQ(extent.Width, 3.5);
    EXPECT_NEAR(extent.Height, 2.99, 1e-12);
    printer.Partner.IntegrationSending = true;
    printer.DrawBreakdownAddendum(area, 18, -1, -1, extent);
    // Sending to a partner narrows the block from 3.5 to 3.3 inches.
    EXPECT_DOUBLE_EQ(extent.Width, 3.3);
  });
  EXPECT_TRUE(texts.empty());
}

TEST_F(PageBlocks, TheSummaryShowsEachCodeOnceWithItsGroupTotalOnItsLastRow) {
  const auto texts = drawn([](TPagePrinter& printer) {
    // Four strings make a row: code, description, size and the running total of its code. A star
    // at the end of a figure marks it as acreage.
    printer.SummaryLines = {
        "GLA1", "Main", "  200.00",  "  200.00", "GLA1", "Wing",     "   50.00",  "  250.00",
        "LAND", "Lot",  "    1.15*", "   1.15*", "LAND", "Back lot", "   11.20*", "  12.345*"};
    printer.LivingTotal = 250;
    TPageExtent extent;
    printer.DrawAreaSummary(25, false, 1, 1, extent);
  });
  for (const char* heading :
       {"AREA  CALCULATIONS  SUMMARY", "Code", "Description", "Size", "Net Totals"})
    EXPECT_NE(findText(texts, heading), nullptr) << heading;
  EXPECT_EQ(countText(texts, "GLA1"), 1);
  EXPECT_EQ(countText(texts, "LAND"), 1);
  EXPECT_EQ(countText(texts, "  200.00"), 1) << "the first row's total waits for the group's end";
  const DrawnText* wing = findText(texts, "Wing");
  const DrawnText* groupTotal = findText(texts, "  250.00");
  ASSERT_TRUE(wing && groupTotal);
  EXPECT_EQ(groupTotal->Y, wing->Y);
  EXPECT_EQ(groupTotal->Align, kRight);
  // Right-aligned text is placed by its right edge, here 3.52 inches into the block; sizes end at
  // 2.7.
  EXPECT_EQ(groupTotal->X, deviceX(1 + 3.52));
  // The acreage total split off its sign at the cell's right edge, and the footnote.
  const DrawnText* acres = findText(texts, "  12.345");
  ASSERT_NE(acres, nullptr);
  EXPECT_EQ(acres->X, deviceX(1 + 3.52));
  // The running total of the first LAND row has a star too, but it is not printed because its
  // group goes on.
  EXPECT_EQ(countText(texts, "*"), 3) << "two sizes and the group total";
  EXPECT_NE(findText(texts, "* Acreage rounded to 2 decimal places"), nullptr);
  const DrawnText* size = findText(texts, "    1.15");
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(size->X, deviceX(1 + 2.7));
  EXPECT_EQ(size->Align, kRight);
  const DrawnText* livable = findText(texts, "TOTAL LIVABLE");
  ASSERT_NE(livable, nullptr);
  // 1 + 3.75 + 0.7 - 0.2 is 5.25 inches: the total stands below all 25 rows, although just four
  // are filled.
  EXPECT_TRUE(onRow(livable, 1 + 25 * 0.15 + 0.7 - 0.2));
  EXPECT_NE(findText(texts, "      250"), nullptr);
  EXPECT_NE(findText(texts, "(rounded)"), nullptr);
  EXPECT_EQ(findText(texts, "TOTAL BUILDING"), nullptr);
}

TEST_F(PageBlocks, TheSummaryEndsWithMoreDataWhenRowsRunOut) {
  const auto texts = drawn([](TPagePrinter& printer) {
    // Three rows for a block of two. The group does not end on the second row, yet that row must
    // show the total so far, 200 + 50 = 250.
    printer.SummaryLines = {"GLA1",     "Main",     "  200.00", "  200.00", "GLA1",     "Wing",
                            "   50.00", "  250.00", "GLA1",     "Den",      "   10.00", "  260.00"};
    printer.LivingTotal = 260;
    TPageExtent extent;
    printer.DrawAreaSummary(2, false, 1, 1, extent);
  });
  EXPECT_EQ(findText(texts, "Den"), nullptr);
  const DrawnText* running = findText(texts, "  250.00");
  ASSERT_NE(running, nullptr) << "the running total on the last listed row";
  EXPECT_TRUE(onRow(running, 1.37 + 0.15));
  // The notice takes the place of a third row, at 1.37 + 2 x 0.15 = 1.67 inches.
  EXPECT_TRUE(onRow(findText(texts, "..............more data ............."), 1.37 + 0.3));
  EXPECT_EQ(findText(texts, "  260.00"), nullptr);
}

TEST_F(PageBlocks, BothTotalsTakeOneMoreRowAndSiteAreasTheirOwnTotal) {
  std::vector<std::string> lines;
  for (int i = 0; i < 5; ++i)
    lines.insert(lines.end(), {"GLA1", "Room " + std::to_string(i), "   10.00", "   10.00"});
  auto texts = drawn([&](TPagePrinter& printer) {
    printer.SummaryLines = lines;
    printer.LivingTotal = 50;
    printer.BuildingTotal = 70;
    TPageExtent extent;
    // Asks for four rows with five to list; the fifth fits because both totals are set.
    printer.DrawAreaSummary(4, false, 1, 1, extent);
  });
  EXPECT_NE(findText(texts, "Room 4"), nullptr) << "a fifth row for the second total";
  const DrawnText* livable = findText(texts, "TOTAL LIVABLE");
  const DrawnText* building = findText(texts, "TOTAL BUILDING");
  ASSERT_TRUE(livable && building);
  EXPECT_LT(livable->Y, building->Y);
  EXPECT_EQ(countText(texts, "(rounded)"), 2);

  drawArea({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true, {}, "SITE");
  texts = drawn([](TPagePrinter& printer) {
    printer.SummaryLines = {"SITE", "Subject Site", "10000.00", "10000.00"};
    TPageExtent extent;
    printer.DrawAreaSummary(4, false, 1, 1, extent);
  });
  const DrawnText* site = findText(texts, "TOTAL SITE AREA");
  ASSERT_NE(site, nullptr);
  // The row itself shows the figure twice, as its size and as the total of its group, so the third
  // one is the site total.
  EXPECT_EQ(countText(texts, "10000.00"), 3) << "size, group total and site total";
  EXPECT_EQ(findText(texts, "(rounded)"), nullptr);
}

TEST_F(PageBlocks, ALayoutPreviewDrawsFrameHeadingsAndTotalsOnly) {
  const auto texts = drawn([](TPagePrinter& printer) {
    printer.SetPrintOptions(kOptionLayoutPreview);
    printer.SummaryLines = {"GLA1", "Main", "  200.00", "  200.00"};
    printer.BreakdownLines = {"Main", "  20.00 ", "  10.00 ", "200.00000000 "};
    printer.LivingTotal = 200;
    TPageExtent extent;
    printer.DrawAreaSummary(4, false, 1, 1, extent);
    printer.DrawAreaBreakdown(4, false, 5, 1, 0, extent);
  });
  // Both blocks were given a row named "Main", so this one check covers the summary and the
  // breakdown.
  EXPECT_EQ(findText(texts, "Main"), nullptr);
  EXPECT_NE(findText(texts, "TOTAL LIVABLE"), nullptr);
  EXPECT_NE(findText(texts, "LIVING  AREA  BREAKDOWN"), nullptr);
  EXPECT_NE(findText(texts, "Subtotals"), nullptr);
  EXPECT_EQ(findText(texts, "1 Calculation Total (rounded)"), nullptr);
}

TEST_F(PageBlocks, TheBreakdownTitleFollowsTheTotals) {
  struct Case {
    double living, building;
    const char* title;
  };
  for (const Case c :
       {Case{0, 0, "AREA  BREAKDOWN"}, Case{1, 0, "LIVING  AREA  BREAKDOWN"},
        Case{0, 1, "BUILDING  AREA  BREAKDOWN"}, Case{1, 1, "LIVING/BUILDING AREA BREAKDOWN"}}) {
    const auto texts = drawn([&](TPagePrinter& printer) {
      printer.LivingTotal = c.living;
      printer.BuildingTotal = c.building;
      TPageExtent extent;
      printer.DrawAreaBreakdown(4, false, 1, 1, 0, extent);
    });
    const DrawnText* title = findText(texts, c.title);
    ASSERT_NE(title, nullptr) << c.title;
    EXPECT_EQ(title->Align, kCentre);
    // A centred text is placed by its middle: 97 for the left edge plus half of 274 dots, which is
    // 137, gives 234.
    EXPECT_EQ(title->X, deviceX(1) + deviceWidth(2.85) / 2);
  }
}

TEST_F(PageBlocks, TheBreakdownListsPiecesWithTheirKindsUnlistedOnesAndTheTotal) {
  // Four strings make a piece: the name of its area, two measures and its area with eight
  // decimals. AreaDecimals cuts the last one to "120.00" for print.
  const std::vector<std::string> rectangle = {"Main", "  12.00 ", "  10.00 ", "120.00000000 "};
  auto texts = drawn([&](TPagePrinter& printer) {
    printer.AreaDecimals = 2;
    printer.BreakdownLines = rectangle;
    TPageExtent extent;
    printer.DrawAreaBreakdown(4, false, 1, 1, 0, extent);
  });
  EXPECT_NE(findText(texts, "  12.00  x   10.00 "), nullptr)
      << "no prefix without triangles or arcs";
  EXPECT_NE(findText(texts, "120.00 "), nullptr);
  EXPECT_NE(findText(texts, "1 Calculation Total (rounded)"), nullptr);
  EXPECT_NE(findText(texts, "      120"), nullptr);

  texts = drawn([&](TPagePrinter& printer) {
    printer.AreaDecimals = 2;
    // The lines are filled in by hand, so the flags that say triangles or arcs are present must be
    // set by hand too. They make room for the "0.5 x" and "Curve" prefixes by moving rectangles
    // seven blanks to the right.
    printer.HasStarredItems = printer.HasDegreeItems = true;
    printer.BreakdownLines = rectangle;
    // The last character of the second measure tells the kind of piece: a blank for a rectangle, a
    // star for a triangle, a degree sign for an arc and an exclamation mark for an irregular
    // shape.
    printer.BreakdownLines.insert(printer.BreakdownLines.end(),
                                  {"Main", "   8.00 ", "   6.00*", " 24.00000000 "});
    printer.BreakdownLines.insert(printer.BreakdownLines.end(),
                                  {"Bay", "  15.71 ", "  90.00\u00B0", " 57.08000000 "});
    printer.BreakdownLines.insert(printer.BreakdownLines.end(),
                                  {"Bay", "   0.00 ", "   0.00!", "  3.00000000 "});
    // Deductions come in pairs of name and amount, and the amount carries its own minus sign. They
    // lower the total but are not counted as calculations, so four pieces still read as four.
    printer.LessLines = {"(Less)  Stairs", "-25.00"};
    TPageExtent extent;
    printer.DrawAreaBreakdown(30, false, 1, 1, 0, extent);
  });
  EXPECT_NE(findText(texts, "         12.00  x   10.00 "), nullptr)
      << "seven blanks before a rectangle";
  EXPECT_NE(findText(texts, "0.5 x    8.00  x    6.00"), nullptr);
  // The expected degree sign is the single byte 0xB0, as the metafile holds it.
  EXPECT_NE(findText(texts, "Curve   15.71  @   90.00\xB0"), nullptr);
  EXPECT_NE(findText(texts, "    Irregular shape"), nullptr);
  EXPECT_NE(findText(texts, "(Less)  Stairs"), nullptr);
  EXPECT_NE(findText(texts, "4 Calculations Total (rounded)"), nullptr);
  // The exact sum is 179.08.
  EXPECT_NE(findText(texts, "      179"), nullptr) << "120 + 24 + 57.08 + 3 - 25";

  // Beyond the rows: one piece whole, two as a count with their sum.
  for (const int beyond : {1, 2}) {
    texts = drawn([&](TPagePrinter& printer) {
      printer.AreaDecimals = 2;
      // The area's name takes one of the four rows, so three pieces fill the block and the loop
      // adds one or two more.
      for (int i = 0; i < 3 + beyond; ++i)
        printer.BreakdownLines.insert(
            printer.BreakdownLines.end(),
            {"Main", "  1" + std::to_string(i) + ".00 ", "  10.00 ", "100.00000000 "});
      TPageExtent extent;
      printer.DrawAreaBreakdown(4, false, 1, 1, 0, extent);
    });
    const DrawnText* count = findText(texts, "2 unlisted calculations");
    if (beyond == 1) {
      EXPECT_EQ(count, nullptr);
      // Row 4, counted from 0, is the one just below the four asked for, at 1.37 + 0.6 = 1.97
      // inches. A single extra piece goes there as it is, since a count would take the same space.
      EXPECT_TRUE(onRow(findText(texts, "  13.00  x   10.00 "), 1.37 + 4 * 0.15))
          << "printed whole on the next row";
    } else {
      ASSERT_NE(count, nullptr);
      EXPECT_TRUE(onRow(count, 1.37 + 4 * 0.15));
      // The sum of the two pieces left out, 100 + 100.
      EXPECT_NE(findText(texts, " 200.00 "), nullptr) << "in the width of the widest piece area";
      EXPECT_EQ(findText(texts, "  14.00  x   10.00 "), nullptr);
    }
  }
}

TEST_F(PageBlocks, TheCommentTableKeepsEachLineInItsRow) {
  // The 33 lines are three groups of 11, each a heading and ten lines under it, so the headings
  // are at 0, 11 and 22.
  sketch->CommentTable.CommentLines = std::vector<std::string>(33);
  auto& lines = sketch->CommentTable.CommentLines;
  lines[0] = "Heating";
  lines[1] = "Gas";
  lines[3] = "Oil";
  lines[11] = "Roof";
  lines[22] = "Walls";
  lines[23] = "Brick";
  const auto texts = drawn([](TPagePrinter& printer) {
    TPageExtent extent;
    printer.DrawCommentTable(0, false, 1, 1, 4.075, extent);
  });
  // Empty lines write no text, so the six filled ones are all that the table draws.
  ASSERT_EQ(texts.size(), 6u);
  // The ten lines under a heading share what is left of the half: (2.0 - 0.25) / 10 = 0.175 inch
  // each. "Oil" is the third of them and lands at 1.25 + 0.35 = 1.6 inches.
  const double half = 2.0, step = (half - 0.25) / 10;
  EXPECT_TRUE(onRow(findText(texts, "Heating"), 1.05));
  EXPECT_TRUE(onRow(findText(texts, "Roof"), 1 + half + 0.05));
  EXPECT_EQ(findText(texts, "Walls")->X, deviceX(1 + 1.375));
  EXPECT_TRUE(onRow(findText(texts, "Gas"), 1.25));
  EXPECT_TRUE(onRow(findText(texts, "Oil"), 1.25 + 2 * step)) << "the empty line keeps its row";
  EXPECT_TRUE(onRow(findText(texts, "Brick"), 1 + half + 0.25));
}

TEST_F(PageBlocks, TheCalculationBlockWritesAFormulaPerPiece) {
  // Gives the sides two decimals; the areas in the same formulas are printed with four.
  state.VornwinRegistry->SetInteger(setting::survey::SurveyUnitOfPrecision, 2);
  TDrawableArea* area = drawArea({{0, 0}, {12, 0}, {12, 10}, {0, 10}}, true);
  auto texts = drawn([&](TPagePrinter& printer) {
    TPageExtent extent;
    printer.DrawBreakdownAddendum(*area, 18, 1, 1, extent);
  });
  EXPECT_NE(findText(texts, "First Floor"), nullptr);
  EXPECT_NE(findText(texts, "GLA1"), nullptr);
  EXPECT_NE(findText(texts, "  12.00  x    10.00  =  120.0000"), nullptr);
  EXPECT_NE(findText(texts, "Area total (rounded)     =        120"), nullptr);

  area->ClearBreakdownRecords();
  // Pieces of 10 and 20 take turns, so the twenty add up to 10 x 10 + 10 x 20 = 300.
  for (int i = 0; i < 20; ++i) area->BreakdownRecords.push_back(rectanglePiece(10, 1 + i % 2));
  // With PosNeg at 0 the area counts as negative, which turns the total into -300; the formulas of
  // the pieces keep positive figures.
  area->PosNeg = 0;
  texts = drawn([&](TPagePrinter& printer) {
    TPageExtent extent;
    printer.DrawBreakdownAddendum(*area, 18, 1, 1, extent);
  });
  // The block was asked for 18 rows, and the listed pieces are nine of each size.
  EXPECT_EQ(countText(texts, "  10.00  x     1.00  =  10.0000") +
                countText(texts, "  10.00  x     2.00  =  20.0000"),
            18);
  const DrawnText* unlisted = findText(texts, "   2 unlisted calculations =  10.0000");
  EXPECT_EQ(unlisted, nullptr) << "the last two pieces are 10 and 20";
  // The pieces at index 18 and 19 are left over: 10 + 20 = 30.
  EXPECT_NE(findText(texts, "   2 unlisted calculations =  30.0000"), nullptr);
  EXPECT_NE(findText(texts, "Area total (rounded)     =       -300"), nullptr) << "a negative area";

  // The outline crosses itself at (5, 5). It yields no pieces to list, and the total is 0.
  TDrawableArea* crossed = drawArea({{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true);
  texts = drawn([&](TPagePrinter& printer) {
    TPageExtent extent;
    printer.DrawBreakdownAddendum(*crossed, 18, 1, 1, extent);
  });
  // The heading is two texts, the name of the area and its code.
  ASSERT_EQ(texts.size(), 3u) << "the heading and the total";
  EXPECT_EQ(texts[2].Text, "Area total (rounded)     =          0");
}

TEST_F(PageBlocks, TheCalculationBlockMarksTrianglesAndArcs) {
  state.VornwinRegistry->SetInteger(setting::survey::SurveyUnitOfPrecision, 2);
  // A 10 x 10 square with a half circle on its top side: a rectangle and an arc piece.
  TDrawableArea* area = drawArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, {0, 0, 1, 0});
  const auto texts = drawn([&](TPagePrinter& printer) {
    TPageExtent extent;
    printer.DrawBreakdownAddendum(*area, 18, 1, 1, extent);
  });
  ASSERT_GE(texts.size(), 4u);
  // The order of the pieces is left open, and the comparison stops at the equals sign, so the
  // areas themselves are not checked here.
  bool rectangle = false, arc = false;
  for (const DrawnText& text : texts) {
    rectangle |= text.Text.starts_with("         10.00  x    10.00  =");
    arc |= text.Text.starts_with("Curve    15.71  @   180.00\xB0 =");
  }
  EXPECT_TRUE(rectangle) << "seven blanks before the rectangle";
  EXPECT_TRUE(arc);
}

}  // namespace
}  // namespace vorn
