// Intersections against Boost.Geometry, object snap, the pick tool's fences
// and the print preview's sheet and ending.

#include "tools/intersections.h"
#include "tools/tests/tool_fixture.h"

#include "database/kvdata.h"
#include "display/kvpick.h"
#include "display/tests/golden_image.h"

#include <boost/geometry.hpp>

#include <random>

namespace {

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostSegment = bg::model::segment<BoostPoint>;

entity* makeEntity(int32_t type, void* geometry) {
  entity* record = kv_create_entity();
  kv_set_entity_geometry(record, type, geometry);
  return record;
}

entity* makeLine(double x1, double y1, double x2, double y2) {
  line_ent* line = kv_create_line_ent();
  kv_set_line_ent(x1, y1, 0, x2, y2, 0, line);
  return makeEntity(ENTITY_LINE, line);
}

entity* makeCircle(double cx, double cy, double r) {
  circle_ent* circle = kv_create_circle_ent();
  circle->centre = {cx, cy, 0};
  circle->radius = r;
  return makeEntity(ENTITY_CIRCLE, circle);
}

int32_t countCrossings(entity* a, entity* b) {
  const kv_intersection_finder finder;
  list_hdr* points = finder.find(a, b);
  const int32_t count = points ? points->count : -1;
  kvtools::purgePointList(points);
  kv_purge_entity(a);
  kv_purge_entity(b);
  return count;
}

TEST(Intersections, LinesAndCirclesAndExtrusions) {
  EXPECT_EQ(countCrossings(makeLine(-5, 0, 5, 0), makeCircle(0, 0, 2)), 2);
  EXPECT_EQ(countCrossings(makeLine(-5, 2, 5, 2), makeCircle(0, 0, 2)), 1);
  EXPECT_EQ(countCrossings(makeLine(0, 0, 1, 1), makeLine(3, 0, 2, 1)), 0);
  entity* tilted = makeLine(0, 0, 1, 1);
  tilted->coordsys = {0, 1, 0};
  EXPECT_EQ(countCrossings(tilted, makeLine(0, 1, 1, 0)), -1);
}

TEST(Intersections, RandomSegmentsAgreeWithBoostGeometry) {
  std::mt19937 random(49);
  std::uniform_real_distribution<double> coordinate(-10, 10);
  for (int i = 0; i < 500; ++i) {
    const double c[8] = {coordinate(random), coordinate(random), coordinate(random), coordinate(random),
                         coordinate(random), coordinate(random), coordinate(random), coordinate(random)};
    const BoostSegment s{{c[0], c[1]}, {c[2], c[3]}}, t{{c[4], c[5]}, {c[6], c[7]}};
    std::vector<BoostPoint> expected;
    bg::intersection(s, t, expected);
    entity* a = makeLine(c[0], c[1], c[2], c[3]);
    entity* b = makeLine(c[4], c[5], c[6], c[7]);
    const kv_intersection_finder finder;
    list_hdr* points = finder.find(a, b);
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->count, int32_t(expected.size())) << i;
    if (!expected.empty()) {
      const auto& p = *static_cast<const pnt_3d*>(points->head->data);
      EXPECT_NEAR(p.x, expected[0].x(), 1e-9);
      EXPECT_NEAR(p.y, expected[0].y(), 1e-9);
    }
    kvtools::purgePointList(points);
    kv_purge_entity(a);
    kv_purge_entity(b);
  }
}

class SnapTest : public ToolTest {};

