// Intersections against Boost.Geometry, object snap, the pick tool's fences
// and the print preview's sheet and ending.

#include "kernel/support/list_walk.h"
#include "tools/intersections.h"
#include "tools/tests/tool_fixture.h"

#include "database/kvconvert.h"
#include "database/kvdata.h"
#include "kernel/kvpolygon.h"
#include "display/kvdraw.h"
#include "display/kvpick.h"
#include "display/tests/golden_image.h"
#include "kernel/tests/geometry_oracle.h"
#include "platform/gdi/tests/image_match.h"

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace {

// The returned entity belongs to no drawing, so whoever makes it must purge it. The entity takes
// the geometry record along: the tests purge the entity and never the record.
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

// Consumes both entities, so callers can build them inside the call. A null result from find
// becomes -1, which keeps a refused pair apart from a pair that was examined and has no crossing,
// whose empty list gives 0.
int32_t countCrossings(entity* a, entity* b) {
  const kv_intersection_finder finder;
  list_hdr* points = finder.find(a, b);
  const int32_t count = points ? points->count : -1;
  kvtools::purgePointList(points);
  kv_purge_entity(a);
  kv_purge_entity(b);
  return count;
}

// The line y = 0 cuts the circle at (-2, 0) and (2, 0), while y = 2 only touches it at (0, 2). The
// third pair would meet at (1.5, 1.5) if extended, beyond both segments, so it counts nothing.
TEST(Intersections, LinesAndCirclesAndExtrusions) {
  EXPECT_EQ(countCrossings(makeLine(-5, 0, 5, 0), makeCircle(0, 0, 2)), 2);
  EXPECT_EQ(countCrossings(makeLine(-5, 2, 5, 2), makeCircle(0, 0, 2)), 1);
  EXPECT_EQ(countCrossings(makeLine(0, 0, 1, 1), makeLine(3, 0, 2, 1)), 0);
  entity* tilted = makeLine(0, 0, 1, 1);
  // In x and y these two segments cross at (0.5, 0.5). The extrusion along y alone makes find
  // return null, hence -1 and not 1.
  tilted->coordsys = {0, 1, 0};
  EXPECT_EQ(countCrossings(tilted, makeLine(0, 1, 1, 0)), -1);
}

// The generator has a constant seed, so a failing index i printed by the assertion can be run
// again with the same segments.
TEST(Intersections, RandomSegmentsAgreeWithBoostGeometry) {
  std::mt19937 random(49);
  std::uniform_real_distribution<double> coordinate(-10, 10);
  for (int i = 0; i < 500; ++i) {
    // Elements of a braced list are evaluated left to right, which ties each coordinate to a
    // definite draw. As arguments of one function call their order would be unspecified.
    const double c[8] = {coordinate(random), coordinate(random), coordinate(random),
                         coordinate(random), coordinate(random), coordinate(random),
                         coordinate(random), coordinate(random)};
    const line_2d s{{c[0], c[1]}, {c[2], c[3]}}, t{{c[4], c[5]}, {c[6], c[7]}};
    const std::vector<pnt_2d> expected = geometry_oracle::crossings(s, t);
    entity* a = makeLine(c[0], c[1], c[2], c[3]);
    entity* b = makeLine(c[4], c[5], c[6], c[7]);
    const kv_intersection_finder finder;
    list_hdr* points = finder.find(a, b);
    // An empty list is required even where the segments miss each other; null would mean the pair
    // was not handled.
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->count, int32_t(expected.size())) << i;
    // Two random segments cross in at most one point, barring a chance overlap, so comparing the
    // first point is enough once the counts agree.
    if (!expected.empty()) {
      const auto& p = *static_cast<const pnt_3d*>(points->head->data);
      EXPECT_NEAR(p.x, expected[0].x, 1e-9);
      EXPECT_NEAR(p.y, expected[0].y, 1e-9);
    }
    kvtools::purgePointList(points);
    kv_purge_entity(a);
    kv_purge_entity(b);
  }
}

