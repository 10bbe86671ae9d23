// The "Define Area" dialog: levels, line widths and patterns, the name history, OK and Esc;
// and the custom width entries of it, "Line/Wall Style" and "Area Properties", which keep
// a width out of range from being stored.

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
#include <utility>

#include "app/model/area_code_table.h"
#include "app/model/drawable_area.h"
#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/area_definition_dialog.h"
#include "app/ui/define_area_dialog.h"
#include "app/ui/line_style_dialog.h"
#include "app/ui/tests/ui_fixture.h"
#include "app/model/unit_tables.h"
#include "database/kventtypes.h"
#include "platform/win/path_map.h"

namespace vorn {
namespace {

// Drives the area definition, line style and area property dialogs through their widgets, then
// checks the widgets, the shared definition table, the registry and the drawn outline. The first
// fixture starts the program and keeps one dialog open per test. The second builds dialogs inside
// the tests, types widths key by key and counts the messages the user gets. Widths are typed in
// inches and stored in feet, so most expected values differ by a factor of 12. What accept() does
// depends on the tab in front: on Define it moves to Name, on Name or Properties it closes the
// dialog if the entries pass.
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
  TDDA& category(std::size_t index) { return *Program().DDAList->Categories[index]; }
  static TSketchForm* form() { return GetActiveSketchForm(); }
  // The definition on show is given the width and shown again.
  void showWidth(double feet) {
    // The first child of the first category is what a new dialog has selected, so changing the
    // table and showing it again is enough.
    category(0).Children[0]->Width = feet;
    dialog->ShowDefinition();
  }
  static std::string fileBytes(const std::string& name) {
    const std::string folder =
        Program().VornwinRegistry->Text(setting::directories::AreaCodeTableDirectory);
    // Binary mode keeps the bytes as they are on disk, so a comparison also notices changed line
    // ends.
    std::ifstream file(std::filesystem::path(win::mapPath(folder)) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }

  std::unique_ptr<TNewDefineAreaDialog> dialog;
};

TEST_F(DefineAreaDialogTest, LevelsChooseAFloorOfTheFirstTwoCategoriesOnly) {
  // The buttons count from zero, so index 2 is the third floor.
  dialog->sbLevel[2]->click();
  ASSERT_NE(dialog->SelectedDefinition(), nullptr);
  EXPECT_EQ(dialog->SelectedDefinition()->Name(), "GLA3");
  EXPECT_EQ(dialog->SelectedDefinition()->AreaName, "Third Floor");
  // Row 5 selects a category itself rather than one of its children, and the level buttons have no
  // floor to choose there.
  dialog->SelectRow(5);
  EXPECT_FALSE(dialog->sbLevel[0]->isEnabled());
  EXPECT_EQ(dialog->SelectedDefinition(), &category(5));
  EXPECT_EQ(category(5).Name(), "LAND");
}

TEST_F(DefineAreaDialogTest, WidthsShowAsTheirButtonsInFeetWhateverTheUnit) {
  // 0.33 feet is 3.96 inches: the entry rounds it to 4, yet it is not the exact third of a foot
  // behind button 4, so the custom button is checked.
  showWidth(0.33);
  EXPECT_TRUE(dialog->Widths[8]->isChecked());
  EXPECT_EQ(dialog->meLineWidth->text().trimmed(), "4");
  showWidth(1.0 / 3);
  EXPECT_TRUE(dialog->Widths[4]->isChecked());

  // A metric sketch shows and keeps the stored feet.
  form()->Panel()->Instance.Block->SketchFile->Measurement = kUnitMetres;
  showWidth(1.0 / 3);
  EXPECT_TRUE(dialog->Widths[4]->isChecked());
  // With Properties in front, accept() writes the width back, which would expose a conversion to
  // metres and back.
  dialog->PageControl->setCurrentWidget(dialog->PropertiesTab);
  dialog->accept();
  EXPECT_DOUBLE_EQ(category(0).Children[0]->Width, 1.0 / 3);
}

TEST_F(DefineAreaDialogTest, APatternedLineIsAHairlineAndSolidComesBackAtFourInches) {
  // Any pattern forces button 0 and locks the wider ones, the custom button included.
  dialog->Linestyle->setCurrentIndex(1);
  EXPECT_TRUE(dialog->Widths[0]->isChecked());
  for (int index = 1; index <= 8; ++index)
    EXPECT_FALSE(dialog->Widths[index]->isEnabled()) << index;
  EXPECT_TRUE(dialog->Widths[0]->isEnabled());
  // The earlier width is not what returns: solid selects button 4, the one a third of a foot
  // checks.
  dialog->Linestyle->setCurrentIndex(0);
  EXPECT_TRUE(dialog->Widths[4]->isChecked());
  EXPECT_TRUE(dialog->Widths[8]->isEnabled());
}

TEST_F(DefineAreaDialogTest, ATypedNameEntersTheCodesHistoryOnceEvenOnCancel) {
  dialog->cbAreaName->setEditText("Main House");
  dialog->reject();
  dialog.reset();
  EXPECT_EQ(Program().VornwinRegistry->ReadHistoryList("GLA1"),
            std::vector<std::string>{"Main House"});
  dialog = std::make_unique<TNewDefineAreaDialog>();
  // The new dialog fills its list from the stored history, so the name typed before is its one
  // entry.
  EXPECT_EQ(dialog->cbAreaName->count(), 1);
  dialog->cbAreaName->setEditText("Main House");
  // This time the dialog is destroyed without OK or Cancel, and the repeated name must still be
  // listed once.
  dialog.reset();
  EXPECT_EQ(Program().VornwinRegistry->ReadHistoryList("GLA1"),
            std::vector<std::string>{"Main House"});
}

TEST_F(DefineAreaDialogTest, OkOnTheNameTabStoresThePostingAndLeavesTheTableFile) {
  const std::string before = fileBytes(Program().DDAList->FileName);
  // A file that can't be read also gives an empty string, and two of those would compare equal at
  // the end.
  ASSERT_FALSE(before.empty());
  dialog->accept();
  EXPECT_TRUE(dialog->NameTabActive()) << "OK on Define goes to Name";
  dialog->DoNotPost->setChecked(true);
  dialog->accept();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  // DoNotPost is stored as placement 2.
  EXPECT_EQ(Program().VornwinRegistry->Integer(setting::cad::DimensionPlacement), 2);
  EXPECT_EQ(fileBytes(Program().DDAList->FileName), before);
  // Nothing is subtracted from another area here, whatever the dialog shows.
  EXPECT_EQ(dialog->GetSubtractFromArea(), nullptr);
  EXPECT_EQ(dialog->GetSubtractFromName(), "");
}

TEST_F(DefineAreaDialogTest, EscOnTheNameTabGoesBackAndAgainCancels) {
  // The dialog has to be visible first, or the isVisible checks after each Esc would prove
  // nothing.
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

// Index of the custom button in TNewDefineAreaDialog::Widths; the other two dialogs have a kCustom
// of their own.
constexpr std::size_t kDefineAreaCustom = 8;

// Shared steps for the width tests: a refusal must leave one entry in questions, an accepted width
// none.
class EntryValidation : public SketchWindowFixture {
 protected:
  void SetUp() override {
    SketchWindowFixture::SetUp();
    // The answer is set beforehand because a refusal raises a message inside accept().
    answer(IDOK);
  }
  // Types over the entry as a user does.
  static void type(QLineEdit* entry, const QString& text) {
    // Real key events pass through the entry's own input limits one character at a time, whereas
    // setText would bypass a validator.
    entry->selectAll();
    QTest::keyClick(entry, Qt::Key_Backspace);
    QTest::keyClicks(entry, text);
  }
  // What OK did: the dialog still open and the user told once, or closed without a word.
  void expectRefused(const QDialog& dialog, const char* typed) {
    // An unfinished QDialog has result 0, the same as Rejected, so the test is against Accepted.
    EXPECT_NE(dialog.result(), QDialog::Accepted) << typed;
    EXPECT_EQ(questions.size(), 1u) << typed;
    // Emptied so that the next pass of a loop again counts from zero.
    questions.clear();
  }
};

TEST_F(EntryValidation, DefineAreaPropertiesKeepsTheCodeTableWidthOutOfRange) {
  for (const char* typed : {"-12", "999", "25"}) {
    TNewDefineAreaDialog dialog;
    TDDA* definition = dialog.SelectedDefinition();
    ASSERT_NE(definition, nullptr);
    // Read on every pass, because an accepted width from an earlier one stays in the shared table.
    const double width = definition->Width;
    dialog.PageControl->setCurrentWidget(dialog.PropertiesTab);
    dialog.Widths[kDefineAreaCustom]->click();
    type(dialog.meLineWidth, typed);
    dialog.accept();
    // Either outcome is allowed, since the entry may drop keys. If it lost the minus of "-12" it
    // would hold 12, and the stored width would have to be 1 foot.
    if (dialog.result() == QDialog::Accepted) {  // the entry took only what it may hold
      EXPECT_GE(definition->Width, 0) << typed;
      EXPECT_LE(definition->Width, 2) << typed;
      EXPECT_EQ(definition->Width, dialog.meLineWidth->text().toInt() / 12.0) << typed;
      EXPECT_TRUE(questions.empty()) << typed;
    } else {
      expectRefused(dialog, typed);
      EXPECT_EQ(definition->Width, width) << typed;
    }
  }
  TNewDefineAreaDialog dialog;
  dialog.PageControl->setCurrentWidget(dialog.PropertiesTab);
  dialog.Widths[kDefineAreaCustom]->click();
  // The upper limit itself is valid: 24 inches are stored as 2 feet.
  type(dialog.meLineWidth, "24");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(dialog.SelectedDefinition()->Width, 2);
}

TEST_F(EntryValidation, AStoredWidthOutOfRangeShowsHeldInRangeAndLeavesOkFree) {
  // Inches stored, then the text shown. 25 inches are about 2.08 feet, just over the limit of 2,
  // and show as 24; a negative width shows as 0.
  const std::pair<double, const char*> cases[] = {{-12, "0"}, {999, "24"}, {25, "24"}};
  for (const auto& [inches, shown] : cases) {
    Program().DDAList->Categories[0]->Children[0]->Width = inches / 12;
    TNewDefineAreaDialog dialog;
    EXPECT_EQ(dialog.meLineWidth->text(), shown) << inches;
    dialog.accept();
    EXPECT_TRUE(dialog.NameTabActive()) << inches << ": OK on Define goes to Name";
    EXPECT_TRUE(questions.empty()) << inches << ": " << (questions.empty() ? "" : questions[0]);
    questions.clear();
  }
}

TEST_F(EntryValidation, OkShowsTheTabOfTheWidthItRefuses) {
  TNewDefineAreaDialog dialog;
  dialog.PageControl->setCurrentWidget(dialog.PropertiesTab);
  dialog.Widths[kDefineAreaCustom]->click();
  type(dialog.meLineWidth, "99");
  // The bad width is now on a hidden tab, so OK has to check it before moving on to Name and must
  // bring Properties back to the front.
  dialog.PageControl->setCurrentWidget(dialog.DefineAreaTab);
  dialog.accept();
  expectRefused(dialog, "99");
  EXPECT_EQ(dialog.PageControl->currentWidget(), dialog.PropertiesTab);
}

TEST_F(EntryValidation, LineWallStyleKeepsTheOutlineWidthOutOfRange) {
  TSketchPage* page = sketch().CurrentPage;
  CurrentPageScope::MakeCurrent(page);
  page->AreaList.AddArea("First Floor", "GLA1", 1, "", nullptr, 1.0);
  TDrawableArea* area = page->AreaList.CurrentArea;
  // Four corners of a 10 by 10 square; CloseArea then completes the outline whose vertices are
  // read below.
  for (const pnt_2d corner : {pnt_2d{0, 0}, pnt_2d{10, 0}, pnt_2d{10, 10}, pnt_2d{0, 10}})
    area->AddVertex(corner);
  area->CloseArea(*page);
  // Walks the outline's vertices anew on each call, so results from before and after a dialog can
  // be compared.
  const auto widths = [&] {
    std::vector<double> found;
    for (list_item* item : ListItems(GeometryOf<polyline_ent>(area->Outline)->vertices))
      found.push_back(GeometryOf<vertex_ent>(static_cast<entity*>(item->data))->start_width);
    return found;
  };
  const std::vector<double> before = widths();
  // This dialog allows up to 120 inches, so 121 is the first whole number refused.
  for (const char* typed : {"121", "999"}) {
    TLineWallStyleDialog dialog;
    dialog.SetArea(area);
    dialog.Widths[TLineWallStyleDialog::kCustom]->click();
    type(dialog.meLineWidth, typed);
    dialog.accept();
    expectRefused(dialog, typed);
    EXPECT_EQ(widths(), before) << typed;
  }
  TLineWallStyleDialog dialog;
  dialog.SetArea(area);
  dialog.Widths[TLineWallStyleDialog::kCustom]->click();
  type(dialog.meLineWidth, "120");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // 120 inches are 10 feet, and every vertex of the outline must take the new width.
  EXPECT_EQ(widths(), std::vector<double>(before.size(), 10.0));
}

TEST_F(EntryValidation, AreaPropertiesClosesOnlyOnAWidthInRange) {
  // 25 is one inch over the limit; the limit itself, 24, is accepted below without a message.
  for (const char* typed : {"25", "99"}) {
    TDDADialog dialog;
    dialog.Assign(*Program().DDAList->Categories[0]->Children[0]);
    dialog.Widths[TDDADialog::kCustom]->click();
    type(dialog.meLineWidth, typed);
    dialog.accept();
    expectRefused(dialog, typed);
  }
  TDDADialog dialog;
  dialog.Assign(*Program().DDAList->Categories[0]->Children[0]);
  dialog.Widths[TDDADialog::kCustom]->click();
  type(dialog.meLineWidth, "24");
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(questions.empty());
}

}  // namespace
}  // namespace vorn
