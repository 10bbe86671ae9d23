// Help, About with its time stamp and the system information, and the readme at start-up
// and from the Help menu.

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include <pwd.h>
#include <unistd.h>

#include "app/program/program.h"
#include "app/model/program_version.h"
#include "app/dialogs/printer_setup.h"
#include "app/ui/about_box.h"
#include "app/ui/modal_runner.h"
#include "app/ui/readme_dialog.h"
#include "app/ui/system_information_dialog.h"
#include "app/ui/tests/ui_fixture.h"
#include "platform/print/printer_object.h"
#include "platform/print/printing.h"
#include "platform/win/tests/scoped_environment.h"

namespace vorn {
namespace {

// Drives the real About box, system information dialog and readme against a program started by the
// fixture. Dialogs the program itself opens are handed to a script set with SetModalScript, which
// inspects them and returns their result in place of a user. The About tests set such a script
// where they need one, while the readme tests set it before the program starts, because start-up
// itself may open the readme. The scripts and the stamp file are set through global calls, so each
// fixture clears what it set before the base class tears down.
class AboutBoxTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    start();
  }
  void TearDown() override {
    // The stamp file and the script would otherwise reach the next test, and a script may hold
    // references to locals of a test body that has already returned.
    SetStampProgramFile({});
    SetModalScript({});
    ProgramFixture::TearDown();
  }
  // A stand-in program file last changed at the moment.
  std::string programFileOf(const QDateTime& moment) {
    // The path is the same on each call, so a second call rewrites the file and gives it the new
    // time.
    const std::filesystem::path file = root / "vornwin2";
    // The temporary stream is closed at the end of this statement, so no late write can change the
    // modification time set below.
    std::ofstream(file) << "program";
    QFile stamped(QString::fromStdString(file.string()));
    EXPECT_TRUE(stamped.open(QIODevice::ReadWrite));
    EXPECT_TRUE(stamped.setFileTime(moment, QFileDevice::FileModificationTime));
    return file.string();
  }
};

TEST_F(AboutBoxTest, ShowsTheBuildsProductAndVersion) {
  TAboutBox about;
  EXPECT_EQ(about.windowTitle(), "About Vornay Windows");
  const VersionStrings& version = ProgramVersionStrings();
  ASSERT_FALSE(version.ProductName.empty());
  // The trade mark sign is added by the box and is not part of the version string.
  EXPECT_EQ(about.ProductName->text(), QString::fromStdString(version.ProductName) + QChar(0x2122));
  EXPECT_EQ(about.ProductType->text(), "Appraiser");
  EXPECT_EQ(about.lFileVersion->text(), QString::fromStdString("Version: " + version.FileVersion));
}

TEST_F(AboutBoxTest, TheStampIsTheProgramFilesDate) {
  // The odd second matters: the packed number counts in steps of two seconds, so 9 is kept as 4.
  const QDateTime first(QDate(2024, 3, 5), QTime(14, 7, 9));
  SetStampProgramFile(programFileOf(first));
  TAboutBox about;
  // Another file has none of the build's version strings; the stamp does not need them.
  EXPECT_EQ(about.ProductName->text(), QStringLiteral("Vornay Windows") + QChar(0x2122));
  // The expected text is built with the default locale, so the test holds whatever the machine's
  // date format is.
  const QLocale locale;
  EXPECT_EQ(about.TimeStamp1->text(), locale.toString(first.date(), QLocale::ShortFormat) + ' ' +
                                          locale.toString(first.time(), QLocale::LongFormat));
  // The number has the date in its high 16 bits and the time in the low ones: 22629 and 28900
  // here, together 1483043044.
  about.TimeStamp1->SetDisplay(TTimeStamp::dtNumber);
  // 2024 - 1980 = 44, month 3, day 5; 14 hours, 7 minutes, 9 seconds halved to 4.
  EXPECT_EQ(about.TimeStamp1->text(),
            QString::number(((44u << 9 | 3u << 5 | 5u) << 16) | (14u << 11 | 7u << 5 | 4u)));

  const QString earlier = about.TimeStamp1->text();
  // Forty days on is 14 April, so month and day go from 3 << 5 | 5 = 101 to 4 << 5 | 14 = 142 and
  // the whole number grows.
  SetStampProgramFile(programFileOf(first.addDays(40)));
  TAboutBox later;
  later.TimeStamp1->SetDisplay(TTimeStamp::dtNumber);
  // Compared as numbers, because a comparison of strings would go digit by digit. Text that is no
  // number reads as 0 and fails here.
  EXPECT_GT(later.TimeStamp1->text().toULongLong(), earlier.toULongLong());
}

