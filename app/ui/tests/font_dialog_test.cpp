// The font dialog of texts: preset from a font and colour, read back as changed, and the
// runner that stands in for it.

#include <QCheckBox>
#include <QFontComboBox>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <cstring>

#include "app/ui/font_dialog.h"

namespace vorn {
namespace {

// Checks the dialog as a round trip: a preset goes in through SetChoice, the controls are changed,
// and Choice gives the result. The preset sets an escapement of 450, or 45 degrees, for which the
// dialog has no control, to show that it survives.
FontChoice italicSerif() {
  FontChoice choice;
  std::strcpy(choice.Font.lfFaceName, "Liberation Serif");
  choice.Font.lfHeight = -14;
  choice.Font.lfWeight = FW_BOLD;
  choice.Font.lfItalic = 1;
  choice.Font.lfEscapement = 450;
  choice.Color = RGB(0, 128, 0);
  return choice;
}

TEST(FontDialog, ShowsThePresetAndGivesBackWhatChanged) {
  TFontColorDialog dialog;
  dialog.SetChoice(italicSerif());
  EXPECT_EQ(dialog.FaceBox->currentFont().family(), "Liberation Serif");
  // The negative lfHeight means character height. The box shows it without its sign, and Choice
  // puts the sign back: 20 becomes -20.
  EXPECT_EQ(dialog.HeightEdit->value(), 14);
  EXPECT_TRUE(dialog.BoldBox->isChecked());
  EXPECT_TRUE(dialog.ItalicBox->isChecked());
  EXPECT_FALSE(dialog.UnderlineBox->isChecked());
  EXPECT_FALSE(dialog.StrikeOutBox->isChecked());

  dialog.FaceBox->setCurrentFont(QFont("Liberation Sans"));
  dialog.HeightEdit->setValue(20);
  dialog.BoldBox->setChecked(false);
  dialog.StrikeOutBox->setChecked(true);
  const FontChoice chosen = dialog.Choice();
  EXPECT_STREQ(chosen.Font.lfFaceName, "Liberation Sans");
  EXPECT_EQ(chosen.Font.lfHeight, -20);
  EXPECT_EQ(chosen.Font.lfWeight, FW_NORMAL);
  EXPECT_EQ(chosen.Font.lfItalic, 1);
  EXPECT_EQ(chosen.Font.lfStrikeOut, 1);
  EXPECT_EQ(chosen.Font.lfEscapement, 450) << "what the dialog does not show stays";
  EXPECT_EQ(chosen.Color, RGB(0, 128, 0));
}

TEST(FontDialog, ARunnerAnswersInItsPlace) {
  std::vector<COLORREF> presets;
  // Answering nothing is how a cancelled dialog reports, and RunFontDialog has to pass that on.
  SetFontDialogRunner([&](QWidget*, const FontChoice& preset) -> std::optional<FontChoice> {
    presets.push_back(preset.Color);
    return std::nullopt;
  });
  EXPECT_FALSE(RunFontDialog(nullptr, italicSerif()).has_value());
  EXPECT_EQ(presets, std::vector<COLORREF>{RGB(0, 128, 0)});
  // The runner refers to the local list, so it has to be removed before the test returns.
  SetFontDialogRunner({});
}

}  // namespace
}  // namespace vorn
