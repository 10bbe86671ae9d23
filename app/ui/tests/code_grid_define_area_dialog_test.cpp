// The code-grid define-area dialog: levels and their arrow keys, the letter search, OK
// through "Name Area" and back on its Cancel, the current drawing's pen, "P&roperties...",
// the sample, and the chooser and the clone caption for "TrazelMode" 2.

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "app/model/area.h"
#include "app/model/area_code_table.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/ui/area_definition_dialog.h"
#include "app/ui/code_grid_define_area_dialog.h"
#include "app/ui/name_area_dialog.h"
#include "app/ui/tests/ui_fixture.h"
#include "database/kvdata.h"
#include "platform/ui/surface_widget.h"
#include "platform/ui/window.h"
#include "platform/win/path_map.h"

namespace vorn {
namespace {

// These numbers index both the program's category list and the grid's rows, which share one order;
// a reordered table would need new numbers here. The tests select rows and levels and then look at
// the definition behind them. Where a modal dialog is run, its answers are queued with whenShown
// beforehand, because exec() returns only when the dialog has closed.
constexpr int kGla = 0;
constexpr int kPorch = 3;
constexpr int kGarage = 4;
constexpr int kLand = 5;

// Acts on the next modal dialog of the type once it shows; fails the test when none does.
template <typename Dialog>
void whenShown(std::function<void(Dialog&)> act, int tries = 200) {
  // The first look comes at once and each retry 10 ms later, so 200 retries give a dialog about
  // two seconds to appear. The timer fires inside the modal loop, which is why this must be called
  // before the dialog is run. Locals captured by reference in act must outlive that wait.
  QTimer::singleShot(tries == 200 ? 0 : 10, [act, tries] {
    if (auto* shown = dynamic_cast<Dialog*>(QApplication::activeModalWidget())) return act(*shown);
    if (tries > 0) return whenShown<Dialog>(act, tries - 1);
    ADD_FAILURE() << "no dialog showed";
    // Closing whatever dialog is open lets the blocked exec() return, so the test fails instead of
    // hanging.
    if (QWidget* other = QApplication::activeModalWidget()) other->close();
  });
}

// The dialog is made once the base fixture has a program and is released before that program goes.
// category() hands out references into the program's own table, so a test's edits reach the dialog
// without a reload.
class CodeGridTest : public SketchWindowFixture {
 protected:
  void SetUp() override {
    SketchWindowFixture::SetUp();
    dialog = std::make_unique<TDefineAreaDialog>();
  }
  void TearDown() override {
    dialog.reset();
    SketchWindowFixture::TearDown();
  }
  TDDA& category(int row) { return *Program().DDAList->Categories[std::size_t(row)]; }
  void key(Qt::Key pressed) { QTest::keyClick(dialog->lbAreaName, pressed); }
  // Level buttons count from 0 but levels from 1, so an enabled sbLevel[9] is reported as 10.
  std::vector<int> enabledLevels() const {
    std::vector<int> enabled;
    for (std::size_t i = 0; i < dialog->sbLevel.size(); ++i)
      if (dialog->sbLevel[i]->isEnabled()) enabled.push_back(int(i) + 1);
    return enabled;
  }
  // The path is put together from the directory setting and the table's own file name, so it
  // follows whatever the fixture has configured.
  static std::filesystem::path tableFile() {
    const std::string folder =
        Program().VornwinRegistry->Text(setting::directories::AreaCodeTableDirectory);
    return std::filesystem::path(win::mapPath(folder)) / Program().DDAList->FileName;
  }
  std::unique_ptr<TDefineAreaDialog> dialog;
};

TEST_F(CodeGridTest, TheGridListsTheCategoriesAndGlaOffersTenLevelsThatTheArrowsWrap) {
  EXPECT_EQ(dialog->windowTitle(), "Define Area");
  ASSERT_EQ(dialog->lbAreaName->rowCount(), int(Program().DDAList->Categories.size()));
  EXPECT_EQ(dialog->lbAreaName->horizontalHeaderItem(0)->text(), "Code");
  EXPECT_EQ(dialog->lbAreaName->horizontalHeaderItem(1)->text(), "Description");
  EXPECT_EQ(dialog->lbAreaName->item(kGarage, 0)->text(), "GAR");
  EXPECT_EQ(dialog->lbAreaName->item(kGarage, 1)->text(), "Garage/Carport");

  EXPECT_EQ(dialog->SelectedRow(), kGla);
  EXPECT_EQ(enabledLevels(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(dialog->GetLevel(), 1);
  EXPECT_EQ(dialog->SelectedDefinition()->Name(), "GLA1");
  // Left from level 1 wraps to 10, which is button index 9. The tenth code ends in 0, so the
  // definition is GLA0, not GLA10.
  key(Qt::Key_Left);
  EXPECT_EQ(dialog->GetLevel(), 10);
  EXPECT_TRUE(dialog->sbLevel[9]->isChecked());
  EXPECT_EQ(dialog->SelectedDefinition()->Name(), "GLA0");
  key(Qt::Key_Right);
  EXPECT_EQ(dialog->GetLevel(), 1);
  key(Qt::Key_Right);
  EXPECT_EQ(dialog->SelectedDefinition()->Name(), "GLA2");
  EXPECT_EQ(dialog->SelectedRow(), kGla) << "the arrows leave the row alone";
  dialog->sbLevel[2]->click();
  EXPECT_EQ(dialog->SelectedDefinition()->AreaName, "Third Floor");
}

TEST_F(CodeGridTest, ACategoryWithoutTwoFloorsIsItselfAtLevelZero) {
  // A single child is not enough for levels: Land still offers one button, reports level 0 and
  // selects the category itself, not LAND1.
  category(kLand).AddChild().SetName("LAND1");
  for (int row : {kLand, kGarage}) {
    dialog->SelectRow(row);
    EXPECT_EQ(enabledLevels(), std::vector<int>{1}) << row;
    EXPECT_EQ(dialog->GetLevel(), 0) << row;
    EXPECT_EQ(dialog->SelectedDefinition(), &category(row)) << row;
  }
  key(Qt::Key_Left);
  // checkedId() is -1 when no button of the group is pressed. The selection must not depend on a
  // pressed button, so the category is still returned.
  EXPECT_EQ(dialog->sbLevel[0]->group()->checkedId(), -1) << "every level released";
  EXPECT_EQ(dialog->SelectedDefinition(), &category(kGarage));
  dialog->SelectRow(kGla);
  EXPECT_TRUE(dialog->sbLevel[0]->isChecked()) << "a new row presses 1 again";
}

TEST_F(CodeGridTest, ALetterFindsTheNextDescriptionBelowThenFromTheTop) {
  struct Case {
    int from;
    Qt::Key letter;
    int to;
  };
  // Gross Living, Gross Building, Basement, Porch/Patio, Garage/Carport, Land, Site Plan,
  // Other, Non-Calculated.
  const Case cases[] = {{kGla, Qt::Key_G, 1},       {1, Qt::Key_G, kGarage},
                        {kGarage, Qt::Key_G, kGla}, {kGarage, Qt::Key_B, 2},
                        {kGla, Qt::Key_N, 8},       {kLand, Qt::Key_X, kLand},
                        {kGarage, Qt::Key_O, 7}};
  // The search begins one row below the current one and wraps. From row 4, G finds nothing in rows
  // 5 to 8 and lands on row 0; from row 1 it passes Basement and Porch to reach 4. X matches
  // nothing, so the row stays.
  for (const Case& c : cases) {
    dialog->SelectRow(c.from);
    key(c.letter);
    EXPECT_EQ(dialog->SelectedRow(), c.to) << c.from << " " << char(c.letter);
  }
  // Typed anywhere in the dialog, a letter still searches the grid.
  dialog->SelectRow(kGla);
  QTest::keyClick(dialog->sbLevel[3], Qt::Key_L);
  EXPECT_EQ(dialog->SelectedRow(), kLand);
}

TEST_F(CodeGridTest, OkNamesTheAreaCancelThereBringsTheGridBackAndTheDrawingTakesThePen) {
  TDDA& garage = category(kGarage);
  // The line type carries a NUL as its last character, and the drawing must still report the plain
  // name.
  garage.Linestyle = std::string("CONTINUOUS") + '\0';
  garage.Color = 1;
  garage.Width = 0.5;
  dialog->SelectRow(kGarage);
  QString firstCaption;
  bool gridHidden = false;
  int rowWhenBack = -1;
  // The run goes grid OK, name Cancel, grid OK again, name OK. The later answers are queued from
  // inside the earlier ones; queued up front, the second grid answer could act on the grid's first
  // showing.
  whenShown<TDefineAreaDialog>([](TDefineAreaDialog& grid) { grid.accept(); });
  whenShown<TNameAreaDialog>([&](TNameAreaDialog& name) {
    firstCaption = name.windowTitle();
    // Read while the name dialog is up, since the grid is expected to be hidden only for that
    // time.
    gridHidden = !dialog->isVisible();
    name.reject();
    whenShown<TDefineAreaDialog>([&](TDefineAreaDialog& grid) {
      rowWhenBack = grid.SelectedRow();
      whenShown<TNameAreaDialog>([](TNameAreaDialog& again) {
        again.cbAreaName->setEditText("Two Car Garage");
        again.Negative->setChecked(true);
        again.accept();
      });
      grid.accept();
    });
  });
  ASSERT_EQ(dialog->exec(), QDialog::Accepted);
  EXPECT_EQ(firstCaption, "Name Area  (GAR)");
  EXPECT_TRUE(gridHidden);
  EXPECT_EQ(rowWhenBack, kGarage);
  EXPECT_EQ(dialog->GetAreaName(), "Two Car Garage");
  EXPECT_EQ(dialog->GetPosNeg(), 0);
  // The pen is read back from the current drawing, so these checks cover what OK wrote there and
  // not just the dialog's own values.
  char lineType[64] = {};
  kv_get_sys_ltype(CurrentDataArea(), lineType);
  EXPECT_STREQ(lineType, "CONTINUOUS");
  EXPECT_EQ(kv_get_sys_color(CurrentDataArea()), 1);
  EXPECT_DOUBLE_EQ(kv_get_sys_tracewid(CurrentDataArea()), 0.5);

  // A dashed code draws its lines thin.
  TDefineAreaDialog porch;
  porch.SelectRow(kPorch);
  whenShown<TDefineAreaDialog>([](TDefineAreaDialog& grid) { grid.accept(); });
  whenShown<TNameAreaDialog>([](TNameAreaDialog& name) { name.accept(); });
  ASSERT_EQ(porch.exec(), QDialog::Accepted);
  kv_get_sys_ltype(CurrentDataArea(), lineType);
  EXPECT_STREQ(lineType, "DASHED2");
  // The garage left a width of 0.5 in this same drawing, so 0 shows that the porch's pen replaced
  // it.
  EXPECT_EQ(kv_get_sys_tracewid(CurrentDataArea()), 0);
}

TEST_F(CodeGridTest, CancelLeavesTheDrawingsPenAlone) {
  // A width set beforehand gives the check something to lose: a pen written on Cancel would
  // overwrite 0.25.
  kv_set_sys_tracewid(CurrentDataArea(), 0.25);
  whenShown<TDefineAreaDialog>([](TDefineAreaDialog& grid) { grid.reject(); });
  EXPECT_EQ(dialog->exec(), QDialog::Rejected);
  EXPECT_DOUBLE_EQ(kv_get_sys_tracewid(CurrentDataArea()), 0.25);
}

TEST_F(CodeGridTest, PropertiesEditTheSelectedCodeKeepTheOldValuesInTheFileAndRepaintTheSample) {
  // The sample's pixels are examined at the end, so the dialog is really shown, with a fixed size,
  // and the test waits until the window is exposed.
  dialog->resize(400, 400);
  dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
  dialog->sbLevel[1]->click();
  TDDA& secondFloor = *category(kGla).Children[1];
  // Removing the file first, and asserting that it was there, means its presence later can only
  // come from a new write.
  ASSERT_TRUE(std::filesystem::remove(tableFile()));
  QString caption;
  whenShown<TDDADialog>([&](TDDADialog& editor) {
    caption = editor.windowTitle();
    editor.AreaName->setText("Upstairs");
    editor.Color->setCurrentIndex(9);    // Red
    editor.Widths[6]->setChecked(true);  // 8 inch
    editor.accept();
  });
  dialog->CustomizeClick();
  EXPECT_EQ(caption, "Area Properties");
  EXPECT_EQ(secondFloor.AreaName, "Upstairs");
  EXPECT_EQ(secondFloor.Color, 1);
  // Widths are held in feet: 8 inches are 8/12, or 2/3.
  EXPECT_DOUBLE_EQ(secondFloor.Width, 2.0 / 3);
  ASSERT_TRUE(secondFloor.SavedDefaults);
  // SavedDefaults keeps the values from before the edit, so the old name survives beside the new
  // one.
  EXPECT_EQ(secondFloor.SavedDefaults->AreaName, "Second Floor");
  EXPECT_TRUE(std::filesystem::exists(tableFile())) << "the table file is written";
  EXPECT_EQ(dialog->SelectedRow(), kGla);
  EXPECT_EQ(dialog->SelectedDefinition(), &secondFloor) << "row and level kept";

  // The repaint is queued, so pending events must run before the pixels are read.
  QApplication::processEvents();
  const QImage& pixels = dialog->pSampleLine->platformWindow().surface()->pixels();
  int red = 0;
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x) red += pixels.pixel(x, y) == qRgb(255, 0, 0);
  // A line across the sample gives at least about one red pixel per column; half the width leaves
  // room for margins yet rules out a few stray pixels.
  EXPECT_GT(red, pixels.width() / 2) << "the sample is drawn in the new colour";
}

TEST_F(CodeGridTest, TheChooserRunsTheGridForStyleTwoUnderTheCloneCaption) {
  Program().VornwinRegistry->SetInteger(setting::v2::TrazelMode, 2);
  QString caption;
  whenShown<TDefineAreaDialog>([&](TDefineAreaDialog& grid) {
    caption = grid.windowTitle();
    // Row 1 holds the GBA codes and button index 2 is level 3, which gives GBA3.
    grid.SelectRow(1);
    grid.sbLevel[2]->click();
    grid.accept();
  });
  whenShown<TNameAreaDialog>([](TNameAreaDialog& name) {
    name.cbAreaName->setEditText("Shop");
    name.accept();
  });
  const std::optional<AreaDefinitionChoice> choice =
      frame->Dialogs().ChooseAreaDefinitionInStyle(false, "Clone Shop (GBA3) As:");
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(caption, "Clone Shop (GBA3) As:");
  EXPECT_EQ(choice->Definition->Name(), "GBA3");
  EXPECT_EQ(choice->TypedName, "Shop");
  EXPECT_EQ(choice->PosNeg, 1);
}

TEST_F(CodeGridTest, ForAnUnknownCodeTheGridHasNoCloseBoxAndOffersTheAreasOwnName) {
  TArea workshop{TArea::WithoutOutline{}, NewAreaSettings(Program())};
  workshop.AreaName = "Workshop";
  Qt::WindowFlags flags;
  whenShown<TDefineAreaDialog>([&](TDefineAreaDialog& grid) {
    // The flags are taken while the dialog is on screen, as the test has no hold on it once the
    // chooser returns.
    flags = grid.windowFlags();
    grid.accept();
  });
  QString offered;
  whenShown<TNameAreaDialog>([&](TNameAreaDialog& name) {
    offered = name.cbAreaName->currentText();
    name.accept();
  });
  const std::optional<AreaDefinitionChoice> choice =
      ChooseAreaInCodeGrid(frame, &form->Panel()->Instance, {}, &workshop);
  EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_EQ(offered, "Workshop");
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->TypedName, "Workshop");
  // No row was picked, so the definition is that of the first row and level, although the name
  // comes from the area.
  EXPECT_EQ(choice->Definition->Name(), "GLA1");
}

TEST_F(CodeGridTest, CloneAreaAsksInEveryStyleUnderTheCloneCaption) {
  TSketchPage& page = *sketch().CurrentPage;
  page.AreaList.AddArea("Shed", "GBA2", 1, "", nullptr, 1.0);
  TDrawableArea* shed = page.AreaList.CurrentArea;
  for (const pnt_2d& corner : {pnt_2d{0, 0}, pnt_2d{10, 0}, pnt_2d{10, 10}, pnt_2d{0, 10}})
    shed->AddVertex(corner);
  shed->CloseArea(page);
  // The command starts without a current area, yet its caption must still name Shed and its code.
  page.AreaList.CurrentArea = nullptr;
  QAction* clone = nullptr;
  // The action is looked up by object name in every main menu, so the test does not depend on
  // which menu holds it.
  for (const QMenu* menu : form->Menus().MainMenu1())
    if (auto* found = menu->findChild<QAction*>("CloneArea1")) clone = found;
  ASSERT_NE(clone, nullptr);
  for (int style : {0, 1, 2}) {
    Program().VornwinRegistry->SetInteger(setting::v2::TrazelMode, style);
    QString caption;
    // Each style may show a different dialog class, so this waits for any QDialog and cancels it.
    whenShown<QDialog>([&](QDialog& shown) {
      caption = shown.windowTitle();
      shown.reject();
    });
    clone->trigger();
    EXPECT_EQ(caption, "Clone Shed (GBA2) As:") << "style " << style;
    EXPECT_EQ(page.AreaList.Count, 1) << "cancelled, nothing is cloned";
  }
}

}  // namespace
}  // namespace vorn