TEST_F(AboutBoxTest, SysInfoOpensTheSystemInformation) {
  QString title;
  QStringList tabs;
  SetModalScript([&](QDialog& dialog) {
    title = dialog.windowTitle();
    // Without a tab widget the list stays empty, and the comparison below fails instead of the
    // script crashing.
    if (auto* pages = dialog.findChild<QTabWidget*>())
      for (int i = 0; i < pages->count(); ++i) tabs << pages->tabText(i);
    return int(QDialog::Accepted);
  });
  TAboutBox about;
  // click() returns only after the script has run, so title and tabs are filled in when they are
  // checked.
  about.SysInfoBtn->click();
  EXPECT_EQ(title, "System Information Dialog");
  EXPECT_EQ(tabs, (QStringList{"User", "Linux", "Memory", "Printers", "Drives"}));
}

TEST(GroupedNumberTest, ThousandsWithCommas) {
  // The flag matters for zero alone, which is blank or "0". 999 and 1000 lie on either side of the
  // first comma, and 100000 shows that a full group of three gets no comma in front.
  const std::tuple<std::uint64_t, bool, const char*> cases[] = {{0, false, ""},
                                                                {0, true, "0"},
                                                                {999, false, "999"},
                                                                {1000, true, "1,000"},
                                                                {1234567, false, "1,234,567"},
                                                                {100000, true, "100,000"}};
  for (const auto& [value, zeroAsDigit, text] : cases)
    EXPECT_EQ(GroupedNumber(value, zeroAsDigit), text) << value;
}

TEST_F(AboutBoxTest, DrivesShowEachMountPointWithItsFlags) {
  TSysInfoDialog information;
  // The mounts are read here after the dialog was built, so they must not change in between for
  // the counts to agree.
  const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
  ASSERT_EQ(information.cbDrive->count(), volumes.size());
  // QStorageInfo describes the volume that holds the given path, not the folder itself. This local
  // hides the fixture's root folder.
  const QStorageInfo root(QString::fromStdString(Program().VornwinRegistry->WindowsFolder));
  EXPECT_EQ(information.cbDrive->currentText(), root.rootPath() + " [" + root.name() + "]");
  EXPECT_TRUE(information.Capacity->text().startsWith("Capacity: "));
  EXPECT_TRUE(information.Capacity->text().endsWith(" bytes"));
  QStringList flags;
  for (int i = 0; i < information.DriveFlags->count(); ++i)
    flags << information.DriveFlags->item(i)->text();
  EXPECT_EQ(flags, (QStringList{"Read only", "No set-user-ID", "No devices", "No execution",
                                "Synchronous", "No access times"}));
  // The flag's state depends on the machine, so it is compared with what Qt reports for the same
  // volume.
  EXPECT_EQ(information.DriveFlags->item(0)->checkState() == Qt::Checked, root.isReadOnly());
}

// The printers are the print dialog's, the program's PDF printer among them, and
// "Properties..." sets up the current one.
TEST_F(AboutBoxTest, PrintersAreThoseThePrintDialogOffers) {
  TSysInfoDialog information;
  auto* list = information.findChild<QListWidget*>(QStringLiteral("Printers"));
  ASSERT_NE(list, nullptr);
  QStringList shown;
  for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
  QStringList offered;
  for (const std::string& name : print::printerNames()) offered << QString::fromStdString(name);
  EXPECT_EQ(shown, offered);
  EXPECT_TRUE(shown.contains(QString::fromLatin1(print::kPdfPrinter)));

  int setups = 0;
  SetPrinterSetupScript([&](QPageSetupDialog&) {
    ++setups;
    return int(QDialog::Rejected);
  });
  auto* properties = information.findChild<QPushButton*>(QStringLiteral("PrinterProperties"));
  ASSERT_NE(properties, nullptr);
  EXPECT_EQ(properties->text(), "Properties...");
  properties->click();
  // Cleared here because the script refers to the local counter and TearDown does not clear this
  // hook.
  SetPrinterSetupScript({});
  EXPECT_EQ(setups, 1);
}

