// The program's own open and save dialogs: their types, accepting names, folders and
// existing files, the subject preview, the places, the layout at two sizes, and the
// save dialog's new folders, picture options and kept place.

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/inotify.h>
#include <unistd.h>

#include "app/program/program.h"
#include "app/ui/modal_runner.h"
#include "app/ui/modern_open_dialog.h"
#include "app/ui/modern_save_dialog.h"
#include "app/ui/picture_options.h"
#include "app/ui/subject_dialog.h"
#include "app/ui/save_commands.h"
#include "app/ui/tests/ui_fixture.h"
#include "platform/gdi/screen.h"
#include "platform/settings/registry_store.h"
#include "platform/win/tests/scoped_environment.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// The names the watch saw opened in its folder since it was last read: "." for the folder
// itself, files by name; the folders within it are left out.
QStringList openedSince(int watch) {
  QStringList opened;
  // The bytes are read as inotify_event records in place, so the buffer needs their alignment.
  alignas(inotify_event) char events[4096];
  // The watch is opened as non-blocking: once the queue is empty, read returns -1 and the loop
  // ends. With a blocking watch the call would hang here.
  for (ssize_t size; (size = read(watch, events, sizeof events)) > 0;)
    for (ssize_t at = 0; at < size;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      // An event without a name concerns the watched folder itself; one for an entry in it carries
      // the entry's name.
      if (event->len == 0)
        opened << ".";
      else if (!(event->mask & IN_ISDIR))
        opened << event->name;
      // Records vary in length, and len covers the name with its padding. A record with a 16-byte
      // name field moves the position by 16 + 16 = 32.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  return opened;
}

// What the watch sees opened until nothing more comes for 600 ms (at most 20 s), so that
// the readings the dialog has in hand are all counted, however slow the machine.
QStringList openedUntilQuiet(int watch) {
  QStringList opened;
  for (int quiet = 0, rounds = 0; quiet < 3 && rounds < 100; ++rounds) {
    // QTest::qWait runs the event loop, so the dialog goes on reading and handling changes during
    // the pause; a plain sleep would stop it.
    QTest::qWait(200);
    const QStringList more = openedSince(watch);
    opened += more;
    // One opening starts the count again: after two quiet rounds and a busy one, three more quiet
    // rounds are needed.
    quiet = more.isEmpty() ? quiet + 1 : 0;
  }
  return opened;
}

// Gives each test a folder of its own that holds just the subfolder "plans", which is why the
// expected row counts below are one higher than the files a test writes. The process number in the
// folder's name keeps test runs side by side apart.
class ModernFileDialogs : public SketchWindowFixture {
 protected:
  void SetUp() override {
    SketchWindowFixture::SetUp();
    folder = fs::path(QDir::tempPath().toStdString()) /
             ("dialogs-" + std::to_string(QCoreApplication::applicationPid()));
    // Process numbers come round again, so a folder left by an earlier run that broke off is
    // cleared first.
    fs::remove_all(folder);
    fs::create_directories(folder / "plans");
    answer(IDNO);
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the folder of this class first, then what the base
    // class made.
    fs::remove_all(folder);
    SketchWindowFixture::TearDown();
  }
  static QStringList types(const TShellDialog& dialog) {
    QStringList captions;
    for (int index = 0; index < dialog.OvcComboBox1->count(); ++index)
      captions << dialog.OvcComboBox1->itemText(index);
    return captions;
  }
  // The names the list shows, once the folder has been read.
  static QStringList listed(TShellDialog& dialog, int expected) {
    QAbstractItemModel* model = dialog.StShellListView1->model();
    const QModelIndex root = dialog.StShellListView1->rootIndex();
    // The file system model fills in the background, so the row count is awaited for up to 5
    // seconds. A miss is recorded but does not stop the function, and the caller's comparison then
    // shows the names that were there.
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) == expected; }, 5000));
    QStringList names;
    for (int row = 0; row < model->rowCount(root); ++row)
      names << model->index(row, 0, root).data().toString();
    // Sorted here, so the expected lists do not depend on the order in which the view arranges its
    // rows.
    names.sort();
    return names;
  }
  // Adds the named rows to the selection without clearing it, so a test that wants a single file
  // clears the selection first. Rows not yet read are passed over, so listed() has to come before.
  static void select(TShellDialog& dialog, const QStringList& names) {
    QAbstractItemModel* model = dialog.StShellListView1->model();
    const QModelIndex root = dialog.StShellListView1->rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row) {
      const QModelIndex item = model->index(row, 0, root);
      if (names.contains(item.data().toString()))
        dialog.StShellListView1->selectionModel()->select(item, QItemSelectionModel::Select);
    }
    // The current item is moved with NoUpdate, which leaves the selection as built above. If no
    // name matched, value(0) yields an invalid index and no item is current.
    dialog.StShellListView1->selectionModel()->setCurrentIndex(
        dialog.StShellListView1->selectionModel()->selectedIndexes().value(0),
        QItemSelectionModel::NoUpdate);
  }
  // Saves the fixture's sketch as a real sketch file, for tests that need the program to read it
  // back; write() below makes files of arbitrary bytes.
  std::string saveSketch(const std::string& name) {
    const std::string path = (folder / name).string();
    EXPECT_TRUE(SaveSketchFileSafe(form->Panel()->Instance, path));
    return path;
  }
  static void write(const fs::path& path, const std::string& bytes) {
    // The unnamed stream closes within the statement, so the bytes are in the file when the
    // function returns.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  fs::path folder;
};

