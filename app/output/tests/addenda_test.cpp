// The calculation and survey addendum pages of the Standard Legal form: how many there
// are, which blocks and texts each page draws, read back from page metafiles, and a
// print job on the PDF printer with exactly one sheet for each page it counted.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/output/page_printer.h"
#include "app/output/tests/page_printer_fixture.h"
#include "app/output/tests/page_records.h"
#include "app/output/tests/printed_pdf_fixture.h"

namespace vorn {
namespace {

constexpr std::uint32_t kCalculations = kOptionCalcAddendum | kOptionShowFrame | kOptionAllPages;

class Addenda : public PagePrinterTest {
 protected:
  // Areas named "Room <first>" on: 10 x 10 ft squares side by side on the current page.
  void squares(int count, const std::string& code = "GLA1", int first = 1) {
    for (int i = 0; i < count; ++i) {
      const double x = 12.0 * i;
      drawArea({{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}}, true, {}, code)->AreaName =
          "Room " + std::to_string(first + i);
    }
  }
  // A closed SITE area of n vertices round a circle.
  void siteTract(int vertices) {
    std::vector<pnt_2d> points;
    for (int i = 0; i < vertices; ++i) {
      const double a = 2 * std::numbers::pi * i / vertices;
      points.push_back({500 + 400 * std::cos(a), 500 + 400 * std::sin(a)});
    }
    drawArea(points, true, {}, "SITE")->AreaName.clear();
  }
  std::vector<DrawnText> drawn(std::uint32_t options,
                               const std::function<void(TPagePrinter&)>& steps) {
    return textsOf(recordedBy([&](HDC dc) {
      TPagePrinter printer(dc, kStandardLegal, state);
      printer.SetPrintOptions(options);
      printer.AttachSketch(window);
      steps(printer);
    }));
  }
  std::int32_t calculationPages() {
    std::int32_t pages = -1;
    drawn(kCalculations, [&](TPagePrinter& printer) {
      pages = printer.DrawCalculationAddenda(-1);
      EXPECT_EQ(printer.CalcAddendumPages, pages);
    });
    return pages;
  }
  // The names heading the calculation blocks, 0.4 inch into either column.
  static std::vector<std::string> areaNames(const std::vector<DrawnText>& texts) {
    const auto column = [](double x) { return int(std::lround((x + 0.4 + 0.01) * 96)); };
    std::vector<std::string> names;
    for (const DrawnText& text : texts)
      if (text.Text.starts_with("Room ") && (text.X == column(0.69) || text.X == column(4.46)))
        names.push_back(text.Text);
    return names;
  }
};

TEST_F(Addenda, OnePageWithItsOwnSummaryHoldsSixBlocksAPage) {
  squares(7);
  EXPECT_EQ(calculationPages(), 2);
  // Overall page 3 is addendum page 2: the blocks from index 6 on.
  const auto second = drawn(kCalculations, [](TPagePrinter& printer) {
    EXPECT_EQ(printer.TotalPages, 3);
    printer.DrawAddendumPage(3);
  });
  EXPECT_EQ(areaNames(second), std::vector<std::string>{"Room 7"});
  EXPECT_EQ(countText(second, "CALCULATIONS ADDENDUM"), 1);
  EXPECT_EQ(countText(second, "INDIVIDUAL AREA - BREAKDOWN CALCULATIONS"), 1);
  EXPECT_EQ(countText(second, "Page 3 of 3"), 1);

  const auto all =
      drawn(kCalculations, [](TPagePrinter& printer) { printer.DrawCalculationAddenda(0); });
  EXPECT_EQ(areaNames(all).size(), 7u);
  EXPECT_EQ(countText(all, "CALCULATIONS ADDENDUM"), 2);
  const auto first =
      drawn(kCalculations, [](TPagePrinter& printer) { printer.DrawCalculationAddenda(2); });
  EXPECT_EQ(areaNames(first).size(), 6u);
  EXPECT_EQ(countText(first, "AREA CALCULATIONS"), 0) << "the sketch page has the summary";
}

TEST_F(Addenda, WithTwoSketchPagesTheFirstAddendumPageCarriesTheSummary) {
  squares(6);
  addPage();
  squares(5, "GLA1", 7);
  EXPECT_EQ(calculationPages(), 3) << "4 + 6 + 1";
  struct Case {
    std::int32_t page;
    std::vector<std::string> names;
  };
  const Case cases[] = {{3, {"Room 1", "Room 2", "Room 3", "Room 4"}},
                        {4, {"Room 5", "Room 6", "Room 7", "Room 8", "Room 9", "Room 10"}},
                        {5, {"Room 11"}}};
  for (const Case& c : cases) {
    const auto texts =
        drawn(kCalculations, [&](TPagePrinter& printer) { printer.DrawAddendumPage(c.page); });
    EXPECT_EQ(areaNames(texts), c.names) << "page " << c.page;
    EXPECT_EQ(countText(texts, "AREA CALCULATIONS"), c.page == 3 ? 1 : 0) << "page " << c.page;
  }
}

TEST_F(Addenda, WhichAreasHaveACalculationBlock) {
  squares(3, "NCA");
  EXPECT_EQ(calculationPages(), 0);
  siteTract(8);
  EXPECT_EQ(calculationPages(), 0) << "a site area without its details shown";
  page->AreaList.Areas().back()->ShowSiteBreakdown = 1;
  EXPECT_EQ(calculationPages(), 1);
  const auto none = drawn(kCalculations & ~kOptionCalcAddendum, [](TPagePrinter& printer) {
    EXPECT_EQ(printer.DrawCalculationAddenda(0), 0);
  });
  EXPECT_TRUE(none.empty());
}

TEST_F(Addenda, TheSettingsNameTheCalculationPages) {
  squares(1);
  registry->SetText(setting::printing::FormAddendaTitle, "AREA FIGURES");
  registry->SetText(setting::printing::FormBreakdownLabel, "EACH AREA");
  const auto texts =
      drawn(kCalculations, [](TPagePrinter& printer) { printer.DrawAddendumPage(2); });
  EXPECT_EQ(countText(texts, "AREA FIGURES"), 1);
  EXPECT_EQ(countText(texts, "EACH AREA"), 1);
  EXPECT_EQ(countText(texts, "CALCULATIONS ADDENDUM"), 0);
}

TEST_F(Addenda, SurveyPagesFollowTheCalculationPages) {
  squares(7);
  siteTract(12);
  const auto texts = drawn(kCalculations | kOptionSurveyAddendum, [](TPagePrinter& printer) {
    EXPECT_EQ(printer.CalcAddendumPages, 2);
    EXPECT_EQ(printer.SurveyAddendumPages, 1);
    printer.DrawAddendumPage(printer.PageCount + printer.CalcAddendumPages + 1);
  });
  EXPECT_EQ(countText(texts, "SURVEY  ADDENDUM"), 1);
  EXPECT_EQ(countText(texts, "METES  AND  BOUNDS"), 1);
  EXPECT_EQ(countText(texts, "Tract 1"), 1);
  EXPECT_EQ(countText(texts, "Page 4 of 4"), 1);
  EXPECT_TRUE(areaNames(texts).empty());
  const auto beyond = drawn(kCalculations | kOptionSurveyAddendum,
                            [](TPagePrinter& printer) { printer.BeginSurveyAddendumPage(2); });
  EXPECT_TRUE(beyond.empty()) << "a survey page above the count draws nothing";
}

// Jobs on the PDF printer, read back with the PDF tools.
class AddendaPrinted : public PrintedToPdf<Addenda> {
 protected:
  static std::string pages(std::int32_t count) {
    std::string line = "Pages:           " + std::to_string(count) + "\n";
    return line;
  }
};

// Counts its addenda again on every sheet it prints, as a preview or a count would.
class CountingWhilePrinting : public TPagePrinter {
 public:
  explicit CountingWhilePrinting(ProgramState& state)
      : TPagePrinter(nullptr, kStandardLegal, state) {}
  std::int16_t DrawPageFrame() override {
    AddendumPageCount(*this);
    return TPagePrinter::DrawPageFrame();
  }
};

TEST_F(AddendaPrinted, OneSheetForEveryPageCounted) {
  squares(7);
  siteTract(120);
  CountingWhilePrinting printer(state);
  printer.SetPrintOptions(4156);
  ASSERT_EQ(printer.PrintPages(window, 0), kPrintOk);
  EXPECT_EQ(printer.CalcAddendumPages, 2);
  EXPECT_GE(printer.SurveyAddendumPages, 2);
  const std::string info = run("pdfinfo", {});
  EXPECT_NE(info.find(pages(printer.TotalPages)), std::string::npos) << info;
  EXPECT_NE(info.find("612 x 1008 pts"), std::string::npos) << info;
  // The reader puts one blank between words however wide the gap: the titles' two
  // blanks are checked on the metafiles above.
  const std::string text = run("pdftotext", {"-layout"});
  for (const std::string& expected :
       {std::string("CALCULATIONS ADDENDUM"),
        std::string("INDIVIDUAL AREA - BREAKDOWN CALCULATIONS"), std::string("SURVEY ADDENDUM"),
        std::string("METES AND BOUNDS"), std::string("List continues on next page..."),
        "Page 3 of " + std::to_string(printer.TotalPages)})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
}

// A site's name beyond ASCII heads its description as it was typed, in the page's survey
// block and on the survey addendum, whether the sketch is measured in feet or in metres.
TEST_F(AddendaPrinted, ASitesNameIsPrintedAsTyped) {
  const std::string name = "Lot 5 \u2013 C\u00f4te \u00bd";
  siteTract(6);
  page->AreaList.Areas().back()->AreaName = name;
  for (const std::int32_t unit : {kUnitFeet, kUnitMetres}) {
    sketch->Measurement = unit;
    for (const std::uint32_t options : {56u, 56u | kOptionSurveyAddendum}) {
      SCOPED_TRACE(testing::Message() << "unit " << unit << ", options " << options);
      ASSERT_EQ(PrintSketchPages(window, options, 0), kPrintOk);
      const std::string text = run("pdftotext", {"-layout"});
      // The line above the description's header; the area summary names the area too.
      const std::size_t header = text.find("Beginning at a point");
      ASSERT_NE(header, std::string::npos) << text;
      const std::size_t end = text.rfind('\n', header);
      ASSERT_NE(end, std::string::npos);
      const std::size_t start = text.rfind('\n', end - 1) + 1;
      EXPECT_NE(text.substr(start, end - start).find(name), std::string::npos) << text;
    }
  }
}

TEST_F(AddendaPrinted, NoQualifyingAreasNoAddendumSheet) {
  squares(2, "NCA");
  addPage();
  squares(1, "NCA");
  ASSERT_EQ(PrintSketchPages(window, 56 | kOptionCalcAddendum, 0), kPrintOk);
  const std::string info = run("pdfinfo", {});
  EXPECT_NE(info.find(pages(2)), std::string::npos) << info;
}

}  // namespace
}  // namespace vorn
