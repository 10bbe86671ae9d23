// Dimension geometry and the kinds, checked by the segments they record in
// the dimension's draw list (view points of the plan view: world units).

#include "display/dimensions/tests/dimension_fixture.h"

#include "kernel/kvanalytic.h"

namespace {

TEST(DimensionGeometry, TextBoxAndArrowhead) {
  pnt_2d box[5];
  // Length 4 centred on x = 0 gives corners at 2 + 0.1 on either side, height 1 gives y from -0.1
  // to 1.1, and the fifth point is the text's start, without the gap.
  kv_box_text_wcs(4, 0.1, 1, box);
  const pnt_2d expected[5] = {{-2.1, -0.1}, {2.1, -0.1}, {2.1, 1.1}, {-2.1, 1.1}, {-2, 0}};
  for (int k = 0; k < 5; ++k) {
    EXPECT_DOUBLE_EQ(box[k].x, expected[k].x);
    EXPECT_DOUBLE_EQ(box[k].y, expected[k].y);
  }
  pnt_3d ecs[9];
  kv_box_text_ecs(4, 0.1, 1, ecs);
  EXPECT_DOUBLE_EQ(ecs[0].z, 0.1);
  EXPECT_DOUBLE_EQ(ecs[6].z, -0.1);
  EXPECT_DOUBLE_EQ(ecs[8].x, -2);

  const pnt_3d tip{0, 0, 2};
  pnt_3d b1, b2;
  // The barbs lie 1 behind the tip and 0.17633 to either side. The tolerance pins that rounded
  // factor: the exact tangent of 10 degrees, about 0.176327, would fail.
  kv_get_arrow_head_wcs(0, 1, &tip, &b1, &b2);
  EXPECT_NEAR(b1.x, -1, 1e-12);
  EXPECT_NEAR(b1.y, 0.17633, 1e-12);
  EXPECT_NEAR(b2.y, -0.17633, 1e-12);
  EXPECT_EQ(b1.z, 2);
  pnt_3d c1, c2;
  kv_get_arrow_head_wcs(4, 1, &tip, &b1, &b2);
  // The same direction a full turn lower. The constant is 2 pi rounded, about 2e-11 off, which is
  // more than EXPECT_DOUBLE_EQ lets pass, so the plain sine and cosine of the negative angle would
  // not match.
  kv_get_arrow_head_wcs(4 - 6.2831853072, 1, &tip, &c1, &c2);
  EXPECT_DOUBLE_EQ(b1.x, c1.x);
  EXPECT_DOUBLE_EQ(b1.y, c1.y);

  double m[9];
  const pnt_2d at{5, 1};
  // The angle is in degrees here, unlike the arrowhead's radians: (1, 0) turns to (0, 1) and moves
  // by (5, 1) to (5, 2).
  kv_position_text_box_wcs(&at, 90, m);
  pnt_2d p{1, 0};
  kv_transformpnt2d(m, &p, &p);
  EXPECT_NEAR(p.x, 5, 1e-9);
  EXPECT_NEAR(p.y, 2, 1e-9);
}

TEST_F(DimensionTest, LinearFromPointsAndStyle) {
  // Text at y 8 is clear of the dimension line at y 6, which therefore runs unbroken from point 10
  // to above point 13.
  entity* e = horizontalLinear(nullptr, 8);
  EXPECT_EQ(kv_draw_dim_entity(context_, e), 0);
  const auto drawn = segments(e);
  EXPECT_TRUE(has(drawn, {9, 6, 1, 6}));
  EXPECT_TRUE(has(drawn, {9, 1, 9, 6}));
  EXPECT_TRUE(has(drawn, {1, 1, 1, 6}));
}

TEST_F(DimensionTest, TextAboveKeepsOnlyThePieceAtTheFarEnd) {
  drawing_->header->dimstyle.dimtad = 1;
  entity* e = horizontalLinear("22222", 5.9);
  kv_draw_dim_entity(context_, e);
  const auto drawn = segments(e);
  // The box is 5 * 0.5 = 2.5 long about x = 5: the line breaks at 3.75 and 6.25.
  EXPECT_TRUE(has(drawn, {3.75, 6, 1, 6}));
  EXPECT_FALSE(has(drawn, {6.25, 6, 9, 6}));
  EXPECT_FALSE(has(drawn, {9, 6, 1, 6}));
}

TEST_F(DimensionTest, RadiusShoulders) {
  drawing_->header->dimstyle.dimasz = 1;
  struct Case {
    double degrees;
    double shoulder;  // x step of the shoulder, 0 for none
  } cases[] = {{45, 1}, {10, 0}, {135, -1}};
  for (const Case& c : cases) {
    entity* e = addDimension(DIM_RADIUS);
    const double a = c.degrees * M_PI / 180;
    dimOf(e).defpnt = {6, 4, 0};
    dimOf(e).defpnt4 = {6 + 3 * std::cos(a), 4 + 3 * std::sin(a), 0};
    dimOf(e).leader_length = 1;
    kv_draw_dim_entity(context_, e);
    const pnt_3d& q = dimOf(e).defpnt4;
    // The leader rises 1 and steps 1 away from the centre's x = 6. At 45 degrees q is about (8.12,
    // 6.12), so the leader ends at (9.12, 7.12) and the shoulder runs on to x 10.12; at 135
    // degrees both go left.
    const double hx = q.x + (q.x > 6 ? 1 : -1), hy = q.y + 1;
    const auto drawn = segments(e);
    EXPECT_TRUE(has(drawn, {q.x, q.y, hx, hy})) << c.degrees;
    EXPECT_EQ(has(drawn, {hx, hy, hx + c.shoulder, hy}), c.shoulder != 0) << c.degrees;
  }
}

TEST_F(DimensionTest, DiameterAngularAndOrdinate) {
  entity* diameter = addDimension(DIM_DIAMETER);
  dimOf(diameter).defpnt4 = {2, 4, 0};
  dimOf(diameter).defpnt = {8, 4, 0};
  dimOf(diameter).textpnt = {5, 7, 0};
  kv_draw_dim_entity(context_, diameter);
  EXPECT_TRUE(has(segments(diameter), {2, 4, 8, 4}));

  entity* angular = addDimension(DIM_ANGULAR_3P);
  dimOf(angular).defpnt4 = {2, 2, 0};
  dimOf(angular).defpnt2 = {6, 2, 0};
  dimOf(angular).defpnt3 = {2, 6, 0};
  // Radius 3 about the vertex (2, 2) puts the arc inside points 13 and 14, which are 4 away, so
  // the extension lines run inwards from 6 to 5.
  dimOf(angular).defpnt = {5, 2, 0};
  dimOf(angular).textpnt = {9, 9, 0};
  kv_draw_dim_entity(context_, angular);
  const auto arc = segments(angular);
  EXPECT_TRUE(has(arc, {6, 2, 5, 2}));
  EXPECT_TRUE(has(arc, {2, 6, 2, 5}));

  entity* ordinate = addDimension(DIM_ORDINATE + DIM_ORDINATE_X);
  // Set only after the other two are drawn, as their expected lines start with no offset.
  drawing_->header->dimstyle.dimexo = 0.5;
  dimOf(ordinate).defpnt2 = {3, 1, 0};
  dimOf(ordinate).defpnt3 = {3, 6, 0};
  kv_draw_dim_entity(context_, ordinate);
  EXPECT_TRUE(has(segments(ordinate), {3, 1.5, 3, 6}));
}

TEST_F(DimensionTest, ABlockDimensionShiftsByPointTwelve) {
  block_ent* block = kv_create_block_ent();
  kv_strcpy(block->name, sizeof block->name, "*D1");
  block->entities = ll_create_list();
  auto* line = kv_create_line_ent();
  line->start = {1, 1, 0};
  line->end = {3, 1, 0};
  entity* part = kv_create_entity();
  kv_set_entity_geometry(part, ENTITY_LINE, line);
  kv_set_entity_layer(part, "0");
  ll_add_list_item(block->entities, LL_TAIL, part, ENTITY_LINE);
  ll_add_list_item(drawing_->blocks, LL_TAIL, block, 9);
  entity* e = addDimension(DIM_LINEAR);
  // Naming a block makes the draw go through the block's entities, shifted by clonepnt: (1, 1) to
  // (3, 1) becomes (3, 4) to (5, 4), recorded in the part's own draw list.
  kv_strcpy(dimOf(e).block, sizeof dimOf(e).block, "*D1");
  dimOf(e).clonepnt = {2, 3, 0};
  EXPECT_EQ(kv_draw_dim_entity(context_, e), 0);
  EXPECT_TRUE(has(segments(part), {3, 4, 5, 4}));
  // The dimension's bounds take in the part's.
  EXPECT_GE(e->bdry[3], part->bdry[3]);
  EXPECT_EQ(context_->world_offset.x, 0);
  EXPECT_EQ(kv_draw_psuedo_block(context_, nullptr, e), 3);
  EXPECT_EQ(kv_draw_dim_entity(nullptr, e), 2);
}

}  // namespace
