// The kernel's segment intersections against an independent geometry library,
// on seeded random cases whose crossings lie clearly inside or clearly outside
// the segments and whose directions are clearly not parallel.

#include "kernel/kvanalytic.h"
#include "kernel/tests/geometry_oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// The parameters of the crossing of the two lines along each, in long double;
// false when the directions are within a thousandth of a radian of parallel.
bool crossingParameters(const line_2d& s1, const line_2d& s2, long double& t, long double& u) {
  const long double d1x = s1.end.x - s1.start.x, d1y = s1.end.y - s1.start.y;
  const long double d2x = s2.end.x - s2.start.x, d2y = s2.end.y - s2.start.y;
  const long double cross = d1x * d2y - d1y * d2x;
  if (std::fabs(cross) < 1e-3L * std::hypot(d1x, d1y) * std::hypot(d2x, d2y)) return false;
  const long double wx = s2.start.x - s1.start.x, wy = s2.start.y - s1.start.y;
  t = (wx * d2y - wy * d2x) / cross;
  u = (wx * d1y - wy * d1x) / cross;
  return true;
}

// Clearly inside or clearly outside [0, 1].
bool clearOfTheEnds(long double parameter) {
  return std::fabs(parameter) > 1e-4L && std::fabs(parameter - 1) > 1e-4L;
}

bool inside(long double parameter) { return parameter > 0 && parameter < 1; }

class RandomSegments {
 public:
  line_2d next() {
    return {{coordinate_(random_), coordinate_(random_)},
            {coordinate_(random_), coordinate_(random_)}};
  }

 private:
  std::mt19937_64 random_{20240611};
  std::uniform_real_distribution<double> coordinate_{-100, 100};
};

constexpr double kPointTolerance = 1e-9;

TEST(IntersectionCrossCheck, SegmentsAgreeWithAnIndependentLibrary) {
  RandomSegments random;
  int compared = 0, crossing = 0;
  while (compared < 4000) {
    const line_2d s1 = random.next(), s2 = random.next();
    long double t, u;
    if (!crossingParameters(s1, s2, t, u) || !clearOfTheEnds(t) || !clearOfTheEnds(u)) continue;
    ++compared;

    pnt_2d found;
    const int32_t result = kv_intersect_ls(&s1, &s2, &found);
    const bool meets = geometry_oracle::intersects(s1, s2);
    ASSERT_EQ(result == 1, meets) << compared;
    ASSERT_EQ(meets, inside(t) && inside(u));
    if (!meets) continue;
    ++crossing;
    const std::vector<pnt_2d> points = geometry_oracle::crossings(s1, s2);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(found.x, points[0].x, kPointTolerance);
    EXPECT_NEAR(found.y, points[0].y, kPointTolerance);
  }
  EXPECT_GT(crossing, 400);  // both decisions are well represented
  EXPECT_LT(crossing, 3600);
}

// An unbounded line is stood in for by a segment far longer than the field.
TEST(IntersectionCrossCheck, LinesAgainstSegmentsAgreeWithAnIndependentLibrary) {
  RandomSegments random;
  int compared = 0, crossing = 0;
  while (compared < 4000) {
    const line_2d through = random.next(), segment = random.next();
    long double t, u;
    if (!crossingParameters(through, segment, t, u) || !clearOfTheEnds(u)) continue;
    ++compared;

    ple_2d parametric;
    ile_2d implicit;
    ASSERT_EQ(kv_lineeq_ple(&through.start, &through.end, &parametric), 0);
    ASSERT_EQ(kv_lineeq_ile(&through.start, &through.end, &implicit), 0);
    const double reach = 1000 / std::hypot(parametric.dx, parametric.dy);
    const line_2d longLine{
        {through.start.x - reach * parametric.dx, through.start.y - reach * parametric.dy},
        {through.start.x + reach * parametric.dx, through.start.y + reach * parametric.dy}};

    const bool meets = geometry_oracle::intersects(longLine, segment);
    ASSERT_EQ(meets, inside(u));
    pnt_2d byParametric, byImplicit;
    ASSERT_EQ(kv_intersect_pls(&parametric, &segment, &byParametric) == 1, meets) << compared;
    ASSERT_EQ(kv_intersect_ils(&implicit, &segment, &byImplicit) == 1, meets) << compared;
    if (!meets) continue;
    ++crossing;
    const std::vector<pnt_2d> points = geometry_oracle::crossings(longLine, segment);
    ASSERT_EQ(points.size(), 1u);
    for (const pnt_2d& found : {byParametric, byImplicit}) {
      EXPECT_NEAR(found.x, points[0].x, kPointTolerance);
      EXPECT_NEAR(found.y, points[0].y, kPointTolerance);
    }
  }
  EXPECT_GT(crossing, 400);
  EXPECT_LT(crossing, 3600);
}

}  // namespace
