// Bounds grown point by point under the tolerance rule, near the origin and far
// from it.

#include "database/kventity.h"
#include "kernel/support/tolerance.h"
#include "support/local_origin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

// The rule itself, every coordinate measured from the origin near its bound.
void grownByTheRule(double* box, const pnt_3d& p) {
  const double coordinates[3] = {p.x, p.y, p.z};
  for (int bound = 0; bound < 6; ++bound) {
    const double coordinate = coordinates[bound % 3], origin = vorn::LocalOrigin(box[bound]);
    const double a = vorn::LocalCoordinate(coordinate, origin);
    const double b = vorn::LocalCoordinate(box[bound], origin);
    if (bound < 3 ? vorn::kEngineTolerance.lt(a, b) : vorn::kEngineTolerance.gt(a, b))
      box[bound] = coordinate;
  }
}

// Seeded sequences of points about a few places, a million feet and more from the
// origin among them, each coordinate on a bound, a hair within or beyond its
// tolerance, further off, a zero of either sign, infinite or no number: the box
// grows bit for bit as the rule grows it, whether it starts empty, holding one, or
// with infinite bounds on their inner sides.
TEST(EntityBounds, GrowPointByPointAsTheToleranceRule) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double places[] = {0.0, 3.5, -200.0, 511.9, 512.0, 1.25e6, -3.0e7, 0x1p40};
  std::mt19937_64 random(140);
  const auto pick = [&](std::size_t count) {
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
  };
  const auto unit = [&] { return std::uniform_real_distribution<double>(-1.0, 1.0)(random); };
  int moves = 0, hairs = 0;
  entity* record = kv_create_entity();
  for (int sequence = 0; sequence < 400; ++sequence) {
    const double place = places[pick(std::size(places))];
    double box[6], reference[6];
    kv_init_entity_bdry(box);
    for (int axis = 0; axis < 3 && sequence % 3 != 0; ++axis) {
      box[axis] = sequence % 3 == 1 ? place - 10.0 : inf;
      box[3 + axis] = sequence % 3 == 1 ? place + 10.0 : -inf;
    }
    std::memcpy(reference, box, sizeof box);
    for (int step = 0; step < 40; ++step) {
      double coordinates[3];
      for (double& coordinate : coordinates) {
        const double bound = box[pick(6)];
        const double allowance = vorn::kEngineTolerance.allowance(
            vorn::LocalCoordinate(bound, vorn::LocalOrigin(bound)));
        switch (pick(8)) {
          case 0: coordinate = bound; break;
          case 1: coordinate = bound + unit() * allowance; break;
          case 2: coordinate = bound + unit() * 3.0 * allowance; break;
          case 3: coordinate = place + unit() * 20.0; break;
          case 4: coordinate = std::nextafter(bound, unit() < 0 ? -inf : inf); break;
          case 5: coordinate = unit() < 0 ? -0.0 : 0.0; break;
          case 6: coordinate = unit() < 0 ? -inf : inf; break;
          default: coordinate = unit() < 0 ? nan : place; break;
        }
      }
      const pnt_3d point{coordinates[0], coordinates[1], coordinates[2]};
      double before[6];
      std::memcpy(before, reference, sizeof before);
      grownByTheRule(reference, point);
      // Both exports grow a box by the one rule.
      if (step % 2 == 1) {
        kv_update_bdry(box, &point);
      } else {
        std::memcpy(record->bdry, box, sizeof box);
        kv_set_entity_boundary(record, &point);
        std::memcpy(box, record->bdry, sizeof box);
      }
      ASSERT_EQ(std::memcmp(box, reference, sizeof box), 0)
          << "sequence " << sequence << " step " << step << " point " << point.x << " " << point.y
          << " " << point.z;
      for (int axis = 0; axis < 6; ++axis) {
        const bool moved = std::memcmp(&before[axis], &reference[axis], sizeof(double)) != 0;
        moves += moved;
        const double coordinate = coordinates[axis % 3];
        hairs += !moved && (axis < 3 ? coordinate < before[axis] : coordinate > before[axis]);
      }
    }
  }
  kv_purge_entity(record);
  // The sequences reach both sides of the rule: bounds that move and points beyond a
  // bound that leave it.
  EXPECT_GT(moves, 500);
  EXPECT_GT(hairs, 500);
}

}  // namespace