class SnapTest : public ToolTest {};

// A polyline through the points: plane (poly_2d vertices), in space (poly_3d)
// or, with POLYLINE_MESH, a 1 x n mesh.
entity* makePolyline(const data_area* drawing, const std::vector<pnt_2d>& corners, int32_t flags) {
  list_hdr* points = ll_create_list();
  for (const pnt_2d& p : corners) {
    auto* vertex = kv_create_poly_3d();
    *vertex = {0, p.x, p.y, 0};
    // Appending at the tail keeps the corners in their given order, which decides the segments.
    // Plane polylines start from poly_3d vertices as well, with z = 0.
    ll_add_list_item(points, LL_TAIL, vertex, LL_POLY_3D);
  }
  polyline_ent* polyline = flags & POLYLINE_MESH ? kv_convert_surface_to_polyline(
                                                       drawing, points, 1, int32_t(corners.size()))
                                                 : kv_convert_polygon_to_polyline(drawing, points);
  // The corner list serves only the conversion and is released here; the entity returned below
  // carries the polyline alone.
  kv_purge_polygon(points);
  // Assigned outright, not combined, so the polyline ends up with exactly the requested flags
  // whichever conversion made it.
  polyline->flags = flags;
  return makeEntity(ENTITY_POLYLINE, polyline);
}

// Two segments rising to (2, 2) and falling again, symmetric about x = 2, so the expected
// crossings can be read off by hand.
entity* roof(const data_area* drawing, int32_t flags) {
  return makePolyline(drawing, {{0, 0}, {2, 2}, {4, 0}}, flags);
}

// Angles are in degrees, counterclockwise from the x axis: 180 to 360 is the lower half of the
// circle.
entity* makeArc(double cx, double cy, double r, double start, double end) {
  arc_ent* arc = kv_create_arc_ent();
  *arc = {{cx, cy, 0}, r, start, end};
  return makeEntity(ENTITY_ARC, arc);
}

// Crossed at its vertex (2, 2), the polyline meets a line once per segment
// and an arc once, the consecutive duplicate removed.
TEST_F(SnapTest, PolylineCrossedAtItsVertex) {
  for (const int32_t flags : {0, int32_t(POLYLINE_3D)}) {
    SCOPED_TRACE(flags);
    EXPECT_EQ(countCrossings(makeLine(2, 0, 2, 4), roof(drawing_, flags)), 2);
    // The arc's lowest point, at 270 degrees, is (2, 3 - 1) = (2, 2), so it touches the polyline
    // exactly at the vertex.
    EXPECT_EQ(countCrossings(makeArc(2, 3, 1, 180, 360), roof(drawing_, flags)), 1);
    // The polyline comes first here, so both argument orders are covered. The line y = 1 meets the
    // two slopes at (1, 1) and (3, 1).
    EXPECT_EQ(countCrossings(roof(drawing_, flags), makeLine(0, 1, 4, 1)), 2);
  }
  // A mesh is not intersected at all: find returns null although the same corners gave two points
  // above.
  EXPECT_EQ(countCrossings(makeLine(2, 0, 2, 4), roof(drawing_, POLYLINE_MESH)), -1);
}

