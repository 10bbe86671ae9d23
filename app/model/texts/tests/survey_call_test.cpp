// Bearings of calls and curves solved from what was entered.

#include "app/model/program_state.h"
#include "app/model/survey_call.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "app/model/bulge_geometry.h"
#include "app/model/call_template.h"
#include "database/kventtypes.h"
#include "platform/win/message_box.h"

namespace vorn {
namespace {

// A vertex entity of an outline: a point and the bulge of the side it starts.
struct Vertex {
  // The record points at the geometry inside the same object, so a copied Vertex would still refer
  // to the original's geometry. The tests build named vertices that outlive the ComputeCall using
  // their records.
  Vertex(double x, double y, double bulge = 0) {
    geometry.pnt = {x, y, 0};
    geometry.bulge = bulge;
    record.geometry = &geometry;
  }
  vertex_ent geometry{};
  entity record{};
};

// 29.99999999° is 0.000036 seconds short of 30°, so its seconds round to 60, which must carry into
// the minutes and then the degrees instead of showing as 29° 59' 60".
TEST(SurveyCalls, DegreesTurnIntoWholeSecondsWithTheirCarries) {
  struct Row {
    double degrees;
    std::int32_t d, m, s;
  };
  const Row rows[] = {{10.5, 10, 30, 0},
                      {29.99999999, 30, 0, 0},
                      {45 + 30 / 60.0 + 5 / 3600.0, 45, 30, 5},
                      // 1' 52.5" and 5' 37.5": half a second goes to the even neighbour.
                      {1 / 32.0, 0, 1, 52},
                      {3 / 32.0, 0, 5, 38}};
  for (const Row& row : rows) {
    const DmsAngle dms = DegreesToDms(row.degrees);
    EXPECT_EQ(dms.Degrees, row.d) << row.degrees;
    EXPECT_EQ(dms.Minutes, row.m) << row.degrees;
    EXPECT_EQ(dms.Seconds, row.s) << row.degrees;
  }
  // 45 + 30 / 60 + 36 / 3600 = 45.51.
  EXPECT_DOUBLE_EQ(DmsAngleToDegrees({45, 30, 36}), 45.51);
  // The degree sign is the single byte B0, not its UTF-8 pair. The space after it also ends the
  // hex escape, which would otherwise take in the digits that follow.
  EXPECT_EQ(FormatDms(45, 30, 5), "45\xB0 30' 5\"");
}

// Directions run counterclockwise from east in degrees, while a bearing's angle is counted from
// north or south. Thus 30.5 becomes N 59° 30' E, as 90 - 30.5 = 59.5. On an axis the letter that
// does not apply is 0 and so is the angle.
TEST(SurveyCalls, DirectionsGiveQuadrantBearings) {
  struct Row {
    double direction;
    std::uint8_t northSouth, eastWest;
    std::int32_t degrees;
  };
  const Row rows[] = {
      {0, 0, kEast, 0},         {45, kNorth, kEast, 45},  {90, kNorth, 0, 0},
      {135, kNorth, kWest, 45}, {180, 0, kWest, 0},       {225, kSouth, kWest, 45},
      {270, kSouth, 0, 0},      {315, kSouth, kEast, 45}, {30.5, kNorth, kEast, 59}};
  for (const Row& row : rows) {
    const QuadrantBearing bearing = AngleToBearing(row.direction);
    EXPECT_EQ(bearing.NorthSouth, row.northSouth) << row.direction;
    EXPECT_EQ(bearing.EastWest, row.eastWest) << row.direction;
    EXPECT_EQ(bearing.Angle.Degrees, row.degrees) << row.direction;
  }
  EXPECT_EQ(AngleToBearing(30.5).Angle.Minutes, 30);
}

// Corners kept to a ten-thousandth give back the length typed when one of at most three
// decimals lies within their rounding; any other length is the corners' own.
TEST(SurveyCalls, ACallsDistanceIsTheLengthTypedWithinTheCornersRounding) {
  // The second and third cases bracket the tolerance: 10.00007 apart is read as a typed 10, but
  // 10.0001 apart is kept. 123.4567 is kept because the nearest length of three decimals, 123.457,
  // lies 0.0003 away.
  const struct {
    pnt_2d end;
    double distance;
  } cases[] = {{{1046.7298, 2143.5962}, 150.25},  // 150.24996 apart: N 18° E, typed
               {{1000.3, 2010.70007}, 10},
               {{1000.3, 2010.7001}, 10.0001},
               {{1123.7567, 2000.7}, 123.4567},
               {{1000.3, 2100.7004}, 100.0004}};
  const Vertex start(1000.3, 2000.7);
  for (const auto& c : cases) {
    const Vertex end(c.end.x, c.end.y);
    // The tolerance has to stay far below the 0.00004 between the corners' own 150.24996 and the
    // typed 150.25, or both answers would pass.
    EXPECT_NEAR(ComputeCall(nullptr, &start.record, &end.record).Distance, c.distance, 1e-9)
        << c.end.x << " " << c.end.y;
  }
}

TEST(SurveyCalls, LineCallsOfSides) {
  // Snapping to a whole number works from below only: 99.9995 becomes 100 although it is 0.0005
  // away, while 100.0004 stays as it is. This reaches further than the corners' rounding, which
  // lets go at 0.0001.
  const Vertex start(0, 0), almost(99.9995, 0), beyond(0, 100.0004), corner(100, 100);
  const SurveyCall snapped = ComputeCall(nullptr, &start.record, &almost.record);
  EXPECT_EQ(snapped.IsLine, 1);
  EXPECT_EQ(snapped.Distance, 100) << "just short of a whole number shows as that number";
  EXPECT_EQ(snapped.EastWest, kEast);
  EXPECT_EQ(snapped.NorthSouth, 0);
  EXPECT_DOUBLE_EQ(ComputeCall(nullptr, &start.record, &beyond.record).Distance, 100.0004);

  const SurveyCall diagonal = ComputeCall(nullptr, &start.record, &corner.record);
  EXPECT_EQ(diagonal.NorthSouth, kNorth);
  EXPECT_EQ(diagonal.EastWest, kEast);
  EXPECT_EQ(diagonal.Degrees, 45);
  EXPECT_EQ(diagonal.Radius, 0);
}

TEST(SurveyCalls, CurvedSidesGiveCurveCallsTangentOnlyAfterASideEndingInTheirDirection) {
  // East to (100, 0), a quarter circle of radius 100 to the left on to (200, 100),
  // leaving east and arriving north; then a half circle to the right that leaves west.
  const double quarter = std::tan(std::atan(1.0) / 2);  // tan(90° / 4)
  // A bulge is the tangent of a quarter of the arc's angle, positive when the arc turns left. So b
  // starts a left quarter circle, and the -1 at c, tan(180° / 4) with its sign turned, starts a
  // half circle to the right.
  const Vertex a(0, 0), b(100, 0, quarter), c(200, 100, -1), d(200, 300);
  // The first argument is the vertex before the curve's start and serves the tangency: the
  // direction in which the side a to b ends is compared with the one in which the curve leaves b.
  // The arc is 100 * pi / 2 = 157.0796 long and its chord 100 * sqrt(2) = 141.4214.
  const SurveyCall left = ComputeCall(&a.record, &b.record, &c.record);
  EXPECT_EQ(left.IsLine, 0);
  EXPECT_EQ(left.CurveDir, kCurveLeft);
  EXPECT_EQ(left.BearingKind, 1);
  EXPECT_EQ(left.LengthKind, 1);
  EXPECT_EQ(left.Tangency, 1) << "the straight side before it runs east, as the curve starts";
  EXPECT_NEAR(left.Radius, 100, 1e-6);
  EXPECT_NEAR(left.Length, 157.0796, 1e-3);
  EXPECT_NEAR(left.Distance, 141.4214, 1e-3) << "the chord";
  EXPECT_EQ(left.NorthSouth, kNorth);
  EXPECT_EQ(left.EastWest, kEast);
  EXPECT_EQ(left.ChordDegrees, 45) << "the chord's bearing";
  EXPECT_EQ(left.DeltaDegrees, 90);
  EXPECT_EQ(left.Degrees + left.Minutes + left.Seconds, 0) << "a curve has no line bearing";

  const SurveyCall right = ComputeCall(&b.record, &c.record, &d.record);
  EXPECT_EQ(right.CurveDir, kCurveRight);
  EXPECT_EQ(right.Tangency, 0) << "the half circle leaves west, the quarter arrives north";
  EXPECT_EQ(ComputeCall(nullptr, &b.record, &c.record).Tangency, 0)
      << "the first side of an outline is never tangent";
}

TEST(SurveyCalls, TheLongTemplatesAreLoadedAtStart) {
  // No description has been built in this state, which would load its own set.
  const ProgramState state;
  EXPECT_EQ(state.CallTemplates.LineCallTemplate,
            BuiltInCallTemplates(kLongCalls).LineCallTemplate);
  EXPECT_EQ(state.CallTemplates.TractHeaderTemplate,
            BuiltInCallTemplates(kLongCalls).TractHeaderTemplate);
}

TEST(SurveyCalls, SixUnitsWithBothFactorsInOneTable) {
  struct Row {
    const char *longName, *shortName;
    double feetToUnit, unitToFeet;
  };
  // Each feetToUnit is the reciprocal of the rounded unitToFeet beside it: 1 / 2.777777777 gives
  // 0.3600000001008 and not 0.36. EXPECT_DOUBLE_EQ allows a few units in the last place, so
  // rounding one factor without the other fails here.
  const Row rows[] = {{"Feet", "ft", 1.0, 1.0},
                      {"Varas", "v", 0.3600000001008, 2.777777777},
                      {"Chains", "c", 1 / 66.0, 66.0},
                      {"Rods", "r", 1 / 16.5, 16.5},
                      {"Arpents", "a", 0.005212948965229631, 191.83},
                      {"Meters", "m", 0.3048000738591539, 3.2808391}};
  const auto& units = SurveyUnits();
  const SurveyUnitFactorTable& factors = SurveyUnitFactors();
  for (std::size_t i = 0; i < kSurveyUnitCount; ++i) {
    EXPECT_STREQ(units[i].LongName, rows[i].longName);
    EXPECT_STREQ(units[i].ShortName, rows[i].shortName);
    EXPECT_DOUBLE_EQ(units[i].FeetToUnit, rows[i].feetToUnit) << i;
    EXPECT_DOUBLE_EQ(units[i].UnitToFeet, rows[i].unitToFeet) << i;
    // The table is indexed [from][to] with feet at 0, so row 0 converts out of feet and column 0
    // into feet.
    EXPECT_DOUBLE_EQ(factors[0][i], rows[i].feetToUnit) << i;
    EXPECT_DOUBLE_EQ(factors[i][0], rows[i].unitToFeet) << i;
  }
  // Between two units other than feet the table holds 1, which is no conversion factor. Going from
  // varas to chains takes two steps through feet: 100 varas * 2.777777777 = 277.78 feet, then / 66
  // = 4.21 chains.
  for (std::size_t from = 1; from < kSurveyUnitCount; ++from)
    for (std::size_t to = 1; to < kSurveyUnitCount; ++to) EXPECT_EQ(factors[from][to], 1.0);
}

struct Bearing {
  std::uint8_t northSouth, eastWest;
  std::int32_t degrees;
  double direction;
};

TEST(SurveyCalls, QuadrantBearingsGiveDirections) {
  // At 45° counting from either axis gives the same direction, so the first four rows check only
  // the choice of quadrant. The last two have a single letter: N 30° gives 90 - 30 = 60, and W 30°
  // gives 180 + 30 = 210.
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
  // IsLine is left at its default, which makes this a curve. The chord's 20° gives 90 - 20 = 70;
  // had the line's 10° been used, the answer would be 80.
  SurveyCall curve;
  curve.NorthSouth = kNorth;
  curve.EastWest = kEast;
  curve.Degrees = 10;
  curve.ChordDegrees = 20;
  EXPECT_DOUBLE_EQ(CallBearingAngle(curve), 70) << "a curve goes by its chord bearing";
}

TEST(SurveyCalls, CurvesAreSolvedFromTheirDeltaLengthOrChord) {
  // The recorded boxes are shared by the whole process, so they are cleared before the first solve
  // and again at the end. Otherwise boxes from another test would upset the counts.
  win::clearRecordedMessageBoxes();
  SurveyCall left;
  left.Radius = 100;
  left.DeltaDegrees = 90;
  left.CurveDir = kCurveLeft;
  // SolveArc returns the angle and bulge and also fills in the call it is given, here the chord
  // and the arc length. With LengthKind left at its default it works from the delta. The bulge's
  // size is tan(90° / 4) = 0.4142, and its sign for a left curve is negative.
  const ArcSolution quarter = SolveArc(left);
  EXPECT_NEAR(quarter.CentralAngle, 90, 1e-9);
  EXPECT_NEAR(quarter.Bulge, -0.414213562, 1e-8);
  EXPECT_NEAR(left.Distance, 141.421356, 1e-5);
  EXPECT_NEAR(left.Length, 157.079633, 1e-5);
  EXPECT_EQ(left.DeltaDegrees, 90);

  SurveyCall chord;
  chord.Radius = 100;
  chord.Length = 200;
  // Kind 2 takes Length as the chord: 2 * asin(200 / (2 * 100)) = 180°. A chord equal to the
  // diameter is the longest a circle of this radius has.
  chord.LengthKind = 2;
  EXPECT_NEAR(SolveArc(chord).CentralAngle, 180, 1e-6);
  EXPECT_EQ(chord.DeltaDegrees, 180);

  SurveyCall tangent;
  tangent.Radius = 100;
  tangent.Length = 50;
  // Kind 3 takes Length as the tangent: 2 * atan(50 / 100) = 53.1301°, which is 53° 7' 48.4" and
  // is stored in whole seconds.
  tangent.LengthKind = 3;
  EXPECT_NEAR(SolveArc(tangent).CentralAngle, 2 * std::atan(0.5) * 180 / kPi, 1e-9);
  EXPECT_EQ(tangent.DeltaDegrees, 53);
  EXPECT_EQ(tangent.DeltaMinutes, 7);
  EXPECT_EQ(tangent.DeltaSeconds, 48);
  EXPECT_TRUE(win::recordedMessageBoxes().empty());

  SurveyCall tooLong;
  tooLong.Radius = 100;
  tooLong.Length = 700;
  // Kind 1 takes Length as the arc itself. 700 is more than the full circumference, 2 * pi * 100 =
  // 628.3, so the solve fails with a message.
  tooLong.LengthKind = 1;
  const ArcSolution invalid = SolveArc(tooLong);
  SurveyCall noRadius;
  noRadius.DeltaDegrees = 90;
  noRadius.CurveDir = kCurveRight;
  const ArcSolution insufficient = SolveArc(noRadius);
  const auto boxes = win::recordedMessageBoxes();
  // An assertion that stops the test, since the lines below index both boxes. Their order is that
  // of the two failing solves.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Inavalid Arc length entered.");
  EXPECT_EQ(tooLong.Length, 700) << "the call keeps what was entered";
  EXPECT_EQ(boxes[1].text, "Insufficient data to calculate arc.");
  EXPECT_EQ(noRadius.Distance, 0);
  EXPECT_EQ(noRadius.DeltaDegrees, 90);
  EXPECT_EQ(noRadius.Length, 0);
  for (const ArcSolution& failed : {invalid, insufficient}) {
    EXPECT_EQ(failed.CentralAngle, 0);
    EXPECT_EQ(failed.Bulge, 0) << "callers carry on with a straight side";
  }
  win::clearRecordedMessageBoxes();
}

}  // namespace
}  // namespace vorn
