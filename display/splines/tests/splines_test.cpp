// Splines through their control points, dashed in every viewport, and boxes
// with square, chamfered and rounded corners.

#include "display/curves/tests/curve_fixture.h"
#include "display/kvbox.h"
#include "display/kvdraw.h"

#include <numbers>

namespace {

class SplineTest : public CurveTest {
 protected:
  entity* addSpline(std::initializer_list<pnt_3d> points, int32_t flags) {
    spline_ent* spline = kv_create_spline_ent();
    spline->flags = flags;
    for (const pnt_3d& p : points) {
      auto* stored = static_cast<pnt_3d*>(std::malloc(sizeof(pnt_3d)));
      *stored = p;
      ll_add_list_item(&spline->ctrl, LL_TAIL, stored, LL_PNT_3D);
    }
    return addEntity(ENTITY_SPLINE, spline);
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
  expectNear(items[16].points[0], {1, 0});          // bottom, from the rounding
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
