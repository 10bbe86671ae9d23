// The area summary: cut texts, code, name and size, acres, areas left out, and empty pages.

#include <QComboBox>

#include <gtest/gtest.h>

#include "app/model/area_code_table.h"
#include "app/model/environment.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/sketch_page.h"
#include "app/model/page_text_helpers.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/sketch_panel.h"
#include "app/ui/area_summary.h"
#include "app/ui/main_form.h"
#include "app/ui/tests/ui_fixture.h"
#include "database/kventity.h"
#include "database/kventtypes.h"

namespace vorn {
namespace {

class AreaSummaryTest : public ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    start();
    page = GetActiveSketchForm()->Panel()->Instance.Block->SketchFile->CurrentPage;
  }
  // A finished area of the size, closed outline or not.
  TDrawableArea* area(const std::string& code, const std::string& name, double size,
                      bool closed = true) {
    page->AreaList.AddArea(name, code, 1, "", nullptr, 1);
    TDrawableArea* made = page->AreaList.CurrentArea;
    made->CreateOutline();
    static_cast<polyline_ent*>(made->Outline->geometry)->flags = closed ? 1 : 0;
    made->SqFt = size;
    made->CalcStatus = 1;
    page->AreaList.CurrentArea = nullptr;
    return made;
  }
  QStringList items() {
    box.clear();
    FillAreaComboBox(&box, &page->AreaList);
    QStringList texts;
    for (int index = 0; index < box.count(); ++index) texts << box.itemText(index);
    return texts;
  }
  TSketchPage* page = nullptr;
  QComboBox box;
};

TEST(ShortenTextTest, LongTextsAreCutWithAMarkAndKeepTheirStar) {
  EXPECT_EQ(ShortenText(15, "First Floor"), "First Floor");
  EXPECT_EQ(ShortenText(15, "Second Floor Area X"), "Second Floor A>");
  EXPECT_EQ(ShortenText(15, "Second Floor   Area"), "Second Floor>");
  EXPECT_EQ(ShortenText(6, "GARAGE2*"), "GARAG>*");
}

TEST_F(AreaSummaryTest, ItemsShowCodeNameAndSize) {
  area("GLA1", "First Floor", 1500);
  area("GLA1", "Upper Floor Addition", 700);
  area("GAR", "Garage", 200)->PosNeg = 0;
  const QStringList texts = items();
  ASSERT_EQ(texts.size(), 3);
  EXPECT_EQ(texts[0], "GLA1   First Floor     1500");
  EXPECT_EQ(texts[1], "GLA1   Upper Floor Ad> 700");
  EXPECT_EQ(texts[2], "GAR    Garage          -200");
  EXPECT_TRUE(box.isEnabled());
}

TEST_F(AreaSummaryTest, LandAboveTheThresholdShowsAcresInTheSketchsUnit) {
  area("LAND", "Lot", 87120);
  EXPECT_EQ(items().value(0), "LAND   Lot             2.0ac");
  page->Owner->Measurement = kUnitMetres;
  page->AreaList.Areas().front()->SqFt = 10000;
  EXPECT_EQ(items().value(0), "LAND   Lot             2.5ac");
  page->AreaList.Areas().front()->SqFt = 3000;
  EXPECT_EQ(items().value(0), "LAND   Lot             3000");
}

TEST_F(AreaSummaryTest, NonCalculatedAreasNeverShowAndAnAreaBeingDrawnIsOpen) {
  ASSERT_GT(Program().DDAList->Categories.size(), 8u);
  area(Program().DDAList->Categories[8]->Name(), "Deck", 100);
  area("GLA1", "First Floor", 1500, false);
  const QStringList texts = items();
  ASSERT_EQ(texts.size(), 1);
  EXPECT_EQ(texts[0], "GLA1   First Floor    Open  ");
  EXPECT_EQ(box.currentIndex(), 0);
}

TEST_F(AreaSummaryTest, EmptyPageShowsNotApplicableOrFreeFormMode) {
  EXPECT_EQ(items(), QStringList{"N/A"});
  EXPECT_FALSE(box.isEnabled());
  Program().EnvironmentObject->FreeFormMode = 1;
  EXPECT_EQ(items(), QStringList{"Free Form Mode"});
  EXPECT_TRUE(box.isEnabled());
  Program().EnvironmentObject->FreeFormMode = 0;
}

}  // namespace
}  // namespace vorn
