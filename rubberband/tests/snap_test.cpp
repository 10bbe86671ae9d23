// Grid snap of the points taken from the mouse, and ortho of a line's second point.

#include "rubberband/tests/vndraw_fixture.h"

namespace vndraw_test {
namespace {

class Snap : public VndrawTest {
 protected:
  void SetUp() override {
    VndrawTest::SetUp();
    recordCallbacks();
  }

  // Where a mouse move to (x, y) puts the base point.
  MotionRecord snapped(int32_t x, int32_t y) {
    motions_.clear();
    DrawMouseMove(0, x, y);
    return motions_.at(0);
  }
};

TEST_F(Snap, PointsGoToTheNearestGridLineHalvesTowardZero) {
  struct Case {
    bool snapOn;
    double width, height;
    int32_t x, y, snappedX, snappedY;
  };
  const Case cases[] = {
      {true, 10, 10, 14, 26, 10, 30},
      {true, 10, 10, 15, 25, 10, 20},
      {true, 10, 10, -15, -25, -10, -20},
      {false, 1, 1, 6, 7, 6, 7},
      {false, 4, 4, 6, 7, 4, 8},
      {true, 0, 10, 14, 26, 14, 30},
      {false, 2.5, 1, 4, 0, 5, 0},
      // Beyond the range of whole numbers of steps a coordinate stays.
      {true, 0.3, 1, -2000000000, 0, -2000000000, 0},
      {false, 0.3, 1, 2000000001, 0, 2000000001, 0},
  };
  for (const Case& c : cases) {
    SetSnap(c.snapOn);
    SetSnapWidthHeight(c.snapOn ? c.width : 7, c.snapOn ? c.height : 7);
    SetStepWidthHeight(c.snapOn ? 7 : c.width, c.snapOn ? 7 : c.height);
    EXPECT_EQ(snapped(c.x, c.y), (MotionRecord{c.snappedX, c.snappedY, 1}))
        << c.x << "," << c.y << " grid " << c.width << " snap " << c.snapOn;
  }
}

TEST_F(Snap, OrthoTurnsALineOntoTheNearestMultipleOf45Degrees) {
  struct Case {
    int32_t x, y, orthoX, orthoY;
  };
  const Case cases[] = {
      {100, 30, 104, 0},  {100, 60, 82, 82},     {50, 50, 35, 35},    {0, 0, 0, 0},
      {-30, 100, 0, 104}, {-100, -60, -82, -82}, {-100, 20, -102, 0}, {0, -40, 0, -40},
  };
  SetOrtho(1);
  for (const Case& c : cases) {
    StartLine();
    click(0, 0);
    motions_.clear();
    DrawMouseMove(0, c.x, c.y);
    EXPECT_EQ(motions_.at(0), (MotionRecord{c.orthoX, c.orthoY, 0})) << c.x << "," << c.y;
  }
}

TEST_F(Snap, OrthoLeavesOtherFiguresAlone) {
  SetOrtho(1);
  StartRectangle();
  click(0, 0);
  motions_.clear();
  DrawMouseMove(0, 100, 30);
  EXPECT_EQ(motions_.at(0), (MotionRecord{100, 30, 0}));
}

}  // namespace
}  // namespace vndraw_test
