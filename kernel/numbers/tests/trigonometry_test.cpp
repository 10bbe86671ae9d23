/*
 * Compares the circular, inverse and hyperbolic functions with closed-form values, and pins what
 * they answer at poles, at the edges of their domains and beyond them. Tests that watch for
 * messages use a fixture: calls expected to stay silent run first, a check that reports() is empty
 * follows, and then come the calls that must report. The closing comparison with a full list
 * therefore settles which calls complained and in what order. Arguments 5e-8 from a special value
 * lie inside the kernel's tolerance of 1e-7 and must be treated as that value.
 */
#include "kernel/kvmath.h"
#include "kernel/tests/engine_messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The BADPARMS reports of the domain checks, as EngineMessages gives them.
class BadParameterReports : public EngineMessages {
 protected:
  static std::string at(const char* location) { return report("BADPARMS", location, 23); }
};

using Strings = Reports;

// The ten-decimal constants keep results within about 1e-9 degrees of the
// exact angles.
constexpr double nearDegrees = 1e-8;

TEST(Trigonometry, DirectionAngleRunsOnceRound) {
  struct Case {
    double x, y, expected;
  };
  // The last two cases must snap to their axis: the exact direction of (5e-8, 3) is about 9.5e-7
  // degrees short of 90, far more than nearDegrees allows.
  const Case cases[] = {{0, 0, 0},    {1, 0, 0},     {0, 1, 90},     {-1, 0, 180},
                        {0, -1, 270}, {1, 1, 45},    {-1, 1, 135},   {-1, -1, 225},
                        {1, -1, 315}, {5e-8, 3, 90}, {-2, 5e-8, 180}};
  for (const auto& c : cases)
    EXPECT_NEAR(kv_arctan(c.x, c.y), c.expected, nearDegrees) << c.x << ", " << c.y;
}

TEST(Trigonometry, InverseSineAndCosine) {
  struct Case {
    double argument, sine, cosine;
  };
  // The snap shows most at 1 - 5e-8, whose exact arcsine is about 89.982 degrees; the expected 90
  // comes only from the boundary test.
  const Case cases[] = {{0, 0, 90},
                        {0.5, 30, 60},
                        {-0.5, -30, 120},
                        {1, 90, 0},
                        {-1, -90, 180},
                        {5e-8, 0, 90},
                        {1 - 5e-8, 90, 0},
                        // Beyond [-1, 1] the nearer boundary angle, never a NaN.
                        {1.5, 90, 0},
                        {-1.5, -90, 180}};
  for (const auto& c : cases) {
    EXPECT_NEAR(kv_arcsin(c.argument), c.sine, nearDegrees) << c.argument;
    EXPECT_NEAR(kv_arccos(c.argument), c.cosine, nearDegrees) << c.argument;
  }
  // Exact, because the boundary branch returns the literal before any arithmetic.
  EXPECT_EQ(kv_arccos(-1.0), 180.0);
  EXPECT_NEAR(kv_arccotangent(1.0), 45.0, nearDegrees);
  EXPECT_NEAR(kv_arccotangent(-1.0), 135.0, nearDegrees);
}

TEST_F(BadParameterReports, InverseSecantAndCosecant) {
  struct Case {
    double argument, cosecant, secant;
  };
  // Negative arguments land between -180 and -90: for -2 the cosecant gives 30 - 180 = -150 and
  // the secant 60 - 180 = -120. The allowance around 1 is 1e-7 * (1 + 1) = 2e-7, so 1 + 1e-7 still
  // counts as 1.
  const Case cases[] = {
      {2, 30, 60}, {-2, -150, -120}, {1, 90, 0}, {-1, -90, -180}, {1 + 1e-7, 90, 0}};
  for (const auto& c : cases) {
    EXPECT_NEAR(kv_arccosecant(c.argument), c.cosecant, nearDegrees) << c.argument;
    EXPECT_NEAR(kv_arcsecant(c.argument), c.secant, nearDegrees) << c.argument;
  }
  // Between -1 and 1 the two functions differ: this one answers 0 silently, kv_arcsecant answers 0
  // and reports.
  EXPECT_EQ(kv_arccosecant(0.5), 0.0);
  EXPECT_TRUE(reports().empty());
  EXPECT_EQ(kv_arcsecant(0.5), 0.0);
  EXPECT_EQ(kv_arcsecant(-0.99), 0.0);
  EXPECT_EQ(reports(), (Strings{at("kv_arcsecant"), at("kv_arcsecant")}));
}

