// The summary lines: areas in the order of the code table with running totals per code,
// open and failed areas, acreage, subtracted areas, the breakdown pieces, whole numbers.

#include <gtest/gtest.h>

#include "app/model/settings.h"
#include "app/output/page_printer.h"
#include "app/output/tests/page_printer_fixture.h"

namespace vorn {
namespace {

using Lines = std::vector<std::string>;

// Checks the text rows and totals that a page printer derives from a sketch's areas. A test draws
// its areas, attaches the window to a TPagePrinter and then calls BuildSummaryLines, whose three
// flags ask for all pages, whole numbers and the breakdown. The results are flat lists of strings:
// four to a summary row or breakdown piece, two to a subtracted area. Numbers are padded with
// blanks on the left, so the expected strings must match in width as well as in value.
class SummaryLines : public PagePrinterTest {
 protected:
  void SetUp() override {
    PagePrinterTest::SetUp();
    state.VornwinRegistry->SetInteger(setting::survey::SurveyUnitOfPrecision, 1);
  }
  // Rectangles share the corner at the origin and may overlap, as an area's size comes from its
  // own outline. Passing false for close leaves the outline unfinished.
  TDrawableArea* rectangle(const std::string& code, const std::string& name, double width,
                           double height, bool close = true) {
    TDrawableArea* area =
        drawArea({{0, 0}, {width, 0}, {width, height}, {0, height}}, close, {}, code);
    area->AreaName = name;
    return area;
  }
  static Lines row(const std::string& code, const std::string& name, const std::string& size,
                   const std::string& total) {
    return {code, name, size, total};
  }
  // Strings the rows together, because SummaryLines has no nesting.
  static Lines joined(std::initializer_list<Lines> rows) {
    Lines all;
    for (const Lines& r : rows) all.insert(all.end(), r.begin(), r.end());
    return all;
  }
};

// The areas are drawn out of order on purpose: GLA2 comes before GLA1 here but after it in the
// result, and the NCA shed gets no row.
TEST_F(SummaryLines, FollowTheCodeTableWithRunningTotalsAndAcreage) {
  rectangle("GLA2", "Upstairs", 10, 10);
  rectangle("GLA1", "Main", 20, 10);
  rectangle("BSMT", "Cellar", 10, 10);
  rectangle("NCA", "Shed", 5, 5);
  rectangle("GLA1", "Wing", 10, 5);
  rectangle("LAND", "Lot", 250, 200);
  rectangle("LAND", "Back lot", 200, 200);
  TPagePrinter printer(nullptr, 256, state);
  printer.AttachSketch(window);
  printer.BuildSummaryLines(false, false, true);
  // Land of an acre (43560 square feet) or more is shown in acres with a star: 50000 gives 1.15*.
  // The back lot's 40000 stays in square feet, yet the running total of 90000 is 2.07*.
  EXPECT_EQ(printer.SummaryLines, joined({row("GLA1", "Main", "  200.00", "  200.00"),
                                          row("GLA1", "Wing", "   50.00", "  250.00"),
                                          row("GLA2", "Upstairs", "  100.00", "  100.00"),
                                          row("BSMT", "Cellar", "  100.00", "  100.00"),
                                          row("LAND", "Lot", "    1.15*", "    1.15*"),
                                          row("LAND", "Back lot", "40000.00", "    2.07*")}));
  // 200 + 50 + 100 from the GLA codes; basement and land do not count as living area.
  EXPECT_DOUBLE_EQ(printer.LivingTotal, 350);
  EXPECT_DOUBLE_EQ(printer.BuildingTotal, 0);
  EXPECT_TRUE(printer.LessLines.empty());
  // The living areas' pieces only, in the widths of the widest: one rectangle each.
  ASSERT_EQ(printer.BreakdownLines.size(), 12u);
  EXPECT_EQ(Lines(printer.BreakdownLines.begin(), printer.BreakdownLines.begin() + 4),
            (Lines{"Main", "   20.0 ", "   10.0 ", "200.00000000 "}));
  // Three pieces of four strings make twelve, so the third piece starts at index 8.
  EXPECT_EQ(printer.BreakdownLines[8], "Upstairs");
  // The width leaves out the blank that ends each figure: "   20.0" is seven characters.
  EXPECT_EQ(printer.BreakdownWidth, 7);
  EXPECT_FALSE(printer.HasStarredItems);
  EXPECT_FALSE(printer.HasDegreeItems);
}

TEST_F(SummaryLines, AcresOfAMetricSketchAreCountedInSquareMetres) {
  sketch->Measurement = kUnitMetres;
  rectangle("LAND", "Lot", 250, 200);
  TPagePrinter printer(nullptr, 256, state);
  printer.AttachSketch(window);
  printer.BuildSummaryLines(false, false, false);
  // 50000 square metres at about 4046.86 to the acre make 12.36.
  EXPECT_EQ(printer.SummaryLines, row("LAND", "Lot", "   12.36*", "   12.36*"));
}

TEST_F(SummaryLines, AnAreaBeingDrawnIsOpenAndSoIsEveryLaterTotalOfItsCode) {
  TDrawableArea* drawing = rectangle("GLA1", "Main", 20, 10, false);
  rectangle("GLA1", "Wing", 10, 5);
  rectangle("GBA1", "Shop", 10, 10);
  // The area is marked as the one being drawn, besides having an unfinished outline.
  page->AreaList.CurrentArea = drawing;
  TPagePrinter printer(nullptr, 256, state);
  printer.AttachSketch(window);
  printer.BuildSummaryLines(false, false, true);
  // The wing's own size is known, but its running total would include the open area. GBA1 starts a
  // total of its own and is not affected.
  EXPECT_EQ(printer.SummaryLines,
            joined({row("GLA1", "Main", "Open", "Open"), row("GLA1", "Wing", "   50.00", "Open"),
                    row("GBA1", "Shop", "  100.00", "  100.00")}));
  EXPECT_DOUBLE_EQ(printer.LivingTotal, 50);
  EXPECT_DOUBLE_EQ(printer.BuildingTotal, 100);
  ASSERT_EQ(printer.BreakdownLines.size(), 8u) << "no pieces of the open area";
  EXPECT_EQ(printer.BreakdownLines[0], "Wing");
}

TEST_F(SummaryLines, AFailedCalculationIsInvalidAndASubtractedAreaIsLess) {
  TDrawableArea* house = rectangle("GLA1", "Main", 20, 20);
  // A rectangle without extent and an outline whose sides cross at (5, 5) both fail to calculate;
  // their rows say Invalid and leave the total empty.
  rectangle("GLA1", "Crossed", 0, 0);
  drawArea({{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true, {}, "GLA2")->AreaName = "Bowtie";
  TDrawableArea* stairs = rectangle("OTH", "Stairs", 5, 5);
  // The pointer is set on the house and names the stairs; it is the area pointed to that is listed
  // as less, 5 x 5 = 25.
  house->SubtractFromPtr = stairs;
  TPagePrinter printer(nullptr, 256, state);
  printer.AttachSketch(window);
  printer.BuildSummaryLines(false, false, true);
  ASSERT_EQ(printer.SummaryLines.size(), 16u);
  // Four strings a row, so this slice is the second and third of four rows.
  EXPECT_EQ(Lines(printer.SummaryLines.begin() + 4, printer.SummaryLines.begin() + 12),
            joined({row("GLA1", "Crossed", "Invalid", ""), row("GLA2", "Bowtie", "Invalid", "")}));
  EXPECT_EQ(printer.LessLines, (Lines{"(Less)  Stairs", "-25.00"}));
}

TEST_F(SummaryLines, WholeNumbersDropTheDecimalsForTheRunOnly) {
  rectangle("GLA1", "Main", 20.25, 10);
  TPagePrinter printer(nullptr, 256, state);
  printer.AttachSketch(window);
  printer.BuildSummaryLines(false, true, true);
  // 20.25 x 10 = 202.5 is rounded up to 203. The breakdown rounds the sides but keeps the decimals
  // of the product.
  EXPECT_EQ(printer.SummaryLines, row("GLA1", "Main", "     203", "     203"));
  EXPECT_EQ(printer.BreakdownLines, (Lines{"Main", "     20 ", "     10 ", "202.50000000 "}));
  // The decimals must be back at their normal values once the run is over.
  EXPECT_EQ(printer.DimensionDecimals, 1);
  EXPECT_EQ(printer.AreaDecimals, 2);
}

TEST_F(SummaryLines, AllPagesListsEveryPageAndAnEmptyPageNothing) {
  rectangle("GLA1", "Main", 20, 10);
  TSketchPage* empty = addPage();
  TPagePrinter printer(nullptr, 256, state);
  printer.AttachSketch(window);
  ASSERT_EQ(printer.Page, empty);
  // A leftover entry proves that the lists are cleared even when the page has no areas.
  printer.SummaryLines = {"stale"};
  printer.BuildSummaryLines(false, false, true);
  EXPECT_TRUE(printer.SummaryLines.empty());
  EXPECT_TRUE(printer.BreakdownLines.empty());
  EXPECT_TRUE(printer.LessLines.empty());
  EXPECT_EQ(printer.LivingTotal, 0);
  EXPECT_EQ(printer.BuildingTotal, 0);
  // With all pages asked for, the first page's area appears although the attached page is the
  // empty one.
  printer.BuildSummaryLines(true, false, false);
  EXPECT_EQ(printer.SummaryLines, row("GLA1", "Main", "  200.00", "  200.00"));
  EXPECT_TRUE(printer.BreakdownLines.empty()) << "not asked for";
  EXPECT_EQ(printer.Page, empty) << "the attached page comes back";
}

}  // namespace
}  // namespace vorn
