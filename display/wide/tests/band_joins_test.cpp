// Joins of neighbouring bands: miters, pieces at sharp corners, and the
// outline of many joined bands against an independent buffer of the centre
// line.

#include "display/wide/tests/wide_fixture.h"

#include "database/kvdata.h"

#include "kernel/tests/geometry_oracle.h"

#include <cmath>
#include <numbers>
#include <random>

namespace {

// Checks the joins of wide bands by drawing polylines and reading back the polygons and lines that
// were drawn. Widths, pen cap and miter limit are set before the draw call, because the joins are
// formed while drawing. Fixed cases state exact corners, one random test compares the united bands
// with a separately computed buffer, and the last asks only for finite coordinates. SetUp turns
// filling on, since bands are drawn as outlines while fill_mode is 0.
class JoinTest : public WideTest {
 protected:
  void SetUp() override {
    WideTest::SetUp();
    context_->fill_mode = 1;
  }

  // Turns back by 170 degrees, which leaves an interior angle of 10, below the limit of 15, so the
  // corner cannot be mitred.
  entity* addHairpin(int32_t pen_cap) {
    kv_set_sys_miterlimitflag(drawing_, 1);
    const double turn = 170.0 * std::numbers::pi / 180.0;
    entity* hairpin = addWide(
        0, {{1, 4, 0}, {8, 4, 0}, {8 + 5 * std::cos(turn), 4 + 5 * std::sin(turn), 0}}, 2, 2);
    auto& polyline = *static_cast<polyline_ent*>(hairpin->geometry);
    kv_set_polyline_pencap(&polyline, pen_cap);
    kv_set_polyline_miterlimit(&polyline, 15);
    kv_draw_polyline_entity(context_, hairpin);
    return hairpin;
  }
};

TEST_F(JoinTest, RightAnglesMeetInAFullMiter) {
  // outer is compared with the end of the right edge and inner with the end of the left one, so in
  // the right turn outer holds the point inside the bend. In the first case the right edges y = 0
  // and x = 7 meet at (7, 0).
  const struct {
    std::vector<pnt_3d> centre;
    pnt_2d outer, inner;
  } cases[] = {
      {{{1, 1, 0}, {6, 1, 0}, {6, 6, 0}}, {7, 0}, {5, 2}},   // left
      {{{1, 7, 0}, {6, 7, 0}, {6, 2, 0}}, {5, 6}, {7, 8}},   // right, mirrored
      {{{1, 4, 0}, {5, 4, 0}, {10, 4, 0}}, {5, 3}, {5, 5}},  // straight on
  };
  for (const auto& c : cases) {
    entity* corner = addWide(0, c.centre, 2, 2);
    kv_draw_polyline_entity(context_, corner);
    const auto drawn = polygons(corner);
    ASSERT_EQ(drawn.size(), 2u);
    expectPoints(
        drawn[0].points,
        {{c.centre[0].x, c.centre[0].y - 1}, c.outer, c.inner, {c.centre[0].x, c.centre[0].y + 1}});
    // The second band has to start at the very corners where the first one ends.
    expectPoints({drawn[1].points[0], drawn[1].points[3]}, {c.outer, c.inner});
  }
}

TEST_F(JoinTest, AHairpinPastTheMiterLimitGetsAWedgeOrASquareCorner) {
  for (const int32_t pen_cap : {0, 1}) {
    const auto drawn = polygons(addHairpin(pen_cap));
    ASSERT_EQ(drawn.size(), 3u) << pen_cap;
    // The band keeps its end.
    expectPoints(drawn[0].points, {{1, 3}, {8, 3}, {8, 5}, {1, 5}});
    // The two bands come first and the added piece last.
    const auto& piece = drawn[2].points;
    const pnt_2d middle{8, 4}, end_right{8, 3};
    if (pen_cap == 0) {
      expectPoints(piece, {middle, end_right});
      // The wedge is a triangle stored as four corners, so its last corner repeats the first.
      expectPoints({piece[3]}, {middle});
    } else {
      // The square piece starts at the band's right end corner and closes at the middle; the two
      // corners between are not checked.
      expectPoints(piece, {end_right});
      expectPoints({piece[3]}, {middle});
    }
  }
}

TEST_F(JoinTest, ABandBeforeALineIsLeftAsItIs) {
  for (const int32_t limited : {0, 1}) {
    kv_set_sys_miterlimitflag(drawing_, limited);
    entity* mixed = addWide(0, {{1, 4, 0}, {6, 4, 0}, {6, 8, 0}}, 2, 2);
    // The second vertex carries the widths of the second side, so zeroing them turns that side
    // into a line.
    vertexOf(vertices(mixed)->head->next)->start_width = 0;
    vertexOf(vertices(mixed)->head->next)->end_width = 0;
    kv_draw_polyline_entity(context_, mixed);
    const auto drawn = polygons(mixed);
    ASSERT_EQ(drawn.size(), 1u);
    expectPoints(drawn[0].points, {{1, 3}, {6, 3}, {6, 5}, {1, 5}});
    EXPECT_EQ(lines(mixed).size(), 1u);
  }
}

// Random open polylines of one width whose turns stay within a right angle:
// the joined bands cover exactly the centre line's buffer with mitred joins
// and flat ends.
TEST_F(JoinTest, JoinedBandsCoverTheBufferOfTheCentreLine) {
  // The fixed seed repeats the same polylines on each run, so a failing round can be found again.
  std::mt19937 random(39);
  std::uniform_real_distribution<double> turn(-std::numbers::pi / 2, std::numbers::pi / 2);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int round = 0; round < 40; ++round) {
    const double width = 0.1 + 0.2 * unit(random);
    std::vector<pnt_3d> centre{{1 + 2 * unit(random), 1 + 2 * unit(random), 0}};
    double heading = 2 * std::numbers::pi * unit(random);
    const int sides = 2 + round % 4;
    for (int i = 0; i < sides; ++i) {
      if (i > 0) heading += turn(random);
      // Sides are at least four widths long, while a miter at a right angle reaches back only half
      // a width, so the joins at the two ends of a side stay apart.
      const double length = width * (4 + 4 * unit(random));
      // The new point is computed from this reference before push_back can move the storage, and
      // the reference is not used afterwards.
      const pnt_3d& last = centre.back();
      centre.push_back(
          {last.x + length * std::cos(heading), last.y + length * std::sin(heading), 0});
    }
    entity* wide = addWide(0, centre, width, width);
    kv_draw_polyline_entity(context_, wide);

    // The bands are united so that places where they overlap count once.
    geometry_oracle::Polygons drawn;
    for (const DrawnPolygon& band : polygons(wide))
      drawn = geometry_oracle::unite(drawn, band.points);
    geometry_oracle::Path line;
    for (const pnt_3d& p : centre) line.push_back({p.x, p.y});
    const geometry_oracle::Polygons buffer = geometry_oracle::buffer(line, width / 2);
    const double area = geometry_oracle::area(buffer);
    EXPECT_NEAR(geometry_oracle::area(drawn), area, 1e-6 * area) << round;
    // Equal areas could still hide a shifted shape; the symmetric difference also shows where the
    // two differ.
    const geometry_oracle::Polygons difference =
        geometry_oracle::symmetricDifference(drawn, buffer);
    EXPECT_NEAR(geometry_oracle::area(difference), 0.0, 1e-6 * area) << round;
  }
}