TEST_F(ModernFileDialogs, OpenShowsItsTypesWithAllSupportedFilesFirst) {
  TModernOpenDialog dialog(*frame);
  EXPECT_EQ(dialog.windowTitle(), "File Open");
  EXPECT_EQ(types(dialog),
            (QStringList{"(*.VN2) Vornay Windows v2 files", "(*.VNF) Vornay Windows files",
                         "(*.PVN) PocketVorn files", "All supported files", "(*.*) All files"}));
  EXPECT_EQ(dialog.OvcComboBox1->currentText(), "All supported files");
  write(folder / "a.VN2", "x");
  write(folder / "b.vnf", "x");
  write(folder / "c.txt", "x");
  dialog.SetFolder(folder.string());
  // Four entries exist and three are shown: the text file is of no supported type, while b.vnf
  // matches in spite of its lower-case extension, and folders are shown whatever the type.
  EXPECT_EQ(listed(dialog, 3), (QStringList{"a.VN2", "b.vnf", "plans"}));
  EXPECT_FALSE(dialog.SubjectInfoBtn->isEnabled());
  // The tree starts at the folder, opened on its subfolders.
  const QModelIndex start = dialog.StShellTreeView1->currentIndex();
  // Both sides go through QDir, so two spellings of the same folder do not count as different.
  EXPECT_EQ(QDir(start.data(QFileSystemModel::FilePathRole).toString()).absolutePath(),
            QDir(QString::fromStdString(folder.string())).absolutePath());
  EXPECT_TRUE(dialog.StShellTreeView1->isExpanded(start));
}

TEST_F(ModernFileDialogs, OpenShowsATypedFolderAndClearsAMissingName) {
  TModernOpenDialog dialog(*frame);
  dialog.SetFolder(folder.string());
  dialog.show();
  dialog.Filename->setEditText("plans");
  // The same button shows a folder, clears a name that does not exist or accepts a file, depending
  // on what the typed name turns out to be.
  dialog.RzButton1->click();
  EXPECT_EQ(dialog.CurrentFolder(), (folder / "plans").string());
  EXPECT_EQ(dialog.Filename->currentText(), "");
  EXPECT_TRUE(dialog.isVisible());
  dialog.Filename->setEditText("missing.VN2");
  dialog.RzButton1->click();
  EXPECT_EQ(dialog.Filename->currentText(), "");
  EXPECT_TRUE(dialog.isVisible());
  // The file is made just before it is typed, with no wait for the list, so accepting it must not
  // depend on the list having caught up.
  write(folder / "plans" / "house.VN2", "x");
  dialog.Filename->setEditText("house.VN2");
  dialog.RzButton1->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The typed name is relative to the folder now shown, so the result lies in "plans" and not in
  // the folder the dialog began with.
  EXPECT_EQ(dialog.ChosenFiles(),
            std::vector<std::string>{(folder / "plans" / "house.VN2").string()});
}

