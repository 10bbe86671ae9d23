// Pick cells of a 400 x 300 viewport and the row fill of a mask.

#include "display/kvpick.h"
#include "display/tests/display_fixture.h"

namespace {

TEST_F(DisplayTest, PointsAndLinesMarkTheirCells) {
  useViewport(0, 0, 400, 300);
  entity* record = kv_create_entity();
  kv_update_entity_list(drawing_, 0, record);
  context_->cur_entity = record;
  EXPECT_EQ(kv_update_pblk_pnt(context_, 150, 80), 0);
  EXPECT_EQ(record->pick_cells[0], 1 << 5);
  record->pick_cells[0] = 0;
  kv_update_pblk_pnt(context_, 100, 75);
  EXPECT_EQ(record->pick_cells[0], 1 << 0);
  kv_update_pblk_line(context_, 10, 10, 390, 290);
  EXPECT_EQ(record->pick_cells[0], (1 << 0) | (1 << 5) | (1 << 10) | (1 << 15));
  // A point outside falls into the last band.
  kv_update_pblk_pnt(context_, -5, 10);
  EXPECT_TRUE(kv_cell_active(3, &record->pick_cells[0]));

  EXPECT_EQ(kv_clear_pick_blk(context_, 7, nullptr), 0);
  context_->pick_mode = 1;
  EXPECT_EQ(kv_clear_pick_blk(context_, 9000, nullptr), 0);
  context_->pick_mode = 0;
  EXPECT_EQ(kv_clear_pick_blk(context_, 0, nullptr), ll_get_list_count(drawing_->entities));
  EXPECT_EQ(record->pick_cells[0], 0);
  // Another viewport current, or none on screen: nothing marked.
  context_->onscreen_vport[0] = -1;
  EXPECT_EQ(kv_update_pblk_pnt(context_, 1, 1), -1);
  context_->cur_entity = nullptr;
}

TEST(PickCells, BandsBitsAndRowFill) {
  EXPECT_EQ(kv_get_pick_rowcol(100, 100, 400), 0);
  EXPECT_EQ(kv_get_pick_rowcol(101, 100, 400), 1);
  EXPECT_EQ(kv_get_pick_rowcol(400, 100, 400), 3);
  EXPECT_EQ(kv_get_pick_rowcol(401, 100, 400), 3);
  uint16_t mask = 0;
  EXPECT_EQ(kv_set_pblk_bit(15, &mask), 0x8000);
  EXPECT_EQ(kv_set_pblk_bit(16, &mask), 0);
  const std::pair<uint16_t, uint16_t> fills[] = {
      {9, 15}, {0x5A5A, 0x7E7E}, {0x5, 0x7}, {0xA, 0xE}, {0x6, 0x6}, {0x1000, 0x1000}};
  for (const auto& [given, filled] : fills) {
    mask = given;
    kv_bit_fill(&mask);
    EXPECT_EQ(mask, filled) << given;
  }
}

}  // namespace
