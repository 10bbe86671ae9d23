// "Handheld Import" and "Handheld Export" from the frame's File menu and the file
// dialogs' Handheld button, against the sync server's stand-in whose device is a folder
// of the test.

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

#include "app/handheld/handheld_transfer_dialogs.h"
#include "app/ui/tests/handheld_program_fixture.h"
#include "app/model/entity_records.h"
#include "app/model/exceptions.h"
#include "app/model/list_walk.h"
#include "app/program/program.h"
#include "app/ui/help.h"
#include "app/ui/modal_runner.h"
#include "app/ui/modern_open_dialog.h"
#include "app/ui/modern_save_dialog.h"
#include "app/ui/open_commands.h"
#include "app/ui/tests/url_recorder.h"
#include "platform/win/tests/scoped_environment.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesOf(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class HandheldTransferTest : public HandheldProgramTest {
 protected:
  // The folders and the log variable are in place before the program starts. The save folder is
  // set last, because the setting is written through the registry object of the started program.
  // It ends in a slash, and the export dialog is expected to show it in that form.
  void SetUp() override {
    HandheldProgramTest::SetUp();
    fs::create_directories(device());
    fs::create_directories(saveFolder());
    syncLog.emplace("VORN_SYNC_LOG", root / "sync.log");
    start();
    Program().VornwinRegistry->SetText(setting::directories::SaveFileDirectory,
                                       saveFolder().string() + "/");
  }
  // The script goes first, since it may refer to locals of the test that has just ended. The
  // variables set here are then restored before the base class restores its own, the reverse of
  // the order in which they were set.
  void TearDown() override {
    SetModalScript({});
    connectedDevice.reset();
    syncLog.reset();
    HandheldProgramTest::TearDown();
  }

  // The stand-in registered, and the device connected unless told otherwise.
  void connectDevice(bool connected = true) {
    // Registration and connection are separate states. With `connected` false the server can still
    // be made but has no device folder to offer, which is the NotConnected condition of the
    // listing test.
    RegisterInTestStore(root / "xdg_config", SYNC_SERVER_DOUBLE);
    if (connected) connectedDevice.emplace("VORN_SYNC_DEVICE", device().string() + "/");
  }

  // A handheld sketch of a 40 x 30 ft GLA1 outline written by Save As, its window closed.
  void writeSketch(const fs::path& file) {
    TSketchForm* form = frame->FormNewClick();
    drawRectangle(form, 0, 40, 30, "GLA1", "First Floor");
    // Queued before the command, as the answer Save As gets when it asks for a file name.
    saves.push_back(file.string());
    frame->mnuSaveAsClick();
    ASSERT_TRUE(fs::exists(file));
    ASSERT_TRUE(form->Window()->close());
    // Delivers the deletion that closing the window has only posted. Without it the form could
    // still be alive when a later step counts the open sketches.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static void touch(const fs::path& file) { std::ofstream(file) << "x"; }

  // The dialog the command shows, handed to the script, which says how it ends.
  template <typename Dialog>
  void run(const std::function<void()>& command, const std::function<void(Dialog&)>& script) {
    // Catches a command that shows no dialog at all: the script would then never run, and the
    // expectations inside it would pass unnoticed.
    bool shown = false;
    SetModalScript([&](QDialog& dialog) {
      auto* transfer = dynamic_cast<Dialog*>(&dialog);
      EXPECT_NE(transfer, nullptr);
      // A dialog of another type is rejected rather than scripted, so the command still returns
      // and the test fails instead of hanging.
      if (!transfer) return int(QDialog::Rejected);
      shown = true;
      script(*transfer);
      // The result is whatever the clicked handlers left. A QDialog that nothing has ended holds
      // 0, which is Rejected, so in these tests Rejected also stands for a dialog that would have
      // stayed open.
      return transfer->result();
    });
    command();
    EXPECT_TRUE(shown);
  }
  void retrieve(const std::function<void(THandheldDialog&)>& script) {
    run<THandheldDialog>([this] { frame->HandheldDevice1Click(frame); }, script);
  }
  void transfer(const std::function<void(TTransferDialog&)>& script) {
    run<TTransferDialog>([this] { TMainForm::Transfer1Click(frame); }, script);
  }

  // Names come in row order and unsorted, so an expected list fixes the order too: "house.pvn"
  // stands before "Other.PVN", although a plain comparison of character codes would put the
  // capital first.
  static QStringList listed(const THandheldTransferDialog& dialog) {
    QStringList names;
    for (int row = 0; row < dialog.ListBox1->count(); ++row)
      names << dialog.ListBox1->item(row)->text();
    return names;
  }
  // Sets every row one way or the other, so an earlier selection does not linger. A name that is
  // not listed is passed over silently; tests that depend on a name check the listing or the
  // copied file.
  static void select(THandheldTransferDialog& dialog, const QStringList& names) {
    for (int row = 0; row < dialog.ListBox1->count(); ++row)
      dialog.ListBox1->item(row)->setSelected(names.contains(dialog.ListBox1->item(row)->text()));
  }
  static void clickOk(THandheldTransferDialog& dialog) {
    dialog.RzDialogButtons1->button(QDialogButtonBox::Ok)->click();
  }
  // The names a file dialog's list shows, in order of name.
  static QStringList shown(const TShellDialog& dialog) {
    // Counts only the rows loaded so far. QFileSystemModel reads a folder in the background, so
    // callers wait for the expected names instead of reading once.
    const QAbstractItemModel* model = dialog.StShellListView1->model();
    const QModelIndex folder = dialog.StShellListView1->rootIndex();
    QStringList names;
    for (int row = 0; row < model->rowCount(folder); ++row)
      names << model->index(row, 0, folder).data().toString();
    names.sort();
    return names;
  }
  std::vector<std::string> syncCalls() const { return linesOf(root / "sync.log"); }

  fs::path device() const { return root / "device"; }
  fs::path saveFolder() const { return root / "saves"; }

  // Optional so that a variable can be ended before the test is: resetting connectedDevice takes
  // the device away between two cases of one test.
  std::optional<ScopedEnvironment> syncLog, connectedDevice;
};