TEST_F(ModernFileDialogs, SeveralSelectedSketchesAllOpen) {
  saveSketch("one.VN2");
  saveSketch("two.VN2");
  // The Open command builds its own dialog, so the test cannot call SetFolder on it in advance;
  // the setting leads it to the folder.
  Program().VornwinRegistry->SetText(setting::directories::OpenFileDirectory, folder.string());
  const std::size_t before = frame->Windows().SketchForms().size();
  // Queued before the command runs, because mnuOpenClick does not return while its dialog is open.
  // The timer fires from the dialog's own event loop.
  QTimer::singleShot(0, [&] {
    auto* dialog = dynamic_cast<TModernOpenDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // Waits for the two sketches and "plans"; selecting before the rows exist would select
    // nothing.
    listed(*dialog, 3);
    select(*dialog, {"one.VN2", "two.VN2"});
    EXPECT_FALSE(dialog->SubjectInfoBtn->isEnabled());
    dialog->RzButton1->click();
    // A dialog still open here would keep the command from returning and hang the test, so the
    // failure is recorded and the dialog is closed.
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the dialog stayed open";
      dialog->reject();
    }
  });
  frame->mnuOpenClick();
  EXPECT_EQ(frame->Windows().SketchForms().size(), before + 2);
}

TEST_F(ModernFileDialogs, SaveAddsTheTypesExtensionToANameWithoutOne) {
  struct Case {
    const char* typed;
    const char* type;
    const char* expected;
  };
  // The type's extension goes only to a name that has none: "house" becomes "house.VNI", but
  // "house.jpg" keeps its own although the type is VN2. "All files" has no extension to give.
  const Case cases[] = {{"house", "(*.VNI) Vornay Windows icon files", "house.VNI"},
                        {"house", "(*.*) All files", "house"},
                        {"house.jpg", "(*.VN2) Vornay Windows v2 files", "house.jpg"},
                        {"house", "(*.VN2) Vornay Windows v2 files", "house.VN2"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.typed) + " " + test.type);
    // Each case has a fresh dialog, so neither the result nor the type of the case before it
    // carries over.
    TModernSaveDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "File Save");
    EXPECT_EQ(dialog.OvcComboBox1->count(), 12);
    dialog.SetFolder(folder.string());
    dialog.OvcComboBox1->setCurrentText(test.type);
    dialog.Filename->setEditText(test.typed);
    dialog.RzButton1->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Accepting a name does not write the file, so the cases that share the name "house" meet no
    // existing file.
    EXPECT_EQ(dialog.GetFullFileName(), (folder / test.expected).string());
  }
}

TEST_F(ModernFileDialogs, SavingOverAnExistingFileAsksFirstAndNoKeepsTheDialogOpen) {
  write(folder / "house.VN2", "old");
  std::vector<win::MessageBoxRequest> asked;
  int reply = IDNO;
  // The reply is captured by reference, so setting it to IDYES further down changes the next
  // answer without a new presenter.
  win::setMessagePresenter([&](const win::MessageBoxRequest& request) {
    asked.push_back(request);
    return reply;
  });
  TModernSaveDialog dialog(nullptr);
  dialog.SetFolder(folder.string());
  dialog.show();
  // The name is typed without an extension although the file on disk is house.VN2. The question
  // comes up only if the extension is added before the dialog looks for an existing file.
  dialog.Filename->setEditText("house");
  dialog.RzButton1->click();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "File exists.  Overwrite?");
  EXPECT_EQ(asked[0].caption, "File Exists");
  EXPECT_TRUE(dialog.isVisible());
  // After No the box holds the completed name, so the second click asks about the same file.
  EXPECT_EQ(dialog.Filename->currentText(), "house.VN2");
  reply = IDYES;
  dialog.RzButton1->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // A folder's name shows the folder and stays in the box.
  TModernSaveDialog second(nullptr);
  second.SetFolder(folder.string());
  second.show();
  second.Filename->setEditText("plans");
  second.RzButton1->click();
  EXPECT_TRUE(second.isVisible());
  EXPECT_EQ(second.CurrentFolder(), (folder / "plans").string());
}

