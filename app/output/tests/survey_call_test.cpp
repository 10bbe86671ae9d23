// Bearings of calls and curves solved from what was entered.

#include "app/output/survey_call.h"

#include <gtest/gtest.h>

#include "platform/win/message_box.h"

namespace vorn {
namespace {

struct Bearing {
  std::uint8_t northSouth, eastWest;
  std::int32_t degrees;
  double direction;
};

TEST(SurveyCalls, QuadrantBearingsGiveDirections) {
  // Directions count degrees counter-clockwise from east. The last two rows have one letter
  // missing: a lone north turns toward east, 90 - 30 = 60, and a lone west turns toward south, 180
  // + 30 = 210.
  const Bearing rows[] = {{kNorth, kEast, 45, 45},  {kNorth, kWest, 45, 135},
                          {kSouth, kWest, 45, 225}, {kSouth, kEast, 45, 315},
                          {kNorth, 0, 30, 60},      {0, kWest, 30, 210}};
  for (const Bearing& row : rows) {
    SurveyCall call;
    call.IsLine = 1;
    call.NorthSouth = row.northSouth;
    call.EastWest = row.eastWest;
    call.Degrees = row.degrees;
    EXPECT_DOUBLE_EQ(CallBearingAngle(call), row.direction)
        << int(row.northSouth) << int(row.eastWest);
  }
  SurveyCall curve;
  curve.NorthSouth = kNorth;
  curve.EastWest = kEast;
  curve.Degrees = 10;
  curve.ChordDegrees = 20;
  // 90 - 20 = 70; the 10 in Degrees would have given 80.
  EXPECT_DOUBLE_EQ(CallBearingAngle(curve), 70) << "a curve goes by its chord bearing";
}

TEST(SurveyCalls, CurvesAreSolvedFromTheirDeltaLengthOrChord) {
  win::clearRecordedMessageBoxes();
  SurveyCall left;
  left.Radius = 100;
  left.DeltaDegrees = 90;
  left.CurveDir = kCurveLeft;
  const ArcSolution quarter = SolveArc(left);
  EXPECT_NEAR(quarter.CentralAngle, 90, 1e-9);
  // The bulge is the tangent of a quarter of the central angle, tan 22.5 = 0.4142, negative for a
  // left curve.
  EXPECT_NEAR(quarter.Bulge, -0.414213562, 1e-8);
  // SolveArc also fills in the call itself: chord 2 * 100 * sin 45 = 141.42, arc 100 * pi / 2 =
  // 157.08.
  EXPECT_NEAR(left.Distance, 141.421356, 1e-5);
  EXPECT_NEAR(left.Length, 157.079633, 1e-5);
  EXPECT_EQ(left.DeltaDegrees, 90);

  SurveyCall chord;
  chord.Radius = 100;
  chord.Length = 200;
  chord.LengthKind = 2;
  // Kind 2 takes the length as a chord: 200 is the diameter, so half a circle.
  EXPECT_NEAR(SolveArc(chord).CentralAngle, 180, 1e-6);
  EXPECT_EQ(chord.DeltaDegrees, 180);

  SurveyCall tangent;
  tangent.Radius = 100;
  tangent.Length = 100;
  tangent.LengthKind = 3;
  // Kind 3 takes it as a tangent: 2 * atan(100 / 100) = 90.
  EXPECT_NEAR(SolveArc(tangent).CentralAngle, 90, 1e-6);
  EXPECT_TRUE(win::recordedMessageBoxes().empty());

  SurveyCall tooLong;
  tooLong.Radius = 100;
  tooLong.Length = 700;
  tooLong.LengthKind = 1;
  // Kind 1 is an arc length, and 700 exceeds the circumference, 2 * pi * 100 = 628.3.
  SolveArc(tooLong);
  SurveyCall noRadius;
  noRadius.DeltaDegrees = 90;
  SolveArc(noRadius);
  const auto boxes = win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Inavalid Arc length entered.");
  EXPECT_EQ(tooLong.Length, 700) << "the call keeps what was entered";
  EXPECT_EQ(boxes[1].text, "Insufficient data to calculate arc.");
  EXPECT_EQ(noRadius.Distance, 0);
  win::clearRecordedMessageBoxes();
}

}  // namespace
}  // namespace vorn
