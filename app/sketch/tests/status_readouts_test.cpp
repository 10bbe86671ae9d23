// The status bar read-outs while drawing: direction arrows, angles, the closing side, the end
// of an area and clearing.

#include <gtest/gtest.h>

#include <vector>

#include "app/model/program_state.h"
#include "app/sketch/tests/sketch_fixture.h"

namespace vorn {
namespace {

using StatusReadouts = SketchFixture;

// Angles run counterclockwise from east, so 90 is up the page. An axis the line doesn't move along
// shows its double-headed arrow, and a line of zero length shows it on both axes whatever its
// angle.
TEST_F(StatusReadouts, DirectionsGiveTheirArrowPairs) {
  struct Case {
    double length, angle;
    const char16_t* eastWest;
    const char16_t* northSouth;
  };
  TCommandProcessor& command = *commands().LineCommand;
  // The last case guards the edge of the circle: 359.5 is half a degree short of due east, yet it
  // must still read south as well as east and not be rounded onto the axis.
  for (const Case& c : {Case{0, 0, u"\u2194", u"\u2195"}, Case{5, 0, u"\u2192", u"\u2195"},
                        Case{5, 45, u"\u2192", u"\u2191"}, Case{5, 90, u"\u2194", u"\u2191"},
                        Case{5, 135, u"\u2190", u"\u2191"}, Case{5, 180, u"\u2190", u"\u2195"},
                        Case{5, 225, u"\u2190", u"\u2193"}, Case{5, 270, u"\u2194", u"\u2193"},
                        Case{5, 359.5, u"\u2192", u"\u2193"}}) {
    SCOPED_TRACE(c.angle);
    command.ShowDirection(c.length, c.angle);
    EXPECT_EQ(frame.readouts[Readout::EastWest], QString::fromUtf16(c.eastWest));
    EXPECT_EQ(frame.readouts[Readout::NorthSouth], QString::fromUtf16(c.northSouth));
  }
}

// The line to (-10, 10) points at 135 degrees. The text gives the angle to the horizontal, 180 -
// 135 = 45, while the dial keeps the full 135. Run drops its sign, so -10 reads 10.0, and the
// length sqrt(200) = 14.14 reads 14.1.
TEST_F(StatusReadouts, TheAngleReadsWithinItsQuadrant) {
  TRubberPrimative rubber;
  rubber.Origin = rubber.Anchor = {0, 0};
  rubber.Current = {-10, 10};
  commands().LineCommand->ShowRubberStatus(rubber);
  EXPECT_EQ(frame.readouts[Readout::Angle].trimmed(), QStringLiteral("45\u00B0"));
  EXPECT_EQ(frame.readouts[Readout::Distance].trimmed(), QStringLiteral("14.1"));
  EXPECT_EQ(frame.readouts[Readout::Run].trimmed(), QStringLiteral("10.0"));
  EXPECT_EQ(frame.readouts[Readout::Drawn], QStringLiteral("Drawn"));
  EXPECT_NEAR(frame.dialDegrees, 135, 1e-9);
}

// Anchor and Current both sit on the last vertex, so the rubber line itself has no length. The
// read-outs then measure from there back to Origin: a run of 30 and a rise of 40 give 50.
TEST_F(StatusReadouts, AZeroLengthLineOnTheLastVertexShowsTheClosingSide) {
  TDrawableArea* area = addArea("House", "GLA1");
  ASSERT_TRUE(area->AddVertex({0, 0}));
  ASSERT_TRUE(area->AddVertex({30, 0}));
  ASSERT_TRUE(area->AddVertex({30, 40}));
  TRubberPrimative rubber;
  rubber.Origin = {0, 0};
  rubber.Anchor = rubber.Current = {30, 40};
  commands().PolylineCommand->ShowRubberStatus(rubber);
  EXPECT_EQ(frame.readouts[Readout::Drawn], QStringLiteral("To POB"));
  EXPECT_EQ(frame.readouts[Readout::Distance].trimmed(), QStringLiteral("50.0"));
  EXPECT_EQ(frame.readouts[Readout::Rise].trimmed(), QStringLiteral("40.0"));
  EXPECT_TRUE(frame.indicatorsActive);
}

TEST_F(StatusReadouts, FinishingAnAreaTellsTheMainWindowOnce) {
  TCommandProcessor& command = *commands().PolylineCommand;
  // No area is current yet, so this call must do nothing.
  command.FinishAreaIfNeeded();
  EXPECT_EQ(frame.areasDone, 0);
  addArea("House", "GLA1");
  command.FinishAreaIfNeeded();
  EXPECT_EQ(frame.areasDone, 1);
  EXPECT_EQ(page->AreaList.CurrentArea, nullptr);
  // Finishing cleared CurrentArea, which is what keeps a repeated call from reporting the same
  // area again.
  command.FinishAreaIfNeeded();
  EXPECT_EQ(frame.areasDone, 1);
}

TEST_F(StatusReadouts, TerminatingTheLastCommandClearsTheReadouts) {
  TRubberPrimative rubber;
  rubber.Current = {3, 4};
  commands().GetLine()->ShowRubberStatus(rubber);
  commands().GetPushIterator();
  // This ends only the iterator pushed on top of the line command, so the line's read-out of 5.0
  // (3, 4, 5) stays. The second Terminate ends the line command itself and resets the values.
  commands().Terminate();
  EXPECT_EQ(frame.readouts[Readout::Distance].trimmed(), QStringLiteral("5.0"));
  commands().Terminate();
  EXPECT_EQ(frame.readouts[Readout::Distance].trimmed(), QStringLiteral("0.0"));
  EXPECT_EQ(frame.readouts[Readout::EastWest], QStringLiteral("\u2194"));
}

// The last side of one outline is not the first side of the next.
TEST_F(StatusReadouts, ANewOutlineStartsWithClearedReadouts) {
  addArea("House", "GLA1");
  TRubberPrimative rubber;
  rubber.Origin = {0, 0};
  rubber.Anchor = {0, 0};
  rubber.Current = {30, 40};
  commands().PolylineCommand->ShowRubberStatus(rubber);
  ASSERT_EQ(frame.readouts[Readout::Distance].trimmed(), QStringLiteral("50.0"));
  commands().PolylineCommand->FinishAreaIfNeeded();
  addArea("Garage", "GAR");
  // The values are looked at only after the finish, the new area and this start, so the test holds
  // whichever of these steps does the clearing.
  commands().GetPolyline()->StartPolyline();
  for (Readout readout : {Readout::Distance, Readout::Run, Readout::Rise})
    EXPECT_EQ(frame.readouts[readout].trimmed(), QStringLiteral("0.0"));
  EXPECT_EQ(frame.readouts[Readout::Angle].trimmed(), QStringLiteral("0\u00B0"));
  EXPECT_EQ(frame.readouts[Readout::EastWest], QStringLiteral("\u2194"));
  EXPECT_NEAR(frame.dialDegrees, 0, 1e-9);
}

}  // namespace
}  // namespace vorn
