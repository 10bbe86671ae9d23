// Entering figures with the mouse and keys: states, default kind, polyline mode, the
// points each figure takes, and the host's snap procedure.

#include "rubberband/tests/vndraw_fixture.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace vndraw_test {
namespace {

class RubberBand : public VndrawTest {
 protected:
  void SetUp() override {
    VndrawTest::SetUp();
    // This must follow the base SetUp, which sets both recorded callbacks to null.
    recordCallbacks();
  }

  // Boxes share the line's record type, so this reads them too. A missing index throws and fails
  // the test instead of reading past the end.
  DrawLineRecord finishedLine(std::size_t i) const { return finished_.at(i).line; }
};

TEST_F(RubberBand, TwoClicksMakeALineAndTheDefaultKindWaitsAtItsEnd) {
  SetDefaultBehavior(DRAW_LINE);
  StartLine();  // started by the host, not by default
  click(10, 10);
  EXPECT_EQ(CurrentlyRubbering(), DRAW_LINE);
  click(50, 10);
  ASSERT_EQ(finished_.size(), 1u);
  EXPECT_EQ(finished_[0].type, DRAW_LINE);
  EXPECT_EQ(finishedLine(0), (DrawLineRecord{10, 10, 50, 10}));
  EXPECT_EQ(autoStartedFlags_[0], 0);

  // The next line waits for its first point at the end of the last one.
  EXPECT_EQ(CurrentlyRubbering(), DRAW_LINE);
  // The waiting line still needs a press to fix its first point, so two presses finish it; in
  // polyline mode one is enough.
  DrawMouseDown(1, 0, 50, 10);
  click(50, 40);
  ASSERT_EQ(finished_.size(), 2u);
  EXPECT_EQ(finishedLine(1), (DrawLineRecord{50, 10, 50, 40}));
  EXPECT_EQ(autoStartedFlags_[1], 1);
}

TEST_F(RubberBand, WithoutADefaultKindNothingFollowsACompletedLine) {
  StartLine();
  click(10, 10);
  click(50, 10);
  EXPECT_EQ(CurrentlyRubbering(), DRAW_NONE);
  click(70, 70);
  EXPECT_EQ(finished_.size(), 1u);
}

TEST_F(RubberBand, PolylineModeRubberBandsTheNextLineFromTheLastEnd) {
  Polyline();
  StartLine();
  click(10, 10);
  click(50, 10);
  EXPECT_EQ(CurrentlyRubbering(), DRAW_LINE);
  click(50, 40);  // one click: the line already rubber-bands
  ASSERT_EQ(finished_.size(), 2u);
  EXPECT_EQ(finishedLine(1), (DrawLineRecord{50, 10, 50, 40}));
}

TEST_F(RubberBand, FiguresTakeTheirPointsAndACircleStaysSquare) {
  struct Case {
    void (*start)();
    uint8_t type;
    DrawLineRecord record;
  };
  // The mouse ends at (30, 10) for each kind. Only the circle changes that: its box takes the
  // longer side, 30, both ways.
  const Case cases[] = {{StartLine, DRAW_LINE, {0, 0, 30, 10}},
                        {StartCircle, DRAW_CIRCLE, {0, 0, 30, 30}},
                        {StartEllipse, DRAW_ELLIPSE, {0, 0, 30, 10}},
                        {StartRectangle, DRAW_RECTANGLE, {0, 0, 30, 10}}};
  for (const Case& c : cases) {
    finished_.clear();
    c.start();
    click(0, 0);
    click(30, 10);
    ASSERT_EQ(finished_.size(), 1u);
    EXPECT_EQ(finished_[0].type, c.type);
    EXPECT_EQ(finished_[0].box, c.record) << int(c.type);
  }
}

TEST_F(RubberBand, PointUpdatesReportTheBasePointThenTheCurrentPoint) {
  StartLine();
  DrawMouseMove(0, 5, 6);
  DrawMouseDown(1, 0, 5, 6);
  DrawMouseMove(0, 7, 8);
  DrawMouseUp(1, 0, 9, 9);
  // The third value is 1 while the figure waits for its first point. The press at (5, 6) fixes
  // that point and reports the same place again with 0, and the release reports a point as well.
  EXPECT_EQ(motions_, (std::vector<MotionRecord>{{5, 6, 1}, {5, 6, 0}, {7, 8, 0}, {9, 9, 0}}));
}

TEST_F(RubberBand, ASnapProcedureReplacesGridSnapAndOrtho) {
  SetSnap(1);
  SetSnapWidthHeight(10, 10);
  SetOrtho(1);
  SetSnapProc([](int32_t* x, int32_t* y) {
    *x += 1;
    *y += 1;
  });
  StartLine();
  click(13, 26);
  click(99, 29);
  ASSERT_EQ(finished_.size(), 1u);
  // The grid would have moved (13, 26) to (10, 30). Each event hands the procedure the raw mouse
  // point, so the move and the press of one click add 1 once, not twice. The line from (14, 27) to
  // (100, 30) also lies on no multiple of 45 degrees, so ortho did not act.
  EXPECT_EQ(finishedLine(0), (DrawLineRecord{14, 27, 100, 30}));
}

TEST_F(RubberBand, ArrowKeysStepByOneWithShiftAloneElseByFive) {
  struct Case {
    uint16_t key;
    int32_t shift;
    MotionRecord moved;
  };
  // A shift state of 3 has a second modifier bit beside Shift, so it steps by five like 0. Key 38
  // lowers y, because client coordinates grow downwards.
  const Case cases[] = {{39, SHIFT_ALONE, {21, 20, 1}}, {39, 3, {25, 20, 1}},
                        {39, 0, {25, 20, 1}},           {37, SHIFT_ALONE, {19, 20, 1}},
                        {38, 0, {20, 15, 1}},           {40, SHIFT_ALONE, {20, 21, 1}}};
  StartLine();
  for (const Case& c : cases) {
    // The key moves the base point itself, so each case starts again from (20, 20); the clear that
    // follows leaves just the key's own report to count.
    DrawMouseMove(0, 20, 20);  // the base point, the key's point while waiting
    motions_.clear();
    DrawKeyboardDown(c.key, c.shift);
    ASSERT_EQ(motions_.size(), 1u) << c.key;
    EXPECT_EQ(motions_[0], c.moved) << c.key << " " << c.shift;
  }
  motions_.clear();
  DrawKeyboardDown('A', 0);
  EXPECT_TRUE(motions_.empty());
}

TEST_F(RubberBand, EnterFixesTheFirstPointWhereTheBasePointIs) {
  StartLine();
  DrawMouseMove(0, 20, 30);
  // Enter (13) stands in for the first press, so the single click after it gives the second point
  // and finishes the line.
  DrawKeyboardDown(13, 0);
  click(60, 30);
  ASSERT_EQ(finished_.size(), 1u);
  EXPECT_EQ(finishedLine(0), (DrawLineRecord{20, 30, 60, 30}));
}

TEST_F(RubberBand, TextFollowsTheCursorAndTakesTheStoredTextAndSize) {
  // The draw procedure is a plain function pointer without a data argument, so its lambda can
  // capture nothing and counts in a static. The static outlives the test body and is set to 0 for
  // repeated runs.
  static int textsDrawn;
  textsDrawn = 0;
  SetDrawTextProc([](const DrawTextRecord*, const char*, HDC) { ++textsDrawn; });
  SetText("Garage");
  SetSize(14);
  StartText();
  DrawMouseMove(0, 40, 50);
  EXPECT_GT(textsDrawn, 0);
  DrawMouseDown(1, 0, 40, 50);
  ASSERT_EQ(finished_.size(), 1u);
  const DrawTextRecord& text = finished_[0].text;
  // The first byte holds the length and the characters start at index 1, so the string is built
  // from a count, not up to an end mark.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.text + 1), text.text[0]), "Garage");
  EXPECT_EQ(text.size, 14);
  EXPECT_EQ(text.x, 40);
  EXPECT_EQ(text.y, 50);
}

TEST_F(RubberBand, ChangingTheTextOfAnAutoStartedTextDrawsNothing) {
  static int textsDrawn;
  textsDrawn = 0;
  SetDrawTextProc([](const DrawTextRecord*, const char*, HDC) { ++textsDrawn; });
  SetDefaultBehavior(DRAW_TEXT);
  SetText("Porch");
  // The default kind has already started a text here, yet storing new characters for it must not
  // draw before the mouse places it.
  EXPECT_EQ(textsDrawn, 0);
  DrawMouseDown(1, 0, 0, 0);
  ASSERT_EQ(finished_.size(), 1u);
  EXPECT_EQ(finished_[0].text.text[0], 5);
}

TEST_F(RubberBand, FontNamesAreKeptAndHandedBackCutToTheBuffer) {
  SetFont("Liberation Sans");
  char name[256];
  GetFont(name, sizeof name);
  EXPECT_STREQ(name, "Liberation Sans");
  // Five bytes hold four characters and the end mark.
  char small[5];
  GetFont(small, sizeof small);
  EXPECT_STREQ(small, "Libe");
  SetFont(std::string(300, 'x').c_str());
  GetFont(name, sizeof name);
  // The buffer has room for 255 characters and the end mark, so the cut from 300 shows the
  // library's own limit.
  EXPECT_EQ(std::strlen(name), 255u);
}

TEST_F(RubberBand, ToggleTurnsALineIntoAnArcOverTheSameEndPointsAndBack) {
  SetBulge(1);
  StartLine();
  click(0, 100);
  DrawMouseMove(0, 100, 100);
  ToggleLineArc();
  EXPECT_EQ(CurrentlyRubbering(), DRAW_ARC);
  DrawMouseDown(1, 0, 100, 100);
  ASSERT_EQ(finished_.size(), 1u);
  const DrawArcRecord& arc = finished_[0].arc;
  EXPECT_EQ((DrawLineRecord{arc.x1, arc.y1, arc.x2, arc.y2}), (DrawLineRecord{0, 100, 100, 100}));
  // With a bulge of 1 the chord is a diameter: from (0, 100) to (100, 100) the centre is (50, 100)
  // and the radius 50, so the box runs from (0, 50) to (100, 150).
  EXPECT_EQ((DrawLineRecord{arc.left, arc.top, arc.right, arc.bottom}),
            (DrawLineRecord{0, 50, 100, 150}));

  StartArc();
  ToggleLineArc();
  EXPECT_EQ(CurrentlyRubbering(), DRAW_LINE);
}

TEST_F(RubberBand, AHostCallbackThatThrowsStaysInsideTheLibrary) {
  // This replaces the recorder, so finished_ stays empty. The callback runs inside the second
  // click, which ends the line.
  SetEndObjectProc([](void*, const DrawObjectItem*, int32_t) { throw std::runtime_error("x"); },
                   nullptr);
  StartLine();
  click(1, 1);
  EXPECT_NO_THROW(click(5, 5));
}

}  // namespace
}  // namespace vndraw_test
