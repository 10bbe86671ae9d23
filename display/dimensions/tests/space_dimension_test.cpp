// Dimensions off the XY plane. A dimension whose extrusion is world x, seen
// along that axis, must show what the same dimension shows in the XY plane
// seen from above; and the pieces of the entity family on their own.

#include "display/dimensions/tests/dimension_fixture.h"

#include "display/kvrender.h"
#include "display/kvtext.h"
#include "display/kvviewport.h"

#include <algorithm>

namespace {

// Extrusion +x: entity x is world y, entity y world z, entity z world x.
constexpr pnt_3d kAlongX{1, 0, 0};
pnt_3d world(const pnt_3d& p) { return {p.z, p.x, p.y}; }

class SpaceDimensionTest : public DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    dimstyle_tbl& style = drawing_->header->dimstyle;
    style.dimasz = 0.4;
    style.dimexe = 0.3;
    style.dimcen = 0.25;
    style.dimgap = 0.1;
  }

  void lookAlong(const pnt_3d& direction) {
    context_->vport_slot[0]->view_direction = direction;
    kv_reset_vport(context_, 0);
  }

  // Every recorded line and polyline side in world units of the view,
  // rounded, each from its lesser end, and sorted.
  std::vector<std::array<double, 4>> pieces(const entity* e) const {
    std::vector<std::array<double, 4>> found;
    const vport_tbl& viewport = *context_->vport_slot[0];
    const auto round = [&](double view, double offset) {
      return std::round((view * viewport.scale + offset) * 3.0 / 100.0 * 1e6) / 1e6 + 0.0;
    };
    const auto x = [&](double view) { return round(view, viewport.offset_x); };
    const auto y = [&](double view) { return round(view, viewport.offset_y); };
    const list_hdr* list = e->drawing_list[0];
    const list_item* item = list ? list->head : nullptr;
    for (int32_t n = list ? list->count : 0; n > 0; --n, item = item->next) {
      if (item->datatype == KV_DRAW_LINE) {
        const auto* line = static_cast<const LineItem*>(item->data);
        found.push_back({x(line->x1), y(line->y1), x(line->x2), y(line->y2)});
      } else if (item->datatype == KV_DRAW_POLYLINE) {
        const auto* polyline = static_cast<const draw_list*>(item->data);
        for (int32_t k = 1; k < polyline->kind; ++k)
          found.push_back({x(polyline->points[k - 1].x), y(polyline->points[k - 1].y),
                           x(polyline->points[k].x), y(polyline->points[k].y)});
      }
    }
    for (auto& piece : found)
      if (std::pair(piece[2], piece[3]) < std::pair(piece[0], piece[1]))
        piece = {piece[2], piece[3], piece[0], piece[1]};
    std::sort(found.begin(), found.end());
    return found;
  }
};

