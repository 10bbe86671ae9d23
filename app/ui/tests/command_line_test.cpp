// Starting from the command line: NONAME, minimised integration starts, a missing exchange
// file, the Define Area prompt; and the Delete dialog.

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/sketch/sketch_panel.h"
#include "app/program/program.h"
#include "app/ui/define_area_dialog.h"
#include "app/ui/delete_dialog.h"
#include "app/ui/tests/file_fixture.h"
#include "app/ui/yes_no_dialog.h"

namespace vorn {
namespace {

using CommandLineTest = FileCommandTest;

// Apart from the small dialog check, these tests start a program through the fixture and then read
// its main window, its sketch windows and the messages collected in boxes. Arguments decide which
// sketch opens and whether the Define Area prompt is due. Modal dialogs are answered by timers set
// up beforehand, since the call that shows them blocks.
TEST_F(CommandLineTest, NonameStartsEmptyWithoutThePrompt) {
  startWith({"-noname"});
  EXPECT_TRUE(frame->Windows().SketchForms().empty());
  EXPECT_FALSE(frame->DefineAreaOnStart());
}

// The debug client's switch names no sketch: alone, in either form, the program starts as
// it does without arguments, on its new untitled sketch.
TEST_F(CommandLineTest, TheDebugSwitchIsNoSketchName) {
  start();
  ASSERT_NE(active(), nullptr);
  // The untitled name is learned from a start without arguments, not written out here. It is
  // copied into a string because the window it comes from goes with the program reset below.
  const std::string untitled = std::filesystem::path(active()->FileName()).filename().string();
  program.reset();
  for (const char* given : {"-debug", "/DEBUG"}) {
    SCOPED_TRACE(given);
    startWith({given});
    ASSERT_EQ(frame->Windows().SketchForms().size(), 1u);
    EXPECT_EQ(std::filesystem::path(active()->FileName()).filename().string(), untitled);
    program.reset();
  }
}

TEST_F(CommandLineTest, MinimizeAfterAFileIsThePartnerOfTheWindowIntegration) {
  const std::string file = (root / "house.vn2").string();
  startWith({file, "-MINIMIZE"});
  EXPECT_TRUE(frame->windowState() & Qt::WindowMinimized);
  // No partner's window is named: the integration stays off without a word.
  EXPECT_EQ(Program().WindowIntegrationState, 0);
  // The streamed text is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  ASSERT_NE(active(), nullptr);
  EXPECT_EQ(active()->FileName(), file);
  EXPECT_TRUE(active()->Panel()->Instance.Block->IntegrationFlags & kBoundToDdeClient);
}

TEST_F(CommandLineTest, AMissingExchangeFileIsReportedAtTheNextPaintAndEndsTheProgram) {
  startWith({(root / "house").string(), "x"});
  // The error is already recorded at the start, but no message appears until the window paints.
  EXPECT_EQ(frame->IniIntegrationError(), 1);
  frame->show();
  // Painting is called directly so that the report does not hang on a paint event arriving.
  // Exactly one message is expected, even though show() may paint too.
  frame->FormPaint();
  EXPECT_EQ(boxes, std::vector<std::string>{"Script was not found."});
  EXPECT_FALSE(frame->isVisible());
}

TEST_F(CommandLineTest, ANewFileWithTheStartupSettingGetsTheDefineAreaPrompt) {
  {
    // The setting is stored and its object gone before the program starts, because the prompt is
    // decided during the start.
    TVornwinRegistry settings;
    settings.SetBoolean(setting::cad::ShowDefineAreaDialogOnStartup, true);
  }
  // The program is built directly here, so frame has to be set by hand for the checks below.
  program = std::make_unique<ProgramStart>(std::vector<std::string>{(root / "new").string()});
  frame = &program->MainWindow();
  EXPECT_TRUE(frame->DefineAreaOnStart());
  // The prompt is modal: a timer answers it from inside its own event loop.
  bool prompted = false;
  // The timer repeats, so a tick that comes before the prompt does no harm. processEvents() enters
  // the prompt's loop and can return only after a later tick has rejected it.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto* dialog = dynamic_cast<TNewDefineAreaDialog*>(QApplication::activeModalWidget())) {
      prompted = true;
      dialog->reject();
    }
  });
  answer.start(20);
  QApplication::processEvents();
  answer.stop();
  EXPECT_TRUE(prompted);
  ASSERT_EQ(frame->Windows().SketchForms().size(), 1u);
  // The argument had no extension, so "new" becomes "new.VN2".
  EXPECT_EQ(active()->FileName(), (root / "new.VN2").string());
  EXPECT_FALSE(frame->DefineAreaOnStart());
}

