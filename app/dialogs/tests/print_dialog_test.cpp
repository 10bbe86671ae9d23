// The print dialog on a sketch of two pages, printing to the PDF printer.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/program/program.h"
#include "app/program/tests/program_fixture.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/dialogs/page_dialog_lookups.h"
#include "app/output/page_printer.h"
#include "app/dialogs/print_dialog.h"
#include "app/dialogs/print_preview.h"
#include "app/dialogs/printer_setup.h"
#include "app/output/tests/page_printer_fixture.h"
#include "platform/gdi/tests/outside_tool.h"
#include "platform/print/printer_object.h"
#include "platform/win/beep.h"
#include "platform/win/message_box.h"

using namespace vorn;

namespace {

// Runs TPrintDlg on a sketch of two pages with the PDF printer selected, and checks its options,
// the stored settings and the files it prints, which pdfinfo and pdftotext read back. The printer
// object and the program's registry are not owned by the fixture, so SetUp stores the printer
// index before a dialog is built and TearDown clears the output file. Message boxes and beeps are
// recorded in the fixture. FileSizeLimit makes writes fail midway, and PrintDialogProperties
// answers the printer setup dialog from a script.
class PrintDialog : public OnProgramState<PagePrinterTest> {
 protected:
  void SetUp() override {
    PagePrinterTest::SetUp();
    drawArea({{10, 10}, {40, 10}, {40, 30}, {10, 30}}, true);
    addPage();
    sketch->CurrentPage = page;
    const auto& names = print::ThePrinter().Printers();
    pdfIndex = std::int32_t(std::ranges::find(names, print::kPdfPrinter) - names.begin());
    Program().VornwinRegistry->SetInteger(setting::printing::PrinterIndex, pdfIndex);
    pdf = dir.filePath("job.pdf").toStdString();
    win::setMessagePresenter([this](const win::MessageBoxRequest& request) {
      messages.push_back(request.text);
      return IDOK;
    });
    win::setBeepSound([this](UINT) { ++beeps; });
  }
  void TearDown() override {
    win::setBeepSound({});
    win::setMessagePresenter({});
    // The printer object outlives the fixture, and a file name left in it would carry over to the
    // next test.
    print::ThePrinter().SetOutputFile("");
    PagePrinterTest::TearDown();
  }
  static std::string tool(const char* program, const std::string& file,
                          QStringList arguments = {}) {
    arguments << QString::fromStdString(file);
    // Without "-" pdftotext writes a text file beside the PDF and run.out stays empty; the dash
    // has to follow the file name.
    if (std::string(program) == "pdftotext") arguments << QStringLiteral("-");
    const auto run = gdi::testing::runTool(QString::fromLatin1(program), arguments);
    EXPECT_TRUE(run.started) << program << " could not be run";
    return run.out;
  }
  // The settings that the dialog may store.
  static std::vector<std::int32_t> stored() {
    return {printing(setting::printing::PrintOptionBits),
            printing(setting::printing::NumberOfCopies), printing(setting::printing::PrinterIndex)};
  }
  static void retype(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
  }