// Handheld sketches alone, in either case of the extension; never a name that would
// leave the save folder.
TEST_F(HandheldTransferTest, ImportListsTheDevicesHandheldSketches) {
  connectDevice();
  // Only the first two names qualify. "notes" has no extension, "plan.pvn.bak" ends in a different
  // one, and the last has the right extension but a folder part. Where a backslash is an ordinary
  // character in file names, that last one is a single file inside the device folder.
  for (const char* name : {"plan.pvn", "PLAN2.Pvn", "notes", "plan.pvn.bak", "..\\evil.pvn"})
    touch(device() / name);
  retrieve([&](THandheldDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Handheld Import");
    EXPECT_EQ(listed(dialog), QStringList({"plan.pvn", "PLAN2.Pvn"}));
    EXPECT_EQ(dialog.DefaultDirectory->text().toStdString(), device().string() + "/");
  });
  // Names that do not qualify are left out without a message.
  EXPECT_TRUE(boxes.empty());
}

TEST_F(HandheldTransferTest, ExportListsTheSaveFoldersHandheldSketches) {
  // The export lists a local folder, yet still needs the device: its list stays empty unless the
  // device is ready, as the table of listing conditions shows.
  connectDevice();
  for (const char* name : {"house.pvn", "Other.PVN", "notes.txt"}) touch(saveFolder() / name);
  // A folder whose name has the right extension, to show that the extension alone does not get an
  // entry listed.
  fs::create_directory(saveFolder() / "folder.pvn");
  transfer([&](TTransferDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Handheld Export");
    EXPECT_EQ(listed(dialog), QStringList({"house.pvn", "Other.PVN"}));
    EXPECT_EQ(dialog.DefaultDirectory->text().toStdString(), saveFolder().string() + "/");
  });
}

