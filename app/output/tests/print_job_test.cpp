// Sketches printed as jobs on the PDF printer and read back with the PDF tools: the pages
// on their paper, their texts and where they sit, the frame and the drawing in pixels.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>

#include "app/model/exceptions.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/trace.h"
#include "app/output/page_printer.h"
#include "app/output/tests/printed_pdf_fixture.h"
#include "platform/print/printer_object.h"
#include "platform/settings/ini_file.h"
#include "platform/settings/locations.h"

namespace vorn {
namespace {

// Prints a three-page sketch to a PDF file and checks the outcome from outside, through the page
// count, paper size, extracted text and pixels that the PDF tools report. The base SetUp has to
// run first, as it makes the sketch and points the shared printer object at the PDF printer and
// the output file. Some tests print through PrintSketchPages; others drive a TPagePrinter directly
// to make a page or the job fail, or to look up printers. Since the printer object is shared, the
// paper and output file set on it outlast a single job.
class PrintedSketch : public PrintedPdfTest {
 protected:
  void SetUp() override {
    PrintedPdfTest::SetUp();
    sketch->Subject.Fields[TSubjectInformation::PropertyAddress] = "12 Elm Street";
    sketch->Subject.Fields[TSubjectInformation::Borrower] = "J. Doe";
    // A 40 x 30 ft house on each of three pages.
    for (int i = 0; i < 3; ++i) {
      // The base fixture already supplies the first page, so two are added.
      if (i > 0) addPage();
      drawArea({{10, 10}, {50, 10}, {50, 40}, {10, 40}}, true);
    }
    sketch->CurrentPage = page;
  }
};

TEST_F(PrintedSketch, EveryPageOnItsFormInOneJob) {
  // 56 includes the kOptionAllPages bit, so three pages are printed although the last argument is
  // a single page index.
  ASSERT_EQ(PrintSketchPages(window, 56, 0), kPrintOk);
  const std::string info = run("pdfinfo", {});
  EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
  // At 72 points an inch this is 8.5 x 14 inches, legal paper.
  EXPECT_NE(info.find("612 x 1008 pts"), std::string::npos) << info;
  const std::string text = run("pdftotext", {"-layout"});
  // The reader puts one blank between words however wide the gap.
  for (const char* expected : {"SKETCH/AREA TABLE ADDENDUM", "SUBJECT", "IMPROVEMENTS SKETCH",
                               "AREA CALCULATIONS SUMMARY", "TOTAL LIVABLE", "Page 2 of 3",
                               "Scale:", "1 = 10", "Vrn8100-w Vorn2", "12 Elm Street", "J. Doe"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;

  // Every length at its inch on paper: the scale text's box, in points.
  const std::string boxes = run("pdftotext", {"-bbox", "-f", "1", "-l", "1"});
  std::smatch word;
  // The two groups capture the left and top edges of the word's box, in points from the sheet's
  // top left corner.
  const std::regex scaleBox(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>Scale:</word>)re");
  ASSERT_TRUE(std::regex_search(boxes, word, scaleBox)) << boxes;
  // Dividing by 72 turns points into inches; the tolerance of 0.03 inch is about two points.
  EXPECT_NEAR(std::stod(word[1]) / 72, 7.31, 0.03);
  EXPECT_NEAR(std::stod(word[2]) / 72, 8.8, 0.03);

  // The first page at 96 dots an inch without smoothing.
  const QImage sheet = firstPage();
  ASSERT_FALSE(sheet.isNull());
  const auto dark = [&](int x, int y) { return qGray(sheet.pixel(x, y)) < 128; };
  // ASSERT stops at the first gap instead of reporting up to 1196 rows. The rows checked just
  // beyond either end leave a little room for rounding.
  for (int y = 91; y <= 1286; ++y) ASSERT_TRUE(dark(41, y)) << "the frame's left edge at row " << y;
  EXPECT_FALSE(dark(41, 89));
  EXPECT_FALSE(dark(41, 1289));
  // The outline's extent inside the sketch block: 40 x 30 ft at 10 ft an inch.
  int left = sheet.width(), right = -1, top = sheet.height(), bottom = -1;
  // The scanned window starts to the right of the frame's edge at column 41, so that line cannot
  // widen the extent. The limits start inverted: if nothing is dark, right - left is negative and
  // the check fails.
  for (int y = 180; y < 760; ++y)
    for (int x = 50; x < 780; ++x)
      if (dark(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // 40 ft at 10 ft an inch is 4 inches, or 384 pixels at 96 an inch; 30 ft gives 288.
  EXPECT_NEAR(right - left, 384, 2);
  EXPECT_NEAR(bottom - top, 288, 2);
}

TEST_F(PrintedSketch, WithoutAllPagesTheCurrentPageAloneOnTheFormsPaper) {
  const std::vector<TSketchPage*> pages = sketch->Pages();
  sketch->CurrentPage = pages[1];
  // The name occurs on the second page alone, so finding it in the text proves which page was
  // printed.
  pages[1]->AreaList.Areas().front()->AreaName = "Garage Loft";
  sketch->FormId = 257;
  ASSERT_EQ(PrintSketchPages(window, 56 & ~kOptionAllPages, 1), kPrintOk);
  const std::string info = run("pdfinfo", {});
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
  // Form 257 takes letter paper, 8.5 x 11 inches, instead of the legal sheet of the other tests.
  EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;
  const std::string text = run("pdftotext", {"-layout"});
  EXPECT_NE(text.find("Garage Loft"), std::string::npos) << "the current page's summary";
  EXPECT_EQ(text.find("Page 1 of"), std::string::npos);
}

TEST_F(PrintedSketch, TheJobTakesThePaperOfTheForm) {
  struct Case {
    std::int32_t form;
    short paper;
  };
  // Legal and letter alternate, so a paper size left over from the case before would fail the next
  // one.
  for (const Case c : {Case{256, DMPAPER_LEGAL}, Case{257, DMPAPER_LETTER},
                       Case{261, DMPAPER_LEGAL}, Case{260, DMPAPER_LETTER}}) {
    sketch->FormId = c.form;
    ASSERT_EQ(PrintSketchPages(window, 56 & ~kOptionAllPages, 0), kPrintOk);
    std::string device, driver, port;
    DEVMODEA mode{};
    // The printer object still holds the job's mode after printing; the three names are filled in
    // as well but not needed here.
    print::ThePrinter().GetPrinter(device, driver, port, mode);
    EXPECT_EQ(mode.dmPaperSize, c.paper) << c.form;
  }
}

// The breakdown block adds up what the summary does: a piece of an area that counts
// negative is printed and summed negative.
TEST_F(PrintedSketch, TheBreakdownTotalIsTheLivingTotal) {
  struct Piece {
    double width, height;
    bool positive;
  };
  // The totals follow from the pieces: 1200 - 100 = 1100, 1200 + 100 = 1300 and 1200 - 100 - 20 =
  // 1080. A null negativePiece means there is no negative figure to look for.
  const struct {
    std::vector<Piece> pieces;
    const char* total;
    const char* negativePiece;
  } cases[] = {{{{40, 30, true}, {10, 10, false}}, "1100", "-100.00"},
               {{{40, 30, true}, {10, 10, true}}, "1300", nullptr},
               {{{40, 30, true}, {10, 10, false}, {5, 4, false}}, "1080", "-20.00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    // A fresh page for each case, printed alone, keeps the pieces of earlier cases out of the
    // totals.
    addPage();
    double x = 0;
    for (const Piece& piece : c.pieces) {
      drawArea({{x, 0}, {x + piece.width, 0}, {x + piece.width, piece.height}, {x, piece.height}},
               true)
          ->PosNeg = piece.positive;
      // The gap of 5 ft keeps the rectangles apart: after a 40 ft piece the next starts at 45.
      x += piece.width + 5;
    }
    const auto last = std::int32_t(sketch->Pages().size()) - 1;
    ASSERT_EQ(PrintSketchPages(window, 56 & ~kOptionAllPages, last), kPrintOk);
    const std::string text = run("pdftotext", {"-layout"});
    // The matches hold iterators into text, so text must stay alive and unchanged until they have
    // been compared.
    std::smatch living, breakdown;
    ASSERT_TRUE(
        std::regex_search(text, living, std::regex(R"(TOTAL LIVABLE +\(rounded\) +(-?\d+))")))
        << text;
    ASSERT_TRUE(std::regex_search(text, breakdown,
                                  std::regex(R"(\d+ Calculations? Total +\(rounded\) +(-?\d+))")))
        << text;
    EXPECT_EQ(living[1], c.total);
    EXPECT_EQ(breakdown[1], c.total);
    if (c.negativePiece) {
      EXPECT_NE(text.find(c.negativePiece), std::string::npos) << text;
    }
  }
}

// A page printer whose frame fails on the sheet of one page.
class FailingOnePage : public TPagePrinter {
 public:
  FailingOnePage(std::int32_t failing, ProgramState& state)
      : TPagePrinter(nullptr, 256, state), failing_(failing) {}
  std::int16_t DrawPageFrame() override {
    // Counted before the check, so frames includes the sheet that fails.
    ++frames;
    if (CurrentPageNo == failing_) return kNoMemory;
    return TPagePrinter::DrawPageFrame();
  }
  int frames = 0;

 private:
  std::int32_t failing_;
};

TEST_F(PrintedSketch, APageThatFailedIsReportedThoughLaterPagesPrint) {
  FailingOnePage printer(1, state);
  printer.SetPrintOptions(56);
  // The error of the first page must survive the two pages that succeed after it and become the
  // result of the whole job.
  EXPECT_EQ(printer.PrintPages(window, 0), kNoMemory);
  EXPECT_EQ(printer.frames, 3);
  // The device context is given up after a failed page too.
  EXPECT_EQ(printer.DC, nullptr);
  const std::string text = run("pdftotext", {"-layout"});
  EXPECT_NE(text.find("Page 3 of 3"), std::string::npos);
  EXPECT_EQ(text.find("Page 1 of 3"), std::string::npos);
}

TEST_F(PrintedSketch, APageDrawingThatRaisesLeavesTheRestOfTheJob) {
  TPagePrinter printer(nullptr, 256, state);
  printer.SetPrintOptions(56);
  // The hook throws on each page. The exception is caught and traced page by page, so the caller
  // still gets kPrintOk and the rest of the sheet is printed.
  printer.PageDrawing = [](TSketchPage&, HDC, const PagePlacement&) {
    throw Exception("the engine failed");
  };
  EXPECT_EQ(printer.PrintPages(window, 0), kPrintOk);
  EXPECT_EQ(printer.DC, nullptr);

  std::ifstream log(TraceLogPath());
  int traced = 0;
  for (std::string line; std::getline(log, line);)
    traced += line.find("Exception in TDrawableSketchPage.PrintSketch") != std::string::npos;
  EXPECT_EQ(traced, 3) << "one line for each page";

  const std::string info = run("pdfinfo", {});
  EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
  const std::string text = run("pdftotext", {"-layout"});
  for (const char* expected : {"IMPROVEMENTS SKETCH", "TOTAL LIVABLE", "Page 3 of 3"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;

  // The sketch block keeps its frame but shows no outline.
  const QImage sheet = firstPage();
  ASSERT_FALSE(sheet.isNull());
  const auto dark = [&](int x, int y) { return qGray(sheet.pixel(x, y)) < 128; };
  // This dark pixel shows that the sheet was drawn at all; otherwise a blank picture would also
  // pass the count of zero below.
  EXPECT_TRUE(dark(41, 500)) << "the frame's left edge";
  int outline = 0;
  for (int y = 200; y < 740; ++y)
    for (int x = 60; x < 760; ++x) outline += dark(x, y);
  EXPECT_EQ(outline, 0);
}

TEST_F(PrintedSketch, AJobThatCannotBeginReachesTheCaller) {
  // Two ways to fail at the start: no file name at all, and a file in a folder that does not
  // exist.
  for (const std::string& file :
       {std::string(), dir.filePath("missing/folder/sketch.pdf").toStdString()}) {
    print::ThePrinter().SetOutputFile(file);
    TPagePrinter printer(nullptr, 256, state);
    printer.SetPrintOptions(56);
    // Unlike a failed page, which comes back as a result code, a job that cannot start throws.
    // Both device contexts must be null afterwards and the shared printer idle, or the next round
    // could not begin afresh.
    EXPECT_THROW(printer.PrintPages(window, 0), print::PrinterError) << file;
    EXPECT_EQ(printer.DC, nullptr);
    EXPECT_EQ(printer.RefDC, nullptr);
    EXPECT_FALSE(print::ThePrinter().Printing());
  }
}

TEST_F(PrintedSketch, TheDefaultPrinterComesFromTheProfile) {
  TPagePrinter printer(nullptr, 256, state);
  DefaultPrinterFields fields{};
  std::strcpy(fields.Name.data(), "kept");
  EXPECT_STREQ(printer.GetDefaultPrinter(fields), "");
  EXPECT_STREQ(fields.Name.data(), "kept") << "no profile value leaves the fields";
  // A fixed list makes the index predictable: HP sits at 1. Index 0 is also the fallback when
  // there is no match, so the default printer must not come first.
  printer.Printers = {"Laser", "HP", "Plotter"};
  EXPECT_EQ(printer.GetDefaultPrinterIndex(), 0) << "no profile value";

  std::filesystem::create_directories(settings::configFolder());
  settings::IniFile(settings::configFolder() / "win.ini")
      .writeString("Windows", "Device", "HP,winspool,LPT1:");
  // The result is the value's second field with .drv added; the name and port go into the fields.
  EXPECT_STREQ(printer.GetDefaultPrinter(fields), "winspool.drv");
  EXPECT_STREQ(fields.Name.data(), "HP");
  EXPECT_STREQ(fields.Port.data(), "LPT1:");
  EXPECT_EQ(printer.GetDefaultPrinterIndex(), 1);
  printer.Printers = {"Laser", "Plotter"};
  EXPECT_EQ(printer.GetDefaultPrinterIndex(), 0) << "a printer the list lacks";

  // A value longer than the profile gives keeps its first 1023 characters, and each
  // field what its 64 characters hold.
  const std::string longName(2000, 'n');
  settings::IniFile(settings::configFolder() / "win.ini")
      .writeString("Windows", "Device", longName + ",winspool,LPT1:");
  // The name takes up the 1023 characters that are read, so no comma is left: the driver is empty
  // and the suffix stands alone.
  EXPECT_STREQ(printer.GetDefaultPrinter(fields), ".drv");
  EXPECT_EQ(std::string(fields.Name.data()), std::string(63, 'n'));
  EXPECT_STREQ(fields.Port.data(), "") << "the port lay beyond the 1023 characters";
}

TEST_F(PrintedSketch, NoPrinterKeepsAnObject) {
  TPagePrinter printer(nullptr, 256, state);
  for (std::int32_t index : {0, 1, std::int32_t(printer.Printers.size()) - 1})
    EXPECT_EQ(printer.GetPrinterObject(index), nullptr) << index;
  // With an empty list even index 0 is out of range, and the answer is still null.
  printer.Printers.clear();
  EXPECT_EQ(printer.GetPrinterObject(0), nullptr);
}

}  // namespace
}  // namespace vorn
