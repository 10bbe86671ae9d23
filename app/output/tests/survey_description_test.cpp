// The legal description laid out in the page's survey block and on survey addendum
// pages of the Standard Legal form, read back from page metafiles. Lines are one row of
// 0.15 inch each, so that rows and places are exact.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/output/page_printer.h"
#include "app/output/tests/page_printer_fixture.h"
#include "app/output/tests/page_records.h"

namespace vorn {
namespace {

constexpr double kRow = 0.15;

// Every line takes one row of 0.15 inch; the x and wrap width of each line measured.
class OneRowPrinter : public TPagePrinter {
 public:
  using TPagePrinter::TPagePrinter;
  // Takes x and y by reference and moves y down one row however long the text is, so a line's
  // place follows from its index alone.
  double DrawWrappedText(double& x, double& y, double width, std::int16_t elementId,
                         std::uint8_t mode, const std::string& text, std::uint8_t align,
                         std::int32_t& lines) override {
    // An align of 255 asks for a measurement, so nothing is drawn; other values draw the text at
    // once.
    if (align == 255)
      wraps.push_back({x, width});
    else
      DrawElementText(elementId, mode, x, y, width, text, align);
    lines = 1;
    y += kRow;
    return kRow;
  }
  struct Wrap {
    double x, width;
  };
  std::vector<Wrap> wraps;
};

class SurveyDescription : public PagePrinterTest {
 protected:
  // A closed SITE area of n vertices round a circle: its description has n + 6 lines.
  void tract(int vertices) {
    std::vector<pnt_2d> points;
    for (int i = 0; i < vertices; ++i) {
      const double a = 2 * std::numbers::pi * i / vertices;
      points.push_back({1000 * std::cos(a), 1000 * std::sin(a)});
    }
    // Without a name the title reads "Tract 1", which the tests look for.
    drawArea(points, true, {}, "SITE")->AreaName.clear();
  }
  std::vector<DrawnText> drawn(std::int32_t form,
                               const std::function<void(OneRowPrinter&)>& steps) {
    // Each call records a new printer's output and returns its texts in drawing order, which the
    // index checks below depend on.
    return textsOf(recordedBy([&](HDC dc) {
      OneRowPrinter printer(dc, form, state);
      printer.AttachSketch(window);
      steps(printer);
    }));
  }
  // Inches to device units at 96 an inch, with an inset of 0.01: 0.52 gives 0.53 * 96 = 50.88, so
  // 51.
  static int deviceX(double x) { return int(std::lround((x + 0.01) * 96)); }
  static bool at(const DrawnText& text, double x, double y) {
    // The top may lie up to 3 units below the row: for 8.79 it may be 844 to 847.
    const int top = int(std::lround(y * 96));
    return text.X == deviceX(x) && text.Y >= top && text.Y <= top + 3;
  }
  static std::vector<DrawnText> startingWith(const std::vector<DrawnText>& texts,
                                             const std::string& start) {
    std::vector<DrawnText> found;
    for (const DrawnText& text : texts)
      if (text.Text.starts_with(start)) found.push_back(text);
    return found;
  }
};

TEST_F(SurveyDescription, TheBlockHoldsTwentyNineRowsThenSaysItIsTruncated) {
  tract(25);  // 31 lines
  std::int32_t pages = -1;
  auto texts = drawn(kStandardLegal,
                     [&](OneRowPrinter& printer) { pages = printer.DrawSurveyDescription(1, 0); });
  EXPECT_EQ(pages, 1);
  // The block has 30 rows, and the last is kept for the note while more than one line is left, so
  // 29 of the 31 lines are printed.
  ASSERT_EQ(texts.size(), 30u) << "29 lines and the note";
  EXPECT_EQ(texts[0].Text, "Tract 1");
  EXPECT_TRUE(at(texts[0], 0.52, 8.79));
  EXPECT_TRUE(at(texts[1], 0.52, 8.79 + kRow)) << "the header";
  for (const DrawnText& call : startingWith(texts, "THENCE")) EXPECT_EQ(call.X, deviceX(0.67));
  EXPECT_EQ(texts[29].Text, "Description truncated...");
  EXPECT_TRUE(at(texts[29], 0.52, 8.79 + 29 * kRow));

  registry->SetBoolean(setting::printing::Enumerated, true);
  texts =
      drawn(kStandardLegal, [](OneRowPrinter& printer) { printer.DrawSurveyDescription(1, 0); });
  // With 25 vertices the numbers take two digits, so call 1 is padded with a space.
  const auto calls = startingWith(texts, " 1 - THENCE");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].X, deviceX(0.52)) << "numbered calls keep the place of the line before";
}

TEST_F(SurveyDescription, ALastLineOfOneRowTakesTheKeptRow) {
  // 24 + 6 = 30 lines: once 29 rows are filled, the single line left, a blank one, goes where the
  // note would.
  tract(24);  // 30 lines
  const auto texts =
      drawn(kStandardLegal, [](OneRowPrinter& printer) { printer.DrawSurveyDescription(1, 0); });
  ASSERT_EQ(texts.size(), 30u);
  EXPECT_EQ(texts.back().Text, " ");
  EXPECT_EQ(countText(texts, "Description truncated..."), 0);
}

