// Sketches printed as jobs on the PDF printer and read back with the PDF tools: the pages
// on their paper, their texts and where they sit, the frame and the drawing in pixels.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <regex>

#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/output/page_printer.h"
#include "app/output/tests/page_printer_fixture.h"
#include "platform/gdi/tests/outside_tool.h"
#include "platform/print/printer_object.h"

namespace vorn {
namespace {

class PrintedSketch : public PagePrinterTest {
 protected:
  void SetUp() override {
    PagePrinterTest::SetUp();
    print::Printer& printer = print::ThePrinter();
    const auto& names = printer.Printers();
    printer.SetPrinterIndex(int(std::ranges::find(names, print::kPdfPrinter) - names.begin()));
    pdf = dir.filePath("sketch.pdf").toStdString();
    printer.SetOutputFile(pdf);
    sketch->Subject.Fields[2] = "12 Elm Street";
    sketch->Subject.Fields[7] = "J. Doe";
    // A 40 x 30 ft house on each of three pages.
    for (int i = 0; i < 3; ++i) {
      if (i > 0) addPage();
      drawArea({{10, 10}, {50, 10}, {50, 40}, {10, 40}}, true);
    }
    sketch->CurrentPage = page;
  }
  void TearDown() override {
    print::ThePrinter().SetOutputFile("");
    PagePrinterTest::TearDown();
  }
  // The tool's output on the job's file; "-" sends a converter's to its standard output.
  std::string run(const char* tool, QStringList arguments) {
    arguments << QString::fromStdString(pdf);
    if (std::string_view(tool) != "pdfinfo") arguments << "-";
    const auto ran = gdi::testing::runTool(tool, arguments);
    EXPECT_TRUE(ran.started) << tool << " could not be run";
    return ran.out;
  }

  QTemporaryDir dir;
  std::string pdf;
};

TEST_F(PrintedSketch, EveryPageOnItsFormInOneJob) {
  ASSERT_EQ(PrintSketchPages(window, 56, 0), kPrintOk);
  const std::string info = run("pdfinfo", {});
  EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
  EXPECT_NE(info.find("612 x 1008 pts"), std::string::npos) << info;
  const std::string text = run("pdftotext", {"-layout"});
  // The reader puts one blank between words however wide the gap.
  for (const char* expected : {"SKETCH/AREA TABLE ADDENDUM", "SUBJECT", "IMPROVEMENTS SKETCH",
                               "AREA CALCULATIONS SUMMARY", "TOTAL LIVABLE", "Page 2 of 3", "Scale:", "1 = 10",
                               "Vrn8100-w Vorn2", "12 Elm Street", "J. Doe"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected;

  // Every length at its inch on paper: the scale text's box, in points.
  const std::string boxes = run("pdftotext", {"-bbox", "-f", "1", "-l", "1"});
  std::smatch word;
  const std::regex scaleBox(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>Scale:</word>)re");
  ASSERT_TRUE(std::regex_search(boxes, word, scaleBox)) << boxes;
  EXPECT_NEAR(std::stod(word[1]) / 72, 7.31, 0.03);
  EXPECT_NEAR(std::stod(word[2]) / 72, 8.8, 0.03);

  // The first page at 96 dots an inch without smoothing.
  const QString picture = dir.filePath("page");
  gdi::testing::runTool("pdftoppm", {"-r", "96", "-aa", "no", "-aaVector", "no", "-f", "1", "-l", "1", "-singlefile",
                                     "-png", QString::fromStdString(pdf), picture});
  const QImage sheet(picture + ".png");
  ASSERT_FALSE(sheet.isNull());
  const auto dark = [&](int x, int y) { return qGray(sheet.pixel(x, y)) < 128; };
  for (int y = 91; y <= 1286; ++y) ASSERT_TRUE(dark(41, y)) << "the frame's left edge at row " << y;
  EXPECT_FALSE(dark(41, 89));
  EXPECT_FALSE(dark(41, 1289));
  // The outline's extent inside the sketch block: 40 x 30 ft at 10 ft an inch.
  int left = sheet.width(), right = -1, top = sheet.height(), bottom = -1;
  for (int y = 180; y < 760; ++y)
    for (int x = 50; x < 780; ++x)
      if (dark(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  EXPECT_NEAR(right - left, 384, 2);
  EXPECT_NEAR(bottom - top, 288, 2);
}

}  // namespace
}  // namespace vorn
