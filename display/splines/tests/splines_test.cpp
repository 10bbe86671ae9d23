// Splines along their curves or through their control points, dashed in
// every viewport, and boxes with square, chamfered and rounded corners.

#include "display/curves/tests/curve_fixture.h"
#include "display/kvbox.h"
#include "display/kvdraw.h"

#include <numbers>

namespace {

class SplineTest : public CurveTest {
 protected:
  entity* addSpline(std::initializer_list<pnt_3d> points, int32_t flags, int32_t degree = 0,
                    std::initializer_list<double> knots = {},
                    std::initializer_list<double> weights = {}) {
    spline_ent* spline = kv_create_spline_ent();
    spline->flags = flags;
    spline->degree = degree;
    for (const pnt_3d& p : points) append(spline->ctrl, p, LL_PNT_3D);
    for (const double k : knots) append(spline->knots, k, LL_RNUMBER);
    for (const double w : weights) append(spline->weights, w, LL_RNUMBER);
    return addEntity(ENTITY_SPLINE, spline);
  }
  template <typename Value>
  static void append(list_hdr& list, const Value& value, int32_t datatype) {
    auto* stored = static_cast<Value*>(std::malloc(sizeof(Value)));
    *stored = value;
    ll_add_list_item(&list, LL_TAIL, stored, datatype);
  }
  void TearDown() override {
    // Box records belong to whoever made them, not to the drawing.
    for (entity* box : boxes_) std::free(kv_set_entity_geometry(box, ENTITY_BOX, nullptr));
    CurveTest::TearDown();
  }

  entity* addBox(pnt_3d p1, pnt_3d p2, std::array<int32_t, 4> style, std::array<double, 4> size) {
    auto* box = static_cast<box_ent*>(std::calloc(1, sizeof(box_ent)));
    *box = {p1, p2, {style[0], style[1], style[2], style[3]}, {size[0], size[1], size[2], size[3]}};
    boxes_.push_back(addEntity(ENTITY_BOX, box));
    return boxes_.back();
  }
  static void expectNear(const pnt_2d& p, const pnt_2d& expected) {
    EXPECT_NEAR(p.x, expected.x, 1e-9);
    EXPECT_NEAR(p.y, expected.y, 1e-9);
  }
  // Drawn through the entity-list call, which hands both types over.
  void draw(entity* record) {
    list_hdr* list = ll_create_list();
    ll_add_list_item(list, LL_TAIL, record, record->entity_type);
    EXPECT_EQ(kv_draw_entity_list(context_, list), 1);
    ll_delete_list_item(list, 0, 0);
    ll_purge_list(list);
  }

  std::vector<entity*> boxes_;
};

TEST_F(SplineTest, AClosedSplineReturnsToItsFirstPoint) {
  const auto square = {pnt_3d{1, 1, 0}, pnt_3d{3, 1, 0}, pnt_3d{3, 3, 0}, pnt_3d{1, 3, 0}};
  for (const int32_t flags : {0, 1}) {
    entity* spline = addSpline(square, flags);
    draw(spline);
    const auto items = recorded(spline);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].points.size(), flags ? 5u : 4u);
  }
}

// Many drawing files give a spline by the points it passes through alone: it is drawn
// along a curve through them, each stretch between two of them in 16 chords at the
// context's 64 a circle, and closed back to the first for a closed spline.
TEST_F(SplineTest, ASplineOfFitPointsAloneIsDrawnThroughThem) {
  const auto fit = {pnt_3d{1, 1, 0}, pnt_3d{3, 4, 0}, pnt_3d{6, 2, 0}, pnt_3d{9, 5, 0}};
  for (const int32_t flags : {0, 1}) {
    spline_ent* record = kv_create_spline_ent();
    record->flags = flags;
    record->degree = 3;
    for (const pnt_3d& p : fit) append(record->fit, p, LL_PNT_3D);
    entity* spline = addEntity(ENTITY_SPLINE, record);
    draw(spline);
    const auto items = recorded(spline);
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items[0].points.size(), flags ? 65u : 49u);
    expectNear(items[0].points[16], {3, 4});
    expectNear(items[0].points[32], {6, 2});
    expectNear(items[0].points.back(), flags ? pnt_2d{1, 1} : pnt_2d{9, 5});
  }
}