  QTemporaryDir dir;
  std::string pdf;
  std::int32_t pdfIndex = 0;
  std::vector<std::string> messages;
  int beeps = 0;
};

TEST_F(PrintDialog, TheOptionBitsCheckTheBoxesAndComeBackFromThem) {
  TPrintDlg dialog(chosenPrinter);
  dialog.SetSketchForm(window);
  EXPECT_EQ(dialog.windowTitle(), "Vornay Windows Print Control");
  EXPECT_TRUE(dialog.cbPrintAll->isChecked());
  for (QCheckBox* box :
       {dialog.cbSketchOnly, dialog.cbCalcAddenda, dialog.cbSrvAddenda, dialog.cbSaveAsDefault})
    EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
  EXPECT_EQ(dialog.cbPrinterList->currentIndex(), pdfIndex);
  // Options is read after this call, which rebuilds it from the boxes.
  dialog.UpdatePrintOptions();
  EXPECT_EQ(dialog.Options, 56u);

  dialog.cbCalcAddenda->click();
  dialog.UpdatePrintOptions();
  EXPECT_EQ(dialog.Options, 56u | kOptionCalcAddendum);

  dialog.cbSketchOnly->click();
  for (QCheckBox* box : {dialog.cbPrintAll, dialog.cbCalcAddenda, dialog.cbSrvAddenda})
    EXPECT_FALSE(box->isEnabled());
  dialog.UpdatePrintOptions();
  // cbCalcAddenda is still checked from above, but "sketch only" disables it and its bit is left
  // out.
  EXPECT_EQ(dialog.Options, 56u | kOptionSketchOnly);
  dialog.cbSketchOnly->click();
  EXPECT_TRUE(dialog.cbPrintAll->isEnabled());
}

TEST_F(PrintDialog, CopiesStayWithinOneAndNinetyNine) {
  TPrintDlg dialog(chosenPrinter);
  EXPECT_EQ(dialog.ebNumCopies->text(), "   1");
  dialog.SpinDown->click();
  EXPECT_EQ(dialog.ebNumCopies->text(), "   1");
  EXPECT_EQ(dialog.Copies, 1);
  dialog.SetCopiesText(99);
  dialog.SpinUp->click();
  EXPECT_EQ(dialog.ebNumCopies->text(), "  99");
  EXPECT_EQ(dialog.Copies, 99);

  struct Case {
    const char* typed;
    int beeps;
    std::int32_t copies;
  };
  // Each key typed is a text of its own: "300" is 3, 30 and then a refused 300.
  for (const Case c :
       {Case{"12", 0, 12}, Case{"abc", 3, 99}, Case{"300", 1, 30}, Case{"0", 1, 99}}) {
    SCOPED_TRACE(c.typed);
    // The reset to 99 comes before the beep count is cleared, so that what follows counts typing
    // alone. A refused first key, as in "0" or "abc", keeps these 99 copies.
    dialog.SetCopiesText(99);
    beeps = 0;
    dialog.ebNumCopies->selectAll();
    QTest::keyClicks(dialog.ebNumCopies, QString::fromLatin1(c.typed));
    EXPECT_EQ(beeps, c.beeps);
    EXPECT_EQ(dialog.Copies, c.copies);
  }
}

TEST_F(PrintDialog, ClosingStoresTheCopiesAndOnlyWhenAskedTheOptionsAndPrinter) {
  Program().VornwinRegistry->SetInteger(setting::printing::PrintOptionBits,
                                        56 | int(kOptionCalcAddendum));
  const std::vector<std::int32_t> before = stored();
  {
    TPrintDlg dialog(chosenPrinter);
    dialog.SetCopiesText(3);
    dialog.cbPrintAll->click();
    dialog.reject();
  }
  EXPECT_EQ(stored(), before) << "Cancel stores nothing";
  {
    TPrintDlg dialog(chosenPrinter);
    // Without cbSaveAsDefault the click on cbPrintAll is lost at closing, while the three copies
    // are stored all the same.
    dialog.SetCopiesText(3);
    dialog.cbPrintAll->click();
    dialog.done(QDialog::Accepted);
  }
  EXPECT_EQ(stored(), (std::vector<std::int32_t>{before[0], 3, before[2]}));
  {
    TPrintDlg dialog(chosenPrinter);
    dialog.cbPrintAll->click();
    dialog.cbSaveAsDefault->click();
    dialog.done(QDialog::Accepted);
  }
  // Unchecking cbPrintAll clears bit 8 and sets bit 1: 56 - 8 + 1 = 49. The 3 copies come from the
  // dialog before, as this one did not set them.
  EXPECT_EQ(stored(), (std::vector<std::int32_t>{49 | int(kOptionCalcAddendum), 3, pdfIndex}));
}

TEST_F(PrintDialog, APrinterGetsThePaperOfTheFormAndTheCopiesInItsMode) {
  for (const auto& [form, paper] :
       {std::pair{257, DMPAPER_LETTER}, std::pair{256, DMPAPER_LEGAL}}) {
    sketch->FormId = form;
    TPrintDlg dialog(chosenPrinter);
    dialog.SetSketchForm(window);
    dialog.SetCurrentDevice(pdfIndex);
    std::string device, driver, port;
    DEVMODEA mode{};
    dialog.SetCopiesText(4);
    // Carries the copies set so far into the printer's mode, so SetCopiesText() has to come first;
    // the mode is then read back from the printer object itself.
    dialog.UpdatePrnDevMode();
    print::ThePrinter().GetPrinter(device, driver, port, mode);
    EXPECT_EQ(mode.dmPaperSize, paper);
    EXPECT_EQ(mode.dmCopies, 4);
    // A DEVMODE member counts only when its dmFields bit is set, so dmCopies alone would not be
    // enough for a driver.
    EXPECT_TRUE(mode.dmFields & DM_COPIES);
    EXPECT_TRUE(mode.dmFields & DM_COLLATE);
  }
  TPrintDlg dialog(chosenPrinter);
  beeps = 0;
  // Valid indexes run from 0 to size() - 1, so this is the first one out of range. It beeps, and
  // both the dialog's choice and the printer object stay on the PDF printer.
  dialog.SetCurrentDevice(std::int32_t(print::ThePrinter().Printers().size()));
  EXPECT_EQ(beeps, 1) << "an index beyond the list";
  EXPECT_EQ(chosenPrinter.CurrentPrinterIndex, pdfIndex);
  EXPECT_EQ(print::ThePrinter().PrinterIndex(), pdfIndex);
}

TEST_F(PrintDialog, OkPrintsToTheFileNamedWhileTheWaitingWindowShows) {
  TPrintDlg dialog(chosenPrinter);
  dialog.SetSketchForm(window);
  std::vector<QString> waiting;
  // The dialog asks for the file name in the middle of the job, when AdviseWindow exists. Its
  // texts are copied here because the pointer is null again once SendSketchToPrinter() returns.
  dialog.Services.AskOutputFile = [&](SketchWindow&) -> std::optional<std::string> {
    waiting = {dialog.AdviseWindow->windowTitle(), dialog.AdviseWindow->GetMessage()};
    return pdf;
  };
  dialog.SendSketchToPrinter();
  EXPECT_EQ(waiting, (std::vector<QString>{"Vornay Windows - Printing",
                                           "Spooling to printer.  Please wait..."}));
  EXPECT_EQ(dialog.AdviseWindow, nullptr);
  EXPECT_NE(tool("pdfinfo", pdf).find("Pages:           2\n"), std::string::npos)
      << tool("pdfinfo", pdf);
  EXPECT_TRUE(messages.empty());

  std::filesystem::remove(pdf);
  dialog.Services.AskOutputFile = [](SketchWindow&) { return std::optional<std::string>(); };
  dialog.SendSketchToPrinter();
  EXPECT_FALSE(std::filesystem::exists(pdf)) << "a cancelled name prints nothing";
  EXPECT_TRUE(messages.empty()) << "and says nothing";

  // An optional without a value is a cancelled question and ends in silence; an empty name is an
  // answer, and fails with a message.
  dialog.Services.AskOutputFile = [](SketchWindow&) { return std::optional<std::string>(""); };
  dialog.SendSketchToPrinter();
  EXPECT_EQ(messages, std::vector<std::string>{"Unable to execute SendSketchToPrinter"});
}

TEST_F(PrintDialog, SketchOnlyPrintsTheDrawingAloneOnOneSheet) {
  TPrintDlg dialog(chosenPrinter);
  dialog.SetSketchForm(window);
  dialog.Services.AskOutputFile = [&](SketchWindow&) { return std::optional<std::string>(pdf); };
  dialog.cbSketchOnly->click();
  dialog.SendSketchToPrinter();
  // The line break in the searched text keeps a count such as 10 from passing as 1.
  EXPECT_NE(tool("pdfinfo", pdf).find("Pages:           1\n"), std::string::npos)
      << tool("pdfinfo", pdf);
  EXPECT_EQ(tool("pdftotext", pdf).find("SUBJECT"), std::string::npos);

  dialog.cbSketchOnly->click();
  dialog.cbPrintAll->click();
  dialog.SendSketchToPrinter();
  EXPECT_NE(tool("pdfinfo", pdf).find("Pages:           1\n"), std::string::npos)
      << "the current page";
}

// The user is told which file could not be written and why, whichever way the sketch
// prints, and the printer is free for the next job.
TEST_F(PrintDialog, AFileThatCannotBeWrittenIsNamedWithTheReason) {
  const std::string aFile = dir.filePath("notes.txt").toStdString();
  // The temporary stream closes at the end of the statement, so the file is there before a path
  // below treats it as a directory.
  std::ofstream(aFile) << "text";
  const struct {
    std::string file;
    const char* reason;
  } cases[] = {{dir.filePath("missing/job.pdf").toStdString(), "No such file or directory"},
               {aFile + "/job.pdf", "Not a directory"}};
  TPrintDlg dialog(chosenPrinter);
  dialog.SetSketchForm(window);
  for (bool sketchOnly : {false, true}) {
    if (sketchOnly) dialog.cbSketchOnly->click();
    for (const auto& c : cases) {
      SCOPED_TRACE(c.file);
      messages.clear();
      dialog.Services.AskOutputFile = [&](SketchWindow&) {
        return std::optional<std::string>(c.file);
      };
      dialog.SendSketchToPrinter();
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_NE(messages[0].find("\"" + c.file + "\""), std::string::npos) << messages[0];
      EXPECT_NE(messages[0].find(c.reason), std::string::npos) << messages[0];
      EXPECT_FALSE(print::ThePrinter().Printing());
    }
  }
  dialog.Services.AskOutputFile = [&](SketchWindow&) { return std::optional<std::string>(pdf); };
  dialog.SendSketchToPrinter();
  EXPECT_TRUE(std::filesystem::exists(pdf));
}

// Files grow no larger than the limit while it lives, as on a disk that is full; a write
// beyond it fails instead of ending the program.
class FileSizeLimit {
 public:
  // SIGXFSZ would end the process by default, so it is ignored before the limit is lowered; a
  // write past the limit then fails with EFBIG, "File too large".
  explicit FileSizeLimit(rlim_t bytes) : ignored_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &kept_);
    // Lowering the soft limit alone, with the hard one as it was, lets the destructor raise it
    // again without special rights.
    const rlimit limited{bytes, kept_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    // The limit goes before the signal handling returns, so a write in between cannot end the
    // program.
    setrlimit(RLIMIT_FSIZE, &kept_);
    std::signal(SIGXFSZ, ignored_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit kept_{};
  // std::signal() returns the handler it replaced, so this holds the earlier one and not SIG_IGN.
  void (*ignored_)(int);
};

// A file the printer cannot finish or may not replace is named with the system's reason,
// whichever way the sketch prints, and the older file stays as it was.
TEST_F(PrintDialog, AFileLeftUnwrittenIsNamedWithTheReasonAndTheOlderOneKept) {
  addPage();
  addPage();  // a job of four pages
  const struct {
    bool readOnly;
    const char* reason;
  } cases[] = {{true, "Permission denied"}, {false, "File too large"}};
  TPrintDlg dialog(chosenPrinter);
  dialog.SetSketchForm(window);
  dialog.Services.AskOutputFile = [&](SketchWindow&) { return std::optional<std::string>(pdf); };
  for (bool sketchOnly : {false, true}) {
    if (sketchOnly) dialog.cbSketchOnly->click();
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.reason) + (sketchOnly ? ", sketch only" : ", pages"));
      // The read-only file of the case before could not be opened for writing, while removing it
      // needs write access to the directory alone. Removing a file that is not there is no error.
      std::filesystem::remove(pdf);
      std::ofstream(pdf) << "older";
      std::filesystem::permissions(
          pdf, c.readOnly ? std::filesystem::perms::owner_read : std::filesystem::perms::owner_all);
      messages.clear();
      {
        // The block ends the limit right after the job, before the checks read the file back. The
        // optional creates it just for the case that needs it, with room for 1024 bytes.
        std::optional<FileSizeLimit> full;
        if (!c.readOnly) full.emplace(1024);
        EXPECT_FALSE(dialog.SendSketchToPrinter());
      }
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_NE(messages[0].find("\"" + pdf + "\""), std::string::npos) << messages[0];
      EXPECT_NE(messages[0].find(c.reason), std::string::npos) << messages[0];
      std::ifstream older(pdf);
      // The text "older" intact shows that a failed job neither emptied the file nor left part of
      // a PDF in it.
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "older");
      EXPECT_FALSE(print::ThePrinter().Printing());
    }
  }
}

