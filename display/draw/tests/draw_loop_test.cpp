// The draw loop: what each drawing call hands to a renderer, frames, the
// extents measurement and the DXF drawing's results.

#include "display/kvdraw.h"
#include "display/tests/drawing_fixture.h"

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <vector>

namespace {

// The tests build small drawings through the fixture, run one of the drawing calls and judge it by
// its result, by the items the entities recorded in place 0 and by pixels of the window. The two
// kinds of evidence complement each other: a record shows that a renderer ran for an entity, a
// pixel shows that something reached the window.
class DrawLoopTest : public DrawingTest {
 protected:
  // Counts the line items an entity recorded in place 0.
  static int32_t recorded(const entity* record) {
    // An entity may have no list in this place yet; that counts as nothing recorded.
    const list_hdr* list = record->drawing_list[0];
    return list ? list->count : 0;
  }
};

TEST_F(DrawLoopTest, ALastEntityRequestDrawsThatEntityOnlyOnce) {
  entity* first = addLine({1, 1, 0}, {5, 1, 0});
  entity* last = addLine({1, 2, 0}, {5, 2, 0});
  kv_set_draw_last_entity(drawing_, 1);
  EXPECT_EQ(kv_draw_it(context_), 0);
  EXPECT_EQ(recorded(first), 0);
  EXPECT_EQ(recorded(last), 1);
  // The first draw uses the request up, so the next kv_draw_it walks both lines. The last line
  // still holds one item after it, because drawing again replaces what was recorded instead of
  // adding to it.
  EXPECT_EQ(kv_draw_last_entity_status(drawing_), 0);
  EXPECT_FALSE(inked(device(3, 1).x, device(3, 1).y));
  kv_draw_it(context_);
  EXPECT_EQ(recorded(first), 1);
  EXPECT_EQ(recorded(last), 1);
}

TEST_F(DrawLoopTest, InvisibleAndPaperSpaceEntitiesAreNeverDrawn) {
  entity* hidden = addLine({1, 1, 0}, {5, 1, 0});
  // A 1 here hides the entity, despite the field's name.
  hidden->visible = 1;
  entity* paper = addLine({1, 2, 0}, {5, 2, 0});
  paper->space = 1;
  kv_draw_it(context_);
  list_hdr list{};
  ll_add_list_item(&list, LL_TAIL, hidden, ENTITY_LINE);
  EXPECT_EQ(kv_draw_entity_list(context_, &list), 0);
  EXPECT_EQ(kv_draw_entity(context_, hidden), 0);
  EXPECT_EQ(kv_draw_entity(context_, paper), 0);
  EXPECT_EQ(recorded(hidden), 0);
  EXPECT_EQ(recorded(paper), 0);
  EXPECT_FALSE(inked(device(3, 1).x, device(3, 1).y));
  EXPECT_FALSE(inked(device(3, 2).x, device(3, 2).y));
  while (ll_pop_list(&list)) {
  }
}

TEST_F(DrawLoopTest, DrawCallsHandOutTheTypesTheirTableNames) {
  entity* image = addEntity(ENTITY_IMAGE, nullptr);
  entity* line = addLine({1, 1, 0}, {5, 1, 0});
  entity* unknown = addEntity(99, nullptr);
  list_hdr list{};
  // The items carry datatype 0, yet two of them are drawn: the renderer is chosen by the entity's
  // own type.
  for (entity* record : {image, line, unknown}) ll_add_list_item(&list, LL_TAIL, record, 0);
  // Lists hand the image to its renderer, the single-entity call does not.
  EXPECT_EQ(kv_draw_entity_list(context_, &list), 2);
  EXPECT_EQ(kv_draw_entity(context_, image), 0);
  // For a single entity 2 means a null argument, whereas the 2 from the list call above counts the
  // entities drawn.
  EXPECT_EQ(kv_draw_entity(nullptr, line), 2);
  EXPECT_EQ(kv_draw_entity(context_, nullptr), 2);
  while (ll_pop_list(&list)) {
  }
}

TEST_F(DrawLoopTest, AListDrawsItsFirstCountItemsWhateverItsLength) {
  // Lists shorter and longer than the walk reads ahead, counts below and above their
  // lengths, and an item without an entity.
  constexpr int kEmpty = 4;
  std::vector<entity*> lines;
  for (int k = 0; k < 20; ++k) lines.push_back(addLine({1, 1.0 + k, 0}, {5, 1.0 + k, 0}));
  for (const int length : {0, 1, 2, 3, 7, 16, 17, 20}) {
    for (const int beyond : {-2, 0, 3}) {
      SCOPED_TRACE(testing::Message() << length << " items, count " << length + beyond);
      list_hdr list{};
      for (int k = 0; k < length; ++k)
        ll_add_list_item(&list, LL_TAIL, k == kEmpty ? nullptr : lines[k], ENTITY_LINE);
      list.count = std::max(0, length + beyond);
      const int walked = std::min(list.count, length);
      // The walk ends at the count or at the end of the list, whichever comes first, and the item
      // without an entity is not counted. Length 7 with count 5 walks items 0 to 4 and draws 4;
      // length 3 with count 6 walks 3 and draws 3.
      EXPECT_EQ(kv_draw_entity_list(context_, &list), walked - (walked > kEmpty ? 1 : 0));
      // The real count goes back before the items are popped. The loop watches the head because
      // one item holds a null entity.
      list.count = length;
      while (list.head) ll_pop_list(&list);
    }
  }
}

TEST_F(DrawLoopTest, FramesStayVisibleAfterTwoRepaints) {
  context_->border_width = 1;
  // A repaint erases the window before the full draw; the inverted frame
  // is then drawn afresh each time.
  for (int repaint = 0; repaint < 2; ++repaint) {
    // Clearing the top row and left column is enough, as both checked pixels lie on them.
    for (int x = 0; x < 400; ++x) SetPixel(context_->hdc, x, 0, RGB(255, 255, 255));
    for (int y = 0; y < 300; ++y) SetPixel(context_->hdc, 0, y, RGB(255, 255, 255));
    kv_draw_it(context_);
    EXPECT_TRUE(inked(200, 0)) << repaint;
    EXPECT_TRUE(inked(0, 150)) << repaint;
  }
  // Without the erase a second frame takes the first away.
  kv_draw_it(context_);
  EXPECT_FALSE(inked(200, 0));
}

TEST_F(DrawLoopTest, ExtentsMeasureHiddenLayersAndLeaveThemHidden) {
  layer_tbl* hidden = addLayer("HIDDEN", KV_LAYER_OFF);
  // This line alone sets the expected box; the visible one lies inside it, so skipping the hidden
  // layer would fail every bound.
  entity* far = addLine({-20, -5, 0}, {30, 40, 2});
  kv_set_entity_layer(far, "HIDDEN");
  addLine({1, 1, 0}, {5, 1, 0});
  const rect_3d box = kv_compute_drawing_extents(context_);
  EXPECT_NEAR(box.x1, -20, 1e-9);
  EXPECT_NEAR(box.y1, -5, 1e-9);
  EXPECT_NEAR(box.x2, 30, 1e-9);
  EXPECT_NEAR(box.y2, 40, 1e-9);
  EXPECT_NEAR(box.z2, 2, 1e-9);
  EXPECT_EQ(hidden->flags, KV_LAYER_OFF);
  EXPECT_NEAR(drawing_->header->extmax.x, 30, 1e-9);
  EXPECT_EQ(context_->onscreen_vport[0], 0);
  EXPECT_EQ(context_->measuring, 0);
  // kv_draw_it itself clears no_draw only while first_draw is 1, so measuring has to put it back.
  EXPECT_EQ(context_->no_draw, 0);
  EXPECT_FALSE(inked(device(3, 1).x, device(3, 1).y));
}

TEST_F(DrawLoopTest, ReplayRepaintsWhatTheLastFullDrawRecorded) {
  addLine({1, 1, 0}, {5, 1, 0});
  kv_draw_it(context_);
  const POINT at = device(3, 1);
  // Whitening the pixel first means that only the replay can have made it red again.
  SetPixel(context_->hdc, at.x, at.y, RGB(255, 255, 255));
  EXPECT_EQ(kv_redraw_it(context_), 0);
  EXPECT_EQ(pixel(at.x, at.y), RGB(255, 0, 0));
}

TEST_F(DrawLoopTest, ADxfFileThatDoesNotLoadHasACodeOfItsOwn) {
  QTemporaryDir folder;
  const std::string empty = folder.filePath("empty.dxf").toStdString();
  // The temporary stream closes at the end of this statement, so the empty file is on disk before
  // it is read.
  std::ofstream(empty) << "";
  EXPECT_EQ(kv_draw_dxf_file(context_, empty.c_str()), 3);
  EXPECT_EQ(kv_draw_dxf_file(context_, folder.filePath("missing.dxf").toStdString().c_str()), 1);
  EXPECT_EQ(kv_draw_dxf_file(nullptr, empty.c_str()), 2);
}

}  // namespace