TEST_F(SnapTest, RandomPolylinesAgreeWithBoostGeometry) {
  std::mt19937 random(4949);
  std::uniform_real_distribution<double> coordinate(-10, 10);
  // The finder and the oracle may list crossings in different orders, so both are sorted by x
  // before they are compared pair by pair.
  const auto byX = [](const auto& p, const auto& q) { return p.first < q.first; };
  for (int i = 0; i < 200; ++i) {
    std::vector<pnt_2d> corners(5);
    for (pnt_2d& p : corners) p = {coordinate(random), coordinate(random)};
    const double c[4] = {coordinate(random), coordinate(random), coordinate(random),
                         coordinate(random)};
    std::vector<std::pair<double, double>> expected, found;
    for (const pnt_2d& p : geometry_oracle::crossings({{c[0], c[1]}, {c[2], c[3]}}, corners))
      expected.push_back({p.x, p.y});
    entity* line = makeLine(c[0], c[1], c[2], c[3]);
    // Odd rounds use a polyline in space and even rounds a plane one, so each kind gets 100 of the
    // 200 rounds.
    entity* polyline = makePolyline(drawing_, corners, i % 2 ? POLYLINE_3D : 0);
    const kv_intersection_finder finder;
    list_hdr* points = finder.find(line, polyline);
    ASSERT_NE(points, nullptr);
    for (const list_item* item : vorn::items(points)) {
      const auto& p = *static_cast<const pnt_3d*>(item->data);
      found.push_back({p.x, p.y});
    }
    std::ranges::sort(expected, byX);
    std::ranges::sort(found, byX);
    // Must stop the test on a mismatch, because the loop below indexes expected by the size of
    // found.
    ASSERT_EQ(found.size(), expected.size()) << i;
    for (std::size_t k = 0; k < found.size(); ++k) {
      EXPECT_NEAR(found[k].first, expected[k].first, 1e-9);
      EXPECT_NEAR(found[k].second, expected[k].second, 1e-9);
    }
    kvtools::purgePointList(points);
    kv_purge_entity(line);
    kv_purge_entity(polyline);
  }
}

TEST_F(SnapTest, EndpointAngleAndPlusZCircle) {
  entity* line = addLine({1, 1, 0}, {7, 1, 0});
  pnt_3d found{};
  // The cursor equally far from both device ends: the start.
  context_->pick_hit_line[0] = 100;
  context_->pick_hit_line[1] = 100;
  context_->pick_hit_line[3] = 200;
  context_->pick_hit_line[4] = 100;
  // The cursor (150, 100) lies 50 from each device end, (100, 100) and (200, 100). The tie has to
  // resolve to the line's start, whose x is 1.
  kv_set_osnap_properties(context_, line, nullptr, 0, KV_OSNAP_ENDPOINT, 150, 100, 0, 0, 0,
                          nullptr);
  EXPECT_EQ(kv_osnap_entity(context_, &found), 1);
  EXPECT_EQ(found.x, 1);
  // Starts at a value that is neither 0 nor a snap mode, so the check below fails if the call
  // leaves it unwritten.
  int32_t mode = -1;
  kv_get_osnap_properties(context_, 0, nullptr, nullptr, &mode, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr);
  // A snap that returned 1 has cleared the mode. The angle snap below returns 2 and keeps its
  // mode, so the two results differ in more than their number.
  EXPECT_EQ(mode, 0);

  arc_ent* arc = kv_create_arc_ent();
  arc->centre = {0, 0, 0};
  arc->radius = 2;
  arc->start_angle = 0;
  arc->end_angle = 90;
  entity* arc_entity = addEntity(ENTITY_ARC, arc);
  // 135 degrees lies outside the arc's 0 to 90. The snap still gives the point on the full circle,
  // x = 2 cos 135 = -1.414, and reports 2 instead of 1.
  kv_set_osnap_properties(context_, arc_entity, nullptr, 0, KV_OSNAP_ANGLE, 0, 0, 0, 135, 0,
                          nullptr);
  EXPECT_EQ(kv_osnap_entity(context_, &found), 2);
  EXPECT_NEAR(found.x, 2 * std::cos(135 * M_PI / 180), 1e-9);
  kv_get_osnap_properties(context_, 0, nullptr, nullptr, &mode, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr);
  EXPECT_EQ(mode, KV_OSNAP_ANGLE);
  // A negative angle is accepted: -30 names the same point as 330, with y = -1, again off the arc.
  kv_set_osnap_properties(context_, arc_entity, nullptr, 0, KV_OSNAP_ANGLE, 0, 0, 0, -30, 0,
                          nullptr);
  EXPECT_EQ(kv_osnap_entity(context_, &found), 2);
  EXPECT_NEAR(found.y, 2 * std::sin(330 * M_PI / 180), 1e-9);

  entity* circle = makeCircle(0, 0, 2);
  // The extrusion is written out as +Z. With it, a feature snap on the circle is expected to find
  // nothing and return 0.
  circle->coordsys = {0, 0, 1};
  kv_set_osnap_properties(context_, circle, nullptr, 0, KV_OSNAP_FEATURE, 0, 0, 0, 0, 0, nullptr);
  EXPECT_EQ(kv_osnap_entity(context_, &found), 0);
  kv_purge_entity(circle);
}

