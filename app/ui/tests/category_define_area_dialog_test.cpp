// The category define-area dialog: the rows of each button, OK without a row, the
// "Auto-Dimension" setting, and the chooser that runs it for "TrazelMode" 1.

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

#include "app/model/area_code_table.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/ui/category_define_area_dialog.h"
#include "app/ui/tests/ui_fixture.h"

namespace vorn {
namespace {

// The dialog is driven directly by most of these tests, while the last one lets the frame's
// chooser run it. It is built after the base SetUp and destroyed before the base TearDown, because
// it works on the program's settings and area table. The "Auto-Dimension" box takes its state at
// construction, so a stored value shows only in a dialog made afterwards.
class CategoryDialogTest : public SketchWindowFixture {
 protected:
  void SetUp() override {
    SketchWindowFixture::SetUp();
    made = std::make_unique<TDefineAreaDlg>();
  }
  void TearDown() override {
    made.reset();
    SketchWindowFixture::TearDown();
  }
  QStringList rows(int column) const {
    QStringList texts;
    for (int i = 0; i < made->ListView->topLevelItemCount(); ++i)
      texts << made->ListView->topLevelItem(i)->text(column);
    return texts;
  }
  std::unique_ptr<TDefineAreaDlg> made;
};

TEST_F(CategoryDialogTest, EachButtonListsItsCategoriesChildrenOrTheCategoriesThemselves) {
  TDefineAreaDlg& dialog = *made;
  dialog.Assign(*Program().DDAList);
  EXPECT_EQ(dialog.windowTitle(), "Define Area Dialog");
  dialog.ShowCategory(TDefineAreaDlg::kLiving);
  ASSERT_EQ(dialog.ListView->topLevelItemCount(), 10);
  // The first row is selected without a click, and GetSelected returns the program's own
  // definition, not a copy.
  EXPECT_EQ(dialog.GetSelected(), Program().DDAList->Categories[0]->Children.front().get());
  EXPECT_EQ(dialog.GetSelected()->Name(), "GLA1");
  EXPECT_EQ(rows(2), QStringList(10, "+"));

  dialog.ShowCategory(TDefineAreaDlg::kLand);
  QStringList expected;
  // The Land button covers two categories. One without children is listed itself, one with
  // children only through them, so the expected rows are worked out from the table.
  for (std::size_t index : {5u, 6u}) {
    const TDDA& category = *Program().DDAList->Categories[index];
    if (category.Children.empty()) expected << QString::fromStdString(category.AreaName);
    for (const auto& child : category.Children) expected << QString::fromStdString(child->AreaName);
  }
  EXPECT_EQ(rows(0), expected);

  // The sign changes after Assign, so ShowCategory has to read it when it fills the rows.
  FindAreaType(*Program().DDAList, "GAR")->Positive = 0;
  dialog.ShowCategory(TDefineAreaDlg::kOther);
  EXPECT_TRUE(rows(2).contains("-"));
}

TEST_F(CategoryDialogTest, OkWithoutARowReturnsTheFirstAndAutoDimensionIsStoredOnlyWhenClicked) {
  // 2 differs from the 0 that ticking the box stores, so an unwanted write would show.
  Program().VornwinRegistry->SetInteger(setting::cad::DimensionPlacement, 2);
  TDefineAreaDlg& dialog = *made;
  dialog.Assign(*Program().DDAList);
  dialog.ShowCategory(TDefineAreaDlg::kBuilding);
  dialog.ListView->setCurrentItem(nullptr);
  dialog.accept();
  EXPECT_EQ(dialog.GetSelected()->Name(), "GBA1");
  EXPECT_EQ(Program().VornwinRegistry->Integer(setting::cad::DimensionPlacement), 2)
      << "not clicked";

  TDefineAreaDlg clicked;
  clicked.Assign(*Program().DDAList);
  // click() emits the clicked signal, which setChecked() would not.
  clicked.AutoDimension->click();
  clicked.accept();
  EXPECT_EQ(Program().VornwinRegistry->Integer(setting::cad::DimensionPlacement), 0);
  TDefineAreaDlg again;
  EXPECT_TRUE(again.AutoDimension->isChecked());
  // This unticks the box, so the 0 found afterwards proves that the double click stored nothing.
  again.AutoDimension->click();
  emit again.ListView->itemDoubleClicked(nullptr, 0);
  EXPECT_EQ(again.result(), QDialog::Accepted);
  EXPECT_EQ(Program().VornwinRegistry->Integer(setting::cad::DimensionPlacement), 0)
      << "a double click closes without storing";
}

TEST_F(CategoryDialogTest, TheChooserNamesTheAreaMyFirstFloorWithTheDefinitionsSign) {
  Program().VornwinRegistry->SetInteger(setting::v2::TrazelMode, 1);
  FindAreaType(*Program().DDAList, "GLA1")->Positive = 0;
  // The chooser blocks in its own event loop, so the answer must be queued before the call.
  QTimer::singleShot(0, [] {
    if (auto* shown = dynamic_cast<TDefineAreaDlg*>(QApplication::activeModalWidget()))
      shown->accept();
  });
  const std::optional<AreaDefinitionChoice> choice =
      frame->Dialogs().ChooseAreaDefinitionInStyle(false, {});
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->Definition->Name(), "GLA1");
  EXPECT_EQ(choice->TypedName, "My First Floor");
  EXPECT_TRUE(choice->NameTabActive);
  // PosNeg follows the definition's Positive, set to 0 above.
  EXPECT_EQ(choice->PosNeg, 0);
}

}  // namespace
}  // namespace vorn
