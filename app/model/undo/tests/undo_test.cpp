// Undo and redo of outlines: areas parked and restored, side labels going with their outline,
// and the snapshot released.

#include <gtest/gtest.h>

#include "app/model/call_template.h"
#include "app/model/list_walk.h"
#include "app/model/sketch_changes.h"
#include "app/model/tests/entity_builder.h"
#include "app/model/tests/labelled_area.h"
#include "app/model/tests/page_fixture.h"
#include "app/model/undo_manager.h"

namespace vorn {
namespace {

class Undo : public PageTest {
 protected:
  // The engine's undo on the page, followed by the relink the Undo command runs.
  void undo() {
    kv_undo_last_action(CurrentDataArea());
    RelinkAreasAfterUndo(CurrentDataArea(), &page->AreaList, page->DetachedAreas);
  }
  // Removes the outline from the page as a recorded action: the undo brings back a copy.
  static void removeRecorded(entity* outline) {
    kv_update_entity_list(CurrentDataArea(), 2, outline);
  }
  static bool isEntityOfPage(const entity* record) {
    for (list_item* item : ListItems(CurrentDataArea()->entities))
      if (item->data == record) return true;
    return false;
  }
  static entity* lastEntity() {
    return static_cast<entity*>(CurrentDataArea()->entities->tail->data);
  }
};

TEST_F(Undo, UndoingAClosedOutlineParksItsAreaUntilAnotherComesBack) {
  TDrawableArea* first = drawArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  TDrawableArea* area = drawArea({{20, 0}, {30, 0}, {30, 10}}, true);
  entity* outline = area->Outline;
  removeRecorded(outline);
  RelinkAreasAfterUndo(CurrentDataArea(), &page->AreaList, page->DetachedAreas);
  ASSERT_EQ(page->AreaList.Areas(), std::vector<TDrawableArea*>{first});
  EXPECT_EQ(page->DetachedAreas.Areas(), std::vector<TDrawableArea*>{area});
  EXPECT_EQ(area->Outline, nullptr);

  undo();
  entity* restored = lastEntity();
  EXPECT_NE(restored, outline);
  EXPECT_EQ(page->AreaList.Areas(), (std::vector<TDrawableArea*>{first, area}));
  EXPECT_EQ(area->Outline, restored);
  EXPECT_EQ(page->DetachedAreas.Count, 0);
  EXPECT_EQ(first->Outline, static_cast<entity*>(CurrentDataArea()->entities->head->data));
}

TEST_F(Undo, OpenOutlinesAreParkedButNeverTakeAParkedArea) {
  TDrawableArea* open = drawArea({{0, 0}, {10, 0}, {10, 10}}, false);
  TDrawableArea* other = drawArea({{20, 0}, {30, 0}, {30, 10}}, false);
  removeRecorded(open->Outline);
  RelinkAreasAfterUndo(CurrentDataArea(), &page->AreaList, page->DetachedAreas);
  EXPECT_EQ(page->DetachedAreas.Areas(), std::vector<TDrawableArea*>{open});
  // The open outline comes back, the area stays parked.
  undo();
  EXPECT_TRUE(isEntityOfPage(lastEntity()));
  EXPECT_EQ(page->AreaList.Areas(), std::vector<TDrawableArea*>{other});
  EXPECT_EQ(page->DetachedAreas.Areas(), std::vector<TDrawableArea*>{open});
}

TEST_F(Undo, AnUndoNotTouchingOutlinesLeavesTheAreas) {
  TDrawableArea* first = drawArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  entity* outline = first->Outline;
  ASSERT_EQ(CurrentDataArea()->entities->head->data, outline);
  entity* line = kv_create_default_entity(CurrentDataArea());
  line_ent* geometry = kv_create_line_ent();
  geometry->end = {5, 5, 0};
  kv_set_entity_geometry(line, ENTITY_LINE, geometry);
  kv_update_entity_list(CurrentDataArea(), 0, line);
  undo();
  EXPECT_FALSE(isEntityOfPage(line));
  EXPECT_EQ(page->AreaList.Areas(), std::vector<TDrawableArea*>{first});
  EXPECT_EQ(first->Outline, outline);
  EXPECT_EQ(page->DetachedAreas.Count, 0);
}

// Outlines come back in the reverse order they went, each to its own area.
TEST_F(Undo, TwoParkedOutlinesComeBackToTheirOwnAreasLastParkedFirst) {
  TDrawableArea* a = drawArea({{0, 0}, {10, 0}, {10, 10}}, true);
  TDrawableArea* b = drawArea({{20, 0}, {30, 0}, {30, 10}}, true);
  removeRecorded(a->Outline);
  removeRecorded(b->Outline);
  RelinkAreasAfterUndo(CurrentDataArea(), &page->AreaList, page->DetachedAreas);
  ASSERT_EQ(page->DetachedAreas.Areas(), (std::vector<TDrawableArea*>{a, b}));
  auto firstX = [&](const TDrawableArea* area) {
    return GeometryOf<vertex_ent>(static_cast<entity*>(vertices(area)->head->data))->pnt.x;
  };
  undo();  // brings back b's outline only
  EXPECT_EQ(page->AreaList.Areas(), std::vector<TDrawableArea*>{b});
  ASSERT_EQ(b->Outline, lastEntity());
  EXPECT_DOUBLE_EQ(firstX(b), 20);
  EXPECT_EQ(page->DetachedAreas.Areas(), std::vector<TDrawableArea*>{a});
  undo();  // then a's
  EXPECT_EQ(page->AreaList.Areas(), (std::vector<TDrawableArea*>{b, a}));
  ASSERT_EQ(a->Outline, lastEntity());
  EXPECT_DOUBLE_EQ(firstX(a), 0);
  EXPECT_EQ(page->DetachedAreas.Count, 0);
}

// The outline is added as it starts and grows in place; a redo brings it back as it
// was when it closed, and its area with it.
// Each step announces the page's areas changed.
TEST_F(Undo, ARedoneOutlineComesBackClosedWithEveryVertex) {
  TDrawableArea* area = drawArea({{0, 0}, {30, 0}, {30, 40}, {0, 40}}, true);
  int announced = 0;
  const Subscription subscription =
      SubscribeToSketchChanges([&](const TSketchFile& changed, SketchChange change) {
        announced += &changed == sketch && change == SketchChange::Areas;
      });
  StepPageHistory(*page, kv_undo_last_action);
  ASSERT_EQ(page->DetachedAreas.Areas(), std::vector<TDrawableArea*>{area});
  EXPECT_EQ(announced, 1);
  StepPageHistory(*page, kv_redo_last_action);
  EXPECT_EQ(announced, 2);
  ASSERT_EQ(page->AreaList.Areas(), std::vector<TDrawableArea*>{area});
  EXPECT_EQ(vertices(area)->count, 4);
  EXPECT_TRUE(area->GetClosed());
  area->CalcSize();
  EXPECT_DOUBLE_EQ(area->SqFt, 1200);
}

// An undo on one page never attaches an area parked on another.
TEST_F(Undo, ParkedAreasStayWithTheirPage) {
  TDrawableArea* area = drawArea({{0, 0}, {10, 0}, {10, 10}}, true);
  removeRecorded(area->Outline);
  RelinkAreasAfterUndo(CurrentDataArea(), &page->AreaList, page->DetachedAreas);
  TSketchPage* second = addPage();
  CurrentPageScope::MakeCurrent(second);
  TDrawableArea* other = drawArea({{0, 0}, {10, 0}, {10, 10}}, true);
  removeRecorded(other->Outline);
  kv_undo_last_action(CurrentDataArea());
  RelinkAreasAfterUndo(CurrentDataArea(), &second->AreaList, second->DetachedAreas);
  EXPECT_EQ(second->AreaList.Areas(), std::vector<TDrawableArea*>{other});
  EXPECT_EQ(page->DetachedAreas.Areas(), std::vector<TDrawableArea*>{area});
}

// The engine frees the outline an undo takes away: its side labels leave the page's
// texts with it, and the other area and texts keep theirs.
TEST_F(Undo, AnOutlineAnUndoTakesAwayTakesItsSideLabels) {
  TDrawableArea* kept = drawArea({{0, 0}, {10, 0}, {10, 10}}, true);
  LabelSides(*kept, *page);
  page->TextList.Append(new TDrawableWindowsText());
  TDrawableArea* undone = drawArea({{20, 0}, {30, 0}, {30, 10}, {20, 10}}, true);
  LabelSides(*undone, *page);
  std::vector<const entity*> gone;
  for (list_item* item : ListItems(vertices(undone)))
    gone.push_back(static_cast<entity*>(item->data));
  ASSERT_EQ(page->TextList.Count, 8);

  StepPageHistory(*page, kv_undo_last_action);  // the second outline's addition
  EXPECT_EQ(page->AreaList.Areas(), std::vector<TDrawableArea*>{kept});
  EXPECT_EQ(page->DetachedAreas.Areas(), std::vector<TDrawableArea*>{undone});
  EXPECT_EQ(page->TextList.Count, 4);
  for (const entity* vertex : gone) EXPECT_EQ(page->TextList.VertexLabel(vertex), nullptr);
  for (list_item* item : ListItems(vertices(kept))) {
    TStListNode* label = page->TextList.VertexLabel(static_cast<entity*>(item->data));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(static_cast<TWindowsDimension*>(label->Data)->Owner, item);
  }
}

// The labels an undo takes off the page wait with the parked area; the redo gives them
// to the returning outline's vertices, place by place, and they are the page's again.
TEST_F(Undo, ARedoneOutlineTakesBackItsSideLabels) {
  TDrawableArea* area = drawArea({{0, 0}, {30, 0}, {30, 40}, {0, 40}}, true);
  LabelSides(*area, *page);
  auto labelOf = [&](const list_item* item) {
    return page->TextList.VertexLabel(static_cast<const entity*>(item->data));
  };
  std::vector<std::string> words;
  for (list_item* item : ListItems(vertices(area)))
    words.push_back(static_cast<TWindowsText*>(labelOf(item)->Data)->Text);
  ASSERT_EQ(words, (std::vector<std::string>{"40.0'", "30.0'", "40.0'", "30.0'"}));

  StepPageHistory(*page, kv_undo_last_action);
  EXPECT_EQ(page->TextList.Count, 0);
  StepPageHistory(*page, kv_redo_last_action);
  ASSERT_EQ(page->AreaList.Areas(), std::vector<TDrawableArea*>{area});
  EXPECT_EQ(page->TextList.Count, 4);
  EXPECT_EQ(vertices(area)->head->prev, vertices(area)->tail);
  std::size_t place = 0;
  for (list_item* item : ListItems(vertices(area))) {
    TStListNode* label = labelOf(item);
    ASSERT_NE(label, nullptr);
    auto* dimension = static_cast<TWindowsDimension*>(label->Data);
    EXPECT_EQ(dimension->Owner, item);
    EXPECT_EQ(dimension->Text, words[place++]);
    dimension->FormatDimension(TermsOf(*sketch));
    EXPECT_EQ(dimension->Text, words[place - 1]);
  }
}

// An edit in place recorded as one step: undone, the outline comes back as it was with
// its labels and size, and the older records still find it; redone, the edit returns.
// Without undo nothing is recorded.
TEST_F(Undo, AnOutlineEditedInPlaceStepsBackAndForthAsOneStep) {
  TDrawableArea* area = drawArea({{0, 0}, {30, 0}, {30, 40}, {0, 40}}, true);
  LabelSides(*area, *page);
  area->CalcSize();
  auto shown = [&] {
    std::vector<std::string> seen{std::to_string(area->SqFt)};
    for (list_item* item : ListItems(vertices(area))) {
      const auto* vertex = static_cast<const entity*>(item->data);
      const TStListNode* label = page->TextList.VertexLabel(vertex);
      seen.push_back(std::to_string(GeometryOf<vertex_ent>(vertex)->pnt.x) + " " +
                     (label ? static_cast<TWindowsText*>(label->Data)->Text : "-"));
    }
    return seen;
  };
  // The edit: the first corner moved and its side label with it.
  auto edit = [&] {
    OutlineEdit recorded({area});
    list_item* first = vertices(area)->head;
    GeometryOf<vertex_ent>(static_cast<entity*>(first->data))->pnt.x = -10;
    static_cast<TWindowsText*>(page->TextList.VertexLabel(static_cast<entity*>(first->data))->Data)
        ->Text = "edited";
    area->CalcSize();
    recorded.Record();
  };
  const std::vector<std::string> before = shown();
  const std::int32_t records = CurrentDataArea()->undo_list->count;
  edit();
  const std::vector<std::string> after = shown();
  ASSERT_NE(after, before);
  ASSERT_EQ(CurrentDataArea()->undo_list->count, records + 1);

  StepPageHistory(*page, kv_undo_last_action);
  ASSERT_EQ(page->AreaList.Areas(), std::vector<TDrawableArea*>{area});
  EXPECT_EQ(shown(), before);
  StepPageHistory(*page, kv_redo_last_action);
  ASSERT_EQ(page->AreaList.Areas(), std::vector<TDrawableArea*>{area});
  EXPECT_EQ(shown(), after);
  StepPageHistory(*page, kv_undo_last_action);
  StepPageHistory(*page, kv_undo_last_action);  // the drawing itself
  EXPECT_EQ(page->DetachedAreas.Areas(), std::vector<TDrawableArea*>{area});
  EXPECT_EQ(CurrentDataArea()->entities->count, 0);
  StepPageHistory(*page, kv_redo_last_action);
  StepPageHistory(*page, kv_redo_last_action);
  ASSERT_EQ(page->AreaList.Areas(), std::vector<TDrawableArea*>{area});
  EXPECT_EQ(shown(), after);

  kv_set_sys_undoflag(CurrentDataArea(), 0);
  const std::int32_t kept = CurrentDataArea()->undo_list->count;
  edit();
  EXPECT_EQ(CurrentDataArea()->undo_list->count, kept);
}

// A deleted area waits in the page's pool with its name and size labels, its side labels
// and the handle of its fill; undone, it comes back whole at its place in the list, its
// labels the page's texts again and its fill the one that came back; redone, it goes again
// as one step. Without undo the area is freed.
TEST_F(Undo, ADeletedAreaComesBackWholeAtItsPlace) {
  TDrawableArea* first = drawArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  TDrawableArea* middle = drawArea({{20, 0}, {30, 0}, {30, 40}, {20, 40}}, true);
  TDrawableArea* last = drawArea({{40, 0}, {50, 0}, {50, 10}}, true);
  LabelSides(*middle, *page);
  middle->SetFill(9001, 1, 1);
  ASSERT_NE(middle->FillEntity, nullptr);
  const auto label = [&](const char* text) {
    auto* made = new TDrawableWindowsText();
    made->SetText(text);
    return page->TextList.Append(made);
  };
  middle->NameLabel = label("Den");
  middle->SizeLabel = label("400'");
  first->SubtractFromPtr = middle;
  middle->CalcSize();
  const std::uint32_t fill = middle->FillEntity->handle;
  ASSERT_EQ(page->TextList.Count, 6);
  const std::int32_t records = CurrentDataArea()->undo_list->count;

  DeleteAreaForUndo(*page, middle);
  EXPECT_EQ(page->AreaList.Areas(), (std::vector<TDrawableArea*>{first, last}));
  EXPECT_EQ(page->DetachedAreas.Areas(), std::vector<TDrawableArea*>{middle});
  EXPECT_EQ(page->TextList.Count, 0);
  EXPECT_EQ(first->SubtractFromPtr, nullptr);
  EXPECT_EQ(CurrentDataArea()->undo_list->count, records + 1) << "one step";

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    StepPageHistory(*page, kv_undo_last_action);
    ASSERT_EQ(page->AreaList.Areas(), (std::vector<TDrawableArea*>{first, middle, last}));
    EXPECT_TRUE(page->DetachedAreas.Areas().empty());
    EXPECT_TRUE(isEntityOfPage(middle->Outline));
    ASSERT_NE(middle->FillEntity, nullptr);
    EXPECT_TRUE(isEntityOfPage(middle->FillEntity));
    EXPECT_EQ(middle->FillEntity->handle, fill);
    EXPECT_EQ(page->TextList.Count, 6);
    EXPECT_NE(page->TextList.Find(middle->NameLabel->Data), nullptr);
    EXPECT_NE(page->TextList.Find(middle->SizeLabel->Data), nullptr);
    EXPECT_EQ(first->SubtractFromPtr, middle);
    middle->CalcSize();
    EXPECT_DOUBLE_EQ(middle->SqFt, 400);
    StepPageHistory(*page, kv_redo_last_action);
    EXPECT_EQ(page->AreaList.Areas(), (std::vector<TDrawableArea*>{first, last}));
    EXPECT_EQ(page->DetachedAreas.Areas(), std::vector<TDrawableArea*>{middle});
    EXPECT_EQ(page->TextList.Count, 0);
  }

  kv_set_sys_undoflag(CurrentDataArea(), 0);
  DeleteAreaForUndo(*page, last);
  EXPECT_EQ(page->AreaList.Areas(), std::vector<TDrawableArea*>{first});
  EXPECT_EQ(page->DetachedAreas.Areas(), std::vector<TDrawableArea*>{middle});
}

// What a snapshot holds goes with it; the leak checker sees any left behind.
TEST_F(Undo, ClearingReleasesTheSnapshot) {
  TUndoManager manager;
  manager.SnapshotTexts = new TDrawableTextList();
  manager.SnapshotTexts->Append(new TDrawableWindowsText());
  manager.SnapshotEntities = ll_create_list();
  EntityBuilder builder;
  entity* point = builder.point(1, 1);
  ll_add_list_item(manager.SnapshotEntities, LL_TAIL, point, ENTITY_POINT);
  manager.Clear();
  EXPECT_EQ(manager.SnapshotTexts, nullptr);
  EXPECT_EQ(manager.SnapshotEntities, nullptr);
}

}  // namespace
}  // namespace vorn