// Ellipses divide into the kernel's points, turned to the major axis, and
// give the point at an angle. The cursor lies at the picked chord's end A,
// so its world end C is the reference point.
TEST_F(SnapTest, EllipseDivisionAndAnglePoints) {
  // One row of the table. A result of 0 means no point, 1 a point on the ellipse or its piece, 2 a
  // point at an angle the piece does not cover. The snap angle stands last with a default, so only
  // the angle rows give it.
  struct Case {
    const char* name;
    pnt_3d major_axis;
    double ratio, start, end;
    int32_t mode, sub_mode;
    pnt_3d reference;
    int32_t result;
    pnt_3d expected;
    double snap_angle = 0;
  };
  // The rounded turn differs from two pi by about 2e-11, far inside the 7.28e-07 that
  // isWholeEllipse allows, so these rows describe closed ellipses.
  const double half_turn = M_PI, whole = 6.2831853072;
  // Each ellipse has its centre at (6, 4.5) and half axes 2 and, at ratio 0.5, 1. The octant row
  // has x one unit from the centre, so y rises by sqrt(1 - 0.25) = sqrt(0.75); an equal step of
  // angle would give another x. On the upright ellipse, 90 degrees gives (5, 4.5), a quarter turn
  // from the major axis and not from the world's x axis.
  const Case cases[] = {
      {"quadrant", {2, 0, 0}, 0.5, 0, whole, KV_OSNAP_QUADRANT, 0, {6, 5.4, 0}, 1, {6, 5.5, 0}},
      {"quadrant turned upright",
       {0, 2, 0},
       0.5,
       0,
       whole,
       KV_OSNAP_QUADRANT,
       0,
       {5.1, 4.5, 0},
       1,
       {5, 4.5, 0}},
      {"octant at equal steps of x",
       {2, 0, 0},
       0.5,
       0,
       whole,
       KV_OSNAP_OCTANT,
       0,
       {7, 5.4, 0},
       1,
       {7, 4.5 + std::sqrt(0.75), 0}},
      {"middle of a whole ellipse is its first point",
       {2, 0, 0},
       0.5,
       0,
       whole,
       KV_OSNAP_MIDPOINT,
       0,
       {4, 4.5, 0},
       1,
       {8, 4.5, 0}},
      {"middle of a half",
       {2, 0, 0},
       0.5,
       0,
       half_turn,
       KV_OSNAP_MIDPOINT,
       0,
       {8, 4.5, 0},
       1,
       {6, 5.5, 0}},
      {"end of a half",
       {2, 0, 0},
       0.5,
       0,
       half_turn,
       KV_OSNAP_FEATURE,
       0,
       {8, 4.5, 0},
       1,
       {4, 4.5, 0}},
      {"start of a half",
       {2, 0, 0},
       0.5,
       0,
       half_turn,
       KV_OSNAP_FEATURE,
       -2,
       {4, 4.5, 0},
       1,
       {8, 4.5, 0}},
      {"nearest end of a half",
       {2, 0, 0},
       0.5,
       0,
       half_turn,
       KV_OSNAP_ENDPOINT,
       0,
       {4.2, 4.6, 0},
       1,
       {4, 4.5, 0}},
      {"flat ellipse", {2, 0, 0}, 0, 0, whole, KV_OSNAP_QUADRANT, 0, {6, 4.5, 0}, 0, {}},
      {"angle on an upright ellipse",
       {0, 2, 0},
       0.5,
       0,
       whole,
       KV_OSNAP_ANGLE,
       0,
       {},
       1,
       {5, 4.5, 0},
       90},
      {"angle off a half",
       {2, 0, 0},
       0.5,
       0,
       half_turn,
       KV_OSNAP_ANGLE,
       0,
       {},
       2,
       {6, 3.5, 0},
       270},
  };
  context_->pick_hit_line[0] = 100;
  context_->pick_hit_line[1] = 100;
  context_->pick_hit_line[3] = 200;
  context_->pick_hit_line[4] = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ellipse_ent* record = kv_create_ellipse_ent();
    *record = {{6, 4.5, 0}, c.major_axis, c.ratio, c.start, c.end};
    entity* ellipse = makeEntity(ENTITY_ELLIPSE, record);
    context_->pick_hit_points[0] = c.reference;
    // The chord's other end is put well away from the ellipse, so a reference point wrongly taken
    // between the ends would show: for the first quadrant row the halfway point (3, 2.7) lies
    // nearest to (4, 4.5), not (6, 5.5).
    context_->pick_hit_points[1] = {0, 0, 0};
    kv_set_osnap_properties(context_, ellipse, nullptr, 0, c.mode, 100, 100, c.sub_mode,
                            c.snap_angle, 0, nullptr);
    // Filled with -1 so that the rows without a point can check that the failed snap left x alone.
    pnt_3d found{-1, -1, -1};
    EXPECT_EQ(kv_osnap_entity(context_, &found), c.result);
    if (c.result != 0) {
      EXPECT_NEAR(found.x, c.expected.x, 1e-6);
      EXPECT_NEAR(found.y, c.expected.y, 1e-6);
      EXPECT_NEAR(found.z, 0, 1e-9);
    } else {
      EXPECT_EQ(found.x, -1);
    }
    kv_purge_entity(ellipse);
  }
}

