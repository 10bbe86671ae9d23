// The golden image of a closed wide outline filled in fill mode: a tapered
// side, a bulged side, a side filled in two parts and a plain band, joined at
// the corners.

#include "display/kvpalette.h"
#include "display/tests/golden_image.h"
#include "display/wide/tests/wide_fixture.h"

namespace {

TEST_F(WideTest, GoldenClosedOutline) {
  context_->fill_mode = 1;
  entity* outline = addPolyline(POLYLINE_CLOSED, {{1, 1, 0}, {8, 1, 0}}, {0, 0.5});
  vertexOf(vertices(outline)->head)->start_width = 0.2;
  vertexOf(vertices(outline)->head)->end_width = 0.8;
  vertexOf(vertices(outline)->head->next)->start_width = 0.5;
  vertexOf(vertices(outline)->head->next)->end_width = 0.5;
  // Split down the middle: the right of the way from (8, 6) to (1, 6) is
  // above the centre line, in the first style and colour.
  const pnt_3d two_part_start{8, 6, 0};
  entity* two_part =
      kv_construct_wide_vertex(drawing_, &two_part_start, 0.6, 0.6, 1, 1, 0.5, 0.5, 3, 5, 0, 0);
  ll_add_list_item(vertices(outline), LL_TAIL, two_part, two_part->entity_type);
  const pnt_3d last{1, 6, 0};
  entity* plain = kv_construct_vertex(drawing_, &last, 0.4, 0.4, 0, 0, 0, 0, 0, 0, 0);
  ll_add_list_item(vertices(outline), LL_TAIL, plain, plain->entity_type);
  ASSERT_EQ(kv_draw_polyline_entity(context_, outline), 0);

  const auto colourAt = [&](double x, double y) { return pixel(device(x, y).x, device(x, y).y); };
  const auto palette = [&](int32_t number) {
    return kv_get_palette_rgb(context_, kv_get_palette_index(context_, number)) & 0xFFFFFFu;
  };
  EXPECT_TRUE(inked(device(4.5, 1.2).x, device(4.5, 1.2).y));   // the taper is 0.5 wide there
  EXPECT_FALSE(inked(device(1.5, 1.2).x, device(1.5, 1.2).y));  // but under 0.3 near its start
  EXPECT_EQ(colourAt(4.5, 6.2), palette(3));
  EXPECT_EQ(colourAt(4.5, 5.8), palette(5));
  EXPECT_FALSE(inked(device(4.5, 3.5).x, device(4.5, 3.5).y));
  expectMatchesGolden(widget_->hwnd(), "wide_outline");
}

}  // namespace
