// Lists that follow the cursor: the drag's reference points, moves, rotation in steps
// and the bounds.

#include "rubberband/tests/vndraw_fixture.h"

namespace vndraw_test {
namespace {

using ObjectLists = VndrawTest;

// The fields stand in the order in which GetUpdateBdry takes them, maxY second and minY last, so
// {-20, -3, -5, -10} spans y from -10 to -3.
struct Box {
  int32_t minX, maxY, maxX, minY;
  bool operator==(const Box&) const = default;
};

Box bounds() {
  Box box{};
  GetUpdateBdry(&box.minX, &box.maxY, &box.maxX, &box.minY);
  return box;
}

struct Offset {
  int32_t dx, dy;
  bool operator==(const Offset&) const = default;
};

Offset offset() {
  Offset result{};
  GetOffset(&result.dx, &result.dy);
  return result;
}

void keepList(void*, list_hdr*) {}

TEST_F(ObjectLists, ADragReportsTheMoveOfItsFirstFiguresCentre) {
  ObjectList& list = makeList();
  DrawObjectItem& rectangle = list.add(box(DRAW_RECTANGLE, 10, 10, 21, 31));
  DrawObjectItem& label = list.add(text("x", 10, 0, 0));
  SetEndRubberProc(keepList, nullptr);
  StartRubber(list.handle());
  EXPECT_TRUE(Rubbering());
  DrawMouseMove(0, 30, 5);
  EndRubber();
  EXPECT_FALSE(Rubbering());
  // The offset is start minus end, hence negative for a move right and down. The box's centre,
  // (15.5, 20.5), counts as (15, 20).
  EXPECT_EQ(offset(), (Offset{-30, -5}));  // from (15, 20) to (45, 25)
  EXPECT_EQ(rectangle.box.x1, 40);
  EXPECT_EQ(rectangle.box.y2, 36);
  EXPECT_EQ(label.text.x, 30);  // texts move too
  EXPECT_EQ(label.text.y, 5);

  // Without a callback no end point is recorded; an empty list keeps the start point.
  SetEndRubberProc(nullptr, nullptr);
  ObjectList& empty = makeList();
  StartRubber(empty.handle());
  EndRubber();
  EXPECT_EQ(offset(), (Offset{-30, -5}));
}

TEST_F(ObjectLists, AListLedByALineStartsAtTheLastUpdatesDelta) {
  ObjectList& nested = makeList();
  ObjectList& list = makeList();
  DrawObjectItem& first = nested.add(line(100, 100, 120, 100));
  list.addNested(nested);
  DrawMouseMove(0, 7, 3);  // delta (7, 3) from the base point (0, 0)
  // Starting the drag applies the waiting delta at once, without a further move, and reaches the
  // line through the nested list: 100 + 7 and 100 + 3.
  StartRubber(list.handle());
  EXPECT_EQ(first.line.x1, 107);
  EXPECT_EQ(first.line.y1, 103);
}

TEST_F(ObjectLists, LinkAndBasePointsShiftTheNextMove) {
  ObjectList& list = makeList();
  DrawObjectItem& item = list.add(line(0, 0, 10, 0));
  SetList(list.handle());
  SetLinkPoint(5, 5);
  SetBasePoint(8, 9);
  Erasing();
  // An update sets the offset to its delta again.
  DrawMouseMove(0, 1, 1);
  EXPECT_EQ(item.line.x1, 1);
  EXPECT_EQ(item.line.y1, 1);
}

TEST_F(ObjectLists, BoundsCoverEveryPointOfTheFiguresAndNestedLists) {
  ObjectList& nested = makeList();
  ObjectList& list = makeList();
  // All coordinates are negative, so bounds that began at zero instead of empty would give 0 for
  // maxX and maxY.
  list.add(line(-20, -10, -5, -3));
  ClearUpdateBdry();
  UpdateBdryObject(list.handle());
  EXPECT_EQ(bounds(), (Box{-20, -3, -5, -10}));

  // The text adds nothing to the bounds. The ellipse gives minX -40 and maxY 6, while maxX -5 and
  // minY -10 still come from the line.
  list.add(text("far away", 10, 1000, 1000));
  nested.add(box(DRAW_ELLIPSE, -40, 2, -30, 6));
  list.addNested(nested);
  ClearUpdateBdry();
  UpdateBdryObject(list.handle());
  EXPECT_EQ(bounds(), (Box{-40, 6, -5, -10}));
}

TEST_F(ObjectLists, RKeyTurnsEveryPointAboutTheKeysPointByTheStep) {
  ObjectList& nested = makeList();
  ObjectList& list = makeList();
  DrawObjectItem& segment = list.add(line(10, 0, 20, 0));
  DrawObjectItem& label = list.add(text("x", 10, 50, 50));
  DrawObjectItem& inner = nested.add(box(DRAW_RECTANGLE, 5, 10, 6, 12));
  list.addNested(nested);
  OverrideCurrentPoint(5, 5);
  SetList(list.handle());
  // A step of 90 about (5, 5) takes (x, y) to (10 - y, x): (20, 0) becomes (10, 20) and the inner
  // corner (6, 12) becomes (-2, 6). Corners turn one by one and are not sorted again, so the box's
  // x2 ends below its x1.
  SetRotationAngle(90);
  DrawKeyboardDown('R', SHIFT_ALONE);

  EXPECT_EQ((DrawLineRecord{segment.line.x1, segment.line.y1, segment.line.x2, segment.line.y2}),
            (DrawLineRecord{10, 10, 10, 20}));
  EXPECT_EQ(inner.box.x1, 0);
  EXPECT_EQ(inner.box.y1, 5);
  EXPECT_EQ(inner.box.x2, -2);
  EXPECT_EQ(inner.box.y2, 6);
  EXPECT_EQ(label.text.x, 50);  // texts stay
  EXPECT_DOUBLE_EQ(GetContiguousAngle(), 90);

  DrawKeyboardDown('r', SHIFT_ALONE);
  EXPECT_DOUBLE_EQ(GetContiguousAngle(), 180);
  // Setting a new step also puts the summed angle back to 0.
  SetRotationAngle(45);
  EXPECT_DOUBLE_EQ(GetContiguousAngle(), 0);
}

TEST_F(ObjectLists, WithoutShiftAloneTheListTurnsAboutTheMiddleOfItsBounds) {
  ObjectList& list = makeList();
  DrawObjectItem& segment = list.add(line(0, 0, 10, 0));
  SetList(list.handle());
  SetRotationAngle(180);
  // The middle of the bounds is (5, 0), so half a turn swaps the line's ends.
  DrawKeyboardDown('R', 0);
  EXPECT_EQ(segment.line.x1, 10);
  EXPECT_EQ(segment.line.x2, 0);
  EXPECT_EQ(segment.line.y1, 0);
}

TEST_F(ObjectLists, SetAngleTurnsTheRubberListOneStepAboutThePivot) {
  ObjectList& list = makeList();
  DrawObjectItem& segment = list.add(line(10, 0, 20, 0));
  // With 0 as the last argument the given point is the pivot. A turn about the box's middle, (15,
  // 0), would give (15, -5) and (15, 5) instead.
  SetPivotPoint(0, 0, list.handle(), 0);
  SetList(list.handle());
  SetAngle(90);
  EXPECT_EQ((DrawLineRecord{segment.line.x1, segment.line.y1, segment.line.x2, segment.line.y2}),
            (DrawLineRecord{0, 10, 0, 20}));
  EXPECT_DOUBLE_EQ(GetContiguousAngle(), 90);
}

}  // namespace
}  // namespace vndraw_test
