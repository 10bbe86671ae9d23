// The breakdown's own segment crossing answers as the kernel's does, bit for
// bit: over segments on a small grid (parallel, collinear, touching and
// sharing ends), neighbouring sides, scattered coordinates, huge ones whose
// products overflow, crossings near the snap to the axes, the edges of the
// tolerances and coordinates that are no numbers; and the crossing of joined
// sides is their joint under the tolerance that the outline check takes for
// granted.

#include "breakdown/segment_crossing.h"
#include "kernel/kvanalytic.h"
#include "kernel/support/tolerance.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <vector>

namespace {

using areasplit::crossingOfClosing;
using areasplit::crossingOfJoined;
using areasplit::segmentCrossing;

// How the second segment lies against the first: anywhere, starting where the
// first ends (crossingOfJoined), or ending where the first starts
// (crossingOfClosing).
enum class Join { None, AtEnd, AtStart };

void expectKernelAnswer(const line_2d& first, const line_2d& second, Join join = Join::None) {
  pnt_2d kernelPoint{};
  const bool kernelFound = kv_intersect_ls(&first, &second, &kernelPoint) != 0;
  const std::optional<pnt_2d> crossing = join == Join::AtEnd     ? crossingOfJoined(first, second)
                                         : join == Join::AtStart ? crossingOfClosing(first, second)
                                                                 : segmentCrossing(first, second);
  ASSERT_EQ(crossing.has_value(), kernelFound)
      << "(" << first.start.x << "," << first.start.y << ")-(" << first.end.x << "," << first.end.y
      << ") against (" << second.start.x << "," << second.start.y << ")-(" << second.end.x << ","
      << second.end.y << ")";
  if (!kernelFound) return;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(crossing->x), std::bit_cast<std::uint64_t>(kernelPoint.x));
  EXPECT_EQ(std::bit_cast<std::uint64_t>(crossing->y), std::bit_cast<std::uint64_t>(kernelPoint.y));
}

// Each scale draws the four points of both segments, then the second segment
// again from the first's end, as the next side of a ring, and to the first's
// start, as the last side of a ring against its first; the last scale draws
// segments through a point within the snap of an axis.
TEST(BreakdownSegmentCrossing, AnswersAsTheKernel) {
  std::mt19937_64 random(37);
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  const auto grid = [&] { return double(std::uniform_int_distribution<int>(-3, 3)(random)); };
  const auto scattered = [&] { return uniform(-50, 50); };
  const auto huge = [&] { return uniform(-1e160, 1e160); };
  const std::function<double()> scales[] = {grid, scattered, huge};
  for (const auto& draw : scales) {
    for (int i = 0; i < 20000; ++i) {
      const line_2d first{{draw(), draw()}, {draw(), draw()}};
      expectKernelAnswer(first, {{draw(), draw()}, {draw(), draw()}});
      const line_2d next{first.end, {draw(), draw()}};
      expectKernelAnswer(first, next);
      expectKernelAnswer(first, next, Join::AtEnd);
      expectKernelAnswer({{draw(), draw()}, first.start}, first);
      const line_2d last{{draw(), draw()}, first.start};
      expectKernelAnswer(first, last);
      expectKernelAnswer(first, last, Join::AtStart);
    }
  }
  for (int i = 0; i < 20000; ++i) {
    const pnt_2d through{uniform(-3e-7, 3e-7), grid()};
    const auto across = [&] {
      const double dx = uniform(-2, 2), dy = uniform(-2, 2), along = uniform(0, 1);
      return line_2d{{through.x - along * dx, through.y - along * dy},
                     {through.x + (1 - along) * dx, through.y + (1 - along) * dy}};
    };
    const line_2d first = across();
    expectKernelAnswer(first, across());
    expectKernelAnswer(first, {first.end, {-first.start.x, uniform(-2, 2)}}, Join::AtEnd);
    expectKernelAnswer(first, {{-first.end.x, uniform(-2, 2)}, first.start}, Join::AtStart);
  }
}