TEST_F(SurveyDescription, ShortCallsFillThreeColumns) {
  registry->SetBoolean(setting::survey::SurveyShortCalls, true);
  tract(60);  // title, 60 calls and four closing lines; the empty header takes no row
  std::vector<OneRowPrinter::Wrap> wraps;
  const auto texts = drawn(kStandardLegal, [&](OneRowPrinter& printer) {
    printer.DrawSurveyDescription(1, 0);
    // Copied out because the printer ends with drawn().
    wraps = printer.wraps;
  });
  // The columns start 2.6 inches apart but share a right edge at 7.8: 0.52 + 7.28 = 3.12 + 4.68 =
  // 5.72 + 2.08.
  const double lefts[] = {0.52, 3.12, 5.72}, widths[] = {7.28, 4.68, 2.08};
  for (int column = 0; column < 3; ++column) {
    // A full column holds 29 lines, so the columns begin at texts 0, 29 and 58, and the third
    // takes the remaining 7 of 65.
    const std::size_t first = std::size_t(29 * column);
    ASSERT_LT(first, texts.size());
    EXPECT_TRUE(at(texts[first], lefts[column], 8.79)) << "column " << column + 1;
    const auto wrap = std::ranges::find_if(
        wraps, [&](const OneRowPrinter::Wrap& w) { return std::fabs(w.x - lefts[column]) < 1e-9; });
    ASSERT_NE(wrap, wraps.end());
    EXPECT_NEAR(wrap->width, widths[column], 1e-9);
  }
  EXPECT_EQ(texts[29].Text.substr(0, 2), "  ") << "the line that overflowed column 1";
  EXPECT_EQ(texts.size(), 65u) << "all of it fits in the three columns";
  EXPECT_EQ(countText(texts, "Description truncated..."), 0);
}

TEST_F(SurveyDescription, NothingWithoutASurveyBlockOrSurveyAreas) {
  // The form has a survey block, but a house is not a survey area, so neither the block nor the
  // addenda take a page.
  drawArea({{0, 0}, {10, 0}, {10, 10}}, true);  // a house
  auto texts = drawn(kStandardLegal, [](OneRowPrinter& printer) {
    EXPECT_EQ(printer.DrawSurveyDescription(1, 0), 0);
    printer.SetPrintOptions(kOptionSurveyAddendum | kOptionShowFrame);
    EXPECT_EQ(printer.DrawSurveyAddenda(0), 0);
  });
  EXPECT_TRUE(texts.empty());
  tract(4);
  // Now there is a tract, but this form has no survey block.
  texts = drawn(kLegalSketchOnly, [](OneRowPrinter& printer) {
    EXPECT_EQ(printer.DrawSurveyDescription(1, 0), 0);
    EXPECT_EQ(printer.DrawSurveyDescription(2, 0), 0);
  });
  EXPECT_TRUE(texts.empty());
}

TEST_F(SurveyDescription, AddendumPagesContinueTheText) {
  tract(150);  // 156 lines: 75 a page
  std::int32_t counted = 0, printed = 0;
  const auto texts = drawn(kStandardLegal, [&](OneRowPrinter& printer) {
    printer.SetPrintOptions(kOptionSurveyAddendum | kOptionShowFrame);
    printer.AttachSketch(window);
    // -1 counts the pages and sets SurveyAddendumPages; 0 then draws them all. The three headings
    // found below, not six, show that counting draws nothing.
    counted = printer.DrawSurveyAddenda(-1);
    EXPECT_EQ(printer.SurveyAddendumPages, 3);
    printed = printer.DrawSurveyAddenda(0);
  });
  EXPECT_EQ(counted, 3);
  EXPECT_EQ(printed, 3);
  EXPECT_EQ(countText(texts, "SURVEY  ADDENDUM"), 3);
  EXPECT_EQ(countText(texts, "METES  AND  BOUNDS"), 3);
  EXPECT_EQ(countText(texts, "Vornay Windows - Vornay Software"), 3) << "each page's footer";
  EXPECT_EQ(countText(texts, "List continues on next page..."), 2);

  // Lines in page order: the first of each page at the top, below the subject block.
  std::vector<DrawnText> lines;
  // The header is not picked up, so lines[0] is the title and lines[n] is call n: title, 150
  // calls, area and perimeter make 153.
  for (const DrawnText& text : texts)
    if (text.Text == "Tract 1" || text.Text.starts_with("THENCE") ||
        text.Text.starts_with("Said") || text.Text.starts_with("Perimeter"))
      lines.push_back(text);
  ASSERT_GE(lines.size(), 152u);
  EXPECT_TRUE(at(lines[0], 0.52, 1.84));
  // Page 1 holds the title, the header and 73 calls; page 2 starts with call 74.
  const auto continues =
      std::ranges::find(texts, std::string("List continues on next page..."), &DrawnText::Text);
  // Searching on from the note skips page 1's calls, so the first match is the first call of page
  // 2.
  const auto next = std::ranges::find_if(
      continues, texts.end(), [](const DrawnText& t) { return t.Text.starts_with("THENCE"); });
  ASSERT_NE(next, texts.end());
  EXPECT_TRUE(at(*next, 0.67, 1.84));
  EXPECT_EQ(next->Text, lines[74].Text);

  // Drawing page 2 alone begins only page 2 and draws only its lines.
  const auto second = drawn(kStandardLegal, [&](OneRowPrinter& printer) {
    printer.SetPrintOptions(kOptionSurveyAddendum | kOptionShowFrame);
    printer.AttachSketch(window);
    printer.DrawSurveyAddenda(2);
  });
  EXPECT_EQ(countText(second, "SURVEY  ADDENDUM"), 1);
  // Page 2 of 3 still has a page after it, so it carries the note.
  EXPECT_EQ(countText(second, "List continues on next page..."), 1);
  EXPECT_EQ(countText(second, "Tract 1"), 0);
  EXPECT_EQ(startingWith(second, "THENCE").front().Text, next->Text);
}

}  // namespace
}  // namespace vorn
