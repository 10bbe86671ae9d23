// File, Print, Print Preview and Options, Page Layout reached from the program's menus.

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/dialogs/page_layout_dialog.h"
#include "app/dialogs/print_dialog.h"
#include "app/output/printer_choice.h"
#include "app/dialogs/print_preview.h"
#include "app/dialogs/printer_setup.h"
#include "app/ui/file_dialogs.h"
#include "app/ui/subject_dialog.h"
#include "app/ui/tests/ui_fixture.h"
#include "platform/print/printer_object.h"
#include "platform/print/printing.h"
#include "platform/win/beep.h"

namespace vorn {
namespace {

// Triggers the print commands as a user would, finding each menu item by its caption, and checks
// the dialogs, files and page state that follow. A modal dialog holds up trigger() until it
// closes, so the step that answers it is queued on a zero timer beforehand and runs inside the
// dialog's own event loop. File questions and printer setup go to scripts instead. SetUp stores
// the PDF printer's index and turns the subject question off; TearDown removes the scripts and
// clears the output file of the shared printer, so that nothing carries over to the next test.
class PrintMenu : public SketchWindowFixture {
 protected:
  void SetUp() override {
    SketchWindowFixture::SetUp();
    answer(IDYES);
    const auto& names = print::ThePrinter().Printers();
    Program().VornwinRegistry->SetInteger(
        setting::printing::PrinterIndex,
        int(std::ranges::find(names, print::kPdfPrinter) - names.begin()));
    // The empty subject is not asked for: these tests leave the print dialog at once.
    Program().VornwinRegistry->SetBoolean(setting::cad::AutoDisplay, false);
  }
  void TearDown() override {
    SetFileDialogRunner({});
    SetPrinterSetupScript({});
    print::ThePrinter().SetOutputFile("");
    SketchWindowFixture::TearDown();
  }
  // The item of the frame's or the sketch window's menus with the caption.
  QAction* item(const char* caption) const {
    // The frame is searched before the sketch window, and the first match wins. The caption must
    // match with its "&", and visibility plays no part; without a match the result is null.
    for (QObject* owner : {static_cast<QObject*>(frame), static_cast<QObject*>(form->Window())})
      for (QAction* action : owner->findChildren<QAction*>())
        if (action->text() == QString::fromLatin1(caption)) return action;
    return nullptr;
  }
  // The next modal dialog is left with its "&OK" button, once it shows.
  static void pressOkWhenShown() {
    // Has to be called before the action is triggered: the timer fires once the dialog's event
    // loop runs.
    QTimer::singleShot(0, [] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      // The text is compared with its "&", so a button captioned plain "OK" is not pressed.
      for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == "&OK") return button->click();
      ADD_FAILURE() << "no OK button";
    });
  }
};

