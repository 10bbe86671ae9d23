// Survey texts: the tokens of a call template, the two template sets, one tract's
// legal description and the survey text of a page's site-plan areas.

#include <gtest/gtest.h>

#include "app/model/number_text.h"
#include "app/model/settings.h"
#include "app/model/sketch_file.h"
#include "app/model/tests/page_fixture.h"
#include "app/model/call_template.h"
#include "app/output/survey_text.h"

namespace vorn {
namespace {

// Values of the UnitOfMeasure setting, which picks the unit of the expanded tokens for a sketch
// drawn in feet.
constexpr std::int32_t kFeet = 0, kMeters = 5;

class SurveyText : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    registry->SetInteger(setting::cad::SurveyDecimalPrecision, 2);
  }
  // Sets the three settings that the texts depend on, with numbering off unless asked for. It must
  // run before the text is built.
  void use(std::int32_t unit, bool shortCalls, bool enumerated = false) {
    registry->SetInteger(setting::cad::UnitOfMeasure, unit);
    registry->SetBoolean(setting::survey::SurveyShortCalls, shortCalls);
    registry->SetBoolean(setting::printing::Enumerated, enumerated);
  }
  // An unnamed SITE area, drawn counter-clockwise from its first point.
  TDrawableArea* tract(const std::vector<pnt_2d>& points, bool close,
                       const std::vector<double>& bulges = {}) {
    TDrawableArea* area = drawArea(points, close, bulges, "SITE");
    area->AreaName.clear();
    return area;
  }
};

SurveyCall lineCall() {
  SurveyCall call;
  call.IsLine = 1;
  call.NorthSouth = kNorth;
  call.EastWest = kEast;
  // The one-digit parts show which tokens pad: line.degrees gives 05, line.bearing gives 5.
  call.Degrees = 5;
  call.Minutes = 7;
  call.Seconds = 9;
  call.Distance = 100;
  return call;
}

SurveyCall curveCall() {
  // IsLine is left unset, which makes this a curve. The figures fit each other: 90 degrees of
  // radius 50 give an arc of 50 * pi / 2 = 78.54 and a chord of 50 * sqrt 2 = 70.71, the chord
  // being kept in Distance.
  SurveyCall call;
  call.NorthSouth = kSouth;
  call.EastWest = kWest;
  call.CurveDir = kCurveRight;
  call.Radius = 50;
  call.DeltaDegrees = 90;
  call.Length = 78.54;
  call.ChordDegrees = 45;
  call.ChordSeconds = 30;
  call.Distance = 70.71;
  return call;
}

TEST_F(SurveyText, EveryTokenOfALineAndACurveCall) {
  struct Row {
    const char* text;
    bool curve;
    std::int32_t unit;
    bool shortCalls;
    const char* expected;
  };
  // Lengths are held in feet and multiplied by 0.3048 for metres: 100 gives 30.48, a radius of 50
  // gives 15.24, an error of 10 gives 3.05. Areas stay in acres and square feet in either unit:
  // 87120 / 43560 = 2.00. Of the single-part tokens, the arc's zero minutes and seconds print
  // nothing, while the chord's zero minutes are kept because 30 seconds follow them.
  const Row rows[] = {
      {"line.bearing", false, kFeet, false, "North 5\xB0 7' 9\" East"},
      {"line.distance", false, kFeet, false, "100.00"},
      {"line.distance", false, kMeters, false, "30.48"},
      {"curve.dir", true, kFeet, false, "Right"},
      {"curve.radius", true, kMeters, false, "15.24"},
      {"curve.a_angle", true, kFeet, false, "90\xB0 0' 0\""},
      {"curve.a_length", true, kFeet, false, "78.54"},
      {"curve.c_bearing", true, kFeet, false, "South 45\xB0 0' 30\" West"},
      {"curve.c_length", true, kFeet, false, "78.54"},
      {"curve.t_length", true, kFeet, false, "78.54"},
      {"total.d_unit", false, kFeet, false, "Feet"},
      {"total.d_unit", false, kFeet, true, "ft"},
      {"total.d_unit", false, kMeters, false, "Meters"},
      {"total.d_unit", false, kMeters, true, "m"},
      {"total.acreage", false, kMeters, false, "2.00"},
      {"total.sqrft", false, kMeters, false, "87120.00"},
      {"total.error", false, kMeters, false, "3.05"},
      {"line.l.bearing", false, kFeet, false, "N 5\xB0 7' 9\" E"},
      {"C curve.l.dir ca", true, kFeet, false, "CR ca"},
      {"curve.l.c_bearing", true, kFeet, false, "S 45\xB0 0' 30\" W"},
      {"line.degrees|line.minutes|line.seconds", false, kFeet, false, "05\xB0 |07' |09\" "},
      {"arc.degrees|arc.minutes|arc.seconds", true, kFeet, false, "90\xB0 ||"},
      {"arc.degrees|arc.minutes|arc.seconds", false, kFeet, false, "||"},
      {"chord.degrees|chord.minutes|chord.seconds", true, kFeet, false, "45\xB0 |0' |30\" "},
      {"line.ns|line.ew|line.dirns|line.direw", false, kFeet, false, "N  | E|North  | East"},
      {"line.ns|line.ew|line.dirns|line.direw", true, kFeet, false, "S  | W|South  | West"},
  };
  for (const Row& row : rows) {
    use(row.unit, row.shortCalls);
    // The two numbers are the error of closure in feet, 10, and the tract's square feet, 87120,
    // which the total tokens read.
    EXPECT_EQ(ExpandCallTemplate(row.text, row.curve ? curveCall() : lineCall(), 10, 87120,
                                 TermsOf(*sketch)),
              row.expected)
        << row.text << " in unit " << row.unit;
  }
}

