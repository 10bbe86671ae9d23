/*
 * Checks the number helpers, the plane geometry and the outline shape against small figures that
 * can be worked by hand. Results that pass through sine and cosine get a small tolerance, while
 * copied values are matched exactly. The shape tests build outlines through the public methods and
 * then watch links and measures change as segments are added, reordered and removed and the
 * outline is closed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "handheld/geometry/handheld_numbers.h"
#include "handheld/geometry/handheld_shape.h"
#include "handheld/geometry/plane_geometry.h"

namespace pvfiles {
namespace {

TEST(HandheldNumbers, RoundingAndUnits) {
  struct Case {
    double x;
    int32_t rounded;
  };
  // Halves round away from zero. 0.4999999 is 1e-7 short of a half and still rounds up, while
  // 2.49999, 1e-5 short, does not; 1e12 is clamped to the int32_t limit.
  for (const Case c : {Case{2.5, 3},
                       {-2.5, -3},
                       {2.49999, 2},
                       {-2.49999, -2},
                       {0.4999999, 1},
                       {7, 7},
                       {1e12, INT32_MAX}})
    EXPECT_EQ(RoundHalfAway(c.x), c.rounded) << c.x;
  // The factors are rounded ones, so a round trip is not exact: 3.2808 * 0.3048 = 0.99998784.
  EXPECT_DOUBLE_EQ(MetresToFeet(1), 3.2808);
  EXPECT_DOUBLE_EQ(FeetToMetres(1), 0.3048);
  EXPECT_DOUBLE_EQ(SquareFeetToSquareMetres(1), 0.0929);
  EXPECT_DOUBLE_EQ(SquareMetresToSquareFeet(1), 10.7639);
  EXPECT_DOUBLE_EQ(RoundTo(-1.23456, 2), -1.23);

  struct Digits {
    double x;
    int32_t digits;
  };
  for (const Digits c : {Digits{0.5, 1}, {9, 1}, {9.6, 2}, {10, 2}, {123, 3}})
    EXPECT_EQ(IntegerDigits(c.x), c.digits) << c.x;
  EXPECT_EQ(FractionDigits(2.25, 6), 2);
  EXPECT_EQ(DigitCount(12, 4), 2);
  // A negative count marks a number with a fraction: 12.5 has three digits, and 0.25 has two
  // because the zero before the point is not counted.
  EXPECT_EQ(DigitCount(12.5, 4), -3);
  EXPECT_EQ(DigitCount(0.25, 4), -2);
}

TEST(HandheldNumbers, NumberTexts) {
  // Sign and decimal point are left out: -12.345 at two places becomes 12.35 and then 1235.
  EXPECT_STREQ(NumberToNarrowString(-12.345, 2).Text(), "1235");
  EXPECT_EQ(std::u16string(NumberToWideString(3, 1).Text()), u"30");
  std::unique_ptr<char16_t[]> wide(NumberToWide(12.5, 2));
  EXPECT_EQ(std::u16string(wide.get()), u"0012.5");
  std::unique_ptr<char16_t[]> joined(WideConcat(u"ab", nullptr));
  EXPECT_EQ(std::u16string(joined.get()), u"ab");
  EXPECT_DOUBLE_EQ(WideToNumber(u"-2.75"), -2.75);
  EXPECT_EQ(WideToNumber(nullptr), 0);
  EXPECT_TRUE(WideEqualN(u"abcX", u"abcY", 2));
  EXPECT_FALSE(WideEqualN(u"abcX", u"abcY", 3));
  // The limit of 9 lies past the end of both texts, which still count as equal.
  EXPECT_TRUE(WideEqualN(u"ab", u"ab", 9));
  EXPECT_FALSE(WideEqualN(u"ab", nullptr, 1));
}

TEST(PlaneGeometry, AnglesAndArcs) {
  // atan2 alone would give negative angles for the first three directions; LineAngle has to report
  // them between pi and 2 pi.
  EXPECT_DOUBLE_EQ(LineAngle({0, 0}, {-1, -1}), 5 * kPi / 4);
  EXPECT_DOUBLE_EQ(LineAngle({0, 0}, {0, -1}), 3 * kPi / 2);
  EXPECT_DOUBLE_EQ(LineAngle({0, 0}, {1, -1}), 7 * kPi / 4);
  EXPECT_DOUBLE_EQ(LineAngle({0, 0}, {-1, 1}), 3 * kPi / 4);
  EXPECT_EQ(LineAngle({1, 1}, {1, 1}), 0);

  const HandheldArc straight{{0, 0}, {3, 4}, 0, 1, 0};
  const auto ends = ArcToPoints(straight, 32);
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[1].x, 3);
  EXPECT_DOUBLE_EQ(ArcLength(straight), 5);
  EXPECT_EQ(ArcSegmentArea(straight), 0);

  const HandheldArc half{{1, 0}, {-1, 0}, kPi, 1, 0};
  EXPECT_DOUBLE_EQ(ArcRadius(half), 1);
  EXPECT_NEAR(ArcCentre(half).x, 0, 1e-12);
  EXPECT_NEAR(ArcCentre(half).y, 0, 1e-12);
  HandheldPoint first{9, 9}, second{9, 9};
  ArcQuarterPoints(half, &first, &second);
  EXPECT_NEAR(std::fabs(first.x), 1, 1e-12);
  EXPECT_NEAR(first.x + second.x, 0, 1e-12);
  ArcQuarterPoints(half, nullptr, &second);

  const HandheldArc quarter{{1, 0}, {0, 1}, kPi / 2, 1, 0};
  EXPECT_NEAR(ArcCentre(quarter).x, 0, 1e-12);
  EXPECT_NEAR(ArcCentre(quarter).y, 0, 1e-12);
  EXPECT_NEAR(ArcLength(quarter), kPi / 2, 1e-12);
  const auto samples = ArcToPoints(quarter, 32);
  ASSERT_EQ(samples.size(), 32u);
  EXPECT_NEAR(samples.back().x, 0, 1e-12);
  EXPECT_NEAR(samples.back().y, 1, 1e-12);
  EXPECT_NEAR(ArcMidpoint(quarter).x, std::sqrt(0.5), 1e-12);
  // The larger arc over the same chord bulges the other way.
  const HandheldArc large{{1, 0}, {0, 1}, 3 * kPi / 2, -1, 0};
  // The two arcs complete one unit circle, so their segments, about 2.8562 and 0.2854, add up to
  // pi.
  EXPECT_NEAR(ArcSegmentArea(large) + ArcSegmentArea(quarter), kPi, 1e-12);
}

TEST(PlaneGeometry, Rectangles) {
  const HandheldRect r = NormalRect({4, 1}, {0, 3});
  EXPECT_EQ(r.Top, 3);
  EXPECT_EQ(r.Left, 0);
  EXPECT_EQ(PointInRect(4, 1, r), 1);
  EXPECT_EQ(PointInRect(4.1, 1, r), 0);
  EXPECT_EQ(RectOfEdges({{0, 0}, {4, 0}}, {{4, 3}, {0, 3}}).Top, 3);
  EXPECT_EQ(RectOfEdges({{0, 0}, {4, 1}}, {{4, 3}, {0, 3}}).Top, 0);
  EXPECT_EQ(PointsEqualTo({1, 1}, {1.004, 1}, 2), 1);
  EXPECT_EQ(PointsEqualTo({1, 1}, {1.006, 1}, 2), 0);
  HandheldRect grow = r;
  ExpandRectToPoint(grow, {10, -1}, 1);
  EXPECT_EQ(grow.Right, 11);
  EXPECT_EQ(grow.Bottom, -2);
  HandheldRect wide{1, 0, 0, 4};
  MatchAspect(wide, {2, 0, 0, 2});
  EXPECT_DOUBLE_EQ(wide.Top - wide.Bottom, 4);
  // The 4 by 1 rectangle becomes 4 by 4 about its middle height 0.5, so Top is 0.5 + 2 = 2.5.
  EXPECT_DOUBLE_EQ(wide.Top, 2.5);
}

TEST(HandheldShape, SquareMeasuresTheSameEitherWayRound) {
  for (const bool reversed : {false, true}) {
    HandheldShape square;
    const double xs[] = {0, 10, 10, 0}, ys[] = {0, 0, 10, 10};
    for (int i = 0; i < 4; ++i) {
      // Visiting the corners backwards turns the shoelace sum from 200 into -200, and the area
      // must not show it.
      const int k = reversed ? 3 - i : i;
      square.AddLineSegment(xs[k], ys[k]);
    }
    EXPECT_EQ(square.Area(), 0);  // open
    square.Close();
    EXPECT_DOUBLE_EQ(square.Area(), 100);
    EXPECT_DOUBLE_EQ(square.Perimeter(), 40);
    EXPECT_EQ(square.PointCount(), 4);
  }
}

TEST(HandheldShape, HalfDiscAddsItsArcWhateverTheDirection) {
  for (const int32_t direction : {1, -1}) {
    HandheldShape disc;
    disc.AddLineSegment(-1, 0);
    disc.AddArcSegment(1, 0, kPi, direction);
    disc.Close();
    // The two chords run back and forth along the x axis and enclose nothing, so the area comes
    // from the arc alone: pi / 2 for radius 1.
    EXPECT_NEAR(disc.Area(), kPi / 2, 1e-12);
    EXPECT_NEAR(disc.Perimeter(), 2 + kPi, 1e-12);
    // One start point for the line and 32 samples for the arc.
    EXPECT_EQ(disc.PointCount(), 33);
    EXPECT_EQ(disc.ToPoints().size(), 33u);
  }
}

TEST(HandheldShape, LinksFollowTheSegments) {
  HandheldShape shape;
  shape.SetStartPoint(5, 5);
  EXPECT_EQ(shape.FirstPoint().x, 5);
  HandheldSegment* a = shape.AddLineSegment(0, 0);
  HandheldSegment* b = shape.AddLineSegment(1, 0);
  // An arc of angle 0 samples to its two ends, hence the count of 1 + 1 + 2 = 4 below.
  HandheldSegment* c = shape.AddArcSegment(1, 1, 0, 1);
  EXPECT_EQ(a->GetData(), b->GetPoints());
  EXPECT_EQ(c->GetData()->x, 5);  // open: to the shape's own start point
  EXPECT_EQ(shape.PointCount(), 4);
  shape.Close();
  EXPECT_EQ(c->GetData(), a->GetPoints());
  // Lives on the stack, so the shape must not take it: its destructor would delete it.
  HandheldLineSegment refused;
  EXPECT_EQ(shape.AppendSegment(&refused), 0);  // a closed shape takes no segment
  EXPECT_TRUE(shape.MakeFirstSegment(c));
  EXPECT_FALSE(shape.IsClosed());
  EXPECT_EQ(shape.FirstPoint().y, 1);
  // The order is now c, a, b, so b is last and links to the shape's start point.
  EXPECT_EQ(b->GetData()->x, 5);
  std::unique_ptr<HandheldSegment> removed(shape.RemoveSegment(a));
  EXPECT_EQ(removed.get(), a);
  EXPECT_EQ(c->GetData(), b->GetPoints());
  std::unique_ptr<HandheldSegment> last(shape.RemoveLastSegment());
  EXPECT_EQ(last.get(), b);
  EXPECT_EQ(c->GetData()->x, 5);
  // The segment a still exists but is no longer listed, so the search by address finds nothing.
  EXPECT_EQ(shape.RemoveSegment(a), nullptr);
  auto* extra = new HandheldLineSegment;
  extra->SetPoints(2, 2);
  EXPECT_EQ(shape.AppendSegment(extra), 1);
  EXPECT_EQ(shape.LastPoint().x, 2);
}

}  // namespace
}  // namespace pvfiles
