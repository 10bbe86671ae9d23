// Editing an outline: points taken back and put back, the outline cleared to its first
// point, a finished area reopened, and one vertex moved.

#include <gtest/gtest.h>

#include <QAction>
#include <QWidget>

#include <filesystem>
#include <map>

#include "app/model/bulge_geometry.h"
#include "app/model/entity_records.h"
#include "app/model/environment.h"
#include "app/model/sketch_container.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/sketch/polyline_command.h"
#include "app/sketch/sketch_form.h"
#include "app/sketch/tests/command_driver.h"
#include "database/kventity.h"
#include "kernel/kvlist.h"
#include "platform/gdi/tests/image_match.h"
#include "platform/win/input_state.h"

namespace vorn {
namespace {

// Expected once an outline has been taken back or cleared to its first point and waits for the
// next one.
constexpr const char* kNextPointPrompt =
    "Move cursor to end of line and press ENTER or Left-Click the mouse.";

class OutlineEditsTest : public CommandDriver {
 protected:
  void TearDown() override {
    // A test may leave Ctrl held; without this the next one would see it too.
    win::setKeyStateService({});
    CommandDriver::TearDown();
  }
  TPolylineCommand& polyline() { return *commands().PolylineCommand; }
  TDrawableArea* startArea(const std::string& name, const std::string& code) {
    TDrawableArea* area = addArea(name, code);
    EXPECT_NE(commands().GetPolyline(), nullptr);
    polyline().StartPolyline();
    return area;
  }
  // A closed 40 x 30 rectangle with every side labelled.
  TDrawableArea* rectangle(const std::string& name = "Kitchen") {
    placement(0);
    TDrawableArea* area = startArea(name, "GLA1");
    // The last click closes the outline on vertex 0 and adds none, leaving vertices 0 to 3 in the
    // order clicked. Label 0 is that of the closing side.
    clickAll({{0, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}});
    EXPECT_TRUE(area->Closed);
    return area;
  }
  void giveNameAndSizeLabels(TDrawableArea* area) {
    area->NameLabel = page->TextList.Append(textOf(area->AreaName));
    area->SizeLabel = page->TextList.Append(textOf("1200.00'"));
  }
  static TWindowsText* textOf(const std::string& words) {
    auto* text = new TDrawableWindowsText;
    text->SetText(words);
    return text;
  }
  void rightButton() { send(WM_RBUTTONDOWN, panel->Input.CurrentCursor.World); }
  void holdCtrl() {
    // The key state is negative when a key is down, as with GetKeyState: -128 has the high bit
    // set. Ctrl stays held until the service is replaced.
    win::setKeyStateService([](int key) -> SHORT { return key == VK_CONTROL ? -128 : 0; });
  }
  pnt_2d cursor() const { return panel->Input.CurrentCursor.World; }
  static pnt_2d pointOf(const entity* vertex) { return VertexPoint(vertex); }
};

TEST_F(OutlineEditsTest,
       RightButtonOrDeleteFirstReturnsToTheLastVertexThenTakesItBackAndInsertPutsItBack) {
  struct Case {
    const char* name;
    bool byDelete;
  };
  for (const Case& c : {Case{"right button", false}, Case{"Delete", true}}) {
    SCOPED_TRACE(c.name);
    placement(0);
    TDrawableArea* area = startArea("Area", "GLA1");
    // The area closed in the first pass leaves its labels on the page, so the second pass counts
    // from there. Four points drawn give three sides and three more labels.
    const int labels = CountDimensions(page->TextList);
    clickAll({{0, 0}, {40, 0}, {40, 30}, {0, 30}});
    // Takes the cursor off the last vertex, (0, 30). That is why the first press only goes back to
    // it and the second removes it.
    move({10, 20});
    ASSERT_EQ(CountDimensions(page->TextList), labels + 3);
    auto takeBack = [&] { c.byDelete ? key(VK_DELETE) : rightButton(); };

    takeBack();
    EXPECT_EQ(vertexCount(area), 4) << "the first press only moves the cursor";
    EXPECT_EQ(cursor().x, 0);
    EXPECT_EQ(cursor().y, 30);

    takeBack();
    EXPECT_EQ(vertexCount(area), 3);
    EXPECT_EQ(CountDimensions(page->TextList), labels + 2) << "the label went with its vertex";
    EXPECT_EQ(cursor().x, 40);
    EXPECT_EQ(cursor().y, 30);

    key(VK_INSERT);
    ASSERT_EQ(vertexCount(area), 4);
    EXPECT_EQ(pointOf(vertexAt(area, 3)).x, 0);
    EXPECT_EQ(pointOf(vertexAt(area, 3)).y, 30);
    ASSERT_NE(labelAt(area, 3), nullptr);
    EXPECT_EQ(labelAt(area, 3)->Text, "40.0'");
    EXPECT_EQ(CountDimensions(page->TextList), labels + 3);
    EXPECT_EQ(cursor().x, 0);
    EXPECT_EQ(cursor().y, 30);

    click({0, 0});
    EXPECT_TRUE(area->Closed) << "drawing went on from the restored vertex";
    EXPECT_EQ(vertexCount(area), 4);
    EXPECT_DOUBLE_EQ(area->SqFt, 1200);
  }
}

// Drawing steps, one letter each: c a click at the next point, a a turn to arc mode
// (Tab), b a side taken back (the pointer away, then Delete twice), i Insert.
struct OutlineSteps {
  const char* name;
  const char* steps;
  // One point for each c, used in order. A point clicked, taken back and clicked again is listed
  // twice, as d is in the first two rows.
  std::vector<pnt_2d> points;
  // The same outline drawn without taking anything back.
  const char* straightSteps;
  std::vector<pnt_2d> straightPoints;
  // The mode after each take-back or Insert: l line, a arc with the arc's angle.
  const char* modesAfterEdits;
};

TEST_F(OutlineEditsTest, ATakenBackSideLeavesNoBulgeAndTheModeOfTheSideBeforeGoesOn) {
  const pnt_2d a{0, 0}, b{40, 0}, c{40, 30}, d{0, 30};
  // In the second row b to c is an arc and c to d a line. Taking d back returns to the arc mode of
  // the side before, so the a that follows turns the mode back to line before d is clicked again.
  const OutlineSteps rows[] = {
      {"arc taken back", "cccacbcc", {a, b, c, d, d, a}, "ccccc", {a, b, c, d, a}, "l"},
      {"side after an arc", "ccaccbacc", {a, b, c, d, d, a}, "ccaccc", {a, b, c, d, a}, "a"},
      // A side put back is finished as one just drawn: the next starts in line mode.
      {"arc put back", "cccacbic", {a, b, c, d, a}, "cccacc", {a, b, c, d, a}, "ll"},
  };
  placement(0);
  environment->ArcAngle = 90;
  environment->ArcDirection = 1;
  auto draw = [&](const std::string& name, const char* steps, const std::vector<pnt_2d>& points,
                  const char* modes) {
    TDrawableArea* area = startArea(name, "GLA1");
    std::size_t next = 0;
    for (const char* step = steps; *step; ++step) {
      switch (*step) {
        case 'c': click(points.at(next++)); break;
        case 'a': key(VK_TAB); break;
        case 'b':
          move({20, 15});
          key(VK_DELETE);
          key(VK_DELETE);
          break;
        case 'i': key(VK_INSERT); break;
      }
      if (*step != 'b' && *step != 'i') continue;
      // Each b or i uses up one letter of the modes, so the string needs exactly as many. Step is
      // 5 while an arc is drawn and 4 for a line.
      const bool arc = *modes++ == 'a';
      EXPECT_EQ(polyline().Step, arc ? 5 : 4) << "after step " << (step - steps);
      if (arc) {
        EXPECT_DOUBLE_EQ(environment->ArcAngle, 90);
      }
    }
    EXPECT_TRUE(area->Closed);
    return area;
  };
  std::map<std::string, double> drawn;
  for (const OutlineSteps& row : rows) {
    SCOPED_TRACE(row.name);
    const TDrawableArea* edited = draw(row.name, row.steps, row.points, row.modesAfterEdits);
    // Drawn on the same page under the name with an added quote, so the two areas stay apart in
    // the file. Its steps hold no b or i, and the empty mode string is never read.
    const TDrawableArea* through =
        draw(std::string(row.name) + "'", row.straightSteps, row.straightPoints, "");
    EXPECT_NEAR(edited->SqFt, through->SqFt, 1e-9);
    drawn[edited->AreaName] = edited->SqFt;
  }
  // The first row ends as the plain 40 x 30 rectangle; a bulge left over from the arc would change
  // the area.
  EXPECT_NEAR(drawn[rows[0].name], 1200, 1e-9);

  // The file holds what was drawn.
  const std::string file = (root / "outlines.VN2").string();
  Save40File(panel->Instance, file);
  WindowInstance reopened{state};
  reopened.Block = std::make_unique<InstanceBlock>();
  ASSERT_EQ(Load40File(reopened, file), kLoadSucceeded);
  // Takes the loaded file out of its block, which is left with null, so that this pointer alone
  // frees it.
  std::unique_ptr<TSketchFile> loaded(std::exchange(reopened.Block->SketchFile, nullptr));
  for (TDrawableArea* area : loaded->Pages().front()->AreaList.Areas()) {
    if (!drawn.contains(area->AreaName)) continue;
    // Works the size out again from the loaded outline, so the comparison tests the geometry in
    // the file rather than a stored figure.
    area->CalcSize();
    EXPECT_NEAR(area->SqFt, drawn[area->AreaName], 1e-6) << area->AreaName;
    // Crossing off each area found leaves the missing ones for the check after the loop. The
    // comparison drawings are skipped, as only the edited areas were noted.
    drawn.erase(area->AreaName);
  }
  EXPECT_TRUE(drawn.empty()) << "areas missing from the file";
  loaded.reset();
  CurrentPageScope::MakeCurrent(page);
}

// A file may give an area a circle for its outline; such an area goes whole, by the
// keys while drawing and by Cut, without its circle being read as a polyline.
TEST_F(OutlineEditsTest, AnAreaWithACircleOutlineIsDeletedWhole) {
  TSketchForm form(state);
  QWidget client;
  form.Menus().Create(form, client);
  form.SetPanel(panel.get());
  // The panel and the form point to each other. The form is local and goes before the panel, so
  // both links are cut at the end of the test.
  panel->Form = &form;
  for (const char* way : {"Delete while drawing", "Cut"}) {
    SCOPED_TRACE(way);
    TDrawableArea* area = addArea("Pool", "GLA1");
    kv_purge_entity(area->Outline);
    const pnt_3d centre{10, 10, 0};
    area->Outline = kv_construct_circle(CurrentDataArea(), &centre, 5);
    // The circle must be in the entity list before the count below, so that its removal shows as
    // one entity fewer.
    kv_update_entity_list(CurrentDataArea(), 0, area->Outline);
    const std::int32_t entities = ItemCount(EntitiesOf(CurrentDataArea()));
    if (way[0] == 'D') {
      ASSERT_EQ(commands().GetPolyline(), &polyline());
      // Makes the area the one being drawn, so that Delete reaches it. With a circle for its
      // outline there is no last vertex to return to, and one press removes the whole area.
      polyline().ReopenClosedPolygon(area);
      key(VK_DELETE);
      EXPECT_EQ(commands().ActiveCommand(), nullptr);
    } else {
      page->AreaList.CurrentArea = nullptr;
      commands().Selection().SelectAllAreas(*page);
      form.Menus().Item("Cut1")->trigger();
    }
    EXPECT_TRUE(page->AreaList.Areas().empty());
    EXPECT_EQ(ItemCount(EntitiesOf(CurrentDataArea())), entities - 1) << "the circle went too";
  }
  panel->Form = nullptr;
  form.SetPanel(nullptr);
}

TEST_F(OutlineEditsTest, BackToOneVertexRestartsTheBandAndOnceMoreAsksToAbandon) {
  placement(0);
  TDrawableArea* area = startArea("Area", "GLA1");
  clickAll({{0, 0}, {40, 0}});
  move({30, 20});
  rightButton();
  // The first press returned to (40, 0); this one removes it, leaving the first point with the
  // band anchored there and no label.
  rightButton();
  ASSERT_EQ(vertexCount(area), 1);
  EXPECT_EQ(polyline().SubStep, 2);
  EXPECT_EQ(frame.prompt, kNextPointPrompt);
  EXPECT_EQ(CountDimensions(page->TextList), 0);
  const TRubberLine& line = polyline().RubberPolyline.DrawingLine;
  EXPECT_EQ(line.Anchor.x, 0);
  EXPECT_EQ(line.Anchor.y, 0);

  // With one vertex left a further press has nothing to take back, so it asks. No leaves area,
  // vertex and command as they were; Yes, further down, drops the area and ends the command.
  answer(IDNO);
  rightButton();
  EXPECT_EQ(asked, std::vector<std::string>{"Abandon drawing this area?"});
  EXPECT_EQ(vertexCount(area), 1);
  EXPECT_EQ(page->AreaList.Count, 1);
  EXPECT_EQ(commands().ActiveCommand(), &polyline());

  click({0, 40});
  EXPECT_EQ(vertexCount(area), 2) << "the band started again from the first point";
  EXPECT_EQ(pointOf(vertexAt(area, 1)).y, 40);
  rightButton();
  rightButton();
  answer(IDYES);
  rightButton();
  EXPECT_EQ(page->AreaList.Count, 0);
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
}

TEST_F(OutlineEditsTest, CtrlDeleteAsksAndClearsTheOutlineToItsFirstPointForGood) {
  placement(0);
  TDrawableArea* area = startArea("Area", "GLA1");
  clickAll({{0, 0}, {40, 0}, {40, 30}, {0, 30}});
  move({10, 20});
  rightButton();
  rightButton();  // one vertex waits on the redo list
  holdCtrl();

  answer(IDNO);
  key(VK_DELETE);
  EXPECT_EQ(asked, std::vector<std::string>{"Delete all lines?"});
  EXPECT_EQ(vertexCount(area), 3);
  EXPECT_EQ(CountDimensions(page->TextList), 2);

  // Yes also empties the redo list: Insert afterwards adds nothing, although a vertex was waiting
  // there.
  answer(IDYES);
  key(VK_DELETE);
  ASSERT_EQ(vertexCount(area), 1);
  EXPECT_EQ(CountDimensions(page->TextList), 0);
  EXPECT_EQ(polyline().SubStep, 2);
  EXPECT_EQ(frame.prompt, kNextPointPrompt);
  EXPECT_EQ(cursor().x, 0);
  EXPECT_EQ(cursor().y, 0);
  win::setKeyStateService({});
  key(VK_INSERT);
  EXPECT_EQ(vertexCount(area), 1) << "nothing to put back";
  click({20, 0});
  EXPECT_EQ(vertexCount(area), 2);
}

TEST_F(OutlineEditsTest,
       ReopeningARectangleDropsTheClosingNameAndSizeLabelsAndGoesOnFromTheLastVertex) {
  for (bool closeAgain : {false, true}) {
    SCOPED_TRACE(closeAgain ? "Insert closes it again" : "a pick adds a vertex");
    TDrawableArea* area = rectangle();
    giveNameAndSizeLabels(area);
    const int texts = page->TextList.Count;
    ASSERT_EQ(commands().GetPolyline(), &polyline());
    polyline().ReopenClosedPolygon(area);
    EXPECT_FALSE(area->Closed);
    EXPECT_FALSE(IsClosedPolyline(area->Outline));
    EXPECT_EQ(labelAt(area, 0), nullptr) << "the closing label";
    for (int index = 1; index < 4; ++index) EXPECT_NE(labelAt(area, index), nullptr) << index;
    EXPECT_EQ(area->NameLabel, nullptr);
    EXPECT_EQ(area->SizeLabel, nullptr);
    // The closing side's label, the name and the size: three texts gone. The other three side
    // labels stay.
    EXPECT_EQ(page->TextList.Count, texts - 3);
    EXPECT_EQ(page->AreaList.CurrentArea, area);
    EXPECT_EQ(cursor().x, 0);
    EXPECT_EQ(cursor().y, 30);

    if (closeAgain) {
      // Reopening leaves the closing side to be put back, so Insert closes the outline at once and
      // the size is worked out again.
      key(VK_INSERT);
      EXPECT_TRUE(area->Closed);
      EXPECT_EQ(vertexCount(area), 4);
      EXPECT_DOUBLE_EQ(area->SqFt, 1200);
    } else {
      click({-20, 15});
      ASSERT_EQ(vertexCount(area), 5);
      EXPECT_EQ(pointOf(vertexAt(area, 4)).x, -20);
      EXPECT_EQ(pointOf(vertexAt(area, 3)).y, 30) << "added after the fourth";
      click({0, 0});
      EXPECT_TRUE(area->Closed);
    }
    EXPECT_EQ(commands().ActiveCommand(), nullptr);
  }
}

TEST_F(OutlineEditsTest, AnAreaFinishedOpenLosesItsLastVertexWhenReopened) {
  placement(0);
  registry->SetBoolean(setting::cad::AutoCenterSketch, false);
  TDrawableArea* site = startArea("Lot", "SITE");
  // The last click is 0.02 off the first point. The area is finished but not closed, with that
  // click as a fifth vertex.
  clickAll({{100, 0}, {140, 0}, {140, 30}, {100, 30}, {100, 0.02}});
  ASSERT_FALSE(site->Closed);
  ASSERT_EQ(vertexCount(site), 5);
  ASSERT_EQ(commands().GetPolyline(), &polyline());
  polyline().ReopenClosedPolygon(site);
  // The fifth vertex goes with its label, leaving the three sides between the four corners and the
  // cursor on the last, (100, 30).
  EXPECT_EQ(vertexCount(site), 4);
  EXPECT_EQ(CountDimensions(page->TextList), 3);
  EXPECT_EQ(cursor().x, 100);
  EXPECT_EQ(cursor().y, 30);
}

TEST_F(OutlineEditsTest, AskReopenClosedAreaTakesTheOneSelectedAreaAndAnswersFalseOnAPageWithout) {
  TDrawableArea* area = nullptr;
  EXPECT_FALSE(polyline().AskReopenClosedArea(area)) << "no area on the page";
  EXPECT_TRUE(asked.empty());

  TDrawableArea* kitchen = rectangle();
  rectangle("Den");
  // Selects two sides of the same area, which still makes one selected area although Den is on the
  // page too. The sides are toggled, so the second call selects them again only because the
  // refused question left the selection empty.
  auto select = [&] {
    for (int first : {0, 2})
      commands().Selection().ToggleSide(vertexAt(kitchen, first), vertexAt(kitchen, first + 1),
                                        kitchen->Outline);
  };
  select();
  answer(IDNO);
  EXPECT_FALSE(polyline().AskReopenClosedArea(area));
  EXPECT_EQ(asked, std::vector<std::string>{"Do you wish to reopen area Kitchen?"});
  EXPECT_EQ(area, nullptr);

  select();
  answer(IDYES);
  EXPECT_TRUE(polyline().AskReopenClosedArea(area));
  EXPECT_EQ(area, kitchen);
  EXPECT_EQ(commands().Selection().Count(), 0) << "the selection was cleared";
}

TEST_F(OutlineEditsTest, AMovedVertexTakesBothSideLabelsAndTheAreaSizeWithIt) {
  registry->SetInteger(setting::survey::SurveyUnitOfPrecision, 2);
  TDrawableArea* area = rectangle();
  giveNameAndSizeLabels(area);
  entity* moved = vertexAt(area, 2);
  // A pick gives only x and y; the height set here must still be 5 after the move.
  GeometryOf<vertex_ent>(moved)->pnt.z = 5;
  ASSERT_NE(commands().GetPolyline(), nullptr);
  polyline().MoveVertex(moved, area->Outline);
  EXPECT_EQ(frame.prompt, "Pick new placement point:");
  EXPECT_EQ(polyline().Step, 8);
  rightButton();
  key(VK_DELETE);
  EXPECT_EQ(vertexCount(area), 4) << "taking back points does not reach a finished outline";
  click({50, 40});
  EXPECT_EQ(pointOf(moved).x, 50);
  EXPECT_EQ(pointOf(moved).y, 40);
  EXPECT_EQ(GeometryOf<vertex_ent>(moved)->pnt.z, 5);
  // From (40, 0) to (50, 40) is the root of 10 x 10 + 40 x 40 = 1700, or 41.23; from there to (0,
  // 30) it is the root of 50 x 50 + 10 x 10 = 2600, or 50.99. The new outline covers (40 x 40 + 50
  // x 30) / 2 = 1550.
  EXPECT_EQ(labelAt(area, 2)->Text, "41.23'") << "the side from vertex 1";
  EXPECT_EQ(labelAt(area, 3)->Text, "50.99'") << "the side to vertex 3";
  EXPECT_EQ(labelAt(area, 1)->Text, "40.00'");
  EXPECT_EQ(static_cast<TWindowsText*>(area->SizeLabel->Data)->Text, "1550.00'");
  EXPECT_EQ(page->AreaList.CurrentArea, nullptr);
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
}

TEST_F(OutlineEditsTest, WithDragOnReleasingTheButtonDropsTheMovedVertex) {
  registry->SetBoolean(setting::cad::DragOn, true);
  TDrawableArea* area = rectangle();
  ASSERT_NE(commands().GetPolyline(), nullptr);
  polyline().MoveVertex(vertexAt(area, 0), area->Outline);
  move({-10, -10});
  // No click is sent: in drag mode the release sets the vertex. The closing side from (0, 30) to
  // (-10, -10) is then the root of 1700, shown with one decimal.
  send(WM_LBUTTONUP, {-10, -10});
  EXPECT_EQ(pointOf(vertexAt(area, 0)).x, -10);
  EXPECT_EQ(labelAt(area, 0)->Text, "41.2'") << "the closing side, from the last vertex";
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
}

TEST_F(OutlineEditsTest, OffsetPobKeepsTheTraverseGreyedAndStartsANewOutlineAtItsEnd) {
  placement(0);
  TDrawableArea* site = startArea("Lot", "SITE");
  clickAll({{0, 0}, {40, 0}, {40, 30}});
  entity* traverse = site->Outline;
  answer(IDNO);
  polyline().OffsetPOB(site);
  EXPECT_EQ(asked, std::vector<std::string>{"Offset POB to this location?"});
  EXPECT_EQ(site->Outline, traverse);

  answer(IDYES);
  polyline().OffsetPOB(site);
  // The old outline is kept as the area's auxiliary entity and a new one begins at its last point,
  // (40, 30). From here vertexCount looks at the new outline, so the traverse is checked through
  // the saved pointer.
  EXPECT_EQ(site->AuxEntity, traverse);
  ASSERT_NE(site->Outline, traverse);
  EXPECT_EQ(verticesOf(traverse)->count, 3);
  int labels = 0;
  for (list_item* node : ListItems(verticesOf(traverse))) {
    entity* vertex = ItemEntity(node);
    EXPECT_EQ(kv_get_entity_color(vertex), 9007);
    // The first vertex ends no side and has no label, so three vertices give two labels, both
    // greyed.
    if (TStListNode* label = VertexLabelNode(vertex)) {
      ++labels;
      EXPECT_EQ(static_cast<TWindowsText*>(label->Data)->Color, 0xC0C0C0u);
    }
  }
  EXPECT_EQ(labels, 2);
  ASSERT_EQ(vertexCount(site), 1);
  EXPECT_EQ(pointOf(vertexAt(site, 0)).x, 40);
  EXPECT_EQ(pointOf(vertexAt(site, 0)).y, 30);
  EXPECT_EQ(polyline().SubStep, 2);
  click({0, 30});
  EXPECT_EQ(vertexCount(site), 2);
  EXPECT_EQ(verticesOf(traverse)->count, 3) << "the traverse stays as it was";
}

TEST_F(OutlineEditsTest, AfterARemovalOrARepaintAMoveLeavesNoStalePixel) {
  struct Case {
    const char* name;
    bool removeLastVertex;
  };
  placement(0);
  registry->SetBoolean(setting::cad::GeometricsOn, false);
  auto shown = [&] { return panel->platformWindow().surface()->pixels().copy(); };
  // A full refresh painted at once; it gives the picture that the partial erasing is measured
  // against.
  auto repaint = [&] {
    panel->RefreshSketch();
    panel->platformWindow().paintInvalidPart();
  };
  for (const Case& c : {Case{"right-click removal", true}, Case{"repaint", false}}) {
    SCOPED_TRACE(c.name);
    TDrawableArea* area = startArea("Area", "GLA1");
    clickAll({worldOf(30, 80), worldOf(150, 80), worldOf(150, 30)});
    move(worldOf(60, 20));
    if (c.removeLastVertex) {
      rightButton();
      rightButton();
      ASSERT_EQ(vertexCount(area), 2);
    } else {
      panel->RefreshSketch();
    }
    panel->platformWindow().paintInvalidPart();  // what the screen gets next
    move(worldOf(90, 50));
    // Only after the band is gone can the window be compared: any pixel that the move failed to
    // erase differs from the full repaint.
    polyline().RubberPolyline.Deactivate();  // the band and its label erase themselves
    const QImage left = shown();
    repaint();
    EXPECT_TRUE(imagesMatch(shown(), left, std::string("outline_") + c.name));
    answer(IDYES);
    key(VK_ESCAPE);
  }
}

}  // namespace
}  // namespace vorn