TEST_F(SurveyText, BearingsWithoutBothLettersAndEmptyParts) {
  use(kFeet, false);
  struct Row {
    std::uint8_t northSouth, eastWest;
    const char *longBearing, *shortBearing;
  };
  // With one letter missing the bearing is "Due" and the other letter's direction; with neither it
  // comes out as west.
  const Row rows[] = {{kNorth, 0, "Due North", "Due N"},
                      {kSouth, 0, "Due South", "Due S"},
                      {0, kEast, "Due East", "Due E"},
                      {0, kWest, "Due West", "Due W"},
                      {0, 0, "Due West", "Due W"}};
  for (const Row& row : rows) {
    SurveyCall call;
    call.NorthSouth = row.northSouth;
    call.EastWest = row.eastWest;
    EXPECT_EQ(ExpandCallTemplate("line.bearing", call, 0, 0, TermsOf(*sketch)), row.longBearing);
    EXPECT_EQ(ExpandCallTemplate("line.l.bearing", call, 0, 0, TermsOf(*sketch)), row.shortBearing);
  }
  SurveyCall none;
  // Both letters expand to nothing. curve.l.dir then replaces the second bar along with itself,
  // and a call without a curve direction gives N, which leaves "[", "|", "N" and "]".
  EXPECT_EQ(ExpandCallTemplate("[line.ns|line.ew|curve.l.dir]", none, 0, 0, TermsOf(*sketch)),
            "[|N]")
      << "the short direction takes the character before it";
  none.CurveDir = kCurveLeft;
  // Taking the space is what turns "C curve.l.dir ca" of the short templates into "CL ca".
  EXPECT_EQ(ExpandCallTemplate("C curve.l.dir", none, 0, 0, TermsOf(*sketch)), "CL");
  EXPECT_EQ(ExpandCallTemplate("curve.l.dir ca", none, 0, 0, TermsOf(*sketch)), "L ca")
      << "at the very start";
}

TEST_F(SurveyText, ExpansionReplacesEveryOccurrenceAndCutsAt255) {
  use(kFeet, false);
  // The cut belongs to the expansion: a text with no token comes back whole even at 300
  // characters.
  const std::string plain(300, 'x');
  EXPECT_EQ(ExpandCallTemplate(plain, lineCall(), 0, 0, TermsOf(*sketch)), plain)
      << "no token, no cut";
  EXPECT_EQ(
      ExpandCallTemplate("line.distance and line.distance", lineCall(), 0, 0, TermsOf(*sketch)),
      "100.00 and 100.00");
  const std::string grown = ExpandCallTemplate(std::string(240, 'x') + " line.bearing", lineCall(),
                                               0, 0, TermsOf(*sketch));
  // 240 + 1 + 19 = 260 characters, the degree sign counting as one, so the last five, " East", are
  // lost.
  EXPECT_EQ(grown, (std::string(240, 'x') + " North 5\xB0 7' 9\" East").substr(0, 255));
}