TEST_F(SpaceDimensionTest, SeenFaceOnEachKindDrawsAsInThePlane) {
  struct Kind {
    const char* name;
    int32_t type;
    // Points 10, 11, 13, 14, 15, 16 in the dimension's own plane.
    pnt_3d p10, p11, p13, p14, p15, p16;
    double leader;
  } kinds[] = {
      {"linear", DIM_LINEAR, {10, 5, 0}, {5, 5, 0}, {0, 0, 0}, {10, 0, 0}, {}, {}, 0},
      {"diameter", DIM_DIAMETER, {8, 4, 0}, {5, 4, 0}, {}, {}, {2, 4, 0}, {}, 0},
      {"radius", DIM_RADIUS, {6, 4, 0}, {9, 8, 0}, {}, {}, {8, 6, 0}, {}, 1},
      {"ordinate", DIM_ORDINATE + DIM_ORDINATE_X, {}, {3, 7, 0}, {3, 1, 0}, {3, 6, 0}, {}, {}, 0},
      {"three points",
       DIM_ANGULAR_3P,
       {5, 2, 0},
       {9, 5, 0},
       {6, 2, 0},
       {2, 6, 0},
       {2, 2, 0},
       {},
       0},
      {"two lines",
       DIM_ANGULAR,
       {2, 6, 0},
       {9, 5, 0},
       {6, 2, 0},
       {2, 2, 0},
       {2, 2.5, 0},
       {5, 2, 0},
       0},
  };
  for (const Kind& k : kinds) {
    entity* flat = addDimension(k.type, "12");
    dimOf(flat).defpnt = k.p10;
    dimOf(flat).textpnt = k.p11;
    dimOf(flat).defpnt2 = k.p13;
    dimOf(flat).defpnt3 = k.p14;
    dimOf(flat).defpnt4 = k.p15;
    dimOf(flat).defpnt5 = k.p16;
    dimOf(flat).leader_length = k.leader;
    lookAlong({0, 0, 1});
    kv_draw_dim_entity(context_, flat);
    const auto expected = pieces(flat);

    entity* upright = addDimension(k.type, "12");
    upright->coordsys = kAlongX;
    dimOf(upright).defpnt = world(k.p10);
    dimOf(upright).textpnt = k.p11;
    dimOf(upright).defpnt2 = world(k.p13);
    dimOf(upright).defpnt3 = world(k.p14);
    dimOf(upright).defpnt4 = world(k.p15);
    dimOf(upright).defpnt5 = k.p16;
    dimOf(upright).leader_length = k.leader;
    lookAlong(kAlongX);
    kv_draw_dim_entity(context_, upright);

    EXPECT_FALSE(expected.empty()) << k.name;
    // The two views scale alike to within a few parts in a million.
    const auto drawn = pieces(upright);
    ASSERT_EQ(drawn.size(), expected.size()) << k.name;
    for (std::size_t i = 0; i < drawn.size(); ++i)
      for (int j = 0; j < 4; ++j)
        EXPECT_NEAR(drawn[i][j], expected[i][j], 1e-3) << k.name << " " << i;
  }
}

TEST_F(SpaceDimensionTest, TheTextBoxInSpaceBreaksOnlyTheSegmentItCrosses) {
  entity* e = addDimension(DIM_LINEAR, "22222");
  e->coordsys = kAlongX;
  dimOf(e).textpnt = {5, 1, 0};
  ecs_def coordsys{};
  const pnt_3d origin{0, 0, 0};
  kv_def_entity_coordsys(&origin, &kAlongX, &coordsys);
  // The box is 5 * 0.5 long about entity x 5, plus the gap on either side.
  const double half = kv_text_ulen(context_, "22222", 0.5) / 2 + 0.1;
  const pnt_3d a = world({0, 1, 0}), b = world({10, 1, 0}), short_b = world({3, 1, 0});
  pnt_3d near_a, near_b, text;
  EXPECT_EQ(kv_get_txtdimline_ecs(context_, e, &coordsys, &a, &b, &near_a, &near_b, &text), 2);
  EXPECT_NEAR(near_a.y, 5 - half, 1e-9);
  EXPECT_NEAR(near_b.y, 5 + half, 1e-9);
  EXPECT_NEAR(near_a.z, 1, 1e-9);
  EXPECT_NEAR(text.y, 5 - kv_text_ulen(context_, "22222", 0.5) / 2, 1e-9);
  EXPECT_NEAR(text.z, 1, 1e-9);
  // A segment ending before the box is not broken.
  EXPECT_EQ(kv_get_txtdimline_ecs(context_, e, &coordsys, &a, &short_b, &near_a, &near_b, &text),
            0);
  EXPECT_EQ(near_a.y, short_b.y);
  EXPECT_EQ(near_b.y, a.y);

  // An arrowhead along entity x lies in the entity's plane, x = 0.
  pnt_3d barb1, barb2;
  const pnt_3d tip{0, 2, 3};
  kv_get_arrow_head_ecs(&coordsys, 0, 1, &tip, &barb1, &barb2);
  EXPECT_NEAR(barb1.x, 0, 1e-9);
  EXPECT_NEAR(barb1.y, 1, 1e-9);
  EXPECT_NEAR(barb1.z, 3.17633, 1e-9);
  EXPECT_NEAR(barb2.z, 2.82367, 1e-9);
}

}  // namespace
