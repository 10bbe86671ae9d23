// Find File: the sketches of the open-file folder by name and subject, sorting by a
// clicked title, the search, dragged columns and their stored titles.

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/program/program.h"
#include "app/ui/find_file_dialog.h"
#include "app/ui/my_controls.h"
#include "app/ui/save_commands.h"
#include "app/ui/tests/ui_fixture.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// Writes real sketch files into a folder of the test's own, names that folder in the settings and
// lets the dialog find them there. The folder setting and the files have to be in place before a
// dialog is constructed, since the tests read the grid right after construction. Columns can be
// dragged, so the helpers read the grid by position on the screen, not by the order in which the
// columns were made.
class FindFile : public SketchWindowFixture {
 protected:
  void SetUp() override {
    SketchWindowFixture::SetUp();
    folder = fs::path(QDir::tempPath().toStdString()) /
             ("find-" + std::to_string(QCoreApplication::applicationPid()));
    // The process number keeps runs at the same time apart, but numbers come round again, so a
    // folder of that name is emptied first.
    fs::remove_all(folder);
    fs::create_directories(folder);
    Program().VornwinRegistry->SetText(setting::directories::OpenFileDirectory, folder.string());
  }
  void TearDown() override {
    fs::remove_all(folder);
    SketchWindowFixture::TearDown();
  }
  void saveSketch(const std::string& name, const std::string& fileNumber,
                  const std::string& address) {
    // The fixture's one sketch is changed and saved again for each file, so these fields have to
    // be set before the save. File number F1 gives case number C-F1.
    sketch().Subject.Fields[TSubjectInformation::FileNo] = fileNumber;
    sketch().Subject.Fields[TSubjectInformation::PropertyAddress] = address;
    sketch().Subject.Fields[TSubjectInformation::CaseNo] = "C-" + fileNumber;
    ASSERT_TRUE(SaveSketchFileSafe(form->Panel()->Instance, (folder / name).string()));
  }
  void threeSketches() {
    saveSketch("beta.VN2", "F2", "300 Pine Road");
    saveSketch("Alpha.VN2", "F1", "12 Oak Street");
    // The extension gets this one listed, while its content cannot be read as a sketch; its row
    // shows the name and three empty cells.
    std::ofstream(folder / "damaged.VN2", std::ios::binary) << "not a sketch";
  }
  // The grid's rows as the screen shows them, columns left to right.
  static std::vector<QStringList> rows(const TFindFileDialog& dialog) {
    const QHeaderView* header = dialog.FileListGrid->horizontalHeader();
    std::vector<QStringList> shown;
    for (int row = 0; row < dialog.FileListGrid->rowCount(); ++row) {
      QStringList cells;
      for (int position = 0; position < 4; ++position) {
        // A dragged header changes only the visual order, while items keep their logical column.
        // After column 2 is moved to the front, position 0 leads to logical column 2.
        const QTableWidgetItem* cell =
            dialog.FileListGrid->item(row, header->logicalIndex(position));
        cells << (cell ? cell->text() : QString());
      }
      shown.push_back(cells);
    }
    return shown;
  }
  static QString title(const TFindFileDialog& dialog, int position) {
    return dialog.FileListGrid
        ->horizontalHeaderItem(dialog.FileListGrid->horizontalHeader()->logicalIndex(position))
        ->text();
  }
  static int selectedRow(const TFindFileDialog& dialog) {
    const auto ranges = dialog.FileListGrid->selectedRanges();
    // Without a selection the answer is -1, which no row can be mistaken for.
    return ranges.isEmpty() ? -1 : ranges.front().topRow();
  }
  fs::path folder;
};

TEST_F(FindFile, ListsEverySketchByNameWithItsSubjectAndADamagedOneEmpty) {
  threeSketches();
  TFindFileDialog dialog(nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Find File");
  EXPECT_EQ(rows(dialog), (std::vector<QStringList>{{"Alpha.VN2", "F1", "12 Oak Street", "C-F1"},
                                                    {"beta.VN2", "F2", "300 Pine Road", "C-F2"},
                                                    {"damaged.VN2", "", "", ""}}));
  EXPECT_FALSE(dialog.cbSaveSettings->isEnabled());
  EXPECT_EQ(dialog.Edit1->count(), 3);
  EXPECT_EQ(dialog.Edit1->itemText(0), "Alpha.VN2");
}

TEST_F(FindFile, AClickedTitleSortsByItsFieldAndSelectsTheFirstRowBeginningWithTheSearch) {
  threeSketches();
  TFindFileDialog dialog(nullptr);
  // The text is set before the sort, because the sort looks for it in the sorted field. The empty
  // address comes first, then 12 and 300, so "3" selects row 2.
  dialog.Edit1->setEditText("3");
  dialog.SortByColumn(2);
  EXPECT_EQ(rows(dialog)[0][2], "");
  EXPECT_EQ(rows(dialog)[1][2], "12 Oak Street");
  EXPECT_EQ(rows(dialog)[2][2], "300 Pine Road");
  EXPECT_EQ(selectedRow(dialog), 2);
  EXPECT_EQ(dialog.SelectedFileName(), "beta.VN2");
  // No row begins with the text: the first row.
  dialog.Edit1->setEditText("9");
  dialog.SortByColumn(2);
  EXPECT_EQ(selectedRow(dialog), 0);
}

TEST_F(FindFile, ADraggedAddressColumnIsStoredFirstAndTheFileNameFollowsItsTitle) {
  threeSketches();
  {
    TFindFileDialog dialog(nullptr);
    // Address moves from position 2 to 0 and pushes the file name from 0 to 1. SelectedFileName
    // has to follow it there.
    dialog.FileListGrid->horizontalHeader()->moveSection(2, 0);
    EXPECT_TRUE(dialog.cbSaveSettings->isEnabled());
    EXPECT_EQ(dialog.FileNameColumn(), 1);
    dialog.Edit1->setEditText("12");
    dialog.SortByColumn(0);
    EXPECT_EQ(rows(dialog)[selectedRow(dialog)][0], "12 Oak Street");
    EXPECT_EQ(dialog.SelectedFileName(), "Alpha.VN2");
    dialog.cbSaveSettings->setChecked(true);
  }
  // The inner block has destroyed the dialog by now, so its titles have to be stored by the time
  // it is gone.
  EXPECT_EQ(Program().VornwinRegistry->Text(setting::restricted::Cell0), "Address");
  EXPECT_EQ(Program().VornwinRegistry->Text(setting::restricted::Cell1), "Filename");
  TFindFileDialog again(nullptr);
  EXPECT_EQ(title(again, 0), "Address");
  EXPECT_EQ(again.FileNameColumn(), 1);
  // The damaged sketch has an empty address and would lead in address order. Alpha.VN2 leading
  // shows that the restored column order does not decide the sorting.
  EXPECT_EQ(rows(again)[0], (QStringList{"12 Oak Street", "Alpha.VN2", "F1", "C-F1"}));
}

TEST_F(FindFile, AnEmptyFolderGivesAnEmptyGridAndAnEmptyName) {
  TFindFileDialog dialog(nullptr);
  EXPECT_EQ(dialog.FileListGrid->rowCount(), 0);
  EXPECT_EQ(dialog.SelectedFileName(), "");
}

}  // namespace
}  // namespace vorn
