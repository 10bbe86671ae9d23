// Golden images of whole draws: lines of every kind, the point symbols, and
// grids with the UCS icon in four viewports. A few pixels are checked
// against device points worked out by hand, so that a golden cannot bless a
// wrong transform.

#include "display/curves/tests/curve_fixture.h"
#include "display/kvdraw.h"
#include "display/kvgrid.h"
#include "display/kvpalette.h"
#include "display/tests/golden_image.h"

#include "database/kvtable.h"

#include <array>

namespace {

class DrawGoldens : public CurveTest {
 protected:
  COLORREF colourOf(int32_t number) const {
    return kv_get_palette_rgb(context_, kv_get_palette_index(context_, number)) & 0xFFFFFFu;
  }

  // Four viewports showing world (0, 0) - (12, 9), each on a quarter of the
  // window; their slots, upper left, upper right, lower left, lower right.
  std::array<int32_t, 4> quarters() {
    const char* names[] = {"UPPER_LEFT", "UPPER_RIGHT", "LOWER_LEFT", "LOWER_RIGHT"};
    const pnt_2d corners[] = {{0, 0.5}, {0.5, 0.5}, {0, 0}, {0.5, 0}};
    const double world[4] = {0, 0, 12, 9};
    kv_set_vport_status(context_, 0, 0);
    std::array<int32_t, 4> places{};
    for (int i = 0; i < 4; ++i) {
      kv_update_vport_table(drawing_, 0, kv_create_vport_tbl(names[i]));
      places[i] = kv_assign_vport(context_, names[i]);
      const pnt_2d upper{corners[i].x + 0.5, corners[i].y + 0.5};
      kv_set_vport_loc(context_, places[i], &corners[i], &upper);
      kv_set_vport_world(context_, places[i], world);
      EXPECT_EQ(kv_set_vport_status(context_, 1, places[i]), 0);
    }
    kv_resize_vports(context_, 400, 300);
    return places;
  }
};

TEST_F(DrawGoldens, Lines) {
  planAndOblique();
  kv_set_vport_ucsicon_status(context_, 0, 0);
  addLineType("DASHED", {0.5, -0.25});
  addLayer("LOCKED", KV_LAYER_LOCKED);
  addLayer("WALLS", 0);
  addLine({0.5, 8, 0}, {5.5, 8, 0});
  kv_set_entity_line_style(addLine({0.5, 7, 0}, {5, 7, 0}), "DASHED");
  kv_set_entity_layer(addLine({0.5, 6, 0}, {5.5, 6, 0}), "LOCKED");
  entity* by_layer = addLine({0.5, 5, 0}, {5.5, 5, 0});
  kv_set_entity_layer(by_layer, "WALLS");
  by_layer->color = KV_BYLAYER;
  addLine({0.5, 4, 0}, {5.5, 4, 2}, ENTITY_3DLINE);
  entity* wall = addLine({1, 2, 0}, {3, 3, 0});
  wall->thickness = 1.5;
  ray_ent* ray = kv_create_ray_ent();
  *ray = {{3, 1, 0}, {1, 0, 0}};
  addEntity(ENTITY_RAY, ray);
  ray_ent* xline = kv_create_ray_ent();
  *xline = {{1, 1, 0}, {0.6, 0.8, 0}};
  addEntity(ENTITY_XLINE, xline);
  pnt_ent* post = kv_create_pnt_ent();
  *post = {};
  post->pnt = {5, 2, 0};
  entity* thick_point = addEntity(ENTITY_POINT, post);
  thick_point->thickness = 2;
  ASSERT_EQ(kv_draw_it(context_), 0);

  EXPECT_EQ(pixel(device(3, 8).x, device(3, 8).y), RGB(255, 0, 0));
  // Six whole patterns starting halfway into a dash: dash to 0.75, a gap
  // to 1, a whole dash to 1.5.
  EXPECT_FALSE(inked(device(0.875, 7).x, device(0.875, 7).y));
  EXPECT_TRUE(inked(device(1.25, 7).x, device(1.25, 7).y));
  EXPECT_EQ(pixel(device(3, 6).x, device(3, 6).y), colourOf(9007));
  EXPECT_EQ(pixel(device(3, 5).x, device(3, 5).y), colourOf(3));
  // The ray stops at the left viewport's right edge.
  EXPECT_TRUE(inked(199, device(0, 1).y));
  expectMatchesGolden(widget_->hwnd(), "lines");
}

TEST_F(DrawGoldens, PointSymbols) {
  kv_set_vport_ucsicon_status(context_, 0, 0);
  kv_set_sys_pdsize(drawing_, 0.5);
  const auto at = [](int i) { return pnt_3d{0.6 + 1.2 * (i % 10), 8.5 - 0.95 * (i / 10), 0}; };
  for (int code = 0; code <= 86; ++code) addPoint(at(code), code);
  addPoint(at(87), -5);
  ASSERT_EQ(kv_draw_it(context_), 0);
  kv_set_sys_pdmode(drawing_, 1);
  ASSERT_EQ(kv_draw_entity(context_, addPoint(at(88), -5)), 0);

  // Inked pixels of the figure around a point.
  const auto ink = [&](pnt_3d p) {
    int count = 0;
    for (int dy = -12; dy <= 12; ++dy)
      for (int dx = -12; dx <= 12; ++dx)
        count += inked(device(p.x, p.y).x + dx, device(p.x, p.y).y + dy);
    return count;
  };
  EXPECT_EQ(pixel(device(0.6, 8.5).x, device(0.6, 8.5).y), RGB(255, 0, 0));  // code 0: a dot
  EXPECT_EQ(ink(at(1)), 0);
  // -5 draws the figure of 5, only in point display mode 1.
  EXPECT_EQ(ink(at(87)), 0);
  EXPECT_GT(ink(at(5)), 20);
  EXPECT_NEAR(ink(at(88)), ink(at(5)), ink(at(5)) / 10);
  expectMatchesGolden(widget_->hwnd(), "point_symbols");
}

TEST_F(DrawGoldens, GridStylesAndTheUcsIcon) {
  const auto places = quarters();
  context_->vport_slot[places[2]]->view_direction = {0, -1, 0};
  for (int i = 0; i < 4; ++i) {
    vport_tbl* viewport = context_->vport_slot[places[i]];
    kv_set_grid_style(i, 1, 3.0, 3.0, viewport);
    kv_set_grid_status(1, viewport);
    kv_set_vport_ucsicon_status(context_, places[i], 1);
  }
  kv_reset_vport(context_, 9000);
  ASSERT_EQ(kv_draw_it(context_), 0);

  // Grid lines every 3 units: a quarter is 200 x 150 pixels for 12 x 9 units.
  const int column = static_cast<int>(std::lround(3 * 200.0 / 12));
  EXPECT_TRUE(inked(column, 75));         // style 0, upper left: a full column
  EXPECT_FALSE(inked(200 + column, 75));  // style 1, upper right: only crosses
  // The front view in the lower left shows its own icon, Z where the plan's
  // shows Y; the compared squares hold no grid line.
  int differing = 0, icon = 0;
  for (int y = 112; y < 148; ++y)
    for (int x = 5; x < 40; ++x) {
      differing += pixel(x, y) != pixel(x, y + 150);
      icon += inked(x, y);
    }
  EXPECT_GT(icon, 100);
  EXPECT_GT(differing, 10);
  expectMatchesGolden(widget_->hwnd(), "grids_and_icons");
}

}  // namespace