TEST_F(SnapTest, FencesEndAtTheirPointCapAndClearSetsThePickBox) {
  // Zeroed first, so the 10 checked below can only come from the clearing call.
  context_->pick_box = 0;
  EXPECT_EQ(kv_pick_tool(context_, 1, 0, 0, 0), 1);
  EXPECT_EQ(context_->pick_box, 10);
  kv_pick_tool(context_, 6, 2, 10, 10);
  // The rubber line drawn again is gone: back at the anchor the window shows
  // what the start left.
  const QImage started = surface();
  kv_pick_tool(context_, 6, 5, 200, 100);
  // Without this check the comparison further down would pass even if no rubber line were ever
  // drawn.
  EXPECT_NE(surface(), started);
  kv_pick_tool(context_, 6, 5, 120, 250);
  kv_pick_tool(context_, 6, 5, 10, 10);
  EXPECT_TRUE(imagesMatch(started, surface(), "started"));
  int32_t ended_at = 0;
  // Runs past the expected cap, so a fence that never ends leaves ended_at at 0 and fails instead
  // of looping on. The clicks zigzag, (20, 30), (30, 10), (40, 30), so no two successive points
  // coincide.
  for (int click = 1; click <= 25 && !ended_at; ++click) {
    kv_pick_tool(context_, 6, 1, 10 + 10 * click, 10 + (click % 2) * 20);
    if (!context_->select_state.rubber_band) ended_at = click;
  }
  EXPECT_EQ(ended_at, 18);
  // The starting point and the 18 clicks make 19 points.
  EXPECT_EQ(context_->pick_defpnt_count, 19);

  kv_pick_tool(context_, 1, 0, 0, 0);
  kv_pick_tool(context_, 7, 2, 10, 10);
  ended_at = 0;
  for (int click = 1; click <= 25 && !ended_at; ++click) {
    kv_pick_tool(context_, 7, 1, 10 + 10 * click, 10 + (click % 2) * 20);
    if (!context_->select_state.rubber_band) ended_at = click;
  }
  // One click fewer than in mode 6, since this fence is closed: the start, 17 clicks and the start
  // repeated at index 18 fill the same 19 points.
  EXPECT_EQ(ended_at, 17);
  EXPECT_EQ(context_->pick_defpnt_count, 19);
  EXPECT_EQ(context_->pick_defpnts[18].x, context_->pick_defpnts[0].x);
  // A rectangle dragged and ended leaves the window as it was.
  kv_pick_tool(context_, 1, 0, 0, 0);
  const QImage clean = surface();
  kv_pick_tool(context_, 2, 2, 50, 50);
  kv_pick_tool(context_, 2, 5, 120, 90);
  // The rectangle ends at a corner other than the last one dragged to, so the outline to be
  // removed is the one at (120, 90).
  kv_pick_tool(context_, 2, 1, 150, 120);
  EXPECT_TRUE(imagesMatch(clean, surface(), "clean"));
}

