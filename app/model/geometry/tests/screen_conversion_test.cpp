// World and pixel conversions, the placement of side length labels, and the label helpers.

#include "app/model/screen_conversion.h"

#include <cmath>

#include "app/model/bulge_geometry.h"
#include "app/model/environment.h"
#include "app/model/exceptions.h"
#include "app/model/label_helpers.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/model/tests/screen_drawing.h"
#include "platform/settings/tests/settings_folder.h"

namespace vorn {
namespace {

// Checks conversions between pixels and world points, the places of length labels, and the text
// and triangle helpers. ScreenDrawing supplies a context in which two pixels make one unit, which
// the expected numbers rest on. The LabelPlacement fixture opens a registry and points a
// ProgramState at it; its tests then set the options they depend on before calling the code.
TEST(ScreenConversion, PointsConvertBothWays) {
  ScreenDrawing drawing;
  pnt_2d world{};
  ConvertToPnt2D(drawing.context, {10, 90}, world);
  EXPECT_EQ(world.x, 5);
  EXPECT_EQ(world.y, 5);
  POINT device{};
  ConvertFromPnt2D(drawing.context, {5, 5}, device);
  EXPECT_EQ(device.x, 10);
  EXPECT_EQ(device.y, 90);
  EXPECT_EQ(PixelSizeInWorld(drawing.context, 8), 4);
  EXPECT_EQ(ConvertDistanceToScreen(drawing.context, 4), 8);
}

TEST(ScreenConversion, FailedConversionsRaise) {
  ScreenDrawing drawing;
  // Starting away from zero shows that a failed conversion leaves the point alone.
  pnt_2d world{7, 7};
  try {
    ConvertToPnt2D(drawing.context, {500, 5}, world);
    FAIL() << "no error";
  } catch (const ECoordOutOfRange& error) {
    EXPECT_STREQ(error.what(), "ConvertToPnt2D failed, returned value was 1");
  }
  EXPECT_EQ(world.x, 7);
  POINT device{};
  // The null drawing is refused before the engine is called.
  EXPECT_THROW(ConvertFromPnt2D(nullptr, {1, 1}, device), ECoordOutOfRange);
  // The first pixel converts, but the second lies at x = 501, and its exception passes through
  // PixelSizeInWorld.
  EXPECT_THROW(PixelSizeInWorld(drawing.context, 500), ECoordOutOfRange);
}

// The settings folder is set up before the registry is made, and the registry is released before
// the folder is torn down; keep that order when adding to the fixture.
class LabelPlacement : public SettingsFolder {
 protected:
  void SetUp() override {
    SettingsFolder::SetUp();
    registry = std::make_unique<TVornwinRegistry>();
    state.VornwinRegistry = registry.get();
    state.EnvironmentObject = &environment;
    environment.DefaultDimensionFont.Size = 8;
    registry->SetInteger(setting::cad::HandleSize, 8);  // h = 12 pixels = 6 units
  }
  void TearDown() override {
    registry.reset();
    SettingsFolder::TearDown();
  }
  // Holds plain pointers to the registry and environment below, which the fixture owns.
  ProgramState state;
  std::unique_ptr<TVornwinRegistry> registry;
  TEnvironment environment;
  ScreenDrawing drawing;
};

TEST_F(LabelPlacement, LengthLabelsSitBesideTheSide) {
  struct Case {
    bool inside, clockwise, follow, force;
    double bulge;
    pnt_2d expected;
  };
  // The side runs from (0, 0) to (10, 0), so its midpoint is (5, 0) and a label without bulge lies
  // 6 units off. The following cases expect exactly 6 and therefore need a default precision other
  // than 2 or 3, which would add a gap.
  const Case cases[] = {
      {true, true, false, false, 0, {5, -6}},   // inside = clockwise: below a rightward side
      {false, true, false, false, 0, {5, 6}},   // otherwise above it
      {true, true, false, false, -1, {5, -1}},  // a negative bulge: h + sagitta (-5) below
      {false, true, true, true, 0, {5, 6}},     // forced to the midpoint while following
      {false, true, true, false, 0, {10, 6}},   // following: beside the end point
      {true, true, true, false, 0, {10, -6}},   // following, direction from end to start
  };
  for (const Case& c : cases) {
    // The registry is shared by all cases, so every option is written again on each turn.
    registry->SetBoolean(setting::cad::DimensionsInside, c.inside);
    registry->SetBoolean(setting::cad::Clockwise, c.clockwise);
    registry->SetBoolean(setting::cad::DimensionsFollowCursor, c.follow);
    pnt_2d point{};
    LineLengthLabelPoint({0, 0}, {10, 0}, point, c.bulge, c.force, state);
    EXPECT_NEAR(point.x, c.expected.x, 1e-9) << c.inside << c.follow << c.bulge;
    EXPECT_NEAR(point.y, c.expected.y, 1e-9) << c.inside << c.follow << c.bulge;
  }
  registry->SetBoolean(setting::cad::DimensionsFollowCursor, true);
  // Clockwise is still true from the last case, so false here makes the two differ and puts the
  // label above the side.
  registry->SetBoolean(setting::cad::DimensionsInside, false);
  // Precision 3 adds 0.55 to the distance: 6 + 0.55 = 6.55.
  registry->SetInteger(setting::survey::SurveyUnitOfPrecision, 3);
  pnt_2d point{};
  LineLengthLabelPoint({0, 0}, {10, 0}, point, 0, false, state);
  EXPECT_NEAR(point.y, 6.55, 1e-9);
}

TEST_F(LabelPlacement, DimensionZerosAreStrippedOverTheLimit) {
  registry->SetBoolean(setting::cad::DimensionStripping, true);
  registry->SetInteger(setting::cad::StripIfOver, 10);
  struct Case {
    const char* text;
    const char* result;
  };
  // The last three stay whole for different reasons: 9.50 truncates to 9, under the limit of 10;
  // 120 has no decimal point; 12' does not parse as a number.
  for (const Case& c : {Case{"12.50", "12.5"}, Case{"12.00", "12"}, Case{"9.50", "9.50"},
                        Case{"120", "120"}, Case{"12'", "12'"}}) {
    std::string result;
    StripDimensionZeros(c.text, result, *registry);
    EXPECT_EQ(result, c.result) << c.text;
  }
  registry->SetBoolean(setting::cad::DimensionStripping, false);
  std::string result;
  StripDimensionZeros("12.50", result, *registry);
  EXPECT_EQ(result, "12.50");
}

TEST(LabelHelpers, ArcLengthsSlopesAndRightTriangles) {
  // A bulge of 1 over a chord of 2 is a half circle of radius 1, π long; the sign only picks the
  // side.
  EXPECT_NEAR(ArcLengthOfBulge(2, 1), kPi, 1e-9);
  EXPECT_NEAR(ArcLengthOfBulge(2, -1), kPi, 1e-9);
  EXPECT_EQ(SideSlope({1, 0}, {1, 5}), 9999);
  EXPECT_EQ(SideSlope({0, 0}, {2, 1}), 0.5);

  // Base 5 and height 2.4 are measured on the hypotenuse, and the call must replace them with the
  // legs.
  BreakdownTriangle right{{{0, 0}, {4, 0}, {4, 3}}, 5, 2.4};
  EXPECT_TRUE(RightTriangleLegs(right));
  EXPECT_NEAR(right.base, 4, 1e-9);
  EXPECT_NEAR(right.height, 3, 1e-9);
  // No side is vertical here: slopes 1 and -1 meet at the top, and both legs are √8.
  BreakdownTriangle tilted{{{0, 0}, {2, 2}, {4, 0}}, 4, 2};
  EXPECT_TRUE(RightTriangleLegs(tilted));
  EXPECT_NEAR(tilted.base, std::sqrt(8.0), 1e-9);
  // Slopes 0, -1 and 3 hold no perpendicular pair, so the base keeps its 4.
  BreakdownTriangle acute{{{0, 0}, {4, 0}, {1, 3}}, 4, 3};
  EXPECT_FALSE(RightTriangleLegs(acute));
  EXPECT_EQ(acute.base, 4);

  std::string out;
  PrefixBlankIfLetter("Bath", out);
  EXPECT_EQ(out, " Bath");
  PrefixBlankIfLetter("12'", out);
  EXPECT_EQ(out, "12'");
}

}  // namespace
}  // namespace vorn
