// Undo and redo from a sketch window: an edited vertex keeps its area, and an undo ends the
// command in progress.

#include <gtest/gtest.h>

#include "app/model/entity_copies.h"
#include "app/model/list_walk.h"
#include "app/model/program_state.h"
#include "app/model/undo_manager.h"
#include "app/sketch/tests/sketch_fixture.h"
#include "database/kvdata.h"
#include "database/kventity.h"
#include "database/kventtypes.h"

namespace vorn {
namespace {

class UndoRedo : public SketchFixture {
 protected:
  TDrawableArea* drawSquare() {
    TDrawableArea* area = addArea("House", "GLA1");
    for (pnt_2d point : {pnt_2d{0, 0}, pnt_2d{10, 0}, pnt_2d{10, 10}, pnt_2d{0, 10}})
      area->AddVertex(point);
    area->CloseArea(*page);
    return area;
  }
  static vertex_ent* thirdVertex(entity* outline) {
    list_item* item = static_cast<polyline_ent*>(outline->geometry)->vertices->head->next->next;
    return static_cast<vertex_ent*>(static_cast<entity*>(item->data)->geometry);
  }
  static bool onPage(const entity* record) {
    for (list_item* item : ListItems(CurrentDataArea()->entities))
      if (item->data == record) return true;
    return false;
  }
  std::vector<TDrawableArea*> areas() const { return page->AreaList.Areas(); }
  std::vector<TDrawableArea*> parked() const { return page->DetachedAreas.Areas(); }
};

TEST_F(UndoRedo, AnEditedVertexUndoneAndRedoneKeepsTheAreaOnItsOutline) {
  TDrawableArea* area = drawSquare();
  // A vertex moved in place is recorded as the edited outline replacing the old one.
  {
    OutlineEdit edit({area});
    thirdVertex(area->Outline)->pnt = {12, 12, 0};
    edit.Record();
  }
  const std::int32_t changes = panel->Instance.Block->ChangeCount;

  EXPECT_TRUE(panel->UndoLastAction());  // the outline before the edit takes the area back
  ASSERT_EQ(areas(), std::vector<TDrawableArea*>{area});
  ASSERT_TRUE(onPage(area->Outline));
  EXPECT_EQ(thirdVertex(area->Outline)->pnt.x, 10);
  EXPECT_TRUE(parked().empty());

  EXPECT_TRUE(panel->RedoLastAction());  // the edit again
  ASSERT_EQ(areas(), std::vector<TDrawableArea*>{area});
  ASSERT_TRUE(onPage(area->Outline));
  EXPECT_EQ(static_cast<polyline_ent*>(area->Outline->geometry)->flags & 1, 1);
  EXPECT_EQ(thirdVertex(area->Outline)->pnt.x, 12);
  EXPECT_TRUE(parked().empty());
  EXPECT_EQ(panel->Instance.Block->ChangeCount, changes + 2);
}

// A closed outline that no area had, brought back by an undo, never takes an area that
// an undo parked: that area waits for its own outline.
TEST_F(UndoRedo, AClosedPolylineNoAreaHadNeverTakesAParkedArea) {
  TDrawableArea* first = drawSquare();
  entity* loose = DuplicateEntity(first->Outline);
  kv_update_entity_list(CurrentDataArea(), 0, loose);
  kv_update_entity_list(CurrentDataArea(), 2, loose);
  TDrawableArea* second = drawSquare();
  entity* outline = second->Outline;
  const std::uint32_t handle = outline->handle;
  EXPECT_TRUE(panel->UndoLastAction());  // the second area's outline goes
  EXPECT_EQ(parked(), std::vector<TDrawableArea*>{second});
  EXPECT_TRUE(panel->UndoLastAction());  // the loose polyline comes back, closed
  EXPECT_EQ(areas(), std::vector<TDrawableArea*>{first});
  EXPECT_EQ(parked(), std::vector<TDrawableArea*>{second});
  EXPECT_TRUE(panel->RedoLastAction());
  EXPECT_TRUE(panel->RedoLastAction());  // the second outline comes back to its area
  EXPECT_EQ(areas(), (std::vector<TDrawableArea*>{first, second}));
  ASSERT_TRUE(onPage(second->Outline));
  EXPECT_EQ(second->Outline->handle, handle);
  EXPECT_TRUE(parked().empty());
}

// An untouched sketch stays unmodified by Undo and Redo, and so does one whose changes
// were all undone by Redo; the command in progress goes on.
TEST_F(UndoRedo, WithNothingToStepOverTheSketchStaysUnmodified) {
  const std::int32_t changes = panel->Instance.Block->ChangeCount;
  commands().GetPolyline();
  EXPECT_FALSE(panel->UndoLastAction());
  EXPECT_FALSE(panel->RedoLastAction());
  EXPECT_EQ(panel->Instance.Block->ChangeCount, changes);
  EXPECT_NE(commands().ActiveCommand(), nullptr);

  drawSquare();
  EXPECT_FALSE(panel->RedoLastAction());
  EXPECT_TRUE(panel->UndoLastAction());
  EXPECT_EQ(panel->Instance.Block->ChangeCount, changes + 1);
}

TEST_F(UndoRedo, AnUndoEndsTheCommandInProgressAndClearsTheSelection) {
  TDrawableArea* area = drawSquare();
  commands().Selection().SelectAllAreas(*page);
  ASSERT_GT(commands().Selection().Count(), 0);
  commands().GetPolyline();
  EXPECT_TRUE(panel->UndoLastAction());
  EXPECT_EQ(commands().ActiveCommand(), nullptr);
  EXPECT_EQ(commands().Selection().Count(), 0);
  EXPECT_EQ(parked(), std::vector<TDrawableArea*>{area});
}

}  // namespace
}  // namespace vorn
