// Rectangles and regular polygons drawn with the polygon command: the stored outline, its
// labels, the refusals, giving a figure up and the cursors.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "app/model/sketch_file.h"
#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/sketch/polyline_command.h"
#include "app/sketch/tests/command_driver.h"
#include "database/kventity.h"
#include "database/kventtypes.h"

namespace vorn {
namespace {

// Draws figures with the polygon command through simulated clicks, moves and keys, then reads the
// stored outline, labels and pen back. start() fetches the command before a figure is begun, while
// polygon() just looks at the same object's state. When an area has been added first, the figure
// becomes its outline; otherwise the command asks, and the test prepares the answer beforehand.
// Finishing a figure releases the current area, so a test that draws several adds a new area for
// each.
class PolygonCommandTest : public CommandDriver {
 protected:
  TPolygonCommand& polygon() { return *commands().PolygonCommand; }
  TPolygonCommand& start() { return *commands().GetPolygon(); }
  static void expectPoint(const pnt_2d& actual, const pnt_2d& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
  }
  // Compares the corners in stored order, so the starting vertex and the direction count as well
  // as the shape. The ASSERT on the count leaves just this helper, which keeps the loop from
  // reading past the vertex list; the calling test goes on.
  static void expectCorners(const TDrawableArea* area, std::initializer_list<pnt_2d> corners) {
    ASSERT_EQ(vertexCount(area), static_cast<int>(corners.size()));
    int index = 0;
    for (const pnt_2d& corner : corners) {
      SCOPED_TRACE(index);
      expectPoint(VertexPoint(vertexAt(area, index++)), corner);
    }
  }
  // Where a label of the side from `start` to `end` goes with "Dimensions Inside" as given.
  pnt_2d labelPoint(const pnt_2d& start, const pnt_2d& end, bool inside) {
    // The setting is switched for the one calculation and put back, because the tests go on to
    // check or use it. LineLengthLabelPoint() is called with the end before the start.
    const bool kept = registry->Boolean(setting::cad::DimensionsInside);
    registry->SetBoolean(setting::cad::DimensionsInside, inside);
    pnt_2d point{};
    LineLengthLabelPoint(end, start, point, 0, false, state);
    registry->SetBoolean(setting::cad::DimensionsInside, kept);
    return point;
  }
};

TEST_F(PolygonCommandTest,
       ARectangleDraggedDownLeftRunsCounterClockwiseWithItsRightAndTopLabelled) {
  placement(0);
  for (bool inside : {false, true}) {
    SCOPED_TRACE(inside);
    registry->SetBoolean(setting::cad::DimensionsInside, inside);
    TDrawableArea* area = addArea("Area", "GLA1");
    start().Rectangle();
    EXPECT_EQ(frame.prompt, "Pick first corner of rectangle:");
    // The drag goes from the upper right to the lower left, yet the outline must start at the
    // lower left corner and run counter-clockwise, whichever corners were picked.
    click({40, 30});
    EXPECT_EQ(frame.prompt, "Pick the other corner of the rectangle:");
    click({0, 0});
    expectCorners(area, {{0, 0}, {40, 0}, {40, 30}, {0, 30}});
    EXPECT_TRUE(IsClosedPolyline(area->Outline));
    EXPECT_DOUBLE_EQ(area->SqFt, 1200);
    // A side's label hangs on the vertex that ends it. Vertex 2 at (40, 30) ends the right side,
    // 30 long, and vertex 3 at (0, 30) ends the top, 40 long; the bottom and left sides get none.
    EXPECT_EQ(labelAt(area, 0), nullptr);
    EXPECT_EQ(labelAt(area, 1), nullptr);
    ASSERT_NE(labelAt(area, 2), nullptr);
    ASSERT_NE(labelAt(area, 3), nullptr);
    EXPECT_EQ(labelAt(area, 2)->Text, "30.0'");
    EXPECT_EQ(labelAt(area, 3)->Text, "40.0'");
    // The expected points are worked out with both sides run clockwise, against the stored order,
    // and with the inside setting turned over.
    expectPoint(labelAt(area, 2)->TextPosition, labelPoint({40, 30}, {40, 0}, !inside));
    expectPoint(labelAt(area, 3)->TextPosition, labelPoint({0, 30}, {40, 30}, !inside));
    EXPECT_EQ(registry->Boolean(setting::cad::DimensionsInside), inside)
        << "the setting comes back";
    EXPECT_EQ(page->AreaList.CurrentArea, nullptr);
    EXPECT_EQ(commands().ActiveCommand(), nullptr);
  }
  // Two passes of the loop, with two labels each.
  EXPECT_EQ(CountDimensions(page->TextList), 4);
}

TEST_F(PolygonCommandTest, DimensionPlacementTwoLabelsNoSide) {
  placement(2);
  TDrawableArea* area = addArea("Area", "GLA1");
  start().Rectangle();
  clickAll({{0, 0}, {40, 30}});
  EXPECT_EQ(vertexCount(area), 4);
  EXPECT_EQ(CountDimensions(page->TextList), 0);
}

TEST_F(PolygonCommandTest, APlacedRectangleHangsFromItsUpperLeftCorner) {
  TDrawableArea* area = addArea("Area", "GLA1");
  start().RectangleEx({0, 0}, 30, 20);
  EXPECT_EQ(frame.prompt, "Pick the placement point of the rectangle:");
  // The click is the upper left corner and y grows upwards, so the bottom lies at 100 - 20 = 80.
  // The outline still starts at the lower left, which makes the clicked point the last vertex.
  click({100, 100});
  expectCorners(area, {{100, 80}, {130, 80}, {130, 100}, {100, 100}});
  EXPECT_TRUE(IsClosedPolyline(area->Outline));
}

TEST_F(PolygonCommandTest, OnASitePlanTheTypedSizesAreInTheSurveyUnit) {
  registry->SetInteger(setting::cad::UnitOfMeasure, 2);  // chains
  TDrawableArea* site = addArea("Site", "SITE");
  start().RectangleEx({0, 0}, 1, 1);
  click({0, 0});
  // A chain is 66 feet, so a typed size of 1 by 1 is stored as 66 by 66, hanging below the click.
  expectCorners(site, {{0, -66}, {66, -66}, {66, 0}, {0, 0}});
}

TEST_F(PolygonCommandTest, VSwapsThePlacedSizesAndSwapsThemBack) {
  TDrawableArea* area = addArea("Area", "GLA1");
  start().RectangleEx({0, 0}, 30, 20);
  move({100, 100});
  key('V');
  EXPECT_DOUBLE_EQ(polygon().PlaceWidth, 20);
  key('V');
  EXPECT_DOUBLE_EQ(polygon().PlaceWidth, 30);
  // After three presses the sizes are swapped once: 20 wide and 30 high. The corners below check
  // the height too, from 100 - 30 = 70 up to 100.
  key('V');
  click({100, 100});
  expectCorners(area, {{100, 70}, {120, 70}, {120, 100}, {100, 100}});
}

TEST_F(PolygonCommandTest, AZeroSizeRectangleIsRefusedAndAFlatOneStored) {
  addArea("Area", "GLA1");
  start().Rectangle();
  clickAll({{10, 10}, {10, 10}});
  ASSERT_EQ(win::recordedMessageBoxes().size(), 1u);
  EXPECT_EQ(win::recordedMessageBoxes().back().text, "Cannot add a zero-size rectangle.");
  EXPECT_EQ(win::recordedMessageBoxes().back().caption, "Error");
  EXPECT_EQ(page->AreaList.Count, 0) << "the area defined for it is given up";
  EXPECT_FALSE(HasEntities(CurrentDataArea()));

  TDrawableArea* flat = addArea("Flat", "GLA1");
  start().Rectangle();
  // The height is zero but the width is 40, so this is not refused. It keeps four vertices, two at
  // each end.
  clickAll({{0, 10}, {40, 10}});
  expectCorners(flat, {{0, 10}, {40, 10}, {40, 10}, {0, 10}});
}

TEST_F(PolygonCommandTest, TheRightButtonAfterDefineAreaDropsTheAreaWithoutOutline) {
  addArea("Area", "GLA1");
  start().Rectangle();
  click({0, 0});
  move({30, 20});
  // The rectangle is half drawn when the button is released: giving it up must also stop the
  // rubber box, not just drop the area.
  send(WM_RBUTTONUP, {30, 20});
  EXPECT_EQ(page->AreaList.Count, 0);
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
  EXPECT_FALSE(polygon().RubberBox.Active());
}

TEST_F(PolygonCommandTest, WithoutAnAreaNoKeepsAClosedFreePolylineInTheFreeFormStyle) {
  answer(IDNO);
  start().Rectangle();
  click({0, 0});
  key(VK_ESCAPE);
  EXPECT_FALSE(HasEntities(CurrentDataArea())) << "a figure given up leaves no polyline";
  start().Rectangle();
  clickAll({{0, 0}, {40, 30}});
  // Two rectangles were begun but one question was asked, so the one given up with Escape raised
  // none.
  EXPECT_EQ(asked, std::vector<std::string>{"Do you wish to make this an area?"});
  EXPECT_EQ(page->AreaList.Count, 0);
  entity* figure = LastEntity(CurrentDataArea());
  ASSERT_EQ(EntityType(figure), ENTITY_POLYLINE);
  EXPECT_TRUE(IsClosedPolyline(figure));
  EXPECT_EQ(ItemCount(PolylineVertices(figure)), 4);
  EXPECT_EQ(kv_get_entity_color(figure), FreeFormDefinition(state)->Color);
  EXPECT_EQ(CountDimensions(page->TextList), 0);
}

TEST_F(PolygonCommandTest, YesMakesTheFigureTheOutlineOfANewArea) {
  placement(0);
  answer(IDYES);
  // This is the choice the frame hands back once the question is answered with Yes. The area type
  // must exist in the table, since its colour is read at the end.
  frame.areaChoice = AreaDefinitionChoice{FindAreaType(table, "GLA1"), "House", false, 1};
  ASSERT_NE(frame.areaChoice->Definition, nullptr);
  start().Rectangle();
  clickAll({{0, 0}, {40, 30}});
  ASSERT_EQ(page->AreaList.Count, 1);
  // The command creates this area itself, so the test has to fetch it from the list.
  TDrawableArea* area = page->AreaList.Areas().front();
  expectCorners(area, {{0, 0}, {40, 0}, {40, 30}, {0, 30}});
  EXPECT_TRUE(IsClosedPolyline(area->Outline));
  EXPECT_DOUBLE_EQ(area->SqFt, 1200);
  EXPECT_EQ(ItemCount(EntitiesOf(CurrentDataArea())), 1) << "the begun polyline is the outline";
  EXPECT_EQ(area->Outline, LastEntity(CurrentDataArea()));
  EXPECT_EQ(CountDimensions(page->TextList), 2);
  EXPECT_EQ(kv_get_entity_color(area->Outline), frame.areaChoice->Definition->Color);
}

TEST_F(PolygonCommandTest, AHexagonGetsOneLabelOnItsLastStoredSide) {
  placement(0);
  TDrawableArea* area = addArea("Area", "GLA1");
  start().Polygon(6);
  EXPECT_EQ(frame.prompt, "Pick first point on line:");
  click({0, 0});
  // The rubber polygon has to follow the pointer to the second point before the click fixes it.
  move({10, 0});
  click({10, 0});
  ASSERT_EQ(vertexCount(area), 6);
  EXPECT_TRUE(IsClosedPolyline(area->Outline));
  EXPECT_EQ(CountDimensions(page->TextList), 1);
  // The one label sits on vertex 5, which ends the side from (5, 8.66) to (0, 0), 10 long.
  for (int index = 0; index < 5; ++index) EXPECT_EQ(labelAt(area, index), nullptr) << index;
  ASSERT_NE(labelAt(area, 5), nullptr);
  EXPECT_EQ(labelAt(area, 5)->Text, "10.0'");
  expectPoint(VertexPoint(vertexAt(area, 5)), {0, 0});  // the first point picked is stored last
  // The rubber polygon turns its first side one exterior angle from the pick.
  EXPECT_NEAR(VertexPoint(vertexAt(area, 4)).x, 5, 1e-4);
  // A side of 10 turned by 360 / 6 = 60 degrees ends at 10 cos 60 = 5 and 10 sin 60 = 8.6603. The
  // tolerance is wider here because the expected value is rounded to four places.
  EXPECT_NEAR(VertexPoint(vertexAt(area, 4)).y, 8.6603, 1e-4);
}

TEST_F(PolygonCommandTest, OnlyCountsOfThreeToOneThousandAndOneStartAPolygon) {
  struct Case {
    double sides;
    bool starts;
  };
  for (const Case c :
       {Case{2, false}, Case{3, true}, Case{1001, true}, Case{1002, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.sides);
    start().Polygon(static_cast<std::int32_t>(c.sides));
    // An accepted count leaves the command active at step 5, waiting for points; a refused one
    // leaves it inactive. The Escape below gives the begun polygon up so that the next row starts
    // afresh.
    EXPECT_EQ(polygon().Step == 5, c.starts);
    EXPECT_EQ(commands().ActiveCommand() == &polygon(), c.starts);
    if (c.starts) key(VK_ESCAPE);
  }
  // A fractional count is rounded before the limits are applied: 2.6 becomes 3 and starts, while
  // 1001.6 becomes 1002 and is refused.
  for (const Case c :
       {Case{2.4, false}, Case{2.6, true}, Case{1001.4, true}, Case{1001.6, false}}) {
    SCOPED_TRACE(c.sides);
    start().EquilateralEx({0, 0}, c.sides, 10);
    EXPECT_EQ(polygon().Step == 7, c.starts);
    EXPECT_EQ(commands().ActiveCommand() == &polygon(), c.starts);
    if (c.starts) key(VK_ESCAPE);
  }
}

TEST_F(PolygonCommandTest, PickedFiguresShowTheRectangleCursorAndPlacedPolygonsTheMoveCursor) {
  struct Case {
    const char* name;
    void (*begin)(TPolygonCommand&);
    std::int16_t cursor;
  };
  const Case cases[] = {
      {"Polygon", [](TPolygonCommand& c) { c.Polygon(5); }, 9},
      {"Rectangle", [](TPolygonCommand& c) { c.Rectangle(); }, 9},
      {"EquilateralEx",
       [](TPolygonCommand& c) {
         c.EquilateralEx({0, 0}, 5, 10);
       },
       10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPolygonCommand& command = start();
    // Read before the figure is begun, because beginning it changes the cursor and giving it up
    // has to bring this one back.
    const std::int16_t saved = command.Cursor;
    c.begin(command);
    EXPECT_EQ(panel->CursorNumber(), c.cursor);
    key(VK_ESCAPE);
    EXPECT_EQ(command.Cursor, saved);
  }
}

TEST_F(PolygonCommandTest, APlacedPolygonKeepsItsSideLength) {
  TDrawableArea* area = addArea("Area", "GLA1");
  start().EquilateralEx({0, 0}, 4, 10);
  EXPECT_EQ(frame.prompt, "Pick the placement point of the polygon:");
  click({50, 50});
  ASSERT_EQ(vertexCount(area), 4);
  // Four sides of 10 enclose 100. If the 10 were taken as the distance from centre to corner, the
  // square would enclose 200.
  EXPECT_NEAR(area->SqFt, 100, 1e-6);
}

// The pen an outline's entity and vertices were stored with: its line type, then the
// polyline's widths and each vertex's.
struct StoredPen {
  std::string lineType;
  std::vector<double> widths;
};

// Lists the polyline's start and end width first, then the same pair for each vertex in stored
// order, so an outline of four vertices gives 2 + 4 * 2 = 10 numbers.
StoredPen storedPen(const entity* outline) {
  StoredPen pen{outline->line_style, {}};
  const auto* polyline = static_cast<const polyline_ent*>(outline->geometry);
  pen.widths = {polyline->start_width, polyline->end_width};
  for (list_item* item : ListItems(polyline->vertices)) {
    const auto* vertex = static_cast<const vertex_ent*>(ItemEntity(item)->geometry);
    pen.widths.push_back(vertex->start_width);
    pen.widths.push_back(vertex->end_width);
  }
  return pen;
}

TEST_F(PolygonCommandTest, FiguresAreStoredWithThePenOfAnOutlineDrawnInTheSameCode) {
  TDrawableArea* drawn = addArea("Drawn", "GLA1");
  commands().GetPolyline()->StartPolyline();
  // The fifth click falls on the first point and closes the outline without storing a vertex, so
  // four vertices remain.
  clickAll({{0, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}});
  ASSERT_TRUE(drawn->Closed);
  const StoredPen outlinePen = storedPen(drawn->Outline);
  const double width = FindAreaType(table, "GLA1")->GetWidth(ActiveSketchUnit());
  // A width of zero would also match a figure stored without any pen width, and the comparisons
  // below would prove nothing.
  ASSERT_GT(width, 0);
  EXPECT_EQ(outlinePen.widths, std::vector<double>(10, width)) << "the definition's width";

  struct Row {
    const char* figure;
    std::function<void()> draw;
  };
  const Row rows[] = {
      {"rectangle by two corners",
       [this] {
         start().Rectangle();
         clickAll({{100, 0}, {140, 30}});
       }},
      {"placed rectangle",
       [this] {
         start().RectangleEx({0, 0}, 40, 30);
         click({100, 100});
       }},
      {"square by two points",
       [this] {
         start().Polygon(4);
         click({100, 0});
         move({140, 0});
         click({140, 0});
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.figure);
    TDrawableArea* figure = addArea("Figure", "GLA1");
    row.draw();
    ASSERT_TRUE(IsClosedPolyline(figure->Outline));
    const StoredPen pen = storedPen(figure->Outline);
    EXPECT_EQ(pen.lineType, outlinePen.lineType);
    // The expected list takes its length from the figure itself, so this checks that all its
    // widths equal the definition's, whatever the number of vertices.
    EXPECT_EQ(pen.widths, std::vector<double>(pen.widths.size(), width));
  }
}

}  // namespace
}  // namespace vorn