TEST_F(PrintDialog, PreviewShowsTheOptionsOfTheBoxesAndHelpOpensTheHelp) {
  TPrintDlg dialog(chosenPrinter);
  dialog.SetSketchForm(window);
  int helped = 0;
  dialog.Services.ShowHelp = [&] { ++helped; };
  dialog.btnHelp->click();
  EXPECT_EQ(helped, 1);

  for (const bool sketchOnly : {false, true}) {
    SCOPED_TRACE(sketchOnly);
    if (sketchOnly) dialog.cbSketchOnly->click();
    // 99 is neither of the expected values, so the test fails if the callback below did not run.
    std::uint32_t options = 99;
    QString title;
    // The preview is modal and holds up the click on btnPreview, so this is queued first, runs
    // inside the preview and closes it.
    QTimer::singleShot(0, [&] {
      auto* preview = dynamic_cast<TPreviewForm*>(QApplication::activeModalWidget());
      ASSERT_NE(preview, nullptr);
      options = preview->Options;
      title = preview->windowTitle();
      preview->reject();
    });
    dialog.btnPreview->click();
    // The preview of the sketch alone gets 0, not the 56 | kOptionSketchOnly that
    // UpdatePrintOptions() makes for printing.
    EXPECT_EQ(options, sketchOnly ? 0u : 56u);
    EXPECT_EQ(title, "Vornay Windows Print Preview");
  }
}