TEST_F(ModernFileDialogs, InfoShowsTheSubjectOrSaysWhyItCannot) {
  // Set before the sketch is saved, since the preview reads the address from the file.
  sketch().Subject.Fields[TSubjectInformation::PropertyAddress] = "12 Oak Street";
  const std::string sketchFile = saveSketch("oak.VN2");
  write(folder / "hand.PVN", "not a sketch");
  write(folder / "old._V3", "not a sketch");
  // A header whose signature is not the sketch file's.
  write(folder / "damaged.VN2", "not a sketch");
  std::vector<win::MessageBoxRequest> shown;
  win::setMessagePresenter([&](const win::MessageBoxRequest& request) {
    shown.push_back(request);
    return IDOK;
  });
  // The subject dialog, with the file's details in the open dialog only.
  struct Preview {
    QString address, creator, size;
    bool details;
  };
  std::vector<Preview> previews;
  // The script is handed each modal dialog, notes what it shows and returns the result at once, so
  // no subject dialog waits for a user.
  SetModalScript([&](QDialog& dialog) {
    auto& subject = dynamic_cast<TSubjectInformationDialog&>(dialog);
    previews.push_back({subject.Text(TSubjectInformationDialog::PropertyAddress),
                        subject.CreatedBy->text(), subject.FileSize->text(),
                        subject.Details->isVisibleTo(&subject)});
    return int(QDialog::Rejected);
  });
  TModernOpenDialog dialog(*frame);
  dialog.SetFolder(folder.string());
  // With this type the list shows all four files and "plans", five rows; the type chosen at first
  // would hide some of them.
  dialog.OvcComboBox1->setCurrentText("(*.*) All files");
  listed(dialog, 5);
  for (const char* name : {"oak.VN2", "hand.PVN", "old._V3", "damaged.VN2"}) {
    // select() adds to the selection, and with two files selected the button is disabled, so the
    // file before is dropped first.
    dialog.StShellListView1->clearSelection();
    select(dialog, {name});
    ASSERT_TRUE(dialog.SubjectInfoBtn->isEnabled()) << name;
    dialog.SubjectInfoBtn->click();
  }
  // Four clicks give one preview and three message boxes: just the real sketch reaches the subject
  // dialog. The boxes come in the order of the loop, so shown[0] belongs to hand.PVN.
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(previews[0].address, "12 Oak Street");
  EXPECT_EQ(previews[0].creator, "VRN4WIN");
  EXPECT_EQ(previews[0].size, QString::number(fs::file_size(sketchFile)));
  EXPECT_TRUE(previews[0].details);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].text, "Subject Information not contained in this file.");
  EXPECT_EQ(shown[1].text, "Cannot read subject info from DOS sketches.");
  EXPECT_EQ(shown[2].text, "Old or invalid file format.");
  for (const win::MessageBoxRequest& box : shown) EXPECT_EQ(box.caption, "File Error");

  TModernSaveDialog save(nullptr);
  save.SetFolder(folder.string());
  // The save dialog starts with the VN2 type, so it lists oak.VN2, damaged.VN2 and "plans", and
  // hides the other two files.
  listed(save, 3);
  select(save, {"oak.VN2"});
  save.Filename->setEditText("oak.VN2");
  save.SubjectInfoBtn->click();
  ASSERT_EQ(previews.size(), 2u);
  EXPECT_EQ(previews[1].address, "12 Oak Street");
  EXPECT_FALSE(previews[1].details);
  // The script refers to local variables of this test, so it is removed before they go out of
  // scope.
  SetModalScript({});
}

TEST_F(ModernFileDialogs, AMissingDocumentsFolderIsReported) {
  // HOME points to a folder that was not made, and gets its former value back when this object
  // goes.
  const ScopedEnvironment home{"HOME", folder / "nobody"};
  TModernOpenDialog dialog(*frame);
  dialog.MyDocuments->click();
  EXPECT_EQ(questions, std::vector<std::string>{"My Documents folder unaccessible."});
}

