// "Area Properties": widths shown and written in feet in either unit, the centimetre
// captions, patterned lines, the description of a category only, and the saved copy
// that OK makes or drops.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "app/model/area_code_table.h"
#include "app/program/program.h"
#include "app/model/unit_tables.h"
#include "app/ui/area_definition_dialog.h"
#include "app/ui/tests/ui_fixture.h"

namespace vorn {
namespace {

// Checks how the area properties dialog turns a stored definition into controls and back. Assign
// loads a definition, AssignTo writes the controls into it, and accept makes or drops the copy of
// the earlier values. The tests edit the program's own definitions, and they set the sketch's unit
// before building a dialog, because the captions are fixed at construction. The constants are
// positions in the dialog's row of width buttons, with the hairline at 0.
constexpr std::size_t kFourInch = 4;
// Position and inches agree only up to 4; the next buttons are 6, 8, 10 and 12 inches, so 12
// inches is at 8.
constexpr std::size_t kTwelveInch = 8;
constexpr std::size_t kCustom = TDDADialog::kCustom;

class AreaDefinitionDialogTest : public SketchWindowFixture {
 protected:
  // A reference to the program's own definition, so what one step writes the next one reads. The
  // index counts from 0: 2 is GLA3.
  TDDA& glaFloor(std::size_t index) { return *Program().DDAList->Categories[0]->Children[index]; }
  // The width the dialog shows for a stored one and what OK writes back.
  std::pair<std::size_t, double> roundTrip(double feet) {
    TDDA& definition = glaFloor(0);
    definition.Width = feet;
    TDDADialog dialog;
    dialog.Assign(definition);
    // Starts past the last button, so a dialog with none checked matches no expected position.
    std::size_t checked = dialog.Widths.size();
    for (std::size_t i = 0; i < dialog.Widths.size(); ++i)
      if (dialog.Widths[i]->isChecked()) checked = i;
    dialog.AssignTo(definition);
    return {checked, definition.Width};
  }
};

TEST_F(AreaDefinitionDialogTest, StoredFeetShowAsTheirButtonAndComeBackUnchangedInEitherUnit) {
  struct Case {
    double feet;
    std::size_t button;
    double written;
  };
  // 0.33 feet is 3.96 inches, which is not taken for the 4 inch button. It goes through the custom
  // field, is rounded there and comes back as 4 inches. 1.5 feet is 18 inches, which has no button
  // but survives unchanged.
  const Case cases[] = {{0.0001, TDDADialog::kHairline, 0.0001},
                        {1.0 / 12, 1, 1.0 / 12},
                        {1.0 / 3, kFourInch, 1.0 / 3},
                        {1, kTwelveInch, 1},
                        {0.33, kCustom, 4.0 / 12},
                        {1.5, kCustom, 1.5}};
  for (std::int32_t unit : {kUnitFeet, kUnitMetres}) {
    sketch().Measurement = unit;
    for (const Case& c : cases) {
      const auto [button, written] = roundTrip(c.feet);
      EXPECT_EQ(button, c.button) << c.feet << " feet, unit " << unit;
      EXPECT_NEAR(written, c.written, 1e-12) << c.feet << " feet, unit " << unit;
    }
  }
}

TEST_F(AreaDefinitionDialogTest, AMetricSketchNamesTheButtonsInCentimetres) {
  const char* inches[] = {"&1 inch", "&2 inch", "&3 inch",  "&4 inch",
                          "&6 inch", "&8 inch", "1&0 inch", "12 &inch"};
  // Whole centimetres, cut off and not rounded: 3 inches are 7.62 cm and show as 7cm.
  const char* centimetres[] = {"2cm", "5cm", "7cm", "10cm", "15cm", "20cm", "25cm", "30cm"};
  TDDADialog feet;
  // Changed between the two dialogs: the first keeps its inch captions although they are read
  // after the change.
  sketch().Measurement = kUnitMetres;
  TDDADialog metres;
  EXPECT_EQ(metres.windowTitle(), "Area Properties");
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(feet.Widths[i + 1]->text(), inches[i]);
    EXPECT_EQ(metres.Widths[i + 1]->text(), centimetres[i]);
  }
  EXPECT_EQ(metres.Widths[0]->text(), "Hairline");
  EXPECT_EQ(metres.Widths[kCustom]->text(), "C&ustom");
}

TEST_F(AreaDefinitionDialogTest, APatternedLineIsACustomZeroUntilSolidComesBack) {
  TDDA& definition = glaFloor(0);
  TDDADialog dialog;
  dialog.Assign(definition);
  dialog.Linestyle->setCurrentIndex(4);  // Dot 1
  EXPECT_TRUE(dialog.Widths[kCustom]->isChecked());
  EXPECT_TRUE(dialog.Widths[kCustom]->isEnabled());
  for (std::size_t i = 0; i < kCustom; ++i) EXPECT_FALSE(dialog.Widths[i]->isEnabled()) << i;
  EXPECT_FALSE(dialog.meLineWidth->isEnabled());
  dialog.AssignTo(definition);
  EXPECT_EQ(definition.Width, 0);
  // The stored style ends in a NUL that counts as part of the string, so a comparison with plain
  // "DOT" would fail.
  EXPECT_EQ(definition.Linestyle, std::string("DOT") + '\0');

  // Back to the solid line, which frees the buttons and the width field again.
  dialog.Linestyle->setCurrentIndex(0);
  for (std::size_t i = 0; i < kCustom; ++i) EXPECT_TRUE(dialog.Widths[i]->isEnabled()) << i;
  EXPECT_TRUE(dialog.meLineWidth->isEnabled());

  dialog.meLineWidth->setText("");
  EXPECT_DOUBLE_EQ(dialog.GetLineWidth(), 0.6) << "an unreadable custom width";
}

TEST_F(AreaDefinitionDialogTest, OnlyACategoryShowsItsDescription) {
  TDDADialog child;
  child.Assign(glaFloor(2));
  EXPECT_EQ(child.CodeEditBox->text(), "GLA3");
  EXPECT_FALSE(child.CodeEditBox->isEnabled());
  // The dialog is never shown, so isVisible() would be false for every control; isHidden() tells
  // whether this one was hidden on purpose.
  EXPECT_TRUE(child.AreaDescription->isHidden());
  EXPECT_TRUE(child.DescriptionLabel->isHidden());
  TDDADialog category;
  category.Assign(*Program().DDAList->Categories[4]);
  EXPECT_FALSE(category.AreaDescription->isHidden());
  EXPECT_EQ(category.AreaDescription->text(), "Garage/Carport");
}

TEST_F(AreaDefinitionDialogTest, OkKeepsTheValuesBeforeTheEditInASavedCopyUnlessSaveDefault) {
  sketch().Measurement = kUnitMetres;
  TDDA& definition = glaFloor(1);
  definition.Width = 1.0 / 3;
  // Not a whole number, so that writing back has to round it, here to 8.
  definition.Height = 7.6;
  TDDADialog dialog;
  dialog.Assign(definition);
  dialog.AreaName->setText("Upper Level");
  // As in the program, OK comes first and the values are written after it, so the saved copy still
  // has the old name.
  dialog.accept();
  dialog.AssignTo(definition);
  ASSERT_TRUE(definition.SavedDefaults);
  EXPECT_EQ(definition.SavedDefaults->AreaName, "Second Floor");
  EXPECT_DOUBLE_EQ(definition.SavedDefaults->Width, 1.0 / 3) << "feet in a metric sketch too";
  EXPECT_EQ(definition.AreaName, "Upper Level");
  EXPECT_EQ(definition.Height, 8) << "the wall height is whole";

  TDDADialog again;
  again.Assign(definition);
  again.Defaults->setChecked(true);
  // No AssignTo follows: accepting alone drops the copy from the definition given to Assign, which
  // therefore has to outlive the dialog.
  again.accept();
  EXPECT_FALSE(definition.SavedDefaults);
}

}  // namespace
}  // namespace vorn
