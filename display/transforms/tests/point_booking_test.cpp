// Transformed points booked into the entity's bounds and the drawing's extents
// while a renderer records.

#include "display/kvtransform.h"
#include "display/tests/display_fixture.h"

#include "database/kventity.h"
#include "kernel/support/tolerance.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

void growExtent(double value, double& minimum, double& maximum) {
  if (value < minimum - vorn::kEngineTolerance.allowance(minimum)) minimum = value;
  if (value > maximum + vorn::kEngineTolerance.allowance(maximum)) maximum = value;
}

// Point by point, the bounds grow as kv_set_entity_boundary grows them and the
// extents by the same tolerance: a point within the tolerance of a bound, on
// either side, leaves it; one beyond moves it.
TEST_F(DisplayTest, BookedPointsGrowBoundsAndExtentsByTheTolerance) {
  vport_tbl* viewport = useViewport(0, 0, 400, 300);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double hair = 0.5 * vorn::kEngineTolerance.allowance(10.0);
  const double beyond = 3 * hair;
  const pnt_3d points[] = {{10, 20, 0},
                           {10 - hair, 20 + hair, hair},
                           {10 + hair, 20 - hair, -hair},
                           {10 - beyond, 20, 0},
                           {10, 20 + beyond, 0},
                           {10, 20, -beyond},
                           {12, 25, 3},
                           {12 + hair, 25 + hair, 3 + hair},
                           {11, 22, 1},
                           {11, 21, 4},
                           {nan, 21, 1},
                           {11, nan, nan},
                           {-0.0, 22, 1},
                           {-inf, 22, 1},
                           {11, inf, 1},
                           {1e300, -1e300, 2}};
  entity* booked = kv_create_entity();
  entity* reference = kv_create_entity();
  kv_init_entity_bdry(booked->bdry);
  kv_init_entity_bdry(reference->bdry);
  context_->cur_entity = booked;
  context_->recording = 1;
  context_->extents_min = {KV_EMPTY_MIN, KV_EMPTY_MIN, KV_EMPTY_MIN};
  context_->extents_max = {KV_EMPTY_MAX, KV_EMPTY_MAX, KV_EMPTY_MAX};
  pnt_3d minimum = context_->extents_min, maximum = context_->extents_max;
  for (const pnt_3d& point : points) {
    pnt_3d world, view;
    kv_transform_regpnt(&world, context_, viewport, &point, &view);
    kv_set_entity_boundary(reference, &world);
    growExtent(world.x, minimum.x, maximum.x);
    growExtent(world.y, minimum.y, maximum.y);
    growExtent(world.z, minimum.z, maximum.z);
    const auto same = [](const void* a, const void* b, std::size_t size) {
      return std::memcmp(a, b, size) == 0;
    };
    EXPECT_TRUE(same(booked->bdry, reference->bdry, sizeof booked->bdry))
        << point.x << " " << point.y << " " << point.z;
    EXPECT_TRUE(same(&context_->extents_min, &minimum, sizeof minimum)) << point.x;
    EXPECT_TRUE(same(&context_->extents_max, &maximum, sizeof maximum)) << point.x;
  }
  EXPECT_EQ(booked->bdry[0], -inf);
  EXPECT_EQ(booked->bdry[4], inf);
  EXPECT_EQ(booked->bdry[2], -beyond);
  context_->cur_entity = nullptr;
  kv_purge_entity(booked);
  kv_purge_entity(reference);
}

}  // namespace