TEST_F(SurveyText, BothTemplateSetsAndTheSetLeftBehind) {
  const TCallTemplates& longSet = BuiltInCallTemplates(kLongCalls);
  EXPECT_EQ(longSet.TractHeaderTemplate,
            "Beginning at a point of the Tract described by Metes and Bounds as follows:");
  EXPECT_EQ(longSet.LineCallTemplate,
            "THENCE line.bearing, a distance of line.distance total.d_unit;");
  EXPECT_EQ(longSet.CurveCallTemplate,
            "THENCE along a curve to the curve.dir, said curve having a radius of curve.radius "
            "total.d_unit, a central angle of curve.a_angle, a chord which bears curve.c_bearing, "
            "a distance of curve.a_length total.d_unit;");
  EXPECT_EQ(longSet.TangentCurveCallTemplate,
            "THENCE along a tangent curve to the curve.dir, said curve having a radius of "
            "curve.radius total.d_unit, a central angle of curve.a_angle, a distance of "
            "curve.a_length total.d_unit;");
  EXPECT_EQ(longSet.AcreageTemplate,
            "Said tract containing total.acreage acres (total.sqrft sqft.) of land, more or less.");
  const TCallTemplates& shortSet = BuiltInCallTemplates(kShortCalls);
  EXPECT_EQ(shortSet.TractHeaderTemplate, "");
  EXPECT_EQ(shortSet.LineCallTemplate, "line.l.bearing line.distance total.d_unit");
  EXPECT_EQ(shortSet.CurveCallTemplate,
            "C curve.l.dir ca = curve.a_angle r = curve.radius total.d_unit cb = "
            "curve.l.c_bearing curve.a_length total.d_unit");
  EXPECT_EQ(shortSet.TangentCurveCallTemplate,
            "tC curve.l.dir ca = curve.a_angle r = curve.radius total.d_unit cb = "
            "curve.l.c_bearing curve.a_length total.d_unit");
  EXPECT_EQ(shortSet.AcreageTemplate, "total.acreage acres \xB1 (total.sqrft sqft.)");

  TDrawableArea* area = tract({{0, 0}, {100, 0}, {100, 100}}, true);
  // The third argument picks the short set. Building a description also leaves the set it used in
  // the program state, so the latest call decides what state.CallTemplates holds.
  BuildTractDescription(*area, 1, true, true, TermsOf(*sketch));
  EXPECT_EQ(state.CallTemplates.LineCallTemplate, shortSet.LineCallTemplate);
  BuildTractDescription(*area, 1, false, true, TermsOf(*sketch));
  EXPECT_EQ(state.CallTemplates.LineCallTemplate, longSet.LineCallTemplate);
}

