// The driver on the window's pixels.

#include "display/kvattrib.h"
#include "display/kvdriver.h"
#include "display/kvpalette.h"
#include "display/kvrender.h"
#include "display/tests/display_fixture.h"
#include "display/transforms/device_rules.h"

#include "database/kventplaces.h"
#include "platform/gdi/device_contexts.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/tests/image_match.h"

#include <array>
#include <cmath>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include <QImage>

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

// A band thinner than a pixel, filled whole, sets the pixels and marks the pick cells of
// its triangles filled one by one, along either diagonal: at every angle, across pixel
// boundaries, from a pixel to many long.
TEST_F(DriverTest, ABandThinnerThanAPixelFillsAsItsTriangles) {
  useViewport(0, 0, 400, 300);
  kv_set_current_color(context_, 1);
  entity* record = kv_create_entity();
  context_->cur_entity = record;
  using Band = std::array<pnt_2d, 4>;
  const auto drawn = [&](const auto& fill) {
    RECT all{0, 0, 400, 300};
    FillRect(context_->hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    kv::placesOf(*record)->pick_cells[0] = 0;
    fill();
    return std::pair(ui::Window::fromHandle(widget_->hwnd())->surface()->pixels().copy(),
                     kv::pickCells(*record, 0));
  };
  const QImage blank = drawn([] {}).first;
  const auto triangles = [&](Band c, std::array<int, 6> corners) {
    return [this, c, corners] {
      for (int t = 0; t < 6; t += 3) {
        const pnt_2d triangle[4] = {c[corners[t]], c[corners[t + 1]], c[corners[t + 2]],
                                    c[corners[t]]};
        g_fill_poly(context_, triangle, 4, 1);
      }
    };
  };
  int flat = 0;
  for (double degrees = 0; degrees < 360; degrees += 15)
    for (const double length : {0.7, 3.0, 41.3, 180.0})
      for (const double width : {0.05, 0.3, 0.9})
        for (const pnt_2d& start : {pnt_2d{200.25, 150.5}, pnt_2d{12.5, 287.49}}) {
          const double a = degrees * std::numbers::pi / 180;
          const pnt_2d along{std::cos(a) * length, std::sin(a) * length};
          const pnt_2d across{-std::sin(a) * width, std::cos(a) * width};
          const pnt_2d end{start.x + along.x, start.y + along.y};
          const Band band{start, end, pnt_2d{end.x + across.x, end.y + across.y},
                          pnt_2d{start.x + across.x, start.y + across.y}};
          std::set<std::pair<int32_t, int32_t>> pixels;
          for (const pnt_2d& corner : band)
            pixels.insert({kvview::roundViewport(corner.x), kvview::roundViewport(corner.y)});
          if (pixels.size() != 2) continue;
          ++flat;
          SCOPED_TRACE(testing::Message() << degrees << " degrees, " << length << " long, " << width
                                          << " wide from " << start.x);
          const auto expected = drawn(triangles(band, {0, 1, 2, 2, 3, 0}));
          ASSERT_NE(expected.first, blank);
          const auto crossed = drawn(triangles(band, {0, 1, 3, 1, 2, 3}));
          ASSERT_TRUE(imagesMatch(expected.first, crossed.first, "triangles"));
          ASSERT_EQ(crossed.second, expected.second);
          Band whole = band;
          const auto filled = drawn([&] { kv_fill_poly(context_, whole.data(), 4, 1); });
          ASSERT_TRUE(imagesMatch(expected.first, filled.first, "filled"));
          ASSERT_EQ(filled.second, expected.second);
        }
  EXPECT_GT(flat, 150);
  kv_purge_entity(record);
}

// A figure filled on the display with the brush and pen kept for its colour and hatch
// sets the pixels that one filled with a brush and pen made for it does, and leaves the
// pen and brush it found selected: through more colours than are kept, each colour
// solid and hatched, met again after others took its place.
TEST_F(DriverTest, FiguresFillAsWithTheirOwnBrushAndPen) {
  useViewport(0, 0, 400, 300);
  HDC dc = context_->hdc;
  struct Case {
    int32_t color;
    int32_t style;
    std::array<POINT, 3> corners;  // viewport pixels, y up
  };
  std::vector<Case> cases;
  const int32_t styles[] = {1, 4, 2, 5, 6, 1, 7, 2};
  for (int32_t i = 0; i < 40; ++i) {
    const int32_t x = 10 + (i * 37) % 300, y = 10 + (i * 53) % 200;
    cases.push_back({1 + i % 20, styles[i % 8], {{{x, y}, {x + 80, y + 20}, {x + 30, y + 70}}}});
  }
  const auto pixels = [&] {
    return ui::Window::fromHandle(widget_->hwnd())->surface()->pixels().copy();
  };
  const auto hatchOf = [](int32_t style) {
    return std::array{-1, -1, -1, -1, HS_BDIAGONAL, HS_FDIAGONAL, HS_DIAGCROSS, HS_CROSS}[style];
  };
  RECT all{0, 0, 400, 300};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  const QImage blank = pixels();
  HBRUSH found = CreateSolidBrush(RGB(1, 2, 3));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "colour " << c.color << ", style " << c.style);
    // The old pixels stay under the new figure: every figure is drawn over them.
    const QImage before = pixels();
    kv_set_current_color(context_, c.color);
    SelectObject(dc, found);
    std::array<pnt_2d, 3> corners;
    for (std::size_t k = 0; k < 3; ++k)
      corners[k] = {double(c.corners[k].x), double(c.corners[k].y)};
    g_fill_poly(context_, corners.data(), 3, c.style);
    EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_BRUSH)), found);
    EXPECT_EQ(SelectObject(dc, context_->pen), context_->pen);
    const QImage kept = pixels();
    // The same figure over the same pixels with objects made for it alone.
    ui::Window::fromHandle(widget_->hwnd())->surface()->pixels() = before;
    const COLORREF colour = kv_get_palette_rgb(context_, kv_get_palette_index(context_, c.color));
    const int hatch = hatchOf(c.style);
    HBRUSH brush = hatch < 0 ? CreateSolidBrush(colour) : CreateHatchBrush(hatch, colour);
    HPEN pen = hatch < 0 ? CreatePen(PS_SOLID, 0, colour) : nullptr;
    HGDIOBJ old_brush = SelectObject(dc, brush);
    HGDIOBJ old_pen = pen ? SelectObject(dc, pen) : nullptr;
    std::array<POINT, 3> device;
    for (std::size_t k = 0; k < 3; ++k) device[k] = {c.corners[k].x, 300 - c.corners[k].y};
    Polygon(dc, device.data(), 3);
    if (pen) DeleteObject(SelectObject(dc, old_pen));
    DeleteObject(SelectObject(dc, old_brush));
    ASSERT_TRUE(imagesMatch(pixels(), kept, "kept"));
  }
  EXPECT_NE(pixels(), blank);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(found);
}