TEST_F(ModernFileDialogs, DetailsShowsTheItemsInColumnsAndKeepsTheSelection) {
  write(folder / "a.VN2", "xyz");
  write(folder / "b.VN2", "x");
  TModernOpenDialog dialog(*frame);
  dialog.SetFolder(folder.string());
  // The visibility checks below need a shown dialog: isVisible() is false for every child of a
  // hidden one.
  dialog.show();
  ASSERT_EQ(listed(dialog, 3), (QStringList{"a.VN2", "b.VN2", "plans"}));
  const QList<QAction*> views = dialog.RzMenuToolbarButton4->menu()->actions();
  // The views are taken from the menu by position, 3 for the details and 2 for the list, so the
  // count is checked before they are used.
  ASSERT_EQ(views.size(), 4);
  EXPECT_FALSE(dialog.DetailsView->isVisible());
  views[3]->trigger();
  EXPECT_TRUE(dialog.DetailsView->isVisible());
  EXPECT_FALSE(dialog.StShellListView1->isVisible());
  // The details take the exact place of the list, so switching views moves nothing else in the
  // dialog.
  EXPECT_EQ(dialog.DetailsView->geometry(), dialog.StShellListView1->geometry());

  QAbstractItemModel* model = dialog.DetailsView->model();
  const QModelIndex root = dialog.DetailsView->rootIndex();
  QStringList columns;
  for (int column = 0; column < model->columnCount(root); ++column)
    if (!dialog.DetailsView->isColumnHidden(column))
      columns << model->headerData(column, Qt::Horizontal).toString();
  EXPECT_EQ(columns, (QStringList{"Name", "Size", "Type", "Date Modified"}));
  // Looks the row up by name at each use, so the clicks do not rely on the sort order. A missing
  // name gives -1 and with it an invalid index.
  const auto row = [&](const QString& name) {
    for (int at = 0; at < model->rowCount(root); ++at)
      if (model->index(at, 0, root).data().toString() == name) return at;
    return -1;
  };
  EXPECT_EQ(model->index(row("a.VN2"), 1, root).data().toString(), "3 bytes");

  // A click on any column of a row selects the row's file once.
  const auto click = [&](const QString& name, int column, Qt::KeyboardModifiers keys) {
    const QModelIndex cell = model->index(row(name), column, root);
    // An item view takes its mouse events on the viewport, and visualRect is in the viewport's
    // coordinates, so the click is sent there.
    QTest::mouseClick(dialog.DetailsView->viewport(), Qt::LeftButton, keys,
                      dialog.DetailsView->visualRect(cell).center());
  };
  click("b.VN2", 2, Qt::NoModifier);
  EXPECT_EQ(dialog.Filename->currentText(), "b.VN2");
  // A selected row covers several cells, yet its path must come back once and not once for each
  // column.
  EXPECT_EQ(dialog.SelectedPaths(), std::vector<std::string>{(folder / "b.VN2").string()});
  // With Ctrl the second row joins the first. The name box shows the file clicked last, while the
  // paths come with a.VN2 first although b.VN2 was clicked first.
  click("a.VN2", 3, Qt::ControlModifier);
  EXPECT_EQ(dialog.Filename->currentText(), "a.VN2");
  const std::vector<std::string> both{(folder / "a.VN2").string(), (folder / "b.VN2").string()};
  EXPECT_EQ(dialog.SelectedPaths(), both);
  EXPECT_FALSE(dialog.SubjectInfoBtn->isEnabled());

  views[2]->trigger();
  EXPECT_TRUE(dialog.StShellListView1->isVisible());
  EXPECT_FALSE(dialog.DetailsView->isVisible());
  // Both files are still selected after the change of view, so the two views work on the same
  // selection.
  EXPECT_EQ(dialog.SelectedPaths(), both);

  views[3]->trigger();
  const QPoint plans = dialog.DetailsView->visualRect(model->index(row("plans"), 1, root)).center();
  // The size column is clicked, not the name, to show that a double click on any part of a
  // folder's row opens it.
  QTest::mouseClick(dialog.DetailsView->viewport(), Qt::LeftButton, Qt::NoModifier, plans);
  QTest::mouseDClick(dialog.DetailsView->viewport(), Qt::LeftButton, Qt::NoModifier, plans);
  EXPECT_EQ(dialog.CurrentFolder(), (folder / "plans").string());
  EXPECT_TRUE(dialog.isVisible());
}

