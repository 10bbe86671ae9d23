// Grid and ortho snapping: grids through the press point, half steps, Shift's tenth, jumps,
// far coordinates and the eight ortho directions.

#include "app/sketch/grid_snap.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/model/bulge_geometry.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "app/sketch/sketch_message.h"
#include "platform/settings/tests/settings_folder.h"
#include "platform/win/input_state.h"

namespace vorn {
namespace {

// Runs points through the snapping functions with a registry and an input state of the test's own
// and compares the coordinates or directions that come back. The input state is shared by the
// calls within a test, and a snap may change its flags, so the order of calls matters. The
// registry is made after the settings folder is set up and released before that is torn down.
class GridSnap : public SettingsFolder {
 protected:
  void SetUp() override {
    SettingsFolder::SetUp();
    registry = std::make_unique<TVornwinRegistry>();
    // Pressed at the origin, the next placement snapped.
    input.PressCursor = {};
    input.NoSnapOnce = false;
  }
  void TearDown() override {
    // The key state service outlives the fixture; left in place, Shift would stay held for later
    // tests.
    win::setKeyStateService(nullptr);
    registry.reset();
    SettingsFolder::TearDown();
  }
  void snapOn(double size) {
    registry->SetBoolean(setting::cad::SnapOn, true);
    registry->SetReal(setting::cad::SnapWidth, size);
    registry->SetReal(setting::cad::SnapHeight, size);
  }
  // A held key is reported by the high bit of the SHORT, which -32768 sets.
  void holdShift() {
    win::setKeyStateService(
        [](int key) -> SHORT { return key == VK_SHIFT ? SHORT(-32768) : SHORT(0); });
  }
  // Works on a copy of the point, but input is the fixture's own and keeps what the snap did to
  // it.
  pnt_2d snapped(pnt_2d point) {
    CorrectWorldPointForSnap(input, point, false, *registry);
    return point;
  }
  // From the origin, a point at 10 units in the direction `degrees`; the resulting direction.
  double orthoDirection(double degrees) {
    pnt_2d point{};
    kv_pntangledist(0, &point, 10, degrees, &point);
    SnapToPresetAngle(input, {0, 0}, point, *registry);
    return GetLineAngle({0, 0}, point);
  }

