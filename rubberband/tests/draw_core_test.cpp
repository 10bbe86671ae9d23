// Drawing passes, raster operations, the default draw procedures and length labels.

#include "kernel/kvangle.h"
#include "platform/gdi/gdi.h"
#include "rubberband/tests/vndraw_fixture.h"
#include "platform/gdi/tests/image_match.h"

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace vndraw_test {
namespace {

using DrawCore = VndrawTest;

struct Segment {
  int32_t x1, y1, x2, y2;
  bool operator==(const Segment&) const = default;
};

// Shared at namespace level because the procedure is a plain function without a data pointer. A
// test has to clear it before it counts on its contents.
std::vector<Segment> labels;
void recordLabel(int32_t x1, int32_t y1, int32_t x2, int32_t y2, HDC) {
  labels.push_back({x1, y1, x2, y2});
}

// Keeps the line itself off the surface, so that the image holds the label alone.
void drawNoLine(const DrawLineRecord*, HDC) {}

TEST_F(DrawCore, StopEngineInsideAPassReleasesTheDeviceContext) {
  // Static, because a lambda that converts to a plain function pointer cannot capture locals.
  static HDC passDC;
  static DWORD kindWhileOpen, kindAfterStop;
  SetDrawLineProc([](const DrawLineRecord*, HDC dc) {
    passDC = dc;
    kindWhileOpen = GetObjectType(dc);
    StopEngine();
    // GetObjectType gives 0 for a handle that is no longer valid, so this shows the context gone
    // as soon as StopEngine returns, while the pass is still under way.
    kindAfterStop = GetObjectType(dc);
  });
  ObjectList& list = makeList();
  list.add(line(0, 0, 10, 10));
  // Setting the list draws it at once, which runs the procedure above.
  SetList(list.handle());

  EXPECT_NE(passDC, nullptr);
  EXPECT_EQ(kindWhileOpen, OBJ_DC);
  EXPECT_EQ(kindAfterStop, 0u);
  EndDraw();  // without a pass: nothing to do
}

TEST_F(DrawCore, ExclusiveOrRemovesAFigureDrawnTwiceCopyPenKeepsIt) {
  ObjectList& list = makeList();
  list.add(line(10, 10, 120, 60));
  const QImage blank = surface();
  SetDrawColor(RGB(255, 0, 0));
  for (int32_t mode : {7, 13}) {
    SCOPED_TRACE(mode);
    clearSurface();
    SetDrawMode(mode);
    SetList(list.handle());
    const QImage once = surface();
    SetList(nullptr);  // draws the list again
    EXPECT_NE(once, blank);
    // Under mode 7, exclusive-or, the second drawing restores the blank surface; under 13 it
    // paints the same pixels again and the line stays.
    EXPECT_EQ(surface() == blank, mode == 7);
  }
}

TEST_F(DrawCore, DimensionsLabelALineAndTheTopAndRightSidesOfARectangle) {
  labels.clear();
  SetDrawDimensionProc(recordLabel);
  SetDimension(1);
  ObjectList& list = makeList();
  list.add(line(0, 0, 30, 40));
  list.add(box(DRAW_RECTANGLE, 10, 20, 70, 90));
  list.add(text("no label", 10, 0, 100));
  SetList(list.handle());
  // The line gives one label, the rectangle two: its top from (10, 20) to (70, 20) and its right
  // side from there to (70, 90). The text gives none. The comparison also fixes the order.
  EXPECT_EQ(labels, (std::vector<Segment>{{0, 0, 30, 40}, {10, 20, 70, 20}, {70, 20, 70, 90}}));

  // Removing the list draws it once more and may record labels again, so the clearing has to come
  // after it.
  SetList(nullptr);
  labels.clear();
  SetDimension(0);
  SetList(list.handle());
  EXPECT_TRUE(labels.empty());
}

TEST_F(DrawCore, DefaultLabelIsTheRoundedLengthAtTheMiddleAlongTheSegment) {
  SetDrawLineProc(drawNoLine);
  SetDimension(1);
  ObjectList& list = makeList();
  // Legs of 30 and 40 give a length of exactly 50 and a middle at (15, 20).
  list.add(line(0, 0, 30, 40));
  SetList(list.handle());
  // Taken now, because `expected` clears the surface.
  const QImage labelled = surface();

  auto expected = [&](const char* label, int x, int y) {
    clearSurface();
    LOGFONTA description{};
    GetObjectA(GetStockObject(SYSTEM_FONT), sizeof description, &description);
    const pnt_2d from{0, 0}, to{30, 40};
    // GDI takes the escapement in tenths of a degree, hence the factor of 10.
    description.lfEscapement = LONG(std::lround(kv_arcangle(1, &from, &to) * 10));
    std::strcpy(description.lfFaceName, "Arial");
    HFONT font = CreateFontIndirectA(&description);
    HDC dc = GetDC(window());
    HGDIOBJ kept = SelectObject(dc, font);
    TextOutA(dc, x, y, label, int(std::strlen(label)));
    // The earlier font goes back in first, since a font must not be deleted while a device context
    // has it selected.
    SelectObject(dc, kept);
    DeleteObject(font);
    ReleaseDC(window(), dc);
    return surface();
  };
  EXPECT_TRUE(imagesMatch(expected("50", 15, 20), labelled, "labelled"));
  // Counterchecks: a label one pixel to the side, or with another text, must differ, so the match
  // above cannot come from a blank image.
  EXPECT_NE(labelled, expected("50", 16, 20));
  EXPECT_NE(labelled, expected("5", 15, 20));
}

TEST_F(DrawCore, TextBoxStandsOnTheBasePointAndIsTheFontHeightTall) {
  ObjectList& list = makeList();
  list.add(text("AB", 10, 100, 100));
  SetList(list.handle());

  LOGFONTA description{};
  description.lfHeight = 10;
  std::strcpy(description.lfFaceName, "Arial");
  HFONT font = CreateFontIndirectA(&description);
  HDC dc = GetDC(window());
  HGDIOBJ kept = SelectObject(dc, font);
  SIZE extent{};
  GetTextExtentPoint32A(dc, "AB", 2, &extent);
  SelectObject(dc, kept);
  DeleteObject(font);
  ReleaseDC(window(), dc);
  // The box needs an inside apart from its sides, or the blank pixel checked below would fall on
  // an edge.
  ASSERT_GT(extent.cx, 2);
  ASSERT_GT(extent.cy, 2);

  const QImage image = surface();
  // The base point (100, 100) is the lower left corner and y runs down, so the box reaches up to
  // 100 - cy. Its four sides are tested at their middles.
  const int middle = 100 + extent.cx / 2;
  EXPECT_NE(image.pixel(middle, 100), qRgb(255, 255, 255));
  EXPECT_NE(image.pixel(middle, 100 - extent.cy), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(middle, 100 - extent.cy / 2), qRgb(255, 255, 255));  // no characters
  EXPECT_NE(image.pixel(100, 100 - extent.cy / 2), qRgb(255, 255, 255));
  EXPECT_NE(image.pixel(100 + extent.cx, 100 - extent.cy / 2), qRgb(255, 255, 255));
  // The rows just above and just below the box are blank, which pins its height exactly.
  EXPECT_EQ(image.pixel(middle, 100 - extent.cy - 1), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(middle, 101), qRgb(255, 255, 255));
}

TEST_F(DrawCore, AProcedureThatThrowsEndsTheWalkOverItsListOnly) {
  static int drawn;
  drawn = 0;
  SetDrawLineProc([](const DrawLineRecord* record, HDC) {
    ++drawn;
    if (record->x1 == 2) throw std::runtime_error("host failure");
  });
  ObjectList& nested = makeList();
  ObjectList& list = makeList();
  nested.add(line(1, 0, 0, 0));
  nested.add(line(2, 0, 0, 0));
  nested.add(line(3, 0, 0, 0));
  list.addNested(nested);
  list.add(line(4, 0, 0, 0));
  SetList(list.handle());
  EXPECT_EQ(drawn, 3);  // 1, 2 and then the outer list's 4
}

}  // namespace
}  // namespace vndraw_test