// Select All and Deselect All clear the status and mark every entry; Close ends the
// dialog; the import's option boxes clear the status too.
TEST_F(HandheldTransferTest, BothDialogsSelectEveryEntryOrNoneAndClose) {
  connectDevice();
  for (const char* name : {"a.pvn", "b.pvn"}) {
    touch(device() / name);
    touch(saveFolder() / name);
  }
  // One body serves both dialog types. The status is set to "busy" before each action, so the
  // empty text found afterwards is that action's doing and not left from the one before.
  const auto exercise = [](auto& dialog) {
    const auto selectedCount = [&] { return dialog.ListBox1->selectedItems().size(); };
    ASSERT_EQ(dialog.ListBox1->count(), 2);
    dialog.RzStatusPane1->setText("busy");
    dialog.SelectAllClick();
    EXPECT_EQ(selectedCount(), 2);
    EXPECT_EQ(dialog.RzStatusPane1->text(), "");
    dialog.RzStatusPane1->setText("busy");
    dialog.DeselectAllClick();
    EXPECT_EQ(selectedCount(), 0);
    EXPECT_EQ(dialog.RzStatusPane1->text(), "");
    // Shown explicitly, so that the dialog is visible before Close and the check after it means
    // something.
    dialog.show();
    dialog.Close1Click();
    EXPECT_FALSE(dialog.isVisible());
  };
  retrieve([&](THandheldDialog& dialog) {
    exercise(dialog);
    for (QCheckBox* box : {dialog.AutoLoad, dialog.AutoCenter, dialog.AutoScale}) {
      dialog.RzStatusPane1->setText("busy");
      box->click();
      EXPECT_EQ(dialog.RzStatusPane1->text(), "") << box->objectName().toStdString();
    }
  });
  transfer([&](TTransferDialog& dialog) { exercise(dialog); });
}

// Each listing condition: its message, and what became of the sync object by the time
// the dialog was freed.
TEST_F(HandheldTransferTest, EachListingConditionGivesItsMessage) {
  enum Condition { NoServer, NotConnected, InitFails, Ready };
  // The same condition reads differently in each direction. "There is no device connected." is the
  // import's message for a missing server but the export's for a missing device, and an export
  // without a server says nothing. The calls are compared exactly, in order: a failed
  // initialisation ends in UninitDevice and Release for the import, in Release alone for the
  // export. Release is last wherever a sync object was made.
  const struct {
    bool import;
    Condition condition;
    std::vector<std::string> messages;
    std::vector<std::string> calls;
  } cases[] = {
      {true, NoServer, {"There is no device connected."}, {}},
      {true, NotConnected, {"Remote device not responding."}, {"Release"}},
      {true, InitFails, {"InitRapi failed!"}, {"InitDevice", "UninitDevice", "Release"}},
      {true, Ready, {}, {"InitDevice", "UninitDevice", "Release"}},
      {false, NoServer, {}, {}},
      {false, NotConnected, {"There is no device connected."}, {"UninitDevice", "Release"}},
      {false, InitFails, {"Remote device not responding."}, {"InitDevice", "Release"}},
      {false, Ready, {}, {"InitDevice", "UninitDevice", "Release"}},
  };
  touch(device() / "plan.pvn");
  touch(saveFolder() / "plan.pvn");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.import ? "import " : "export ") + std::to_string(c.condition));
    // Every case starts from nothing: no server registered, no log and no device. Otherwise the
    // registration of an earlier case would undo NoServer, and its logged calls would be counted
    // again.
    fs::remove(settings::configFolder() / "registry/HKEY_CLASSES_ROOT.reg");
    fs::remove(root / "sync.log");
    connectedDevice.reset();
    boxes.clear();
    if (c.condition != NoServer) connectDevice(c.condition != NotConnected);
    // Declared outside the `if` so that the variable stays set until the command below has run,
    // and is restored before the next case.
    std::optional<ScopedEnvironment> state;
    if (c.condition == InitFails) state.emplace("VORN_SYNC_STATE", "noinit");
    const auto check = [&](THandheldTransferDialog& dialog) {
      EXPECT_EQ(dialog.ListBox1->count(), c.condition == Ready ? 1 : 0);
      // A listing that stopped leaves nothing to copy: OK asks and copies nothing.
      if (c.condition != Ready) clickOk(dialog);
    };
    if (c.import)
      retrieve(check);
    else
      transfer(check);
    // Compared after the command has returned, so it also shows that OK on an empty list adds no
    // box, not even the export's question about overwriting.
    EXPECT_EQ(boxes, c.messages);
    const std::vector<std::string> calls = syncCalls();
    EXPECT_EQ(calls, c.calls);
  }
}