TEST_F(BadParameterReports, SecantCosecantAndCotangent) {
  EXPECT_EQ(kv_secant(-1.0), kv_secant(1.0));
  EXPECT_NEAR(kv_secant(1.0), 1.0 / std::cos(1.0), 1e-12);
  EXPECT_EQ(kv_cosecant(-1.0), -kv_cosecant(1.0));
  EXPECT_NEAR(kv_cosecant(1.0), 1.0 / std::sin(1.0), 1e-12);
  EXPECT_EQ(kv_cotangent(-1.0), -kv_cotangent(1.0));
  EXPECT_NEAR(kv_cotangent(1.0), std::cos(1.0) / std::sin(1.0), 1e-12);
  EXPECT_EQ(kv_secant(0.0), 1.0);
  // Whole turns of the ten-decimal 2 pi come off, a thousand of them as well.
  EXPECT_NEAR(kv_secant(1.0 + 1000 * 6.2831853072), 1.0 / std::cos(1.0), 1e-9);
  // At this size only the bound is worth checking: a sine never exceeds 1 in magnitude, so its
  // reciprocal never falls below 1.
  EXPECT_GE(std::fabs(kv_cosecant(1e300)), 1.0);  // reduced at once, never turn by turn
  EXPECT_TRUE(reports().empty());

  EXPECT_EQ(kv_cotangent(3.1415926536), 0.0);
  // About 5.4e-8 short of pi, so a pole has to be recognised within the tolerance and not just at
  // the constant itself.
  EXPECT_EQ(kv_cotangent(-3.1415926), 0.0);
  EXPECT_EQ(kv_cosecant(0.0), 0.0);
  EXPECT_EQ(kv_cosecant(3.1415926536 + 2 * 6.2831853072), 0.0);
  EXPECT_EQ(kv_cosecant(6.2831853072), 0.0);
  EXPECT_EQ(kv_secant(1.5707963268), 0.0);
  EXPECT_EQ(kv_secant(-4.7123889804), 0.0);
  EXPECT_EQ(reports(),
            (Strings{at("kv_cotangent"), at("kv_cotangent"), at("kv_cosecant"), at("kv_cosecant"),
                     at("kv_cosecant"), at("kv_secant"), at("kv_secant")}));
  EXPECT_NEAR(kv_haversine(3.1415926536), 1.0, 1e-12);
}

TEST_F(BadParameterReports, HyperbolicFunctions) {
  EXPECT_NEAR(kv_hsine(1.0), 1.1752011936438014, 1e-12);
  EXPECT_NEAR(kv_hcosine(1.0), 1.5430806348152437, 1e-12);
  EXPECT_NEAR(kv_htangent(1.0), 0.7615941559557649, 1e-12);
  EXPECT_NEAR(kv_hsecant(1.0), 1.0 / 1.5430806348152437, 1e-12);
  EXPECT_NEAR(kv_hcosecant(1.0), 1.0 / 1.1752011936438014, 1e-12);
  EXPECT_NEAR(kv_hcotangent(-1.0), -1.0 / 0.7615941559557649, 1e-12);
  // Where exp overflows, the quotients still have their limits.
  EXPECT_EQ(kv_htangent(800.0), 1.0);
  EXPECT_EQ(kv_htangent(-800.0), -1.0);
  EXPECT_EQ(kv_hcotangent(800.0), 1.0);
  // The true value, about 7e-348, is below the smallest double, so exactly 0 is right.
  EXPECT_EQ(kv_hsecant(800.0), 0.0);
  EXPECT_TRUE(reports().empty());

  EXPECT_EQ(kv_hcosecant(0.0), 0.0);
  // Counts as zero; a plain quotient would give about 2e7.
  EXPECT_EQ(kv_hcotangent(5e-8), 0.0);
  EXPECT_EQ(reports(), (Strings{at("kv_hcosecant"), at("kv_hcotangent")}));
}

TEST_F(BadParameterReports, InverseHyperbolicFunctionsAreScaledToDegrees) {
  const double k = 57.2957795131;
  EXPECT_NEAR(kv_archsine(1.0), std::log(1.0 + std::sqrt(2.0)) * k, 1e-9);
  // In doubles 1e18 + 1 is 1e18, so x + sqrt(x * x + 1) would be 0 for this x and its logarithm
  // -inf. The expected value uses the function's oddness instead.
  EXPECT_NEAR(kv_archsine(-1e9), -std::log(2e9) * k, 1e-6);  // no cancellation to -inf
  EXPECT_NEAR(kv_archcosine(2.0), std::log(2.0 + std::sqrt(3.0)) * k, 1e-9);
  EXPECT_NEAR(kv_archcosine(1.0000001), std::log(1.0000001) * k, 1e-12);
  EXPECT_NEAR(kv_archtangent(0.5), 0.5 * std::log(3.0) * k, 1e-9);
  EXPECT_NEAR(kv_archsecant(0.5), std::log((1.0 + std::sqrt(0.75)) / 0.5) * k, 1e-9);
  // A hair above 1 is inside the domain and gives about 0, not a NaN.
  EXPECT_NEAR(kv_archsecant(1.0000001), 0.0, 1e-5);
  // The reciprocal keeps its sign inside the logarithm: -1 + sqrt(2) is below 1, so the result is
  // negative.
  EXPECT_NEAR(kv_archcosecant(-1.0), std::log(std::sqrt(2.0) - 1.0) * k, 1e-9);
  EXPECT_NEAR(kv_archcosecant(2.0), std::log((1.0 + std::sqrt(5.0)) / 2.0) * k, 1e-9);
  EXPECT_NEAR(kv_archcotangent(-2.0), 0.5 * std::log(1.0 / 3.0) * k, 1e-9);
  // Outside their domains these answer 0 without a message.
  EXPECT_EQ(kv_archcosine(0.5), 0.0);
  EXPECT_EQ(kv_archcosecant(5e-8), 0.0);
  EXPECT_EQ(kv_archcotangent(0.5), 0.0);
  EXPECT_TRUE(reports().empty());

  // The end point 1 is itself outside the domain, as the function grows without limit there.
  EXPECT_EQ(kv_archtangent(1.0), 0.0);
  EXPECT_EQ(kv_archsecant(0.0), 0.0);
  EXPECT_EQ(kv_archsecant(1.5), 0.0);
  EXPECT_EQ(reports(), (Strings{at("kv_archtangent"), at("kv_archsecant"), at("kv_archsecant")}));
}

}  // namespace