TEST_F(SnapTest, MultiplePickAddsAnEntityOnce) {
  // World y = 4.5 is device row 150 in the 400 x 300 window. Both clicks below therefore fall on
  // the line or two pixels beside it, at different places along it.
  entity* line = addLine({1, 4.5, 0}, {11, 4.5, 0});
  kv_draw_it(context_);
  kv_pick_tool(context_, 1, 0, 0, 0);
  // The return value is 0 for the pick that adds the line as well as for the repeated one, so only
  // the list's count tells them apart.
  EXPECT_EQ(kv_pick_tool(context_, 8, 1, 200, 150), 0);
  EXPECT_EQ(kv_pick_tool(context_, 8, 1, 260, 152), 0);
  ASSERT_EQ(context_->pick_list.count, 1);
  EXPECT_EQ(context_->pick_list.head->data, line);
  EXPECT_EQ(context_->pick_list.head->datatype, ENTITY_LINE);
  EXPECT_EQ(context_->pick_style, 8);
}

// The preview viewport's view in world units and the device rectangle of the
// sheet it fills.
struct SheetView {
  // A snapshot taken at construction: it must be built while the preview runs, and built anew
  // after a zoom changes the view.
  double left, right, bottom, top;
  double device_left, device_right, device_top, device_bottom;

  explicit SheetView(const scrn_glb& context)
      : SheetView(*context.vport_slot[context.preview_state.preview_slot], context) {}
  // The view's width is its height times the aspect ratio. The sheet box holds left, bottom, right
  // and top as fractions of the window, measured from the bottom, while device y grows downward;
  // so the top edge comes from 1 - sheet_box[3].
  SheetView(const vport_tbl& sheet, const scrn_glb& context)
      : left(sheet.view_center.x - sheet.view_height * sheet.aspect_ratio / 2),
        right(sheet.view_center.x + sheet.view_height * sheet.aspect_ratio / 2),
        bottom(sheet.view_center.y - sheet.view_height / 2),
        top(sheet.view_center.y + sheet.view_height / 2),
        device_left(context.preview_state.sheet_box[0] * context.max_x),
        device_right(context.preview_state.sheet_box[2] * context.max_x),
        device_top((1 - context.preview_state.sheet_box[3]) * context.max_y),
        device_bottom((1 - context.preview_state.sheet_box[1]) * context.max_y) {}
  int deviceX(double x) const {
    return int(
        std::lround(device_left + (x - left) / (right - left) * (device_right - device_left)));
  }
  // Subtracts from the bottom edge because device y runs downward: y = bottom gives device_bottom
  // and y = top gives device_top.
  int deviceY(double y) const {
    return int(
        std::lround(device_bottom - (y - bottom) / (top - bottom) * (device_bottom - device_top)));
  }
};

