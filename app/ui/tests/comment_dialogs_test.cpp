// The sketch comment and comment table dialogs, run by the frame for a sketch window.

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/model/environment.h"
#include "app/program/program.h"
#include "app/model/window_instance.h"
#include "app/ui/comment_dialogs.h"
#include "app/ui/modal_runner.h"
#include "app/ui/my_controls.h"
#include "app/ui/tests/ui_fixture.h"
#include "platform/settings/registry_store.h"

namespace vorn {
namespace {

// The frame runs the dialogs here, but a script set with SetModalScript takes the user's place: it
// receives the dialog, works its controls and returns the result the frame acts on. Afterwards the
// tests compare the sketch's lines, its change count and the stored defaults. Defaults are kept in
// the environment object and also under registry keys such as this one, so both places are read.
constexpr const char* kDefaultCommentKey =
    "Software\\Vornay Software\\Configuration\\defcomment_reserved";

class CommentDialogsTest : public SketchWindowFixture {
 protected:
  void TearDown() override {
    // The scripts capture locals of their test by reference, so none may stay installed after it
    // ends.
    SetModalScript({});
    SketchWindowFixture::TearDown();
  }
  // The count is compared with a value taken before the dialog, since a new sketch need not start
  // at 0.
  int changes() { return form->Panel()->Instance.Block->ChangeCount; }
  static void press(QDialog& dialog, QDialogButtonBox::StandardButton button) {
    dialog.findChild<QDialogButtonBox*>()->button(button)->click();
  }
};

TEST_F(CommentDialogsTest, ASketchWithoutLinesOpensWithTheDefaultsAndOkStoresThem) {
  Program().EnvironmentObject->DefaultComments = {"Measured on site", "by the appraiser"};
  // With no lines of its own, the sketch gets the defaults as a proposal; they become its comment
  // only through OK.
  sketch().SketchComments.CommentLines.clear();
  const int before = changes();
  QString shown;
  SetModalScript([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Edit Sketch Comment");
    shown = dialog.findChild<QPlainTextEdit*>("SketchCommentMemo")->toPlainText();
    press(dialog, QDialogButtonBox::Ok);
    return dialog.result();
  });
  frame->Dialogs().EditSketchComment(*form);
  EXPECT_EQ(shown, "Measured on site\nby the appraiser");
  EXPECT_EQ(sketch().SketchComments.CommentLines,
            (std::vector<std::string>{"Measured on site", "by the appraiser"}));
  EXPECT_EQ(changes(), before + 1);
}

TEST_F(CommentDialogsTest, DefaultThenCancelStoresTheDefaultAndLeavesTheSketch) {
  Program().EnvironmentObject->DefaultComments = {"old default"};
  sketch().SketchComments.CommentLines = {"own line"};
  const int before = changes();
  QString shown;
  SetModalScript([&](QDialog& dialog) {
    auto* memo = dialog.findChild<QPlainTextEdit*>("SketchCommentMemo");
    shown = memo->toPlainText();
    memo->setPlainText("first\nsecond");
    // The button stores the memo's text as the new default at once, so the Cancel that follows
    // cannot take it back. The result is still 0, which shows that the click did not accept the
    // dialog.
    dialog.findChild<QPushButton*>("DefaultButton")->click();
    EXPECT_EQ(dialog.result(), 0);
    press(dialog, QDialogButtonBox::Cancel);
    return dialog.result();
  });
  frame->Dialogs().EditSketchComment(*form);
  EXPECT_EQ(shown, "own line");
  EXPECT_EQ(sketch().SketchComments.CommentLines, std::vector<std::string>{"own line"});
  EXPECT_EQ(changes(), before);
  EXPECT_EQ(Program().EnvironmentObject->DefaultComments,
            (std::vector<std::string>{"first", "second"}));
  // A fresh read of the registry shows that the defaults were written out and not just kept in
  // memory. Each line has its own value, c0, c1 and so on, and "-" is returned for a missing one.
  const settings::RegistryTree stored =
      *settings::RegistryStore(settings::Hive::CurrentUser).read();
  EXPECT_EQ(stored.text(kDefaultCommentKey, "c0", "-"), "first");
  EXPECT_EQ(stored.text(kDefaultCommentKey, "c1", "-"), "second");
}

TEST_F(CommentDialogsTest, TheTableShowsItsCellsColumnByColumnForViewing) {
  std::vector<std::string> cells;
  // 33 cells fill three grids of 11 rows, one column after another. The index is column * 11 +
  // row, so the last row of the third grid shows cell 2 * 11 + 10 = 32.
  for (int i = 0; i < 33; ++i) cells.push_back("cell " + std::to_string(i));
  sketch().CommentTable.CommentLines = cells;
  const int before = changes();
  SetModalScript([&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Comment Table");
    const char* const grids[] = {"CommentGrid", "CommentGrid2", "CommentGrid3"};
    for (int column = 0; column < 3; ++column) {
      auto* grid = dialog.findChild<TMyGrid*>(grids[column]);
      EXPECT_FALSE(grid->isEnabled());
      EXPECT_EQ(grid->rowCount(), 11);
      EXPECT_EQ(grid->Cell(0, 0), QString("cell %1").arg(column * 11));
      EXPECT_EQ(grid->Cell(0, 10), QString("cell %1").arg(column * 11 + 10));
    }
    EXPECT_FALSE(dialog.findChild<QPushButton*>("HeaderBtn")->isEnabled());
    EXPECT_FALSE(dialog.findChild<QPushButton*>("DefaultBtn")->isEnabled());
    // "H&eader" turns each grid's first row into a heading and back.
    auto& table = static_cast<TCommentTableDialog&>(dialog);
    for (int fixed : {1, 0}) {
      // Called directly because the button is disabled for viewing, and click() does nothing on a
      // disabled button.
      table.HeaderBtnClick();
      for (const char* name : grids) {
        const auto* grid = dialog.findChild<TMyGrid*>(name);
        EXPECT_EQ(grid->FixedRows(), fixed) << name;
        // If the grid's own font is already bold, the first row stays bold without a heading too,
        // hence the second condition.
        EXPECT_EQ(grid->item(0, 0)->font().bold(), fixed == 1 || grid->font().bold()) << name;
        EXPECT_EQ(grid->item(1, 0)->font(), grid->font()) << name;
        EXPECT_EQ(bool(grid->item(0, 0)->flags() & Qt::ItemIsEditable), fixed == 0) << name;
      }
    }
    press(dialog, QDialogButtonBox::Ok);
    return dialog.result();
  });
  frame->Dialogs().ViewCommentTable(*form);
  EXPECT_EQ(sketch().CommentTable.CommentLines, cells);
  // OK counts as a change even though the cells are the same as before.
  EXPECT_EQ(changes(), before + 1);

  SetModalScript([&](QDialog& dialog) {
    // Escape must close the table as Cancel does, leaving the count where the first run put it.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    return dialog.result();
  });
  frame->Dialogs().ViewCommentTable(*form);
  EXPECT_EQ(changes(), before + 1);
}

TEST_F(CommentDialogsTest, SetDefaultThenCancelStoresTheDefaultTableAndLeavesTheSketch) {
  std::vector<std::string> cells;
  for (int i = 0; i < 33; ++i) cells.push_back("cell " + std::to_string(i));
  sketch().CommentTable.CommentLines = cells;
  const int before = changes();
  SetModalScript([&](QDialog& dialog) {
    static_cast<TCommentTableDialog&>(dialog).DefaultBtnClick();
    press(dialog, QDialogButtonBox::Cancel);
    return dialog.result();
  });
  frame->Dialogs().ViewCommentTable(*form);
  EXPECT_EQ(changes(), before);
  // The default table is indexed by row and then column: [0][1] is the top of the second grid,
  // cell 11, and [10][2] is cell 32. The registry names turn this round, so the same cells are
  // c1r0 and c2r10.
  EXPECT_EQ(Program().EnvironmentObject->DefaultCommentTable[0][1], "cell 11");
  EXPECT_EQ(Program().EnvironmentObject->DefaultCommentTable[10][2], "cell 32");
  const settings::RegistryTree stored =
      *settings::RegistryStore(settings::Hive::CurrentUser).read();
  const std::string key = "Software\\Vornay Software\\Configuration\\defcmnttbl_reserved";
  EXPECT_EQ(stored.text(key, "c1r0", "-"), "cell 11");
  EXPECT_EQ(stored.text(key, "c2r10", "-"), "cell 32");
}

TEST_F(CommentDialogsTest, AShortTableIsFilledWithEmptyCells) {
  TCommentInfo table;
  table.CommentLines = {"only"};
  TCommentTableDialog dialog;
  dialog.LoadTable(table);
  dialog.StoreTable(table);
  // A table with one line comes back with all 33 cells: the line keeps index 0 and the others are
  // empty strings, so readers can index any cell.
  ASSERT_EQ(table.CommentLines.size(), 33u);
  EXPECT_EQ(table.CommentLines[0], "only");
  EXPECT_EQ(table.CommentLines[32], "");
}

}  // namespace
}  // namespace vorn
