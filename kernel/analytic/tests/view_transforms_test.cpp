/*
 * Covers the path from world points to the screen: the viewing matrix built from an eye in
 * spherical coordinates, the perspective division, and the mapping between window rectangles. The
 * matrix is judged by where it sends known points rather than by its entries, and it must start
 * from a filled matrix because the view multiplies onto it. Failure cases check both the returned
 * code and that the output stays as it was.
 */
#include "kernel/kvanalytic.h"
#include "kernel/tests/near_points.h"
#include "kernel/tests/engine_messages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

pnt_3d inViewSpace(const double* matrix, pnt_3d p) {
  kv_transformpnt3d(matrix, &p, &p);
  return p;
}

class ViewMatrix : public EngineMessages {};

TEST_F(ViewMatrix, LookingDownTheZAxisShiftsAndFlipsDepth) {
  double m[16];
  kv_getidmatrix3d(m);
  const sphercoord above{10, 0, 0};
  ASSERT_EQ(kv_viewmatrix3d(&above, m), 0);
  // The eye is at (0, 0, 10), so depth is 10 - 3 = 7 while x and y pass unchanged.
  expectNear(inViewSpace(m, {1, 2, 3}), {1, 2, 7});

  // The view multiplies onto what the matrix already holds.
  kv_getidmatrix3d(m);
  kv_translatematrix3d(1, 0, 0, m);
  ASSERT_EQ(kv_viewmatrix3d(&above, m), 0);
  expectNear(inViewSpace(m, {1, 2, 3}), {2, 2, 7});
}

TEST_F(ViewMatrix, TheEyeGoesToTheOriginAndTheWorldOriginToDepthR) {
  // The first four azimuths fall in the four quadrants, and 8.0 exceeds a full turn, so it has to
  // be wrapped. The polar angles stay clear of 0 and pi, where up is undefined.
  const sphercoord views[] = {
      {10, 0.3, 1.0}, {4, 2.5, 2.0}, {7, 4.0, 0.2}, {5, 5.9, 3.0}, {6, 8.0, 1.2}};
  for (const auto& view : views) {
    SCOPED_TRACE(view.theta);
    double m[16];
    kv_getidmatrix3d(m);
    ASSERT_EQ(kv_viewmatrix3d(&view, m), 0);
    pnt_3d eye;
    ASSERT_EQ(kv_sphertorect(&view, &eye), 0);
    expectNear(inViewSpace(m, eye), {0, 0, 0});
    expectNear(inViewSpace(m, {0, 0, 0}), {0, 0, view.r});
    // Halfway to the origin along the line of sight, and world up on screen up.
    expectNear(inViewSpace(m, {eye.x / 2, eye.y / 2, eye.z / 2}), {0, 0, view.r / 2});
    const pnt_3d up = inViewSpace(m, {0, 0, 1});
    EXPECT_NEAR(up.x, 0.0, 1e-9);
    // Screen height of this point is sin(phi), which is positive for the polar angles above.
    EXPECT_GT(up.y, 0.0);
  }
}

TEST_F(ViewMatrix, LookingStraightUpKeepsXToTheRight) {
  double m[16];
  kv_getidmatrix3d(m);
  const sphercoord below{10, 0, 3.1415926536};
  ASSERT_EQ(kv_viewmatrix3d(&below, m), 0);
  // Azimuth 0 is replaced by three quarters of a turn here, which keeps x and negates y. With
  // azimuth 0 the point would come out as (2, 1, 13), with x and y exchanged.
  expectNear(inViewSpace(m, {1, 2, 3}), {1, -2, 13});
  expectNear(inViewSpace(m, {0, 0, -10}), {0, 0, 0});
}

TEST_F(ViewMatrix, RejectedAnglesLeaveTheMatrixAlone) {
  struct Case {
    sphercoord view;
    int32_t result;
    const char* key;
  };
  const Case cases[] = {{{10, -0.5, 1}, 59, "SPHRTHETA"}, {{10, 0, 4}, 60, "SPHRPHI"}};
  for (const auto& c : cases) {
    double m[16];
    kv_getidmatrix3d(m);
    // The eye's position is computed before the matrix is touched, so a refused angle returns
    // early. The report therefore names kv_sphertorect, not the function called here.
    EXPECT_EQ(kv_viewmatrix3d(&c.view, m), c.result);
    double identity[16];
    kv_getidmatrix3d(identity);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], identity[i]) << i;
    EXPECT_EQ(reports(), Reports{report(c.key, "kv_sphertorect", c.result)});
  }
}

