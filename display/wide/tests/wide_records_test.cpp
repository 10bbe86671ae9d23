// Wide polylines: bands of two widths, boxes of a thickness, fans along
// bulged sides, fills in one and in two parts.

#include "display/wide/tests/wide_fixture.h"

#include "database/kvdata.h"

#include <cmath>

namespace {

// Draws small polylines with kv_draw_polyline_entity, then reads back the polygons and lines
// recorded on the entity and compares them in world coordinates. Fill mode is set before the draw
// because it decides whether a band comes back as polygons or as its edges. A side takes its
// widths from the vertex it starts at, but its thickness from the one it ends on.
constexpr double kQuarterBulge = 0.414214;  // tan(22.5 degrees)

// Along +x the left is +y, and half of each width goes to either side: 4 - 1 = 3 and 4 + 1 = 5 at
// the start, 4 - 2 = 2 and 4 + 2 = 6 at the end.
TEST_F(WideTest, AStraightSideIsABandOfItsTwoWidths) {
  context_->fill_mode = 1;
  entity* side = addWide(0, {{1, 4, 0}, {11, 4, 0}}, 2, 4);
  ASSERT_EQ(kv_draw_polyline_entity(context_, side), 0);
  const auto drawn = polygons(side);
  ASSERT_EQ(drawn.size(), 1u);
  expectPoints(drawn[0].points, {{1, 3}, {11, 2}, {11, 6}, {1, 5}});
}

TEST_F(WideTest, AThickLineIsDrawnWithItsTopAndTwoVerticals) {
  entity* side = addPolyline(0, {{1, 4, 0}, {11, 4, 0}});
  // Set on vertex 0, the thickness would leave this open side flat.
  vertexEntity(side, 1)->thickness = 3;
  kv_draw_polyline_entity(context_, side);
  EXPECT_EQ(lines(side).size(), 4u);
  EXPECT_TRUE(polygons(side).empty());
}

TEST_F(WideTest, AQuarterCircleIsAFanOfTwelve) {
  context_->fill_mode = 1;
  entity* wide = addWide(0, {{2, 2, 0}, {6, 6, 0}}, 1, 1, {kQuarterBulge});
  kv_draw_polyline_entity(context_, wide);
  // A quarter turn at 7.5 degrees a chord: 90 / 7.5 = 12.
  EXPECT_EQ(polygons(wide).size(), 12u);
  EXPECT_TRUE(lines(wide).empty());

  // Without width the arc is 12 lines; the straight side after it is a band.
  entity* thin = addWide(0, {{2, 2, 0}, {6, 6, 0}, {10, 6, 0}}, 0, 0, {kQuarterBulge});
  // One nonzero width is enough for a band, here tapering from 1 to 0. The arc starts at vertex 0,
  // whose widths stay 0.
  vertexOf(vertices(thin)->head->next)->start_width = 1;
  kv_draw_polyline_entity(context_, thin);
  EXPECT_EQ(lines(thin).size(), 12u);
  EXPECT_EQ(polygons(thin).size(), 1u);
}

// A width of 3 on a radius of 1 reaches past the centre: pie slices.
TEST_F(WideTest, AWidthBeyondTheRadiusGivesPieSlicesAroundTheCentre) {
  context_->fill_mode = 1;
  const pnt_2d centre{5, 4};
  entity* wide = addWide(0, {{6, 4, 0}, {5, 5, 0}}, 3, 3, {kQuarterBulge});
  kv_draw_polyline_entity(context_, wide);
  const auto drawn = polygons(wide);
  ASSERT_EQ(drawn.size(), 12u);
  for (const DrawnPolygon& slice : drawn) {
    ASSERT_EQ(slice.points.size(), 4u);
    // With a positive bulge the centre lies on the left, so the left corners 2 and 3 collapse onto
    // it, as 1 - 1.5 is below zero. The outer edge has radius 1 + 1.5 = 2.5.
    for (const std::size_t inner : {2u, 3u}) {
      EXPECT_NEAR(slice.points[inner].x, centre.x, 1e-6);
      EXPECT_NEAR(slice.points[inner].y, centre.y, 1e-6);
    }
    EXPECT_NEAR(std::hypot(slice.points[0].x - centre.x, slice.points[0].y - centre.y), 2.5, 1e-5);
  }
}

TEST_F(WideTest, ABandIsFilledInTheNextVertexColourOnlyInFillMode) {
  for (const int32_t fill_mode : {1, 0}) {
    context_->fill_mode = fill_mode;
    entity* side = addWide(0, {{1, 4, 0}, {11, 4, 0}}, 2, 2);
    kv_set_entity_color(vertexEntity(side, 1), 5);
    kv_draw_polyline_entity(context_, side);
    const auto drawn = polygons(side);
    if (fill_mode == 1) {
      ASSERT_EQ(drawn.size(), 1u);
      EXPECT_EQ(drawn[0].fill_style, 1);
      EXPECT_EQ(drawn[0].color, 5);
      EXPECT_TRUE(lines(side).empty());
    } else {
      EXPECT_TRUE(drawn.empty());
      EXPECT_EQ(lines(side).size(), 4u);
    }
  }
}

TEST_F(WideTest, AWideVertexFillsItsBandInTwoParts) {
  context_->fill_mode = 1;
  // Marker values: the parts are painted in other styles and colours, and the context must show
  // these again after each case.
  context_->fill_style = 7;
  context_->fill_color = 8;
  // Splits are fractions of the width from the right edge, here y = 3 to 5: 3 + 0.25 * 2 = 3.5 at
  // the start, 3 + 0.75 * 2 = 4.5 at the end. At 0 only the four edges are drawn, at 1 a single
  // polygon.
  const struct {
    double split_start, split_end;
    std::size_t polygons, lines;
  } cases[] = {{0.25, 0.75, 2, 0}, {0, 0, 0, 4}, {1, 1, 1, 0}};
  for (const auto& c : cases) {
    entity* side = addPolyline(0, {});
    const pnt_3d start{1, 4, 0}, end{11, 4, 0};
    for (const pnt_3d& at : {start, end}) {
      entity* vertex = kv_construct_wide_vertex(drawing_, &at, 2, 2, 2, 3, c.split_start,
                                                c.split_end, 4, 6, 0, 0);
      ll_add_list_item(vertices(side), LL_TAIL, vertex, vertex->entity_type);
    }
    kv_draw_polyline_entity(context_, side);
    const auto drawn = polygons(side);
    ASSERT_EQ(drawn.size(), c.polygons) << c.split_start;
    EXPECT_EQ(lines(side).size(), c.lines);
    if (c.polygons == 2) {
      EXPECT_EQ(drawn[0].fill_style, 2);
      EXPECT_EQ(drawn[0].color, 4);
      expectPoints(drawn[0].points, {{1, 3}, {11, 3}, {11, 4.5}, {1, 3.5}});
      EXPECT_EQ(drawn[1].fill_style, 3);
      EXPECT_EQ(drawn[1].color, 6);
      expectPoints(drawn[1].points, {{1, 3.5}, {11, 4.5}, {11, 5}, {1, 5}});
    }
    EXPECT_EQ(context_->fill_style, 7) << c.split_start;
    EXPECT_EQ(context_->fill_color, 8);
  }
}

TEST_F(WideTest, AnOpenWidePolylineEndsFlat) {
  context_->fill_mode = 1;
  entity* open = addWide(0, {{1, 2, 0}, {6, 2, 0}, {6, 7, 0}}, 2, 2);
  kv_draw_polyline_entity(context_, open);
  const auto drawn = polygons(open);
  ASSERT_EQ(drawn.size(), 2u);
  // Start corners 0 and 3 of the first band and end corners 1 and 2 of the last stay level with
  // the end vertices, not pushed out by half the width.
  EXPECT_NEAR(drawn[0].points[0].x, 1, 1e-9);
  EXPECT_NEAR(drawn[0].points[3].x, 1, 1e-9);
  EXPECT_NEAR(drawn[1].points[1].y, 7, 1e-9);
  EXPECT_NEAR(drawn[1].points[2].y, 7, 1e-9);
}

// Extrusion along world x: the top face lies one thickness further in x.
TEST_F(WideTest, AThickBandRisesAlongTheExtrusion) {
  context_->fill_mode = 1;
  entity* side = addWide(0, {{1, 4, 0}, {5, 4, 0}}, 2, 2);
  side->coordsys = {1, 0, 0};
  vertexEntity(side, 1)->thickness = 3;
  kv_draw_polyline_entity(context_, side);
  const auto drawn = polygons(side);
  // A box has six faces; the bottom is recorded first and the top last.
  ASSERT_EQ(drawn.size(), 6u);
  const auto& bottom = drawn[0].points;
  const auto& top = drawn[5].points;
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(top[k].x, bottom[k].x + 3, 1e-4);
    EXPECT_NEAR(top[k].y, bottom[k].y, 1e-4);
  }
}

}  // namespace