TEST_F(HandheldTransferTest, ASyncObjectThatCannotBeMadeEndsTheCommand) {
  connectDevice();
  const ScopedEnvironment state{"VORN_SYNC_STATE", "broken"};
  // Used directly instead of through run(), which would demand that a dialog appear; here the
  // command is expected to throw. Should a dialog show after all, it is rejected at once.
  SetModalScript([](QDialog&) { return int(QDialog::Rejected); });
  EXPECT_THROW(frame->HandheldDevice1Click(frame), Exception);
  EXPECT_THROW(TMainForm::Transfer1Click(frame), Exception);
}

// The copied files open scaled and centred as the dialog's boxes say, whatever the
// settings held, unmodified; OK stores the four options.
TEST_F(HandheldTransferTest, ImportCopiesAndOpensEachSelectedFileAsChecked) {
  connectDevice();
  // A real sketch, because AutoLoad opens what was copied. "other.pvn" holds a single letter and
  // is never selected; it shows that files outside the selection stay behind.
  writeSketch(device() / "house.pvn");
  fs::copy_file(device() / "house.pvn", device() / "PLAN2.Pvn");
  touch(device() / "other.pvn");
  // The print scale of an untouched new sketch, the yardstick for whether an import was scaled.
  // The form is closed and deleted again so that it does not count among the imported ones.
  const double defaultScale = [&] {
    TSketchForm* form = frame->FormNewClick();
    const double scale = sketchOf(form).CurrentPage->PrintScale;
    form->Window()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return scale;
  }();
  const struct { bool scale, centre; } cases[] = {{true, true}, {false, false}, {false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale) + std::to_string(c.centre));
    // Open forms and earlier copies are cleared in each round, so the two forms and two files
    // found below belong to this round.
    frame->CloseAll1Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const char* name : {"house.pvn", "PLAN2.Pvn"}) fs::remove(saveFolder() / name);
    // The stored options are the other way round.
    Program().VornwinRegistry->SetBoolean(setting::sound::AutoScale, !c.scale);
    // Storing the opposite of what will be checked serves twice: a sketch opened by the stored
    // options would come out wrong, and finding the checked values stored afterwards proves that
    // OK wrote them.
    Program().VornwinRegistry->SetBoolean(setting::sound::AutoCenter, !c.centre);
    Program().VornwinRegistry->SetBoolean(setting::sound::AutoLoad, true);
    Program().VornwinRegistry->SetBoolean(setting::sound::CloseOnCopy, true);
    retrieve([&](THandheldDialog& dialog) {
      EXPECT_TRUE(dialog.AutoLoad->isChecked());
      dialog.AutoScale->setChecked(c.scale);
      dialog.AutoCenter->setChecked(c.centre);
      // The stored value is true, so the dialog staying open shows that the box decides and not
      // the setting.
      dialog.CloseOnCopy->setChecked(false);
      select(dialog, {"house.pvn", "PLAN2.Pvn"});
      clickOk(dialog);
      EXPECT_EQ(dialog.RzStatusPane1->text(), "Copying complete.");
      EXPECT_EQ(dialog.result(), QDialog::Rejected);  // stays open
    });
    EXPECT_TRUE(fs::exists(saveFolder() / "house.pvn"));
    EXPECT_TRUE(fs::exists(saveFolder() / "PLAN2.Pvn"));
    EXPECT_FALSE(fs::exists(saveFolder() / "other.pvn"));
    const std::vector<TSketchForm*> forms = frame->Windows().SketchForms();
    // Both files open, so the extension's case does not matter for opening either.
    ASSERT_EQ(forms.size(), 2u);
    for (TSketchForm* form : forms) {
      // Scaling and centring on import do not count as edits.
      EXPECT_FALSE(form->IsModified());
      const TSketchPage& page = *sketchOf(form).CurrentPage;
      if (c.scale)
        EXPECT_NE(page.PrintScale, defaultScale);
      else
        EXPECT_EQ(page.PrintScale, defaultScale);
      const TDrawableArea* area = page.AreaList.Areas().front();
      const list_item* first = PolylineVertices(area->Outline)->head;
      const pnt_3d& corner =
          static_cast<const vertex_ent*>(static_cast<entity*>(first->data)->geometry)->pnt;
      // The rectangle's first corner is at the origin in the file, so a corner anywhere else means
      // the sketch was centred.
      EXPECT_EQ(corner.x != 0 || corner.y != 0, c.centre);
    }
    EXPECT_EQ(Program().VornwinRegistry->Boolean(setting::sound::AutoScale), c.scale);
    EXPECT_EQ(Program().VornwinRegistry->Boolean(setting::sound::AutoCenter), c.centre);
    EXPECT_TRUE(Program().VornwinRegistry->Boolean(setting::sound::AutoLoad));
    EXPECT_FALSE(Program().VornwinRegistry->Boolean(setting::sound::CloseOnCopy));
  }
}