// A listing reads names, sizes and dates, never a file's content: neither the list nor the
// tree of folders opens a file to learn its type or icon, when the folder is first read
// and when it changes.
TEST_F(ModernFileDialogs, AListingOpensNoneOfItsFiles) {
  // The signature of a PNG file, put into a file without an extension: its type could be learned
  // only from its content, so a view that looked for it would have to open the file.
  const std::string png = "\x89PNG\r\n\x1a\n";
  write(folder / "a.VN2", "xyz");
  write(folder / "picture", png + std::string(64, '\0'));
  write(folder / "notes.txt", "notes");
  // Non-blocking, as openedSince() needs. The files were written before the watch was added, so
  // their own openings are not counted.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // The watch is in place before the dialog exists, so the very first reading of the folder is
  // covered too.
  ASSERT_GE(inotify_add_watch(watch, folder.c_str(), IN_OPEN), 0);
  TModernOpenDialog dialog(*frame);
  dialog.SetFolder(folder.string());
  dialog.show();
  dialog.RzMenuToolbarButton4->menu()->actions()[3]->trigger();
  // Two rows of four entries: the type filter hides "picture" and "notes.txt".
  ASSERT_EQ(listed(dialog, 2), (QStringList{"a.VN2", "plans"}));
  // Changes the folder under the open dialog, so the reading that follows a change is watched as
  // well as the first.
  fs::create_directory(folder / "more");
  ASSERT_EQ(listed(dialog, 3), (QStringList{"a.VN2", "more", "plans"}));
  // What the views show of every row, and of every name the type filter hides.
  auto* files = static_cast<QFileSystemModel*>(dialog.DetailsView->model());
  for (const char* name : {"a.VN2", "picture", "notes.txt"}) {
    const QModelIndex item = files->index(QString::fromStdString((folder / name).string()));
    // Asked for directly, because the views do not request an icon or a type for rows they hide.
    files->fileIcon(item);
    files->type(item);
  }
  QStringList opened = openedUntilQuiet(watch);
  // Reading the folder opens the folder itself, which is expected; what remains are the files.
  opened.removeAll(".");
  close(watch);
  EXPECT_TRUE(opened.isEmpty()) << opened.join(", ").toStdString();
}

// The tree reads a folder on the way to the one shown once: a change in it, however often,
// has the dialog read it no more.
TEST_F(ModernFileDialogs, AChangeAboveTheFolderShownIsNotReadAgain) {
  TModernOpenDialog dialog(*frame);
  dialog.SetFolder((folder / "plans").string());
  dialog.show();
  // "plans" is empty, so no row is expected and the names must be an empty list.
  ASSERT_EQ(listed(dialog, 0), QStringList{});
  // The tree has read the folder above once it shows the one shown among its folders.
  const QModelIndex above = dialog.StShellTreeView1->currentIndex().parent();
  ASSERT_TRUE(QTest::qWaitFor([&] { return above.model()->rowCount(above) == 1; }, 5000));
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, folder.c_str(), IN_OPEN | IN_ONLYDIR), 0);
  // The readings the dialog began with are over.
  openedUntilQuiet(watch);
  for (int change = 0; change < 3; ++change) {
    // Making and removing a folder does not itself open the folder above, so an opening of "." in
    // this loop would come from a new reading. The pauses let the dialog notice each change.
    fs::create_directory(folder / "later");
    QTest::qWait(100);
    fs::remove(folder / "later");
    QTest::qWait(100);
  }
  // Counts the entries equal to ".", the openings of the folder itself; names of files in it do
  // not count.
  const int reads = static_cast<int>(openedUntilQuiet(watch).count("."));
  close(watch);
  EXPECT_EQ(reads, 0);
}

TEST_F(ModernFileDialogs, BothOpenAtTheDesignedSizeAndKeepTheirOffsetsWhenResized) {
  TModernOpenDialog open(*frame);
  TModernSaveDialog save(nullptr);
  // The list's type is written out because the addresses of two different dialog classes give the
  // compiler no common type to deduce.
  for (TShellDialog* dialog : std::initializer_list<TShellDialog*>{&open, &save}) {
    SCOPED_TRACE(dialog->windowTitle().toStdString());
    dialog->show();
    EXPECT_EQ(dialog->size(), QSize(589, 347));
    EXPECT_EQ(dialog->minimumSize(), QSize(589, 347));
    // The designed size comes first, then a larger one, with the same formulas. Distances to the
    // right and lower edges must stay as they are while the list and the boxes take up the growth.
    for (const QSize size : {QSize(589, 347), QSize(900, 600)}) {
      dialog->resize(size);
      const int w = size.width();
      const int h = size.height();
      const QRect list = dialog->StShellListView1->geometry();
      // The list ends 93 above the lower edge: at 254 for a height of 347 and at 507 for 600.
      EXPECT_EQ(list.height(), h - list.top() - 93);
      EXPECT_EQ(list.width(), w - list.left() - 16);
      // The type box and the second button share a row, at 288 and 541 for the two heights; the
      // name box and the first button share the one 28 above it.
      EXPECT_EQ(dialog->OvcComboBox1->y(), h - 59);
      EXPECT_EQ(dialog->RzButton2->y(), h - 59);
      EXPECT_EQ(dialog->RzButton1->y(), h - 87);
      EXPECT_EQ(dialog->Filename->y(), h - 87);
      const QRect places = dialog->LeftSidePanel->geometry();
      EXPECT_EQ(places.height(), h - places.top() - 39);
      for (QPushButton* button : {dialog->RzButton1, dialog->RzButton2})
        EXPECT_EQ(button->x(), w - button->width() - 16);
      // The button starts at the width less its own width and 16, so 28 leaves a gap of 12 between
      // box and button.
      for (QComboBox* box : {dialog->Filename, dialog->OvcComboBox1})
        EXPECT_EQ(box->width(), w - box->x() - dialog->RzButton1->width() - 28);
    }
  }
}