TEST(SmallDialogs, ShrinkTextAreaTakes26PixelsOffTheText) {
  TYesNoDialog dialog;
  // The positions are copied first, as the call moves the widgets. Cancel is compared with the old
  // place of OK because the two buttons stand level.
  const QRect panel = dialog.Panel1->geometry(), ok = dialog.OKBtn->geometry(),
              box = dialog.YesNoBox->geometry();
  const int height = dialog.height();
  dialog.ShrinkTextArea();
  EXPECT_EQ(dialog.Panel1->height(), panel.height() - 26);
  EXPECT_EQ(dialog.OKBtn->y(), ok.y() - 26);
  EXPECT_EQ(dialog.CancelBtn->y(), ok.y() - 26);
  EXPECT_EQ(dialog.YesNoBox->y(), box.y() - 26);
  EXPECT_EQ(dialog.height(), height - 26);
}

TEST_F(CommandLineTest, DeleteListsSketchFilesAndDeletesTheChosenOnes) {
  start();
  const std::filesystem::path folder =
      Program().VornwinRegistry->Text(setting::directories::SaveFileDirectory);
  // The extensions mix upper and lower case on purpose. Three are sketch files, while the .jpg
  // must be neither listed nor deleted, although the test selects every row.
  for (const char* name : {"house.VN2", "house.vnf", "house.PVN", "house.jpg"})
    std::ofstream(folder / name) << "x";
  std::vector<std::string> listed;
  // If another dialog is on top, the answer does nothing and listed stays empty, which fails the
  // comparison below.
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TDeleteDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    for (int row = 0; row < dialog->FileList->count(); ++row)
      listed.push_back(dialog->FileList->item(row)->text().toStdString());
    dialog->FileList->selectAll();
    dialog->CaptionOk->click();
  });
  frame->Delete1Click();
  EXPECT_EQ(listed, (std::vector<std::string>{"house.PVN", "house.VN2", "house.vnf"}));
  EXPECT_FALSE(std::filesystem::exists(folder / "house.VN2"));
  EXPECT_FALSE(std::filesystem::exists(folder / "house.vnf"));
  EXPECT_FALSE(std::filesystem::exists(folder / "house.PVN"));
  EXPECT_TRUE(std::filesystem::exists(folder / "house.jpg"));
}

// The file goes between the listing and the OK, as when another program removes it.
TEST_F(CommandLineTest, AFileThatCouldNotBeDeletedIsNamedAsItIsSpelt) {
  start();
  const std::filesystem::path folder =
      Program().VornwinRegistry->Text(setting::directories::SaveFileDirectory);
  // The u-umlaut lies outside ASCII, so the message matches only if the name comes through the
  // list and back without a change of encoding.
  const std::filesystem::path file = folder / "K\u00fcche.VN2";
  std::ofstream(file) << "x";
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TDeleteDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    dialog->FileList->selectAll();
    std::filesystem::remove(file);
    dialog->CaptionOk->click();
  });
  frame->Delete1Click();
  EXPECT_EQ(boxes, std::vector<std::string>{"These files could not be deleted:\n" + file.string()});
}

}  // namespace
}  // namespace vorn
