// Picking in the fixture's 400 x 300 viewport (100 / 3 pixels a unit): the
// nearest entity within the pick box, inserts and their members, windows,
// fences and polygons, and what the pick list lets the host do.

#include "display/inserts/tests/insert_fixture.h"
#include "display/kvdraw.h"
#include "display/kvpick.h"
#include "display/kvpolyline.h"

#include "database/kvdata.h"
#include "database/kventplaces.h"

#include "kernel/tests/geometry_oracle.h"
#include "kernel/support/list_walk.h"

#include <cmath>
#include <random>
#include <vector>

namespace {

class PickingTest : public InsertTest {
 protected:
  // The world y of a device row.
  static double worldY(int device_y) { return (300 - device_y) * 3.0 / 100.0; }

  // The line runs from device x 33.3 to 366.7, so a pick at x = 200 measures the plain vertical
  // distance to the row.
  entity* addRow(int device_y) {
    return addLine({1, worldY(device_y), 0}, {11, worldY(device_y), 0});
  }

  std::vector<entity*> listed() const {
    std::vector<entity*> found;
    const list_hdr& list = context_->pick_list;
    for (const list_item* item : vorn::items(&list))
      found.push_back(static_cast<entity*>(item->data));
    return found;
  }

  // Clears the list first, since a multiple pick keeps earlier items, and sets the style each
  // time, since a single pick leaves 4 behind.
  void pickWith(int32_t style, std::initializer_list<pnt_2d> points) {
    kv_clear_pick_list(context_);
    kv_set_pick_style(context_, style);
    const std::vector<pnt_2d> given(points);
    kv_set_pick_defpnts(context_, given.data(), int32_t(given.size()));
    kv_find_pick_entities(context_);
  }

