// A sketch page on its form, drawn into a page metafile: title, section bars, subject
// block, frame, case and file numbers, footer, scale, comments and the summary region.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/output/page_printer.h"
#include "app/output/tests/page_printer_fixture.h"
#include "app/output/tests/page_records.h"
#include "platform/win/tests/scoped_environment.h"

namespace vorn {
namespace {

using Records = std::vector<std::vector<int>>;
// Function numbers of the Windows metafile records searched for below. A record's parameters are
// stored last first, so a MoveTo or LineTo reads {function, y, x}, and a PatBlt reads {function,
// raster operation low, high, height, width, y, x}.
constexpr int kPatBlt = 0x061D, kMoveTo = 0x0214, kLineTo = 0x0213;

// True only if the records of the run follow one another with nothing in between; a pen or colour
// change in the middle of the run would make it fail.
bool holdsRun(const Records& records, const Records& run) {
  return std::search(records.begin(), records.end(), run.begin(), run.end()) != records.end();
}

// Each test changes the sketch or the settings first and then calls frame(), which makes a new
// printer every time. The records that come back are read either as texts, through textsOf, or as
// raw numbers.
class PageFrame : public PagePrinterTest {
 protected:
  // The base set-up has to run first, because it points KVLINK at the font file that the printers
  // made later read.
  void SetUp() override {
    PagePrinterTest::SetUp();
    auto& fields = sketch->Subject.Fields;
    // The list is positional. An empty entry matters as much as a filled one, since a field
    // without a value must leave its label off the page. Seven of the twelve entries are filled.
    fields = {"",           "",   "12 Elm Street", "Springfield",
              "",           "OR", "97477",         "J. Doe",
              "First Bank", "",   "A. Smith",      ""};
  }
  // The records of a page frame on the form with the options, after `prepare`.
  Records frame(
      std::int32_t formId, std::uint32_t options,
      const std::function<void(TPagePrinter&)>& prepare = [](TPagePrinter&) {}) {
    // The printer lives inside the lambda, so it is gone before recordedBy closes the metafile.
    // `prepare` runs after the options and the sketch are set, so it can override both. The check
    // on the result does not stop the test, and the records are still returned.
    return recordedBy([&](HDC dc) {
      TPagePrinter printer(dc, formId, state);
      printer.SetPrintOptions(options);
      printer.AttachSketch(window);
      prepare(printer);
      EXPECT_EQ(printer.DrawPageFrame(), kPrintOk);
    });
  }
  // Horizontal positions carry the printer's XShift of 0.01 inch before they become 96ths: 0.28
  // gives 0.29 * 96 = 27.84, so 28. Rounding has to happen after the shift to agree with the
  // printer.
  static int deviceX(double x) { return int(std::lround((x + 0.01) * 96)); }
  // Vertical positions and lengths get no shift: 0.95 gives 91.2, so 91.
  static int device(double length) { return int(std::lround(length * 96)); }
  // A text may sit up to 3 units below its nominal row but not above it; for 0.25 that is 24 to
  // 27. A missing text counts as not on the row, so callers may pass findText's result unchecked.
  static bool onRow(const DrawnText* text, double y) {
    return text && text->Y >= device(y) && text->Y <= device(y) + 3;
  }
  // Whether a label box was filled at (x, y) running down over the length.
  static bool barAt(const Records& records, double y, double length) {
    // The function number is compared first, which keeps shorter records from being indexed past
    // their end. The width in r[4] is not compared, so a bar is known by its top, its length and
    // its left edge at 28.
    return std::ranges::any_of(records, [&](const auto& r) {
      return r[0] == kPatBlt && r[3] == device(length) && r[5] == device(y) &&
             r[6] == deviceX(0.28);
    });
  }
};

TEST_F(PageFrame, StandardLegalPutsEveryPartInItsPlace) {
  // 256 is the standard legal form. 56 is 0x38, the option word that most tests here start from.
  const Records records = frame(256, 56);
  const auto texts = textsOf(records);
  const DrawnText* title = findText(texts, "SKETCH/AREA TABLE ADDENDUM");
  ASSERT_NE(title, nullptr);
  // With centred alignment X names the middle of the text: 25 for the left margin plus half of 768
  // gives 409.
  EXPECT_EQ(title->X, deviceX(0.25) + device(8.0) / 2);
  EXPECT_EQ(title->Align, TA_CENTER);
  EXPECT_TRUE(onRow(title, 0.25));
  for (const char* bar : {"SUBJECT", "IMPROVEMENTS SKETCH", "AREA CALCULATIONS"})
    EXPECT_NE(findText(texts, bar), nullptr) << bar;
  // The three bars stack down the left side, each starting 0.01 inch below the end of the one
  // above: 0.95 + 0.84 = 1.79, then 1.8 + 6.94 = 8.74, then 8.75. In device units the first starts
  // at 91 and is 81 long.
  EXPECT_TRUE(barAt(records, 0.95, 0.84));
  EXPECT_TRUE(barAt(records, 1.8, 6.94));
  EXPECT_TRUE(barAt(records, 8.75, 4.66));
  // Both terms are rounded before they are added, and the half is an integer division: 91 + 81 / 2
  // = 131.
  EXPECT_EQ(findText(texts, "SUBJECT")->Y, device(0.95) + device(0.84) / 2)
      << "centred along its bar";

  // The frame box from (0.42, 0.95), 7.8 wide and 12.45 high.
  const std::vector<std::vector<int>> box = {{kMoveTo, device(0.95), deviceX(0.42)},
                                             {kLineTo, device(0.95), deviceX(0.42 + 7.8)},
                                             {kLineTo, device(0.95 + 12.45), deviceX(0.42 + 7.8)},
                                             {kLineTo, device(0.95 + 12.45), deviceX(0.42)}};
  // The run goes clockwise from the upper left corner (41, 91) to (790, 91), (790, 1286) and (41,
  // 1286). The left side that would close the box is not part of the run.
  EXPECT_TRUE(holdsRun(records, box));

  // The credit and the form code share the footer row at 13.45, unit 1291, just under the frame's
  // bottom edge at 1286. The credit is centred on the same 409 as the title.
  const DrawnText* credit = findText(texts, "Vornay Windows - Vornay Software");
  ASSERT_NE(credit, nullptr);
  EXPECT_TRUE(onRow(credit, 13.45));
  EXPECT_EQ(credit->X, deviceX(0.25) + device(8.0) / 2);
  const DrawnText* code = findText(texts, "Vrn8100-w Vorn2");
  ASSERT_NE(code, nullptr);
  // Right aligned, so X is where the code ends: 8.21 * 96 gives 788, just inside the frame's right
  // edge at 790.
  EXPECT_EQ(code->X, deviceX(8.2));
  EXPECT_EQ(code->Align, TA_RIGHT);
  EXPECT_TRUE(onRow(code, 13.45));

  // The label and the ratio are separate texts with their own positions, 702 and 745, so each is
  // looked up by itself.
  const DrawnText* scale = findText(texts, "Scale: ");
  ASSERT_NE(scale, nullptr);
  EXPECT_EQ(scale->X, deviceX(7.3));
  EXPECT_TRUE(onRow(scale, 8.8));
  const DrawnText* ratio = findText(texts, "1 = 10");
  ASSERT_NE(ratio, nullptr);
  EXPECT_EQ(ratio->X, deviceX(7.75));

  // Seven of the ten subject fields: County and the two addresses are empty.
  for (const char* label :
       {"Property Address", "City", "State", "Zip", "Borrower", "Lender/Client", "Appraiser Name"})
    EXPECT_NE(findText(texts, label), nullptr) << label;
  // An empty value takes its label away with it instead of leaving a label with a blank behind it.
  for (const char* label : {"County", "L/C Address", "Appr Address"})
    EXPECT_EQ(findText(texts, label), nullptr) << label;
  const DrawnText* city = findText(texts, "Springfield");
  ASSERT_NE(city, nullptr);
  // The row lies 0.197 inch below the top of the subject block at 0.95, which makes it unit 110.
  EXPECT_TRUE(onRow(city, 0.95 + 0.197));
  // Only the order is fixed: the value stands to the right of its label, at a distance left open.
  EXPECT_GT(city->X, findText(texts, "City")->X);
  EXPECT_NE(findText(texts, "Comments:"), nullptr);
  // The headings inside the region are spelled with two blanks between the words, which tells them
  // apart from the "AREA CALCULATIONS" bar.
  EXPECT_NE(findText(texts, "AREA  CALCULATIONS  SUMMARY"), nullptr);
  EXPECT_NE(findText(texts, "AREA  BREAKDOWN"), nullptr);
  EXPECT_EQ(findText(texts, "Case No"), nullptr) << "no case number given";
}

TEST_F(PageFrame, CaseAndFileNumbersSitAboveTheFrameAndCommentsBelowTheSketch) {
  // Set before frame() is called, because the page is drawn within that call. The set-up gives no
  // case number, and without one the label is absent too.
  sketch->Subject.Fields[TSubjectInformation::CaseNo] = "C-17";
  sketch->Subject.Fields[TSubjectInformation::FileNo] = "F-4";
  // The middle line is empty on purpose, to show that it still takes up its row.
  sketch->SketchComments.CommentLines = {"North is up", "", "Measured twice"};
  const auto texts = textsOf(frame(256, 56));
  const DrawnText* caseLabel = findText(texts, "Case No");
  ASSERT_NE(caseLabel, nullptr);
  // The label starts 0.08 inch inside the frame's left edge, at 49, and its row at 0.8, unit 77,
  // is above the frame's top at 91.
  EXPECT_EQ(caseLabel->X, deviceX(0.42 + 0.08));
  EXPECT_TRUE(onRow(caseLabel, 0.8));
  EXPECT_TRUE(onRow(findText(texts, "C-17"), 0.8));
  const DrawnText* fileLabel = findText(texts, "File No");
  ASSERT_NE(fileLabel, nullptr);
  EXPECT_EQ(fileLabel->X, deviceX(0.42 + 5.45));
  EXPECT_NE(findText(texts, "F-4"), nullptr);
  // Comment rows are 0.15 inch apart, so the third line lands at 8.15 + 2 * 0.15 = 8.45. Dropping
  // the empty line would put it at 8.30.
  EXPECT_TRUE(onRow(findText(texts, "North is up"), 8.15));
  EXPECT_TRUE(onRow(findText(texts, "Measured twice"), 8.45)) << "an empty line keeps its row";
  EXPECT_EQ(findText(texts, "Measured twice")->X, deviceX(1.5));
}

// Without a case number the file's name takes its place; a sketch kept deep in folders
// prints its name alone, clear of the "File No" field.
TEST_F(PageFrame, ShowFileNamePrintsTheNameOfTheSketchFile) {
  // The set-up leaves the case number empty, which is the condition for the file name to be shown
  // in its place.
  state.VornwinRegistry->SetBoolean(setting::printing::ShowFileName, true);
  sketch->Subject.Fields[TSubjectInformation::FileNo] = "F-4";
  // The paths cover forward slashes with blanks in the folder names, backslashes with a drive
  // letter, and a bare name without any folder. All must print the same text.
  for (const char* path : {"/home/ann/Appraisals 2026/Smith residence, Springfield/house.VN2",
                           "C:\\SKETCHES\\house.VN2", "house.VN2"}) {
    SCOPED_TRACE(path);
    window.Instance()->Block->InstanceFileName = path;
    const auto texts = textsOf(frame(256, 56));
    const DrawnText* name = findText(texts, "house.VN2");
    ASSERT_NE(name, nullptr);
    // The name starts exactly where the "Case No" label would.
    EXPECT_EQ(name->X, deviceX(0.42 + 0.08));
    EXPECT_TRUE(onRow(name, 0.8));
    // The whole path must not appear as a text. For the bare name, path and name are the same
    // string, so there the count is one. Wrapping the literal in std::string compares characters,
    // not pointers.
    EXPECT_EQ(countText(texts, path), path == std::string("house.VN2") ? 1 : 0);
  }
}

TEST_F(PageFrame, OptionsSettingsAndFormsLeaveTheirPartsOut) {
  // One page to draw, and which of its parts must then be present. The flags are expected results,
  // not inputs.
  struct Case {
    std::int32_t form;
    std::uint32_t options;
    std::int32_t labelStyle;
    bool title, bars, subject, summary;
  };
  // The partner's pictures lose the title and the bars but keep the subject and the summary. Label
  // style 2 takes away the bars alone. Forms 260 and 261 keep only their title of these four
  // parts.
  const Case cases[] = {
      {256, 56, 0, true, true, true, true},
      {256, 56 | kOptionIntegrationPicture, 0, false, false, true, true},
      {256, 56, 2, true, false, true, true},
      {260, 56, 0, true, false, false, false},
      {261, 56, 0, true, false, false, false},
  };
  for (const Case& c : cases) {
    // Written on every pass, so that style 2 of the third row does not carry over into the rows
    // after it.
    state.VornwinRegistry->SetInteger(setting::printing::TextLabelStyle, c.labelStyle);
    const auto texts = textsOf(frame(c.form, c.options));
    const std::string where = std::to_string(c.form) + " " + std::to_string(c.options) + " style " +
                              std::to_string(c.labelStyle);
    // The title's wording depends on the form, so the text looked for is chosen first and its
    // presence is then compared with the flag.
    EXPECT_EQ(findText(texts, c.form == 256 ? "SKETCH/AREA TABLE ADDENDUM" : "BUILDING SKETCH") !=
                  nullptr,
              c.title)
        << where;
    EXPECT_EQ(findText(texts, "IMPROVEMENTS SKETCH") != nullptr, c.bars) << where;
    EXPECT_EQ(findText(texts, "Springfield") != nullptr, c.subject) << where;
    EXPECT_EQ(findText(texts, "AREA  CALCULATIONS  SUMMARY") != nullptr, c.summary) << where;
    // The scale and the credit stay on every page of the table, whatever else is left out. The
    // comments heading depends on the form alone.
    EXPECT_NE(findText(texts, "Scale: "), nullptr) << where;
    EXPECT_EQ(findText(texts, "Comments:") != nullptr, c.form == 256) << where;
    EXPECT_EQ(findText(texts, "Vornay Windows - Vornay Software") != nullptr, true) << where;
  }
}

TEST_F(PageFrame, ASitePlanPageShowsTheSurveyDescriptionUnlessTheSurveyAddendumIsAsked) {
  // The area code "SITE" is what makes this a site plan page; it is the only area on the sketch.
  drawArea({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true, {}, "SITE");
  auto texts = textsOf(frame(256, 56));
  EXPECT_NE(findText(texts, "SURVEY  DESCRIPTION"), nullptr);
  EXPECT_EQ(findText(texts, "AREA CALCULATIONS"), nullptr);
  EXPECT_EQ(findText(texts, "AREA  CALCULATIONS  SUMMARY"), nullptr);
  // With the addendum asked for, the description leaves the page and the ordinary summary returns
  // in its place, now with a total for the site.
  texts = textsOf(frame(256, 56 | kOptionSurveyAddendum));
  EXPECT_EQ(findText(texts, "SURVEY  DESCRIPTION"), nullptr);
  EXPECT_NE(findText(texts, "AREA  CALCULATIONS  SUMMARY"), nullptr);
  EXPECT_NE(findText(texts, "TOTAL SITE AREA"), nullptr);
}

TEST_F(PageFrame, TheRegionShrinksTheBlocksToFit) {
  // Thirty rooms, more than the region can list. They are numbered from 0 in the order drawn, so
  // the last room shown tells how many rows fitted.
  for (int i = 0; i < 30; ++i)
    drawArea({{0, 0}, {10, 0}, {10, 10.0 + i}, {0, 10.0 + i}}, true)->AreaName =
        "Room " + std::to_string(i);
  auto texts = textsOf(frame(256, 56));
  // Rooms 0 to 23 are the 24 rows that fit. The line about more data stands in for the remaining
  // six.
  EXPECT_NE(findText(texts, "Room 23"), nullptr);
  EXPECT_EQ(findText(texts, "Room 24"), nullptr) << "24 rows fit";
  EXPECT_NE(findText(texts, "..............more data ............."), nullptr);
  // The breakdown ends level with the summary: their total lines share a row.
  const DrawnText* livable = findText(texts, "TOTAL LIVABLE");
  const DrawnText* calculations = findText(texts, "30 Calculations Total (rounded)");
  ASSERT_TRUE(livable && calculations);
  EXPECT_EQ(livable->Y, calculations->Y);

  // An area of a second kind brings a total line of its own, and the list gives up rows for it:
  // the last room shown is now 21 instead of 23.
  drawArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, {}, "GBA1")->AreaName = "Shop";
  texts = textsOf(frame(256, 56));
  EXPECT_NE(findText(texts, "Room 21"), nullptr) << "21 rows and one for the second total";
  EXPECT_EQ(findText(texts, "Room 22"), nullptr);
  EXPECT_NE(findText(texts, "TOTAL BUILDING"), nullptr);
}

TEST_F(PageFrame, APageMetafileCarriesTheBrandLineInTheSketchBlock) {
  // DrawPageFrame is not called here, so the brand line found comes from DrawSketch.
  const auto texts = textsOf(recordedBy([&](HDC dc) {
    TPagePrinter printer(dc, 256, state);
    printer.SetPrintOptions(56);
    printer.AttachSketch(window);
    printer.DrawSketch(-1);
  }));
  const DrawnText* brand = findText(texts, "Sketch by Vornay Windows\x99");
  ASSERT_NE(brand, nullptr);
  // The line starts 0.1 inch inside the block's left edge, at unit 54, and 0.1 above its bottom:
  // 1.8 + 6.2 - 0.1 = 7.9, unit 758.
  EXPECT_EQ(brand->X, deviceX(0.45 + 0.1));
  EXPECT_TRUE(onRow(brand, 1.8 + 6.2 - 0.1));
}

TEST_F(PageFrame, WithoutThePageFontFileThePageIsDrawnWithoutTexts) {
  drawArea({{10, 10}, {50, 10}, {50, 40}, {10, 40}}, true);
  // Must come before the printers are made, since a printer takes its font file name from KVLINK
  // when it is constructed. It goes out of scope at the end of the body, before TearDown drops the
  // fixture's own value, so the two are undone in reverse order.
  const ScopedEnvironment link{"KVLINK", root};
  // frame() also checks for kPrintOk, so a page without its fonts still counts as drawn.
  const Records frameRecords = frame(256, 56);
  EXPECT_TRUE(textsOf(frameRecords).empty());
  const std::vector<std::vector<int>> frameBox = {{kMoveTo, device(0.95), deviceX(0.42)},
                                                  {kLineTo, device(0.95), deviceX(0.42 + 7.8)}};
  EXPECT_TRUE(holdsRun(frameRecords, frameBox));
  const Records drawing = recordedBy([&](HDC dc) {
    TPagePrinter printer(dc, 256, state);
    printer.SetPrintOptions(56);
    printer.AttachSketch(window);
    printer.DrawSketch(-1);
  });
  EXPECT_TRUE(textsOf(drawing).empty()) << "no brand line";
  constexpr int kPolyline = 0x0325, kPolygon = 0x0324;
  // Any of the three record kinds may carry the outline. The page frame is not drawn here, so its
  // box cannot be what is found.
  EXPECT_TRUE(std::ranges::any_of(drawing, [](const auto& r) {
    return r[0] == kLineTo || r[0] == kPolyline || r[0] == kPolygon;
  })) << "the outline is drawn";
}

}  // namespace
}  // namespace vorn