TEST_F(SnapTest, PreviewOfFourTilesAndItsEnd) {
  addLine({1, 1, 0}, {11, 8, 0});
  ASSERT_NE(kv_get_layer(context_, 0, "ZIZEVORUD"), nullptr);
  kv_set_layer_on(context_, "ZIZEVORUD");
  EXPECT_EQ(kv_print_preview(context_, 1, 0, 0, 0, 1.0, 0, 8.5, 11, 4), 1);
  const preview_state& s = context_->preview_state;
  // Four tiles form two rows of two 8.5 x 11 sheets, so the whole is 17 x 22 and the single border
  // each way lies at half of it.
  EXPECT_EQ(s.total_width, 17);
  EXPECT_EQ(s.total_height, 22);
  const SheetView view(*context_);
  EXPECT_NEAR(s.tile_x[0], view.left + 17 * 0.5, 1e-9);
  EXPECT_NEAR(s.tile_y[0], view.bottom + 22 * 0.5, 1e-9);
  // Starting the preview switched off the layer that was turned on above; ending it below has to
  // switch it on again.
  EXPECT_EQ(kv_layer_on(kv_get_layer(context_, 0, "ZIZEVORUD")), 0);
  // Compared before the ending call, while the preview is still on the window.
  expectMatchesGolden(widget_->hwnd(), "preview_four_tiles", "tools/tests/data");
  EXPECT_EQ(kv_print_preview(context_, 0, 0, 0, 0, 1.0, 0, 8.5, 11, 4), 0);
  EXPECT_EQ(kv_get_vport(context_, 1, "KVCAD_PRINTPREVIEW"), nullptr);
  EXPECT_EQ(kv_get_layer(context_, 1, "KVCAD_PREVIEWLAYER"), nullptr);
  EXPECT_EQ(kv_layer_on(kv_get_layer(context_, 0, "ZIZEVORUD")), 1);
  // The drawing's own viewport has status 0 during a preview. Its return to 1, and a viewport
  // found at the window's centre, show that the drawing is usable again.
  EXPECT_EQ(context_->vport_slot[0]->status, 1);
  EXPECT_GE(kv_which_vport(context_, 200, 150), 0);
}

TEST_F(SnapTest, TileBordersLieAtTheirFractionsOfTheSheet) {
  struct Case {
    int32_t tiles, side;
    std::vector<double> fractions;
  };
  // Nine tiles use 0.33 and 0.66, not exact thirds: on the 25.5 wide sheet the first border lies
  // at 8.415, not 8.5.
  const Case cases[] = {{9, 3, {0.33, 0.66}}, {16, 4, {0.25, 0.5, 0.75}}};
  addLine({1, 1, 0}, {2, 2, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tiles);
    ASSERT_EQ(kv_print_preview(context_, 1, 0, 0, 0, 1.0, 0, 8.5, 11, c.tiles), 1);
    const preview_state& s = context_->preview_state;
    EXPECT_EQ(s.rows, c.side);
    EXPECT_EQ(s.total_width, 8.5 * c.side);
    const SheetView view(*context_);
    // Accepts ink one pixel to any side, since the drawn line and deviceX or deviceY may round
    // differently.
    const auto inkedNear = [&](int x, int y) {
      return inked(x - 1, y) || inked(x, y) || inked(x + 1, y) || inked(x, y - 1) ||
             inked(x, y + 1);
    };
    for (std::size_t i = 0; i < c.fractions.size(); ++i) {
      EXPECT_NEAR(s.tile_x[i], view.left + s.total_width * c.fractions[i], 1e-9);
      EXPECT_NEAR(s.tile_y[i], view.bottom + s.total_height * c.fractions[i], 1e-9);
      // Drawn near the sheet's lower and left edges, away from the drawing.
      const int x = view.deviceX(s.tile_x[i]), y = view.deviceY(s.tile_y[i]);
      EXPECT_TRUE(inkedNear(x, int(view.device_bottom) - 4));
      // Four pixels beside the border must be blank; otherwise a filled area would pass as a line.
      EXPECT_FALSE(inked(x + 4, int(view.device_bottom) - 4));
      EXPECT_TRUE(inkedNear(int(view.device_left) + 4, y));
      EXPECT_FALSE(inked(int(view.device_left) + 4, y + 4));
    }
    // Ends the preview in each round, so the next tile count starts from the plain drawing.
    EXPECT_EQ(kv_print_preview(context_, 0, 0, 0, 0, 1.0, 0, 8.5, 11, 1), 0);
  }
}

