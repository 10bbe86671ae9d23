// The "Define Area" dialog: levels, line widths and patterns, the name history, OK and Esc.

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/model/area_code_table.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/define_area_dialog.h"
#include "app/ui/tests/ui_fixture.h"
#include "app/model/unit_tables.h"
#include "platform/win/path_map.h"

namespace vorn {
namespace {

class DefineAreaDialogTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    start();
    dialog = std::make_unique<TNewDefineAreaDialog>();
  }
  void TearDown() override {
    dialog.reset();
    ProgramFixture::TearDown();
  }
  TDDA& category(std::size_t index) { return *DDAList->Categories[index]; }
  static TSketchForm* form() { return GetActiveSketchForm(); }
  // The definition on show is given the width and shown again.
  void showWidth(double feet) {
    category(0).Children[0]->Width = feet;
    dialog->ShowDefinition();
  }
  static std::string fileBytes(const std::string& name) {
    const std::string folder = VornwinRegistry->Text("Directories", "Area Code Table Directory");
    std::ifstream file(std::filesystem::path(win::mapPath(folder)) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

  std::unique_ptr<TNewDefineAreaDialog> dialog;
};

TEST_F(DefineAreaDialogTest, LevelsChooseAFloorOfTheFirstTwoCategoriesOnly) {
  dialog->sbLevel[2]->click();
  ASSERT_NE(dialog->SelectedDefinition(), nullptr);
  EXPECT_EQ(dialog->SelectedDefinition()->Name(), "GLA3");
  EXPECT_EQ(dialog->SelectedDefinition()->AreaName, "Third Floor");
  dialog->SelectRow(5);
  EXPECT_FALSE(dialog->sbLevel[0]->isEnabled());
  EXPECT_EQ(dialog->SelectedDefinition(), &category(5));
  EXPECT_EQ(category(5).Name(), "LAND");
}

TEST_F(DefineAreaDialogTest, WidthsShowAsTheirButtonsInFeetWhateverTheUnit) {
  showWidth(0.33);
  EXPECT_TRUE(dialog->Widths[8]->isChecked());
  EXPECT_EQ(dialog->meLineWidth->text().trimmed(), "4");
  showWidth(1.0 / 3);
  EXPECT_TRUE(dialog->Widths[4]->isChecked());

  // A metric sketch shows and keeps the stored feet.
  form()->Panel->Instance.Block->SketchFile->Measurement = kUnitMetres;
  showWidth(1.0 / 3);
  EXPECT_TRUE(dialog->Widths[4]->isChecked());
  dialog->PageControl->setCurrentWidget(dialog->PropertiesTab);
  dialog->accept();
  EXPECT_DOUBLE_EQ(category(0).Children[0]->Width, 1.0 / 3);
}

TEST_F(DefineAreaDialogTest, APatternedLineIsAHairlineAndSolidComesBackAtFourInches) {
  dialog->Linestyle->setCurrentIndex(1);
  EXPECT_TRUE(dialog->Widths[0]->isChecked());
  for (int index = 1; index <= 8; ++index)
    EXPECT_FALSE(dialog->Widths[index]->isEnabled()) << index;
  EXPECT_TRUE(dialog->Widths[0]->isEnabled());
  dialog->Linestyle->setCurrentIndex(0);
  EXPECT_TRUE(dialog->Widths[4]->isChecked());
  EXPECT_TRUE(dialog->Widths[8]->isEnabled());
}

TEST_F(DefineAreaDialogTest, ATypedNameEntersTheCodesHistoryOnceEvenOnCancel) {
  dialog->cbAreaName->setEditText("Main House");
  dialog->reject();
  dialog.reset();
  EXPECT_EQ(VornwinRegistry->ReadHistoryList("GLA1"), std::vector<std::string>{"Main House"});
  dialog = std::make_unique<TNewDefineAreaDialog>();
  EXPECT_EQ(dialog->cbAreaName->count(), 1);
  dialog->cbAreaName->setEditText("Main House");
  dialog.reset();
  EXPECT_EQ(VornwinRegistry->ReadHistoryList("GLA1"), std::vector<std::string>{"Main House"});
}

TEST_F(DefineAreaDialogTest, OkOnTheNameTabStoresThePostingAndLeavesTheTableFile) {
  const std::string before = fileBytes(DDAList->FileName);
  ASSERT_FALSE(before.empty());
  dialog->accept();
  EXPECT_TRUE(dialog->NameTabActive()) << "OK on Define goes to Name";
  dialog->DoNotPost->setChecked(true);
  dialog->accept();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(VornwinRegistry->Integer("CAD", "Dimension Placement"), 2);
  EXPECT_EQ(fileBytes(DDAList->FileName), before);
}

TEST_F(DefineAreaDialogTest, EscOnTheNameTabGoesBackAndAgainCancels) {
  dialog->show();
  dialog->accept();
  ASSERT_TRUE(dialog->NameTabActive());
  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  EXPECT_EQ(dialog->PageControl->currentWidget(), dialog->DefineAreaTab);
  EXPECT_TRUE(dialog->isVisible());
  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

}  // namespace
}  // namespace vorn