TEST_F(SnapTest, EndpointAngleAndPlusZCircle) {
  entity* line = addLine({1, 1, 0}, {7, 1, 0});
  pnt_3d found{};
  // The cursor equally far from both device ends: the start.
  context_->pick_hit_line[0] = 100;
  context_->pick_hit_line[1] = 100;
  context_->pick_hit_line[3] = 200;
  context_->pick_hit_line[4] = 100;
  kv_set_osnap_properties(context_, line, nullptr, 0, KV_OSNAP_ENDPOINT, 150, 100, 0, 0, 0, nullptr);
  EXPECT_EQ(kv_osnap_entity(context_, &found), 1);
  EXPECT_EQ(found.x, 1);
  int32_t mode = -1;
  kv_get_osnap_properties(context_, 0, nullptr, nullptr, &mode, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr);
  EXPECT_EQ(mode, 0);

  arc_ent* arc = kv_create_arc_ent();
  arc->centre = {0, 0, 0};
  arc->radius = 2;
  arc->start_angle = 0;
  arc->end_angle = 90;
  entity* arc_entity = addEntity(ENTITY_ARC, arc);
  kv_set_osnap_properties(context_, arc_entity, nullptr, 0, KV_OSNAP_ANGLE, 0, 0, 0, 135, 0, nullptr);
  EXPECT_EQ(kv_osnap_entity(context_, &found), 2);
  EXPECT_NEAR(found.x, 2 * std::cos(135 * M_PI / 180), 1e-9);
  kv_get_osnap_properties(context_, 0, nullptr, nullptr, &mode, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr);
  EXPECT_EQ(mode, KV_OSNAP_ANGLE);
  kv_set_osnap_properties(context_, arc_entity, nullptr, 0, KV_OSNAP_ANGLE, 0, 0, 0, -30, 0, nullptr);
  EXPECT_EQ(kv_osnap_entity(context_, &found), 2);
  EXPECT_NEAR(found.y, 2 * std::sin(330 * M_PI / 180), 1e-9);

  entity* circle = makeCircle(0, 0, 2);
  circle->coordsys = {0, 0, 1};
  kv_set_osnap_properties(context_, circle, nullptr, 0, KV_OSNAP_FEATURE, 0, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(kv_osnap_entity(context_, &found), 0);
  kv_purge_entity(circle);
}

TEST_F(SnapTest, FencesEndAtTheirPointCapAndClearSetsThePickBox) {
  context_->pick_box = 0;
  EXPECT_EQ(kv_pick_tool(context_, 1, 0, 0, 0), 1);
  EXPECT_EQ(context_->pick_box, 10);
  const QImage before = surface();
  kv_pick_tool(context_, 6, 2, 10, 10);
  int32_t ended_at = 0;
  for (int click = 1; click <= 25 && !ended_at; ++click) {
    kv_pick_tool(context_, 6, 1, 10 + 10 * click, 10 + (click % 2) * 20);
    if (!context_->select_state.rubber_band) ended_at = click;
  }
  EXPECT_EQ(ended_at, 18);
  EXPECT_EQ(context_->pick_defpnt_count, 19);

  kv_pick_tool(context_, 1, 0, 0, 0);
  kv_pick_tool(context_, 7, 2, 10, 10);
  ended_at = 0;
  for (int click = 1; click <= 25 && !ended_at; ++click) {
    kv_pick_tool(context_, 7, 1, 10 + 10 * click, 10 + (click % 2) * 20);
    if (!context_->select_state.rubber_band) ended_at = click;
  }
  EXPECT_EQ(ended_at, 17);
  EXPECT_EQ(context_->pick_defpnt_count, 19);
  EXPECT_EQ(context_->pick_defpnts[18].x, context_->pick_defpnts[0].x);
  // A rectangle dragged and ended leaves the window as it was.
  kv_pick_tool(context_, 1, 0, 0, 0);
  const QImage clean = surface();
  kv_pick_tool(context_, 2, 2, 50, 50);
  kv_pick_tool(context_, 2, 5, 120, 90);
  kv_pick_tool(context_, 2, 1, 150, 120);
  EXPECT_EQ(surface(), clean);
  (void)before;
}

TEST_F(SnapTest, PreviewOfFourTilesAndItsEnd) {
  addLine({1, 1, 0}, {11, 8, 0});
  ASSERT_NE(kv_get_layer(context_, 0, "ZIZEVORUD"), nullptr);
  kv_set_layer_on(context_, "ZIZEVORUD");
  EXPECT_EQ(kv_print_preview(context_, 1, 0, 0, 0, 1.0, 0, 8.5, 11, 4), 1);
  const preview_state& s = context_->preview_state;
  EXPECT_EQ(s.total_width, 17);
  EXPECT_EQ(s.total_height, 22);
  const vport_tbl& sheet = *context_->vport_slot[s.preview_slot];
  const double left = sheet.view_center.x - sheet.view_height * sheet.aspect_ratio / 2;
  const double bottom = sheet.view_center.y - sheet.view_height / 2;
  EXPECT_NEAR(s.tile_x[0], left + 17 * 0.5, 1e-9);
  EXPECT_NEAR(s.tile_y[0], bottom + 22 * 0.5, 1e-9);
  EXPECT_EQ(kv_layer_on(kv_get_layer(context_, 0, "ZIZEVORUD")), 0);
  expectMatchesGolden(widget_->hwnd(), "preview_four_tiles", "tools/tests/data");
  EXPECT_EQ(kv_print_preview(context_, 0, 0, 0, 0, 1.0, 0, 8.5, 11, 4), 0);
  EXPECT_EQ(kv_get_vport(context_, 1, "KVCAD_PRINTPREVIEW"), nullptr);
  EXPECT_EQ(kv_get_layer(context_, 1, "KVCAD_PREVIEWLAYER"), nullptr);
  EXPECT_EQ(kv_layer_on(kv_get_layer(context_, 0, "ZIZEVORUD")), 1);
  EXPECT_EQ(context_->vport_slot[0]->status, 1);
  EXPECT_GE(kv_which_vport(context_, 200, 150), 0);
}

}  // namespace