  std::unique_ptr<TVornwinRegistry> registry;
  PanelInputState input;
};

TEST_F(GridSnap, MousePointsLieOnAGridThroughThePressPoint) {
  snapOn(1);
  input.PressCursor.World = {0.3, 0};
  // Rounding comes before the shift: 2.6 goes to 3, then the press point's 0.3 is added. Taking
  // 0.3 off first would give 2.3 instead.
  const pnt_2d p = snapped({2.6, 0});
  EXPECT_NEAR(p.x, 3.3, 1e-12);
  EXPECT_EQ(p.y, 0);
  input.KeyboardMoved = true;  // a keyboard placement is not shifted
  EXPECT_NEAR(snapped({2.6, 0}).x, 3, 1e-12);
  input.KeyboardMoved = false;
  input.NoSnapOnce = true;  // nor a point left unsnapped
  EXPECT_NEAR(snapped({2.6, 0}).x, 2.6, 1e-12);
}

TEST_F(GridSnap, AnExactHalfStepGoesTowardsZero) {
  snapOn(1);
  const struct {
    double in, out;
  } cases[] = {{2.5, 2}, {-2.5, -2}, {1.5, 1}, {2.51, 3}, {-2.51, -3}, {0.49, 0}};
  for (const auto& c : cases) EXPECT_EQ(snapped({c.in, c.in}).x, c.out) << c.in;
}

TEST_F(GridSnap, ShiftGivesATenthWhateverTheGrid) {
  snapOn(5);
  holdShift();
  // On the grid of 5 these would go to 5 and -5.
  const pnt_2d p = snapped({2.64, -7.26});
  EXPECT_NEAR(p.x, 2.6, 1e-12);
  EXPECT_NEAR(p.y, -7.3, 1e-12);
}

TEST_F(GridSnap, OffTheSnapGridOnlyTheFirstSnapOfAnEventUsesTheStep) {
  registry->SetReal(setting::cad::StepWidth, 1);
  registry->SetReal(setting::cad::StepHeight, 1);
  // The first call moves 2.6 to 3 and sets NoSnapOnce, so the second leaves the same point as it
  // is.
  EXPECT_EQ(snapped({2.6, 0.2}).x, 3);
  EXPECT_TRUE(input.NoSnapOnce);
  const pnt_2d second = snapped({2.6, 0.2});
  EXPECT_NEAR(second.x, 2.6, 1e-12);
  EXPECT_NEAR(second.y, 0.2, 1e-12);
}

TEST_F(GridSnap, ACoordinateBeyondTheIntegerRangeStays) {
  snapOn(1);
  // 3e9 is above 2147483647, the largest signed 32-bit integer; the coordinate must be neither
  // clamped nor wrapped.
  EXPECT_EQ(snapped({3e9, 0.4}).x, 3e9);
}

TEST_F(GridSnap, AJumpKeepsThePressPointOffTheGridOnce) {
  snapOn(1);
  input.PressCursor.World = {0.3, 0};
  // Without the jump, the same press point gives 3.3. The flag is cleared by this one snap.
  input.JumpFlag = true;
  // The grid's origin stays at the press point itself, so the point is not shifted.
  EXPECT_NEAR(snapped({2.6, 0}).x, 3, 1e-12);
  EXPECT_FALSE(input.JumpFlag);
}

TEST_F(GridSnap, OrthoTurnsToTheNearestOfEightDirections) {
  // A step this fine keeps the rounding of the distance from disturbing the direction beyond the
  // 0.01 allowed.
  registry->SetReal(setting::cad::StepWidth, 1e-4);
  registry->SetReal(setting::cad::StepHeight, 1e-4);
  const struct {
    double in, out;
  } cases[] = {{22.4, 0}, {22.5, 45}, {22.6, 45}, {100, 90}, {350, 0}};
  for (const auto& c : cases) {
    const double direction = orthoDirection(c.in);
    // East may come back as 360 instead of 0, so both count as the same direction.
    EXPECT_NEAR(direction == 360 ? 0 : direction, c.out, 0.01) << c.in;
  }
}

TEST_F(GridSnap, OrthoRelativeToTheLastLine) {
  registry->SetReal(setting::cad::StepWidth, 1e-4);
  registry->SetReal(setting::cad::StepHeight, 1e-4);
  registry->SetBoolean(setting::cad::OrthoRelativeToLastLine, true);
  input.LastLineAngle = 30;
  // The directions are now 30, 75 and so on up to 345. 50 is 20 from 30 and 25 from 75, so it goes
  // to 30; 55 is nearer to 75; 10 is 20 from 30 and 25 from 345.
  const struct { double in, out; } cases[] = {{50, 30}, {55, 75}, {10, 30}};
  for (const auto& c : cases) EXPECT_NEAR(orthoDirection(c.in), c.out, 0.01) << c.in;
}

TEST_F(GridSnap, APointOnADiagonalKeepsItsDistance) {
  snapOn(1);
  pnt_2d point{2, 2};
  // The distance is about 2.83; rounding that to the grid's 3 would put the point at about 2.12 on
  // both axes.
  SnapToPresetAngle(input, {0, 0}, point, *registry);
  EXPECT_EQ(point.x, 2);
  EXPECT_EQ(point.y, 2);
  // About 44.86 degrees turns to 45, and the point lands on (2, 2).
  pnt_2d near{2, 1.99};
  SnapToPresetAngle(input, {0, 0}, near, *registry);
  EXPECT_EQ(near.x, 2);
  EXPECT_EQ(near.y, 2);
}

}  // namespace
}  // namespace vorn