// The user name is the account's, also when the environment does not say it.
TEST_F(AboutBoxTest, TheUserNameIsTheAccounts) {
  // USER is gone before the dialog is built, so a name taken from that variable could not appear
  // in its fields.
  const ScopedEnvironment noUser{"USER", std::nullopt};
  TSysInfoDialog information;
  QStringList values;
  for (QLineEdit* edit : information.Pages->widget(0)->findChildren<QLineEdit*>())
    values << edit->text();
  EXPECT_TRUE(values.contains(QString::fromLocal8Bit(getpwuid(getuid())->pw_name)))
      << values.join('|').toStdString();
}

// A fact longer than its field, such as the up time, shows its beginning.
TEST_F(AboutBoxTest, EveryFactShowsItsBeginning) {
  TSysInfoDialog information;
  information.show();
  int facts = 0;
  for (QLineEdit* edit : information.findChildren<QLineEdit*>()) {
    // The search goes through all the tabs, and only the read-only edits hold facts.
    if (!edit->isReadOnly()) continue;
    ++facts;
    // setText leaves the cursor at the end, which would scroll a long text to its last part.
    EXPECT_EQ(edit->cursorPosition(), 0) << edit->text().toStdString();
  }
  // The minimum keeps the test from passing with nothing checked, should the fields no longer be
  // read-only.
  EXPECT_GE(facts, 10);
}

// The drive first shown holds the folder that stands in for the Windows folder.
TEST_F(AboutBoxTest, TheFirstDriveHoldsTheWindowsFolder) {
  const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
  const auto other = std::ranges::find_if(
      volumes, [](const QStorageInfo& volume) { return volume.rootPath() != QStringLiteral("/"); });
  // With / alone, a dialog that ignored the folder could not be told from one that looks it up.
  if (other == volumes.end()) GTEST_SKIP() << "only / is mounted here";
  const std::string before = Program().VornwinRegistry->WindowsFolder;
  Program().VornwinRegistry->WindowsFolder = other->rootPath().toStdString() + "/";
  TSysInfoDialog information;
  // The drive is picked in the constructor, so the folder can be put back at once, before a check
  // can fail.
  Program().VornwinRegistry->WindowsFolder = before;
  // The " [" ends the path, so that /mnt/ab is not taken for /mnt/a.
  EXPECT_TRUE(information.cbDrive->currentText().startsWith(other->rootPath() + " ["))
      << information.cbDrive->currentText().toStdString();
}