// Auto-Center centres the sketch once, on the page that is current once it is open; the
// other pages stay where the file put them.
TEST_F(HandheldTransferTest, ImportCentresTheOpenedSketchOnce) {
  connectDevice();
  TSketchForm* made = frame->FormNewClick();
  drawRectangle(made, 0, 40, 30, "GLA1", "First Floor");
  // Adds a second page, so that the file holds two outlines, each starting at its page's origin.
  made->Add1Click();
  drawRectangle(made, 0, 20, 10, "GAR", "Garage");
  saves.push_back((device() / "two.pvn").string());
  frame->mnuSaveAsClick();
  ASSERT_TRUE(fs::exists(device() / "two.pvn"));
  frame->CloseAll1Click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // With no sketch open beforehand, the single form found after the import must be the imported
  // one.
  ASSERT_TRUE(frame->Windows().SketchForms().empty());
  Program().VornwinRegistry->SetBoolean(setting::sound::AutoScale, false);
  Program().VornwinRegistry->SetBoolean(setting::sound::AutoCenter, false);
  Program().VornwinRegistry->SetBoolean(setting::sound::AutoLoad, true);
  retrieve([&](THandheldDialog& dialog) {
    dialog.AutoScale->setChecked(false);
    dialog.AutoCenter->setChecked(true);
    dialog.CloseOnCopy->setChecked(true);
    select(dialog, {"two.pvn"});
    // A double click copies the selection just as OK does.
    dialog.ListBox1DblClick();
  });
  const std::vector<TSketchForm*> forms = frame->Windows().SketchForms();
  ASSERT_EQ(forms.size(), 1u);
  const TSketchFile& sketch = sketchOf(forms.front());
  const std::vector<TSketchPage*> pages = sketch.Pages();
  ASSERT_EQ(pages.size(), 2u);
  for (const TSketchPage* page : pages) {
    const TDrawableArea* area = page->AreaList.Areas().front();
    const pnt_3d& corner =
        static_cast<const vertex_ent*>(
            static_cast<entity*>(PolylineVertices(area->Outline)->head->data)->geometry)
            ->pnt;
    // The equality tests both pages at once: the current page must have left the origin, and the
    // other must still be there. Centring neither page, or both, fails it.
    EXPECT_EQ(corner.x != 0 || corner.y != 0, page == sketch.CurrentPage) << area->AreaName;
  }
  EXPECT_FALSE(forms.front()->IsModified());
}

TEST_F(HandheldTransferTest, ImportClosesOnCopyWhenAskedAndOpensNothingWithoutAutoLoad) {
  connectDevice();
  // Not a readable sketch, which does no harm here: without AutoLoad the file is only copied.
  touch(device() / "plan.pvn");
  // Compared with the count after the import, so the test does not depend on how many sketches
  // were open at the start.
  const std::size_t before = frame->Windows().SketchForms().size();
  retrieve([&](THandheldDialog& dialog) {
    dialog.AutoLoad->setChecked(false);
    dialog.CloseOnCopy->setChecked(true);
    select(dialog, {"plan.pvn"});
    dialog.ListBox1DblClick();
    EXPECT_EQ(dialog.RzStatusPane1->text(), "Copying complete.");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  });
  EXPECT_TRUE(fs::exists(saveFolder() / "plan.pvn"));
  EXPECT_EQ(frame->Windows().SketchForms().size(), before);
}

