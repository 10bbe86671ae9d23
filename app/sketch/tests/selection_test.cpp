// Picking with the mouse: the grips each kind of item shows, which items a click, a
// Ctrl, Shift or Alt click and a window take, and grips that start editing commands.

#include <gtest/gtest.h>

#include <tuple>

#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/sketch/tests/selection_fixture.h"
#include "platform/gdi/tests/image_match.h"

namespace vorn {
namespace {

using SelectionTest = SelectionFixture;

// The grips as (shape, x, y), in the order they were made.
std::vector<std::tuple<int, LONG, LONG>> gripsOf(const TSelection& selection) {
  std::vector<std::tuple<int, LONG, LONG>> grips;
  for (std::size_t i = 0; i < selection.Grips().Count(); ++i) {
    const THandleNode& grip = selection.Grips().Grip(i);
    // The order is part of the result, since the expected grips are compared as whole vectors.
    grips.emplace_back(grip.Shape, grip.X, grip.Y);
  }
  return grips;
}

TEST_F(SelectionTest, AClickSelectsALineWithItsGripsAndACtrlClickTakesItOut) {
  line({40, 50}, {120, 50});
  // Paints the line before the picture is taken. Otherwise the last comparison would not show
  // whether taking the grips away left the line as it was.
  panel->FormPaint();
  const QImage before = pixels();
  press({60, 50});
  ASSERT_EQ(selection().Count(), 1);
  // Beside the line, which the not-XOR pen shows through.
  EXPECT_EQ(pixel({40, 48}), kRed);
  // The middle of the line, (40 + 120) / 2 = 80, has the blue triangle; the ends have red squares.
  EXPECT_EQ(pixel({80, 52}), kBlue);
  EXPECT_EQ(pixel({120, 48}), kRed);
  // The place of the click gets no mark of its own: grips stand at the line's points.
  EXPECT_EQ(pixel({60, 48}), kWhite);
  EXPECT_EQ(commands().ActiveCommand(), nullptr) << "the pick ended the selector";
  press({60, 50}, Qt::ControlModifier);
  EXPECT_EQ(selection().Count(), 0);
  EXPECT_TRUE(imagesMatch(before, pixels(), "deselected"));
}

// A short line of a survey drawing far from the origin is picked by a click on it, as
// near the origin, and not by one beside it.
TEST_F(SelectionTest, AShortLineFarFromTheOriginIsPickedAsNearIt) {
  for (const pnt_2d& at : {pnt_2d{0, 0}, pnt_2d{1e5, 1e5}, pnt_2d{2e6, 5e5}, pnt_2d{1e8, 1e8}}) {
    SCOPED_TRACE(testing::Message() << "at " << at.x << ", " << at.y);
    // Ten units long, from x + 1 to x + 11 at y + 2. The picks go to its middle at x + 6, first at
    // y + 5, three units off, then on the line. They are given as world points because most of
    // these places are far outside the panel.
    const pnt_3d a{at.x + 1, at.y + 2, 0}, b{at.x + 11, at.y + 2, 0};
    added(kv_construct_line(page->DataArea, &a, &b));
    pick({at.x + 6, at.y + 5});
    EXPECT_EQ(selection().Count(), 0) << "three feet beside it";
    pick({at.x + 6, at.y + 2});
    EXPECT_EQ(selection().Count(), 1);
    // The next round expects a count of 0 after its miss, so it must start from an empty set. The
    // old lines stay on the page but lie too far away to be hit.
    selection().Clear();
  }
}

TEST_F(SelectionTest, EachKindOfItemShowsItsGrips) {
  using Grips = std::vector<std::tuple<int, LONG, LONG>>;
  const pnt_3d centre = at({100, 50});
  // Twenty pixels in world units, which puts the circle's squares at x 80 and 120 and at y 30 and
  // 70.
  const double radius = worldOf(120, 50).x - worldOf(100, 50).x;
  entity* circle = added(kv_construct_circle(page->DataArea, &centre, radius));
  entity* icon = added([&] {
    entity* record = kv_create_default_entity(page->DataArea);
    insert_ent* insert = kv_create_insert_ent();
    const pnt_3d point = at({100, 50});
    insert->insertpnt = point;
    kv_set_entity_geometry(record, ENTITY_INSERT, insert);
    return record;
  }());
  const pnt_3d low = at({90, 60});
  const pnt_3d high = at({110, 40});
  // The box is given by hand as two opposite corners, x and y in slots 0 and 1 and in slots 3 and
  // 4. The icon's four squares are expected at the corners of this box.
  icon->bdry[0] = low.x, icon->bdry[1] = low.y, icon->bdry[3] = high.x, icon->bdry[4] = high.y;
  entity* side = freeLine({40, 50}, {120, 50});
  // The axis is a vector from the centre, not a point, so the centre's x is subtracted.
  const pnt_3d axis{worldOf(120, 50).x - centre.x, 0, 0};
  entity* ellipse = added(kv_construct_ellipse(page->DataArea, &centre, &axis, radius / 2, 0, 360));
  TStListNode* words = text("Kitchen", {60, 30});

  struct Case {
    const char* kind;
    std::function<void()> toggle;
    Grips expected;
  };
  const int sq = gsSquare;
  const int tr = gsTriangle;
  std::array<POINT, 4> box{};
  POINT anchor{};
  HDC dc = GetDC(panel->hwnd());
  // A text's box depends on the font, so its corners are asked for here instead of being written
  // as numbers. This must come before the table below, which copies the values when it is built.
  ASSERT_TRUE(static_cast<TDrawableWindowsText*>(words->Data)->ScreenBox(dc, box, anchor));
  ReleaseDC(panel->hwnd(), dc);
  const Case cases[] = {
      {"circle",
       [&] { selection().ToggleEntity(circle); },
       {{tr, 100, 50}, {sq, 120, 50}, {sq, 100, 30}, {sq, 80, 50}, {sq, 100, 70}}},
      {"icon",
       [&] { selection().ToggleEntity(icon); },
       {{tr, 100, 50}, {sq, 90, 60}, {sq, 90, 40}, {sq, 110, 40}, {sq, 110, 60}}},
      {"side",
       [&] { selection().ToggleSide(vertexAt(side, 0), vertexAt(side, 1), side); },
       {{sq, 40, 50}, {tr, 80, 50}, {sq, 120, 50}}},
      {"text",
       [&] { selection().ToggleText(words); },
       {{sq, box[0].x, box[0].y},
        {sq, box[1].x, box[1].y},
        {sq, box[2].x, box[2].y},
        {sq, box[3].x, box[3].y},
        {tr, anchor.x, anchor.y}}},
      {"ellipse", [&] { selection().ToggleEntity(ellipse); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The circle and the icon both have a triangle at (100, 50), and the list covers the whole
    // selection, so one case's grips must be gone before the next.
    selection().Clear();
    c.toggle();
    // Checked apart from the grips because the ellipse is selected and yet shows none.
    EXPECT_EQ(selection().Count(), 1);
    EXPECT_EQ(gripsOf(selection()), c.expected);
  }
}

TEST_F(SelectionTest, ItemsSharingAPointShareItsGrip) {
  entity* left = line({40, 50}, {80, 50});
  entity* right = line({80, 50}, {120, 50});
  selection().ToggleEntity(left);
  selection().ToggleEntity(right);
  // Three grips for each line would make six, but the square at (80, 50) serves both.
  EXPECT_EQ(selection().Grips().Count(), 5u);
  EXPECT_EQ(selection().Grips().FindGrip({80, 50}, gsSquare)->Count, 2);
  selection().ToggleEntity(left);
  ASSERT_NE(selection().Grips().FindGrip({80, 50}, gsSquare), nullptr);
  // Can be read on the line itself here: the panel is not repainted after the lines are added, so
  // a pixel without a grip is still white.
  EXPECT_EQ(pixel({80, 50}), kRed) << "the shared square stays";
  EXPECT_EQ(pixel({40, 50}), kWhite);
}

TEST_F(SelectionTest, WhatAClickTakes) {
  struct Case {
    const char* what;
    // Goes as it is into SelectTopItemOnly. With true, a click takes every item under it; with
    // false, the first entity found.
    bool takeAll;
    bool freeForm;
    std::function<void()> build;
    std::function<void()> act;
    int count;
  };
  // The lambdas hold only the fixture and look up the page when they run, so they stay valid
  // although each round below replaces the page and the panel.
  const Case cases[] = {
      {"two overlapping lines, the first only", false, false,
       [this] {
         line({40, 50}, {120, 50}), line({40, 50}, {120, 50});
       },
       [this] {
         press({60, 50});
       },
       1},
      {"every item taken: both lines and the text", true, false,
       [this] {
         line({40, 50}, {120, 50}), line({40, 50}, {120, 50}), text("x", {58, 46});
       },
       [this] {
         press({60, 50});
       },
       3},
      {"a text only when no entity was hit", false, false,
       [this] {
         line({40, 50}, {120, 50}), text("x", {58, 46});
       },
       [this] {
         press({60, 50});
       },
       1},
      {"a text alone", false, false,
       [this] {
         text("x", {58, 46});
       },
       [this] {
         press({60, 50});
       },
       1},
      {"an outline's vertex: both sides meeting there", false, false,
       [this] {
         outline("GLA1", {worldOf(40, 80), worldOf(120, 80), worldOf(120, 20)});
       },
       [this] {
         // This corner ends the first side and begins the second, so one click gives two items.
         press({120, 80});
       },
       2},
      {"an arc anywhere inside its box", false, false,
       [this] {
         const pnt_3d centre = at({100, 50});
         added(kv_construct_arc(page->DataArea, &centre, worldOf(130, 50).x - centre.x, 0, 90));
       },
       [this] {
         // Twelve pixels right of and twelve above the centre is about 17 pixels away, well short
         // of the arc's radius of 30, so only the box can account for the hit.
         press({112, 38});
       },
       1},
      {"free-form mode: a Ctrl click takes nothing", false, true,
       [this] {
         line({40, 50}, {120, 50});
       },
       [this] {
         press({60, 50}, Qt::ControlModifier);
       },
       0},
      {"free-form mode: Enter takes nothing", false, true,
       [this] {
         line({40, 50}, {120, 50});
       },
       [this] {
         // A key press carries no position, so the pointer is put on the line first.
         pointTo({60, 50});
         QTest::keyClick(panel.get(), Qt::Key_Return);
       },
       0},
      {"Alt on a side: every side of the area", false, false,
       [this] {
         outline("GLA1", {worldOf(40, 80), worldOf(120, 80), worldOf(120, 20), worldOf(40, 20)});
       },
       [this] {
         press({80, 80}, Qt::AltModifier);
       },
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The test framework has already run SetUp once and will run TearDown at the end, so this
    // order keeps the pairs matched while giving each case a fresh page.
    TearDown();
    SetUp();
    registry->SetBoolean(setting::cad::SelectTopItemOnly, c.takeAll);
    c.build();
    // Set after SetUp, which makes a new environment, and after the build, so that the items are
    // made with the mode as SetUp left it.
    state.EnvironmentObject->FreeFormMode = c.freeForm;
    c.act();
    EXPECT_EQ(selection().Count(), c.count);
    if (c.freeForm) commands().Terminate();
  }
}

TEST_F(SelectionTest, AShiftClickTogglesEveryPositionUpToTheEntityClicked) {
  // The order of creation matters: the Shift click works along the positions of the entity list,
  // so the outline must lie between the two lines.
  entity* first = line({20, 20}, {60, 20});
  entity* polyline =
      outline("GLA1", {worldOf(100, 80), worldOf(180, 80), worldOf(180, 20)})->Outline;
  entity* last = line({20, 80}, {60, 80});
  press({40, 20});
  press({40, 80}, Qt::ShiftModifier);
  // The positions after the first line: the outline's own, which takes nothing, and each
  // vertex's, which takes the side to the next vertex (the first after the last).
  EXPECT_NE(selection().FindEntity(first), nullptr);
  // The remainder closes the ring: sides 0 to 1, 1 to 2 and 2 to 0.
  for (int index = 0; index < 3; ++index)
    EXPECT_NE(selection().FindSide(vertexAt(polyline, index), vertexAt(polyline, (index + 1) % 3),
                                   polyline),
              nullptr);
  EXPECT_NE(selection().FindEntity(last), nullptr);
  // The two lines and the three sides; the outline's own position adds nothing.
  EXPECT_EQ(selection().Count(), 5);
}

TEST_F(SelectionTest, AWindowTakesWhatLiesWhollyInsideAndTogglesWhatWasSelected) {
  // The window will span (30, 20) to (100, 90). This line and the one at y 70 fit in it, while the
  // other two run out to x 150.
  entity* inside = line({40, 40}, {60, 40});
  entity* crossing = line({40, 60}, {150, 60});
  entity* outline = freeLine({50, 30}, {150, 30});
  entity* before = line({70, 70}, {80, 70});
  selection().ToggleEntity(before);
  // A recognisable text, to see that the window's prompt gives way to the earlier one at the end.
  frame.prompt = "Idle";
  pointTo({30, 20});
  QTest::mousePress(panel.get(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
  selection().ToggleEntity(before);  // the press cleared it; as if it had been picked there
  panel->PanelMouseMove(Qt::LeftButton, 99, 89);   // the drag starts the window
  panel->PanelMouseMove(Qt::LeftButton, 100, 90);  // which follows
  EXPECT_EQ(frame.prompt, "Pick the upper right corner of the window:");
  EXPECT_EQ(commands().ActiveCommand(), commands().SelectorCommand.get());
  EXPECT_TRUE(commands().SelectorCommand->RubberBox.Active());
  QTest::mouseRelease(panel.get(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 90));
  EXPECT_NE(selection().FindEntity(inside), nullptr);
  EXPECT_EQ(selection().FindEntity(crossing), nullptr);
  EXPECT_EQ(selection().FindSide(vertexAt(outline, 0), vertexAt(outline, 1), outline), nullptr)
      << "one vertex outside";
  EXPECT_EQ(selection().FindEntity(before), nullptr) << "selected before: the window took it out";
  EXPECT_EQ(selection().Count(), 1);
  EXPECT_EQ(frame.prompt, "Idle");
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
  EXPECT_FALSE(state.VornwinRegistry->Boolean(setting::cad::SelectTopItemOnly))
      << "the user's setting is back";
}

TEST_F(SelectionTest, ALineGripStartsTheLineCommandWhichAddsNoLine) {
  struct Case {
    POINT grip;
    const char* prompt;
  };
  for (const Case& c : {Case{{40, 50}, "Pick the second point on line:"},
                        Case{{80, 50}, "Pick the placement point:"},
                        Case{{120, 50}, "Pick the second point on line:"}}) {
    SCOPED_TRACE(c.grip.x);
    TearDown();
    SetUp();
    line({40, 50}, {120, 50});
    press({60, 50});
    // Counted once the line is there and before the grip is pressed, so a line added by either
    // later press would show.
    const std::int32_t entities = entityCount();
    press(c.grip);
    EXPECT_EQ(commands().ActiveCommand(), commands().LineCommand.get());
    EXPECT_EQ(frame.prompt, c.prompt);
    EXPECT_TRUE(selection().GripEdit);
    press({100, 20});
    EXPECT_EQ(commands().ActiveCommand(), nullptr);
    EXPECT_FALSE(selection().GripEdit) << "the pop cleared it";
    EXPECT_EQ(entityCount(), entities) << "the pick added no line";
  }
}

TEST_F(SelectionTest, AGripIsTakenWithinHalfThePobTolerance) {
  registry->SetInteger(setting::cad::POBTolerance, 8);
  // The limit itself still counts: an offset of 4 pixels is taken and 5 is not.
  for (const auto& [offset, taken] :
       {std::pair{3, true}, std::pair{4, true}, std::pair{5, false}}) {
    SCOPED_TRACE(offset);
    TearDown();
    SetUp();
    line({40, 50}, {120, 50});
    selection().ToggleEntity(ItemEntity(LastItem(EntitiesOf(page->DataArea))));
    ASSERT_TRUE(commands().GetSelector());
    const pnt_2d grip = worldOf(40, 50);
    // PickHandle works in world units, so the pixel offset is converted. It is applied at right
    // angles to the line, and its full length is the distance from the grip.
    const pnt_2d press{grip.x, grip.y + PixelSizeInWorld(CurrentDrawing(), offset)};
    const bool took = commands().SelectorCommand->PickHandle(press);
    EXPECT_EQ(took, taken);
    // GetSelector started the selector by hand, so no mouse release will end it.
    commands().Terminate();
  }
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

TEST_F(SelectionTest, AnAreaBelongsWhenEveryVertexOfItsOutlineIsAtASelectedSide) {
  TDrawableArea* square = outline("GLA1", {{0, 0}, {40, 0}, {40, 30}, {0, 30}});
  entity* polyline = square->Outline;
  // Drawn as a triangle only to get an area on the page; its outline is then replaced by the
  // circle.
  TDrawableArea* round = outline("GAR", {{100, 0}, {140, 0}, {140, 30}});
  const pnt_3d centre{120, 60, 0};
  entity* circle = added(kv_construct_circle(page->DataArea, &centre, 5));
  round->Outline = circle;  // a circular area
  const auto side = [&](int from, int to) {
    selection().ToggleSide(vertexAt(polyline, from), vertexAt(polyline, to), polyline);
  };
  // One side reaches vertices 0 and 1 only. Adding the side from 2 to 3 covers all four, although
  // the sides between them are not selected.
  side(0, 1);
  EXPECT_TRUE(selection().AreasOfSelection(page->AreaList).empty());
  side(2, 3);
  EXPECT_EQ(selection().AreasOfSelection(page->AreaList), std::vector<TDrawableArea*>{square})
      << "two opposite sides reach every vertex";
  // A circle has no vertices to reach, so selecting the circle itself is what brings in its area.
  selection().ToggleEntity(circle);
  EXPECT_EQ(selection().AreasOfSelection(page->AreaList),
            (std::vector<TDrawableArea*>{square, round}));
}

}  // namespace
}  // namespace vorn