// Each readme the program opens adds one entry to shown and to checked, so the size of shown
// counts the openings, across restarts too.
class ReadmeTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    SetModalScript([this](QDialog& dialog) {
      // The cast to a reference throws when another kind of dialog opens, so none is mistaken for
      // the readme.
      auto& readme = dynamic_cast<TReadmeDialog&>(dialog);
      shown.push_back(readme.OvcTextFileEditor1->toPlainText());
      // Recorded before the click below, so it is the state the dialog opened with.
      checked.push_back(readme.RzCheckBox1->isChecked());
      EXPECT_TRUE(readme.OvcTextFileEditor1->isReadOnly());
      EXPECT_EQ(readme.OvcTextFileEditor1->font().family(), "Courier New");
      EXPECT_EQ(readme.OvcTextFileEditor1->font().pointSize(), 9);
      if (clickCheckBox) QTest::mouseClick(readme.RzCheckBox1, Qt::LeftButton);
      QTest::keyClick(&dialog, Qt::Key_Escape);
      EXPECT_EQ(dialog.result(), QDialog::Rejected);
      return dialog.result();
    });
  }
  void TearDown() override {
    SetModalScript({});
    // Undone here, since the member itself would be destroyed only after the base class has torn
    // down.
    link.reset();
    ProgramFixture::TearDown();
  }
  // The program's data folder, where the program found it at start.
  void installAt(const std::filesystem::path& folder) { link.emplace("KVLINK", folder); }
  // A readme of its own in a data folder of the test's own.
  void writeReadme() {
    const std::filesystem::path folder = root / "installation";
    std::filesystem::create_directories(folder);
    installAt(folder);
    // Binary mode keeps the bytes as written: the single bytes bd and e9 and the CR LF are what
    // the program has to convert.
    std::ofstream(folder / TVornwinRegistry().Text(setting::cad::Readme), std::ios::binary)
        << "Porch 12\xbd feet, caf\xe9.\r\n";
  }
  void restart() {
    // The old program is gone before the next one starts, so the tick can only carry over through
    // what was stored.
    program.reset();
    start();
  }
  std::vector<QString> shown;
  std::vector<bool> checked;
  bool clickCheckBox = false;
  std::optional<ScopedEnvironment> link;
};

// A new user meets the readme that the build ships beside the program's data: offered
// once the program has started plainly, never on a start for a forms program or with a
// file, and shown from the Help menu.
TEST_F(ReadmeTest, TheShippedReadmeIsOfferedAtAPlainStartAndShownFromHelp) {
  installAt(VORN_BINARY_DIR "/data");
  const std::string sketch = (root / "house.VN2").string();
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"-NONAME"}, std::vector<std::string>{sketch}}) {
    SCOPED_TRACE(arguments[0]);
    program = std::make_unique<ProgramStart>(arguments);
    // A readme offered through a queued event would open here; without this the check below could
    // pass too early.
    QApplication::processEvents();
    EXPECT_TRUE(shown.empty());
    program.reset();
  }
  start();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].startsWith("Vornay Windows, version 2\n")) << shown[0].toStdString();
  // Leaves only the boxes of the Help click to be counted.
  win::clearRecordedMessageBoxes();
  program->MainWindow().ReadmeInformation1Click();
  EXPECT_TRUE(win::recordedMessageBoxes().empty());
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], shown[0]);
}

TEST_F(ReadmeTest, ShownAtStartUntilTheUserSaysNoMore) {
  writeReadme();
  clickCheckBox = true;
  start();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], QString::fromUtf8("Porch 12½ feet, café.\n"));
  // The box was ticked by the script only after this value was taken.
  EXPECT_FALSE(checked[0]);

  // Another click would take the tick away again when Help opens the readme.
  clickCheckBox = false;
  restart();
  EXPECT_EQ(shown.size(), 1u);
  program->MainWindow().ReadmeInformation1Click();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(checked[1]);
}

// Alt+D ticks the box at once: Esc typed straight after it closes the dialog, and the
// readme is not offered again.
TEST_F(ReadmeTest, EscRightAfterTheCheckBoxsMnemonicClosesWithTheBoxTicked) {
  writeReadme();
  start();
  {
    // Made directly and shown without a modal loop, so the script does not see it. The block
    // destroys it before restart() destroys its parent, which would otherwise delete an object on
    // the stack.
    TReadmeDialog dialog(&program->MainWindow());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(dialog.RzCheckBox1->isChecked());
    // Sent to whatever has the focus after Alt+D, as real typing would be, and not straight to the
    // dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
  restart();
  // The one entry comes from the first start.
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(ReadmeTest, WithoutTheFileNothingAtStartAndAMessageFromHelp) {
  // No data folder is set up in this test, so there is no readme to find.
  start();
  EXPECT_TRUE(shown.empty());
  win::clearRecordedMessageBoxes();
  program->MainWindow().ReadmeInformation1Click();
  EXPECT_TRUE(shown.empty());
  const std::vector<win::MessageBoxRequest> boxes = win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Readme file not found.");
}

}  // namespace
}  // namespace vorn
