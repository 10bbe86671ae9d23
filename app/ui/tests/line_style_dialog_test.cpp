// The line and wall style dialog: an area's closed or open outline, a selection of a
// circle and a side, widths in a metric sketch, and the sample line.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/model/engine_colors.h"
#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/sketch_page.h"
#include "app/model/unit_tables.h"
#include "app/sketch/selection.h"
#include "app/ui/line_style_dialog.h"
#include "app/ui/panel_drawing.h"
#include "app/ui/tests/ui_fixture.h"
#include "database/kvdata.h"
#include "database/kventity.h"
#include "database/kventtypes.h"
#include "platform/ui/surface_widget.h"
#include "platform/ui/window.h"

namespace vorn::line_style_dialog_test {
namespace {

// Row 1 of the line style box, which the dialog is expected to store as "DASHED2"; row 4, used
// further down, is stored as "DOT".
constexpr int kDashOne = 1;
// Row 9 of the colour box comes back as colour code 1, so the checks compare colours with 1 and
// never with the row.
constexpr int kRedRow = 9;
// An index into Widths, not a measure: buttons 4, 5 and 6 stand for 4, 6 and 8 inches, or 1/3, 1/2
// and 2/3 of a foot.
constexpr std::size_t kFourInch = 4;

class LineStyleTest : public SketchWindowFixture {
 protected:
  void SetUp() override {
    SketchWindowFixture::SetUp();
    page = sketch().CurrentPage;
    CurrentPageScope::MakeCurrent(page);
  }
  // Puts the corners evenly on a circle of radius 10 about (20, 20): four corners fall on (30,
  // 20), (20, 30), (10, 20) and (20, 10). Without close the area stays in the state of one still
  // being drawn, which the dialog treats differently.
  TDrawableArea* outline(int corners, bool close) {
    page->AreaList.AddArea("First Floor", "GLA1", 1, "", nullptr, 1.0);
    TDrawableArea* area = page->AreaList.CurrentArea;
    for (int i = 0; i < corners; ++i) {
      const double angle = 2 * 3.141592653589793 * i / corners;
      area->AddVertex({20 + 10 * std::cos(angle), 20 + 10 * std::sin(angle)});
    }
    if (close) area->CloseArea(*page);
    return area;
  }
  // The pointers are the live records in list order, so a test can write through them, and
  // neighbours such as [0] and [1] are the two ends of one side.
  static std::vector<entity*> vertices(const entity* polyline) {
    std::vector<entity*> found;
    for (list_item* item : ListItems(GeometryOf<polyline_ent>(polyline)->vertices))
      found.push_back(static_cast<entity*>(item->data));
    return found;
  }
  static std::string style(const entity* record) { return record->line_style; }
  static double width(const entity* vertex) { return GeometryOf<vertex_ent>(vertex)->start_width; }