TEST(Perspective, DividesByDepthAndRefusesPointsInTheEyesPlane) {
  double m[16];
  kv_getidmatrix3d(m);
  const pnt_3d eye{1, 1, 1}, p{3, 5, 3};
  pnt_3d out;
  ASSERT_EQ(kv_perspective(&p, &eye, m, &out), 0);
  // Relative to the eye the point is (2, 4, 2). Its x and y are divided by the depth 2, and the
  // depth itself is kept as z.
  expectNear(out, {1, 2, 2});

  const pnt_3d level{4, 6, 1 + 5e-8};
  out = {9, 9, 9};
  EXPECT_EQ(kv_perspective(&level, &eye, m, &out), 1);
  expectNear(out, {9, 9, 9}, 0);
}

TEST(WindowTransform, MapsBetweenRectanglesAxisByAxis) {
  const rect_2d source{0, 0, 10, 10}, target{100, 200, 300, 400}, flipped{0, 50, 20, 0};
  struct Case {
    const rect_2d& to;
    pnt_2d p, expected;
  };
  // Onto the target both scales are 20, so (-1, 11) lands at (80, 420): points outside the source
  // are extrapolated, not clipped. The flipped rectangle has y scale -5, taking 2 to 50 - 10 = 40.
  const Case cases[] = {{target, {5, 5}, {200, 300}},
                        {target, {0, 10}, {100, 400}},
                        {target, {-1, 11}, {80, 420}},
                        {flipped, {5, 2}, {10, 40}}};
  for (const auto& c : cases) {
    pnt_2d out;
    ASSERT_EQ(kv_windowtransform(&source, &c.to, &c.p, &out), 0);
    EXPECT_EQ(out.x, c.expected.x);
    EXPECT_EQ(out.y, c.expected.y);
  }

  // A source without width or height has no scale: nothing is written.
  for (const rect_2d& empty : {rect_2d{0, 0, 0, 10}, rect_2d{0, 3, 10, 3 + 5e-8}}) {
    pnt_2d out{9, 9};
    const pnt_2d p{5, 5};
    EXPECT_EQ(kv_windowtransform(&empty, &target, &p, &out), 1);
    EXPECT_EQ(out.x, 9.0);
    EXPECT_EQ(out.y, 9.0);
  }
}

TEST(WindowTransform, ViewPlaneListIsAMappedCopy) {
  list_hdr* list = ll_create_list();
  const poly_2d vertices[] = {{4, 0, 0}, {5, 10, 0}, {6, 10, 5}};
  for (const auto& v : vertices) {
    auto* record = kv_create_poly_2d();
    *record = v;
    ll_add_list_item(list, LL_TAIL, record, LL_POLY_2D);
  }
  const rect_2d source{0, 0, 10, 10}, target{100, 200, 300, 400};

  // The target comes before the source here, the reverse of kv_windowtransform.
  list_hdr* mapped = kv_viewplanetrf(list, &target, &source);
  ASSERT_NE(mapped, nullptr);
  ASSERT_EQ(mapped->count, 3);
  const poly_2d expected[] = {{4, 100, 200}, {5, 300, 200}, {6, 300, 300}};
  list_item* item = mapped->head;
  for (const auto& e : expected) {
    ASSERT_EQ(item->datatype, LL_POLY_2D);
    const auto* v = static_cast<const poly_2d*>(item->data);
    EXPECT_EQ(v->seqnr, e.seqnr);
    EXPECT_EQ(v->x, e.x);
    EXPECT_EQ(v->y, e.y);
    item = item->next;
  }
  EXPECT_EQ(static_cast<const poly_2d*>(list->head->data)->x, 0.0);  // the input is kept

  const rect_2d flat{0, 0, 10, 0};
  EXPECT_EQ(kv_viewplanetrf(list, &target, &flat), nullptr);
  list_hdr* empty = ll_create_list();
  EXPECT_EQ(kv_viewplanetrf(empty, &target, &source), nullptr);
  EXPECT_EQ(kv_viewplanetrf(nullptr, &target, &source), nullptr);

  // The mapped list holds its own records, so both lists are purged separately.
  ll_purge_all_items(mapped);
  ll_purge_all_items(list);
  ll_purge_list(empty);
}

}  // namespace
