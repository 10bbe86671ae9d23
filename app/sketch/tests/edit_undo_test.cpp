// Undo and redo of the edits made in place of an area's outline: each is one step, after
// which the outline, its side labels and its size agree, and so does the saved file.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/model/entity_records.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/sketch_container.h"
#include "app/sketch/area_command.h"
#include "app/sketch/polyline_command.h"
#include "app/sketch/tests/command_driver.h"

namespace vorn {
namespace {

// What the user sees of an area: its corners, the texts of its side labels and its size.
struct Shown {
  std::vector<pnt_2d> corners;
  std::vector<std::string> labels;
  double size = 0;
};

// Copies everything by value, so a result stays usable after the area is edited or freed. The size
// is recalculated before it is read, so it reflects the present outline and not an earlier figure.
Shown shownOf(TDrawableArea& area) {
  Shown shown;
  for (list_item* item : ListItems(PolylineVertices(area.Outline))) {
    const auto* vertex = static_cast<const entity*>(item->data);
    shown.corners.push_back(VertexPoint(vertex));
    const TStListNode* label = VertexLabelNode(vertex);
    // A corner without a label gives an empty string, which keeps labels and corners at matching
    // indices and makes a lost label show up as a difference.
    shown.labels.push_back(label ? static_cast<TWindowsText*>(label->Data)->Text : "");
  }
  area.CalcSize();
  shown.size = area.SqFt;
  return shown;
}

void expectShown(const Shown& actual, const Shown& expected, const char* when) {
  SCOPED_TRACE(when);
  // Ends this helper when the counts differ, before the loop could index past the shorter list.
  // The calling test goes on.
  ASSERT_EQ(actual.corners.size(), expected.corners.size());
  for (std::size_t i = 0; i < actual.corners.size(); ++i) {
    EXPECT_NEAR(actual.corners[i].x, expected.corners[i].x, 1e-6) << "corner " << i;
    EXPECT_NEAR(actual.corners[i].y, expected.corners[i].y, 1e-6) << "corner " << i;
  }
  EXPECT_EQ(actual.labels, expected.labels);
  EXPECT_NEAR(actual.size, expected.size, 1e-6);
}

class EditUndo : public CommandDriver {
 protected:
  // A 10 x 10 square with every side labelled.
  TDrawableArea* square() {
    placement(0);
    TDrawableArea* area = addArea("House", "GLA1");
    commands().GetPolyline()->StartPolyline();
    // The fifth click returns to the start and closes the outline, so the area has four corners,
    // not five.
    clickAll({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    return area;
  }
  // Saves the panel's sketch and loads the file into a separate instance, so what is compared
  // comes from the file and not from the objects in memory.
  Shown reopened() {
    const std::string file = (root / "edited.VN2").string();
    Save40File(panel->Instance, file);
    WindowInstance instance{state};
    instance.Block = std::make_unique<InstanceBlock>();
    EXPECT_EQ(Load40File(instance, file), kLoadSucceeded);
    // Takes the sketch out of the block and leaves null there, so it has one owner and can be
    // freed at a chosen moment.
    std::unique_ptr<TSketchFile> loaded(std::exchange(instance.Block->SketchFile, nullptr));
    const std::vector<TDrawableArea*> areas = loaded->Pages().front()->AreaList.Areas();
    // Any number of areas but one yields an empty result, which then fails the comparison on its
    // corner count.
    Shown shown = areas.size() == 1 ? shownOf(*areas.front()) : Shown{};
    // The loaded sketch is freed first and the test's own page made current after it, so the steps
    // that follow work on that page again.
    loaded.reset();
    CurrentPageScope::MakeCurrent(page);
    return shown;
  }
};

TEST_F(EditUndo, AnEditOfAnOutlineIsOneStepAndTheFileHoldsWhatIsShown) {
  struct Case {
    const char* edit;
    std::function<void(TDrawableArea*)> run;
  };
  const Case cases[] = {
      {"a vertex dragged",
       [this](TDrawableArea* area) {
         // Vertex 2 is the corner at (10, 10). Moving it to (12, 16) shifts it by about 6.3, well
         // past the minimum of 1 checked below.
         commands().GetPolyline()->MoveVertex(vertexAt(area, 2), area->Outline);
         click({12, 16});
       }},
      {"the area turned",
       [this](TDrawableArea* area) {
         commands().GetAreaMove()->RotateAreas({area}, &page->TextList);
         key('V');
         send(WM_LBUTTONDOWN, panel->Input.CurrentCursor.World);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    // Each case gets a fresh sketch. The framework has already called SetUp() once and calls
    // TearDown() once more at the end, so this pair keeps the calls balanced.
    TearDown();
    SetUp();
    TDrawableArea* area = square();
    const Shown before = shownOf(*area);
    c.run(area);
    const Shown after = shownOf(*area);
    ASSERT_EQ(after.corners.size(), 4u);
    ASSERT_GT(std::hypot(after.corners[2].x - before.corners[2].x,
                         after.corners[2].y - before.corners[2].y),
              1)
        << "the third corner moved";
    EXPECT_EQ(commands().ActiveCommand(), nullptr);

    ASSERT_TRUE(panel->UndoLastAction());
    // The pointer itself must be unchanged: undo restores the outline inside the same area and
    // does not put a new area in its place.
    ASSERT_EQ(page->AreaList.Areas(), std::vector<TDrawableArea*>{area}) << "the area stays";
    expectShown(shownOf(*area), before, "undone");
    expectShown(reopened(), before, "undone, saved and reopened");

    ASSERT_TRUE(panel->RedoLastAction());
    ASSERT_EQ(page->AreaList.Areas(), std::vector<TDrawableArea*>{area});
    expectShown(shownOf(*area), after, "redone");
    // Saving and reopening after the undo must not have disturbed the redo, so the file is checked
    // again in this state.
    expectShown(reopened(), after, "redone, saved and reopened");
  }
}

}  // namespace
}  // namespace vorn