// The printer setup dialog is scripted; the printer starts on letter paper.
class PrintDialogProperties : public PrintDialog {
 protected:
  void SetUp() override {
    PrintDialog::SetUp();
    // Known starting values: form 257 brings letter paper, and one copy is what a cancelled setup
    // has to leave.
    sketch->FormId = 257;
    print::ThePrinter().SetCopies(1);
  }
  void TearDown() override {
    SetPrinterSetupScript({});
    PrintDialog::TearDown();
  }
};

TEST_F(PrintDialogProperties, ConfirmedSetupGivesThePrinterItsPaperAndTheCopies) {
  TPrintDlg dialog(chosenPrinter);
  dialog.SetSketchForm(window);
  dialog.SetCurrentDevice(pdfIndex);
  // Rejected runs first, on a printer still set to letter; the script picks legal paper in both
  // passes, and the result decides whether the printer takes it.
  for (const auto& [result, paper] : {std::pair{int(QDialog::Rejected), DMPAPER_LETTER},
                                      std::pair{int(QDialog::Accepted), DMPAPER_LEGAL}}) {
    SCOPED_TRACE(result);
    SetPrinterSetupScript([result = result](QPageSetupDialog& setup) {
      setup.printer()->setPageSize(QPageSize(QPageSize::Legal));
      return result;
    });
    dialog.SetCopiesText(7);
    dialog.btnPrnProp->click();
    std::string device, driver, port;
    DEVMODEA mode{};
    print::ThePrinter().GetPrinter(device, driver, port, mode);
    EXPECT_EQ(mode.dmPaperSize, paper);
    EXPECT_EQ(print::ThePrinter().Copies(), result == QDialog::Accepted ? 7 : 1);
  }
}

}  // namespace
