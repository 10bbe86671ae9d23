// A bulged side with an end slip stands for the arc the kernel is given: its
// box holds that arc's box, every point of that arc lies on the arc's side of
// the chord within the reach, its arc is never taken for apart from another
// arc or a segment where the kernel finds them meeting, and sides whose arcs
// may not follow their ends get no slip.

#include "breakdown/bulged_side.h"
#include "breakdown/side_boxes.h"
#include "kernel/kvcircle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

namespace {

using areasplit::arcBox;
using areasplit::arcClearlyApart;
using areasplit::arcOfBulge;
using areasplit::arcsClearlyApart;
using areasplit::Box;
using areasplit::BulgedSide;
using areasplit::bulgedSide;

constexpr vorn::Tolerance kSideTol{1e-5};

// For the messages of failed checks.
std::string described(const line_2d& segment) {
  std::ostringstream out;
  out << "(" << segment.start.x << "," << segment.start.y << ")-(" << segment.end.x << ","
      << segment.end.y << ")";
  return out.str();
}
std::string described(const BulgedSide& side) {
  std::ostringstream out;
  out << described(line_2d{side.start, side.end}) << " bulge " << side.bulge;
  return out.str();
}

bool holds(const Box& outer, const Box& inner) {
  return outer.x1 <= inner.x1 && outer.y1 <= inner.y1 && outer.x2 >= inner.x2 &&
         outer.y2 >= inner.y2;
}

// Random neighbourhoods at scales from a unit to a hundred million: calls `test`
// with a source of points near one random place, of one random size.
template <typename Test>
void forRandomNeighbourhoods(std::uint64_t seed, Test test) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  for (const double scale : {1.0, 1e3, 1e6, 1e8}) {
    for (int i = 0; i < 3000; ++i) {
      const pnt_2d offset{unit(random) * scale, unit(random) * scale};
      const double size = std::pow(10.0, 2.0 * unit(random)) * std::max(1.0, scale * 1e-3);
      const auto near = [&] {
        return pnt_2d{offset.x + unit(random) * size, offset.y + unit(random) * size};
      };
      const auto bulge = [&] { return 2.0 * unit(random); };
      test(i, near, bulge);
    }
  }
}

// Random arcs at scales from a unit to a hundred million, of every size of
// bulge, including half circles, under the options' tolerance and a finer one.
TEST(BreakdownBulgedSide, StandsForTheKernelsArc) {
  std::mt19937_64 random(2027);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const double scales[] = {1.0, 1e3, 1e6, 1e8};
  const vorn::Tolerance tolerances[] = {kSideTol, {1e-9}};
  int slipped = 0, tried = 0;
  for (const double scale : scales) {
    for (int i = 0; i < 3000; ++i) {
      const pnt_2d offset{unit(random) * scale, unit(random) * scale};
      const double size = std::pow(10.0, 3.0 * unit(random)) * std::max(1.0, scale * 1e-3);
      pnt_2d a{offset.x + unit(random) * size, offset.y + unit(random) * size};
      pnt_2d b{offset.x + unit(random) * size, offset.y + unit(random) * size};
      // Chords along an axis, as most sides of floor plans run.
      if (i % 4 == 1) b.y = a.y;
      if (i % 4 == 2) b.x = a.x;
      const double bulge = i % 9 == 0 ? std::copysign(1.0, unit(random))
                           : i % 9 == 1
                               ? std::copysign(std::pow(10.0, 4.0 * unit(random)), unit(random))
                               : 2.0 * unit(random);
      for (const vorn::Tolerance& tol : tolerances) {
        ++tried;
        const BulgedSide side = bulgedSide(a, b, bulge, tol);
        if (!side.endSlip) continue;
        ++slipped;
        const arc_2d arc = arcOfBulge(a, b, bulge, tol);
        const auto trace = [&] {
          return ::testing::Message() << "arc " << described(side) << ", tolerance " << tol.t;
        };
        for (const double margin : {0.0, 1e-3 * size})
          ASSERT_TRUE(holds(arcBox(side, margin), arcBox(arc, margin))) << trace();
        // The kernel's arc, at its end angles and between them.
        double sweep = arc.end_angle - arc.start_angle;
        if (sweep < 0.0) sweep += 360.0;
        for (int k = 0; k <= 16; ++k) {
          const double radians = (arc.start_angle + sweep * k / 16.0) * std::acos(-1.0) / 180.0;
          const pnt_2d on{arc.cx + arc.radius * std::cos(radians),
                          arc.cy + arc.radius * std::sin(radians)};
          ASSERT_LE(side.beyondChord(on), side.reachBeyondChord(0.0, 1e-12 * (scale + size)))
              << trace() << " at " << k << "/16";
        }
      }
    }
  }
  // Most arcs follow their ends; the others go to the arcs' own angles.
  EXPECT_GT(slipped, tried / 2);
}

