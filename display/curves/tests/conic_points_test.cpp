// A circle's points are the kernel's regular polygon, bit for bit, though the display
// keeps the steps' cosines and sines from one circle to the next.

#include "display/curves/conic_points.h"

#include "kernel/kvpolygon.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// The kernel's polygon of the circle, or the centre alone when it makes none.
std::vector<pnt_3d> kernelPolygon(const circle_ent& circle, int32_t n) {
  const pnt_2d centre{circle.centre.x, circle.centre.y};
  std::vector<pnt_2d> flat(static_cast<std::size_t>(n));
  if (kv_polygonpnts(&centre, circle.radius, n, flat.data(), nullptr) != 0) return {circle.centre};
  std::vector<pnt_3d> points;
  for (const pnt_2d& p : flat) points.push_back({p.x, p.y, circle.centre.z});
  return points;
}

// The points made into storage that held others: a longer ring's.
std::vector<pnt_3d> circlePoints(const circle_ent& circle, int32_t n) {
  std::vector<pnt_3d> points(100, {-1, -1, -1});
  kvview::circlePoints(circle, n, points);
  return points;
}

std::vector<pnt_3d> keptArcPoints(const arc_ent& arc, int32_t chords) {
  std::vector<pnt_3d> points(100, {-1, -1, -1});
  kvview::keptArcPoints(arc, chords, points);
  return points;
}

bool sameBits(const std::vector<pnt_3d>& a, const std::vector<pnt_3d>& b) {
  if (a.size() != b.size()) return false;
  const auto same = [](double x, double y) {
    return std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(y);
  };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!same(a[i].x, b[i].x) || !same(a[i].y, b[i].y) || !same(a[i].z, b[i].z)) return false;
  return true;
}

// Circles of the chord counts a drawing asks for, in an order that changes the count
// kept as often as it keeps it, with centres and radii from the tiny to the huge, on
// and off the axes (where corners snap to zero) and below the radius of nothing.
TEST(CirclePoints, AreTheKernelsRegularPolygonBitForBit) {
  std::mt19937_64 random(140);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const int32_t counts[] = {64, 64, 8, 3, 64, 32, 1000, 7, 7, 4096, 65536, 64};
  const double scales[] = {0.0, 1e-9, 1e-7, 2e-7, 1e-3, 1.0, 250.0, 1e6, 1e12};
  for (int round = 0; round < 20; ++round)
    for (const int32_t n : counts)
      for (const double scale : scales) {
        const circle_ent circle{
            {scale * unit(random), round % 3 == 0 ? 0.0 : scale * unit(random), unit(random)},
            round % 5 == 0 ? scale : scale * std::abs(unit(random))};
        ASSERT_TRUE(sameBits(circlePoints(circle, n), kernelPolygon(circle, n)))
            << "n " << n << " centre " << circle.centre.x << ' ' << circle.centre.y << " radius "
            << circle.radius;
      }
  // Centres of zeros of either sign, infinite or no number, whose corners the snap to zero
  // must leave as they are or make +0 as the kernel does.
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = HUGE_VAL;
  const pnt_3d centres[] = {{-0.0, -0.0, -0.0}, {-0.0, 0.0, 1}, {nan, 2, 0},
                            {inf, -1e-8, 0},    {-inf, nan, 0}, {1e-7, -1e-7, 0}};
  for (const pnt_3d& centre : centres)
    for (const double radius : {1.0, 1e-7, 3e-7})
      for (const int32_t n : {4, 64}) {
        const circle_ent circle{centre, radius};
        ASSERT_TRUE(sameBits(circlePoints(circle, n), kernelPolygon(circle, n)))
            << "n " << n << " centre " << centre.x << ' ' << centre.y << " radius " << radius;
      }
  // Fewer than 3 chords make a triangle, as the renderers ask.
  const circle_ent circle{{1, 2, 3}, 4};
  EXPECT_TRUE(sameBits(circlePoints(circle, 1), kernelPolygon(circle, 3)));
}

// An arc's points from the offsets kept for its radius, angles and chords are those the
// kernel makes about its centre, bit for bit: arcs of a few sizes and swings drawn in
// turn about centres on and off the axes, -0 among them, the swings through and onto
// the quarter turns, whole turns closed a hair short, and more sizes than are kept.
TEST(ArcPoints, KeptOffsetsGiveTheKernelsPointsBitForBit) {
  std::mt19937_64 random(140);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const double swings[][2] = {{0, 90},  {90, 180},        {180, 270}, {270, 360}, {0, 360},
                              {30, 10}, {359.9999999, 0}, {45, 45},   {12.5, 300}};
  const double radii[] = {0.9, 1e-8, 2.5, 1200.0};
  const double sides[] = {0.0, -0.0, 1e-9, 7.25, -3e5};
  for (int round = 0; round < 30; ++round)
    for (const auto& swing : swings)
      for (const double radius : radii) {
        const int32_t chords = round % 4 == 0 ? 64 : 8 + round;
        const double x = round % 5 < 2 ? sides[round % 5] : 500.0 * unit(random);
        const double side = sides[(round + 2) % 5];
        const double y = round % 3 == 0 ? side : side + 50.0 * unit(random);
        const arc_ent arc{{x, y, unit(random)}, radius, swing[0], swing[1]};
        ASSERT_TRUE(sameBits(keptArcPoints(arc, chords), kvview::arcPoints(arc, chords)))
            << "centre " << x << ' ' << y << " radius " << radius << " from " << swing[0] << " to "
            << swing[1] << " chords " << chords;
      }
}

}  // namespace
