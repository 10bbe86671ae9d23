#include <QLabel>

#include <gtest/gtest.h>

#include <vector>

#include "app/model/program_state.h"
#include "app/sketch/dial_panel.h"
#include "app/sketch/tests/sketch_fixture.h"
#include "platform/ui/window.h"

namespace vorn {
namespace {

using StatusReadouts = SketchFixture;

TEST_F(StatusReadouts, DirectionsGiveTheirArrowPairs) {
  struct Case {
    double length, angle;
    const char16_t* eastWest;
    const char16_t* northSouth;
  };
  TCommandProcessor& command = *commands().LineCommand;
  for (const Case& c : {Case{0, 0, u"\u2194", u"\u2195"}, Case{5, 0, u"\u2192", u"\u2195"},
                        Case{5, 45, u"\u2192", u"\u2191"}, Case{5, 90, u"\u2194", u"\u2191"},
                        Case{5, 135, u"\u2190", u"\u2191"}, Case{5, 180, u"\u2190", u"\u2195"},
                        Case{5, 225, u"\u2190", u"\u2193"}, Case{5, 270, u"\u2194", u"\u2193"},
                        Case{5, 359.5, u"\u2192", u"\u2193"}}) {
    SCOPED_TRACE(c.angle);
    command.ShowDirection(c.length, c.angle);
    EXPECT_EQ(mainForm->EastWestP->text(), QString::fromUtf16(c.eastWest));
    EXPECT_EQ(mainForm->NorthSouthP->text(), QString::fromUtf16(c.northSouth));
  }
}

TEST_F(StatusReadouts, TheAngleReadsWithinItsQuadrant) {
  TRubberPrimative rubber;
  rubber.Origin = rubber.Anchor = {0, 0};
  rubber.Current = {-10, 10};
  commands().LineCommand->ShowRubberStatus(rubber);
  EXPECT_EQ(mainForm->AngleP->text().trimmed(), QStringLiteral("45\u00B0"));
  EXPECT_EQ(mainForm->DistanceP->text().trimmed(), QStringLiteral("14.1"));
  EXPECT_EQ(mainForm->RunP->text().trimmed(), QStringLiteral("10.0"));
  EXPECT_EQ(mainForm->DrawnCaption->text(), QStringLiteral("Drawn"));
  EXPECT_NEAR(mainForm->Rosette->Degrees(), 135, 1e-9);
}

TEST_F(StatusReadouts, AZeroLengthLineOnTheLastVertexShowsTheClosingSide) {
  TDrawableArea* area = addArea("House", "GLA1");
  ASSERT_TRUE(area->AddVertex({0, 0}));
  ASSERT_TRUE(area->AddVertex({30, 0}));
  ASSERT_TRUE(area->AddVertex({30, 40}));
  TRubberPrimative rubber;
  rubber.Origin = {0, 0};
  rubber.Anchor = rubber.Current = {30, 40};
  commands().PolylineCommand->ShowRubberStatus(rubber);
  EXPECT_EQ(mainForm->DrawnCaption->text(), QStringLiteral("To POB"));
  EXPECT_EQ(mainForm->DistanceP->text().trimmed(), QStringLiteral("50.0"));
  EXPECT_EQ(mainForm->RiseP->text().trimmed(), QStringLiteral("40.0"));
  EXPECT_EQ(mainForm->DistanceP->palette().color(QPalette::Window), QColor(Qt::red));
}

TEST_F(StatusReadouts, FinishingAnAreaTellsTheMainWindowOnce) {
  int done = 0;
  ui::Window::fromHandle(mainForm->Handle())->setMessageHandler([&](UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message == WM_VNWAREADONE) ++done;
    return 0;
  });
  TCommandProcessor& command = *commands().PolylineCommand;
  command.FinishAreaIfNeeded();
  EXPECT_EQ(done, 0);
  addArea("House", "GLA1");
  command.FinishAreaIfNeeded();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(page->AreaList.CurrentArea, nullptr);
  command.FinishAreaIfNeeded();
  EXPECT_EQ(done, 1);
}

TEST_F(StatusReadouts, TerminatingTheLastCommandClearsTheReadouts) {
  TRubberPrimative rubber;
  rubber.Current = {3, 4};
  commands().GetLine()->ShowRubberStatus(rubber);
  commands().GetPushIterator();
  commands().Terminate();
  EXPECT_EQ(mainForm->DistanceP->text().trimmed(), QStringLiteral("5.0"));
  commands().Terminate();
  EXPECT_EQ(mainForm->DistanceP->text().trimmed(), QStringLiteral("0.0"));
  EXPECT_EQ(mainForm->EastWestP->text(), QStringLiteral("\u2194"));
}

}  // namespace
}  // namespace vorn