TEST_F(SurveyText, AClosedSquareIsDescribedCallByCall) {
  use(kFeet, false);
  TDrawableArea* area = tract({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);
  // Title, header, one call for each side, then area, perimeter, closure and a blank. The area is
  // 100 * 100 = 10000 square feet, and 10000 / 43560 = 0.2296 prints as 0.23.
  const SurveyTextLines expected{
      "Tract 1",
      "Beginning at a point of the Tract described by Metes and Bounds as follows:",
      "THENCE Due East, a distance of 100.00 Feet;",
      "THENCE Due North, a distance of 100.00 Feet;",
      "THENCE Due West, a distance of 100.00 Feet;",
      "THENCE Due South, a distance of 100.00 Feet to point of beginning;",
      "Said tract containing 0.23 acres (10000.00 sqft.) of land, more or less.",
      "Perimeter = 400.00 Feet",
      "No significant error of closure.",
      " "};
  EXPECT_EQ(BuildTractDescription(*area, 1, false, true, TermsOf(*sketch)), expected);
  // Without the closing lines six remain: the title, the header and the four calls, the last of
  // which still names the point of beginning.
  SurveyTextLines calls = BuildTractDescription(*area, 3, false, false, TermsOf(*sketch));
  EXPECT_EQ(calls.front(), "Tract 3");
  calls.front() = expected.front();
  EXPECT_EQ(calls, SurveyTextLines(expected.begin(), expected.begin() + 6)) << "without closing";
  area->AreaName = "Lot 7";
  // A name replaces "Tract" and the number.
  EXPECT_EQ(BuildTractDescription(*area, 3, true, false, TermsOf(*sketch)).front(), "Lot 7");
}

// A 100 by 150 foot lot converted to metres as the scale dialog converts a sketch:
// 30.48 by 45.72 metres, 152.40 metres round, 1393.55 square metres, which are
// 15000 square feet and 15000 / 43560 = 0.34 acres. The unit of "Unit Of Measure"
// names a survey unit of feet and has no say in a sketch measured in metres.
TEST_F(SurveyText, AMetricLotIsDescribedInMetres) {
  TDrawableArea* area = tract({{0, 0}, {100, 0}, {100, 150}, {0, 150}}, true);
  sketch->SetMeasurement(kUnitMetres);
  const SurveyTextLines longCalls{
      "Tract 1",
      "Beginning at a point of the Tract described by Metes and Bounds as follows:",
      "THENCE Due East, a distance of 30.48 Meters;",
      "THENCE Due North, a distance of 45.72 Meters;",
      "THENCE Due West, a distance of 30.48 Meters;",
      "THENCE Due South, a distance of 45.72 Meters to point of beginning;",
      "Said tract containing 0.34 acres (15000.00 sqft.) of land, more or less.",
      "Perimeter = 152.40 Meters",
      "No significant error of closure.",
      " "};
  for (const std::int32_t unit : {kFeet, kMeters, std::int32_t{2}}) {
    use(unit, false);
    EXPECT_EQ(BuildSketchSurveyText(*sketch), longCalls) << "unit of measure " << unit;
  }
  // The description reads its own sketch, not the active window's, which is in feet.
  SetActiveSketchWindow(nullptr);
  EXPECT_EQ(BuildSketchSurveyText(*sketch), longCalls) << "another window active";
  SetActiveSketchWindow(&window);
  use(kFeet, true);
  const SurveyTextLines shortCalls = BuildTractDescription(*area, 1, true, true, TermsOf(*sketch));
  ASSERT_EQ(shortCalls.size(), 10u);
  // The short set changes the wording only: Meters becomes m, while the area is still given in
  // acres and square feet.
  EXPECT_EQ(shortCalls[2], "Due E 30.48 m");
  EXPECT_EQ(shortCalls[6], "0.34 acres \xB1 (15000.00 sqft.)");
  EXPECT_EQ(shortCalls[7], "Perimeter = 152.40 m");

  // Back in feet the same lot reads as drawn.
  sketch->SetMeasurement(kUnitFeet);
  // BuildSketchSurveyText takes the call style from the settings, which still ask for short calls
  // here.
  use(kFeet, false);
  const SurveyTextLines feet = BuildSketchSurveyText(*sketch);
  ASSERT_EQ(feet.size(), 10u);
  EXPECT_EQ(feet[2], "THENCE Due East, a distance of 100.00 Feet;");
  EXPECT_EQ(feet[6], "Said tract containing 0.34 acres (15000.00 sqft.) of land, more or less.");
  EXPECT_EQ(feet[7], "Perimeter = 500.00 Feet");
}

TEST_F(SurveyText, ADeedsHalfOfTheLastPlaceRoundsUp) {
  use(kFeet, false);
  registry->SetInteger(setting::cad::SurveyDecimalPrecision, 1);
  // 150.25 is held exactly in binary, so it is a true tie at one decimal: rounding half to even
  // would give 150.2, and the expected text is 150.3.
  tract({{0, 0}, {150.25, 0}, {150.25, 100}, {0, 100}}, true);
  const SurveyTextLines lines = BuildSketchSurveyText(*sketch);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[2], "THENCE Due East, a distance of 150.3 Feet;");
}

TEST_F(SurveyText, AnOpenOutlineEndsWithItsCallToClose) {
  use(kFeet, false);
  // With close false the side from (0, 100) back to (0, 0) is missing: four vertices give three
  // calls, and that gap of 100 due south becomes the call to close.
  TDrawableArea* area = tract({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, false);
  const SurveyTextLines lines = BuildTractDescription(*area, 2, false, true, TermsOf(*sketch));
  // One line more than the closed square: a blank stands in for the fourth call, and the call to
  // close and the error replace the single closure line.
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "Tract 2");
  EXPECT_EQ(lines[4], "THENCE Due West, a distance of 100.00 Feet;");
  EXPECT_EQ(lines[5], "") << "the last vertex starts no call";
  EXPECT_EQ(lines[8], "Call to close: Due South, a distance of 100.00 Feet;");
  EXPECT_EQ(lines[9], "Error of closure 1 : " + std::to_string(area->ClosureRatio()) + ", (" +
                          FormatFixed(area->ClosureErrorPercent(), 2) + "%)");
  EXPECT_GT(area->ClosureRatio(), 0);
  EXPECT_EQ(lines[10], " ");
}