TEST_F(SnapTest, PreviewZoomsInFiveTimesThenShowsTheSheetAndMode14KeepsTheIconLayerOff) {
  addLine({1, 1, 0}, {11, 8, 0});
  kv_set_layer_on(context_, "ZIZEVORUD");
  ASSERT_EQ(kv_print_preview(context_, 1, 0, 0, 0, 1.0, 0, 8.5, 11, 1), 1);
  const preview_state& s = context_->preview_state;
  // A reference to the live viewport, so each zoom shows through it. It must not be read after the
  // preview ends, when that viewport is gone.
  const vport_tbl& sheet = *context_->vport_slot[s.preview_slot];
  const double whole = sheet.view_height;
  // Action 3 before any zoom has nothing to undo and leaves the whole sheet in view.
  EXPECT_EQ(kv_print_preview(context_, 1, 200, 150, 3, 1.0, 0, 8.5, 11, 1), 1);
  EXPECT_NEAR(sheet.view_height, whole, whole * 1e-9);
  for (int step = 1; step <= 6; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(kv_print_preview(context_, 1, 200, 150, 1, 1.0, 0, 8.5, 11, 1), 1);
    // Each step halves the view height, down to 1/32 of the whole at step 5. The sixth wraps to
    // step 0 and the full height.
    EXPECT_EQ(s.zoom_step, step % 6);
    EXPECT_NEAR(sheet.view_height, step < 6 ? whole / (1 << step) : whole, whole * 1e-9);
  }
  // Mode 14 ends the preview although the first argument is still 1. Unlike the ordinary ending,
  // it leaves the layer off.
  EXPECT_EQ(kv_print_preview(context_, 1, 0, 0, 14, 1.0, 0, 8.5, 11, 1), 0);
  EXPECT_EQ(s.preview_on, 0);
  EXPECT_EQ(kv_get_vport(context_, 1, "KVCAD_PRINTPREVIEW"), nullptr);
  EXPECT_EQ(kv_layer_on(kv_get_layer(context_, 0, "ZIZEVORUD")), 0);
  EXPECT_EQ(context_->vport_slot[0]->status, 1);
}

// A context freed while its preview runs takes the viewports the preview keeps
// with it; the leak checker sees any left behind.
TEST_F(SnapTest, AContextFreedDuringAPreviewFreesTheViewportsItKeeps) {
  // No call ends the preview in this test: it must still be running when the fixture is torn down.
  addLine({1, 1, 0}, {2, 2, 0});
  ASSERT_EQ(kv_print_preview(context_, 1, 0, 0, 0, 1.0, 0, 8.5, 11, 1), 1);
  EXPECT_EQ(context_->preview_state.preview_on, 1);
  EXPECT_EQ(context_->preview_state.saved_count, 1);
  EXPECT_EQ(context_->vport_slot[0]->status, 0);
}

TEST_F(SnapTest, PreviewOfAnEmptyDrawingShowsItsSheet) {
  ASSERT_EQ(kv_print_preview(context_, 1, 0, 0, 0, 1.0, 0, 8.5, 11, 1), 1);
  const vport_tbl& sheet = *context_->vport_slot[context_->preview_state.preview_slot];
  // With no entities there are no extents to size the view from, so the sheet's viewport must
  // still come out with a real area.
  EXPECT_GT(sheet.device_width, 0);
  EXPECT_GT(sheet.device_height, 0);
  const SheetView view(*context_);
  const int centreX = int(view.device_left + view.device_right) / 2;
  const int centreY = int(view.device_top + view.device_bottom) / 2;
  // The mask drops the alpha byte, leaving the colour alone to be compared with white.
  EXPECT_EQ(surface().pixel(centreX, centreY) & 0xffffff, 0xffffffu);
  EXPECT_EQ(kv_print_preview(context_, 0, 0, 0, 0, 1.0, 0, 8.5, 11, 1), 0);
}

}  // namespace