// At the edges of the kernel's tolerances: a determinant of 1e-7 is parallel,
// and a crossing counts on a segment from parameter -1e-7 to 1 + 2e-7; and
// where the arithmetic overflows or meets no number.
TEST(BreakdownSegmentCrossing, EdgesOfTheTolerancesAndNoNumbers) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const line_2d unit{{0, 0}, {1, 0}};
  const line_2d cases[] = {
      {{0.5, 0}, {0.5, 1e-7}},
      {{0.5, 0}, {0.5, 1.0000001e-7}},
      {{-1e-7, -1}, {-1e-7, 1}},
      {{-1.0000001e-7, -1}, {-1.0000001e-7, 1}},
      {{1 + 2e-7, -1}, {1 + 2e-7, 1}},
      {{1 + 2.000001e-7, -1}, {1 + 2.000001e-7, 1}},
      {{0.5, 1}, {0.5, -1e-7}},
      {{0.5, 1}, {0.5, 0.9e-7}},
      {{0, 0}, {0, 1e-7}},
      {{kNaN, 0}, {0, 2}},
      {{0, 2}, {2, kNaN}},
      {{kInf, 1}, {0.5, -1}},
      {{0.5, 1}, {-kInf, 0}},
  };
  for (const line_2d& second : cases) {
    expectKernelAnswer(unit, second);
    expectKernelAnswer(second, unit);
    expectKernelAnswer(second, {second.end, unit.end}, Join::AtEnd);
    expectKernelAnswer(second, {unit.end, second.start}, Join::AtStart);
  }
  // A determinant of -1 from a first direction whose own product overflows,
  // and one that overflows from directions whose products do not.
  const line_2d far{{-1e200, -1e200}, {0, 0}};
  expectKernelAnswer(far, {far.end, {1e-200, 2e-200}}, Join::AtEnd);
  const line_2d steep{{0, 0}, {1, 1e300}};
  expectKernelAnswer(steep, {steep.end, {1e300, 0}}, Join::AtEnd);
  // The same, for a last side that ends where the first starts.
  expectKernelAnswer({{0, 0}, {1e-200, 2e-200}}, {{1e200, 1e200}, {0, 0}}, Join::AtStart);
  expectKernelAnswer({{0, 0}, {1e300, 0}}, {{-1, -1e300}, {0, 0}}, Join::AtStart);
}

// Joined sides anywhere within the reach, mostly of one end far out and the other near
// the origin or within the snap of an axis, where the sum start + (end - start) is off
// the end the most: their crossing is none or their joint under kJointFound, and under a
// hundredth of it some crossing is not.
TEST(BreakdownSegmentCrossing, JoinedSidesWithinReachCrossAtTheirJoint) {
  using areasplit::segment_crossing::kJointFound, areasplit::segment_crossing::kJointReach;
  std::mt19937_64 random(41);
  const auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
  };
  const auto sign = [&] { return std::bernoulli_distribution()(random) ? 1.0 : -1.0; };
  const auto far = [&] { return sign() * uniform(0.5, 1) * kJointReach; };
  const auto anywhere = [&] { return uniform(-1, 1) * kJointReach; };
  const auto near = [&] { return uniform(-3, 3); };
  const auto snap = [&] { return uniform(-2e-7, 2e-7); };
  const std::function<double()> draws[] = {far, anywhere, near, snap};
  const auto draw = [&] { return draws[random() % 4](); };
  const vorn::Tolerance found{kJointFound}, finer{kJointFound / 100};
  const auto meetsAtJoint = [](const std::optional<pnt_2d>& crossing, const pnt_2d& joint,
                               const vorn::Tolerance& tol) {
    return !crossing || tol.samePoint(*crossing, joint);
  };
  int missedUnderFiner = 0;
  for (int i = 0; i < 200000; ++i) {
    const pnt_2d a{draw(), draw()}, b{draw(), draw()}, c{draw(), draw()};
    const line_2d first{a, b}, next{b, c}, last{c, a};
    const std::optional<pnt_2d> joined = crossingOfJoined(first, next);
    const std::optional<pnt_2d> closing = crossingOfClosing(first, last);
    ASSERT_TRUE(meetsAtJoint(joined, b, found) && meetsAtJoint(closing, a, found))
        << "(" << a.x << "," << a.y << ")-(" << b.x << "," << b.y << ")-(" << c.x << "," << c.y
        << ")";
    if (!meetsAtJoint(joined, b, finer) || !meetsAtJoint(closing, a, finer)) ++missedUnderFiner;
  }
  EXPECT_GT(missedUnderFiner, 0);
}

}  // namespace