// A copy the server refuses, or reports done without the file: the error names the
// file, nothing after it is copied and no completion is claimed.
TEST_F(HandheldTransferTest, AFailedImportCopyStopsWithoutCompletion) {
  connectDevice();
  for (const char* name : {"a.pvn", "b.pvn"}) touch(device() / name);
  // The first variable makes the server refuse the copy, the second makes it report success
  // without leaving a file. Both must end in the same message, so the server's answer alone is not
  // enough for the import to go on.
  for (const char* variable : {"VORN_SYNC_FAIL_COPY", "VORN_SYNC_LOSE_COPY"}) {
    SCOPED_TRACE(variable);
    const ScopedEnvironment failing{variable, "a.pvn"};
    boxes.clear();
    fs::remove(root / "sync.log");
    retrieve([&](THandheldDialog& dialog) {
      dialog.AutoLoad->setChecked(false);
      // Checked on purpose: even when asked to close on copy, the dialog does not end after a
      // failure.
      dialog.CloseOnCopy->setChecked(true);
      select(dialog, {"a.pvn", "b.pvn"});
      clickOk(dialog);
      EXPECT_EQ(dialog.RzStatusPane1->text(), "");
      EXPECT_EQ(dialog.result(), QDialog::Rejected);
    });
    EXPECT_EQ(boxes,
              std::vector<std::string>{"Error in copying file '" + device().string() + "/a.pvn'."});
    // "b.pvn" was selected as well and follows the failing file, so its absence shows that the
    // loop stopped there.
    EXPECT_FALSE(fs::exists(saveFolder() / "b.pvn"));
  }
}

TEST_F(HandheldTransferTest, ExportAsksThenCopiesTheSelection) {
  connectDevice();
  for (const char* name : {"house.pvn", "other.pvn"}) touch(saveFolder() / name);
  // No keeps everything as it was; Yes copies the selection alone.
  answers = {IDNO};
  transfer([&](TTransferDialog& dialog) {
    select(dialog, {"house.pvn"});
    dialog.ListBox1DblClick();
    // After No there is neither a status nor a copy; the question is the only box.
    EXPECT_EQ(dialog.RzStatusPane1->text(), "");
  });
  EXPECT_EQ(boxes, std::vector<std::string>{"Overwrite any existing files?"});
  EXPECT_FALSE(fs::exists(device() / "house.pvn"));

  boxes.clear();
  answers = {IDYES};
  transfer([&](TTransferDialog& dialog) {
    select(dialog, {"house.pvn"});
    clickOk(dialog);
    EXPECT_EQ(dialog.RzStatusPane1->text(), "Transfer complete.");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  });
  // Completion is reported twice, in the status pane and in a box that comes after the question.
  EXPECT_EQ(boxes,
            std::vector<std::string>({"Overwrite any existing files?", "Transfer complete."}));
  EXPECT_TRUE(fs::exists(device() / "house.pvn"));
  EXPECT_FALSE(fs::exists(device() / "other.pvn"));
}

TEST_F(HandheldTransferTest, AFailedExportCopyStopsWithoutCompletion) {
  connectDevice();
  for (const char* name : {"a.pvn", "b.pvn"}) touch(saveFolder() / name);
  for (const char* variable : {"VORN_SYNC_FAIL_COPY", "VORN_SYNC_LOSE_COPY"}) {
    SCOPED_TRACE(variable);
    const ScopedEnvironment failing{variable, "a.pvn"};
    boxes.clear();
    // Queued anew in each round, because every export asks its question again.
    answers = {IDYES};
    transfer([&](TTransferDialog& dialog) {
      select(dialog, {"a.pvn", "b.pvn"});
      clickOk(dialog);
      EXPECT_EQ(dialog.RzStatusPane1->text(), "");
      EXPECT_EQ(dialog.result(), QDialog::Rejected);
    });
    // The message names the source of the copy, here the file in the save folder; for the import
    // it was the file on the device.
    EXPECT_EQ(boxes, std::vector<std::string>(
                         {"Overwrite any existing files?",
                          "Error in copying file '" + (saveFolder() / "a.pvn").string() + "'."}));
    EXPECT_FALSE(fs::exists(device() / "b.pvn"));
  }
}

