// The fill pattern dialog: which panel a pattern number chooses, the colour returned for
// engine and Windows patterns, the stored default colour, and what the panels show.

#include <QComboBox>
#include <QScrollArea>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "app/model/engine_colors.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/ui/fill_pattern_dialog.h"
#include "app/ui/tests/ui_fixture.h"
#include "platform/ui/window.h"

namespace vorn {
namespace {

// Opens the fill pattern dialog without running it and reads its public parts directly. SetPattern
// moves the one chosen panel and its tab, and the kind of pattern then decides how GetColor
// expresses the selected row: Red, row 9 here, is colour code 1 for an engine pattern and RGB
// value 255 for a Windows one. The painting test forces a repaint and judges the pixels.
constexpr int kRedRow = 9;

class FillPatternTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    start();
  }
  // The panel painted now, its surface's pixels.
  static const QImage& painted(TPatternPanel* panel) {
    // The whole panel is marked invalid first, so the paint that follows covers all of it without
    // waiting for the event loop. The result refers to the panel's own surface and has to be read
    // while the dialog lives.
    panel->platformWindow().invalidate(QRegion(panel->rect()), true);
    panel->platformWindow().paintInvalidPart();
    return panel->platformWindow().surface()->pixels();
  }
  static int pixelsOf(const QImage& image, QRgb color) {
    int count = 0;
    // Only an exact match counts, alpha included; each comparison adds 0 or 1.
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == color;
    return count;
  }
};

TEST_F(FillPatternTest, PatternNumbersChooseTheirPanelAndTab) {
  TNewFillPatternDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), "Fill Pattern Dialog");
  EXPECT_EQ(dialog.GetPattern(), 9001) << "Ansi31 is chosen at creation";
  EXPECT_EQ(dialog.PageControl->currentWidget(), dialog.Basic);

  struct Case {
    int pattern;
    const char* panel;
    QWidget* tab;
    std::uint16_t returned;
  };
  // Numbers without a panel of their own, such as 9067, fall back to None and come back as 65535,
  // and so does 7.
  const Case cases[] = {
      {9026, "Cross2", dialog.New, 9026},   {4, "Cross", dialog.Windows, 4},
      {9005, "Ansi35", dialog.Basic, 9005}, {65535, "None", dialog.Windows, 65535},
      {7, "None", dialog.Windows, 65535},   {9067, "None", dialog.Windows, 65535},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    dialog.SetPattern(c.pattern);
    ASSERT_NE(dialog.ChosenPanel(), nullptr);
    EXPECT_EQ(dialog.ChosenPanel()->objectName(), c.panel);
    EXPECT_TRUE(dialog.ChosenPanel()->Chosen);
    EXPECT_EQ(dialog.PageControl->currentWidget(), c.tab);
    EXPECT_EQ(dialog.GetPattern(), c.returned);
  }
  // One dialog went through all the cases, so both panels were chosen at some time and have to
  // have been released since.
  EXPECT_FALSE(dialog.Panel(9026)->Chosen) << "the panel chosen before turns white";
  EXPECT_FALSE(dialog.Panel(9001)->Chosen);
}

TEST_F(FillPatternTest, EnginePatternsGiveColourCodesWindowsPatternsRgb) {
  TNewFillPatternDialog dialog;
  dialog.FillColor->setCurrentIndex(kRedRow);
  EXPECT_EQ(dialog.GetColor(), 1u) << "Ansi31 with Red";
  dialog.SetPattern(2);
  EXPECT_EQ(dialog.GetColor(), 255u) << "a Windows hatch with Red";

  // Pattern 2 is still chosen here, so the colour is returned as RGB and not as a code.
  dialog.SetColor(0x123456);
  EXPECT_EQ(dialog.FillColor->currentIndex(), -1) << "an RGB colour of no row";
  EXPECT_EQ(dialog.GetColor(), 0x123456u) << "a Windows panel returns it unchanged";
  dialog.SetColor(1);
  EXPECT_EQ(dialog.FillColor->currentIndex(), ColorCodeToListIndex(1));
  dialog.SetColor(RGB(0, 0, 255));
  EXPECT_EQ(dialog.FillColor->currentText(), "Blue");
}

TEST_F(FillPatternTest, OkStoresTheColourForNewAreas) {
  TNewFillPatternDialog dialog;
  dialog.SetPattern(9003);
  dialog.FillColor->setCurrentIndex(kRedRow);
  dialog.accept();
  EXPECT_EQ(Program().VornwinRegistry->Integer(setting::cad::FillColor), 1);
}

TEST_F(FillPatternTest, PanelsShowHatchWhiteAndChosenSolidRed) {
  TNewFillPatternDialog dialog;
  dialog.SetPattern(6);
  const QImage& solid = painted(dialog.Panel(6));
  EXPECT_EQ(solid.pixel(solid.width() / 2, solid.height() / 2), qRgb(255, 0, 0));

  const QImage& none = painted(dialog.Panel(7));
  EXPECT_EQ(none.pixel(2, none.height() - 3), qRgb(255, 255, 255));

  const QImage& ansi = painted(dialog.Panel(9001));
  // Everything not purely white counts as hatch. On a 40 by 40 panel the count would have to lie
  // between 40 and 800.
  const int dark = ansi.width() * ansi.height() - pixelsOf(ansi, qRgb(255, 255, 255));
  EXPECT_GT(dark, ansi.width()) << "hatch lines cross the unchosen panel";
  EXPECT_LT(dark, ansi.width() * ansi.height() / 2) << "lines, not a solid fill";
}

}  // namespace
}  // namespace vorn
