// The driver on the window's pixels.

#include "display/kvattrib.h"
#include "display/kvdriver.h"
#include "display/tests/display_fixture.h"

#include "database/kventplaces.h"
#include "platform/gdi/device_contexts.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0);

class DriverTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    bindDc();
    kv_begin_draw(context_);
  }
  void TearDown() override {
    kv_end_draw(context_);
    DisplayTest::TearDown();
  }
};

TEST_F(DriverTest, ColoursDrawInTheirSlots) {
  g_drawpnt(context_, 10, 10, 1);
  g_drawpnt(context_, 11, 10, 9001);
  g_drawpnt(context_, 12, 10, 300);
  EXPECT_EQ(pixel(10, 10), kRed);
  EXPECT_EQ(pixel(11, 10), RGB(135, 0, 0));  // slot 1: 128 through the brightness curve
  EXPECT_EQ(pixel(12, 10), RGB(0, 0, 0));
  kv_set_current_color(context_, 1);
  g_drawline(context_, 20, 20, 30, 20, 1);
  EXPECT_EQ(pixel(25, 20), kRed);
  // Any other flag only moves.
  g_drawline(context_, 20, 22, 30, 22, 0);
  EXPECT_EQ(pixel(25, 22), kWhite);
  g_lineto(context_, 30, 30);
  EXPECT_EQ(pixel(30, 26), kRed);
}

TEST_F(DriverTest, NoOutputDrawsNothingAndKeepsTheBox) {
  context_->no_draw = 1;
  kv_set_current_color(context_, 1);
  g_drawline(context_, 20, 20, 30, 20, 1);
  g_fill_rectangle(context_, 50, 50, 60, 60);
  EXPECT_EQ(pixel(25, 20), kWhite);
  EXPECT_EQ(context_->drawn_box[0], 32000);
  EXPECT_EQ(context_->drawn_box[2], 0);
  context_->no_draw = 0;
  g_drawline(context_, 20, 20, 30, 25, 1);
  const int32_t box[4] = {20, 20, 30, 25};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(context_->drawn_box[i], box[i]);
}

TEST_F(DriverTest, CrosshairsLeaveAGapAndUndoThemselves) {
  context_->max_x = 400;
  context_->max_y = 300;
  kv_draw_crosshairs(context_, 100, 100);
  for (int x = 85; x <= 115; ++x) EXPECT_EQ(pixel(x, 100), kWhite) << x;
  EXPECT_NE(pixel(84, 100), kWhite);
  EXPECT_NE(pixel(100, 84), kWhite);
  EXPECT_NE(pixel(200, 100), kWhite);
  kv_draw_crosshairs(context_, 100, 100);
  for (int x = 0; x < 400; x += 7) EXPECT_EQ(pixel(x, 100), kWhite) << x;
  for (int y = 0; y < 300; y += 7) EXPECT_EQ(pixel(100, y), kWhite) << y;
}

TEST_F(DriverTest, ABowTieFillsAsTwoTriangles) {
  useViewport(0, 0, 400, 300);
  kv_set_current_color(context_, 1);
  // Corners in viewport units, y up: device y is 300 - y.
  const pnt_2d bow_tie[4] = {{100, 100}, {200, 200}, {200, 100}, {100, 200}};
  g_fill_poly(context_, bow_tie, 4, 1);
  // Split along the diagonal from the second to the fourth corner: the top
  // between the crossing lobes is filled, the bottom is not.
  EXPECT_EQ(pixel(150, 300 - 190), kRed);
  EXPECT_EQ(pixel(110, 300 - 150), kRed);
  EXPECT_EQ(pixel(190, 300 - 150), kRed);
  EXPECT_EQ(pixel(150, 300 - 110), kWhite);
  EXPECT_EQ(context_->fill_style, 1);
}

TEST_F(DriverTest, PolygonsAreClippedToTheViewportAndMarkTheirCells) {
  entity* record = kv_create_entity();
  context_->cur_entity = record;
  useViewport(50, 50, 200, 100);
  kv_set_current_color(context_, 1);
  const pnt_2d square[4] = {{-50, -50}, {300, -50}, {300, 300}, {-50, 300}};
  g_fill_poly(context_, square, 4, 1);
  EXPECT_EQ(pixel(60, 60), kRed);
  EXPECT_EQ(pixel(45, 60), kWhite);
  EXPECT_EQ(pixel(260, 60), kWhite);
  EXPECT_EQ(kv::pickCells(*record, 0), 0xFFFF);
  kv_purge_entity(record);
}

TEST_F(DriverTest, StyleZeroOnlyOutlines) {
  useViewport(260, 160, 100, 100);
  kv_set_current_color(context_, 1);
  const pnt_2d box[4] = {{10, 10}, {60, 10}, {60, 60}, {10, 60}};
  g_fill_poly(context_, box, 4, 0);
  EXPECT_EQ(pixel(320, 240), kRed);
  EXPECT_EQ(pixel(295, 225), kWhite);
}

TEST_F(DriverTest, RasterOperationCodes) {
  const int expected[] = {R2_BLACK,       R2_WHITE,       R2_NOP,         R2_NOTCOPYPEN,
                          R2_MERGEPENNOT, R2_MASKPENNOT,  R2_MERGENOTPEN, R2_MASKNOTPEN,
                          R2_MERGEPEN,    R2_NOTMERGEPEN, R2_MASKPEN,     R2_NOTMASKPEN,
                          R2_XORPEN,      R2_NOTXORPEN};
  for (int code = 0; code < 14; ++code) {
    g_set_rop(context_, code);
    EXPECT_EQ(g_set_rop(context_, 99), expected[code]) << code;
  }
  EXPECT_EQ(g_set_rop(context_, -1), R2_COPYPEN);
  EXPECT_EQ(g_set_rop(nullptr, 0), 0);
}

TEST_F(DriverTest, PrintingInLoEnglishNegatesY) {
  context_->printing = 1;
  context_->map_mode = 4;
  g_drawpnt(context_, 40, -20, 1);
  EXPECT_EQ(pixel(40, 20), kRed);
  context_->map_mode = 8;  // scalable modes keep y on a printer
  g_drawpnt(context_, 41, 20, 1);
  EXPECT_EQ(pixel(41, 20), kRed);
}

TEST_F(DriverTest, ViewportLinesMarkCellsAndRestoreTheColour) {
  entity* record = kv_create_entity();
  context_->cur_entity = record;
  useViewport(0, 0, 400, 300);
  kv_set_current_color(context_, 3);
  // Viewport y runs up: this is the line (10, 10) - (390, 290) on the device.
  EXPECT_EQ(kv_draw_line(context_, 10, 290, 390, 10, 1, 1), 0);
  EXPECT_EQ(context_->color, 3);
  EXPECT_EQ(kv::pickCells(*record, 0), (1 << 0) | (1 << 5) | (1 << 10) | (1 << 15));
  EXPECT_EQ(pixel(200, 150), kRed);
  // Outside the viewport nothing is drawn.
  EXPECT_EQ(kv_draw_line(context_, -10, -10, -5, -30, 1, 1), 0);
  kv_draw_pnt(context_, 30, 30, 1);
  EXPECT_EQ(pixel(30, 270), kRed);
  kv_purge_entity(record);
}

}  // namespace