int kernelMeetings(const BulgedSide& first, const BulgedSide& second, const vorn::Tolerance& tol) {
  const arc_2d arcs[] = {arcOfBulge(first.start, first.end, first.bulge, tol),
                         arcOfBulge(second.start, second.end, second.bulge, tol)};
  pnt_2d p1{}, p2{};
  int32_t count = 0;
  kv_intarcs(&arcs[0], &arcs[1], &p1, &p2, &count);
  return count;
}

// Floors of neighbouring columns, bowed either way, with the wall between
// them, and pairs of random arcs drawn over one another.
TEST(BreakdownBulgedSide, ArcsApartOnlyWhereTheKernelFindsNoMeeting) {
  const BulgedSide floor = bulgedSide({0, 0}, {4, 0}, 0.4, kSideTol);
  for (const double bulge : {0.4, -0.4, 0.9, -0.2}) {
    const BulgedSide next = bulgedSide({4, 1}, {7, 1}, bulge, kSideTol);
    EXPECT_TRUE(arcsClearlyApart(floor, next)) << bulge;
    EXPECT_EQ(kernelMeetings(floor, next, kSideTol), 0) << bulge;
  }
  // Crossing arcs are left to the kernel.
  const BulgedSide across = bulgedSide({2, -3}, {2, 3}, 0.3, kSideTol);
  EXPECT_FALSE(arcsClearlyApart(floor, across));
  EXPECT_GT(kernelMeetings(floor, across, kSideTol), 0);

  int apart = 0, tried = 0;
  forRandomNeighbourhoods(2028, [&](int i, auto near, auto bulge) {
    const pnt_2d a = near(), b = near(), c = i % 3 == 0 ? b : near(), d = near();
    const BulgedSide first = bulgedSide(a, b, bulge(), kSideTol);
    const BulgedSide second = bulgedSide(c, d, bulge(), kSideTol);
    ++tried;
    if (!arcsClearlyApart(first, second)) return;
    ++apart;
    EXPECT_EQ(kernelMeetings(first, second, kSideTol), 0)
        << "arcs " << described(first) << " and " << described(second);
  });
  EXPECT_GT(apart, tried / 8);
}

int kernelMeetings(const BulgedSide& side, const line_2d& segment, const vorn::Tolerance& tol) {
  const arc_2d arc = arcOfBulge(side.start, side.end, side.bulge, tol);
  pnt_2d p1{}, p2{};
  int32_t count = 0;
  kv_intarcline_ls(&arc, &segment, &p1, &p2, &count);
  return count;
}

// A floor and the far wall of the next column, and random segments drawn
// over random arcs.
TEST(BreakdownBulgedSide, ArcAndSegmentApartOnlyWhereTheKernelFindsNoMeeting) {
  for (const double bulge : {0.4, -0.4, 0.9}) {
    const BulgedSide floor = bulgedSide({0, 0}, {4, 0}, bulge, kSideTol);
    const line_2d wall{{7, 1}, {7, 5}};
    EXPECT_TRUE(arcClearlyApart(floor, wall)) << bulge;
    EXPECT_EQ(kernelMeetings(floor, wall, kSideTol), 0) << bulge;
  }
  const BulgedSide floor = bulgedSide({0, 0}, {4, 0}, 0.4, kSideTol);
  const line_2d across{{2, -3}, {2, 3}};
  EXPECT_FALSE(arcClearlyApart(floor, across));
  EXPECT_GT(kernelMeetings(floor, across, kSideTol), 0);

  int apart = 0, tried = 0;
  forRandomNeighbourhoods(2030, [&](int i, auto near, auto bulge) {
    const pnt_2d a = near(), b = near();
    const line_2d segment{i % 3 == 0 ? b : near(), near()};
    const BulgedSide side = bulgedSide(a, b, bulge(), kSideTol);
    ++tried;
    if (!arcClearlyApart(side, segment)) return;
    ++apart;
    EXPECT_EQ(kernelMeetings(side, segment, kSideTol), 0)
        << "arc " << described(side) << " and " << described(segment);
  });
  EXPECT_GT(apart, tried / 8);
}

TEST(BreakdownBulgedSide, NoSlipWhereTheAnglesMayNotFollowTheEnds) {
  struct Case {
    const char* name;
    pnt_2d a, b;
    double bulge;
    vorn::Tolerance tol;
  };
  const Case cases[] = {
      // Under no tolerance the tangent test that picks the arc's start may fail.
      {"NoTolerance", {0, 0}, {4, 0}, 0.4, {0.0}},
      // The arc's ends snapped onto an axis from further off than allowed.
      {"TinyArcFarOut", {1e6, 1e6}, {1e6 + 1e-3, 1e6}, 0.4, kSideTol},
      // So flat or so nearly whole that its sweep nears 0 or 360 degrees.
      {"AlmostStraight", {0, 0}, {4, 0}, 1e-4, kSideTol},
      {"AlmostWhole", {0, 0}, {4, 0}, 1e5, kSideTol},
      {"Straight", {0, 0}, {4, 0}, 0.0, kSideTol},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(bulgedSide(c.a, c.b, c.bulge, c.tol).endSlip);
  }
  EXPECT_TRUE(bulgedSide({0, 0}, {4, 0}, 0.4, kSideTol).endSlip);
}

}  // namespace