  TSketchPage* page = nullptr;
};

TEST_F(LineStyleTest, AClosedOutlineAndEveryVertexTakeStyleColourAndWidth) {
  TDrawableArea* area = outline(4, true);
  // Half a foot on each vertex gives the dialog a width to recognise and makes the 0 expected
  // after accept() a real change.
  for (entity* vertex : vertices(area->Outline)) GeometryOf<vertex_ent>(vertex)->start_width = 0.5;
  TLineWallStyleDialog dialog;
  dialog.SetArea(area);
  EXPECT_TRUE(dialog.Widths[5]->isChecked()) << "half a foot is the 6 inch button";
  dialog.cbLineStyle->setCurrentIndex(kDashOne);
  // Choosing a dashed style moves the width choice to the custom button and disables the fixed
  // ones; accept() then writes width 0 to both ends of each vertex.
  EXPECT_TRUE(dialog.Widths[TLineWallStyleDialog::kCustom]->isChecked());
  EXPECT_FALSE(dialog.Widths[1]->isEnabled());
  dialog.cbFontColor->setCurrentIndex(kRedRow);
  dialog.accept();

  EXPECT_EQ(style(area->Outline), "DASHED2");
  EXPECT_EQ(area->Outline->color, 1);
  // The count is checked first because the loop below would pass on an empty list; it also shows
  // that closing adds no fifth vertex.
  ASSERT_EQ(vertices(area->Outline).size(), 4u);
  for (entity* vertex : vertices(area->Outline)) {
    EXPECT_EQ(style(vertex), "DASHED2");
    EXPECT_EQ(vertex->color, 1);
    EXPECT_EQ(width(vertex), 0);
    EXPECT_EQ(GeometryOf<vertex_ent>(vertex)->end_width, 0);
  }
}

TEST_F(LineStyleTest, AnOutlineBeingDrawnChangesOnlyTheDrawingsPen) {
  TDrawableArea* area = outline(3, false);
  // Taken before the dialog opens, so the comparison holds whatever style a new area starts with.
  const std::string before = style(area->Outline);
  TLineWallStyleDialog dialog;
  dialog.SetArea(area);
  dialog.Widths[kFourInch]->click();
  dialog.cbFontColor->setCurrentIndex(kRedRow);
  dialog.accept();
  EXPECT_EQ(style(area->Outline), before);
  for (entity* vertex : vertices(area->Outline)) EXPECT_NE(vertex->color, 1);
  char type[32] = {};
  kv_get_sys_ltype(CurrentDataArea(), type);
  EXPECT_STREQ(type, "CONTINUOUS");
  EXPECT_EQ(kv_get_sys_color(CurrentDataArea()), 1);
  // The 4 inch button in feet: 4 / 12 = 1/3.
  EXPECT_DOUBLE_EQ(kv_get_sys_tracewid(CurrentDataArea()), 1.0 / 3);
}

TEST_F(LineStyleTest, ACircleAndOneSideOfATenSideOutline) {
  const pnt_3d centre{60, 20, 0};
  entity* circle = kv_construct_circle(page->DataArea, &centre, 5);
  kv_update_entity_list(page->DataArea, 0, circle);
  circle->color = ColorToCode(RGB(0, 0, 255));
  TDrawableArea* area = outline(10, true);
  const std::vector<entity*> corners = vertices(area->Outline);
  // The side's width is read from its first vertex and its colour from its second, so the test
  // sets each on a different record: 2/3 of a foot is 8 inches, the button at index 6.
  GeometryOf<vertex_ent>(corners[0])->start_width = 2.0 / 3;
  corners[1]->color = ListIndexToColorCode(2);
  TSelection selection(form->Panel());
  selection.ToggleEntity(circle);
  selection.ToggleSide(corners[0], corners[1], area->Outline);

  TLineWallStyleDialog dialog;
  dialog.LoadSelection(&selection);
  EXPECT_EQ(dialog.cbFontColor->currentIndex(), 2) << "the side's second vertex after the circle";
  EXPECT_TRUE(dialog.Widths[6]->isChecked()) << "the first vertex's 8 inches";
  dialog.cbLineStyle->setCurrentIndex(4);
  dialog.cbFontColor->setCurrentIndex(kRedRow);
  dialog.accept();

  EXPECT_EQ(circle->color, 1);
  EXPECT_EQ(style(circle), "DOT");
  EXPECT_EQ(width(corners[0]), 0) << "a dotted style is drawn without width";
  EXPECT_EQ(corners[1]->color, 1);
  EXPECT_EQ(style(corners[1]), "DOT");
  EXPECT_NE(corners[2]->color, 1) << "the other sides keep theirs";
}

TEST_F(LineStyleTest, MetricSketchesReadAndWriteWidthsInMetres) {
  sketch().Measurement = kUnitMetres;
  TDrawableArea* area = outline(4, true);
  // 1/3 ft * 0.3048 = 0.1016 m. The button's caption rounds this to "10cm", yet the stored width
  // must still select it.
  const double fourInches = (1.0 / 3) * 0.3048;
  for (entity* vertex : vertices(area->Outline))
    GeometryOf<vertex_ent>(vertex)->start_width = fourInches;
  TLineWallStyleDialog dialog;
  // The captions are already metric before SetArea, so the sketch's unit has to be set before the
  // dialog is built.
  EXPECT_EQ(dialog.Widths[kFourInch]->text(), "10cm");
  dialog.SetArea(area);
  EXPECT_TRUE(dialog.Widths[kFourInch]->isChecked());
  dialog.Widths[5]->click();
  dialog.accept();
  for (entity* vertex : vertices(area->Outline)) EXPECT_NEAR(width(vertex), 0.5 * 0.3048, 1e-6);
}

// A caption's "&" marks the key that focuses its box; without the box it shows as is.
TEST_F(LineStyleTest, EachCaptionWithAKeyNamesTheBoxItFocuses) {
  TLineWallStyleDialog dialog;
  const std::pair<const char*, QWidget*> captions[] = {{"&Linestyle:", dialog.cbLineStyle},
                                                       {"Colo&r:", dialog.cbFontColor},
                                                       {"&Wall Height:", dialog.seWallHeight}};
  for (const auto& [caption, box] : captions) {
    SCOPED_TRACE(caption);
    const auto labels = dialog.findChildren<QLabel*>();
    const auto label = std::ranges::find(labels, QString::fromLatin1(caption), &QLabel::text);
    // The iterator is dereferenced next, so a missing caption has to end the test here.
    ASSERT_NE(label, labels.end());
    EXPECT_EQ((*label)->buddy(), box);
  }
}

TEST_F(LineStyleTest, ADashedSampleHasGapsASolidOneNone) {
  ui::SurfaceWidget panel;
  panel.resize(200, 40);
  // Counts the white pixels between the first and last marked pixel of the topmost marked row. A
  // panel with nothing painted gives -1, which fails both expectations below, so a blank sample
  // cannot pass as a solid line.
  const auto gapsAlongTheLine = [&](const char* lineType) {
    PaintSampleLine(panel, lineType, 0, 0);
    const QImage& pixels = panel.platformWindow().surface()->pixels();
    int row = -1, dark = 0;
    for (int y = 0; y < pixels.height() && row < 0; ++y)
      for (int x = 0; x < pixels.width(); ++x)
        if (pixels.pixel(x, y) != qRgb(255, 255, 255)) row = y;
    if (row < 0) return -1;
    int first = pixels.width(), last = -1;
    for (int x = 0; x < pixels.width(); ++x) {
      if (pixels.pixel(x, row) == qRgb(255, 255, 255)) continue;
      first = std::min(first, x);
      last = x;
      ++dark;
    }
    EXPECT_GT(last - first, pixels.width() / 2) << lineType << " crosses the panel";
    // The span less its marked pixels: marks at 0 to 9 and 15 to 24 give 24 - 0 + 1 - 20 = 5.
    return last - first + 1 - dark;
  };
  EXPECT_EQ(gapsAlongTheLine("CONTINUOUS"), 0);
  EXPECT_GT(gapsAlongTheLine("DASHED2"), 10);
}

}  // namespace
}  // namespace vorn::line_style_dialog_test
