// The shortcut for an arc and the straight side joined to it, by the arc's
// angles or by the side of its chord, never answers where the kernel would
// find them meeting elsewhere than at their joint, and does answer for the
// joints of floor plans.

#include "breakdown/arc_joint.h"
#include "breakdown/bulge_arc.h"
#include "kernel/kvcircle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using areasplit::arcOfBulge;
using areasplit::BulgedSide;
using areasplit::bulgedSide;
using areasplit::meetOnlyAtJoint;

constexpr vorn::Tolerance kOptionsTol{1e-5};

// As the outline check takes the kernel's answer for neighbouring sides.
bool kernelMeetsOnlyAtJoint(const arc_2d& arc, const line_2d& side, const pnt_2d& joint,
                            const vorn::Tolerance& tol) {
  pnt_2d first{}, second{};
  int32_t count = 0;
  kv_intarcline_ls(&arc, &side, &first, &second, &count);
  return count == 0 || (count == 1 && tol.samePoint(first, joint));
}

TEST(BreakdownArcJoint, FloorPlanJoints) {
  struct Case {
    const char* name;
    pnt_2d a, b;
    double bulge;
    pnt_2d far;  // the straight side runs from b to here
    bool clear;  // the shortcut answers
  };
  const Case cases[] = {
      {"FloorBowedOutThenWallUp", {0, 0}, {4, 0}, 0.4, {4, 5}, true},
      {"FloorBowedInThenWallUp", {0, 0}, {4, 0}, -0.3, {4, 5}, true},
      {"FloorBowedOutThenWallDown", {0, 0}, {4, 0}, 0.4, {4, -5}, true},
      {"CeilingBowedOutThenWallDown", {4, 5}, {0, 5}, 0.9, {0, 0}, true},
      {"HalfCircleThenStraightOn", {0, 0}, {2, 0}, 1.0, {2, 3}, false},  // tangent at the joint
      {"WallBackAcrossTheArc", {0, 0}, {4, 0}, 0.4, {0.5, -1.0}, false},
      {"WallOutsideToTheCircle", {0, 0}, {4, 0}, 0.4, {-2, -3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const arc_2d arc = arcOfBulge(c.a, c.b, c.bulge, kOptionsTol);
    const line_2d side{c.b, c.far};
    EXPECT_EQ(meetOnlyAtJoint(arc, side, c.b, kOptionsTol), c.clear);
    EXPECT_EQ(meetOnlyAtJoint(bulgedSide(c.a, c.b, c.bulge, kOptionsTol), side, c.b, kOptionsTol),
              c.clear);
    EXPECT_TRUE(kernelMeetsOnlyAtJoint(arc, side, c.b, kOptionsTol) || !c.clear);
  }
}

// Random arcs at scales from a unit to a hundred million, with sides from
// either end of the arc toward points near and far, along the tangent, across
// the arc and back over it, under the options' tolerance and finer ones.
TEST(BreakdownArcJoint, NeverAnswersAgainstTheKernel) {
  std::mt19937_64 random(2026);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const double scales[] = {1.0, 1e3, 1e6, 1e8};
  const vorn::Tolerance tolerances[] = {kOptionsTol, {1e-9}, {0.0}};
  int answered = 0, answeredByChord = 0, tried = 0;
  for (const double scale : scales) {
    for (int i = 0; i < 4000; ++i) {
      const pnt_2d offset{unit(random) * scale, unit(random) * scale};
      const double size = std::pow(10.0, 3.0 * unit(random)) * std::max(1.0, scale * 1e-3);
      const pnt_2d a{offset.x + unit(random) * size, offset.y + unit(random) * size};
      const pnt_2d b{offset.x + unit(random) * size, offset.y + unit(random) * size};
      const double bulge = i % 9 == 0 ? std::copysign(1.0, unit(random)) : 2.0 * unit(random);
      const arc_2d arc = arcOfBulge(a, b, bulge, kOptionsTol);
      const BulgedSide bulged = bulgedSide(a, b, bulge, kOptionsTol);
      const bool fromEnd = i % 2 == 0;
      const pnt_2d joint = fromEnd ? b : a;
      // Toward a random point, along the chord, or along the circle's tangent.
      pnt_2d far{joint.x + unit(random) * size, joint.y + unit(random) * size};
      if (i % 5 == 1) far = fromEnd ? a : b;
      if (i % 5 == 2) far = {joint.x - (joint.y - arc.cy), joint.y + (joint.x - arc.cx)};
      const line_2d side = i % 3 == 0 ? line_2d{far, joint} : line_2d{joint, far};
      for (const vorn::Tolerance& tol : tolerances) {
        ++tried;
        const bool byAngles = meetOnlyAtJoint(arc, side, joint, tol);
        const bool byChord = meetOnlyAtJoint(bulged, side, joint, tol);
        answered += byAngles;
        answeredByChord += byChord;
        if (!byAngles && !byChord) continue;
        ASSERT_TRUE(kernelMeetsOnlyAtJoint(arc, side, joint, tol))
            << (byAngles ? "by the angles" : "by the chord") << ": arc (" << a.x << "," << a.y
            << ")-(" << b.x << "," << b.y << ") bulge " << bulge << ", side to (" << far.x << ","
            << far.y << "), tolerance " << tol.t;
      }
    }
  }
  // Most joints are clear; the kernel decides the rest.
  EXPECT_GT(answered, tried / 8);
  EXPECT_GT(answeredByChord, tried / 8);
}

}  // namespace