TEST_F(SurveyText, CallLines) {
  const SurveyTextLines lines{"THENCE title",
                              "THENCE Due East",
                              "Due E 100.00 ft",
                              "",
                              " ",
                              "1.00 acres \xB1 (43560.00 sqft.)",
                              "No significant error of closure.",
                              "Error of closure 1 : 3, (33.33%)",
                              "Call to close: Due S",
                              "Perimeter = 300.00 ft"};
  const bool expected[] = {false, true, true, false, false, false, false, false, false, false};
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(IsCallLine(lines, i), expected[i]) << i;
}

TEST_F(SurveyText, ThePagesSiteAreasNumberedAndLaidOut) {
  drawArea({{200, 0}, {300, 0}, {300, 50}}, true);  // a house: no tract
  // This area is the second on the page yet becomes Tract 1, because the house is passed over in
  // the numbering.
  tract({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true);
  use(kFeet, false, true);
  SurveyTextLines text = BuildSurveyText(page->AreaList, TermsOf(*sketch));
  ASSERT_EQ(text.size(), 10u) << "one tract";
  EXPECT_EQ(text[0], "Tract 1");
  EXPECT_EQ(text[2], "1 - THENCE Due East, a distance of 100.00 Feet;");
  EXPECT_EQ(text[5], "4 - THENCE Due South, a distance of 100.00 Feet to point of beginning;");

  // Short calls: a curve call goes on two lines at its chord bearing.
  TDrawableArea* second = tract({{0, 200}, {100, 200}, {100, 300}}, true, {0, 0.5});
  second->AreaName = "Lot 2";
  use(kFeet, true, false);
  text = BuildSurveyText(page->AreaList, TermsOf(*sketch));
  EXPECT_EQ(text[1], "") << "the short set has no header";
  EXPECT_EQ(text[2], "  Due E 100.00 ft");
  EXPECT_EQ(text[5], "  Due S 100.00 ft to POB");
  const auto lot = std::ranges::find(text, std::string("Lot 2"));
  ASSERT_NE(lot, text.end());
  // Counted from the title, +1 is the empty header, +2 the first call, +3 the curve and +4 its
  // chord, split off before "cb =" with a comma left at the break.
  const std::string curve = *(lot + 3), chord = *(lot + 4);
  EXPECT_TRUE(curve.starts_with("  CL ca = ")) << curve;
  EXPECT_TRUE(curve.ends_with(" ft,")) << curve;
  EXPECT_TRUE(chord.starts_with("  cb = N ")) << chord;
  EXPECT_TRUE(chord.ends_with(" ft")) << chord;

  use(kFeet, true, true);
  text = BuildSurveyText(page->AreaList, TermsOf(*sketch));
  const auto numbered = std::ranges::find(text, std::string("Lot 2"));
  ASSERT_NE(numbered, text.end());
  // The house's vertices count too, 3 + 4 + 3 = 10, though its sides give no calls. Call numbers
  // start again at 1 for each tract.
  EXPECT_TRUE((numbered + 3)->starts_with(" 2 - CL ca = ")) << "10 vertices: two digits";
  // Five spaces, the width of " 2 - ", line the chord up with the curve above it; the chord gets
  // no number of its own.
  EXPECT_TRUE((numbered + 4)->starts_with("     cb = N ")) << *(numbered + 4);
  EXPECT_EQ(*(numbered + 2), " 1 - Due E 100.00 ft");
}

TEST_F(SurveyText, TheSketchsPagesInOrder) {
  tract({{0, 0}, {100, 0}, {100, 100}}, true);
  addPage();
  tract({{0, 0}, {50, 0}, {50, 50}}, true);
  use(kFeet, false);
  const SurveyTextLines text = BuildSketchSurveyText(*sketch);
  EXPECT_EQ(std::ranges::count(text, std::string("Tract 1")), 2) << "numbered page by page";
  // A triangle gives title, header, three calls and four closing lines, 9 in all, so the second
  // page's text starts at index 9 and its first call is at 11.
  EXPECT_EQ(text.size(), 2 * 9u);
  EXPECT_EQ(text[11], "THENCE Due East, a distance of 50.00 Feet;");
}

}  // namespace
}  // namespace vorn