  // What the entity drew in place 0, in device pixels as the primitives
  // rounded them.
  std::vector<geometry_oracle::Path> deviceGeometry(const entity* record) const {
    // Rounded to whole pixels so that the expected distances start from the same coordinates as
    // the primitives' own. Exact coordinates could differ by more than the 1e-6 the random test
    // allows.
    std::vector<geometry_oracle::Path> lines;
    for (const Item& item : recorded(record)) {
      geometry_oracle::Path line;
      for (const pnt_2d& p : item.points)
        line.push_back({std::round(p.x * 100.0 / 3.0), std::round(300 - p.y * 100.0 / 3.0)});
      lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(PickingTest, TheNearestLineWithinTheBoxIsPicked) {
  entity* near = addRow(135);  // 15 pixels above (200, 150)
  entity* far = addRow(175);   // 25 below
  kv_draw_it(context_);
  EXPECT_EQ(kv_find_pick_entity(context_, 200, 150), near);
  EXPECT_EQ(kv_get_pick_box(context_), 20);
  // The single pick leaves its own style behind, while the mode and the viewport restriction
  // return to their resting values.
  EXPECT_EQ(context_->pick_style, 4);
  EXPECT_EQ(context_->pick_mode, 0);
  EXPECT_EQ(context_->selected_viewport, -1);
  // 15 pixels from row 175 and 55 from row 135, so the answer changes with the point.
  EXPECT_EQ(kv_find_pick_entity(context_, 200, 190), far);
  // 25 pixels from the far line and 55 from the near one.
  EXPECT_EQ(kv_find_pick_entity(context_, 200, 200), nullptr);
  // Outside every viewport nothing is looked at.
  EXPECT_EQ(kv_which_vport(context_, 450, 10), -1);
  EXPECT_EQ(kv_find_pick_entity(context_, 450, 10), nullptr);
}

TEST_F(PickingTest, OfTwoEquallyNearLinesTheFirstDrawnWins) {
  // Rows 145 and 155 are both 5 pixels from the pick at row 150, so the order in the drawing has
  // to decide.
  entity* first = addRow(145);
  addRow(155);
  kv_draw_it(context_);
  EXPECT_EQ(kv_find_pick_entity(context_, 200, 150), first);
  EXPECT_NEAR(context_->pick_distance, 5.0, 1e-9);
}

TEST_F(PickingTest, APickOnAnInsertedIconNamesTheInsertAndItsLine) {
  entity* inner = line({0, 0, 0}, {2, 0, 0});
  addBlock("ICON", {inner});
  // The icon's line lands on row 150 from device x 100 to 166.7, so the pick at (120, 145) is 5
  // pixels above it. The insert is the picked entity, and its member is reported apart.
  entity* insert = addInsert(reference("ICON", {3, worldY(150), 0}));
  kv_draw_it(context_);
  EXPECT_EQ(kv_find_pick_entity(context_, 120, 145), insert);
  EXPECT_EQ(kv_get_pick_blkentity(context_), inner);
  EXPECT_EQ(kv_get_blkpick_entity(nullptr), nullptr);
}

TEST_F(PickingTest, RandomDrawingsPickTheNearestCandidateByBoostDistance) {
  // Everything lies inside the viewport: what a pick sees at its edges is the test below.
  std::mt19937 random(42);
  // The viewport shows 12 x 9 units, so these ranges keep end points at least half a unit from its
  // edges.
  std::uniform_real_distribution<double> x(0.5, 11.5), y(0.5, 8.5), radius(0.3, 3.0), angle(0, 360);
  // Function arguments are evaluated in an order each compiler chooses; a braced list is
  // evaluated in order, so every compiler draws the same drawing from the same seed.
  const auto point = [&] { return pnt_3d{x(random), y(random), 0}; };
  for (int i = 0; i < 12; ++i) {
    const pnt_3d ends[] = {point(), point()};
    addLine(ends[0], ends[1]);
    const double r = radius(random);
    // The centre's range shrinks with the radius so that the whole circle stays inside: a radius
    // of 3 allows x from 3.5 to 8.5, which keeps the arc within 0.5..11.5.
    const double arc[] = {std::uniform_real_distribution<double>(0.5 + r, 11.5 - r)(random),
                          std::uniform_real_distribution<double>(0.5 + r, 8.5 - r)(random),
                          angle(random), angle(random)};
    addArc({arc[0], arc[1], 0}, r, arc[2], arc[3]);
    const pnt_3d corners[] = {point(), point(), point()};
    kv_update_entity_list(drawing_, 0, kv_construct_polyline(drawing_, 0, corners, 3));
  }
  kv_draw_it(context_);
  std::uniform_int_distribution<int> px(0, 399), py(0, 299);
  int picked = 0;
  for (int trial = 0; trial < 200; ++trial) {
    const int cx = px(random), cy = py(random);
    // 100 and 75 are a quarter of the fixture's 400 x 300 viewport; the cell has to be worked out
    // as the pick does it.
    const int32_t cell = kv_get_pick_rowcol(cx, 100, 400) + 4 * kv_get_pick_rowcol(cy, 75, 300);
    const pnt_2d at{double(cx), double(cy)};
    double nearest = 1e300;
    entity* expected = nullptr;
    for (const list_item* item = drawing_->entities->head; item; item = item->next) {
      auto* record = static_cast<entity*>(item->data);
      // Entities whose mask lacks the cell are left out here as well, because the pick never draws
      // them, however near they may be.
      if (!((kv::pickCells(*record, 0) >> cell) & 1)) continue;
      for (const geometry_oracle::Path& line : deviceGeometry(record)) {
        const double d = geometry_oracle::distance(at, line);
        // The margin keeps the earlier entity on a tie, as the pick does, and stops rounding noise
        // from handing the place to a later one.
        if (d < nearest - 1e-6) nearest = d, expected = record;
      }
      // Leaves at the tail without relying on its next pointer.
      if (item == drawing_->entities->tail) break;
    }
    entity* found = kv_find_pick_entity(context_, cx, cy);
    // 20 is the fixture's pick box. Beyond it the pick must return nothing, although a nearest
    // candidate may exist.
    if (nearest > 20.0) {
      EXPECT_EQ(found, nullptr) << cx << ", " << cy;
      continue;
    }
    ++picked;
    EXPECT_EQ(found, expected) << cx << ", " << cy;
    EXPECT_NEAR(context_->pick_distance, nearest, 1e-6) << cx << ", " << cy;
  }
  // Guards against a test that passes by finding nothing: more than 50 of the 200 trials must have
  // hit something.
  EXPECT_GT(picked, 50);
}

TEST_F(PickingTest, APickAtTheViewportsEdgeMeasuresToWhatIsShown) {
  // Device (-20, 100) to (20, 140): the line leaves the viewport at (0, 120). From
  // (5, 105) its hidden part is 14.1 pixels away, its shown end 15.8.
  entity* crossing = addLine({-0.6, 6.0, 0}, {0.6, 4.8, 0});
  kv_draw_it(context_);
  EXPECT_EQ(kv_find_pick_entity(context_, 5, 105), crossing);
  // From (5, 105) to the shown end (0, 120) is 5 across and 15 down, 15.81 pixels. The nearest
  // point of the unclipped line would be (-5, 115), left of the viewport.
  EXPECT_NEAR(context_->pick_distance, std::hypot(5.0, 15.0), 1e-6);
}

TEST_F(PickingTest, AWindowInsideOneCellListsOnlyWhatItsGeometryMeets) {
  // Both lines touch cell 5 (100..200 x 75..150); only one meets the window.
  entity* crossing = addLine({3.3, 3.3, 0}, {5.7, 5.7, 0});
  // From (110, 110) to (133.3, 133.3), so it ends 6.7 pixels left of the window's edge at 140.
  entity* beside = addLine({3.3, 5.7, 0}, {4.0, 5.0, 0});
  kv_draw_it(context_);
  // Makes sure that the second line is a candidate. Otherwise its absence from the list would say
  // nothing about the geometry test.
  ASSERT_TRUE((kv::pickCells(*beside, 0) >> 5) & 1);
  pickWith(2, {{140, 110}, {170, 140}});
  EXPECT_EQ(listed(), std::vector<entity*>{crossing});
  // The crossing window gives the same list here as style 2.
  pickWith(3, {{140, 110}, {170, 140}});
  EXPECT_EQ(listed(), std::vector<entity*>{crossing});
  EXPECT_EQ(context_->pick_mode, 0);
}

TEST_F(PickingTest, FencesAndPolygonsListWhatTheyCrossOrEnclose) {
  entity* crossed = addRow(100);
  entity* enclosed = addLine({5, worldY(200), 0}, {6, worldY(200), 0});
  entity* outside = addRow(280);
  kv_draw_it(context_);
  // The first segment crosses row 100 at x = 55. The second runs along row 150, 50 pixels from the
  // short line on row 200.
  pickWith(6, {{50, 50}, {60, 150}, {300, 150}});
  EXPECT_EQ(listed(), std::vector<entity*>{crossed});
  // The short line spans x 166.7 to 200 on row 200, wholly inside the polygon, so it is listed
  // without crossing an edge. Row 280 lies below the polygon's lower edge at 250.
  pickWith(7, {{150, 50}, {250, 50}, {250, 250}, {150, 250}});
  EXPECT_EQ(listed(), (std::vector<entity*>{crossed, enclosed}));
  // Style 0 selects no cell, although the two points span the whole viewport.
  pickWith(0, {{0, 0}, {400, 300}});
  EXPECT_TRUE(listed().empty());
  (void)outside;
  // No definition point: nothing to look for.
  kv_set_pick_defpnts(context_, nullptr, 0);
  EXPECT_EQ(kv_find_pick_entities(context_), nullptr);
  std::vector<pnt_2d> many(25, pnt_2d{1, 1});
  // The result is the number of points kept, not the number offered.
  EXPECT_EQ(kv_set_pick_defpnts(context_, many.data(), 25), 20);
}

TEST_F(PickingTest, ItemsLeaveThePickListByPositionOrByPick) {
  entity* top = addRow(50);
  entity* middle = addRow(150);
  entity* bottom = addRow(250);
  kv_draw_it(context_);
  pickWith(2, {{0, 0}, {400, 300}});
  // The order matters for the rest of the test: results follow the order of the drawing, which
  // makes top the head and bottom the tail.
  ASSERT_EQ(listed(), (std::vector<entity*>{top, middle, bottom}));
  list_hdr* list = kv_get_pick_list(context_);
  EXPECT_EQ(kv_remove_ent_in_picklist(context_, 0, 0, 4, list), 0);  // nothing within 20 of (0, 0)
  // An unknown mode removes nothing, so all three items are still there for the next calls.
  EXPECT_EQ(kv_remove_ent_in_picklist(context_, 0, 0, 7, list), 0);
  EXPECT_EQ(kv_remove_ent_in_picklist(context_, 0, 0, 0, list), 1);
  EXPECT_EQ(kv_get_pick_entity(context_), top);
  EXPECT_EQ(kv_remove_ent_in_picklist(context_, 0, 0, 1, list), 1);
  EXPECT_EQ(kv_get_pick_entity(context_), bottom);
  // Both ends are gone by now, so middle is the one item left, and the pick on its row finds it by
  // handle.
  EXPECT_EQ(kv_remove_ent_in_picklist(context_, 200, 150, 4, list), 1);
  EXPECT_TRUE(listed().empty());
  // The list is empty, so the call returns before it picks at all.
  EXPECT_EQ(kv_remove_ent_in_picklist(context_, 200, 150, 4, list), 0);
}

TEST_F(PickingTest, PurgingThePickListDeletesAsOneUndoGroupAndForgetsTheEntities) {
  for (int row : {50, 150, 250}) addRow(row);
  // Undo has to be recording before the deletions for the undo below to have anything to bring
  // back.
  kv_set_sys_undoflag(drawing_, 1);
  kv_draw_it(context_);
  pickWith(2, {{0, 0}, {400, 300}});
  ASSERT_EQ(listed().size(), 3u);
  // The host picked one of them last; it must not stay named once deleted.
  kv_find_pick_entity(context_, 200, 150);
  ASSERT_NE(kv_get_pick_entity(context_), nullptr);
  // The result counts the deleted entities. One of them is also the picked entity, so this covers
  // the clearing of pick_entity as well.
  EXPECT_EQ(kv_purge_pick_list(context_, 1), 3);
  EXPECT_EQ(kv_get_pick_entity(context_), nullptr);
  EXPECT_EQ(ll_get_list_count(drawing_->entities), 0);
  EXPECT_TRUE(listed().empty());
  // A single undo restores all three rows, which shows that the deletions formed one group.
  kv_undo_last_action(drawing_);
  EXPECT_EQ(ll_get_list_count(drawing_->entities), 3);
  EXPECT_EQ(kv_purge_pick_list(nullptr, 1), -1);
}

TEST_F(PickingTest, PurgingThePickedEntityClearsEveryFieldThatNamedIt) {
  addRow(150);
  kv_draw_it(context_);
  pickWith(2, {{0, 0}, {400, 300}});
  ASSERT_EQ(listed().size(), 1u);
  // Now the list and pick_entity both name the row, so the purge has two places to clear.
  ASSERT_NE(kv_find_pick_entity(context_, 200, 150), nullptr);
  EXPECT_EQ(kv_purge_pick_entity(context_), 1);
  EXPECT_EQ(kv_get_pick_entity(context_), nullptr);
  EXPECT_TRUE(listed().empty());
  EXPECT_EQ(ll_get_list_count(drawing_->entities), 0);
  // Nothing is picked any more, so a second purge reports 0 and deletes nothing.
  EXPECT_EQ(kv_purge_pick_entity(context_), 0);
  EXPECT_EQ(kv_clear_pick_entity(context_), 0);
  EXPECT_EQ(kv_clear_pick_entity(nullptr), -1);
}

}  // namespace
