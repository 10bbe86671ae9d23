// A sketch printed to a system print queue: a cups-pdf queue added for the test, listed
// before the PDF printer, receives the job and writes it as a PDF file. Its own program,
// as the printer object lists the queues there are when the program first asks.

#include <gtest/gtest.h>

#include <QProcess>

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "app/output/page_printer.h"
#include "app/output/tests/page_printer_fixture.h"
#include "platform/gdi/tests/outside_tool.h"
#include "platform/print/printer_object.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;
constexpr const char* kQueue = "VornSketchTestQueue";
constexpr const char* kModel = "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd";

bool schedulerRunning() {
  const auto status = gdi::testing::runTool("lpstat", {"-r"});
  return status.started && status.out.find("scheduler is running") != std::string::npos;
}

// Where cups-pdf puts the jobs of this user.
fs::path outputFolder() {
  const passwd* user = getpwuid(getuid());
  return fs::path(user ? user->pw_dir : "/root") / "PDF";
}

std::set<fs::path> pdfsIn(const fs::path& folder) {
  std::set<fs::path> files;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.path().extension() == ".pdf") files.insert(entry.path());
  return files;
}

class PrintQueue : public PagePrinterTest {
 protected:
  void SetUp() override {
    PagePrinterTest::SetUp();
    if (!fs::exists("/usr/sbin/cupsd") || !fs::exists("/usr/sbin/lpadmin") ||
        !fs::exists("/usr/lib/cups/backend/cups-pdf"))
      GTEST_SKIP()
          << "cups and printer-driver-cups-pdf are not installed (scripts/setup installs them)";
    if (!schedulerRunning()) {
      if (geteuid() != 0) GTEST_SKIP() << "no cups scheduler runs, and only root may start one";
      scheduler.start("/usr/sbin/cupsd", {"-f"});
      for (int i = 0; i < 100 && !schedulerRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (!schedulerRunning()) GTEST_SKIP() << "the cups scheduler did not start";
    }
    const auto added =
        gdi::testing::runTool("lpadmin", {"-p", kQueue, "-E", "-v", "cups-pdf:/", "-m", kModel});
    if (!added.started || added.exitCode != 0)
      GTEST_SKIP() << "no cups-pdf queue could be added: " << added.err;
    queueAdded = true;
  }
  void TearDown() override {
    if (queueAdded) gdi::testing::runTool("lpadmin", {"-x", kQueue});
    if (scheduler.state() != QProcess::NotRunning) {
      scheduler.terminate();
      scheduler.waitForFinished(10000);
    }
    PagePrinterTest::TearDown();
  }

  QProcess scheduler;
  bool queueAdded = false;
};

TEST_F(PrintQueue, AJobToTheQueueLeavesItsPagesInTheQueuesFolder) {
  for (int i = 0; i < 2; ++i) addPage();
  TPagePrinter printer(nullptr, 256);
  const auto queue = std::ranges::find(printer.Printers, kQueue);
  const auto pdfPrinter = std::ranges::find(printer.Printers, print::kPdfPrinter);
  ASSERT_NE(queue, printer.Printers.end());
  EXPECT_LT(queue, pdfPrinter) << "the system's queues come first";

  const std::set<fs::path> before = pdfsIn(outputFolder());
  print::ThePrinter().SetPrinterIndex(int(queue - printer.Printers.begin()));
  ASSERT_EQ(PrintSketchPages(window, 56, 0), kPrintOk);
  std::set<fs::path> added;
  for (int i = 0; i < 600 && added.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (const fs::path& file : pdfsIn(outputFolder()))
      if (!before.contains(file) && fs::file_size(file) > 0) added.insert(file);
  }
  ASSERT_EQ(added.size(), 1u) << "no job arrived in " << outputFolder();
  // The queue writes its file while the job ends: wait for the job to finish.
  for (int i = 0; i < 100 && gdi::testing::runTool("lpstat", {"-o", kQueue}).out.size() > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto info =
      gdi::testing::runTool("pdfinfo", {QString::fromStdString(added.begin()->string())});
  EXPECT_NE(info.out.find("Pages:           3\n"), std::string::npos) << info.out;
  fs::remove(*added.begin());
}

}  // namespace
}  // namespace vorn
