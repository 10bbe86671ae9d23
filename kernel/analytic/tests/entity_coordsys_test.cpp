#include "kernel/kvanalytic.h"
#include "kernel/tests/near_points.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The drawing database's entity coordinate-system record, as far as it matters here.
struct EntityCoordsys {
  pnt_3d origin, extrusion, x_axis, y_axis, z_axis;
  double to_world[16], to_ecs[16];
};

EntityCoordsys withAxes(pnt_3d x, pnt_3d y, pnt_3d z) {
  // The origin is set to show that it is never applied.
  return {{100, 200, 300}, z, x, y, z, {}, {}};
}

TEST(EntityCoordsys, AxesAreDirectionsOneWayAndStoredVectorsTheOther) {
  const pnt_3d p{1, 2, 3};
  pnt_3d out;
  const auto unit = withAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  kv_ecs_to_wcs(&unit, &p, &out);
  expectNear(out, p);
  kv_wcs_to_ecs(&unit, &p, &out);
  expectNear(out, p);

  const auto doubled = withAxes({2, 0, 0}, {0, 2, 0}, {0, 0, 2});
  kv_ecs_to_wcs(&doubled, &p, &out);
  expectNear(out, p);
  kv_wcs_to_ecs(&doubled, &p, &out);
  expectNear(out, {2, 4, 6});

  // A quarter turn about z, and back.
  const auto turned = withAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1});
  kv_ecs_to_wcs(&turned, &p, &out);
  expectNear(out, {-2, 1, 3});
  kv_wcs_to_ecs(&turned, &out, &out);
  expectNear(out, p);

  // A frame with an upside-down z: x (-1, 0, 0), y (0, 1, 0), z (0, 0, -1).
  const auto flipped = withAxes({-1, 0, 0}, {0, 1, 0}, {0, 0, -1});
  kv_ecs_to_wcs(&flipped, &p, &out);
  expectNear(out, {-1, 2, -3});
}

TEST(EntityCoordsys, OriginOfAPlaneIsItsPointNearestTheWorldOrigin) {
  struct Case {
    pnt_3d base, u, v, origin, normal;
  };
  const double h = std::sqrt(0.5);
  const Case cases[] = {
      {{5, 5, 2}, {1, 0, 0}, {0, 1, 0}, {0, 0, 2}, {0, 0, 1}},
      {{5, 5, 2}, {0, 1, 0}, {1, 0, 0}, {0, 0, 2}, {0, 0, -1}},
      {{1, 0, 0}, {0, 1, 0}, {-1, 0, 1}, {0.5, 0, 0.5}, {h, 0, h}},
  };
  for (const auto& c : cases) {
    pnt_3d origin, normal;
    ASSERT_EQ(kv_get_ecs_origin(&c.base, &c.u, &c.v, &origin, &normal), 0);
    expectNear(origin, c.origin);
    expectNear(normal, c.normal);
  }

  const pnt_3d base{1, 2, 3}, u{1, 1, 0}, alongU{2, 2, 0};
  pnt_3d origin{9, 9, 9}, normal{9, 9, 9};
  EXPECT_EQ(kv_get_ecs_origin(&base, &u, &alongU, &origin, &normal), 1);
  EXPECT_EQ(origin.x, 9.0);
  EXPECT_EQ(normal.x, 9.0);
}

}  // namespace
