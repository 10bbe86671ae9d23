// Delete: selected sides, lines and labels leave the page; the question before; and
// Delete with nothing selected.

#include <gtest/gtest.h>

#include "app/model/program_state.h"
#include "app/model/screen_conversion.h"
#include "app/sketch/tests/selection_fixture.h"

namespace vorn {
namespace {

// Selects sides, entities or labels, presses Delete and checks what is left of the page, its areas
// and its labels. With nothing selected the result depends on FreeFormMode: outside it the
// selector becomes the active command, and inside it the newest free two-vertex polyline is
// removed. The frame plays the user, taking the reply to the question from yesNoAnswer and
// yesNoBox and recording what it was asked.
class SelectionDelete : public SelectionFixture {
 protected:
  // A side is named by the vertices at its two ends together with the polyline that holds them.
  void selectSide(entity* polyline, int from, int to) {
    selection().ToggleSide(vertexAt(polyline, from), vertexAt(polyline, to), polyline);
  }
  // Compares addresses and never looks inside record, so it can be asked about an entity that has
  // already been deleted.
  bool onPage(const entity* record) const {
    for (list_item* item : ListItems(EntitiesOf(page->DataArea)))
      if (ItemEntity(item) == record) return true;
    return false;
  }
};

TEST_F(SelectionDelete, WhatGoesWithEachKindOfItem) {
  struct Case {
    const char* what;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"a rectangle's side from corner 2 to 3: corner 2 goes",
       [this] {
         TDrawableArea* area = square();
         // Fetched before the deletion, because removing corner 2 shifts this vertex from index 2
         // to index 1.
         entity* corner3 = vertexAt(area->Outline, 2);
         selectSide(area->Outline, 1, 2);
         // A made-up entry, so that an untouched summary box can be told from a refilled one.
         frame.summary = {"stale"};
         key(VK_DELETE);
         EXPECT_EQ(frame.summary, std::vector<std::string>{"GLA1"})
             << "the summary box was refilled";
         ASSERT_EQ(ItemCount(verticesOf(area->Outline)), 3);
         EXPECT_TRUE(IsClosedPolyline(area->Outline));
         EXPECT_EQ(vertexAt(area->Outline, 1), corner3);
         EXPECT_EQ(CountDimensions(page->TextList), 3) << "corner 2's label went";
         ASSERT_NE(labelOf(corner3), nullptr);
         // The sides are 40 and 30, so the new side from corner 1 to corner 3 is the diagonal of
         // 50, and the triangle left measures 40 * 30 / 2 = 600.
         EXPECT_EQ(labelOf(corner3)->Text, "50.0'") << "from corner 1 now";
         EXPECT_DOUBLE_EQ(area->SqFt, 600) << "the size of the triangle left";
       }},
      {"a triangle's side: outline, labels and area go",
       [this] {
         TDrawableArea* area = outline("GLA1", {{0, 0}, {40, 0}, {40, 30}});
         entity* polyline = area->Outline;
         // A triangle without one of its corners would have two vertices and enclose nothing, so
         // the whole area is removed.
         selectSide(polyline, 0, 1);
         frame.summary = {"stale"};
         key(VK_DELETE);
         EXPECT_FALSE(onPage(polyline));
         EXPECT_EQ(page->AreaList.Count, 0);
         EXPECT_EQ(CountDimensions(page->TextList), 0);
         EXPECT_TRUE(frame.summary.empty()) << "the summary box was refilled";
       }},
      {"the only side of a free line: the line goes",
       [this] {
         entity* free = freeLine({40, 50}, {120, 50});
         selectSide(free, 0, 1);
         key(VK_DELETE);
         EXPECT_FALSE(onPage(free));
       }},
      {"a line entity",
       [this] {
         entity* record = line({40, 50}, {120, 50});
         selection().ToggleEntity(record);
         key(VK_DELETE);
         EXPECT_FALSE(onPage(record));
       }},
      {"an ellipse, which no rule names, goes as a line",
       [this] {
         const pnt_3d centre = at({100, 50});
         const pnt_3d axis{10, 0, 0};
         entity* ellipse = added(kv_construct_ellipse(page->DataArea, &centre, &axis, 5, 0, 360));
         selection().ToggleEntity(ellipse);
         key(VK_DELETE);
         EXPECT_FALSE(onPage(ellipse));
       }},
      {"a side label: from the texts, its vertex's link cut",
       [this] {
         TDrawableArea* area = square();
         entity* corner2 = vertexAt(area->Outline, 1);
         // The label is reached through its vertex, and that link must be cleared along with the
         // text or it would point to a removed node.
         TStListNode* label = VertexLabelNode(corner2);
         selection().ToggleText(label);
         key(VK_DELETE);
         EXPECT_EQ(CountDimensions(page->TextList), 3);
         EXPECT_EQ(VertexLabelNode(corner2), nullptr);
         EXPECT_EQ(ItemCount(verticesOf(area->Outline)), 4) << "the outline stays";
       }},
      {"two sides sharing a vertex, the later one first: two vertices go",
       [this] {
         TDrawableArea* area = outline("GLA1", {{0, 0}, {40, 0}, {40, 30}, {20, 40}, {0, 30}});
         // Both sides meet at vertex 2. As in the first case a side takes its starting vertex with
         // it, so vertices 2 and 1 go and five become three. Selecting the later side first shows
         // that the order of selection does not matter.
         selectSide(area->Outline, 2, 3);
         selectSide(area->Outline, 1, 2);
         key(VK_DELETE);
         EXPECT_EQ(ItemCount(verticesOf(area->Outline)), 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives every case a fresh page. The pair is balanced, because gtest has already run SetUp
    // before the loop and runs TearDown once after it.
    TearDown();
    SetUp();
    c.run();
    // Holds for every case: no selected item or grip may remain that refers to something deleted.
    EXPECT_EQ(selection().Count(), 0);
    EXPECT_EQ(selection().Grips().Count(), 0u);
    EXPECT_EQ(commands().ActiveCommand(), nullptr);
  }
}

TEST_F(SelectionDelete, TheQuestionBeforeDeleting) {
  entity* record = line({40, 50}, {120, 50});
  selection().ToggleEntity(record);
  // Stands for Cancel. The item must stay both on the page and selected, so the same selection
  // serves the second press.
  frame.yesNoAnswer = false;
  key(VK_DELETE);
  ASSERT_EQ(frame.questions, std::vector<QString>{"Delete selected items?"});
  EXPECT_EQ(frame.questionBoxes, std::vector<bool>{true});
  EXPECT_TRUE(onPage(record)) << "Cancel changes nothing";
  EXPECT_EQ(selection().Count(), 1);
  EXPECT_TRUE(registry->Boolean(setting::always_show::DeleteItemsDialog));

  frame.yesNoAnswer = true;
  // Clearing the box while accepting turns DeleteItemsDialog off, which stops the question for
  // later deletions.
  frame.yesNoBox = false;
  key(VK_DELETE);
  EXPECT_FALSE(onPage(record));
  EXPECT_FALSE(registry->Boolean(setting::always_show::DeleteItemsDialog));

  selection().ToggleEntity(line({40, 60}, {120, 60}));
  key(VK_DELETE);
  // The cancelled and the accepted press asked once each, and the third deleted without asking.
  EXPECT_EQ(frame.questions.size(), 2u) << "not asked again";
  EXPECT_EQ(selection().Count(), 0);
}

TEST_F(SelectionDelete, NothingSelectedOutsideFreeFormModeLeavesTheSelectorActive) {
  entity* free = freeLine({40, 50}, {120, 50});
  key(VK_DELETE);
  EXPECT_TRUE(onPage(free));
  EXPECT_EQ(commands().ActiveCommand(), commands().SelectorCommand.get())
      << "reopening an area follows";
  // Ends the selector command that the key left active.
  commands().Terminate();
}

TEST_F(SelectionDelete, NothingSelectedInFreeFormModeRemovesTheNewestSegment) {
  state.EnvironmentObject->FreeFormMode = 1;
  entity* older = freeLine({20, 30}, {60, 30});
  entity* newer = freeLine({40, 50}, {120, 50});
  // Being last in the list, it makes sure the search passes over entities that are not polylines.
  line({10, 90}, {20, 90});  // newer still, but no polyline
  key(VK_DELETE);
  EXPECT_FALSE(onPage(newer));
  EXPECT_TRUE(onPage(older));
  // The cursor returns to the start of the removed segment, where drawing it began.
  const pnt_2d first = worldOf(40, 50);
  EXPECT_NEAR(panel->Input.CurrentCursor.WorldRaw.x, first.x, 1e-9);
  EXPECT_NEAR(panel->Input.CurrentCursor.WorldRaw.y, first.y, 1e-9);
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
}

TEST_F(SelectionDelete, TheNewestSegmentGoesWithItsSideLabel) {
  state.EnvironmentObject->FreeFormMode = 1;
  entity* segment = freeLine({40, 50}, {120, 50});
  entity* end = vertexAt(segment, 1);
  selection().ToggleSide(vertexAt(segment, 0), end, segment);
  // Gives the selected side a label, which is attached to the segment's end vertex.
  selection().EditDimensions(false, dtFeet);
  ASSERT_NE(labelOf(end), nullptr);
  // Without this the key would delete the selected side and never reach the search for the newest
  // segment.
  selection().Clear();
  key(VK_DELETE);
  EXPECT_FALSE(onPage(segment));
  EXPECT_EQ(CountDimensions(page->TextList), 0) << "no label is left naming a freed vertex";
}

TEST_F(SelectionDelete, FreeFormDeleteLeavesAreaOutlinesOfTwoVertices) {
  state.EnvironmentObject->FreeFormMode = 1;
  entity* free = freeLine({20, 30}, {60, 30});
  TDrawableArea* circle = addArea("Area", "GLA1");
  commands().GetCircle()->Circle();
  pick(worldOf(100, 50));
  pick(worldOf(110, 50));
  entity* outline = circle->Outline;
  // A circle's outline has two vertices just like a free segment, so the vertex count alone cannot
  // tell them apart.
  ASSERT_EQ(ItemCount(verticesOf(outline)), 2);
  const double size = circle->SqFt;
  ASSERT_GT(size, 0);

  // The circle is newer than the free segment, so the first press must already skip it. On the
  // second it is the one two-vertex polyline left and still has to stay.
  for (const char* press : {"the free segment goes", "nothing else is a free segment"}) {
    SCOPED_TRACE(press);
    key(VK_DELETE);
    EXPECT_FALSE(onPage(free));
    ASSERT_TRUE(onPage(outline)) << "the area would hold its outline freed";
    ASSERT_EQ(circle->Outline, outline);
    EXPECT_EQ(ItemCount(verticesOf(outline)), 2);
    // If the size cannot be worked out again, 0 is compared instead, which fails because size was
    // checked to be above 0.
    EXPECT_DOUBLE_EQ(circle->CalcSize() == 1 ? circle->SqFt.get() : 0, size);
  }
}

}  // namespace
}  // namespace vorn
