// Areas whose code the table lacked: non-calculated, defined anew, or added to the table.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/model/area_code_table.h"
#include "app/program/program.h"
#include "app/model/settings.h"
#include "app/model/sketch_page.h"
#include "app/ui/area_not_found_dialog.h"
#include "app/ui/tests/ui_fixture.h"
#include "app/ui/unrecognised_areas.h"
#include "database/kventity.h"

namespace vorn {
namespace {

class UnrecognisedAreasTest : public SketchWindowFixture {
 protected:
  // A closed area whose code the loader replaced, as it does for a code the table lacks.
  void SetUp() override {
    SketchWindowFixture::SetUp();
    TSketchPage* page = sketch().CurrentPage;
    CurrentPageScope::MakeCurrent(page);
    page->AreaList.AddArea("Workshop", "WRK", 1, "", nullptr, 1.0);
    area = page->AreaList.CurrentArea;
    for (const pnt_2d& point : std::vector<pnt_2d>{{0, 0}, {20, 0}, {20, 10}, {0, 10}})
      area->AddVertex(point);
    area->CloseArea(*page);
    page->AreaList.CurrentArea = nullptr;
    KnownAreaCodes codes(Program().DDAList);
    area->ValidateAreaType(codes);
    ownColor = area->Outline->color;
    form->SetModified(false);
  }
  // Answers the dialog with one of its buttons once it shows, keeping what it showed.
  void answer(bool defineArea) {
    auto* poll = new QTimer(form->Window());
    QObject::connect(poll, &QTimer::timeout, [this, poll, defineArea] {
      auto* dialog = dynamic_cast<TDDANotFoundDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      poll->deleteLater();
      poll->stop();
      shownName = dialog->AreaLabel->text();
      colorWhileAsked = area->Outline->color;
      (defineArea ? dialog->DefineArea : dialog->NonCalculated)->click();
    });
    poll->start(5);
  }
  std::optional<AreaDefinitionChoice> choice;
  int chooserRuns = 0;
  AreaCodeChooser chooser = [this](const TArea& asked) {
    ++chooserRuns;
    EXPECT_EQ(&asked, area);
    return choice;
  };
  TDrawableArea* area = nullptr;
  std::int32_t ownColor = 0;
  QString shownName;
  std::int32_t colorWhileAsked = -1;
};

TEST_F(UnrecognisedAreasTest, NonCalculatedGivesTheNcaCodeWithTheOutlineRedWhileAsked) {
  EXPECT_EQ(area->ReplacedCode, "WRK");
  answer(false);
  ResolveUnrecognisedAreas(*form, chooser);
  EXPECT_EQ(shownName, "Workshop");
  EXPECT_EQ(colorWhileAsked, 1);
  EXPECT_EQ(area->Outline->color, ownColor);
  EXPECT_EQ(area->AreaType, "NCA");
  EXPECT_EQ(chooserRuns, 0);
  EXPECT_EQ(area->CodeReplaced, 0);
  EXPECT_TRUE(form->IsModified());
}

TEST_F(UnrecognisedAreasTest, DefineAreaTakesTheChosenCodeNameAndSignOrNcaWhenCancelled) {
  choice = AreaDefinitionChoice{FindAreaType(*Program().DDAList, "GLA2"),
                                "Den Over The Garage Wing", true, 0};
  answer(true);
  ResolveUnrecognisedAreas(*form, chooser);
  EXPECT_EQ(area->AreaType, "GLA2");
  EXPECT_EQ(area->AreaName, "Den Over The Garage ");
  EXPECT_EQ(area->PosNeg, 0);

  // Cut in characters, whatever letters the name holds.
  area->AreaType = "WRK";
  KnownAreaCodes known(Program().DDAList);
  area->ValidateAreaType(known);
  choice = AreaDefinitionChoice{FindAreaType(*Program().DDAList, "GLA2"),
                                "B\u00fcro \u00dcber Der Garage Fl\u00fcgel", true, 1};
  answer(true);
  ResolveUnrecognisedAreas(*form, chooser);
  EXPECT_EQ(area->AreaName, "B\u00fcro \u00dcber Der Garage");

  area->AreaType = "WRK";
  KnownAreaCodes codes(Program().DDAList);
  area->ValidateAreaType(codes);
  choice.reset();
  answer(true);
  ResolveUnrecognisedAreas(*form, chooser);
  EXPECT_EQ(chooserRuns, 3);
  EXPECT_EQ(area->AreaType, "NCA");
}

TEST_F(UnrecognisedAreasTest, AutoAddAreasAddsTheCodeWithoutAsking) {
  Program().VornwinRegistry->SetBoolean(setting::v2::AutoAddAreas, true);
  ResolveUnrecognisedAreas(*form, chooser);
  EXPECT_EQ(shownName, "") << "no dialog";
  EXPECT_EQ(area->AreaType, "WRK");
  EXPECT_NE(FindAreaType(*Program().DDAList, "WRK"), nullptr);
  EXPECT_EQ(area->CodeReplaced, 0);
  EXPECT_TRUE(form->IsModified());
}

}  // namespace
}  // namespace vorn