// Degree, knots and weights define the curve; each knot span takes 16
// chords at the context's 64 a circle.
TEST_F(SplineTest, ASplineWithKnotsIsDrawnAlongItsCurve) {
  // A cubic Bezier arch: from (1, 1) up through (6, 6.25) at its middle to (11, 1).
  entity* arch =
      addSpline({{1, 1, 0}, {1, 8, 0}, {11, 8, 0}, {11, 1, 0}}, 0, 3, {0, 0, 0, 0, 1, 1, 1, 1});
  draw(arch);
  auto items = recorded(arch);
  ASSERT_EQ(items.size(), 1u);
  ASSERT_EQ(items[0].points.size(), 17u);
  expectNear(items[0].points.front(), {1, 1});
  expectNear(items[0].points[8], {6, 6.25});
  expectNear(items[0].points.back(), {11, 1});
  EXPECT_EQ(pixel(device(6, 8).x, device(6, 8).y), RGB(255, 255, 255));

  // Weighted: a quarter of the circle of radius 3 about (6, 1).
  const double w = std::numbers::sqrt2 / 2;
  entity* quarter =
      addSpline({{9, 1, 0}, {9, 4, 0}, {6, 4, 0}}, 0, 2, {0, 0, 0, 1, 1, 1}, {1, w, 1});
  draw(quarter);
  items = recorded(quarter);
  ASSERT_EQ(items.size(), 1u);
  ASSERT_EQ(items[0].points.size(), 17u);
  for (const pnt_2d& p : items[0].points) EXPECT_NEAR(std::hypot(p.x - 6, p.y - 1), 3, 1e-9);

  // Periodic and closed: the wrapped control points close the curve, which
  // is not closed again to its first control point.
  entity* ring =
      addSpline({{2, 2, 0}, {8, 2, 0}, {8, 7, 0}, {2, 7, 0}, {2, 2, 0}, {8, 2, 0}, {8, 7, 0}}, 3, 3,
                {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  draw(ring);
  items = recorded(ring);
  ASSERT_EQ(items.size(), 1u);
  ASSERT_EQ(items[0].points.size(), 65u);
  // (P0 + 4 P1 + P2) / 6 at the domain's start, as ezdxf's BSpline has it.
  expectNear(items[0].points.front(), {7, 17.0 / 6});
  expectNear(items[0].points.front(), items[0].points.back());
  // Within the control square and rounding each corner.
  for (const pnt_2d& p : items[0].points) {
    EXPECT_TRUE(p.x >= 2 && p.x <= 8 && p.y >= 2 && p.y <= 7) << p.x << " " << p.y;
    for (const pnt_2d corner : {pnt_2d{2, 2}, pnt_2d{8, 2}, pnt_2d{8, 7}, pnt_2d{2, 7}})
      EXPECT_GT(std::hypot(p.x - corner.x, p.y - corner.y), 1) << p.x << " " << p.y;
  }
}

// Records whose knots cannot make a curve keep to their control points.
TEST_F(SplineTest, KnotsThatMakeNoCurveLeaveTheControlPolygon) {
  const auto square = {pnt_3d{1, 1, 0}, pnt_3d{3, 1, 0}, pnt_3d{3, 3, 0}, pnt_3d{1, 3, 0}};
  const struct {
    int32_t degree;
    std::initializer_list<double> knots, weights;
  } cases[] = {
      {3, {0, 0, 0, 1, 1, 1}, {}},            // too few knots
      {3, {0, 0, 0, 0, 1, 1, 1, 0.5}, {}},    // out of order
      {3, {1, 1, 1, 1, 1, 1, 1, 1}, {}},      // a domain of no length
      {0, {0, 1, 2, 3}, {}},                  // no degree
      {3, {0, 0, 0, 0, 1, 1, 1, 1}, {1, 1}},  // a weight missing
      {3, {0, 0, 0, 0, 1, 1, 1, 1}, {1, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    entity* spline = addSpline(square, 0, c.degree, c.knots, c.weights);
    draw(spline);
    const auto items = recorded(spline);
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items[0].points.size(), 4u);
    expectNear(items[0].points[1], {3, 1});
  }
}

TEST_F(SplineTest, ADashedSplineIsDrawnInEveryViewport) {
  splitViewports("RIGHT");
  kv_resize_vports(context_, 400, 300);
  addLineType("DASHED", {0.5, -0.25});
  entity* spline = addSpline({{1, 1, 0}, {5, 1, 0}}, 0);
  kv_set_entity_line_style(spline, "DASHED");
  draw(spline);
  EXPECT_GT(recorded(spline, 0).size(), 4u);
  EXPECT_EQ(recorded(spline, 1).size(), recorded(spline, 0).size());
}

TEST_F(SplineTest, ASquareBoxDrawsItsFourSides) {
  entity* box = addBox({0, 0, 0}, {10, 5, 0}, {0, 0, 0, 0}, {1, 1, 1, 1});
  draw(box);
  const auto items = recorded(box);
  ASSERT_EQ(items.size(), 4u);
  const pnt_2d corners[4] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
  for (int i = 0; i < 4; ++i) {
    expectNear(items[i].points[0], corners[i]);
    expectNear(items[i].points[1], corners[(i + 1) % 4]);
  }
}

TEST_F(SplineTest, RoundedAndChamferedCornersCutTheirSides) {
  entity* box = addBox({0, 0, 0}, {10, 5, 0}, {2, 1, 0, 0}, {1, 1, 0, 0});
  draw(box);
  const auto items = recorded(box);
  // A quarter arc of 16 chords, four sides and one chamfer.
  ASSERT_EQ(items.size(), 21u);
  const pnt_2d centre{1, 1};
  for (int i = 0; i < 16; ++i)
    for (const pnt_2d& p : items[i].points)
      EXPECT_NEAR(std::hypot(p.x - centre.x, p.y - centre.y), 1, 1e-9);
  expectNear(items[0].points[0], {0, 1});
  expectNear(items[15].points[1], {1, 0});
  expectNear(items[16].points[0], {1, 0});            // bottom, from the rounding
  expectNear(items[16].points[1], {10 - 0.7071, 0});  // to the chamfer
  expectNear(items[17].points[0], {10, 0.7071});
  expectNear(items[19].points[1], {0, 1});
  expectNear(items[20].points[0], {10 - 0.7071, 0});
  expectNear(items[20].points[1], {10, 0.7071});
}

TEST_F(SplineTest, RandomSplinesAndBoxesDrawWithoutHarm) {
  srand(45);
  const auto any = [] { return (rand() % 2001 - 1000) / 100.0; };
  for (int i = 0; i < 200; ++i) {
    const pnt_3d a{any(), any(), any()};
    const pnt_3d b = i % 3 == 0 ? a : pnt_3d{any(), any(), any()};
    entity* spline = i % 4 == 0 ? addSpline({}, 1) : addSpline({a, b, a, b}, i % 2);
    const double size = i % 5 == 0 ? 0 : any();
    entity* box = addBox(a, b, {i % 4, (i + 1) % 4, (i + 2) % 4, 7}, {size, -size, 1e9, size});
    for (entity* record : {spline, box}) {
      record->thickness = i % 6 == 0 ? 1e12 : any();
      record->coordsys = i % 7 == 0 ? pnt_3d{0, 0, -1} : pnt_3d{any(), any(), any()};
      if (i % 2) kv_set_entity_line_style(record, "CONTINUOUS");
      draw(record);
    }
  }
}

}  // namespace
