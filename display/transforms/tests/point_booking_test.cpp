// Transformed points booked into the entity's bounds and the drawing's extents
// while a renderer records.

#include "display/kvtransform.h"
#include "display/tests/display_fixture.h"
#include "display/transforms/boundary_booking.h"

#include "database/kventity.h"
#include "kernel/support/tolerance.h"
#include "support/local_origin.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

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

// Seeded chains booked at once as a curve's points are, into bounds empty or grown by
// the chains before: arcs about places near the origin and a million feet and more from
// it, some of their points moved onto an edge of the bounds or a coordinate of an
// earlier point, a hair within or beyond it, a little further, or made infinite or no
// number. The bounds come out bit for bit as the database's rule leaves them point by
// point.
TEST(ChainBooking, GrowsTheBoundsAsTheRulePointByPoint) {
  std::mt19937_64 random(140);
  const auto unit = [&] { return std::uniform_real_distribution<double>(-1.0, 1.0)(random); };
  const double places[] = {0.0, 40.0, -700.0, 1.25e6, -3.0e7};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  entity* booked = kv_create_entity();
  entity* reference = kv_create_entity();
  int moved = 0;
  for (int sequence = 0; sequence < 200; ++sequence) {
    kv_init_entity_bdry(booked->bdry);
    kv_init_entity_bdry(reference->bdry);
    const double place = places[random() % std::size(places)];
    for (int step = 0; step < 8; ++step) {
      std::vector<pnt_3d> chain(1 + random() % 40);
      const double radius = std::ldexp(1.0 + unit(), static_cast<int>(random() % 12) - 4);
      const double start = 4 * unit(), sweep = 7 * unit();
      for (std::size_t i = 0; i < chain.size(); ++i) {
        const double angle = start + sweep * static_cast<double>(i) / chain.size();
        chain[i] = {place + radius * std::cos(angle), place + radius * std::sin(angle),
                    step % 2 ? 0.0 : place + unit()};
      }
      for (std::size_t i = 0; i < chain.size(); ++i) {
        if (random() % 3 != 0) continue;
        const int axis = static_cast<int>(random() % 3);
        // An edge of the bounds before the chain, or a coordinate of an earlier point,
        // which may have become one.
        const double edge = random() % 2 ? reference->bdry[axis + 3 * (random() % 2)]
                                         : (&chain[random() % (i + 1)].x)[axis];
        const double hair =
            vorn::kEngineTolerance.allowance(vorn::LocalCoordinate(edge, vorn::LocalOrigin(edge)));
        double& coordinate = (&chain[i].x)[axis];
        switch (random() % 7) {
          case 0: coordinate = edge; break;
          case 1: coordinate = edge + unit() * hair; break;
          case 2: coordinate = edge + unit() * 3.0 * hair; break;
          case 3: coordinate = edge + unit() * vorn::kClearlyBeyond; break;
          case 4: coordinate = std::nextafter(edge, unit() < 0 ? -HUGE_VAL : HUGE_VAL); break;
          case 5: coordinate = unit() < 0 ? -HUGE_VAL : HUGE_VAL; break;
          default: coordinate = nan; break;
        }
      }
      double before[6];
      std::memcpy(before, reference->bdry, sizeof before);
      kvview::bookChainBoundary(booked, chain);
      for (const pnt_3d& point : chain) kv_set_entity_boundary(reference, &point);
      moved += std::memcmp(before, reference->bdry, sizeof before) != 0;
      ASSERT_EQ(std::memcmp(booked->bdry, reference->bdry, sizeof booked->bdry), 0)
          << sequence << " " << step;
    }
  }
  EXPECT_GT(moved, 800);
  kv_purge_entity(booked);
  kv_purge_entity(reference);
}

}  // namespace