// A device's name becomes part of a local path: one with a folder part, "..", or that
// fills the find record's whole name field and so may have lost its end, is never used.
TEST(DeviceNames, OnlyWholePlainHandheldSketchNamesAreTransferable) {
  // Builds a find record as the device would deliver it: the name in 16-bit units, low byte first,
  // so U+00E9 is stored as E9 00. The record starts zeroed, so a shorter name is followed by a
  // zero unit, while one that fills the field has no terminator.
  const auto recordOf = [](const std::u16string& name) {
    DeviceFindRecord record{};
    for (std::size_t k = 0; k < name.size() && k < kFindRecordNameLength; ++k) {
      record[kFindRecordNameOffset + 2 * k] = static_cast<std::uint8_t>(name[k] & 0xFF);
      record[kFindRecordNameOffset + 2 * k + 1] = static_cast<std::uint8_t>(name[k] >> 8);
    }
    return record;
  };
  // Exactly as long as the name field. Dropping its first letter leaves room for one zero unit,
  // which is the whole difference between the last two cases: the shorter name is known to be
  // complete, the full one may have been cut.
  const std::u16string full = std::u16string(kFindRecordNameLength - 4, u'a') + u".pvn";
  // Both kinds of slash are refused whatever the local separator is. "..pvn" is refused although
  // it has no folder part, because it contains two dots in a row.
  const struct {
    std::u16string name;
    bool transferable;
  } cases[] = {
      {u"plan.pvn", true},
      {u"PLAN2.Pvn", true},
      {u"\u00e9t\u00e9.PVN", true},
      {u"notes", false},
      {u"plan.pvn.bak", false},
      {u"plan.", false},
      {u"a/b.pvn", false},
      {u"..\\b.pvn", false},
      {u"..pvn", false},
      {full.substr(1), true},
      {full, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString::fromStdU16String(c.name).toStdString());
    const std::u16string read = FindRecordName(recordOf(c.name));
    // Reading does not judge: names that will be refused also come back unchanged, and the refusal
    // is left to IsTransferableName.
    EXPECT_EQ(read, c.name.substr(0, kFindRecordNameLength));
    EXPECT_EQ(IsTransferableName(read), c.transferable);
  }
}

// The frame's File menu reaches both dialogs.
TEST_F(HandheldTransferTest, RetrieveAndTransferOpenTheirDialogs) {
  connectDevice();
  // Captions are matched as the menu stores them, with the ampersand that marks the shortcut
  // letter. Triggering the action tests its connection to the command, which the other tests skip
  // by calling the command directly.
  for (const auto& [item, caption] : {std::pair{"Retrieve...", "Handheld Import"},
                                      std::pair{"&Transfer...", "Handheld Export"}}) {
    QAction* action = nullptr;
    for (QAction* candidate : frame->findChildren<QAction*>())
      if (candidate->text() == item) action = candidate;
    ASSERT_NE(action, nullptr) << item;
    QString shown;
    // Only the title is taken. If no dialog came up, `shown` would stay empty and differ from the
    // caption.
    SetModalScript([&](QDialog& dialog) {
      shown = dialog.windowTitle();
      return int(QDialog::Rejected);
    });
    action->trigger();
    EXPECT_EQ(shown, caption);
  }
}