// A triangle wholly inside the viewport reaches the device as the viewport's four cuts
// leave it: each starts it from its last corner, so the device gets it turned by one.
// Under a hatch the line-type pen outlines it, and a dashed one shows where it starts.
TEST_F(DriverTest, ATriangleInsideTheViewportReachesTheDeviceAsTheCutsLeaveIt) {
  useViewport(0, 0, 400, 300);
  HDC dc = context_->hdc;
  const auto pixels = [&] {
    return ui::Window::fromHandle(widget_->hwnd())->surface()->pixels().copy();
  };
  const auto fresh = [&] {
    RECT all{0, 0, 400, 300};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  };
  kv_set_current_color(context_, 1);
  g_create_pen(context_, 2, 1, 3);
  const std::array<std::array<POINT, 3>, 4> triangles{{{{{20, 30}, {170, 60}, {60, 250}}},
                                                       {{{300, 20}, {390, 280}, {210, 200}}},
                                                       {{{0, 0}, {400, 0}, {0, 300}}},
                                                       {{{120, 140}, {121, 290}, {350, 141}}}}};
  int turnShows = 0;
  for (const auto& corners : triangles) {
    SCOPED_TRACE(testing::Message() << "from " << corners[0].x << ", " << corners[0].y);
    fresh();
    std::array<pnt_2d, 3> points;
    for (std::size_t k = 0; k < 3; ++k) points[k] = {double(corners[k].x), double(corners[k].y)};
    g_fill_poly(context_, points.data(), 3, 4);
    const QImage drawn = pixels();
    // The same triangle on the device, started from a given corner, with a brush made for it.
    const auto onDevice = [&](std::size_t start) {
      fresh();
      HBRUSH brush = CreateHatchBrush(
          HS_BDIAGONAL, kv_get_palette_rgb(context_, kv_get_palette_index(context_, 1)));
      HGDIOBJ old_brush = SelectObject(dc, brush);
      std::array<POINT, 3> device;
      for (std::size_t k = 0; k < 3; ++k) {
        const POINT& corner = corners[(start + k) % 3];
        device[k] = {corner.x, 300 - corner.y};
      }
      Polygon(dc, device.data(), 3);
      DeleteObject(SelectObject(dc, old_brush));
      return pixels();
    };
    EXPECT_TRUE(imagesMatch(onDevice(2), drawn, "device"));
    turnShows += drawn != onDevice(0);
  }
  EXPECT_GT(turnShows, 0);
  g_delete_pen(context_);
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

// A viewport line and a one-pixel one in a colour of their own draw in it, or in the
// temporary colour that wins over every other, whether that colour is current already
// or not, and leave current the colour current before them, or else the temporary one.
TEST_F(DriverTest, ViewportLinesDrawInTheirColourOrTheTemporaryOne) {
  entity* record = kv_create_entity();
  context_->cur_entity = record;
  useViewport(0, 0, 400, 300);
  struct Case {
    int32_t temp, current, asked, drawn, after;
  };
  const Case cases[] = {{256, 3, 3, 3, 3}, {256, 3, 5, 5, 3}, {1, 1, 5, 1, 1},
                        {1, 3, 3, 1, 1},   {1, 3, 1, 1, 1},   {9002, 3, 3, 9002, 9002},
                        {-1, 4, 4, 4, 4},  {-1, 4, 2, 2, 4}};
  int32_t y = 10;
  for (const Case& c : cases) {
    kv_set_temp_color(context_, 256);
    kv_set_current_color(context_, c.current);
    kv_set_temp_color(context_, c.temp);
    kv_draw_line(context_, 10, 300 - y, 380, 300 - y, c.asked, 1);
    kv_draw_line(context_, 390, 300 - y, 390, 300 - y, c.asked, 1);
    // The palette colour's red, green and blue, without its flag byte.
    const COLORREF drawn =
        kv_get_palette_rgb(context_, kv_get_palette_index(context_, c.drawn)) & 0xFFFFFF;
    EXPECT_EQ(pixel(200, y), drawn) << c.temp << " " << c.current << " " << c.asked;
    EXPECT_EQ(pixel(390, y), drawn) << c.temp << " " << c.current << " " << c.asked;
    EXPECT_EQ(context_->color, c.after) << c.temp << " " << c.current << " " << c.asked;
    y += 10;
  }
  kv_set_temp_color(context_, 256);
  kv_purge_entity(record);
}

}  // namespace
