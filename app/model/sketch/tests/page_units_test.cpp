// Converting a page between feet and metres, on its own page, and the font sizes it keeps.

#include <gtest/gtest.h>

#include "app/model/environment.h"
#include "app/model/program_state.h"
#include "app/model/tests/labelled_area.h"
#include "app/model/tests/page_fixture.h"
#include "app/model/unit_tables.h"

namespace vorn {
namespace {

// Checks that switching a sketch's unit converts what its pages hold: areas, labels, notes, fills
// and font sizes. The fixture builds a labelled rectangle of 200 square feet; the tests switch the
// unit through the sketch and read the page's objects back. The last test sets font sizes without
// converting. Expected lengths take this factor once, areas take it squared.
constexpr double kFootInMetres = 0.3048000738591539;

class PageUnits : public PageTest {
 protected:
  // A closed 10 x 20 rectangle whose sides are labelled, with its size label.
  TDrawableArea* measuredArea() {
    TDrawableArea* area = drawArea({{0, 0}, {10, 0}, {10, 20}, {0, 20}}, true);
    LabelSides(*area, *page);
    auto* size = new TDrawableWindowsText;
    size->SetText("200");
    // The page's list holds the label and the area keeps its node, through which the converted
    // text is read back.
    area->SizeLabel = page->TextList.Append(size);
    return area;
  }

  // Reads the label of the outline's last vertex, so LabelSides has to have run on the area first.
  static const std::string& sideLabel(const TDrawableArea* area) {
    return static_cast<TWindowsText*>(
               VertexLabelNode(static_cast<entity*>(vertices(area)->tail->data))->Data)
        ->Text;
  }
  static const std::string& sizeLabel(const TDrawableArea* area) {
    return static_cast<TWindowsText*>(area->SizeLabel->Data)->Text;
  }
};

TEST_F(PageUnits, FeetToMetresAndBack) {
  registry->SetText(setting::cad::ConvertDimensionText, "m");
  registry->SetText(setting::cad::ConvertAreaText, " sq m");
  TDrawableArea* area = measuredArea();
  area->SetFill(9001, 1, 10);
  const std::string feetSide = sideLabel(area);
  auto* note = new TDrawableWindowsText;
  note->SetPosition({5, 10});
  note->Height = 2;
  note->Width = 4;
  page->TextList.Append(note);

  struct FontSizes {
    std::int32_t feet, metres, back;
  };
  // Whole point sizes are rounded at each step.
  const FontSizes fonts[] = {{10, 3, 10}, {20, 6, 20}, {8, 2, 7}, {12, 4, 13}};
  // A size need not come back to itself: 8 times 0.3048 is 2.44, kept as 2, and 2 / 0.3048 is
  // 6.56, which gives 7. Each pass ends in feet, so the next starts from the same unit.
  for (const FontSizes& size : fonts) {
    SCOPED_TRACE(size.feet);
    page->SetTextFontSize(size.feet);
    page->SetDimensionFontSize(size.feet);
    sketch->SetMeasurement(kUnitMetres);
    EXPECT_EQ(page->TextFont.Size, size.metres);
    EXPECT_EQ(page->DimensionFont.Size, size.metres);
    sketch->SetMeasurement(kUnitFeet);
    EXPECT_EQ(page->TextFont.Size, size.back);
    EXPECT_EQ(page->DimensionFont.Size, size.back);
  }

  sketch->SetMeasurement(kUnitMetres);
  EXPECT_NEAR(area->SqFt, 200 * kFootInMetres * kFootInMetres, 1e-9);
  // 200 times 0.3048 squared is 18.58; the label shows it rounded to a whole number, with one
  // decimal and the registry's suffix.
  EXPECT_EQ(sizeLabel(area), "19.0 sq m");
  EXPECT_NE(sideLabel(area).find(" m"), std::string::npos) << sideLabel(area);
  EXPECT_NEAR(note->TextPosition.x, 5 * kFootInMetres, 1e-12);
  EXPECT_NEAR(note->TextPosition.y, 10 * kFootInMetres, 1e-12);
  EXPECT_NEAR(note->Height, 2 * kFootInMetres, 1e-12);
  EXPECT_NEAR(note->Width, 4 * kFootInMetres, 1e-12);
  EXPECT_EQ(area->FillPattern, 9001);
  EXPECT_TRUE(InEntityList(page->DataArea, area->FillEntity));

  sketch->SetMeasurement(kUnitFeet);
  EXPECT_NEAR(area->SqFt, 200, 1e-6);
  EXPECT_EQ(sizeLabel(area), "200.0'");
  EXPECT_EQ(sideLabel(area), feetSide);
  EXPECT_NEAR(note->TextPosition.x, 5, 1e-6);
  EXPECT_NEAR(note->Height, 2, 1e-6);
}

TEST_F(PageUnits, ConversionWorksOnItsOwnPage) {
  TDrawableArea* area = measuredArea();
  area->SetFill(9001, 1, 10);
  TSketchPage* other = addPage();
  // The new page is current during the conversion, so code that wrote to the current drawing would
  // put the fill on the wrong page.
  ASSERT_EQ(CurrentDataArea(), other->DataArea);
  sketch->SetMeasurement(kUnitMetres);
  EXPECT_NEAR(area->SqFt, 200 * kFootInMetres * kFootInMetres, 1e-9);
  EXPECT_TRUE(InEntityList(page->DataArea, area->FillEntity));
  EXPECT_EQ(CurrentDataArea(), other->DataArea);
  EXPECT_EQ(CurrentTextList(), &other->TextList);
}

TEST_F(PageUnits, FontSizes) {
  TEnvironment environment;
  environment.DefaultTextFont.Name = "Tahoma";
  environment.DefaultTextFont.Size = 14;
  environment.DefaultDimensionFont.Size = 9;
  state.EnvironmentObject = &environment;
  TSketchPage* made = addPage();
  // The page took its fonts while it was made; the pointer is reset before the local environment
  // goes out of scope.
  state.EnvironmentObject = nullptr;
  EXPECT_EQ(made->TextFont.Name, "Tahoma");
  EXPECT_EQ(made->TextFont.Size, 14);
  EXPECT_EQ(made->DimensionFont.Size, 9);

  // A negative value is a height in pixels: 16 pixels of a 96-dpi screen are 12 points.
  made->SetTextFontSize(-16);
  EXPECT_EQ(made->TextFont.Size, 12);
  EXPECT_EQ(made->TextFont.Height(), -16);
  made->SetDimensionFontSize(11);
  EXPECT_EQ(made->DimensionFont.Size, 11);
  made->SetDimensionFontSize(0);
  EXPECT_EQ(made->DimensionFont.Size, 0);
  EXPECT_EQ(made->TextFont.Size, 12);
}

}  // namespace
}  // namespace vorn
