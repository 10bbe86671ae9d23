// Small numeric helpers of side labels and breakdown pieces: arc lengths, slopes, right
// triangles and the formatting of dimension numbers.

#include "app/model/label_helpers.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>

#include "app/model/bulge_geometry.h"
#include "app/model/program_state.h"
#include "app/model/settings.h"
#include "kernel/kvmath.h"

namespace vorn {
namespace {

// Derives arc lengths, slopes and the legs of right triangles from points and bulges, and adjusts
// label texts. RightTriangleLegs gets its slopes from SideSlope and compares them in pairs, so the
// number that stands for a vertical side must also work in the perpendicular test.
constexpr double kVerticalSlope = 9999;
constexpr double kZero = 1e-5;
constexpr double kPerpendicular = 1.0001e-4;

// A level side has slope 0 and a vertical one 9999: -1 / 9999 is about -0.0001, which the
// tolerance is just wide enough to match with 0.
bool perpendicular(double m1, double m2) {
  if (kv_parmzero(m1, kZero)) return kv_parmeq(m1, -1 / m2, kPerpendicular);
  return kv_parmeq(m2, -1 / m1, kPerpendicular);
}

}  // namespace

double ArcLengthOfBulge(double chord, double bulge) {
  double halfChord = chord / 2;
  double sagitta = halfChord * std::fabs(bulge);
  // Half the line from a chord end to the arc's midpoint is one leg of a right triangle whose
  // hypotenuse is the radius. Chord 2 and bulge 1 give 0.707 for both legs, so radius 1.
  double halfHypotenuse = std::hypot(halfChord, sagitta) / 2;
  double angle = kPi / 2 - std::atan(bulge);
  double tangent = std::cos(angle) == 0 ? 0 : std::fabs(std::tan(angle));
  double radius = std::hypot(halfHypotenuse, halfHypotenuse * tangent);
  return BulgeToIncludedAngle(bulge) / 360 * kTwoPi * radius;
}

double SideSlope(const pnt_2d& p, const pnt_2d& q) {
  if (!kv_parmnotzero(p.x - q.x, kZero)) return kVerticalSlope;
  return (p.y - q.y) / (p.x - q.x);
}

bool RightTriangleLegs(BreakdownTriangle& t) {
  const pnt_2d* c = t.corners;
  double m1 = SideSlope(c[0], c[1]);
  double m2 = SideSlope(c[1], c[2]);
  double m3 = SideSlope(c[2], c[0]);
  bool right = perpendicular(m1, m3) || perpendicular(m2, m1) || perpendicular(m3, m2);
  if (!right) return false;
  // Written only once the triangle is known to be right; otherwise the caller's base and height
  // stay.
  t.base = 0;
  t.height = 0;
  std::array<double, 3> sides = {PointDistance(c[0], c[1]), PointDistance(c[1], c[2]),
                                 PointDistance(c[2], c[0])};
  double longest = std::max({sides[0], sides[1], sides[2]});
  double* lengths[] = {&t.base, &t.height};
  std::size_t next = 0;
  // Legs go out in corner order, not by size: sides 4, 3, 5 give base 4 and height 3.
  for (double side : sides)
    if (side < longest && next < 2) *lengths[next++] = side;
  return true;
}

void StripDimensionZeros(const std::string& text, std::string& result,
                         const TVornwinRegistry& settings) {
  result = text;
  if (!settings.Boolean(setting::cad::DimensionStripping)) return;
  bool isNumber = false;
  double value = QString::fromStdString(text).trimmed().toDouble(&isNumber);
  // With a limit of 10, 9.50 truncates to 9 and stays. A text without a point also stays, or 120
  // would become 12.
  if (!isNumber || std::trunc(value) < settings.Integer(setting::cad::StripIfOver) ||
      text.find('.') == std::string::npos)
    return;
  while (!result.empty() && result.back() == '0') result.pop_back();
  if (!result.empty() && result.back() == '.') result.pop_back();
}

void PrefixBlankIfLetter(const std::string& text, std::string& result) {
  bool letter =
      !text.empty() && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
  result = letter ? " " + text : text;
}

}  // namespace vorn
