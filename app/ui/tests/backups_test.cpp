// Auto-save backups: which windows are backed up, name clashes, revert, a normal end, and
// the restore offered at start.

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QCheckBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "app/model/storage/tests/version23_reader.h"
#include "app/program/program.h"
#include "app/sketch/command_set.h"
#include "app/sketch/commands.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/auto_save_dialog.h"
#include "app/ui/backups.h"
#include "app/ui/tests/file_fixture.h"

namespace vorn {
namespace {

class BackupTest : public FileCommandTest {
 protected:
  void SetUp() override {
    FileCommandTest::SetUp();
    start();
    Program().VornwinRegistry->SetInteger(setting::cad::SaveStatus, 1);
    backups = AutoSaveFolder();
    saveFolder = folder(setting::directories::SaveFileDirectory);
    ASSERT_FALSE(backups.empty());
  }
  // A window of the file with one labelled area, saved, then changed.
  TSketchForm* changedHouse(const std::filesystem::path& file) {
    TSketchForm* form = frame->FormNewClick();
    saves.push_back(file.string());
    frame->mnuSaveClick();
    drawSquare(form, 0, 10, "GLA1", "First Floor");
    return form;
  }
  std::string backups;
  std::string saveFolder;
};

TEST_F(BackupTest, ClosingAnAreaBacksUpChangedWindowsOnly) {
  TSketchForm* house = changedHouse(root / "house.VN2");
  TCommandSet& commands = house->Panel()->CommandSet();
  commands.PushActiveCommand();
  commands.SetActiveCommand(commands.PolylineCommand.get());
  commands.PushActiveCommand();
  commands.SetActiveCommand(commands.TextCommand.get());
  commands.PopActiveCommand();  // a side's label placed: the outline goes on
  EXPECT_TRUE(BackupFiles().empty());
  commands.PopActiveCommand();  // the outline closed
  EXPECT_EQ(BackupFiles(), std::vector<std::string>{backups + "house.VNB"});
  EXPECT_TRUE(house->IsModified());
  EXPECT_EQ(house->Panel()->Instance.Block->InstanceFileName, (root / "house.VN2").string());
  EXPECT_EQ(folder(setting::directories::SaveFileDirectory), saveFolder);
}

TEST_F(BackupTest, TwoFilesOfOneNameKeepTwoBackups) {
  std::filesystem::create_directories(root / "other");
  changedHouse(root / "house.VN2");
  changedHouse(root / "other" / "house.VN2");
  frame->Timer1Timer();
  EXPECT_EQ(BackupFiles(),
            (std::vector<std::string>{backups + "house-2.VNB", backups + "house.VNB"}));
}

TEST_F(BackupTest, RevertTakesABackupOnlyWhenItIsNewerThanTheSave) {
  TSketchForm* house = changedHouse(root / "house.VN2");
  frame->Timer1Timer();
  frame->FileRevert1Click();
  EXPECT_EQ(sketchOf(house).CurrentPage->AreaList.Areas().size(), 1u);
  EXPECT_TRUE(house->IsModified());
  EXPECT_EQ(house->FileName(), (root / "house.VN2").string());

  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  saves.clear();
  house->SetFileNameAndCaption((root / "house.VN2").string());
  house->Panel()->Instance.Block->ChangeCount = 0;
  sketchOf(house).CurrentPage->AreaList.Areas().front()->AreaName = "Saved";
  frame->mnuSaveClick();  // later than the backup, which still holds "First Floor"
  frame->FileRevert1Click();
  EXPECT_EQ(sketchOf(house).CurrentPage->AreaList.Areas().front()->AreaName, "Saved");
  EXPECT_FALSE(house->IsModified());

  TCommandSet& commands = house->Panel()->CommandSet();
  commands.PushActiveCommand();
  commands.SetActiveCommand(commands.PolylineCommand.get());
  frame->FileRevert1Click();
  EXPECT_EQ(boxes, std::vector<std::string>{"Cannot revert while drawing."});
  commands.SetActiveCommand(nullptr);
}

// A house drawn in the program holds nothing version 23 loses: Save As, Save and the
// backup each write it in version 23, and a reader built to that version alone reads
// each file whole, its areas with it.
TEST_F(BackupTest, SavesAndBackupsOfAHouseDrawnInTheProgramAreOfVersion23) {
  TSketchForm* house = changedHouse(root / "house.VN2");
  const auto expectRead = [](const std::filesystem::path& file, const std::string& areas) {
    const std::string read = ReadAsVersion23(file);
    EXPECT_TRUE(read.starts_with("version 23\n") && read.ends_with("areas:" + areas + "\n"))
        << file << ": " << read;
  };
  expectRead(root / "house.VN2", "");
  frame->mnuSaveClick();
  expectRead(root / "house.VN2", " GLA1");
  drawSquare(house, 20, 10, "GAR", "Garage");
  frame->Timer1Timer();
  expectRead(backups + "house.VNB", " GLA1 GAR");
  saves.push_back((root / "copy.VN2").string());
  frame->mnuSaveAsClick();
  expectRead(root / "copy.VN2", " GLA1 GAR");
}

TEST_F(BackupTest, ANormalEndDeletesTheBackups) {
  changedHouse(root / "house.VN2");
  frame->Timer1Timer();
  ASSERT_EQ(BackupFiles().size(), 1u);
  answers = {IDNO, IDNO};
  program.reset();
  EXPECT_TRUE(std::filesystem::is_empty(backups));
}

// Answers the restore dialog when it shows; records what it listed.
class RestoreTest : public BackupTest {
 protected:
  void leaveBackup() {
    changedHouse(root / "house.VN2");
    frame->Timer1Timer();
    std::filesystem::copy_file(backups + "house.VNB", root / "kept.VNB");
    answers = {IDNO, IDNO};
    program.reset();
    std::filesystem::copy_file(root / "kept.VNB", backups + "house.VNB");
  }
  void answerDialog(bool yes, bool dontShowAgain) {
    QTimer::singleShot(0, [this, yes, dontShowAgain] {
      auto* dialog = dynamic_cast<TAutoSaveDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      for (int row = 0; row < dialog->ListBox1->count(); ++row)
        listed.push_back(dialog->ListBox1->item(row)->text().toStdString());
      dialog->Checkbox->setChecked(dontShowAgain);
      (yes ? dialog->YesBtn : dialog->NoBtn)->click();
    });
  }
  std::vector<std::string> listed;
};

TEST_F(RestoreTest, YesReopensTheBackupModifiedAndSaveAsksWhere) {
  leaveBackup();
  answerDialog(true, false);
  startWith({});
  EXPECT_EQ(listed, std::vector<std::string>{"house.VNB"});
  ASSERT_NE(active(), nullptr);
  EXPECT_EQ(active()->FileName(), "house.VN2");
  EXPECT_TRUE(active()->IsModified());
  EXPECT_EQ(sketchOf(active()).CurrentPage->AreaList.Areas().size(), 1u);
  EXPECT_TRUE(frame->RestoringBackups());
  saves.push_back(std::nullopt);
  proposals.clear();
  frame->mnuSaveClick();
  EXPECT_EQ(proposals, std::vector<std::string>{folder(setting::directories::SaveFileDirectory) +
                                                "|house.VN2"});
}

TEST_F(RestoreTest, NoWithTheBoxCheckedTurnsTheOfferOff) {
  leaveBackup();
  answerDialog(false, true);
  startWith({});
  EXPECT_EQ(listed, std::vector<std::string>{"house.VNB"});
  EXPECT_FALSE(Program().VornwinRegistry->Boolean(setting::always_show::AutoSaveDialog));
  EXPECT_EQ(frame->Windows().SketchForms().size(), 1u);
  EXPECT_EQ(active()->FileName(), "NONAME01.VN2");
}

// A forms program that starts the program with a file must not wait on a question: such
// a start offers no backup and deletes none; the next plain start offers them.
TEST_F(RestoreTest, AStartWithAFileLeavesTheBackupsForTheNextPlainStart) {
  leaveBackup();
  answerDialog(true, false);
  startWith({(root / "other.VN2").string()});
  QApplication::processEvents();
  EXPECT_TRUE(listed.empty());
  ASSERT_EQ(frame->Windows().SketchForms().size(), 1u);
  EXPECT_EQ(active()->FileName(), (root / "other.VN2").string());
  EXPECT_FALSE(frame->RestoringBackups());
  answers = {IDNO, IDNO};
  program.reset();
  EXPECT_TRUE(std::filesystem::exists(backups + "house.VNB")) << "deleted unseen";

  answerDialog(true, false);
  startWith({});
  EXPECT_EQ(listed, std::vector<std::string>{"house.VNB"});
  ASSERT_NE(active(), nullptr);
  EXPECT_EQ(frame->Windows().SketchForms().front()->FileName(), "house.VN2");
}

// A normal end deletes the backups the start offered, declined or not, and those of
// its own windows; one that another run left meanwhile waits for the next start.
TEST_F(RestoreTest, ANormalEndDeletesOnlyTheBackupsSeen) {
  leaveBackup();
  for (bool restore : {false, true}) {
    SCOPED_TRACE(restore ? "restored" : "declined");
    answerDialog(restore, false);
    startWith({});
    EXPECT_EQ(listed, std::vector<std::string>{"house.VNB"});
    listed.clear();
    drawSquare(active(), 20, 10, "GAR", "Garage");
    frame->Timer1Timer();
    std::filesystem::copy_file(root / "kept.VNB", backups + "stranger.VNB");
    answers = {IDNO, IDNO};
    program.reset();
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(backups))
      left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"stranger.VNB"});
    std::filesystem::rename(backups + "stranger.VNB", backups + "house.VNB");
  }
}

}  // namespace
}  // namespace vorn