TEST_F(ModernFileDialogs, TheSaveDialogsListMakesNumberedNewFolders) {
  fs::create_directories(folder / "New Folder (3)");
  TModernSaveDialog dialog(nullptr);
  dialog.SetFolder(folder.string());
  const QList<QAction*> commands = dialog.StShellListView1->actions();
  ASSERT_TRUE(commands.contains(dialog.NewFolder));
  EXPECT_EQ(dialog.StShellListView1->contextMenuPolicy(), Qt::ActionsContextMenu);
  EXPECT_TRUE(dialog.DetailsView->actions().contains(dialog.NewFolder));
  // Number 3 is taken beforehand, so the numbering has to step over it: the plain name, then 2,
  // then 4, and 5 for the direct call below.
  for (const char* expected : {"New Folder", "New Folder (2)", "New Folder (4)"}) {
    dialog.NewFolder->trigger();
    EXPECT_TRUE(fs::is_directory(folder / expected)) << expected;
  }
  EXPECT_EQ(dialog.CreateNewFolder(), (folder / "New Folder (5)").string());
  // Six folders: "plans", the one made at the start, the three from the loop and number 5.
  EXPECT_EQ(listed(dialog, 6).size(), 6);
  // Where nothing can be made, nothing is named.
  dialog.SetFolder("/proc");
  // The /proc file system lets no process make folders in it, not even the superuser, so the
  // failure does not depend on the rights of the test run.
  EXPECT_EQ(dialog.CreateNewFolder(), "");
}