// Zero-length sides, repeated points, hairpins, widths beyond the radius and
// vertex entities of every kind, joined with and without the miter limit.
TEST_F(JoinTest, RandomWidePolylinesDrawFinitePoints) {
  std::mt19937 random(3964);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int round = 0; round < 150; ++round) {
    kv_set_sys_miterlimitflag(drawing_, round % 2);
    context_->fill_mode = round % 3 == 0 ? 0 : 1;
    entity* wide = addPolyline(round % 5 == 0 ? POLYLINE_CLOSED : 0, {});
    // Rounds with round % 4 == 1 are odd, so pen cap 1 is tried only with the miter limit on.
    kv_set_polyline_pencap(static_cast<polyline_ent*>(wide->geometry), round % 4 == 1);
    pnt_3d at{6, 4, 0};
    for (int i = 0; i < 2 + round % 7; ++i) {
      const double pick = unit(random);
      // A pick of 0.2 or less keeps the previous point, which gives a side without length.
      if (pick > 0.2) at = {at.x + 4 * unit(random) - 2, at.y + 4 * unit(random) - 2, 0};
      // Mirrors x about 6, so 7 becomes 5.
      if (pick > 0.8) at = {12 - at.x, at.y, 0};  // a hairpin back
      const double width = unit(random) < 0.3 ? 0.0 : 3 * unit(random);
      const double bulge = unit(random) < 0.4 ? 4 * unit(random) - 2 : 0.0;
      // A bulge is the tangent of a quarter of the arc's angle: a bulge of 1 gives 180 degrees.
      const double degrees = 4 * std::atan(bulge) * 180 / std::numbers::pi;
      entity* vertex = nullptr;
      switch (i % 4) {
        case 0:
          vertex = kv_construct_vertex(drawing_, &at, width, width / 2, bulge, 0, 0, 0, 0, 0, 0);
          break;
        case 1:
          vertex = kv_construct_wide_vertex(drawing_, &at, width, width, 2, 3, unit(random),
                                            unit(random), 4, 5, degrees, 0);
          break;
        case 2: vertex = kv_construct_polyarc(drawing_, &at, degrees, 0); break;
        default: vertex = kv_construct_pnt_vertex(drawing_, 0, &at); break;
      }
      ASSERT_NE(vertex, nullptr);
      vertex->thickness = unit(random) < 0.2 ? 1.0 : 0.0;
      ll_add_list_item(vertices(wide), LL_TAIL, vertex, vertex->entity_type);
    }
    ASSERT_EQ(kv_draw_polyline_entity(context_, wide), 0);
    for (const draw_list* item : items(wide)) {
      // For items other than lines the kind is also the number of points; lines are checked in the
      // loop below.
      const int32_t count = item->kind == KV_DRAW_LINE ? 0 : item->kind;
      for (int32_t i = 0; i < count; ++i)
        ASSERT_TRUE(std::isfinite(item->points[i].x) && std::isfinite(item->points[i].y)) << round;
    }
    // One sum is enough, because an infinite or undefined term keeps it from being finite.
    for (const LineItem& line : lines(wide))
      ASSERT_TRUE(std::isfinite(line.x1 + line.y1 + line.x2 + line.y2)) << round;
  }
}

}  // namespace