// The open dialog's Handheld button imports; its list reads the folder again only when
// the import ends with OK. The list's model watches no folder here, so only that reading
// can show the copied file.
TEST_F(HandheldTransferTest, TheOpenDialogsHandheldButtonImportsThenRefreshesAfterOk) {
  connectDevice();
  touch(device() / "plan.pvn");
  touch(saveFolder() / "old.pvn");
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    // Removes the copy made in the Cancel round, so both rounds start with "old.pvn" alone.
    fs::remove(saveFolder() / "plan.pvn");
    TModernOpenDialog dialog(*frame);
    EXPECT_EQ(dialog.History->text(), "Handheld");
    auto& files = static_cast<QFileSystemModel&>(*dialog.StShellListView1->model());
    files.setOption(QFileSystemModel::DontWatchForChanges);
    dialog.SetFolder(saveFolder().string());
    // The first listing must be complete before the import; if it arrived later, it could show the
    // copied file without any refresh.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(dialog) == QStringList{"old.pvn"}; }, 5000));
    run<THandheldDialog>([&] { dialog.History->click(); },
                         [&](THandheldDialog& import) {
                           EXPECT_EQ(listed(import), QStringList{"plan.pvn"});
                           import.AutoLoad->setChecked(false);
                           // Unchecked, OK copies and the dialog stays open until it is cancelled.
                           import.CloseOnCopy->setChecked(ok);
                           select(import, {"plan.pvn"});
                           clickOk(import);
                           if (!ok)
                             import.RzDialogButtons1->button(QDialogButtonBox::Cancel)->click();
                         });
    // The copy is made in both rounds, so only the way the import ended can account for a
    // difference in the list.
    ASSERT_TRUE(fs::exists(saveFolder() / "plan.pvn"));
    if (ok) {
      EXPECT_TRUE(QTest::qWaitFor(
          [&] {
            return shown(dialog) == QStringList({"old.pvn", "plan.pvn"});
          },
          5000));
      continue;
    }
    // The model answers its listings in the order asked: once one asked for now has come
    // back, a refresh asked for by the Cancel would have come back too.
    const QString probe = QString::fromStdString(device().string());
    bool probed = false;
    // The signal is given for each folder loaded, so the flag is set for the probe folder alone
    // and then stays set.
    QObject::connect(&files, &QFileSystemModel::directoryLoaded, &dialog,
                     [&](const QString& folder) { probed = probed || folder == probe; });
    files.fetchMore(files.index(probe));
    ASSERT_TRUE(QTest::qWaitFor([&] { return probed; }, 5000));
    EXPECT_EQ(shown(dialog), QStringList{"old.pvn"});
  }
}

TEST_F(HandheldTransferTest, TheSaveDialogsHandheldButtonExports) {
  connectDevice();
  touch(saveFolder() / "house.pvn");
  // The export asks about overwriting even though the device has no such file yet, so an answer
  // must be waiting.
  answers = {IDYES};
  TModernSaveDialog dialog(frame);
  EXPECT_EQ(dialog.History->text(), "Handheld");
  run<TTransferDialog>([&] { dialog.History->click(); },
                       [&](TTransferDialog& transfer) {
                         EXPECT_EQ(listed(transfer), QStringList{"house.pvn"});
                         select(transfer, {"house.pvn"});
                         clickOk(transfer);
                       });
  EXPECT_TRUE(fs::exists(device() / "house.pvn"));
}

TEST_F(HandheldTransferTest, BothDialogsHelpButtonsOpenTheProgramsHelp) {
  connectDevice();
  // Placed in the folder that the ProgramDirectory setting names below, because the address
  // expected at the end is built from the same path.
  const fs::path help = root / kHelpFileName;
  std::ofstream(help) << "help";
  Program().VornwinRegistry->SetText(setting::directories::ProgramDirectory, root.string() + "/");
  UrlRecorder desktop(QStringLiteral("file"));
  const auto clickHelp = [](THandheldTransferDialog& dialog) {
    QAbstractButton* button = nullptr;
    // Found by role, so that the caption can be checked on its own afterwards.
    for (QAbstractButton* candidate : dialog.RzDialogButtons1->buttons())
      if (dialog.RzDialogButtons1->buttonRole(candidate) == QDialogButtonBox::HelpRole)
        button = candidate;
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Help");
    button->click();
  };
  retrieve([&](THandheldDialog& dialog) { clickHelp(dialog); });
  transfer([&](TTransferDialog& dialog) { clickHelp(dialog); });
  const QUrl opened = QUrl::fromLocalFile(QString::fromStdString(help.string()));
  // One entry for each dialog, both for the same file.
  EXPECT_EQ(desktop.opened, (std::vector<QUrl>{opened, opened}));
}

}  // namespace
}  // namespace vorn
