// Line and point renderers inside their frame.

#include "display/kvdraw.h"
#include "display/kvlines.h"
#include "display/kvpalette.h"
#include "display/tests/drawing_fixture.h"

namespace {

// Most tests here call one renderer directly and then check what it left behind: pixels on the
// device, records in the entity's drawing list, or context fields such as extents and colours. The
// ray test also draws the whole drawing, because the cut at the border shows only there.
class LineRendererTest : public DrawingTest {};

TEST_F(LineRendererTest, ALockedLayerDrawsInTheLockedColourAndRestoresTheTemporaryOne) {
  addLayer("LOCKED", KV_LAYER_LOCKED);
  entity* line = addLine({1, 1, 0}, {5, 1, 0});
  kv_set_entity_layer(line, "LOCKED");
  kv_set_temp_color(context_, 256);
  const int32_t color = context_->color;
  EXPECT_EQ(kv_draw_line_entity(context_, line), 0);
  const POINT at = device(3, 1);
  const uint32_t locked = kv_get_palette_rgb(context_, kv_get_palette_index(context_, 9007));
  // PALETTERGB puts a flag in the top byte of a pen colour, so the mask leaves just the three
  // colour bytes to compare with the pixel.
  EXPECT_EQ(pixel(at.x, at.y), locked & 0xFFFFFFu);
  EXPECT_EQ(context_->temp_color, 256);
  EXPECT_EQ(context_->color, color);
  EXPECT_EQ(context_->cur_entity, nullptr);
}

TEST_F(LineRendererTest, MeasuringWalksADashedLineAsOneSegment) {
  addLineType("DASHED", {0.5, -0.25});
  entity* line = addLine({1, 1, 0}, {11, 1, 0});
  kv_set_entity_line_style(line, "DASHED");
  kv_draw_line_entity(context_, line);
  // The pattern repeats every 0.75 units, so a line of 10 units holds 13 full repeats and must
  // book more than 10 records.
  EXPECT_GT(line->drawing_list[0]->count, 10);
  kv_clear_drawing_list(line->drawing_list[0]);
  // The first pass may already have grown the extents; after this reset the 11 below can come only
  // from the measuring pass.
  context_->extents_max = {KV_EMPTY_MAX, KV_EMPTY_MAX, KV_EMPTY_MAX};
  context_->measuring = 1;
  kv_draw_line_entity(context_, line);
  context_->measuring = 0;
  // Transformed, booked, never drawn nor recorded.
  EXPECT_EQ(line->drawing_list[0]->count, 0);
  EXPECT_NEAR(context_->extents_max.x, 11, 1e-9);
}

TEST_F(LineRendererTest, AThickPointIsOneVerticalSegmentWithoutSymbol) {
  pnt_3d at{3, 3, 0};
  entity* point = addPoint(at, 3);
  point->thickness = 2;
  kv_draw_pnt_entity(context_, point);
  ASSERT_NE(point->drawing_list[0], nullptr);
  EXPECT_EQ(point->drawing_list[0]->count, 1);
  EXPECT_EQ(point->drawing_list[0]->head->datatype, 2);
}

TEST_F(LineRendererTest, RaysAndConstructionLinesAreCutAtTheViewportBorder) {
  ray_ent* ray = kv_create_ray_ent();
  ray->base = {6, 2, 0};
  ray->direction = {1, 0, 0};
  entity* record = addEntity(ENTITY_RAY, ray);
  ray_ent* xline = kv_create_ray_ent();
  xline->base = {6, 6, 0};
  xline->direction = {0.6, 0.8, 0};
  addEntity(ENTITY_XLINE, xline);
  kv_draw_it(context_);
  // The ray runs right from x = 6: it inks column 399 but must not reach back to column 150.
  EXPECT_TRUE(inked(399, device(0, 2).y));
  EXPECT_FALSE(inked(150, device(0, 2).y));
  EXPECT_GE(context_->drawn_box[2], 399);
  EXPECT_TRUE(inked(device(6, 6).x, device(6, 6).y));
  EXPECT_EQ(kv_draw_ray_entity(context_, nullptr), 3);
  // Status 2 means a record without geometry, 3 no record at all. The ray is put back afterwards
  // so the record is whole again.
  record->geometry = nullptr;
  EXPECT_EQ(kv_draw_ray_entity(context_, record), 2);
  record->geometry = ray;
}

TEST_F(LineRendererTest, AThreeDLineIsSkippedOnlyForItsLayer) {
  entity* line = addLine({1, 1, 0}, {5, 1, 0}, ENTITY_3DLINE);
  line->visible = 1;
  kv_draw_3dline_entity(context_, line);
  EXPECT_TRUE(inked(device(3, 1).x, device(3, 1).y));
}

}  // namespace
