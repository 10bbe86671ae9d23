// Pick cells of a 400 x 300 viewport and the row fill of a mask.

#include "display/kvpick.h"
#include "database/kventplaces.h"
#include "display/tests/display_fixture.h"

#include <random>

namespace {

TEST_F(DisplayTest, PointsAndLinesMarkTheirCells) {
  useViewport(0, 0, 400, 300);
  entity* record = kv_create_entity();
  kv_update_entity_list(drawing_, 0, record);
  entity* undrawn = kv_create_entity();
  kv_update_entity_list(drawing_, 0, undrawn);
  context_->cur_entity = record;
  EXPECT_EQ(record->places, nullptr);
  EXPECT_EQ(kv_update_pblk_pnt(context_, 150, 80), 0);
  EXPECT_EQ(kv::pickCells(*record, 0), 1 << 5);
  kv::placesOf(*record)->pick_cells[0] = 0;
  kv_update_pblk_pnt(context_, 100, 75);
  EXPECT_EQ(kv::pickCells(*record, 0), 1 << 0);
  kv_update_pblk_line(context_, 10, 10, 390, 290);
  EXPECT_EQ(kv::pickCells(*record, 0), (1 << 0) | (1 << 5) | (1 << 10) | (1 << 15));
  // A point outside falls into the last band.
  kv_update_pblk_pnt(context_, -5, 10);
  EXPECT_TRUE(kv_cell_active(3, &record->places->pick_cells[0]));

  EXPECT_EQ(kv_clear_pick_blk(context_, 7, nullptr), 0);
  context_->pick_mode = 1;
  EXPECT_EQ(kv_clear_pick_blk(context_, 9000, nullptr), 0);
  context_->pick_mode = 0;
  EXPECT_EQ(kv_clear_pick_blk(context_, 0, nullptr), ll_get_list_count(drawing_->entities));
  EXPECT_EQ(kv::pickCells(*record, 0), 0);
  EXPECT_EQ(undrawn->places, nullptr) << "clearing makes no block";
  // Another viewport current, or none on screen: nothing marked.
  context_->onscreen_vport[0] = -1;
  EXPECT_EQ(kv_update_pblk_pnt(context_, 1, 1), -1);
  context_->cur_entity = nullptr;
}

// A line marks the cells of its ends and of its eighths up to six eighths,
// whether or not both ends share a cell, inside or beyond the viewport.
TEST_F(DisplayTest, LinesMarkTheCellsOfTheirEighths) {
  useViewport(0, 0, 400, 300);
  entity* record = kv_create_entity();
  kv_update_entity_list(drawing_, 0, record);
  context_->cur_entity = record;
  const auto cell = [](int32_t x, int32_t y) {
    return kv_get_pick_rowcol(x, 100, 400) + 4 * kv_get_pick_rowcol(y, 75, 300);
  };
  std::mt19937 random(40);
  std::uniform_int_distribution<int32_t> x(-60, 460), y(-60, 360), nudge(-3, 3);
  for (int trial = 0; trial < 2000; ++trial) {
    const int32_t x1 = x(random), y1 = y(random);
    // Mostly short lines, as chords are, and some long ones.
    const bool shortLine = trial % 4 != 0;
    const int32_t x2 = shortLine ? x1 + nudge(random) : x(random);
    const int32_t y2 = shortLine ? y1 + nudge(random) : y(random);
    uint16_t expected = 0;
    kv_set_pblk_bit(cell(x1, y1), &expected);
    kv_set_pblk_bit(cell(x2, y2), &expected);
    for (int eighth = 1; eighth <= 6; ++eighth)
      kv_set_pblk_bit(
          cell(static_cast<int32_t>(x1 + (static_cast<double>(x2) - x1) * eighth / 8.0),
               static_cast<int32_t>(y1 + (static_cast<double>(y2) - y1) * eighth / 8.0)),
          &expected);
    kv::placesOf(*record)->pick_cells[0] = 0;
    kv_update_pblk_line(context_, x1, y1, x2, y2);
    ASSERT_EQ(kv::pickCells(*record, 0), expected) << x1 << "," << y1 << " " << x2 << "," << y2;
  }
  // Both ends beyond opposite sides cross the cells between.
  kv::placesOf(*record)->pick_cells[0] = 0;
  kv_update_pblk_line(context_, -10, 10, 410, 10);
  EXPECT_EQ(kv::pickCells(*record, 0), 0xF);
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
  const std::pair<uint16_t, uint16_t> fills[] = {{9, 15},    {0x5A5A, 0x7E7E}, {0x5, 0x7},
                                                 {0xA, 0xE}, {0x6, 0x6},       {0x1000, 0x1000}};
  for (const auto& [given, filled] : fills) {
    mask = given;
    kv_bit_fill(&mask);
    EXPECT_EQ(mask, filled) << given;
  }
}

}  // namespace
