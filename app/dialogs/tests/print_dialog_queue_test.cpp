// The print dialog sending a sketch to the queues of the test's own print system, after
// the PDF printer and when a queue fails. Its own program, as the printer object lists
// the queues there are when the program first asks.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/dialogs/print_dialog.h"
#include "app/program/program.h"
#include "app/program/tests/program_fixture.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/output/page_printer.h"
#include "app/output/tests/page_printer_fixture.h"
#include "platform/gdi/tests/outside_tool.h"
#include "platform/print/printer_object.h"
#include "platform/print/tests/private_print_system.h"
#include "platform/stream/streams.h"
#include "platform/win/message_box.h"

using namespace vorn;

namespace {

constexpr const char* kQueue = "VornDialogQueue";
constexpr const char* kRefusingQueue = "VornRefusingQueue";
constexpr const char* kRemovedQueue = "VornRemovedQueue";
auto* const printSystem =
    print::testing::PrivatePrintSystem::Install({kQueue, kRefusingQueue, kRemovedQueue});

std::int32_t indexOf(const std::string& printer) {
  const auto& names = print::ThePrinter().Printers();
  return std::int32_t(std::ranges::find(names, printer) - names.begin());
}

std::string pagesOf(const std::filesystem::path& file) {
  const auto info = gdi::testing::runTool("pdfinfo", {QString::fromStdString(file.string())});
  const std::size_t at = info.out.find("Pages:");
  return at == std::string::npos ? info.out : info.out.substr(at, info.out.find('\n', at) - at);
}

class PrintDialogQueue : public OnProgramState<PagePrinterTest> {
 protected:
  void SetUp() override {
    if (!printSystem->Missing().empty()) GTEST_SKIP() << printSystem->Missing();
    PagePrinterTest::SetUp();
    drawArea({{10, 10}, {40, 10}, {40, 30}, {10, 30}}, true);
    addPage();
    sketch->CurrentPage = page;
    Program().VornwinRegistry->SetInteger(setting::printing::PrinterIndex,
                                          indexOf(print::kPdfPrinter));
    win::setMessagePresenter([this](const win::MessageBoxRequest& request) {
      messages.push_back(request.text);
      return IDOK;
    });
  }
  void TearDown() override {
    win::setMessagePresenter({});
    PagePrinterTest::TearDown();
  }

  QTemporaryDir dir;
  std::vector<std::string> messages;
};

// A print to a queue after a print to a file goes to the queue and leaves the file as it
// was, whether the sheets are the pages or the sketch alone.
TEST_F(PrintDialogQueue, AQueueAfterThePdfPrinterGetsTheJobAndTheFileStays) {
  const struct {
    bool sketchOnly;
    const char* pages;
  } cases[] = {{false, "Pages:           2"}, {true, "Pages:           1"}};
  std::size_t jobs = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pages);
    TPrintDlg dialog(chosenPrinter);
    dialog.SetSketchForm(window);
    if (c.sketchOnly) dialog.cbSketchOnly->click();
    const std::string pdf = dir.filePath(c.sketchOnly ? "sketch.pdf" : "pages.pdf").toStdString();
    dialog.Services.AskOutputFile = [&](SketchWindow&) { return std::optional<std::string>(pdf); };
    dialog.SetCurrentDevice(indexOf(print::kPdfPrinter));
    ASSERT_TRUE(dialog.SendSketchToPrinter());
    const std::vector<std::uint8_t> printed = vstream::loadFile(pdf);

    dialog.SetCurrentDevice(indexOf(kQueue));
    ASSERT_TRUE(dialog.SendSketchToPrinter());
    EXPECT_EQ(vstream::loadFile(pdf), printed) << "the last PDF is left as it was";
    const auto queued = printSystem->Printed(kQueue);
    ASSERT_EQ(queued.size(), ++jobs) << "the queue received the job";
    EXPECT_EQ(pagesOf(queued.back()), c.pages);
    EXPECT_TRUE(messages.empty()) << messages.front();
  }
}

// A queue that fails is named with the print system's reason, a refusal as a refusal.
TEST_F(PrintDialogQueue, AQueueThatFailsIsNamedWithTheReason) {
  printSystem->RefuseJobs(kRefusingQueue, "out of paper");
  const struct {
    const char* queue;
    std::vector<std::string> said;
  } cases[] = {
      {kRefusingQueue, {"The printer \"VornRefusingQueue\" refused the job", "out of paper"}},
      {kRemovedQueue, {"The printer \"VornRemovedQueue\" is not there", "does not exist"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.queue);
    TPrintDlg dialog(chosenPrinter);
    dialog.SetSketchForm(window);
    dialog.SetCurrentDevice(indexOf(c.queue));
    if (c.queue == std::string(kRemovedQueue)) printSystem->RemoveQueue(kRemovedQueue);
    messages.clear();
    EXPECT_FALSE(dialog.SendSketchToPrinter());
    ASSERT_EQ(messages.size(), 1u);
    for (const std::string& part : c.said)
      EXPECT_NE(messages[0].find(part), std::string::npos) << messages[0];
    EXPECT_FALSE(print::ThePrinter().Printing());
  }
}

}  // namespace
