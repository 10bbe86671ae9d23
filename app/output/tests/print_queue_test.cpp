// A sketch printed to a print system queue: a queue of the test's own print system,
// listed before the PDF printer, receives the job. Its own program, as the printer object
// lists the queues there are when the program first asks.

#include <gtest/gtest.h>

#include "app/output/page_printer.h"
#include "app/output/tests/page_printer_fixture.h"
#include "platform/gdi/tests/outside_tool.h"
#include "platform/print/printer_object.h"
#include "platform/print/tests/private_print_system.h"

namespace vorn {
namespace {

constexpr const char* kQueue = "VornSketchTestQueue";
auto* const printSystem = print::testing::PrivatePrintSystem::Install({kQueue});

class PrintQueue : public PagePrinterTest {
 protected:
  void SetUp() override {
    if (!printSystem->Missing().empty()) GTEST_SKIP() << printSystem->Missing();
    PagePrinterTest::SetUp();
  }
};

TEST_F(PrintQueue, AJobToTheQueueLeavesItsPagesInTheQueuesFolder) {
  for (int i = 0; i < 2; ++i) addPage();
  TPagePrinter printer(nullptr, 256, state);
  const auto queue = std::ranges::find(printer.Printers, kQueue);
  const auto pdfPrinter = std::ranges::find(printer.Printers, print::kPdfPrinter);
  ASSERT_NE(queue, printer.Printers.end());
  EXPECT_LT(queue, pdfPrinter) << "the system's queues come first";

  print::ThePrinter().SetPrinterIndex(int(queue - printer.Printers.begin()));
  ASSERT_EQ(PrintSketchPages(window, 56, 0), kPrintOk);
  const auto printed = printSystem->Printed(kQueue);
  ASSERT_EQ(printed.size(), 1u);
  const auto info = gdi::testing::runTool("pdfinfo", {QString::fromStdString(printed[0].string())});
  EXPECT_NE(info.out.find("Pages:           3\n"), std::string::npos) << info.out;
}

}  // namespace
}  // namespace vorn
