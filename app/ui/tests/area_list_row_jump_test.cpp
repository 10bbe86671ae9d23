// Typed digits in the "Select Area" dialog jump to the next row whose number begins with them.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTableWidget>
#include <QTest>

#include "app/model/tests/page_fixture.h"
#include "app/program/tests/program_fixture.h"
#include "app/ui/area_list_dialog.h"

namespace vorn {
namespace {

using AreaListRowJump = OnProgramState<PageTest>;

TEST_F(AreaListRowJump, DigitsSelectTheNextRowWhoseNumberBeginsWithThem) {
  for (int i = 0; i < 12; ++i) drawArea({{0, 0}, {10, 0}, {10, 10}}, true);
  page->AreaList.CurrentArea = nullptr;
  TAreaListDialog dialog;
  dialog.LoadAreas(page->AreaList);
  ASSERT_EQ(dialog.AreaListBox->rowCount(), 12);
  dialog.AreaListBox->selectRow(0);

  struct Press {
    Qt::Key key;
    int row;  // 0-based row selected after the key
  };
  const Press presses[] = {{Qt::Key_1, 9}, {Qt::Key_1, 10}, {Qt::Key_1, 11}, {Qt::Key_1, 0},
                           {Qt::Key_5, 4}, {Qt::Key_0, 4},  {Qt::Key_2, 1},  {Qt::Key_9, 8}};
  for (const Press& press : presses) {
    QTest::keyClick(dialog.AreaListBox, press.key);
    EXPECT_EQ(dialog.AreaListBox->currentRow(), press.row) << static_cast<int>(press.key);
  }
  // Keys reaching the buttons are the dialog's first as well.
  QTest::keyClick(dialog.findChild<QAbstractButton*>(), Qt::Key_3);
  EXPECT_EQ(dialog.AreaListBox->currentRow(), 2);
}

}  // namespace
}  // namespace vorn