// The hidden picture options show the settings and write back only what was changed in
// them; the image size follows the resolution.
TEST_F(ModernFileDialogs, ThePictureOptionsComeFromTheSettingsAndGoBackToThem) {
  sketch().CurrentPage->PageWidth = 8;
  sketch().CurrentPage->PageHeight = 10;
  // The screen's measures are shared by the whole process, so the former ones are kept and put
  // back at the end.
  const gdi::ScreenMetrics screen = gdi::screenMetrics();
  gdi::setScreenMetrics({1920, 1080, 96});
  struct Case {
    const char* extension;
    std::int32_t depth;
    double multiplier;
    const char* checked;
    const char* size;
  };
  // At 96 dots a page of 8 by 10 gives 768x960, and twice that is 1536x1920. The last row has
  // values without a button of their own: GIF shows as WMF, and 1.5 shows the larger size.
  const Case cases[] = {{"PCX", 8, 1.0, "PCX", "768x960"},
                        {"TIF", 24, 2.0, "TIF", "1536x1920"},
                        {"GIF", 16, 1.5, "WMF", "1536x1920"}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.extension);
    Program().VornwinRegistry->SetBoolean(setting::directories::AutoSaveImage, true);
    Program().VornwinRegistry->SetText(setting::directories::AutoSaveExtension, test.extension);
    Program().VornwinRegistry->SetInteger(setting::printing::AutoSaveColorDepth, test.depth);
    Program().VornwinRegistry->SetReal(setting::printing::ImageSizeMultiplier, test.multiplier);
    TModernSaveDialog dialog(nullptr);
    TPictureOptions& options = *dialog.PictureOptions;
    // The options are hidden in the dialog yet hold their state, so the checks read the buttons
    // directly.
    EXPECT_FALSE(options.isVisibleTo(&dialog));
    EXPECT_TRUE(options.AutoSave->isChecked());
    EXPECT_TRUE(options.findChild<QRadioButton*>(test.checked)->isChecked());
    EXPECT_EQ(options.Bit8->isChecked(), test.depth == 8);
    EXPECT_EQ(options.LOW->isChecked(), test.multiplier == 1.0);
    EXPECT_EQ(options.ImageSize->text(), test.size);
    EXPECT_FALSE(options.PDF->isVisibleTo(&options));
  }

  // Changed options go back as their values; the type with no setting of its own is TIF.
  Program().VornwinRegistry->SetText(setting::directories::AutoSaveExtension, "BMP");
  // Depth 8 and multiplier 2.0 differ from what is chosen below, so values of 24 and 1.0
  // afterwards must have been written by the dialog.
  Program().VornwinRegistry->SetInteger(setting::printing::AutoSaveColorDepth, 8);
  Program().VornwinRegistry->SetReal(setting::printing::ImageSizeMultiplier, 2.0);
  TModernSaveDialog dialog(nullptr);
  TPictureOptions& options = *dialog.PictureOptions;
  options.LOW->setChecked(true);
  EXPECT_EQ(options.ImageSize->text(), "768x960");
  options.HIGH->setChecked(true);
  EXPECT_EQ(options.ImageSize->text(), "1536x1920");
  options.AutoSave->setChecked(false);
  options.PDF->setChecked(true);
  options.Bit24->setChecked(true);
  // The last choice counts: HIGH was checked in between, and the stored multiplier must be 1.0.
  options.LOW->setChecked(true);
  dialog.SetFolder(folder.string());
  dialog.Filename->setEditText("house");
  // Accepting the dialog is the step that writes the changed options back to the settings.
  dialog.RzButton1->click();
  EXPECT_FALSE(Program().VornwinRegistry->Boolean(setting::directories::AutoSaveImage));
  EXPECT_EQ(Program().VornwinRegistry->Text(setting::directories::AutoSaveExtension), "TIF");
  EXPECT_EQ(Program().VornwinRegistry->Integer(setting::printing::AutoSaveColorDepth), 24);
  EXPECT_EQ(Program().VornwinRegistry->Real(setting::printing::ImageSizeMultiplier), 1.0);
  gdi::setScreenMetrics(screen);
}

TEST_F(ModernFileDialogs, TheSaveDialogKeepsItsPlaceAndLeavesThePictureSettingsAlone) {
  Program().VornwinRegistry->SetText(setting::directories::AutoSaveExtension, "PNG");
  Program().VornwinRegistry->SetReal(setting::printing::ImageSizeMultiplier, 1.5);
  // The buttons offer neither a multiplier of 1.5 nor a depth of 16. Writing back what they show
  // would alter the settings, so unchanged values prove that untouched options are not stored.
  Program().VornwinRegistry->SetInteger(setting::printing::AutoSaveColorDepth, 16);
  {
    TModernSaveDialog dialog(nullptr);
    // Differs from the designed 589 by 347 and lies above the minimum, so a dialog that ignored
    // the stored place would have another size below.
    dialog.setGeometry(30, 40, 700, 400);
    dialog.SetFolder(folder.string());
    dialog.Filename->setEditText("house");
    dialog.RzButton1->click();
  }
  EXPECT_EQ(Program().VornwinRegistry->Text(setting::directories::AutoSaveExtension), "PNG");
  EXPECT_EQ(Program().VornwinRegistry->Real(setting::printing::ImageSizeMultiplier), 1.5);
  EXPECT_EQ(Program().VornwinRegistry->Integer(setting::printing::AutoSaveColorDepth), 16);
  // Read straight from the store once the first dialog is gone, to show that its place was written
  // there and not just kept in memory.
  EXPECT_NE(settings::RegistryStore(settings::Hive::CurrentUser)
                .read()
                ->text(Program().VornwinRegistry->BaseKey() + "Windows\\TModernSaveDialog",
                       "Placement", ""),
            "");
  TModernSaveDialog again(nullptr);
  // The second dialog is not resized by the test, so its size can come only from the stored place.
  // The position is not compared.
  EXPECT_EQ(again.size(), QSize(700, 400));
}

}  // namespace
}  // namespace vorn