TEST_F(PrintMenu, PrintAsksForTheFileOfThePdfPrinterAndProposesTheSketchsName) {
  QTemporaryDir dir;
  std::string proposed;
  // Stands in for the save dialog: it notes the proposed name and answers with a path in the
  // temporary folder.
  SetFileDialogRunner({.SaveTyped = [&](QWidget*, const TypedSaveRequest& request) {
    proposed = request.Proposed;
    return std::optional<std::string>(dir.filePath("pages.pdf").toStdString());
  }});
  QAction* print = item("&Print...");
  ASSERT_NE(print, nullptr);
  EXPECT_EQ(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
  pressOkWhenShown();
  print->trigger();
  EXPECT_EQ(proposed, std::filesystem::path(form->FileName()).stem().string() + ".pdf");
  EXPECT_TRUE(std::filesystem::exists(dir.filePath("pages.pdf").toStdString()));

  // Removed so that the second check can only pass on a newly written file.
  std::filesystem::remove(dir.filePath("pages.pdf").toStdString());
  // With this flag set no dialog opens, so no button press is queued for the second trigger.
  form->Instance()->Block->IntegrationFlags |= kBatchPrint;
  print->trigger();
  EXPECT_TRUE(std::filesystem::exists(dir.filePath("pages.pdf").toStdString()))
      << "printed without the dialog";
}

// Printer Setup, confirmed or not, leaves the program the printer it was on and that
// printer's device mode for the jobs to come.
TEST_F(PrintMenu, PrinterSetupKeepsThePrinterAndItsDeviceMode) {
  QAction* setup = item("P&rinter Setup...");
  ASSERT_NE(setup, nullptr);
  print::Printer& printer = print::ThePrinter();
  const auto& names = printer.Printers();
  const int pdfIndex = int(std::ranges::find(names, print::kPdfPrinter) - names.begin());
  // The script picks Legal in both rounds and only the result differs: a rejected setup must leave
  // Letter, an accepted one must give Legal.
  for (const auto& [result, paper] : {std::pair{int(QDialog::Rejected), DMPAPER_LETTER},
                                      std::pair{int(QDialog::Accepted), DMPAPER_LEGAL}}) {
    SCOPED_TRACE(result);
    printer.SetPrinterIndex(pdfIndex);
    std::string device, driver, port;
    DEVMODEA mode{};
    printer.GetPrinter(device, driver, port, mode);
    // The bit in dmFields marks dmPaperSize as a member that is set.
    mode.dmFields |= DM_PAPERSIZE;
    mode.dmPaperSize = DMPAPER_LETTER;
    printer.SetPrinter(device, driver, port, mode);
    SetPrinterSetupScript([result = result](QPageSetupDialog& dialog) {
      dialog.printer()->setPageSize(QPageSize(QPageSize::Legal));
      return result;
    });
    PrinterChoice& choice = frame->Windows().ChosenPrinter();
    choice.FreeCachedDevMode();
    // With the cached mode freed and the index at -1, the checks below can only pass if the menu
    // command filled both in.
    choice.CurrentPrinterIndex = -1;
    setup->trigger();
    ASSERT_TRUE(choice.CachedDevMode.has_value());
    EXPECT_EQ(choice.CachedDevMode->dmPaperSize, paper);
    EXPECT_EQ(choice.CurrentPrinterIndex, pdfIndex);
  }
}

// The subject typed in the box that Print shows is the sketch's: it asks to be saved.
TEST_F(PrintMenu, TheSubjectAskedBeforePrintingCountsAChange) {
  // Turns on the question that SetUp had switched off.
  Program().VornwinRegistry->SetBoolean(setting::cad::AutoDisplay, true);
  ASSERT_FALSE(form->IsModified());
  QTimer::singleShot(0, [] {
    auto* subject = dynamic_cast<TSubjectInformationDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(subject, nullptr);
    subject->SetText(TSubjectInformationDialog::Borrower, QStringLiteral("Jos\u00E9 M\u00FCller"));
    // Queued before accept(), so that it meets the print dialog that opens once the subject box is
    // done.
    QTimer::singleShot(0, [] {
      QWidget* print = QApplication::activeModalWidget();
      ASSERT_NE(print, nullptr);
      print->close();
    });
    subject->accept();
  });
  item("&Print...")->trigger();
  EXPECT_EQ(sketch().Subject.Fields[TSubjectInformationDialog::Borrower], "Jos\u00E9 M\u00FCller");
  const std::string question = "Save " + form->FileName() + "?";
  // The close asks its question because the subject changed; No lets the window go without saving.
  answer(IDNO);
  ASSERT_TRUE(form->Window()->close());
  EXPECT_EQ(questions, std::vector<std::string>{question});
}

TEST_F(PrintMenu, PageLayoutGivesTheSketchItsFormAndCountsAChange) {
  QAction* layout = item("Page &Layout...");
  ASSERT_NE(layout, nullptr);
  // The form is already 257, and OK keeps it. The change count still rises by one.
  sketch().FormId = 257;
  const std::int32_t changes = form->Instance()->Block->ChangeCount;
  pressOkWhenShown();
  layout->trigger();
  EXPECT_EQ(sketch().FormId, 257);
  EXPECT_EQ(form->Instance()->Block->ChangeCount, changes + 1);
  EXPECT_TRUE(questions.empty()) << questions.front();

  // Stays false if the timer finds no page layout dialog, so the check after the trigger fails.
  bool printable = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TPageLayout*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    printable = dialog->Services.AskOutputFile && dialog->Services.AskSubject;
    dialog->reject();
  });
  layout->trigger();
  EXPECT_TRUE(printable) << "its preview prints as File > Print does";
}

// The printer that the preview chose is the print dialog's next: the stored printer is
// read only while the run has chosen none.
TEST_F(PrintMenu, APrinterChosenInOneDialogHoldsInTheNext) {
  const auto& names = print::ThePrinter().Printers();
  const int pdfIndex = int(std::ranges::find(names, print::kPdfPrinter) - names.begin());
  int beeps = 0;
  win::setBeepSound([&](UINT) { ++beeps; });
  QTimer::singleShot(0, [] {
    QWidget* preview = QApplication::activeModalWidget();
    ASSERT_NE(preview, nullptr);
    preview->close();
  });
  item("Print Pre&view")->trigger();
  // One past the last index of the list. A print dialog that read the stored value would not find
  // a printer there.
  Program().VornwinRegistry->SetInteger(setting::printing::PrinterIndex, int(names.size()));
  // Starts at -1, which no entry of the list has, so a dialog that did not open is not taken for a
  // match.
  int shown = -1;
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TPrintDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    shown = dialog->cbPrinterList->currentIndex();
    dialog->reject();
  });
  item("&Print...")->trigger();
  // The sound callback refers to the local counter, so it is removed before the test returns.
  win::setBeepSound({});
  EXPECT_EQ(beeps, 0) << "the stored printer, beyond the list, was tried";
  EXPECT_EQ(shown, pdfIndex);
}

TEST_F(PrintMenu, PrintPreviewShowsTheSketchOnItsFormAndEscClosesIt) {
  QAction* preview = item("Print Pre&view");
  ASSERT_NE(preview, nullptr);
  QString title;
  QSize page;
  QTimer::singleShot(0, [&] {
    auto* shown = dynamic_cast<TPreviewForm*>(QApplication::activeModalWidget());
    ASSERT_NE(shown, nullptr);
    // Grabbing the panel makes it paint itself, so the drawing code runs even though the picture
    // is not kept.
    shown->PreviewPanel->grab();
    title = shown->windowTitle();
    page = shown->PreviewPanel->size();
    // Escape must end the preview, because trigger() returns only when the dialog has closed.
    QTest::keyClick(shown, Qt::Key_Escape);
  });
  preview->trigger();
  EXPECT_EQ(title, "Print Preview - Vrn8100-w Vorn2");
  EXPECT_EQ(page, QSize(408, 672));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  QAction* setup = item("P&rinter Setup...");
  ASSERT_NE(setup, nullptr);
  // The item is found although it is hidden, since item() looks at captions alone.
  EXPECT_FALSE(setup->isVisible());
  ASSERT_NE(item("In&fo..."), nullptr);
}

}  // namespace
}  // namespace vorn
